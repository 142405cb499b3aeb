#include "DbConnect.h"
#include "TDataSetModel.h"
#include "TFDQuery.h"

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
