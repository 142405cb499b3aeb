#include "SchemaCheck.h"

#include "XmlSafeCore_p.h"

#include <filesystem>
#include <libxml/xmlerror.h>
#include <map>
#include <mutex>

namespace {
using XmlSafeCore::trimmed;

// Called from C: nothing may be thrown across libxml2's frames.
void collect(void *userData, xmlError *err) noexcept {
    auto *list = static_cast<std::vector<std::string> *>(userData);
    if (!err || !err->message)
        return;
    try {
        std::string message = trimmed(err->message);
        if (err->line > 0)
            message = "linha " + std::to_string(err->line) + ": " + message;
        list->push_back(std::move(message));
    } catch (...) {
        // Out of memory while keeping a message: the validation still fails on its own.
    }
}

// Parsing the NF-e schema set takes far longer than validating a document, so each file is parsed
// once, and again only when the file changes. A parsed schema is read-only during validation and
// may be shared; validation contexts are not.
xmlSchema *schemaFor(const std::filesystem::path &path) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, long long>, XmlSchemaPtr> cache;
    const std::lock_guard lock(mutex);
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(path, ec);
    const std::pair key(path.string(), ec ? 0LL : (long long)modified.time_since_epoch().count());
    if (const auto found = cache.find(key); found != cache.end())
        return found->second.get();
    std::vector<std::string> errors;
    xmlSetStructuredErrorFunc(&errors, collect);
    XmlSchemaParserCtxtPtr parser(xmlSchemaNewParserCtxt(path.c_str()));
    XmlSchemaPtr schema(parser ? xmlSchemaParse(parser.get()) : nullptr);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!schema)
        throw SchemaCheck::Error("Erro: Schema inválido" +
                                 (errors.empty() ? std::string() : ": " + errors.front()));
    return cache.emplace(key, std::move(schema)).first->second.get();
}

// The messages of a validation whose verdict nobody reads.
void ignore(void *, xmlError *) noexcept {}

// A validation cut short by a text that breaks midway leaves libxml2 (2.9) holding what it kept
// for the identity constraints of the elements still open, which freeing the context misses: the
// context's clean-up puts them aside for reuse after it has let go of what it had put aside. Any
// further validation on the context runs that clean-up again, so one of a one-element document,
// whose verdict is of no interest, lets go of them.
void releaseStoppedValidation(xmlSchemaValidCtxt *ctxt) {
    XmlDocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode *root = doc ? xmlNewDocNode(doc.get(), nullptr, BAD_CAST "x", nullptr) : nullptr;
    if (!root)
        return;
    xmlDocSetRootElement(doc.get(), root);
    xmlSchemaSetValidStructuredErrors(ctxt, ignore, nullptr);
    xmlSchemaValidateDoc(ctxt, doc.get());
}
} // namespace

namespace SchemaCheck {
Verdict check(const char *text, std::size_t size, const std::string &xsdPath) {
    if (trimmed(xsdPath).empty())
        throw Error("Arquivo de Schema não especificado");
    std::error_code ec;
    if (!std::filesystem::exists(xsdPath, ec))
        throw Error("Arquivo \r\n" + xsdPath + "\r\nNão encontrado");
    xmlSchema *schema = schemaFor(std::filesystem::absolute(xsdPath, ec).lexically_normal());

    XmlSchemaValidCtxtPtr ctxt(xmlSchemaNewValidCtxt(schema));
    if (!ctxt)
        throw Error("Error: não foi possivel criar um contexto de validação para o Schema");
    Verdict verdict;
    xmlSchemaSetValidStructuredErrors(ctxt.get(), collect, &verdict.errors);
    // Validated as it is read: the document is large next to what checking it costs, and building
    // its tree only to walk it once would cost more than the checking.
    verdict.wellFormed =
        XmlSafeCore::validateWhileParsing(text, size, ctxt.get(), &verdict.parseError);
    if (!verdict.wellFormed) {
        verdict.errors.clear();
        releaseStoppedValidation(ctxt.get());
    } else if (verdict.errors.empty() && xmlSchemaIsValid(ctxt.get()) != 1)
        verdict.errors.emplace_back("Erro indefinido, ao validar o Documento com o Schema");
    return verdict;
}
} // namespace SchemaCheck
