/*
 * Tests the database helpers of Eventos against a real PostgreSQL table with one column for each
 * kind of type. The fixture gives each test its own database and registers its connection through
 * SetConnection, which is how EncontraValor and ExecutaQuery reach it without taking one as an
 * argument. Results are checked through the helpers themselves or through db.scalar, which uses a
 * separate connection and so sees only committed data.
 */
#include "DbConnect.h"
#include "EDatabaseError.h"
#include "Eventos.h"
#include "TDataSource.h"
#include "TFDQuery.h"

#include <gtest/gtest.h>

namespace {
class EventosBanco : public ::testing::Test {
protected:
    void SetUp() override {
        connectTo(conn, db);
        conn.ExecSQL(QStringLiteral(
            "create table tipos (id int primary key, t varchar(20), c char(2), memo text, i int,"
            " n numeric(14,2), f float8, b bool, d date, h time, ts timestamp, big bigint)"));
        Eventos::SetConnection(&conn);
    }
    // Unregisters the connection before conn is destroyed, so no pointer to it is left behind for
    // the next test.
    void TearDown() override { Eventos::SetConnection(nullptr); }

    // Declared before conn so that it is destroyed after it: the connection closes first, then the
    // database is dropped.
    TestDatabase db;
    TFDConnection conn;
};

// Catches nulls (and a missing row) not turned into the markers the lookup callers compare against.
TEST_F(EventosBanco, EncontraValorGivesMarkersForNulls) {
    // Only id gets a value, which leaves every column looked up below null.
    conn.ExecSQL(QStringLiteral("insert into tipos (id) values (1)"));
    struct Case {
        const char *column;
        QVariant marker;
    } cases[] = {
        {"t", QString()},
        {"c", QString()},
        {"memo", QVariant()},
        {"i", 0},
        {"n", 0},
        {"f", 0},
        {"big", 0},
        {"b", false},
        {"d", QDate(1500, 1, 1)},
        {"h", QTime(0, 0)},
        {"ts", QDateTime(QDate(1500, 1, 1), QTime(0, 0))},
    };
    for (const Case &c : cases) {
        // The first condition finds the row with its nulls; the second finds no row but keeps the
        // parameter and the column type. Both must give the same marker.
        for (const char *where : {"id = :0", "false and id = :0"}) {
            const QVariant v =
                EncontraValor(QStringLiteral("select %1 from tipos where %2")
                                  .arg(QLatin1String(c.column), QLatin1String(where)),
                              1);
            EXPECT_EQ(v, c.marker) << c.column << " / " << where;
            // QVariant compares numbers across types, so an int 0 equals a double 0.0. Checking
            // the type as well pins the marker to int even for the numeric, float8 and bigint
            // columns.
            EXPECT_EQ(v.typeId(), c.marker.typeId()) << c.column << " / " << where;
        }
    }
}

// Catches a multi-column lookup losing its order or a null in the middle.
TEST_F(EventosBanco, EncontraValorWithSeveralColumns) {
    conn.ExecSQL(
        QStringLiteral("insert into tipos (id, i, t, d) values (1, 42, null, '2024-12-31')"));
    const QVariant v = EncontraValor(
        QStringLiteral("select i, t, d from tipos where id = :0 and i = :1"), QVariantList{1, 42});
    // Several columns come back as one list in select order, where a single column gives a plain
    // value.
    ASSERT_EQ(v.typeId(), QMetaType::QVariantList);
    const QVariantList l = v.toList();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], QVariant(42));
    // The null in the middle keeps its place as the text marker, so the date after it stays at
    // index 2.
    EXPECT_EQ(l[1], QVariant(QString()));
    EXPECT_EQ(l[2], QVariant(QDate(2024, 12, 31)));
    // A single value goes to the first parameter; it is ignored when the statement has none.
    EXPECT_EQ(EncontraValor(QStringLiteral("select count(*) from tipos"), 99),
              QVariant(qlonglong(1)));
    // The cast's double colon must not be taken for another parameter: 21 goes to :0 and the
    // result is 42.
    EXPECT_EQ(EncontraValor(QStringLiteral("select :0::int * 2"), 21), QVariant(42));
}

