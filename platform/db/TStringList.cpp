#include "TStringList.h"

#include <QRegularExpression>

void TStringList::Clear() {
    m_lines.clear();
    changed(ChangeKind::Cleared);
}

void TStringList::Add(const QString &line) {
    m_lines.append(line);
    changed(ChangeKind::Added);
}

QString TStringList::Text() const {
    QString out;
    for (const QString &line : m_lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

void TStringList::setText(const QString &text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    m_lines = text.split(breaks);
    // A final line break closes the last line rather than opening an empty one.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    changed(ChangeKind::Replaced);
}
