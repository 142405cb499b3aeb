#include "DbConnect.h"
#include "EDatabaseError.h"
#include "TDataSetModel.h"
#include "TFDQuery.h"
#include "TFDTransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
class DataSetModel : public ::testing::Test {
protected:
    void SetUp() override {
        connectTo(conn, db);
        conn.ExecSQL(QStringLiteral("create table nf (nfcod int primary key, nfnum int, nfvl "
                                    "numeric(14,2), clides varchar(120));"
                                    "insert into nf values (10, 501, 1234.5, 'Ana'), (11, 502, "
                                    "99.9, 'Bia'), (12, 503, 5, 'Caio')"));
        q.SQL.Add(QStringLiteral("select cast(1 as integer) as ativo, nfcod, nfnum, nfvl, clides"));
        q.SQL.Add(QStringLiteral("from nf order by nfnum"));
        q.Open();
        q.FieldByName(QStringLiteral("nfvl"))->setDisplayFormat(QStringLiteral("#,##0.00"));
        q.FieldByName(QStringLiteral("nfvl"))->setDisplayLabel(QStringLiteral("Valor"));
    }
    // Codes 100 to 1099, numbered 1100 to 2099: more than one rowset of an on-demand read.
    void inserirMilNotas() {
        conn.ExecSQL(QStringLiteral("insert into nf select i, 1000 + i, i, 'c' || i "
                                    "from generate_series(100, 1099) as i"));
    }
    // Every row's code, walking the dataset from its first row.
    static QList<int> codigos(TFDQuery &q) {
        QList<int> todos;
        for (q.First(); !q.Eof(); q.Next())
            todos << q.FieldByName(QStringLiteral("nfcod"))->AsInteger();
        return todos;
    }
    static void sobDemanda(TFDQuery &q, const QString &sql) {
        q.FetchOptions.Mode = fmOnDemand;
        q.SQL.Add(sql);
    }
    QString cell(const TDataSetModel &m, int row, int col) {
        return m.data(m.index(row, col)).toString();
    }

    TestDatabase db;
    TFDConnection conn;
    TFDQuery q{&conn};
    TDataSource ds{&q};
};

// Catches a grid that shows raw values, wrong headers, or ignores the chosen column order.
TEST_F(DataSetModel, ShowsTheQuery) {
    TDataSetModel m(&ds);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    EXPECT_EQ(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("clides"));
    EXPECT_EQ(cell(m, 0, 3), QStringLiteral("1.234,50"));
    EXPECT_EQ(cell(m, 2, 4), QStringLiteral("Caio"));
    EXPECT_EQ(m.data(m.index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);

    m.setColumns({QStringLiteral("clides"), QStringLiteral("NFNUM"), QStringLiteral("nada")});
    EXPECT_EQ(m.columnCount(), 2);
    EXPECT_EQ(cell(m, 1, 0), QStringLiteral("Bia"));
    EXPECT_EQ(cell(m, 1, 1), QStringLiteral("502"));
    m.setColumns({});
    q.FieldByName(QStringLiteral("nfcod"))->setVisible(false);
    q.Close();
    q.Open();
    EXPECT_EQ(m.columnCount(), 4) << "hidden fields stay out of the default columns";
}

// Catches cell edits that do not reach the database, or a refused edit left half-done.
TEST_F(DataSetModel, EditingACellPostsTheRow) {
    TDataSetModel m(&ds);
    QString failure;
    QObject::connect(&m, &TDataSetModel::editFailed, [&](const QString &msg) { failure = msg; });
    int changed = 0;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++changed; });

    EXPECT_TRUE(m.setData(m.index(1, 4), QStringLiteral("Beatriz")));
    EXPECT_EQ(db.scalar(QStringLiteral("select clides from nf where nfcod = 11")),
              QStringLiteral("Beatriz"));
    EXPECT_EQ(cell(m, 1, 4), QStringLiteral("Beatriz"));
    EXPECT_EQ(q.RecNo(), 2) << "the dataset follows the edited row";
    EXPECT_GE(changed, 1);

    EXPECT_FALSE(m.setData(m.index(0, 2), QStringLiteral("não é número")));
    EXPECT_TRUE(failure.contains(QStringLiteral("is not a valid integer value")))
        << failure.toStdString();
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(cell(m, 0, 2), QStringLiteral("501"));

    q.FieldByName(QStringLiteral("nfnum"))->setReadOnly(true);
    EXPECT_FALSE(m.flags(m.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 2), 7));
}

