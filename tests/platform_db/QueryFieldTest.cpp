/*
 * Opens queries on a table with one column for each of many PostgreSQL types and checks the fields
 * built from the result. The first test compares type, size and value for stored and computed
 * columns. The second edits a computed column in memory during a walk, then filters on it. Both
 * rely on the rows being ordered by id, since they read by position.
 */
#include "DbConnect.h"
#include "EDatabaseError.h"
#include "TFDQuery.h"

#include <gtest/gtest.h>

namespace {
class QueryField : public ::testing::Test {
protected:
    // Row 1 fills every column so values can be compared; row 2 has only its key, so the other
    // columns read as null.
    void SetUp() override {
        connectTo(conn, db);
        conn.ExecSQL(
            QStringLiteral("create table k (id int primary key, si smallint, big bigint, dec "
                           "numeric(14,2), fl float8,"
                           " memo text, nome varchar(120), uf char(2), dt date, hr time, ts "
                           "timestamp, tz timestamptz,"
                           " ok boolean, bin bytea);"
                           "insert into k values (1, 2, 3, 1234.5, 0.25, 'memo', 'Ana', 'SP', "
                           "'2024-12-31', '10:20:30',"
                           " '2024-12-31 10:20:30', '2024-12-31 10:20:30', true, '\\x0102');"
                           "insert into k (id) values (2)"));
    }
    TestDatabase db;
    TFDConnection conn;
};

// Catches columns typed or sized wrongly (the toolkit's text/number groups and widths depend on
// them).
TEST_F(QueryField, TypesAndSizesFromTheServer) {
    TFDQuery q(&conn);
    // The window count is a bigint and must become a large integer field. The cast columns have no
    // table column behind them, so their type and the length 80 must come from the result
    // description itself.
    q.SQL.Add(QStringLiteral("select k.*, count(*) over () as total,"));
    q.SQL.Add(QStringLiteral(
        "cast(nome || '-' || uf as varchar(80)) as mundes, cast(1 as integer) as ativo"));
    q.SQL.Add(QStringLiteral("from k order by id"));
    q.Open();
    struct Case {
        const char *field;
        TFieldType type;
        int size;
    } cases[] = {
        {"id", ftInteger, 0},        {"si", ftSmallint, 0},
        {"big", ftLargeint, 0},      {"dec", ftFloat, 2},
        {"fl", ftFloat, 0},          {"memo", ftWideMemo, 0},
        {"nome", ftWideString, 120}, {"uf", ftFixedChar, 2},
        {"dt", ftDate, 0},           {"hr", ftTime, 0},
        {"ts", ftDateTime, 0},       {"tz", ftDateTime, 0},
        {"ok", ftBoolean, 0},        {"bin", ftBlob, 0},
        {"total", ftLargeint, 0},    {"mundes", ftWideString, 80},
        {"ativo", ftInteger, 0},
    };
    // Lookups by name would not notice a surplus column, so the count is checked first.
    ASSERT_EQ(q.FieldCount(), int(std::size(cases)));
    for (const Case &c : cases) {
        const TField *f = q.FieldByName(QString::fromLatin1(c.field));
        EXPECT_EQ(f->DataType(), c.type) << c.field;
        EXPECT_EQ(f->Size(), c.size) << c.field;
    }
    EXPECT_EQ(q.FieldByName(QStringLiteral("dec"))->Precision(), 14);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Ana"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("mundes"))->AsString(), QStringLiteral("Ana-SP"));
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("dec"))->AsFloat(), 1234.5);
    EXPECT_EQ(q.FieldByName(QStringLiteral("bin"))->Value().toByteArray(), QByteArray("\x01\x02"));
    // The window covers the whole result, so the first row already shows 2.
    EXPECT_EQ(q.FieldByName(QStringLiteral("total"))->AsLargeInt(), 2);
    EXPECT_EQ(q.RecordCount(), 2);
    q.Next();
    EXPECT_TRUE(q.FieldByName(QStringLiteral("dt"))->IsNull());
    try {
        // An unknown name throws; callers can use the result of a lookup without testing for null.
        q.FieldByName(QStringLiteral("x"));
        ADD_FAILURE();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'x' not found"));
    }
}

// Catches the selection walk of the invoice list failing: marks on a computed column are edited and
// posted on a query without cached updates, nothing reaches the database, and "ativo = 1 " selects
// them.
TEST_F(QueryField, SelectionMarksOnAComputedColumn) {
    // Adds four rows to the two from the setup, so ids and record numbers both run from 1 to 6.
    conn.ExecSQL(QStringLiteral("insert into k (id) select generate_series(3, 6)"));
    TFDQuery q(&conn);
    q.SQL.Add(QStringLiteral("select cast(1 as integer) as ativo, k.id from k order by id"));
    q.Open();
    q.DisableControls();
    // Edit and Post must leave the cursor on the same row, or Next would skip or repeat one. RecNo
    // starts at 1, so rows 1, 3 and 5 get the mark 1 and the others 0.
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName(QStringLiteral("ativo"))->setAsInteger(q.RecNo() % 2);
        q.Post();
    }
    q.EnableControls();
    // The trailing blank is part of the case: the filter parser has to accept it.
    q.setFilter(QStringLiteral("ativo = 1 "));
    q.setFiltered(true);
    QList<int> marked;
    // The filter is evaluated against the edited values in memory; the select itself returned 1
    // for every row, so using the fetched values would give all six ids.
    for (q.First(); !q.Eof(); q.Next())
        marked << q.FieldByName(QStringLiteral("id"))->AsInteger();
    q.setFiltered(false);
    EXPECT_EQ(marked, (QList<int>{1, 3, 5}));
    // The filter hides rows without dropping them, so the full count is back once it is off.
    EXPECT_EQ(q.RecordCount(), 6);
    EXPECT_FALSE(conn.InTransaction());
}
} // namespace
