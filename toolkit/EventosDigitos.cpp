/*
 * Both functions share one test for "0" to "9", which, unlike QChar::isDigit, refuses digits of
 * other scripts.
 */
#include "EventosDigitos.h"

namespace {
bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QString SomenteNumeros(const QString &Documento) {
    QString out;
    for (QChar c : Documento)
        if (isAsciiDigit(c))
            out.append(c);
    return out;
}

void OnKeyPressDosNumeros(QChar &Key) {
    if (Key == QChar(8) || Key == QChar(13) || Key == QLatin1Char(',') || isAsciiDigit(Key))
        return;
    Key = QChar(0);
}
