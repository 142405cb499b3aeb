#include "XmlTextFilter.h"

namespace {
// The single-byte Windows page maps these code points to 0x80-0x9F; they are not printable ASCII,
// so the filter turns them into blanks like the other bytes of that range.
bool isWindows1252Extra(char16_t c) {
    static const char16_t extras[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                      0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                      0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    for (char16_t e : extras)
        if (e == c)
            return true;
    return false;
}

// Folds one Latin-1 letter or sign (0xC0-0xFF) as the layout's character rules ask.
QChar foldLatin1(char16_t c) {
    if (c >= 0xC0 && c <= 0xC6)
        return u'A';
    if (c == 0xC7)
        return u'C';
    if (c >= 0xC8 && c <= 0xCB)
        return u'E';
    if (c >= 0xCC && c <= 0xCF)
        return u'I';
    if (c == 0xD0)
        return u'D';
    if (c == 0xD1)
        return u'N';
    if (c >= 0xD2 && c <= 0xD6)
        return u'O';
    if (c == 0xD7)
        return u'x';
    if (c == 0xD8 || c == 0xF8)
        return u'0';
    if (c >= 0xD9 && c <= 0xDC)
        return u'U';
    if (c == 0xDD)
        return u'Y';
    if (c == 0xDE || c == 0xFE)
        return u'b';
    if (c == 0xDF)
        return u'B';
    if (c >= 0xE0 && c <= 0xE6)
        return u'a';
    if (c == 0xE7)
        return u'c';
    if (c >= 0xE8 && c <= 0xEB)
        return u'e';
    if (c >= 0xEC && c <= 0xEF)
        return u'i';
    if (c == 0xF0 || (c >= 0xF2 && c <= 0xF6))
        return u'o';
    if (c == 0xF1)
        return u'n';
    if (c == 0xF7)
        return u'/';
    if (c >= 0xF9 && c <= 0xFC)
        return u'u';
    if (c == 0xFD || c == 0xFF)
        return u'y';
    return u' ';
}

QString foldAccents(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        QChar folded;
        if (c < 0x80)
            folded = ch;
        else if (c >= 0xC0 && c <= 0xFF)
            folded = foldLatin1(c);
        else if (c < 0x100 || isWindows1252Extra(c))
            folded = u' ';
        else {
            // Outside the single-byte page: keep the base letter when the character decomposes to
            // one, as the system's best-fit conversion does, else the page's replacement character.
            const QString base = QString(ch).normalized(QString::NormalizationForm_D);
            folded = !base.isEmpty() && base.at(0).unicode() < 0x80 ? base.at(0) : QChar(u'?');
        }
        const char16_t f = folded.unicode();
        // Only printable ASCII survives, plus line breaks, which the separator rule handles below.
        if ((f < 32 || f > 126) && f != 10 && f != 13)
            folded = u' ';
        out.append(folded);
    }
    return out;
}
} // namespace

namespace XmlTextFilter {
QString trim(const QString &text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 32)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(start, end - start);
}

QString filtrar(const QString &text, bool retirarAcentos, bool retirarEspacos,
                const QString &quebraLinha) {
    // Nearly every field is printable ASCII already: such a text only loses its outer blanks (and
    // doubled ones), so the work below, which copies it several times, is for the rest.
    bool ascii = true;
    bool doubledBlank = false;
    const QChar *chars = text.constData();
    for (qsizetype i = 0, n = text.size(); i < n && ascii; ++i) {
        const char16_t c = chars[i].unicode();
        ascii = c >= 0x20 && c <= 0x7E;
        doubledBlank = doubledBlank || (c == u' ' && i > 0 && chars[i - 1] == u' ');
    }
    if (ascii && !(retirarEspacos && doubledBlank))
        return trim(text);
    // A letter typed as base plus combining accent is one letter: composed first, it folds like
    // the precomposed one instead of leaving its accent behind as a stray character.
    const QString composto = text.normalized(QString::NormalizationForm_C);
    QString result = retirarAcentos ? foldAccents(composto) : composto;
    if (retirarEspacos)
        while (result.contains(QLatin1String("  ")))
            result.replace(QLatin1String("  "), QLatin1String(" "));
    if (!trim(result).isEmpty()) {
        result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        result.replace(u'\r', u'\n');
        result.replace(u'\n', quebraLinha);
    }
    return trim(result);
}
} // namespace XmlTextFilter
