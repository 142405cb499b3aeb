#pragma once
// Private to the engine's XML and security code: owners for libxml2 handles, and the one safe way
// to parse, for Qt texts.
#include "XmlHandles_p.h"

#include <QByteArray>
#include <QString>

namespace XmlSafe {
// Parses text from outside with XmlSafeCore's refusals (no DTD, nothing outside). Returns null and
// fills error when the text is not well-formed (libxml2's first message) or carries a DTD
// (doctypeRefused()).
XmlDocPtr parse(const QByteArray &text, QString *error, bool substituteEntities = false);
// Hands the text's events to a schema validator as the parser reads them, without building a tree,
// with parse()'s refusals. False with error set (as parse() sets it) when the text is not
// well-formed; the validator's own verdict is the validator's.
bool validateWhileParsing(const QByteArray &text, xmlSchemaValidCtxt *validator, QString *error);
// The message of a text refused for its DTD, for callers that tell the operator why.
const QString &doctypeRefused();
// parse for SOAP messages: the same refusal, told as an answer's ("documento com DTD recusado").
XmlDocPtr parseWithoutDtd(const QByteArray &text, QString *error);
} // namespace XmlSafe
