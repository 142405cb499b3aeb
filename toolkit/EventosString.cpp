/*
 * Searches and trims SQL text by plain character scans, without knowing quotes or comments.
 */
#include "EventosString.h"

int retornaPosUltimo(const QString &textoProcurado, const QString &textoAux) {
    if (textoProcurado.isEmpty())
        return 0;
    int result = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype hit = textoAux.indexOf(textoProcurado, from, Qt::CaseSensitive);
        if (hit < 0)
            return result;
        result = int(hit) + 1;
        // Continues after the whole match: "aa" in "aaa" gives 1, and in "aaaa" gives 3.
        from = hit + textoProcurado.size();
    }
}

QString ApagaPalavra(const QString &iTexto, QChar posicao) {
    QString s = iTexto;
    if (s.isEmpty())
        return s;
    int opened = 0, closed = 0;
    auto count = [&](QChar c) {
        if (c == QLatin1Char('('))
            ++opened;
        else if (c == QLatin1Char(')'))
            ++closed;
    };
    if (posicao == QLatin1Char('u')) {
        // Trailing blanks go first, or the loop below would stop before removing a word.
        while (!s.isEmpty() && s.back() == QLatin1Char(' '))
            s.chop(1);
        while (!s.isEmpty()) {
            const QChar last = s.back();
            // A blank ends the word only when the parentheses balance, so those inside "CAST(A AS
            // VARCHAR(10))" are removed with it. An unmatched "(" also stops it: "COUNT(X" leaves
            // "COUNT(".
            if ((last == QLatin1Char(' ') || last == QLatin1Char('(')) && opened == closed)
                break;
            count(last);
            s.chop(1);
        }
        return s;
    }
    while (!s.isEmpty() && s.front() == QLatin1Char(' '))
        s.remove(0, 1);
    while (!s.isEmpty()) {
        const QChar first = s.front();
        if ((first == QLatin1Char(' ') || first == QLatin1Char(',')) && opened == closed)
            break;
        count(first);
        s.remove(0, 1);
    }
    return s;
}