// Catches a grid that does not follow filters, re-opens, cursor moves and suspended controls.
TEST_F(DataSetModel, FollowsTheDataSet) {
    TDataSetModel m(&ds);
    int resets = 0;
    QList<int> current;
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&m, &TDataSetModel::currentRowChanged, [&](int r) { current << r; });

    q.Last();
    EXPECT_EQ(current.last(), 2);
    m.setCurrentRow(0);
    EXPECT_EQ(q.RecNo(), 1);

    q.setFilter(QStringLiteral("nfvl > 50"));
    q.setFiltered(true);
    EXPECT_EQ(m.rowCount(), 2);
    q.setFiltered(false);
    EXPECT_EQ(m.rowCount(), 3);

    resets = 0;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        q.Edit();
        q.FieldByName(QStringLiteral("ativo"))->setAsInteger(0);
        q.Post();
    }
    EXPECT_EQ(resets, 0);
    q.EnableControls();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(cell(m, 2, 0), QStringLiteral("0"));

    q.Close();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.currentRow(), -1);
}
} // namespace

// Catches an on-demand result that shows other rows than the statement's, resets the grid instead
// of adding rows, loses or repeats rows when its read transaction gives way to the held cursor,
// leaves that transaction open under another statement, or miscounts.
TEST_F(DataSetModel, OnDemandRowsComeAsTheGridScrolls) {
    inserirMilNotas();
    TFDQuery lista(&conn);
    sobDemanda(lista,
               QStringLiteral("select nfcod, nfnum from nf where nfcod >= :0 order by nfnum"));
    lista.Params(0).setValue(100);
    lista.Open();
    TDataSource fonte(&lista);
    TDataSetModel m(&fonte);
    QSignalSpy inseridas(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy zeradas(&m, &QAbstractItemModel::modelReset);
    EXPECT_EQ(m.rowCount(), 50);
    EXPECT_TRUE(conn.InTransaction()) << "the first rows come from the fast-start read";

    ASSERT_TRUE(m.canFetchMore(QModelIndex()));
    m.fetchMore(QModelIndex());
    EXPECT_EQ(m.rowCount(), 100);
    ASSERT_EQ(inseridas.size(), 1);
    EXPECT_EQ(inseridas[0][1].toInt(), 50);
    EXPECT_EQ(inseridas[0][2].toInt(), 99);

    // Another statement on the connection ends the read: the rest is held on the server.
    EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("select count(*) from nf")).toInt(), 1003);
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(lista.RecordCount(), 1000);
    EXPECT_EQ(lista.FetchedCount(), 100);

    // Walking on fetches more, and the grid sees every row in order.
    lista.setRecNo(100);
    for (int i = 0; i < 150; ++i)
        lista.Next();
    EXPECT_EQ(lista.FieldByName(QStringLiteral("nfnum"))->AsInteger(), 1000 + 100 + 249);
    EXPECT_EQ(m.rowCount(), lista.FetchedCount());
    EXPECT_EQ(cell(m, 249, 1), QStringLiteral("1349"));
    lista.Last();
    EXPECT_EQ(m.rowCount(), 1000);
    EXPECT_FALSE(m.canFetchMore(QModelIndex()));
    EXPECT_TRUE(zeradas.isEmpty());
    for (int r = 0; r < 1000; ++r)
        ASSERT_EQ(m.data(m.index(r, 0)).toInt(), 100 + r) << r;

    // Counting first, then walking: the held cursor starts after the rows already read.
    lista.Close();
    lista.Open();
    EXPECT_EQ(lista.RecordCount(), 1000);
    const QList<int> todos = codigos(lista);
    ASSERT_EQ(todos.size(), 1000);
    EXPECT_EQ(todos.first(), 100);
    EXPECT_EQ(todos.last(), 1099);

    // Inside the application's transaction every row comes at once.
    {
        TFDTransactionGuard transacao(conn);
        lista.Close();
        lista.Open();
        EXPECT_TRUE(lista.AllFetched());
        EXPECT_EQ(lista.FetchedCount(), 1000);
    }
    // A filter sees every row.
    lista.Close();
    lista.Open();
    lista.setFilter(QStringLiteral("nfcod > 1090"));
    lista.setFiltered(true);
    EXPECT_EQ(lista.RecordCount(), 9);
    EXPECT_FALSE(conn.InTransaction());
}

