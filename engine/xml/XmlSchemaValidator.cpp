/*
 * Runs SchemaCheck on Qt types, copying its verdict into QStrings and turning its exception into
 * the engine's own.
 */
#include "XmlSchemaValidator.h"

#include "FxDFeException.h"
#include "SchemaCheck.h"

#include <QFile>

namespace XmlSchemaValidator {
Verdict check(const QByteArray &xmlText, const QString &xsdPath) {
    SchemaCheck::Verdict found;
    try {
        found = SchemaCheck::check(xmlText.constData(), std::size_t(xmlText.size()),
                                   QFile::encodeName(xsdPath).toStdString());
    } catch (const SchemaCheck::Error &e) {
        // Only SchemaCheck::Error is translated; anything else thrown, such as std::bad_alloc,
        // passes through unchanged.
        throw EFxDFeException(QString::fromUtf8(e.what()));
    }
    Verdict verdict;
    verdict.wellFormed = found.wellFormed;
    verdict.parseError = QString::fromStdString(found.parseError);
    verdict.errors.reserve(qsizetype(found.errors.size()));
    for (const std::string &error : found.errors)
        verdict.errors.append(QString::fromStdString(error));
    return verdict;
}

QStringList validate(const QByteArray &xmlText, const QString &xsdPath) {
    const Verdict verdict = check(xmlText, xsdPath);
    // An empty list means valid: ill-formed text yields one entry, even though its errors list is
    // empty.
    return verdict.wellFormed ? verdict.errors : QStringList{verdict.parseError};
}
} // namespace XmlSchemaValidator
