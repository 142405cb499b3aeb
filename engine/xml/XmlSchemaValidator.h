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
QStringList validate(const QByteArray &xmlText, const QString &xsdPath);
} // namespace XmlSchemaValidator
