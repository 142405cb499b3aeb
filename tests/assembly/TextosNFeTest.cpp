#include "TextosNFe.h"

#include <gtest/gtest.h>

// Catches letters folded wrongly, ordinal marks not expanded and refused characters kept.
TEST(TextoPuro, FoldsAndFilters) {
    struct Caso {
        QString texto;
        bool naoPerc, naoPonto;
        QString esperado;
    } casos[] = {
        {QStringLiteral("Nº"), false, false, QStringLiteral("No.")},
        {QStringLiteral("1ª via"), false, false, QStringLiteral("1a. via")},
        {QStringLiteral("AÇÃO é útil"), false, false, QStringLiteral("ACAO e util")},
        {QStringLiteral("Ñandú ÒÕ ìñ"), false, false, QStringLiteral("Nandu OO in")},
        {QStringLiteral("Müller Ü"), false, false, QStringLiteral("Müller Ü")},
        {QStringLiteral("it's ^`~"), false, false, QStringLiteral("it s    ")},
        {QStringLiteral("10% a.m."), true, false, QStringLiteral("10  a.m.")},
        {QStringLiteral("10% a.m."), false, true, QStringLiteral("10% a m ")},
        {QStringLiteral("€ ✓"), false, false, QStringLiteral("   ")},
        {QStringLiteral("ABC-1234"), false, false, QStringLiteral("ABC-1234")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TextoPuro(c.texto, c.naoPerc, c.naoPonto), c.esperado) << qPrintable(c.texto);
}

// Catches words split or lost, the limit misapplied and empty lines kept or dropped wrongly.
TEST(ListaAlinhEsq, WrapsAtWordBoundaries) {
    struct Caso {
        QString texto;
        int limite;
        bool acabaEnter, linhaVazia;
        QStringList esperado;
    } casos[] = {
        {QStringLiteral("."), 55, true, true, {QStringLiteral(".")}},
        // Reaching the limit exactly ends the line.
        {QStringLiteral("aaa bbb ccc ddd"),
         7,
         true,
         false,
         {QStringLiteral("aaa bbb"), QStringLiteral("ccc"), QStringLiteral("ddd")}},
        {QStringLiteral("aaa bbb ccc"),
         8,
         true,
         false,
         {QStringLiteral("aaa bbb"), QStringLiteral("ccc")}},
        // A word longer than the limit keeps a line of its own.
        {QStringLiteral("ab abcdefghijkl cd"),
         5,
         true,
         false,
         {QStringLiteral("ab"), QStringLiteral("abcdefghijkl"), QStringLiteral("cd")}},
        // CR LF is a blank with AcabaEnter, a line break without it.
        {QStringLiteral("um\r\ndois"), 55, true, false, {QStringLiteral("um dois")}},
        {QStringLiteral("um\r\ndois"),
         55,
         false,
         false,
         {QStringLiteral("um"), QStringLiteral("dois")}},
        {QStringLiteral("um\r\n\r\ndois"),
         55,
         false,
         false,
         {QStringLiteral("um"), QStringLiteral("dois")}},
        {QStringLiteral("um\r\n\r\ndois"),
         55,
         false,
         true,
         {QStringLiteral("um"), QString(), QStringLiteral("dois")}},
        {QString(), 55, true, true, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ListaAlinhEsq(c.texto, c.limite, c.acabaEnter, c.linhaVazia), c.esperado)
            << qPrintable(c.texto) << " / " << c.limite;
}

// Catches a line over the limit when every word fits.
TEST(ListaAlinhEsq, NoLineExceedsTheLimitWhenWordsFit) {
    const QString texto = QStringLiteral(
        "PEDIDO OC-2026-4512. ENTREGA AGENDADA COM O SR. PAULO NO RECEBIMENTO (DOCA 3), DAS 7H "
        "ÀS 15H. MERCADORIA CONFERIDA NO ATO DA ENTREGA.");
    const QStringList linhas = ListaAlinhEsq(texto, 55, true, true);
    ASSERT_GT(linhas.size(), 1);
    for (const QString &l : linhas)
        EXPECT_LE(l.size(), 55) << qPrintable(l);
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), texto);
}

// Catches a cut that leaves half of a character outside the basic plane, or cuts a text that fits.
TEST(CortarNoLimite, CutsOnACharacterBoundary) {
    const QString astral = QString::fromUcs4(U"\U0001F600");
    struct Caso {
        QString texto;
        int limite;
        QString esperado;
    } casos[] = {
        {QStringLiteral("ABCDE"), 5, QStringLiteral("ABCDE")},
        {QStringLiteral("ABCDEF"), 5, QStringLiteral("ABCDE")},
        {QStringLiteral("ABCD") + astral, 5, QStringLiteral("ABCD")},
        {QStringLiteral("ABC") + astral, 5, QStringLiteral("ABC") + astral},
        {QStringLiteral("ABC") + astral + QStringLiteral("D"), 5, QStringLiteral("ABC") + astral},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CortarNoLimite(c.texto, c.limite), c.esperado) << qPrintable(c.texto);
}
