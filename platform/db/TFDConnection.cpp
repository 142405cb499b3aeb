/*
 * Runs SQL over one libpq connection, one command at a time. ExecSQL and ExecSQLScalar scan the
 * parameters, bind the values and meet Execute in run, which lets pending work finish, sends the
 * statement and decodes the answer. The transaction calls use runCommand instead and share
 * m_level, the number of levels opened here. m_finishReader and m_background stand for work that
 * still occupies the connection: the next statement completes both first, while Close forgets the
 * reader and fails the background command.
 */
#include "TFDConnection.h"

#include "EDatabaseError.h"
#include "PgHandles_p.h"
#include "SqlParamScanner.h"

#include <QSocketNotifier>
#include <QTimeZone>
#include <utility>

// Defined here so that the header need not name libpq's connection type. A null conn means closed;
// a non-null one may still be a connection that has been lost.
struct TFDConnection::Handle {
    PgConnPtr conn;
};

// A command that was sent and awaits its answer: the callback to run and the notifier that watches
// the socket for it.
struct TFDConnection::Background {
    std::function<void(std::exception_ptr)> done;
    std::unique_ptr<QSocketNotifier> notifier;

    // May be called from the notifier's own signal: it is deleted once control is back in the
    // event loop, and hears nothing more meanwhile.
    ~Background() {
        if (!notifier)
            return;
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
    }
};

namespace {
QString text(const char *s) {
    return QString::fromUtf8(s ? s : "").trimmed();
}

// The server's words for a failed statement: primary message and detail kept apart, SQLSTATE
// attached.
[[noreturn]] void raise(PGconn *conn, const PGresult *res) {
    // A result without a primary message, or no result at all, falls through to the connection's
    // own error text.
    if (res) {
        const QString primary = text(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
        if (!primary.isEmpty())
            throw EDatabaseError(primary, text(PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL)),
                                 text(PQresultErrorField(res, PG_DIAG_SQLSTATE)));
    }
    QString message = text(PQerrorMessage(conn));
    if (PQstatus(conn) == CONNECTION_BAD && !message.contains(QLatin1String("connection")))
        message = QStringLiteral("Connection to the database lost: ") + message;
    throw EDatabaseError(message.isEmpty() ? QStringLiteral("Database error") : message);
}

// Replaces libpq's default processor, which prints server notices to stderr.
void ignoreNotice(void *, const char *) {}
} // namespace

TFDConnection::TFDConnection() : m_handle(std::make_unique<Handle>()) {}

// Whoever waited for a background command is gone before the connection: nobody to tell.
TFDConnection::~TFDConnection() = default;

// Reports what libpq knows from its last traffic; a link that broke while idle still counts as
// connected until the next command fails.
bool TFDConnection::Connected() const {
    return m_handle->conn && PQstatus(m_handle->conn.get()) == CONNECTION_OK;
}

void TFDConnection::requireConnected() const {
    if (!m_handle->conn)
        throw EDatabaseError(QStringLiteral("Connection is not open"));
    if (PQstatus(m_handle->conn.get()) != CONNECTION_OK)
        throw EDatabaseError(QStringLiteral("Connection to the database lost"));
}

