/*
 * Edits rows through queries and checks what reaches the PostgreSQL tables. Without cached
 * updates, Post writes at once. With them, Post only records the change, ApplyUpdates sends it,
 * and then either CommitUpdates accepts it or CancelUpdates restores the fields. The dataset's
 * cache and the connection's transaction are separate, so a failed save has to undo both. The
 * tests compare field values with the stored rows to show where the two agree and where they may
 * differ.
 */
#include "DbConnect.h"
#include "EDatabaseError.h"
#include "TFDQuery.h"

#include <gtest/gtest.h>

namespace {
class QueryUpdate : public ::testing::Test {
protected:
    // The check constraint gives the tests a write the server refuses. The trigger logs the
    // transaction id of each updated row, which lets a test count both updates and the
    // transactions they ran in.
    void SetUp() override {
        connectTo(conn, db);
        conn.ExecSQL(QStringLiteral(
            "create table conf (confempparcod int primary key, conf_email_smtp varchar(254),"
            " conf_email_porta_smtp int check (conf_email_porta_smtp between 1 and 65535),"
            " conf_email_usa_ssl char(1));"
            "insert into conf values (1, 'smtp.a', 25, 'N'), (2, 'smtp.b', 587, 'S');"
            "create table audit (txid bigint, what text);"
            "create function conf_audit() returns trigger language plpgsql as $$ begin"
            " insert into audit values (txid_current(), new.conf_email_smtp); return new; end $$;"
            "create trigger conf_audit after update on conf for each row execute function "
            "conf_audit()"));
    }

    // Reads the table through the test database instead of a field, since a dataset can show
    // values that were never stored. The column name is put into the SQL text as it stands, so
    // pass a plain identifier.
    QString stored(int key, const char *column) {
        return db.scalar(QStringLiteral("select %1 from conf where confempparcod = %2")
                             .arg(QLatin1String(column))
                             .arg(key));
    }

    // The data module's save on post: one transaction per post; a failure discards the edits and is
    // swallowed (the caller is not told).
    static void saveOnPost(TFDConnection &c, TDataSet &ds) {
        try {
            c.StartTransaction();
            ds.ApplyUpdates(-1);
            // The cache is accepted only after the commit has succeeded. If CommitUpdates came
            // first and the commit failed, CancelUpdates would have no pending edits left to
            // restore.
            c.Commit();
            ds.CommitUpdates();
        } catch (const Exception &) {
            ds.CancelUpdates();
            c.Rollback();
        }
    }

    // Expects a query with empty SQL, because it appends lines. Options such as cached updates are
    // set by the caller. The key column is selected along with the settings so that a later write
    // can find its row.
    void openConf(TFDQuery &q) {
        q.SQL.Add(QStringLiteral("select"));
        q.SQL.Add(QStringLiteral("conf_email_smtp,"));
        q.SQL.Add(QStringLiteral("conf_email_porta_smtp,"));
        q.SQL.Add(QStringLiteral("conf_email_usa_ssl,"));
        q.SQL.Add(QStringLiteral("confempparcod"));
        q.SQL.Add(QStringLiteral("from conf"));
        q.SQL.Add(QStringLiteral("where confempparcod=:0"));
        q.Params(0).setAsInteger(1);
        q.Open();
    }

    TestDatabase db;
    TFDConnection conn;
};

// Catches an update that rewrites unchanged columns (here: overwriting another user's change).
TEST_F(QueryUpdate, PostWritesOnlyTheChangedColumnAtOnce) {
    TFDQuery q(&conn);
    openConf(q);
    // Changes the row after the query has fetched it, so the query still holds 'N'. An update that
    // sent every column would put 'N' back over this 'S'.
    db.exec(QStringLiteral("update conf set conf_email_usa_ssl = 'S' where confempparcod = 1"));
    q.Edit();
    q.FieldByName(QStringLiteral("conf_email_smtp"))->setAsString(QStringLiteral("smtp.novo"));
    q.Post();
    EXPECT_EQ(stored(1, "conf_email_smtp"), QStringLiteral("smtp.novo"));
    EXPECT_EQ(stored(1, "conf_email_usa_ssl"), QStringLiteral("S"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("conf_email_usa_ssl"))->AsString(), QStringLiteral("N"))
        << "the fetched value stays on screen until the next open";
}

// Catches two saves sharing a transaction, or a cached edit reaching the server before it is
// applied.
TEST_F(QueryUpdate, SaveOnPostRunsEachPostInItsOwnTransaction) {
    TFDQuery q(&conn);
    q.setCachedUpdates(true);
    // The handler runs within Post, so the row is already committed when Post returns.
    q.AfterPost = [this](TDataSet &ds) { saveOnPost(conn, ds); };
    openConf(q);
    q.Edit();
    q.FieldByName(QStringLiteral("conf_email_smtp"))->setAsString(QStringLiteral("um"));
    q.Post();
    q.Edit();
    q.FieldByName(QStringLiteral("conf_email_smtp"))->setAsString(QStringLiteral("dois"));
    q.Post();
    EXPECT_EQ(stored(1, "conf_email_smtp"), QStringLiteral("dois"));
    // Two audit rows show two updates, and two distinct transaction ids show that they did not
    // share a transaction; a shared one would give a distinct count of 1.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from audit")), QStringLiteral("2"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(distinct txid) from audit")),
              QStringLiteral("2"));
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_FALSE(conn.InTransaction());

