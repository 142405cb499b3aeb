#pragma once
// Private to the engine's XML and security code: a document's text as libxml2's xmlSaveDoc writes
// it (UTF-8, empty elements as a start and an end tag), byte for byte, in one walk of the tree.
// xmlSaveDoc writes through a chain of small buffered writes and an encoder that only copies; for
// the 700 KB of a 990-item NF-e that was a quarter of writing it and a fifth of signing it.
#include "XmlHandles_p.h"

#include <QByteArray>
#include <optional>

namespace XmlSerializacao {
// The text of `doc` (after the XML declaration when asked, ending with a line break), into
// `texto`; false, with `texto` untouched, when the tree holds a node the walk leaves to libxml2 (a
// comment, a CDATA section, an entity reference, a DTD, ...): the engine's own documents never do.
bool escreverSimples(const xmlDoc *doc, bool comDeclaracao, QByteArray &texto);
// escreverSimples, or libxml2's own serialisation when it declines; empty when libxml2 fails.
std::optional<QByteArray> serializar(xmlDoc *doc, bool comDeclaracao);
// libxml2's own serialisation alone (xmlSaveDoc with the same options), the reference of the walk.
std::optional<QByteArray> pelaLibxml2(xmlDoc *doc, bool comDeclaracao);
} // namespace XmlSerializacao
