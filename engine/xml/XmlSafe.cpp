#include "LibXmlHandles_p.h"

#include <libxml/entities.h>
#include <libxml/xmlerror.h>

namespace {
// Collects the first message libxml2 reports for the current parse instead of letting it print to
// stderr.
// Called from C: nothing may be thrown across libxml2's frames.
void collectError(void *userData, xmlError *err) noexcept {
    try {
        auto *target = static_cast<QString *>(userData);
        if (target && target->isEmpty() && err && err->message)
            *target = QString::fromUtf8(err->message).trimmed();
    } catch (...) {
        // Out of memory while keeping a message: the parse fails with the generic text.
    }
}

thread_local bool externalRequested = false;

// True when the document's own DTD declares an entity whose content lives outside the document.
// Such an entity is never loaded; a document that relies on one is refused instead of being read
// with a hole.
bool declaresExternalEntity(const xmlDoc *doc) {
    if (!doc->intSubset)
        return false;
    for (const xmlNode *n = doc->intSubset->children; n; n = n->next) {
        if (n->type != XML_ENTITY_DECL)
            continue;
        const auto *entity = reinterpret_cast<const xmlEntity *>(n);
        if (entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY ||
            entity->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY ||
            entity->etype == XML_EXTERNAL_PARAMETER_ENTITY)
            return true;
    }
    return false;
}

// Refuses every external resource; libxml2 calls this for external DTD subsets and entities.
// The request itself fails the parse afterwards: a document that needs outside content is not taken
// half-read.
xmlParserInputPtr refuseExternal(const char *, const char *, xmlParserCtxtPtr) noexcept {
    externalRequested = true;
    return nullptr;
}
} // namespace

namespace XmlSafe {
XmlDocPtr parse(const QByteArray &text, QString *error, bool substituteEntities) {
    QString message;
    xmlSetStructuredErrorFunc(&message, collectError);
    const xmlExternalEntityLoader previous = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(refuseExternal);
    externalRequested = false;
    int options = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;
    if (substituteEntities)
        options |= XML_PARSE_NOENT;
    XmlDocPtr doc(xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr, options));
    xmlSetExternalEntityLoader(previous);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (doc && (externalRequested || declaresExternalEntity(doc.get()) ||
                (doc->intSubset && (doc->intSubset->ExternalID || doc->intSubset->SystemID)))) {
        // Outside DTDs and entities are never fetched, so such a document is refused outright.
        doc.reset();
        message =
            QStringLiteral("documento referencia DTD ou entidade externa, que não é carregada");
    }
    if (!doc && error)
        *error = message.isEmpty() ? QStringLiteral("XML inválido") : message;
    return doc;
}
} // namespace XmlSafe

namespace {
thread_local bool dtdSeen = false;

// A document type declaration, internal or external, stops the parser before a single declaration
// inside it is read, so no entity is ever defined, let alone expanded.
void stopAtDoctype(void *context, const xmlChar *, const xmlChar *, const xmlChar *) noexcept {
    dtdSeen = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
}

struct XmlParserCtxtDeleter {
    void operator()(xmlParserCtxt *c) const { xmlFreeParserCtxt(c); }
};
} // namespace

namespace XmlSafe {
XmlDocPtr parseWithoutDtd(const QByteArray &text, QString *error) {
    QString message;
    std::unique_ptr<xmlParserCtxt, XmlParserCtxtDeleter> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        if (error)
            *error = QStringLiteral("XML inválido");
        return nullptr;
    }
    ctxt->sax->internalSubset = stopAtDoctype;
    ctxt->sax->externalSubset = stopAtDoctype;
    xmlSetStructuredErrorFunc(&message, collectError);
    const xmlExternalEntityLoader previous = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(refuseExternal);
    dtdSeen = false;
    XmlDocPtr doc(xmlCtxtReadMemory(ctxt.get(), text.constData(), int(text.size()), nullptr,
                                    nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR));
    xmlSetExternalEntityLoader(previous);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (dtdSeen) {
        doc.reset();
        message = QStringLiteral("documento com DTD recusado");
    }
    if (!doc && error)
        *error = message.isEmpty() ? QStringLiteral("XML inválido") : message;
    return doc;
}
} // namespace XmlSafe
