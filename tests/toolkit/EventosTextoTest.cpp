/*
 * Tables of inputs and expected results pin down the text helpers: digit extraction, the numeric
 * key filter, the search for a last occurrence, word removal at either end and the stripping of
 * leading zeros. The tests share no state. A failing row names its input and the loop goes on to
 * the next one.
 */
#include "EventosDigitos.h"
#include "EventosNumero.h"
#include "EventosString.h"

#include <gtest/gtest.h>

namespace {
// Catches punctuation or non-ASCII digits kept, or digits reordered.
TEST(EventosTexto, SomenteNumeros) {
    // The last row mixes an Arabic-Indic three and a superscript two with an ASCII 1.
    // QChar::isDigit would accept the first of them, so the filter has to compare against '0' to
    // '9'.
    const std::pair<const char *, const char *> cases[] = {
        {"12.345.678/0001-90", "12345678000190"},
        {"123.456.789-09", "12345678909"},
        {"(11) 9 8765-4321", "11987654321"},
        {"sem dígitos", ""},
        {"", ""},
        {"٣ 1 ²", "1"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(SomenteNumeros(QString::fromUtf8(in)).toStdString(), out) << in;
}

// Catches the full stop or letters getting through a numeric input, or the comma being refused.
TEST(EventosTexto, OnKeyPressDosNumeros) {
    // Control codes 8 (backspace) and 13 (Enter) must pass or the field could not be edited or
    // confirmed, while 27 (Escape) is refused.
    const std::pair<QChar, bool> cases[] = {
        {QLatin1Char('0'), true},  {QLatin1Char('9'), true},  {QLatin1Char(','), true},
        {QChar(8), true},          {QChar(13), true},         {QLatin1Char('.'), false},
        {QLatin1Char('a'), false}, {QLatin1Char('Z'), false}, {QLatin1Char(' '), false},
        {QLatin1Char('-'), false}, {QChar(27), false},
    };
    for (const auto &[key, kept] : cases) {
        // The filter changes its argument in place, turning a refused key into QChar(0), so it
        // needs a copy of the const table entry.
        QChar k = key;
        OnKeyPressDosNumeros(k);
        EXPECT_EQ(k, kept ? key : QChar(0)) << int(key.unicode());
    }
}

// Catches overlapping matches, case-insensitive matches and 0/1-based slips.
TEST(EventosTexto, RetornaPosUltimo) {
    // Positions count from 1, and 0 means not found. Matches are taken left to right without
    // overlap: "AA" in "AAA" matches at 1 and leaves a single A, giving 1, while "AAAA" matches at
    // 1 and 3, giving 3.
    struct Case {
        const char *needle;
        const char *text;
        int pos;
    } cases[] = {
        {"ORDER BY", "SELECT A FROM T ORDER BY A", 17},
        {"ORDER BY", "SELECT (SELECT 1 ORDER BY 1) ORDER BY A", 30},
        {"ORDER BY", "SELECT A FROM T", 0},
        {"ORDER BY", "select a from t order by a", 0},
        {"AA", "AAA", 1},
        {"AA", "AAAA", 3},
        {"", "ABC", 0},
        {"X", "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(retornaPosUltimo(QString::fromLatin1(c.needle), QString::fromLatin1(c.text)),
                  c.pos)
            << c.needle << " in " << c.text;
}

// Catches a word removal that splits a parenthesised expression or eats the separator.
TEST(EventosTexto, ApagaPalavra) {
    // 'u' removes the last word and 'p' the first. Balanced parentheses belong to their word, so
    // CAST(A AS VARCHAR(10)) goes whole, but an unclosed one stops the removal and "WHERE UPPER(X"
    // keeps "WHERE UPPER(".
    struct Case {
        const char *text;
        char where;
        const char *result;
    } cases[] = {
        {"WHERE CAST(A AS VARCHAR(10))", 'u', "WHERE "},
        {"(A + B) ", 'u', ""},
        {"SELECT A, B  ", 'u', "SELECT A, "},
        {"WHERE UPPER(X", 'u', "WHERE UPPER("},
        {"COD", 'u', ""},
        {"", 'u', ""},
        {"DES, COD", 'p', ", COD"},
        {"  DES DESC LIMIT 50", 'p', " DESC LIMIT 50"},
        {"COALESCE(A, B), C", 'p', ", C"},
        {"UFDES", 'p', ""},
        {"", 'p', ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ApagaPalavra(QString::fromLatin1(c.text), QLatin1Char(c.where)).toStdString(),
                  c.result)
            << c.text << " / " << c.where;
}

// Catches all-zero and empty texts handled like the others.
TEST(EventosTexto, ValorSemZerosAEsq) {
    // A text of zeros keeps one of them, and "0A1" loses its zero although it is not a number.
    const std::pair<const char *, const char *> cases[] = {
        {"0012", "12"}, {"000", "0"}, {"", ""}, {"120", "120"}, {"0A1", "A1"}, {"0", "0"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ValorSemZerosAEsq(QString::fromLatin1(in)).toStdString(), out) << in;
}
} // namespace