    // Without the handler nothing applies the cache, so the third edit stays in the dataset and
    // the table keeps the second value.
    q.AfterPost = nullptr;
    q.Edit();
    q.FieldByName(QStringLiteral("conf_email_smtp"))->setAsString(QStringLiteral("tres"));
    q.Post();
    EXPECT_EQ(stored(1, "conf_email_smtp"), QStringLiteral("dois")) << "cached until applied";
    EXPECT_TRUE(q.UpdatesPending());
}

// Catches a refused save that half-writes, keeps the transaction open, or leaves the rejected
// values on screen (the check constraint refuses port 70000).
TEST_F(QueryUpdate, FailedApplyRollsBackAndRestoresTheFields) {
    TFDQuery q(&conn);
    q.setCachedUpdates(true);
    q.SQL.Add(QStringLiteral("select * from conf order by confempparcod"));
    q.Open();
    // The first row gets a valid change and the second a refused one. Both posts succeed because
    // the cache does not check constraints; the error can only appear at ApplyUpdates.
    q.Edit();
    q.FieldByName(QStringLiteral("conf_email_smtp"))->setAsString(QStringLiteral("gravaria"));
    q.Post();
    q.Next();
    q.Edit();
    q.FieldByName(QStringLiteral("conf_email_porta_smtp"))->setAsInteger(70000);
    q.Post();

    conn.StartTransaction();
    try {
        q.ApplyUpdates(-1);
        ADD_FAILURE() << "the check constraint should refuse";
    } catch (const EDatabaseError &e) {
        // SQLSTATE 23514 is a check violation. The constraint was declared without a name, so
        // PostgreSQL built it from table, column and the suffix "check".
        EXPECT_EQ(e.SQLState(), QStringLiteral("23514"));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("conf_conf_email_porta_smtp_check")))
            << e.what();
        // The two undo different things: CancelUpdates puts the fields back to their fetched
        // values, and Rollback removes whatever the server had already accepted.
        q.CancelUpdates();
        conn.Rollback();
    }
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(stored(1, "conf_email_smtp"), QStringLiteral("smtp.a")) << "all or nothing";
    EXPECT_EQ(stored(2, "conf_email_porta_smtp"), QStringLiteral("587"));
    // Cancelling keeps the cursor on the second row, so this reads its port; First is needed
    // before the other row can be checked.
    EXPECT_EQ(q.FieldByName(QStringLiteral("conf_email_porta_smtp"))->AsInteger(), 587);
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("conf_email_smtp"))->AsString(),
              QStringLiteral("smtp.a"));
    EXPECT_FALSE(q.UpdatesPending());

    // The same through the save-on-post routine: nothing reported, nothing stored, edits gone.
    q.AfterPost = [this](TDataSet &ds) { saveOnPost(conn, ds); };
    q.Edit();
    // Port 0 lies just below the allowed range. The handler catches the error, so Post returns
    // normally and the only visible sign is the field going back to 25.
    q.FieldByName(QStringLiteral("conf_email_porta_smtp"))->setAsInteger(0);
    q.Post();
    EXPECT_EQ(q.FieldByName(QStringLiteral("conf_email_porta_smtp"))->AsInteger(), 25);
    EXPECT_EQ(stored(1, "conf_email_porta_smtp"), QStringLiteral("25"));
    EXPECT_FALSE(conn.InTransaction());
}

