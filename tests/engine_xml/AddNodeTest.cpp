/*
 * Exercises the path from a typed value to an XML element and its alerts. A CampoWriter takes a
 * field kind, length limits, an occurrence count and a QVariant; the tests then compare the node's
 * text, the alert list, or both. The table tests build a new writer for each row, because alerts
 * pile up in the writer and would spoil the next row's count. OptionsAndTemplate instead keeps one
 * writer throughout, so its statements depend on their order.
 */
#include "TFxXmlWriter.h"
#include "decimal10.h"
#include "fixed4.h"

#include <gtest/gtest.h>

namespace {
// Supplies the base with a new options object at each construction, so the tests can declare a
// writer without arguments and start from default options.
class CampoWriter : public TFxXmlWriter {
public:
    CampoWriter() : TFxXmlWriter(std::make_unique<TFxXmlWriterOptions>()) {}
};

// The element as text, or "-" when AddNode wrote nothing.
QString render(CampoWriter &w, TFxTipoCampo tipo, int min, int max, int oc, const QVariant &valor) {
    // Id, tag and description are fixed here, which is why the alerts expected in the tables all
    // name X01/v(Valor).
    const TFxXmlNode n = w.AddNode(tipo, QStringLiteral("X01"), QStringLiteral("v"), min, max, oc,
                                   valor, QStringLiteral("Valor"));
    // The null check keeps two outcomes apart: a field left out gives "-", while a field written
    // without content gives "<v></v>".
    return n.isNull() ? QStringLiteral("-") : QString::fromUtf8(n.OuterXml());
}
} // namespace

// Each kind renders as the layout writes it: fixed decimals with '.', halves away from zero, exact
// fixed4 values, padded integers, dates, and the empty rules of optional and mandatory fields.
TEST(AddNode, RenderingTable) {
    // In the rows, oc 0 marks an optional field and 1 a mandatory one. For tcInt, min is also the
    // padding width: 42 with min 8 becomes 00000042.
    struct Case {
        TFxTipoCampo tipo;
        int min, max, oc;
        QVariant valor;
        const char *esperado;
    };
    // Ties need values that binary holds exactly: 0.125 must give 0.13 and -0.125 must give -0.13.
    // One fixed4 count is 0.0001, not zero, yet it rounds to 0.00. For dates the whole part counts
    // days and the fraction is the time: 0.4375 of 24 hours is 10.5 hours, hence 10:30:00, and
    // tcDat drops the .75 of its row. Text that is no number falls back to zero.
    const Case cases[] = {
        {tcDe10, 1, 21, 1, 1.5, "<v>1.5000000000</v>"},
        {tcDe4, 1, 15, 1, F4(fixed4(2)), "<v>2.0000</v>"},
        {tcDe4, 1, 7, 1, F4(fixed4(18)), "<v>18.0000</v>"},
        {tcDe2, 1, 15, 1, 0.125, "<v>0.13</v>"},
        {tcDe2, 1, 15, 1, -0.125, "<v>-0.13</v>"},
        {tcDe2, 1, 15, 1, 2.675, "<v>2.68</v>"}, // 2.67499999... as a double, 2.675 as written
        {tcDe2, 1, 15, 1, 0.1 + 0.2, "<v>0.30</v>"},
        {tcDe2, 1, 15, 1, F4(fixed4(12.345)), "<v>12.35</v>"}, // exact fixed4: no binary trip
        {tcDe2, 1, 15, 1, F4(fixed4::fromCount(1)), "<v>0.00</v>"},
        {tcDe2, 1, 15, 1, 9.995, "<v>10.00</v>"},
        {tcDe3, 1, 15, 0, F4(fixed4(11.25)), "<v>11.250</v>"},
        {tcDe2, 1, 15, 0, 0.0, "-"},           // optional zero: absent
        {tcDe2, 1, 15, 1, 0.0, "<v>0.00</v>"}, // mandatory zero: written
        {tcDe2, 1, 15, 1, QStringLiteral("abc"), "<v>0.00</v>"},
        {tcDe2, 1, 15, 1, QStringLiteral("12,5"), "<v>12.50</v>"},
        {tcDe2, 1, 15, 1, 7, "<v>7.00</v>"},
        {tcInt, 8, 8, 1, 42, "<v>00000042</v>"},
        {tcInt, 1, 9, 0, 0, "-"},
        {tcInt, 1, 9, 1, 0, "<v>0</v>"},
        {tcInt, 2, 2, 1, QStringLiteral("x"), "<v>00</v>"},
        {tcStr, 1, 60, 1, QStringLiteral("  texto  "), "<v>texto</v>"},
        {tcStr, 1, 60, 1, QString(), "<v></v>"},
        {tcStr, 1, 60, 0, QStringLiteral("   "), "-"},
        {tcStrOrig, 1, 60, 1, QStringLiteral(" a "), "<v>a</v>"}, // the filter still trims
        {tcNumStr, 3, 3, 1, QStringLiteral("7"), "<v>007</v>"},
        {tcDat, 10, 10, 1, 45726.75, "<v>2025-03-10</v>"},
        {tcDat, 10, 10, 0, 0.0, "-"},
        {tcDatVcto, 10, 10, 1, 45726.0, "<v>10/03/2025</v>"},
        {tcDatCFe, 8, 8, 1, 45726.0, "<v>20250310</v>"},
        {tcDatHor, 19, 19, 1, 45726.4375, "<v>2025-03-10T10:30:00</v>"},
        {tcHor, 8, 8, 1, 0.4375, "<v>10:30:00</v>"},
        {tcHor, 8, 8, 0, 0.0, "-"},
        {tcBool, 4, 5, 1, true, "<v>true</v>"},
    };
    for (const Case &c : cases) {
        CampoWriter w;
        // The left side is a std::string, so the comparison with the const char pointer is by
        // content, not by address.
        EXPECT_EQ(render(w, c.tipo, c.min, c.max, c.oc, c.valor).toStdString(), c.esperado)
            << c.valor.toString().toStdString();
    }
}

