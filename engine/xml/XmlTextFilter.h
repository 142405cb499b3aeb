#pragma once
// The text filter every text field passes before it goes into the XML: accents folded to plain
// letters, runs of blanks collapsed, line breaks replaced by the configured separator, blanks
// trimmed. Never throws.
#include <QString>

namespace XmlTextFilter {
QString filtrar(const QString &text, bool retirarAcentos, bool retirarEspacos,
                const QString &quebraLinha);
// The original's Trim: removes every character up to the blank (control characters included) at
// both ends.
QString trim(const QString &text);
} // namespace XmlTextFilter
