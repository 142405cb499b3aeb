#pragma once
// Private to engine/security: the libxml2 tree work of signing and checking signatures.
#include "LibXmlHandles_p.h"
#include "XmlReferencia_p.h"

#include <QByteArray>
#include <QString>

namespace LibXmlSecurity {
// libxml2's one-time set-up, guarded for the whole process.
void initialise();

// The first element, in document order from root (root included), whose local name is name's part
// after any "prefix:".
xmlNode *findElement(xmlNode *root, const QString &name);
using XmlReferencia::canonicalize;
using XmlReferencia::findDSig;
using XmlReferencia::isDSig;
// The first element whose Id attribute is id.
xmlNode *findById(xmlNode *root, const QString &id);
// How many elements carry the Id attribute id.
int countById(xmlNode *root, const QString &id);

QString text(const xmlNode *node);
QString attribute(const xmlNode *node, const char *name);
void setText(xmlNode *node, const QByteArray &text);

// Drops line feeds from every character-data node: the signed text is a single line, so no line
// feed may be part of what is digested either (the serialiser writes them literally, unlike other
// characters).
void dropLineFeedsFromText(xmlNode *node);

// UTF-8 serialisation without indentation or empty-element shorthand; with or without the
// declaration.
QByteArray serialize(xmlDoc *doc, bool withDeclaration);
} // namespace LibXmlSecurity