namespace {
// Runs the event loop until `feito` or ten seconds.
bool esperar(const bool &feito) {
    QElapsedTimer relogio;
    relogio.start();
    while (!feito && relogio.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return feito;
}
} // namespace

// Catches a background count that blocks the caller, a count that differs from the rows the list
// goes on to hand out, a fetch or another statement that runs before the count's commit is in, and
// a failed count that reports success or leaves the list silently short.
TEST_F(DataSetModel, OnDemandCountInTheBackground) {
    inserirMilNotas();
    TFDQuery lista(&conn);
    sobDemanda(lista, QStringLiteral("select nfcod from nf where nfcod >= 100 order by nfnum"));
    bool contado = false;
    const auto contar = [&] {
        contado = false;
        lista.CountInBackground([&contado] { contado = true; });
    };

    // Answered from the event loop: the call returns before the count is known.
    lista.Open();
    contar();
    EXPECT_FALSE(contado);
    EXPECT_FALSE(lista.CountKnown());
    ASSERT_TRUE(esperar(contado));
    EXPECT_TRUE(lista.CountKnown());
    EXPECT_EQ(lista.RecordCount(), 1000);
    EXPECT_FALSE(conn.InTransaction());
    const QList<int> todos = codigos(lista);
    ASSERT_EQ(todos.size(), 1000);
    EXPECT_EQ(todos.first(), 100);
    EXPECT_EQ(todos.last(), 1099);

    // Used again before the answer came: the connection waits for it, the rows go on in order.
    lista.Close();
    lista.Open();
    contar();
    EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("select count(*) from nf")).toInt(), 1003);
    EXPECT_TRUE(contado);
    lista.setRecNo(50);
    lista.Next();
    EXPECT_EQ(lista.FieldByName(QStringLiteral("nfcod"))->AsInteger(), 150);
    EXPECT_EQ(lista.RecordCount(), 1000);

    // A short list is known at once.
    TFDQuery curta(&conn);
    sobDemanda(curta, QStringLiteral("select nfcod from nf where nfcod < 100"));
    curta.Open();
    bool curtaContada = false;
    curta.CountInBackground([&] { curtaContada = true; });
    EXPECT_TRUE(curtaContada);
    EXPECT_EQ(curta.RecordCount(), 3);

    // The session ends while the count computes the rest (2 ms a row): the count never says the
    // list is complete, and the next fetch says why.
    const QVariant sessao = conn.ExecSQLScalar(QStringLiteral("select pg_backend_pid()"));
    TFDQuery lenta(&conn);
    sobDemanda(lenta,
               QStringLiteral("select nfcod from nf where nfcod >= 100 and "
                              "(select true from pg_sleep(0.002 + nfcod * 0)) order by nfnum"));
    lenta.Open();
    bool lentaContada = false;
    lenta.CountInBackground([&] { lentaContada = true; });
    TFDConnection outra;
    connectTo(outra, db);
    outra.ExecSQL(QStringLiteral("select pg_terminate_backend(:0)"), {sessao});
    ASSERT_TRUE(esperar(lentaContada));
    EXPECT_FALSE(lenta.CountKnown());
    EXPECT_THROW(lenta.Last(), EDatabaseError);
}
