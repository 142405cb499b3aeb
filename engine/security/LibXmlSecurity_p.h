#pragma once
// Private to engine/security: the libxml2 tree work of signing and checking signatures.
#include "LibXmlHandles_p.h"

#include <QByteArray>
#include <QString>

namespace LibXmlSecurity {
// libxml2's one-time set-up, guarded for the whole process.
void initialise();

// The first element, in document order from root (root included), whose local name is name's part
// after any "prefix:".
xmlNode *findElement(xmlNode *root, const QString &name);
// The first element below (or at) from with the given local name in the XML-DSig namespace.
xmlNode *findDSig(xmlNode *from, const char *localName);
bool isDSig(const xmlNode *node, const char *localName);
// The first element whose Id attribute is id.
xmlNode *findById(xmlNode *root, const QString &id);

QString text(const xmlNode *node);
QString attribute(const xmlNode *node, const char *name);
void setText(xmlNode *node, const QByteArray &text);

// Drops line feeds from every character-data node: the signed text is a single line, so no line
// feed may be part of what is digested either (the serialiser writes them literally, unlike other
// characters).
void dropLineFeedsFromText(xmlNode *node);

// Canonical XML 1.0 (or the exclusive form) of node's subtree, or of the whole document when node
// is null, leaving out the subtree of excluded (the enveloped signature) when given. Throws
// EFxDFeException("Erro ao aplicar transformação C14N").
QByteArray canonicalize(xmlDoc *doc, xmlNode *node, xmlNode *excluded, bool exclusive,
                        bool withComments = false);

// UTF-8 serialisation without indentation or empty-element shorthand; with or without the
// declaration.
QByteArray serialize(xmlDoc *doc, bool withDeclaration);
} // namespace LibXmlSecurity
