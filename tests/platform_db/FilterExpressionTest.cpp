/*
 * Tests row filters at two levels. Most tests set an expression on an open dataset, switch the
 * filter on and compare the ids left by a walk with the expected ones; the last test gives values
 * straight to the expression evaluator, with no dataset. With the filter off, setFilter only
 * stores the text and setFiltered(true) reports errors; with it on, setFilter reports them itself.
 */
#include "FilterExpression.h"

#include "MemoryDataSet.h"

#include <gtest/gtest.h>

namespace {
class Filter : public ::testing::Test {
protected:
    void SetUp() override {
        ds.defs = {def("id", ftInteger),  def("ativo", ftInteger), def("nome", ftWideString, 40),
                   def("valor", ftFloat), def("dt", ftDate),       def("check", ftFixedChar, 1)};
        // The rows differ where filters tend to go wrong: "São" against "sao" for accents and
        // case, an empty check in row 2 against a null one in row 4, and nulls in nome, valor and
        // dt.
        ds.rows = {
            {1, 1, QStringLiteral("São Paulo"), 10.5, QDate(2024, 12, 31), QStringLiteral("X")},
            {2, 0, QStringLiteral("Rio"), 3.0, QDate(2024, 1, 15), QString()},
            {3, 1, QStringLiteral("sao josé"), 25.0, QVariant(), QStringLiteral("X")},
            {4, 1, QVariant(), QVariant(), QDate(2023, 6, 1), QVariant()},
        };
        ds.Open();
    }

    // Walks to the end and so moves the cursor; a test that then needs a certain row must go to it
    // again.
    QList<int> visibleIds() {
        QList<int> ids;
        for (ds.First(); !ds.Eof(); ds.Next())
            ids << ds.FieldByName(QStringLiteral("id"))->AsInteger();
        return ids;
    }

    MemoryDataSet ds;
};

// Catches expressions the application uses (and their neighbours) selecting the wrong rows.
TEST_F(Filter, SelectsTheMatchingRows) {
    // A comparison with null selects nothing, even when negated: row 4 has no nome, so "nome not
    // like 'R%'" gives 1 and 3 only. Accents count: UPPER turns "São" into "SÃO", which '%SAO%'
    // misses, while the _ in '%S_O%' stands for any one character and finds both. Quoted values
    // are converted to the field's type, so ativo = '1' works and dates may be Brazilian or ISO.
    struct Case {
        const char *expression;
        QList<int> ids;
    } cases[] = {
        {"ativo = 1 ", {1, 3, 4}},
        {" check = 'X' ", {1, 3}},
        {"UPPER(nome) Like '%SAO%'", {3}},
        {"UPPER(nome) LIKE '%S_O%'", {1, 3}},
        {"nome like 'R%'", {2}},
        {"nome not like 'R%'", {1, 3}},
        {"ativo <> 1", {2}},
        {"ativo != 1", {2}},
        {"valor > 10", {1, 3}},
        {"valor < 10 or ativo = 0", {2}},
        {"not (ativo = 1)", {2}},
        {"(ativo = 1) and (valor >= 10.5)", {1, 3}},
        {"  ativo   =   1   AND   check='X'  ", {1, 3}},
        {"nome is null", {4}},
        {"valor is not null and dt is not null", {1, 2}},
        {"dt = '31/12/2024'", {1}},
        {"dt < '2024-01-31'", {2, 4}},
        {"id in (1, 3)", {1, 3}},
        {"id not in (1, 3)", {2, 4}},
        {"[nome] = 'Rio'", {2}},
        {"\"check\" = 'X' and id > 1", {3}},
        {"valor * 2 = 6", {2}},
        {"valor = 3", {2}},
        {"ativo = '1'", {1, 3, 4}},
        {"nome = 'sao josé'", {3}},
        {"nome = 'SAO JOSÉ'", {}},
        {"LOWER(TRIM(nome)) = 'rio' or SUBSTRING(nome, 1, 3) = 'São'", {1, 2}},
    };
    for (const Case &c : cases) {
        ds.setFilter(QString::fromUtf8(c.expression));
        ds.setFiltered(true);
        EXPECT_EQ(visibleIds(), c.ids) << c.expression;
        EXPECT_EQ(ds.RecordCount(), c.ids.size()) << c.expression;
        // Switched off before the next round, so that the next expression is set on an inactive
        // filter and starts from all four rows.
        ds.setFiltered(false);
        EXPECT_EQ(ds.RecordCount(), 4) << "filter off brings every row back: " << c.expression;
    }
}

// Catches the case-insensitive option being ignored.
TEST_F(Filter, CaseInsensitiveOption) {
    // By default this same expression selects no row; with the option it must match "sao josé",
    // accented letter included.
    ds.setFilter(QStringLiteral("nome = 'SAO JOSÉ'"));
    ds.setFilterOptions(foCaseInsensitive);
    ds.setFiltered(true);
    EXPECT_EQ(visibleIds(), QList<int>{3});
}

// Catches a bad expression being accepted silently or leaving the dataset half-filtered.
TEST_F(Filter, BadExpressionIsRefusedWithAClearMessage) {
    // Each fragment names what the parser met. In "ativo == 1" the second = stands where a value
    // belongs, so the message is "value expected"; in "ativo = 1)" the expression is already
    // complete and the bracket is left over.
    struct Case {
        const char *expression;
        const char *fragment;
    } cases[] = {
        {"ativo = ", "value expected"},
        {"xyz = 1", "field 'xyz' not found"},
        {"nome = 'abc", "unterminated text"},
        {"UPPR(nome) like 'x'", "unknown function 'UPPR'"},
        {"ativo = 1)", "unexpected ')'"},
        {"ativo == 1", "value expected"},
        {"ativo = 1 and", "value expected"},
        {"(ativo = 1", "')' expected"},
        {"ativo ; 1", "unexpected character ';'"},
    };
    for (const Case &c : cases) {
        // Stands outside the try on purpose: an inactive filter has to accept even a bad text, and
        // the error must come from switching it on.
        ds.setFilter(QString::fromUtf8(c.expression));
        try {
            ds.setFiltered(true);
            ADD_FAILURE() << "accepted: " << c.expression;
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.fragment))) << e.what();
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Invalid filter expression")))
                << e.what();
        }
        EXPECT_FALSE(ds.Filtered()) << c.expression;
        EXPECT_EQ(ds.RecordCount(), 4) << c.expression;
    }
    // While a good filter is on, a bad replacement keeps the good one.
    ds.setFilter(QStringLiteral("ativo = 0"));
    ds.setFiltered(true);
    // With the filter active the new text is checked at once, so setFilter throws and both the old
    // text and its selection stay.
    EXPECT_THROW(ds.setFilter(QStringLiteral("ativo = = 0")), EDatabaseError);
    EXPECT_EQ(ds.Filter(), QStringLiteral("ativo = 0"));
    EXPECT_EQ(visibleIds(), QList<int>{2});
}

