#pragma once
// XSD validation of an XML text against a schema file with libxml2. The schema files are the
// engine's own (the official set beside the executable), so their includes and imports are read
// from disk; the document itself is parsed without ever loading a DTD or an outside entity.
// validate() returns the validator's messages, one per error (empty when the document is valid); a
// schema path that is empty, missing or not a valid schema raises EFxDFeException.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace XmlSchemaValidator {
struct Verdict {
    bool wellFormed = false; // false: parseError says why, and errors is empty
    QString parseError;
    QStringList errors; // the validator's messages; empty when the document is valid
};
// The document read and validated in one pass.
Verdict check(const QByteArray &xmlText, const QString &xsdPath);
// check() in one list: the parser's message alone when the text is not well-formed.
QStringList validate(const QByteArray &xmlText, const QString &xsdPath);
} // namespace XmlSchemaValidator