void TFDConnection::Open() {
    if (Connected())
        return;
    // Clears away a lost connection along with its reader, background command and transaction
    // level. If connecting then fails, the object is left closed.
    Close();
    // Keyword/value arrays, not a connection string: no value can smuggle in another setting.
    const QList<QPair<const char *, QString>> wanted = {
        {"host", m_params.value(QStringLiteral("server"))},
        {"port", m_params.value(QStringLiteral("port"))},
        {"user", m_params.value(QStringLiteral("user_name"))},
        {"password", m_params.value(QStringLiteral("password"))},
        {"dbname", m_params.value(QStringLiteral("database"))},
        {"connect_timeout", m_params.value(QStringLiteral("connect_timeout"))},
        {"application_name", m_params.value(QStringLiteral("application_name"))},
        // Decoding relies on UTF-8 text and ISO dates whatever the server's defaults are.
        {"client_encoding", QStringLiteral("UTF8")},
        {"options", QStringLiteral("-c DateStyle=ISO,YMD -c IntervalStyle=postgres")},
    };
    // Owns the UTF-8 bytes that the values array points into, so it has to live until
    // PQconnectdbParams returns.
    std::vector<QByteArray> storage;
    std::vector<const char *> keys, values;
    storage.reserve(wanted.size());
    for (const auto &[key, value] : wanted) {
        // An empty setting is left out altogether, and libpq falls back to its own default for it.
        if (value.isEmpty())
            continue;
        storage.push_back(value.toUtf8());
        keys.push_back(key);
        values.push_back(storage.back().constData());
    }
    // Both arrays end with a null entry, which is how libpq finds their length.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // Blocks until the connection is made or refused. The final 0 stops libpq from expanding
    // dbname as a connection string.
    PgConnPtr conn(PQconnectdbParams(keys.data(), values.data(), 0));
    if (!conn)
        throw EDatabaseError(QStringLiteral("Out of memory while connecting to the database"));
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw EDatabaseError(text(PQerrorMessage(conn.get())));
    PQsetNoticeProcessor(conn.get(), ignoreNotice, nullptr);
    // Wall-clock date-times travel without a zone, so the session takes the client's zone; a zone
    // the server does not know leaves the server's default in place.
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    if (!zone.isEmpty()) {
        // The false in set_config makes the zone last for the session and not just for the current
        // transaction.
        const char *v[] = {zone.constData()};
        PgResultPtr r(PQexecParams(conn.get(), "select set_config('TimeZone', $1, false)", 1,
                                   nullptr, v, nullptr, nullptr, 0));
    }
    m_handle->conn = std::move(conn);
    m_level = 0;
}

void TFDConnection::finishReader() {
    // The background command goes first, since the reader's finish function may need to send
    // statements of its own and the connection has to be free for them.
    WaitBackground();
    if (m_finishReader)
        std::exchange(m_finishReader, nullptr)();
}

void TFDConnection::Close() {
    m_finishReader = nullptr;
    if (m_background) {
        // Moved out before done runs, so a callback that comes back to this connection finds no
        // command pending. Leaving this block also switches the notifier off before the socket is
        // closed below.
        const std::unique_ptr<Background> background = std::move(m_background);
        background->done(std::make_exception_ptr(
            EDatabaseError(QStringLiteral("Connection closed before the database answered"))));
    }
    m_handle->conn.reset();
    m_level = 0;
}

// For commands that return no rows; any status but PGRES_COMMAND_OK raises. It does not call
// finishReader, unlike run.
void TFDConnection::runCommand(const char *sql) {
    requireConnected();
    // PQexec throws away unread results of an earlier command, so the background answer has to be
    // collected before it.
    WaitBackground();
    PgResultPtr res(PQexec(m_handle->conn.get(), sql));
    if (!res || PQresultStatus(res.get()) != PGRES_COMMAND_OK)
        raise(m_handle->conn.get(), res.get());
}

bool TFDConnection::InTransaction() const {
    // Asks libpq and not m_level, so a BEGIN sent through ExecSQL counts too, as does a command
    // still being executed.
    return Connected() && PQtransactionStatus(m_handle->conn.get()) != PQTRANS_IDLE;
}

void TFDConnection::StartTransaction() {
    finishReader();
    if (m_level == 0) {
        runCommand("BEGIN");
    } else {
        // The savepoint is numbered by the level it is opened from: the second StartTransaction
        // finds m_level 1, creates savepoint 1 and leaves m_level at 2. Commit and Rollback lower
        // m_level first and so arrive at the same number.
        runCommand(QStringLiteral("SAVEPOINT trevix_sp_%1").arg(m_level).toLatin1().constData());
    }
    // Reached only when the server accepted the command; a refused BEGIN or SAVEPOINT raises and
    // leaves the level as it was.
    ++m_level;
}

