/*
 * Locates the XML declaration by plain byte comparison, without parsing the document; remove
 * builds on find.
 */
#include "XmlDeclaration.h"

#include <QRegularExpression>

namespace {
qsizetype declarationStart(const QByteArray &xml) {
    qsizetype start = xml.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < xml.size() && (xml.at(start) == ' ' || xml.at(start) == '\t' ||
                                  xml.at(start) == '\r' || xml.at(start) == '\n'))
        ++start;
    return start;
}
} // namespace

namespace XmlDeclaration {
QByteArray find(const QByteArray &xml) {
    const qsizetype start = declarationStart(xml);
    // A blank must follow "<?xml", so that "<?xml-stylesheet" is not taken for a declaration.
    if (xml.mid(start, 6) != "<?xml " && xml.mid(start, 6) != "<?xml\t" &&
        xml.mid(start, 6) != "<?xml\r" && xml.mid(start, 6) != "<?xml\n")
        return QByteArray();
    const qsizetype end = xml.indexOf("?>", start);
    // A declaration that is never closed counts as none.
    return end < 0 ? QByteArray() : xml.mid(start, end + 2 - start);
}

bool namesUtf8(const QByteArray &declaration) {
    static const QRegularExpression encoding(
        QStringLiteral("encoding\\s*=\\s*[\"']\\s*utf-8\\s*[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    return encoding.match(QString::fromLatin1(declaration)).hasMatch();
}

QByteArray remove(const QByteArray &xml) {
    const QByteArray declaration = find(xml);
    if (declaration.isEmpty())
        return xml;
    // Only a byte-order mark and blanks can precede the declaration, so the first match is the
    // right one and they go with it.
    return xml.mid(xml.indexOf(declaration) + declaration.size());
}
} // namespace XmlDeclaration
