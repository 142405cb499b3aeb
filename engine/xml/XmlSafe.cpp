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
// The parse in progress on this thread. A validator plugged into the handler receives its own
// context in the callbacks, not the parser's, so the doctype stop finds the parser here.
thread_local xmlParserCtxt *parsing = nullptr;

// Whatever reaches the loader (nothing should, with every DTD stopped) gets no outside resource.
xmlParserInputPtr refuseExternal(const char *, const char *, xmlParserCtxtPtr) noexcept {
    return nullptr;
}

// Called at "<!DOCTYPE", before any declaration inside it is read: the parse stops there, so no
// entity is ever declared, let alone expanded.
void stopAtDoctype(void *, const xmlChar *, const xmlChar *, const xmlChar *) noexcept {
    doctypeSeen = true;
    if (parsing)
        xmlStopParser(parsing);
}

// Line of the validator's messages: there is no tree to take it from, so the parser tells where it
// is.
int parserPosition(void *ctx, const char **file, unsigned long *line) noexcept {
    const auto *ctxt = static_cast<const xmlParserCtxt *>(ctx);
    if (file)
        *file = nullptr;
    if (line)
        *line = ctxt && ctxt->input ? static_cast<unsigned long>(ctxt->input->line) : 0;
    return ctxt && ctxt->input ? 0 : -1;
}

struct ParserCtxtDeleter {
    void operator()(xmlParserCtxt *p) const { xmlFreeParserCtxt(p); }
};

// What every parse of outside text shares while it runs: the first message instead of stderr, no
// outside resource, the stop at a DTD. Restores the thread's libxml2 settings when it ends.
class Guard {
public:
    Guard(xmlParserCtxt *ctxt, QString *message)
        : m_previous(xmlGetExternalEntityLoader()), m_parsing(parsing) {
        xmlSetStructuredErrorFunc(message, collectError);
        xmlSetExternalEntityLoader(refuseExternal);
        doctypeSeen = false;
        parsing = ctxt;
    }
    ~Guard() {
        parsing = m_parsing;
        xmlSetExternalEntityLoader(m_previous);
        xmlSetStructuredErrorFunc(nullptr, nullptr);
    }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

private:
    xmlExternalEntityLoader m_previous;
    xmlParserCtxt *m_parsing;
};

constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;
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
    XmlDocPtr doc;
    {
        const Guard guard(ctxt.get(), &message);
        doc.reset(xmlCtxtReadMemory(ctxt.get(), text.constData(), int(text.size()), nullptr,
                                    nullptr,
                                    kOptions | (substituteEntities ? XML_PARSE_NOENT : 0)));
    }
    if (doctypeSeen) {
        doc.reset();
        message = doctypeRefused();
    }
    if (!doc && error)
        *error = message.isEmpty() ? QStringLiteral("XML inválido") : message;
    return doc;
}

bool validateWhileParsing(const QByteArray &text, xmlSchemaValidCtxt *validator, QString *error) {
    // No parser context takes an empty text; the tree parse says what is wrong with it.
    if (text.isEmpty()) {
        parse(text, error);
        return false;
    }
    // A handler that builds nothing: the validator plugged in front of it sees every event, and the
    // document is never held as a tree.
    std::unique_ptr<xmlParserCtxt, ParserCtxtDeleter> ctxt(
        xmlCreateMemoryParserCtxt(text.constData(), int(text.size())));
    if (!ctxt || !ctxt->sax) {
        if (error)
            *error = QStringLiteral("XML inválido");
        return false;
    }
    *ctxt->sax = xmlSAXHandler{};
    ctxt->sax->initialized = XML_SAX2_MAGIC;
    ctxt->sax->internalSubset = stopAtDoctype;
    xmlCtxtUseOptions(ctxt.get(), kOptions);
    ctxt->linenumbers = 1;
    QString message;
    bool plugged = false;
    {
        const Guard guard(ctxt.get(), &message);
        xmlSchemaValidateSetLocator(validator, parserPosition, ctxt.get());
        xmlSchemaSAXPlugPtr plug = xmlSchemaSAXPlug(validator, &ctxt->sax, &ctxt->userData);
        if (plug) {
            plugged = true;
            xmlParseDocument(ctxt.get());
            xmlSchemaSAXUnplug(plug);
        }
        xmlSchemaValidateSetLocator(validator, nullptr, nullptr);
    }
    const bool wellFormed = plugged && ctxt->wellFormed && !doctypeSeen;
    if (doctypeSeen)
        message = doctypeRefused();
    if (!wellFormed && error)
        *error = message.isEmpty() ? QStringLiteral("XML inválido") : message;
    return wellFormed;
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