void TFDConnection::Commit() {
    if (m_level == 0)
        throw EDatabaseError(QStringLiteral("Commit without an active transaction"));
    requireConnected();
    // Has to be asked before COMMIT is sent: in a failed transaction the server answers COMMIT
    // with a rollback but still reports the command as completed, so runCommand would see no
    // error.
    const bool failed = PQtransactionStatus(m_handle->conn.get()) == PQTRANS_INERROR;
    if (failed) {
        // Undoes only the innermost level. In a nested transaction the return to the savepoint
        // clears the failed state, and the outer levels can go on.
        Rollback();
        throw EDatabaseError(
            QStringLiteral("The transaction was rolled back because a statement inside it failed"));
    }
    // The level ends whatever the server answers: a failed COMMIT leaves no transaction behind
    // either.
    --m_level;
    if (m_level == 0)
        runCommand("COMMIT");
    else
        runCommand(
            QStringLiteral("RELEASE SAVEPOINT trevix_sp_%1").arg(m_level).toLatin1().constData());
}

void TFDConnection::Rollback() {
    if (m_level == 0)
        return;
    --m_level;
    if (!Connected())
        return; // the server dropped the transaction with the connection
    if (m_level == 0) {
        runCommand("ROLLBACK");
    } else {
        const QByteArray sp = QByteArray::number(m_level);
        // ROLLBACK TO undoes the work but keeps the savepoint itself, so a RELEASE follows to
        // remove it.
        runCommand("ROLLBACK TO SAVEPOINT trevix_sp_" + sp);
        runCommand("RELEASE SAVEPOINT trevix_sp_" + sp);
    }
}

DbResult TFDConnection::Execute(const QString &pgSql, const std::vector<PgParamValue> &params) {
    return run(pgSql, params, false);
}

DbResult TFDConnection::run(const QString &sql, const std::vector<PgParamValue> &params,
                            bool allowScript) {
    requireConnected();
    finishReader();
    PGconn *conn = m_handle->conn.get();
    const QByteArray utf8 = sql.toUtf8();
    PgResultPtr res;
    // PQexec accepts several statements in one string and returns the result of the last one;
    // PQexecParams accepts exactly one.
    if (params.empty() && allowScript) {
        res.reset(PQexec(conn, utf8.constData()));
    } else {
        std::vector<Oid> types;
        std::vector<const char *> values;
        for (const auto &p : params) {
            types.push_back(p.typeOid);
            // A null pointer is how libpq is told of an SQL null. The other pointers refer to text
            // inside params, which outlives the call.
            values.push_back(p.isNull ? nullptr : p.text.constData());
        }
        res.reset(PQexecParams(conn, utf8.constData(), int(params.size()), types.data(),
                               values.data(), nullptr, nullptr, 0));
    }
    const ExecStatusType status = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        raise(conn, res.get());

    DbResult out;
    out.hasRows = status == PGRES_TUPLES_OK;
    // Commands that report no row count give 0 here.
    out.rowsAffected = QByteArray(PQcmdTuples(res.get())).toLongLong();
    if (!out.hasRows)
        return out;
    const int nf = PQnfields(res.get());
    const int nr = PQntuples(res.get());
    out.columns.resize(nf);
    for (int c = 0; c < nf; ++c) {
        DbColumn &col = out.columns[c];
        col.name = QString::fromUtf8(PQfname(res.get(), c));
        col.typeOid = PQftype(res.get(), c);
        col.typmod = PQfmod(res.get(), c);
        col.tableOid = PQftable(res.get(), c);
        col.tableColumn = PQftablecol(res.get(), c);
    }
    out.rows.reserve(nr);
    for (int r = 0; r < nr; ++r) {
        // The cells start as invalid QVariants, and a null column simply stays that way.
        QVector<QVariant> row(nf);
        for (int c = 0; c < nf; ++c)
            if (!PQgetisnull(res.get(), r, c))
                row[c] = PgTypes::decode(out.columns[c].typeOid, PQgetvalue(res.get(), r, c),
                                         PQgetlength(res.get(), r, c));
        out.rows.push_back(std::move(row));
    }
    return out;
}

