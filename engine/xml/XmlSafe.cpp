#include "LibXmlHandles_p.h"

#include <libxml/parserInternals.h>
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

thread_local bool doctypeSeen = false;

// Whatever reaches the loader (nothing should, with every DTD stopped) gets no outside resource.
xmlParserInputPtr refuseExternal(const char *, const char *, xmlParserCtxtPtr) noexcept {
    return nullptr;
}

// Called at "<!DOCTYPE", before any declaration inside it is read: the parse stops there, so no
// entity is ever declared, let alone expanded.
void stopAtDoctype(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *) noexcept {
    doctypeSeen = true;
    xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

struct ParserCtxtDeleter {
    void operator()(xmlParserCtxt *p) const { xmlFreeParserCtxt(p); }
};
} // namespace

namespace XmlSafe {
const QString &doctypeRefused() {
    static const QString message =
        QStringLiteral("o documento traz uma DTD (<!DOCTYPE>), que não é aceita");
    return message;
}

XmlDocPtr parse(const QByteArray &text, QString *error, bool substituteEntities) {
    std::unique_ptr<xmlParserCtxt, ParserCtxtDeleter> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        if (error)
            *error = QStringLiteral("XML inválido");
        return nullptr;
    }
    // The context owns its own copy of the SAX handler, so this touches no other parse.
    ctxt->sax->internalSubset = stopAtDoctype;
    QString message;
    xmlSetStructuredErrorFunc(&message, collectError);
    const xmlExternalEntityLoader previous = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(refuseExternal);
    doctypeSeen = false;
    int options = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;
    if (substituteEntities)
        options |= XML_PARSE_NOENT;
    XmlDocPtr doc(xmlCtxtReadMemory(ctxt.get(), text.constData(), int(text.size()), nullptr,
                                    nullptr, options));
    xmlSetExternalEntityLoader(previous);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (doctypeSeen) {
        doc.reset();
        message = doctypeRefused();
    }
    if (!doc && error)
        *error = message.isEmpty() ? QStringLiteral("XML inválido") : message;
    return doc;
}
} // namespace XmlSafe


namespace XmlSafe {
XmlDocPtr parseWithoutDtd(const QByteArray &text, QString *error) {
    XmlDocPtr doc = parse(text, error);
    if (!doc && error && *error == doctypeRefused())
        *error = QStringLiteral("documento com DTD recusado");
    return doc;
}
} // namespace XmlSafe