// Deviations are reported, one alert per field, in the configured template, and never stop the
// field.
TEST(AddNode, AlertTable) {
    // Same inputs as in the rendering table, but the expected result is the complete alert text.
    struct Case {
        TFxTipoCampo tipo;
        int min, max, oc;
        QVariant valor;
        const char *alerta; // nullptr: none
    };
    // The bracketed value is the one passed in, not the one written: 0.125 is reported as [0.125]
    // although two decimals go out. The empty mandatory row also falls short of its min of 2, yet
    // only the missing value is reported.
    const Case cases[] = {
        {tcStr, 2, 60, 1, QString(), "TAG:%TAGNIVEL% ID:X01/v(Valor) - Nenhum valor informado."},
        {tcStr, 2, 60, 0, QString(), nullptr},
        {tcStr, 1, 3, 1, QStringLiteral("ABCD"),
         "TAG:%TAGNIVEL% ID:X01/v(Valor) - Tamanho maior que o máximo permitido [ABCD]."},
        {tcStr, 5, 9, 1, QStringLiteral("ABC"),
         "TAG:%TAGNIVEL% ID:X01/v(Valor) - Tamanho menor que o mínimo permitido [ABC]."},
        {tcStr, 5, 9, 1, QStringLiteral("A"), nullptr}, // a single character is not measured
        {tcEsp, 4, 4, 1, QStringLiteral("51A2"),
         "TAG:%TAGNIVEL% ID:X01/v(Valor) - Conteúdo inválido [51A2]."},
        {tcDe2, 1, 15, 1, 0.12, nullptr},
        {tcDe2, 1, 15, 1, 0.125,
         "TAG:%TAGNIVEL% ID:X01/v(Valor) - Numero máximo de casas decimais permitidas 2 [0.125]."},
        {tcDe2, 1, 3, 1, 12345.0,
         "TAG:%TAGNIVEL% ID:X01/v(Valor) - Tamanho maior que o máximo permitido [12345]."},
        {tcInt, 8, 8, 1, 123456789,
         "TAG:%TAGNIVEL% ID:X01/v(Valor) - Tamanho maior que o máximo permitido [123456789]."},
    };
    for (const Case &c : cases) {
        CampoWriter w;
        // The rendered text is dropped on purpose; only the alerts left in the writer matter here.
        render(w, c.tipo, c.min, c.max, c.oc, c.valor);
        if (c.alerta) {
            // ASSERT rather than EXPECT, because first() on the next line needs a non-empty list.
            // A failure here ends the whole test, so later rows do not run.
            ASSERT_EQ(w.ListaDeAlertas().size(), 1) << c.alerta;
            EXPECT_EQ(w.ListaDeAlertas().first().toStdString(), c.alerta);
        } else {
            EXPECT_TRUE(w.ListaDeAlertas().isEmpty())
                << w.ListaDeAlertas().join(u'|').toStdString();
        }
    }
}

