/*
 * Skips leading zeros and copies the rest once; a sign or blank ends the scan.
 */
#include "EventosNumero.h"

QString ValorSemZerosAEsq(const QString &Conteudo) {
    if (Conteudo.isEmpty())
        return {};
    qsizetype i = 0;
    while (i < Conteudo.size() && Conteudo[i] == QLatin1Char('0'))
        ++i;
    return i == Conteudo.size() ? QStringLiteral("0") : Conteudo.mid(i);
}