// Catches inserted rows missing their server defaults, deletes by the wrong key, and a write
// against a row that changed meanwhile being taken for success.
TEST_F(QueryUpdate, InsertDeleteAndVanishedRows) {
    conn.ExecSQL(QStringLiteral("create table item (cod serial primary key, des text not null,"
                                " qtd int default 1)"));
    TFDQuery q(&conn);
    q.setCachedUpdates(true);
    q.SQL.Add(QStringLiteral("select cod, des, qtd from item order by cod"));
    q.Open();
    // Only des is set. The insert must leave out cod and qtd: an explicit null would violate the
    // primary key on cod and suppress the default 1 of qtd.
    for (const char *d : {"um", "dois"}) {
        q.Append();
        q.FieldByName(QStringLiteral("des"))->setAsString(QString::fromLatin1(d));
        q.Post();
    }
    q.ApplyUpdates();
    q.CommitUpdates();
    // The generated key is needed in the dataset itself, since the delete below must identify its
    // row by cod.
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("cod"))->AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("qtd"))->AsInteger(), 1)
        << "default returned by the server";
    q.Delete();
    q.ApplyUpdates();
    q.CommitUpdates();
    // The remaining name proves that the first row was deleted and not the second.
    EXPECT_EQ(db.scalar(QStringLiteral("select string_agg(des, ',') from item")),
              QStringLiteral("dois"));

    // Empties the table while the dataset still holds its row. With caching off, the update runs
    // inside Post, matches no row, and has to raise an error there.
    db.exec(QStringLiteral("delete from item"));
    q.setCachedUpdates(false);
    q.Edit();
    q.FieldByName(QStringLiteral("des"))->setAsString(QStringLiteral("sumiu"));
    try {
        q.Post();
        ADD_FAILURE() << "updated a row that no longer exists";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("not found"))) << e.what();
    }
    // A refused Post leaves the dataset in edit state with the typed values, so the caller can
    // correct them and post again or cancel.
    EXPECT_EQ(q.State(), dsEdit);
    q.Cancel();
}

// Catches writes to the wrong table of a join, and a missing key being guessed instead of refused.
TEST_F(QueryUpdate, JoinedQueryWritesItsUpdateTableByKeyFields) {
    conn.ExecSQL(
        QStringLiteral("create table par (parcod int primary key, pardes text);"
                       "insert into par values (1, 'Cliente'), (2, 'Outro');"
                       "create table nokey (a int, b text); insert into nokey values (1, 'x')"));
    TFDQuery q(&conn);
    q.SQL.Add(
        QStringLiteral("select c.pardes as clides, conf.confempparcod, conf.conf_email_smtp"));
    // Ordering by the second column, the key, makes row 1 current after Open.
    q.SQL.Add(QStringLiteral("from par c join conf on conf.confempparcod = c.parcod order by 2"));
    q.UpdateOptions.UpdateTableName = QStringLiteral("conf");
    q.UpdateOptions.KeyFields = QStringLiteral("confempparcod");
    q.Open();
    q.Edit();
    // This column comes from par, not from the update table, so its edit is left out of the
    // statement without an error while the other edit is written.
    q.FieldByName(QStringLiteral("clides"))->setAsString(QStringLiteral("não gravado"));
    q.FieldByName(QStringLiteral("conf_email_smtp"))->setAsString(QStringLiteral("gravado"));
    q.Post();
    EXPECT_EQ(stored(1, "conf_email_smtp"), QStringLiteral("gravado"));
    EXPECT_EQ(db.scalar(QStringLiteral("select pardes from par where parcod = 1")),
              QStringLiteral("Cliente"));

    TFDQuery n(&conn);
    n.SQL.Add(QStringLiteral("select a, b from nokey"));
    n.Open();
    n.Edit();
    n.FieldByName(QStringLiteral("b"))->setAsString(QStringLiteral("y"));
    try {
        n.Post();
        ADD_FAILURE();
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("has no primary key"))) << e.what();
    }
    // The failed Post kept the edit open, so naming the key is enough to post the same change
    // again. It also shows that KeyFields is read when writing, not just at Open.
    n.UpdateOptions.KeyFields = QStringLiteral("a");
    n.Post();
    EXPECT_EQ(db.scalar(QStringLiteral("select b from nokey")), QStringLiteral("y"));
}

// Catches a failed immediate write spoiling the caller's own transaction.
TEST_F(QueryUpdate, FailedPostInsideACallerTransactionKeepsItUsable) {
    TFDQuery q(&conn);
    openConf(q);
    // PostgreSQL refuses further work in a transaction after an error, and committing then rolls
    // it back. The failed Post must therefore undo only its own statement, as a savepoint allows;
    // otherwise the change to row 2 made just below would be lost at Commit.
    conn.StartTransaction();
    conn.ExecSQL(
        QStringLiteral("update conf set conf_email_usa_ssl = 'S' where confempparcod = 2"));
    q.Edit();
    q.FieldByName(QStringLiteral("conf_email_porta_smtp"))->setAsInteger(0);
    EXPECT_THROW(q.Post(), EDatabaseError);
    q.Cancel();
    conn.Commit();
    EXPECT_EQ(stored(2, "conf_email_usa_ssl"), QStringLiteral("S"));
}
} // namespace