// Catches a filter that is not re-applied after a posted change (the selection walk relies on it).
TEST_F(Filter, PostedRowLeavesAndFilterFollowsReopen) {
    ds.setFilter(QStringLiteral("ativo = 1 "));
    ds.setFiltered(true);
    // The edit has to fall on id 1, which passes the filter until ativo becomes 0.
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("ativo"))->setAsInteger(0);
    ds.Post();
    EXPECT_EQ(visibleIds(), (QList<int>{3, 4}));
    // Reopening loads the rows afresh, with ativo 1 in row 1 again, so id 1 returns; the filter
    // stays on without being set again.
    ds.Close();
    ds.Open();
    EXPECT_EQ(visibleIds(), (QList<int>{1, 3, 4})) << "the filter applies again to fresh rows";
}
} // namespace

// Catches the filter keeping a number list of its own: a long or a char-sized integer was taken for
// text ("n + 1" joined digits, "-n" was null) and a boolean was taken for the number 1.
TEST(FilterValueKinds, EveryIntegerTypeIsANumberAndABooleanIsNot) {
    // Turns a name into a position in the value list given to matches: n is 0, b is 1, and -1
    // means no such field.
    const FilterExpression::FieldResolver resolve = [](const QString &nome) {
        return nome == u"n" ? 0 : nome == u"b" ? 1 : -1;
    };
    const QVariant verdadeiro(true);
    // Negating an unsigned char 5 must give -5, not a wrapped 251. The b cases ignore n, so their
    // 0 is only a filler; b holds true, which equals the word true but not the number 1.
    struct Case {
        const char *expression;
        QVariant n;
        bool passes;
    } cases[] = {
        {"n + 1 = 6", QVariant::fromValue(long(5)), true},
        {"-n = -5", QVariant::fromValue(long(5)), true},
        {"n * 2 = 10", QVariant::fromValue(static_cast<unsigned long>(5)), true},
        {"n + 1 = 6", QVariant::fromValue(static_cast<signed char>(5)), true},
        {"-n < 0", QVariant::fromValue(static_cast<unsigned char>(5)), true},
        {"n > 4 and n < 6", QVariant::fromValue(static_cast<char>(5)), true},
        {"b = 1", 0, false},
        {"b + 1 = 2", 0, false},
        {"b = true", 0, true},
        {"b <> false", 0, true},
    };
    for (const Case &c : cases) {
        // The values follow the resolver's positions: the case's n first, then the boolean.
        const FilterExpression filtro(QString::fromUtf8(c.expression), resolve);
        EXPECT_EQ(filtro.matches({c.n, verdadeiro}, false), c.passes)
            << c.expression << " with " << c.n.typeName();
    }
}
