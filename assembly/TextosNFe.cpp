/*
 * Text helpers for the document's fields: one reduces a text to the accepted characters, one wraps
 * it into lines and one cuts it to a length. They keep no state and return new strings. Lengths
 * are counted in UTF-16 units, not in visible characters.
 */
#include "TextosNFe.h"

namespace {
// Tells whether a character may stay in the text. Tab, LF and CR pass, while the apostrophe (39),
// ^ (94), the backtick (96) and ~ (126) fall in the gaps between the ranges.
bool aceito(char16_t c) {
    switch (c) {
    case 3:
    case 8:
    case 9:
    case 10:
    case 13:
    case 22:
    case 26:
    case 95:
    case 170:
    case 186:
        return true;
    default:
        break;
    }
    const auto entre = [c](char16_t a, char16_t b) { return c >= a && c <= b; };
    return entre(32, 38) || entre(40, 93) || entre(97, 125) || entre(192, 195) || entre(199, 202) ||
           entre(204, 206) || entre(210, 213) || entre(217, 220) || entre(224, 227) ||
           entre(231, 234) || entre(236, 238) || entre(242, 245) || entre(249, 252);
}

// The letter without its accent, or the character itself. Ü and ü are not folded: the layout
// accepts them as they are.
char16_t semAcento(char16_t c) {
    switch (c) {
    case u'À':
    case u'Á':
    case u'Â':
    case u'Ã':
        return u'A';
    case u'Ç':
        return u'C';
    case u'È':
    case u'É':
    case u'Ê':
        return u'E';
    case u'Ì':
    case u'Í':
    case u'Î':
        return u'I';
    case u'Ñ':
        return u'N';
    case u'Ò':
    case u'Ó':
    case u'Ô':
    case u'Õ':
        return u'O';
    case u'Ù':
    case u'Ú':
    case u'Û':
        return u'U';
    case u'à':
    case u'á':
    case u'â':
    case u'ã':
        return u'a';
    case u'ç':
        return u'c';
    case u'è':
    case u'é':
    case u'ê':
        return u'e';
    case u'ì':
    case u'í':
    case u'î':
        return u'i';
    case u'ñ':
        return u'n';
    case u'ò':
    case u'ó':
    case u'ô':
    case u'õ':
        return u'o';
    case u'ù':
    case u'ú':
    case u'û':
        return u'u';
    default:
        return c;
    }
}
} // namespace

// Works character by character: ordinals are spelled out, accents are folded, and whatever is
// still not accepted becomes a blank. "Peça 1ª" gives "Peca 1a.", one character longer, since ª
// and º become two. The result is not trimmed.
QString TextoPuro(const QString &texto, bool NaoPerc, bool NaoPonto) {
    QString resultado;
    resultado.reserve(texto.size());
    for (const QChar ch : texto) {
        char16_t c = ch.unicode();
        if (NaoPerc && c == u'%')
            c = 1; // outside the accepted set: becomes a blank below
        else if (NaoPonto && c == u'.')
            c = u' ';
        else if (c == u'ª') {
            resultado += QLatin1Char('a');
            c = u'.';
        } else if (c == u'º') {
            resultado += QLatin1Char('o');
            c = u'.';
        } else
            c = semAcento(c);
        if (c > 255 || !aceito(c))
            c = u' ';
        resultado += QChar(c);
    }
    return resultado;
}

// Wraps by words, each carrying the blank before it. With Limite 10, "um dois tres quatro" gives
// "um dois", "tres" and "quatro": adding " tres" to the 7 characters held would make 12. Words are
// kept whole, even one longer than Limite.
QStringList ListaAlinhEsq(const QString &texto, int Limite, bool AcabaEnter, bool LinhaVazia) {
    QString t = texto;
    if (AcabaEnter)
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));

    QStringList linhas;
    QString linha;
    // Lines are trimmed only here, so the leading blank still counts towards the length while
    // wrapping. LinhaVazia keeps the empty ones.
    const auto emitir = [&] {
        const QString aparada = linha.trimmed();
        if ((!aparada.isEmpty() && aparada != QStringLiteral(" ")) || LinhaVazia)
            linhas << aparada;
        linha.clear();
    };

    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        QString palavra;
        bool quebra = false;
        const QChar inicio = t.at(i);
        if (inicio == QLatin1Char('\r') && !AcabaEnter) {
            ++i;
            quebra = true;
        } else {
            // A blank before a word belongs to it; an LF is dropped.
            if (inicio != QLatin1Char('\n'))
                palavra += inicio;
            ++i;
            while (i < n && t.at(i) != QLatin1Char(' ')) {
                const QChar c = t.at(i++);
                if (c == QLatin1Char('\n'))
                    continue;
                if (c == QLatin1Char('\r')) {
                    quebra = true;
                    break;
                }
                palavra += c;
            }
        }

        const qsizetype tamanho = linha.size() + palavra.size();
        if (tamanho >= Limite || quebra) {
            // A word that fits exactly closes its line at once: "abcd" plus " efghi" makes 10.
            if (tamanho <= Limite) {
                linha += palavra;
                emitir();
            } else {
                emitir();
                linha = palavra;
            }
        } else
            linha += palavra;
    }
    // The last line seldom reaches the limit, so it is flushed here. An empty text gives an empty
    // list, even with LinhaVazia.
    if (!linha.isEmpty())
        emitir();
    return linhas;
}

QString CortarNoLimite(const QString &texto, int Limite) {
    if (texto.size() <= Limite)
        return texto;
    // Cutting between the halves of a surrogate pair would leave an invalid character, so the cut
    // moves back one unit: with Limite 5 and a pair at units 5 and 6, four units remain. Limite
    // must be at least 1 for a text that isn't empty.
    const int fim = texto.at(Limite - 1).isHighSurrogate() ? Limite - 1 : Limite;
    return texto.left(fim);
}
