#include "XmlSchemaValidator.h"

#include "FxDFeException.h"
#include "LibXmlHandles_p.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <libxml/xmlerror.h>
#include <memory>

namespace {
// Called from C: nothing may be thrown across libxml2's frames.
void collect(void *userData, xmlError *err) noexcept {
    auto *list = static_cast<QStringList *>(userData);
    if (!err || !err->message)
        return;
    try {
        QString message = QString::fromUtf8(err->message).trimmed();
        if (err->line > 0)
            message = QStringLiteral("linha %1: %2").arg(err->line).arg(message);
        list->append(message);
    } catch (...) {
        // Out of memory while keeping a message: the validation still fails on its own.
    }
}

// Parsing the NF-e schema set takes far longer than validating a document, so each file is parsed
// once. A parsed schema is read-only during validation and may be shared; validation contexts are
// not.
struct CachedSchema {
    XmlSchemaPtr schema;
};

xmlSchema *schemaFor(const QString &path) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<CachedSchema>> cache;
    QMutexLocker lock(&mutex);
    const QFileInfo info(path);
    const QString key =
        info.absoluteFilePath() + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch());
    if (auto found = cache.value(key))
        return found->schema.get();
    QStringList errors;
    xmlSetStructuredErrorFunc(&errors, collect);
    XmlSchemaParserCtxtPtr parser(
        xmlSchemaNewParserCtxt(info.absoluteFilePath().toUtf8().constData()));
    XmlSchemaPtr schema(parser ? xmlSchemaParse(parser.get()) : nullptr);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!schema)
        throw EFxDFeException(
            QStringLiteral("Erro: Schema inválido") +
            (errors.isEmpty() ? QString() : QStringLiteral(": ") + errors.first()));
    auto entry = std::make_shared<CachedSchema>();
    entry->schema = std::move(schema);
    cache.insert(key, entry);
    return entry->schema.get();
}
} // namespace

namespace XmlSchemaValidator {
Verdict check(const QByteArray &xmlText, const QString &xsdPath) {
    if (xsdPath.trimmed().isEmpty())
        throw EFxDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFileInfo::exists(xsdPath))
        throw EFxDFeException(QStringLiteral("Arquivo \r\n") + xsdPath +
                              QStringLiteral("\r\nNão encontrado"));
    xmlSchema *schema = schemaFor(xsdPath);

    XmlSchemaValidCtxtPtr ctxt(xmlSchemaNewValidCtxt(schema));
    if (!ctxt)
        throw EFxDFeException(
            QStringLiteral("Error: não foi possivel criar um contexto de validação para o Schema"));
    Verdict verdict;
    xmlSchemaSetValidStructuredErrors(ctxt.get(), collect, &verdict.errors);
    // Validated as it is read: the document is large next to what checking it costs, and building
    // its tree only to walk it once would cost more than the checking.
    verdict.wellFormed = XmlSafe::validateWhileParsing(xmlText, ctxt.get(), &verdict.parseError);
    if (!verdict.wellFormed)
        verdict.errors.clear();
    else if (verdict.errors.isEmpty() && xmlSchemaIsValid(ctxt.get()) != 1)
        verdict.errors.append(
            QStringLiteral("Erro indefinido, ao validar o Documento com o Schema"));
    return verdict;
}

QStringList validate(const QByteArray &xmlText, const QString &xsdPath) {
    const Verdict verdict = check(xmlText, xsdPath);
    return verdict.wellFormed ? verdict.errors : QStringList{verdict.parseError};
}
} // namespace XmlSchemaValidator
