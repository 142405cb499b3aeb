/*
 * Normalizes the text in place on each edit, then judges the result.
 */
#include "ValidadorUF.h"

QString ValidadorUF::Normalizar(const QString &texto) {
    QString r;
    for (const QChar c : texto)
        if (!c.isSpace())
            r += c.toUpper();
    return r;
}

QValidator::State ValidadorUF::validate(QString &texto, int &posicao) const {
    const QString antes = texto;
    texto = Normalizar(texto);
    // Moves the cursor back by the spaces removed before it: " SP " at 3 gives 2.
    posicao = qMin(posicao - int(antes.left(posicao).count(QLatin1Char(' '))), int(texto.size()));
    if (texto.size() > 2)
        return Invalid;
    for (const QChar c : texto)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return Invalid;
    // One letter is unfinished input; an empty text is acceptable.
    return texto.size() == 2 || texto.isEmpty() ? Acceptable : Intermediate;
}