// The alert template, suppressed decimals, validation-only mode, attributes and negative
// occurrences.
TEST(AddNode, OptionsAndTemplate) {
    // Options and alerts carry over from one step to the next, so an option has to be put back
    // before a step that expects its default.
    CampoWriter w;
    // The closing full stop of the usual alert belongs to the template, not to the message, so it
    // is missing from the first text expected below.
    w.Opcoes().FormatoAlerta = QStringLiteral("%TAG% (%ID%): %MSG%");
    w.AddNode(tcStr, "E04", "xNome", 2, 60, 1, QString(), "Nome");
    // A template without any marker is not used: the second alert comes out in the default form.
    w.Opcoes().FormatoAlerta = QStringLiteral("sem marcadores");
    w.AddNode(tcStr, "E05", "xLgr", 2, 60, 1, QString(), "Logradouro");
    // A blank message adds no alert, which keeps the count below at two instead of three.
    w.wAlerta("E06", "x", "y", QStringLiteral("   "));
    ASSERT_EQ(w.ListaDeAlertas().size(), 2);
    EXPECT_EQ(w.ListaDeAlertas()[0], "xNome (E04): Nenhum valor informado");
    EXPECT_EQ(w.ListaDeAlertas()[1],
              "TAG:%TAGNIVEL% ID:E05/xLgr(Logradouro) - Nenhum valor informado.");

    // Decimals go only when they are all zero: 12.0 becomes 12, but 12.5 keeps both places as
    // 12.50.
    w.Opcoes().SuprimirDecimais = true;
    EXPECT_EQ(w.AddNode(tcDe2, "X", "v", 1, 15, 1, 12.0).OuterXml(), "<v>12</v>");
    EXPECT_EQ(w.AddNode(tcDe2, "X", "v", 1, 15, 1, 12.5).OuterXml(), "<v>12.50</v>");
    // Switched off first, so that the next check varies the separator alone.
    w.Opcoes().SuprimirDecimais = false;
    w.Opcoes().DecimalChar = u',';
    EXPECT_EQ(w.AddNode(tcDe2, "X", "v", 1, 15, 1, 12.5).OuterXml(), "<v>12,50</v>");
    w.Opcoes().DecimalChar = u'.';

    // The attribute text comes in unquoted and with outer blanks; the writer trims it and quotes
    // the value.
    EXPECT_EQ(w.AddNode(tcStr, "X", "obsCont", 1, 60, 1, "t", "", true, " xCampo=Lote ").OuterXml(),
              "<obsCont xCampo=\"Lote\">t</obsCont>");
    // A negative occurrence leaves out even a field that has a value.
    EXPECT_TRUE(w.AddNode(tcStr, "X", "v", 1, 60, -1, QStringLiteral("valor")).isNull());

    w.Opcoes().SomenteValidar = true;
    // Earlier alerts are still in the list, so the check below measures growth, not an absolute
    // count.
    const int antes = int(w.ListaDeAlertas().size());
    EXPECT_TRUE(w.AddNode(tcStr, "X", "v", 2, 60, 1, QString()).isNull());
    EXPECT_EQ(w.ListaDeAlertas().size(), antes + 1);
}

