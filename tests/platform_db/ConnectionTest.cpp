#include "DbConnect.h"
#include "EDatabaseError.h"
#include "TFDTransactionGuard.h"

#include <gtest/gtest.h>

namespace {
class Connection : public ::testing::Test {
protected:
    void SetUp() override {
        connectTo(conn, db);
        conn.ExecSQL(QStringLiteral("create table t (id int primary key, v text)"));
    }
    int rows() { return conn.ExecSQLScalar(QStringLiteral("select count(*) from t")).toInt(); }

    TestDatabase db;
    TFDConnection conn;
};

// Catches a refused login that leaks the password into the message or leaves a half-open
// connection.
TEST_F(Connection, RefusedLoginReportsWithoutThePassword) {
    TFDConnection other;
    other.Params().setValue(QStringLiteral("server"), db.host());
    other.Params().setValue(QStringLiteral("port"), db.port());
    other.Params().setValue(QStringLiteral("user_name"), db.user());
    other.Params().setValue(QStringLiteral("password"), QStringLiteral("Segredo-123"));
    other.Params().setValue(QStringLiteral("database"), db.name());
    try {
        other.Open();
        ADD_FAILURE() << "connected with a wrong password";
    } catch (const EDatabaseError &e) {
        EXPECT_FALSE(e.Message().contains(QStringLiteral("Segredo-123")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("password authentication failed")))
            << e.what();
    }
    EXPECT_FALSE(other.Connected());
    EXPECT_TRUE(conn.Connected());
    conn.Close();
    EXPECT_FALSE(conn.Connected());
    EXPECT_THROW(conn.ExecSQL(QStringLiteral("select 1")), EDatabaseError);
}

// Catches transactions that do not undo, savepoints that undo too much, and a guard that commits.
TEST_F(Connection, TransactionsSavepointsAndGuard) {
    conn.StartTransaction();
    EXPECT_TRUE(conn.InTransaction());
    conn.ExecSQL(QStringLiteral("insert into t values (1, 'a')"));
    conn.StartTransaction();
    conn.ExecSQL(QStringLiteral("insert into t values (2, 'b')"));
    conn.Rollback(); // the savepoint only
    EXPECT_EQ(rows(), 1);
    conn.Commit();
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(rows(), 1);

    {
        TFDTransactionGuard guard(conn);
        conn.ExecSQL(QStringLiteral("insert into t values (3, 'c')"));
    }
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(rows(), 1) << "the guard rolled back";
    {
        TFDTransactionGuard guard(conn);
        conn.ExecSQL(QStringLiteral("insert into t values (3, 'c')"));
        guard.Commit();
    }
    EXPECT_EQ(rows(), 2);
    EXPECT_THROW(conn.Commit(), EDatabaseError) << "no transaction open";
}

// Catches a COMMIT that the server silently turned into a rollback being taken for success.
TEST_F(Connection, CommitAfterAFailedStatementRaises) {
    conn.StartTransaction();
    conn.ExecSQL(QStringLiteral("insert into t values (1, 'a')"));
    EXPECT_THROW(conn.ExecSQL(QStringLiteral("insert into t values (1, 'dup')")), EDatabaseError);
    EXPECT_THROW(conn.Commit(), EDatabaseError);
    EXPECT_FALSE(conn.InTransaction());
    EXPECT_EQ(rows(), 0);
}

// Catches server errors reported without their detail or SQLSTATE.
TEST_F(Connection, ServerErrorCarriesPrimaryDetailAndState) {
    conn.ExecSQL(QStringLiteral("insert into t values (:0, :1)"), {1, QStringLiteral("a")});
    try {
        conn.ExecSQL(QStringLiteral("insert into t values (:0, :1)"), {1, QStringLiteral("b")});
        ADD_FAILURE();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SQLState(), QStringLiteral("23505"));
        EXPECT_TRUE(e.Primary().contains(QStringLiteral("duplicate key"))) << e.what();
        EXPECT_EQ(e.Detail(), QStringLiteral("Key (id)=(1) already exists."));
        EXPECT_EQ(e.Message(), e.Primary() + QLatin1Char('\n') + e.Detail());
    }
    // A script without parameters may hold several statements; with parameters the counts must
    // match.
    EXPECT_EQ(
        conn.ExecSQL(QStringLiteral("insert into t values (5,'x'); insert into t values (6,'y')")),
        1);
    EXPECT_EQ(rows(), 3);
    EXPECT_THROW(conn.ExecSQL(QStringLiteral("select :0, :1"), {1}), EDatabaseError);
    EXPECT_THROW(conn.ExecSQL(QStringLiteral("select :0"), {1, 2}), EDatabaseError);
}
} // namespace
