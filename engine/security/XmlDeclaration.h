#pragma once
// The XML declaration at the start of a text: finding it, judging its encoding, taking it off.
#include <QByteArray>

namespace XmlDeclaration {
inline constexpr char Utf8[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The declaration the text starts with ("<?xml ...?>", after a byte-order mark or blanks), or
// empty.
QByteArray find(const QByteArray &xml);
// True for a declaration that names UTF-8 (in any case) as its encoding.
bool namesUtf8(const QByteArray &declaration);
// The text without its declaration (and without a leading byte-order mark and blanks before it).
QByteArray remove(const QByteArray &xml);
} // namespace XmlDeclaration