// CNPJ or CPF by length, padding, and the check-digit alerts.
TEST(AddNode, CnpjOrCpf) {
    struct Case {
        const char *valor;
        bool obrigatorio;
        const char *xml;
        int alertas;
    };
    // Length picks the tag: up to 11 digits gives a CPF padded to 11, so 10 digits gain one zero;
    // 12 digits already make a CNPJ padded to 14. A failed check digit adds an alert but the
    // number is still written. An empty mandatory value becomes 14 zeros with one alert.
    const Case cases[] = {
        {"11.222.333/0001-81", true, "<CNPJ>11222333000181</CNPJ>", 0},
        {"123.456.789-09", true, "<CPF>12345678909</CPF>", 0},
        {"1234567890", true, "<CPF>01234567890</CPF>", 0}, // padded to 11
        {"11222333000182", true, "<CNPJ>11222333000182</CNPJ>", 1},
        {"12345678901", true, "<CPF>12345678901</CPF>", 1},
        {"", true, "<CNPJ>00000000000000</CNPJ>", 1},
        {"", false, "-", 0},
        {"123456789012", true, "<CNPJ>00123456789012</CNPJ>", 1},
    };
    for (const Case &c : cases) {
        CampoWriter w;
        const TFxXmlNode n =
            w.AddNodeCNPJCPF("C02", "C02a", QString::fromLatin1(c.valor), true, c.obrigatorio);
        EXPECT_EQ(n.isNull() ? QByteArray("-") : n.OuterXml(), QByteArray(c.xml)) << c.valor;
        EXPECT_EQ(w.ListaDeAlertas().size(), c.alertas)
            << c.valor << w.ListaDeAlertas().join('|').toStdString();
    }
    CampoWriter w;
    // Letters are part of the number and survive; only the punctuation is removed.
    EXPECT_EQ(w.AddNodeCNPJ("D02", "12.ABC.345/01DE-35").OuterXml(), "<CNPJ>12ABC34501DE35</CNPJ>");
    EXPECT_TRUE(w.ListaDeAlertas().isEmpty()) << w.ListaDeAlertas().join('|').toStdString();
    // This number is written in full in the first row above; with 1063 as third argument the
    // element stays but is empty.
    EXPECT_EQ(w.AddNodeCNPJ("D02", "11222333000181", 1063).OuterXml(), "<CNPJ></CNPJ>");
}

// Text is judged after the filter: a value the filter empties is absent when optional, and an
// empty mandatory element with "Nenhum valor informado" when mandatory, never an empty element
// without an alert.
TEST(AddNode, TextEmptiedByTheFilter) {
    const struct {
        QString valor;
        int oc;
        const char *esperado;
    } casos[] = {
        {QStringLiteral("\u2013"), 0, "-"},        // an en dash alone
        {QStringLiteral("\u00A0"), 0, "-"},        // a non-breaking blank alone
        {QStringLiteral("\u00BA \u00AA"), 0, "-"}, // the ordinal signs
        {QStringLiteral("\u2013"), 1, "<v></v>"},    {QStringLiteral("\u00A0"), 1, "<v></v>"},
        {QStringLiteral("\u2013 A"), 1, "<v>A</v>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor.toStdString() + " " + std::to_string(c.oc));
        CampoWriter w;
        EXPECT_EQ(render(w, tcStr, 1, 60, c.oc, c.valor).toStdString(), c.esperado);
        // Only the row with a letter beside the dash keeps any text after the filter.
        const bool vazio = QByteArray(c.esperado) != "<v>A</v>";
        if (c.oc == 1 && vazio)
            EXPECT_EQ(w.ListaDeAlertas(),
                      QStringList{QStringLiteral(
                          "TAG:%TAGNIVEL% ID:X01/v(Valor) - Nenhum valor informado.")});
        else
            EXPECT_TRUE(w.ListaDeAlertas().isEmpty())
                << w.ListaDeAlertas().join(u'|').toStdString();
    }
}

// Unit prices of up to ten decimals and totals of thirteen integer digits are written exactly as
// held, with no false alert about decimals.
TEST(AddNode, ExactDecimals) {
    // 99999999999.9999999999 has 21 significant digits, more than a double can hold, so it must be
    // built from text; 1.5 is exact in binary and may come from a double.
    const struct {
        TFxTipoCampo tipo;
        QVariant valor;
        const char *esperado;
    } casos[] = {
        {tcDe10, QVariant::fromValue(decimal10::fromText(QStringLiteral("123456.7890123456"))),
         "<v>123456.7890123456</v>"},
        {tcDe10, QVariant::fromValue(decimal10::fromText(QStringLiteral("99999999999.9999999999"))),
         "<v>99999999999.9999999999</v>"},
        {tcDe10, QVariant::fromValue(decimal10(1.5)), "<v>1.5000000000</v>"},
        {tcDe2, QVariant::fromValue(fixed4(9999999999999.99)), "<v>9999999999999.99</v>"},
        {tcDe2, QVariant::fromValue(fixed4::fromText(QStringLiteral("9999999999999.99"))),
         "<v>9999999999999.99</v>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        CampoWriter w;
        // The max of 22 fits the longest row: 11 integer digits, the point and 10 decimals.
        EXPECT_EQ(render(w, c.tipo, 1, 22, 1, c.valor).toStdString(), c.esperado);
        EXPECT_TRUE(w.ListaDeAlertas().isEmpty()) << w.ListaDeAlertas().join(u'|').toStdString();
    }
}