void TFDConnection::ExecuteInBackground(const QString &pgSql,
                                        std::function<void(std::exception_ptr)> done) {
    requireConnected();
    // Also waits for an earlier background command, so m_background is empty when the new one is
    // stored.
    finishReader();
    PGconn *conn = m_handle->conn.get();
    // Sending comes before the Background is built: if it fails, the error is raised here and done
    // is never called.
    if (!PQsendQuery(conn, pgSql.toUtf8().constData()))
        raise(conn, nullptr);
    auto background = std::make_unique<Background>();
    background->done = std::move(done);
    background->notifier = std::make_unique<QSocketNotifier>(PQsocket(conn), QSocketNotifier::Read);
    QObject::connect(background->notifier.get(), &QSocketNotifier::activated,
                     [this] { pollBackground(); });
    m_background = std::move(background);
}

void TFDConnection::pollBackground() {
    // Part of the answer may be in: read what arrived and wait for more unless it is complete.
    if (PQconsumeInput(m_handle->conn.get()) && PQisBusy(m_handle->conn.get()))
        return;
    completeBackground();
}

void TFDConnection::WaitBackground() {
    if (m_background)
        completeBackground();
}

void TFDConnection::completeBackground() {
    // Taken out of the member first, so done may start another background command or use the
    // connection without waiting for this one again.
    const std::unique_ptr<Background> background = std::move(m_background);
    PGconn *conn = m_handle->conn.get();
    // The command's result, then null once the connection is free again; blocks until then.
    PgResultPtr answer;
    // libpq accepts the next command only after PQgetResult has returned null. The first result is
    // kept as the answer and later ones are freed.
    while (PGresult *r = PQgetResult(conn)) {
        if (answer)
            PQclear(r);
        else
            answer.reset(r);
    }
    std::exception_ptr failure;
    const ExecStatusType status = answer ? PQresultStatus(answer.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // Raising and catching at once turns the server's message into an exception_ptr, so done
        // receives the same EDatabaseError that a direct call would throw.
        try {
            raise(conn, answer.get());
        } catch (...) {
            failure = std::current_exception();
        }
    }
    background->done(failure);
}

namespace {
std::vector<PgParamValue> bind(const ScannedSql &scanned, const QVariantList &params) {
    // Values are matched by position, so the first name without one sits at index params.size():
    // with names a, b, c and one value, the message names b.
    if (params.size() < scanned.names.size())
        throw EDatabaseError(
            QStringLiteral("Parameter '%1' has no value").arg(scanned.names[params.size()]));
    if (params.size() > scanned.names.size())
        throw EDatabaseError(QStringLiteral("%1 parameter values given for %2 parameters")
                                 .arg(params.size())
                                 .arg(scanned.names.size()));
    std::vector<PgParamValue> values;
    for (const QVariant &v : params)
        values.push_back(PgTypes::encode(v));
    return values;
}
} // namespace

qint64 TFDConnection::ExecSQL(const QString &sql, const QVariantList &params) {
    const ScannedSql scanned = SqlParamScanner::scan(sql);
    // Only SQL without parameters may be a script, since bound values need the single-statement
    // call.
    return run(scanned.text, bind(scanned, params), scanned.names.isEmpty()).rowsAffected;
}

QVariant TFDConnection::ExecSQLScalar(const QString &sql, const QVariantList &params) {
    const ScannedSql scanned = SqlParamScanner::scan(sql);
    const DbResult r = run(scanned.text, bind(scanned, params), false);
    // The column check matters as well: a select may return a row with no columns, and front() on
    // that row would be invalid.
    if (!r.hasRows || r.rows.empty() || r.columns.isEmpty())
        return {};
    return r.rows.front().front();
}
