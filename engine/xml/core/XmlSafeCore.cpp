#include "XmlSafeCore_p.h"

#include <climits>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <optional>

namespace {
using XmlSafeCore::trimmed;

// Collects the first message libxml2 reports for the current parse instead of letting it print to
// stderr.
// Called from C: nothing may be thrown across libxml2's frames.
void collectError(void *userData, xmlError *err) noexcept {
    try {
        auto *target = static_cast<std::string *>(userData);
        if (target && target->empty() && err && err->message)
            *target = trimmed(err->message);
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

// What every parse of outside text shares while it runs: the first message instead of stderr, no
// outside resource, the stop at a DTD. Restores the thread's libxml2 settings when it ends.
class Guard {
public:
    Guard(xmlParserCtxt *ctxt, std::string *message)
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

void fail(std::string *error, std::string message) {
    if (error)
        *error = message.empty() ? std::string(XmlSafeCore::kInvalidXml) : std::move(message);
}

// A parser over the text whose handler builds nothing and stops at a DTD; null when libxml2 takes
// no parser for it (an empty text, or one beyond what its lengths can count).
XmlParserCtxtPtr eventParser(const char *text, std::size_t size) {
    if (size == 0 || size > std::size_t(INT_MAX))
        return nullptr;
    XmlParserCtxtPtr ctxt(xmlCreateMemoryParserCtxt(text, int(size)));
    if (!ctxt || !ctxt->sax)
        return nullptr;
    *ctxt->sax = xmlSAXHandler{};
    ctxt->sax->initialized = XML_SAX2_MAGIC;
    ctxt->sax->internalSubset = stopAtDoctype;
    xmlCtxtUseOptions(ctxt.get(), kOptions);
    return ctxt;
}

// The root's start tag: its local name goes where the parser's private pointer says (a
// std::optional<std::string>), and the parse stops there.
void atRoot(void *user, const xmlChar *localname, const xmlChar *, const xmlChar *, int,
            const xmlChar **, int, int, const xmlChar **) noexcept {
    auto *ctxt = static_cast<xmlParserCtxt *>(user);
    try {
        static_cast<std::optional<std::string> *>(ctxt->_private)
            ->emplace(reinterpret_cast<const char *>(localname));
    } catch (...) {
        // Out of memory: no name, and the caller says the text is unreadable.
    }
    xmlStopParser(ctxt);
}
} // namespace

namespace XmlSafeCore {
const char *const kDoctypeRefused = "o documento traz uma DTD (<!DOCTYPE>), que não é aceita";
const char *const kInvalidXml = "XML inválido";

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

XmlDocPtr parse(const char *text, std::size_t size, std::string *error, bool substituteEntities) {
    XmlParserCtxtPtr ctxt(size > std::size_t(INT_MAX) ? nullptr : xmlNewParserCtxt());
    if (!ctxt) {
        fail(error, {});
        return nullptr;
    }
    // The context owns its own copy of the SAX handler, so this touches no other parse.
    ctxt->sax->internalSubset = stopAtDoctype;
    std::string message;
    XmlDocPtr doc;
    {
        const Guard guard(ctxt.get(), &message);
        doc.reset(xmlCtxtReadMemory(ctxt.get(), text, int(size), nullptr, nullptr,
                                    kOptions | (substituteEntities ? XML_PARSE_NOENT : 0)));
    }
    if (doctypeSeen) {
        doc.reset();
        message = kDoctypeRefused;
    }
    if (!doc)
        fail(error, std::move(message));
    return doc;
}

bool validateWhileParsing(const char *text, std::size_t size, xmlSchemaValidCtxt *validator,
                          std::string *error) {
    // A handler that builds nothing: the validator plugged in front of it sees every event, and the
    // document is never held as a tree.
    XmlParserCtxtPtr ctxt = eventParser(text, size);
    if (!ctxt) {
        // The tree parse says what is wrong with a text no parser context takes.
        parse(text, size, error);
        return false;
    }
    ctxt->linenumbers = 1;
    std::string message;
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
        message = kDoctypeRefused;
    if (!wellFormed)
        fail(error, std::move(message));
    return wellFormed;
}

bool rootName(const char *text, std::size_t size, std::string *name, std::string *error) {
    XmlParserCtxtPtr ctxt = eventParser(text, size);
    if (!ctxt) {
        parse(text, size, error);
        return false;
    }
    std::optional<std::string> found;
    ctxt->_private = &found;
    ctxt->sax->startElementNs = atRoot;
    std::string message;
    {
        const Guard guard(ctxt.get(), &message);
        xmlParseDocument(ctxt.get());
    }
    if (doctypeSeen || !found) {
        fail(error, doctypeSeen ? std::string(kDoctypeRefused) : std::move(message));
        return false;
    }
    if (name)
        *name = std::move(*found);
    return true;
}
} // namespace XmlSafeCore
