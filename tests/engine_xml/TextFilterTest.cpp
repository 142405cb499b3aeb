#include "XmlTextFilter.h"

#include <gtest/gtest.h>

// Accents fold to plain letters, special signs follow the layout's table, runs of blanks collapse
// and line breaks become the configured separator.
TEST(TextFilter, FilterTable) {
    struct Case {
        QString entrada;
        const char *saida;
    };
    const Case cases[] = {
        {QStringLiteral("AÇÃO  ÁGUA   ÊXITO"), "ACAO AGUA EXITO"},
        {QStringLiteral("ação água êxito ü ÿ ñ"), "acao agua exito u y n"},
        {QStringLiteral("Nº 12 ª"), "N 12"}, // º and ª are not letters: blanks
        {QStringLiteral("Ø ø × ÷ ß Þ þ Ð ð"), "0 0 x / B b b D o"},
        {QStringLiteral("linha 1\r\nlinha 2\rlinha 3\nlinha 4"), "linha 1|linha 2|linha 3|linha 4"},
        {QStringLiteral("  bordas  "), "bordas"},
        {QStringLiteral("tab\there"), "tab here"},
        {QStringLiteral("€ “aspas” — fim"), "aspas fim"}, // the Windows page's extras are not ASCII
        {QStringLiteral("ŝ ĉ"), "s c"},                   // outside the page: the base letter
        {QStringLiteral("\r\n"), ""},
        {QStringLiteral("a & b < c"), "a & b < c"}, // escaping is the serialiser's job
        // A letter typed as base plus combining accent folds like the precomposed one.
        {QStringLiteral("Jose\u0301 Ac\u0327u\u0301car"), "Jose Acucar"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(XmlTextFilter::filtrar(c.entrada, true, true, QStringLiteral("|")).toStdString(),
                  c.saida)
            << c.entrada.toStdString();
}

// Each step follows its own option.
TEST(TextFilter, OptionsSwitchStepsOff) {
    EXPECT_EQ(
        XmlTextFilter::filtrar(QStringLiteral("São  Paulo"), false, false, QStringLiteral("|")),
        QStringLiteral("São  Paulo"));
    EXPECT_EQ(
        XmlTextFilter::filtrar(QStringLiteral("São  Paulo"), true, false, QStringLiteral("|")),
        QStringLiteral("Sao  Paulo"));
    EXPECT_EQ(XmlTextFilter::filtrar(QStringLiteral("a\nb"), false, true, QStringLiteral(";")),
              QStringLiteral("a;b"));
    EXPECT_EQ(XmlTextFilter::trim(QStringLiteral("\x01 x \t")), QStringLiteral("x"));
}
