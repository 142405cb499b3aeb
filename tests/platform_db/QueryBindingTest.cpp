/*
 * Runs parameterised statements against a real PostgreSQL database to check how markers in the SQL
 * text become parameters and how values travel. Lines go into SQL first, which creates the
 * parameters; they then get values, and Open or ExecSQL sends the statement. Open is for
 * statements that return rows, ExecSQL for the others. The tests read results back through the
 * fields, so an error in scanning, encoding or decoding shows up as a wrong value.
 */
#include "DbConnect.h"
#include "EDatabaseError.h"
#include "TFDQuery.h"

#include <gtest/gtest.h>

namespace {
// The connection is declared after the database, so it is destroyed first and is gone before the
// database object is torn down.
class QueryBinding : public ::testing::Test {
protected:
    void SetUp() override { connectTo(conn, db); }
    TestDatabase db;
    TFDConnection conn;
};

// Catches parameters bound into literals, identifiers, comments or casts instead of the real
// markers.
TEST_F(QueryBinding, MarkersOutsideTextAndCommentsOnly) {
    // Markers left inside literals or comments come back as plain text, so a wrong replacement
    // changes the result. A repeated marker is one parameter: with 3 and 4, the row using :0 twice
    // gives 3 * 4 + 3 = 15. The row with two lines needs the line break kept, or the comment would
    // swallow the cast.
    struct Case {
        QStringList lines;
        QVariantList params;
        QString expected;
    } cases[] = {
        {{"select :0::int + 1"}, {41}, "42"},
        {{"select ':1' || :0::text"}, {"x"}, ":1x"},
        {{"select 'it''s :0' || :0"}, {"!"}, "it's :0!"},
        {{"select E'\\' :1' || :0"}, {"y"}, "' :1y"},
        {{"select $$ :1 $$ || :0"}, {"z"}, " :1 z"},
        {{"select $tag$ :0 $tag$ || :0"}, {"w"}, " :0 w"},
        {{"select :0 -- :1 would be a second parameter", "::text"}, {"c"}, "c"},
        {{"select /* :1 /* :2 */ */ :0::text"}, {"b"}, "b"},
        {{"select \":1\" from (select :0::text as \":1\") x"}, {"q"}, "q"},
        {{"select :0::int * :1::int + :0::int"}, {3, 4}, "15"},
        {{"select (array[10,20,30])[2:3]::text || :0"}, {"!"}, "{20,30}!"},
    };
    for (const Case &c : cases) {
        TFDQuery q(&conn);
        q.SQL.Clear();
        for (const QString &l : c.lines)
            q.SQL.Add(l);
        // Stops the test on a wrong count, so the loop below can't index a parameter that does not
        // exist.
        ASSERT_EQ(q.ParamCount(), c.params.size()) << q.SQL.Text().toStdString();
        for (int i = 0; i < c.params.size(); ++i)
            q.Params(i).setValue(c.params[i]);
        q.Open();
        EXPECT_EQ(q.Fields(0)->AsString(), c.expected) << q.SQL.Text().toStdString();
    }
}

// Catches typed values that change on the way to the server and back.
TEST_F(QueryBinding, TypedValuesRoundTrip) {
    conn.ExecSQL(
        QStringLiteral("create table v (i int, b bigint, d float8, n numeric(14,2), s varchar(20),"
                       " dt date, ts timestamp, tz timestamptz, f bool, t time)"));
    // The fraction stays at milliseconds, the finest unit QTime can hold, so equality after the
    // round trip is exact.
    const QDateTime ts(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
    TFDQuery ins(&conn);
    ins.SQL.Add(QStringLiteral("insert into v values (:0, :1, :2, :3, :4, :5, :6, :7, :8, :9)"));
    ins.Params(0).setAsInteger(-7);
    ins.Params(1).setAsLargeInt(5000000000LL);
    ins.Params(2).setAsFloat(0.1);
    ins.Params(3).setAsFloat(1234.56);
    ins.Params(4).setAsString(QStringLiteral("São João d'El-Rei"));
    // This date lies before the Gregorian reform. QDate and PostgreSQL both extend the Gregorian
    // calendar backwards, so a conversion through the Julian calendar would shift the day.
    ins.Params(5).setAsDate(QDate(1500, 1, 1));
    ins.Params(6).setAsDateTime(ts);
    // The same local time goes to a column without a zone and to one with a zone; the second comes
    // back equal only if the session's zone is applied consistently both ways.
    ins.Params(7).setAsDateTime(ts);
    ins.Params(8).setAsBoolean(true);
    ins.Params(9).setValue(QTime(8, 15));
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);
    ins.Params(0).Clear(); // an explicit null is a value
    // An invalid variant counts as a given value too, so the statement runs again and stores null
    // instead of complaining about an unbound parameter.
    for (int i = 1; i < ins.ParamCount(); ++i)
        ins.Params(i).setValue(QVariant());
    ins.ExecSQL();

    TFDQuery q(&conn);
    // Puts the filled row first and the row of nulls second, the order in which the checks below
    // read them.
    q.SQL.Add(QStringLiteral("select * from v order by i nulls last"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("i"))->AsInteger(), -7);
    EXPECT_EQ(q.FieldByName(QStringLiteral("b"))->AsLargeInt(), 5000000000LL);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("d"))->AsFloat(), 0.1);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("n"))->AsFloat(), 1234.56);
    EXPECT_EQ(q.FieldByName(QStringLiteral("s"))->AsString(), QStringLiteral("São João d'El-Rei"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("dt"))->Value().toDate(), QDate(1500, 1, 1));
    EXPECT_EQ(q.FieldByName(QStringLiteral("ts"))->Value().toDateTime(), ts);
    EXPECT_EQ(q.FieldByName(QStringLiteral("tz"))->Value().toDateTime(), ts)
        << "same instant, local";
    EXPECT_TRUE(q.FieldByName(QStringLiteral("f"))->AsBoolean());
    EXPECT_EQ(q.FieldByName(QStringLiteral("t"))->Value().toTime(), QTime(8, 15));
    q.Next();
    for (int i = 0; i < q.FieldCount(); ++i)
        EXPECT_TRUE(q.Fields(i)->IsNull()) << i;
}