// Catches the open error losing its exact layout (carriage returns only, message, SQL text).
TEST_F(EventosBanco, OpenErrorLayout) {
    TFDQuery q(&conn);
    q.SQL.Add(QStringLiteral("select nada"));
    q.SQL.Add(QStringLiteral("from tipos"));
    QString serverMessage;
    try {
        // Runs the same SQL without the helper to learn the server's own message, which the
        // expected text below is built from.
        TFDQuery probe(&conn);
        probe.SQL.setText(q.SQL.Text());
        probe.Open();
    } catch (const EDatabaseError &e) {
        serverMessage = e.Message();
    }
    ASSERT_FALSE(serverMessage.isEmpty());
    try {
        sql_OpenQuery(q);
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erro na abertura da tabela\r\r") + serverMessage +
                                   QStringLiteral("\r\rselect nada\r\nfrom tipos\r\n"));
        // Looks only at the part before the SQL text, since the SQL lines themselves end in \r\n.
        EXPECT_FALSE(e.Message()
                         .left(e.Message().indexOf(QStringLiteral("select")))
                         .contains(QLatin1Char('\n')))
            << "no line feeds in the frame";
    }
    EXPECT_FALSE(q.Active());
    try {
        EncontraValor(QStringLiteral("select * from nao_existe where id = :0"), 1);
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro na abertura da tabela\r\r")))
            << e.what();
    }

    q.SQL.setText(QStringLiteral("select 1"));
    EXPECT_TRUE(sql_OpenQuery(q));
    q.SQL.Add(QStringLiteral("+ 1")); // closes it
    q.Open();
    EXPECT_TRUE(sql_OpenQuery(q)) << "already open";
    // The query now reads "select 1 + 1"; the value 2 shows that the helper left the open result
    // usable.
    EXPECT_EQ(q.Fields(0)->AsInteger(), 2);
}

// Catches statements run with the wrong values, database errors rewrapped, and more values than the
// original could count.
TEST_F(EventosBanco, ExecutaQuery) {
    // Values go to the markers by position: 7 to :0, "sete" to :1 and 7.25 to :2.
    ExecutaQuery(QStringLiteral("insert into tipos (id, t, n) values (:0, :1, :2)"),
                 QVariantList{7, QStringLiteral("sete"), 7.25});
    EXPECT_EQ(db.scalar(QStringLiteral("select t || '|' || n from dbt.tipos where id = 7")),
              QStringLiteral("sete|7.25"));
    // A single value may be passed without a list, and a statement without markers needs none, as
    // the next update shows.
    ExecutaQuery(QStringLiteral("update tipos set b = true where id = :0"), 7);
    EXPECT_EQ(db.scalar(QStringLiteral("select b from dbt.tipos where id = 7")),
              QStringLiteral("t"));
    ExecutaQuery(QStringLiteral("update tipos set i = 1"));
    try {
        ExecutaQuery(QStringLiteral("insert into tipos (id) values (:0)"), 7);
        ADD_FAILURE();
    } catch (const EDatabaseError &e) {
        // 23505 is PostgreSQL's code for a unique violation, raised because id 7 was inserted
        // above.
        EXPECT_EQ(e.SQLState(), QStringLiteral("23505")) << "the database error passes unchanged";
    }
    // Tests both sides of the limit: 257 values, :0 to :256, are refused, and after dropping the
    // last one 256 are accepted.
    QVariantList many;
    QStringList markers;
    for (int i = 0; i < 257; ++i) {
        many << i;
        markers << QStringLiteral(":%1").arg(i);
    }
    EXPECT_THROW(ExecutaQuery(QStringLiteral("select ") + markers.join(QLatin1Char(',')), many),
                 EDatabaseError);
    many.removeLast();
    markers.removeLast();
    EXPECT_NO_THROW(ExecutaQuery(QStringLiteral("select ") + markers.join(QLatin1Char(',')), many));
}

// Catches captions and widths not taken from the dataset's fields.
TEST_F(EventosBanco, CaptionsFromADataSet) {
    TFDQuery q(&conn);
    q.SQL.Add(QStringLiteral("select t as data_emissao, c from tipos"));
    q.Open();
    q.FieldByName(QStringLiteral("c"))->setDisplayLabel(QStringLiteral("UF"));
    TDataSource ds(&q);
    // The lookup ignores case, and a label set on the field is used instead of its name.
    EXPECT_EQ(BuscaDisplayLabel(&ds, QStringLiteral("C")), QStringLiteral("UF"));
    EXPECT_EQ(BuscaDisplayLabel(&ds, QStringLiteral("data_emissao")),
              QStringLiteral("data_emissao"));
    // A field the dataset has keeps its name as it is, but for one it lacks the caption is made
    // from the name, with a capital and a space for the underscore.
    EXPECT_EQ(BuscaDisplayLabel(&ds, QStringLiteral("outro_campo")), QStringLiteral("Outro campo"));
    // The widths follow the declared sizes, varchar(20) and char(2); a field not in the dataset
    // gives 0.
    EXPECT_EQ(BuscaDisplayWidth(&ds, QStringLiteral("data_emissao")), 20);
    EXPECT_EQ(BuscaDisplayWidth(&ds, QStringLiteral("c")), 2);
    EXPECT_EQ(BuscaDisplayWidth(&ds, QStringLiteral("outro_campo")), 0);
}
} // namespace
