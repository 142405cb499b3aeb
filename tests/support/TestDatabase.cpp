/*
 * Creates a database with a random name from a template, runs SQL in it through libpq and drops it
 * on destruction. The constructor first reads the cluster's address and login from files in the
 * state folder, because each later connection is built from those members. adminExec, exec and
 * scalar each open a connection of their own through connectTo, so no session state carries over
 * from one call to the next. Failures in connecting or in a statement surface as
 * std::runtime_error.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>

namespace {
struct PgConnDeleter {
    void operator()(PGconn *c) const { PQfinish(c); }
};
struct PgResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using PgConnPtr = std::unique_ptr<PGconn, PgConnDeleter>;
using PgResultPtr = std::unique_ptr<PGresult, PgResultDeleter>;

QString stateDir() {
    return qEnvironmentVariable("TREVIX_TEST_PG");
}

QString readState(const QString &name) {
    QFile f(stateDir() + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("test cluster not running (missing " + name.toStdString() +
                                 "); run the tests through ctest");
    return QString::fromUtf8(f.readAll()).trimmed();
}

PgConnPtr connectTo(const TestDatabase &db, const QString &dbname) {
    const QByteArray info = QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                                .arg(db.host(), db.port(), db.user(), dbname)
                                .toUtf8();
    // libpq reads PGPASSWORD while connecting, so it must be set before PQconnectdb. It stays set
    // for the whole process.
    qputenv("PGPASSWORD", db.password().toUtf8());
    // Even a failed connection must be released with PQfinish; the unique_ptr does that when the
    // check below throws.
    PgConnPtr conn(PQconnectdb(info.constData()));
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("test database: ") + PQerrorMessage(conn.get()));
    return conn;
}

// PQexec accepts several statements in one string, runs them as one transaction unless they
// contain their own transaction commands, and returns the last result.
PgResultPtr run(PGconn *conn, const QString &sql) {
    PgResultPtr res(PQexec(conn, sql.toUtf8().constData()));
    const auto st = PQresultStatus(res.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string("test database: ") + PQerrorMessage(conn));
    return res;
}
} // namespace

bool TestDatabase::available() {
    return QFile::exists(stateDir() + QStringLiteral("/port"));
}

TestDatabase::TestDatabase(Content content) {
    m_host = readState(QStringLiteral("host"));
    m_port = readState(QStringLiteral("port"));
    m_user = readState(QStringLiteral("user"));
    m_password = readState(QStringLiteral("password"));
    // The leading letter and the hex digits make a name that needs no quoting in the SQL below.
    m_name = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE trevix_template").arg(m_name));
    if (content == Content::Demo) {
        QFile demo(qEnvironmentVariable("TREVIX_SOURCE_DIR") +
                   QStringLiteral("/tools/erp/demo.sql"));
        if (!demo.open(QIODevice::ReadOnly))
            throw std::runtime_error("demo.sql not found");
        exec(QString::fromUtf8(demo.readAll()));
    }
}

TestDatabase::~TestDatabase() {
    try {
        // FORCE ends sessions the test still has open, which would otherwise block the drop.
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (...) {
        // A database left behind goes away with the cluster at the end of the run.
    }
}

// Connects to "postgres" because a database cannot be dropped from a session inside it.
void TestDatabase::adminExec(const QString &sql) const {
    auto conn = connectTo(*this, QStringLiteral("postgres"));
    run(conn.get(), sql);
}

void TestDatabase::exec(const QString &sql) const {
    auto conn = connectTo(*this, m_name);
    run(conn.get(), sql);
}

QString TestDatabase::scalar(const QString &sql) const {
    auto conn = connectTo(*this, m_name);
    auto res = run(conn.get(), sql);
    if (PQntuples(res.get()) == 0 || PQgetisnull(res.get(), 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(res.get(), 0, 0));
}