// Catches stale parameter values leaking from one statement into the next, and silent unbound
// markers.
TEST_F(QueryBinding, ParameterLifecycle) {
    TFDQuery q(&conn);
    q.SQL.Add(QStringLiteral("select :0::int"));
    q.Params(0).setAsInteger(1);
    q.SQL.Add(QStringLiteral(" + :1::int"));
    q.Params(1).setAsInteger(2);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 3) << "adding lines keeps the values given";

    // Clearing the text drops the old values, unlike adding a line. If the earlier 2 survived for
    // :1, the Open below would succeed and return 7.
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("select :0::int + :1::int"));
    EXPECT_FALSE(q.Active()) << "changing the SQL closes the query";
    q.Params(0).setAsInteger(5);
    try {
        q.Open();
        ADD_FAILURE() << "opened with an unbound parameter";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parameter '1' has no value"));
    }
    // The text has two markers, so index 2 is out of range and throws.
    EXPECT_THROW(q.Params(2), EDatabaseError);

    // Names match without regard to case, so the first two markers are one parameter and its value
    // appears twice in the result. A lookup also accepts the leading colon.
    q.SQL.setText(QStringLiteral("select :nome || :Nome || :outro"));
    EXPECT_EQ(q.ParamCount(), 2);
    q.ParamByName(QStringLiteral("NOME")).setAsString(QStringLiteral("a"));
    q.ParamByName(QStringLiteral(":outro")).setAsString(QStringLiteral("b"));
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("aab"));
}

// Catches Open on a statement without rows looking like success, and ExecSQL miscounting rows.
TEST_F(QueryBinding, OpenNeedsRowsExecSQLCountsThem) {
    conn.ExecSQL(
        QStringLiteral("create table r (id int); insert into r select generate_series(1,5)"));
    TFDQuery q(&conn);
    q.SQL.Add(QStringLiteral("update r set id = id + 10 where id > :0"));
    // Ids 3, 4 and 5 exceed 2, hence three affected rows.
    q.Params(0).setAsInteger(2);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 3);
    // An update without a returning clause gives no result set, so Open has to throw and leave the
    // query inactive.
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_FALSE(q.Active());
    // Text can be added without a connection; the error comes at Open.
    TFDQuery none;
    none.SQL.Add(QStringLiteral("select 1"));
    EXPECT_THROW(none.Open(), EDatabaseError) << "no connection";
}
} // namespace
