/*
 * Runs a statement on the connection and turns its result into dataset rows, all at once or
 * through a server-side cursor. An on-demand read starts with a forward cursor in a read-only
 * transaction; when the rows are counted or the connection is wanted for something else, the
 * statement is declared again as a held cursor and that transaction ends. m_reading tells the
 * first stage from the second, m_cursor names the cursor in use, and m_handedOut carries the
 * position from one to the other. Edited rows go back in one transaction through a cached
 * UpdateTarget.
 */
#include "TFDQuery.h"

#include "EDatabaseError.h"
#include "PgTypes.h"
#include "SqlParamScanner.h"
#include "TFDConnection.h"
#include "TFDTransactionGuard.h"
#include "UpdateTarget.h"

#include <utility>

struct TFDQuery::Prepared {
    QString text;
    std::vector<PgParamValue> values;
};

namespace {
// A count in the background decides which cursor holds the rest and whether the read transaction
// is still open: whatever reads that state waits for the count's answer first.
void awaitCount(TFDConnection *connection) {
    if (connection)
        connection->WaitBackground();
}
} // namespace

TFDQuery::TFDQuery(TFDConnection *connection) : m_connection(connection) {
    SQL.OnChange = [this](TStringList::ChangeKind kind) {
        // A new statement: the old rows no longer belong to it. Lines added to the same statement
        // keep the values already given; clearing or replacing the text starts over.
        if (Active())
            Close();
        m_paramsStale = true;
        // The flag stays set until the next rebuild, so a Clear followed by several Adds still
        // drops the old values.
        if (kind != TStringList::ChangeKind::Added)
            m_resetValues = true;
    };
}

TFDQuery::~TFDQuery() {
    // The connection must not call back into a query that is gone.
    awaitCount(m_connection);
    if (m_reading)
        endReading(false);
}

void TFDQuery::setConnection(TFDConnection *connection) {
    if (connection == m_connection)
        return;
    // Closing comes before the switch because the cursor and its transaction live in the old
    // connection's session.
    Close();
    m_connection = connection;
}

TFDConnection &TFDQuery::connection() {
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("The query has no connection"));
    if (!m_connection->Connected())
        m_connection->Open();
    return *m_connection;
}

TFDParams &TFDQuery::Params() {
    // The SQL is scanned only when parameters are asked for, so a statement built from many lines
    // is not rescanned after each one.
    if (m_paramsStale) {
        m_params.rebuild(SqlParamScanner::scan(SQL.Text()).names, !m_resetValues);
        m_paramsStale = false;
        m_resetValues = false;
    }
    return m_params;
}

// Builds what is sent to the server. Values are encoded in the order of the parameter list, which
// comes from scanning the same SQL text. A parameter without a value stops the statement here,
// while one explicitly set to null passes.
TFDQuery::Prepared TFDQuery::prepare() {
    const QString text = SQL.Text();
    if (text.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("The query has no SQL text"));
    const ScannedSql scanned = SqlParamScanner::scan(text);
    TFDParams &params = Params();
    Prepared p;
    p.text = scanned.text;
    for (int i = 0; i < params.Count(); ++i) {
        const TFDParam &param = params.Items(i);
        if (!param.Assigned())
            throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(param.Name()));
        p.values.push_back(PgTypes::encode(param.Value()));
    }
    return p;
}

void TFDQuery::ExecSQL() {
    // Preparing first means that a missing value or empty SQL raises before a closed connection is
    // opened.
    const Prepared p = prepare();
    m_rowsAffected = connection().Execute(p.text, p.values).rowsAffected;
}

namespace {
QString fetchCount(int rows) {
    return rows < 0 ? QStringLiteral("all") : QString::number(rows);
}

QString cursorName() {
    // One counter serves all queries, so cursors of different queries on the same connection do
    // not share a name.
    static int serial = 0;
    return QStringLiteral("trevix_cursor_%1").arg(++serial);
}
} // namespace

void TFDQuery::openCursor(const Prepared &p, DbResult &first) {
    TFDConnection &conn = connection();
    const QString name = cursorName();
    // At least one row is asked for, because fetching zero rows would not move the cursor forward.
    const int rowset = std::max(1, FetchOptions.RowsetSize);
    conn.Execute(QStringLiteral("begin isolation level repeatable read read only"), {});
    // Set as soon as the transaction exists, so that a failure in the declare or the first fetch
    // rolls it back through endReading.
    m_reading = true;
    m_cursor = name;
    try {
        conn.Execute(QStringLiteral("declare %1 no scroll cursor for ").arg(name) + p.text,
                     p.values);
        first = conn.Execute(QStringLiteral("fetch forward %1 from %2").arg(rowset).arg(name), {});
    } catch (...) {
        endReading(false);
        throw;
    }
    m_statement = std::make_unique<Prepared>(p);
    m_handedOut = qint64(first.rows.size());
    // A short batch proves that the end was reached: 12 rows for a rowset of 50 finish the read at
    // once. Exactly 50 leave the count unknown, marked by -1, even if no row follows.
    if (int(first.rows.size()) < rowset) {
        endReading(true);
        setUnfetched(0);
        return;
    }
    setUnfetched(-1);
    // Registered only after this query's own commands have run; InternalFetch likewise takes the
    // reader off before its fetch and puts it back afterwards.
    conn.setOpenReader([this] { holdCursor(); });
}

// Ends the read transaction, and the unheld cursor goes with it. The state is cleared before the
// command is sent, so a holdCursor called meanwhile finds nothing to do. A failed commit is
// raised, but a failed rollback is swallowed because callers use it to clean up.
void TFDQuery::endReading(bool commit) {
    m_reading = false;
    m_cursor.clear();
    if (!m_connection)
        return;
    m_connection->clearOpenReader();
    // A transaction of the application's own means ours went with a lost session: the connection
    // opens one only after ending ours.
    if (!m_connection->Connected() || m_connection->TransactionLevel() > 0)
        return;
    try {
        m_connection->Execute(commit ? QStringLiteral("commit") : QStringLiteral("rollback"), {});
    } catch (const EDatabaseError &) {
        if (commit)
            throw;
    }
}

// Moves an open read to a held cursor in a fixed order: declare it inside the transaction to share
// the snapshot, commit to keep it, then count. The new name travels in a local because endReading
// clears m_cursor.
void TFDQuery::holdCursor() {
    awaitCount(m_connection);
    if (!m_reading)
        return;
    const QString held = declareHeld();
    try {
        endReading(true);
    } catch (...) {
        failHold();
        throw;
    }
    countHeld(held);
}

QString TFDQuery::declareHeld() {
    TFDConnection &conn = connection();
    conn.clearOpenReader();
    const QString held = cursorName();
    // "set local" ends with the transaction, so the session's own setting comes back. The cursor
    // must be a scroll cursor because countHeld moves to its end and back.
    try {
        // The whole rest is computed when the transaction ends: plan for all of it.
        conn.Execute(QStringLiteral("set local cursor_tuple_fraction = 1"), {});
        conn.Execute(QStringLiteral("declare %1 scroll cursor with hold for ").arg(held) +
                         m_statement->text,
                     m_statement->values);
    } catch (...) {
        failHold();
        throw;
    }
    return held;
}

// The held cursor runs the statement from its first row, so it has to be placed after the rows
// already given out. With 120 rows and 50 handed out, the first move reports 120, the second
// returns to row 50, and 70 remain unfetched.
void TFDQuery::countHeld(const QString &held) {
    TFDConnection &conn = connection();
    // Set before the moves so that failHold can close this cursor if one of them fails.
    m_cursor = held;
    try {
        const qint64 total =
            conn.Execute(QStringLiteral("move forward all in ") + held, {}).rowsAffected;
        conn.Execute(QStringLiteral("move absolute %1 in %2").arg(m_handedOut).arg(held), {});
        setUnfetched(int(std::max<qint64>(0, total - m_handedOut)));
    } catch (...) {
        failHold();
        throw;
    }
}

// Covers a failure before the commit, which needs a rollback, and one after it, which needs the
// held cursor closed. m_broken then makes the next fetch raise instead of passing off a partial
// result as complete.
void TFDQuery::failHold() {
    if (m_reading)
        endReading(false);
    closeCursor();
    m_broken = true;
}

void TFDQuery::InternalCountInBackground(std::function<void()> counted) {
    awaitCount(m_connection);
    if (!m_reading) {
        counted();
        return;
    }
    const QString held = declareHeld();
    // The commit computes the whole rest into the held cursor, the one long step: the caller's
    // event loop goes on meanwhile, and any other use of the connection waits for it.
    const auto answered = [this, held, counted](std::exception_ptr failure) {
        // Until this runs, m_reading and m_cursor still describe the first cursor, which is why
        // other methods wait before looking at them. endReading is not used because the commit has
        // already been sent.
        m_reading = false;
        m_cursor.clear();
        if (failure) {
            closeCursor();
            m_broken = true;
        } else {
            try {
                countHeld(held);
            } catch (const EDatabaseError &) {
                // Broken now: the next fetch says what went wrong.
            }
        }
        // Called after success and failure alike, so the caller is not left waiting for a count
        // that went wrong.
        counted();
    };
    try {
        connection().ExecuteInBackground(QStringLiteral("commit"), answered);
    } catch (...) {
        failHold();
        throw;
    }
}

void TFDQuery::closeCursor() {
    awaitCount(m_connection);
    // An unheld cursor disappears with its transaction's rollback; only a held one needs a close
    // command of its own.
    if (m_reading) {
        endReading(false);
        return;
    }
    if (m_cursor.isEmpty())
        return;
    const QString name = std::exchange(m_cursor, QString());
    if (m_connection && m_connection->Connected() && m_connection->TransactionLevel() == 0) {
        try {
            m_connection->Execute(QStringLiteral("close ") + name, {});
        } catch (const EDatabaseError &) {
            // Gone with a lost session already; nothing is left on the server to release.
        }
    }
}

void TFDQuery::InternalCount() {
    // Moving to the held cursor also yields the count. Without an open read transaction this does
    // nothing.
    holdCursor();
}

void TFDQuery::InternalFetch(std::vector<QVector<QVariant>> &rows, int max) {
    awaitCount(m_connection);
    if (m_broken)
        throw EDatabaseError(QStringLiteral("The rest of the result could not be read"));
    if (m_cursor.isEmpty())
        return;
    TFDConnection &conn = connection();
    if (m_reading)
        conn.clearOpenReader();
    // A small request is raised to a full rowset to save round trips: with a rowset of 50, a max
    // of 10 fetches 50 and a max of 200 fetches 200. A negative max fetches everything left.
    const int count = max < 0 ? -1 : std::max(max, std::max(1, FetchOptions.RowsetSize));
    DbResult r;
    try {
        r = conn.Execute(
            QStringLiteral("fetch forward %1 from %2").arg(fetchCount(count), m_cursor), {});
    } catch (...) {
        closeCursor();
        m_broken = true;
        throw;
    }
    rows = std::move(r.rows);
    m_handedOut += qint64(rows.size());
    // Fewer rows than asked for means the cursor is exhausted, so it is released now. Otherwise an
    // unheld read stays registered with its count unknown, and a held one lowers the known
    // remainder, for example from 70 to 20.
    if (count < 0 || int(rows.size()) < count) {
        if (m_reading)
            endReading(true);
        else
            closeCursor();
        setUnfetched(0);
    } else if (m_reading) {
        conn.setOpenReader([this] { holdCursor(); });
    } else {
        setUnfetched(std::max(0, Unfetched() - int(rows.size())));
    }
}

void TFDQuery::InternalOpen(std::vector<TFieldDef> &defs, std::vector<QVector<QVariant>> &rows) {
    closeCursor();
    m_broken = false;
    const Prepared p = prepare();
    DbResult r;
    // A cursor read opens and ends a transaction of its own, so it is used only when none is open
    // on the connection.
    if (FetchOptions.Mode == fmOnDemand && connection().TransactionLevel() == 0 &&
        !connection().InTransaction())
        openCursor(p, r);
    else
        r = connection().Execute(p.text, p.values);
    if (!r.hasRows) {
        closeCursor();
        throw EDatabaseError(QStringLiteral("The statement does not return a result set"));
    }
    for (const DbColumn &c : r.columns) {
        TFieldDef d;
        d.name = c.name;
        d.type = PgTypes::fieldTypeFor(c.typeOid);
        d.size = PgTypes::sizeFor(c.typeOid, c.typmod);
        d.precision = PgTypes::precisionFor(c.typeOid, c.typmod);
        d.originTable = c.tableOid;
        d.originColumn = c.tableColumn;
        defs.push_back(d);
    }
    // For a cursor read this counts the first batch only, not the whole result.
    m_rowsAffected = qint64(r.rows.size());
    rows = std::move(r.rows);
    if (AllFetched())
        closeCursor();
}

void TFDQuery::InternalClose() {
    // The target was resolved against this SQL and its fields, so it must not survive into the
    // next statement.
    m_target.reset();
    closeCursor();
}

void TFDQuery::ApplyChanges(std::vector<TRecordChange> &changes) {
    // A handler takes over completely: no transaction is started here and no target is resolved.
    if (OnUpdateRecord) {
        for (TRecordChange &c : changes)
            OnUpdateRecord(c);
        return;
    }
    bool any = false;
    for (const TRecordChange &c : changes)
        any |= UpdateTarget::touchesTable(c, *this);
    if (!any)
        return; // only computed columns changed (a selection mark): nothing belongs to the database
    TFDConnection &conn = connection();
    // One transaction level covers all the changes, so a row that fails takes the earlier ones
    // back with it.
    TFDTransactionGuard transaction(conn);
    // Options may change while the query is open; "nfe" with key "id" gives "nfe|id", and a
    // different string forces a new lookup.
    const QString key = UpdateOptions.UpdateTableName + QLatin1Char('|') + UpdateOptions.KeyFields;
    if (!m_target || key != m_targetKey) {
        m_target = std::make_unique<UpdateTarget>(
            UpdateTarget::resolve(conn, *this, SQL.Text(), UpdateOptions));
        m_targetKey = key;
    }
    for (TRecordChange &c : changes)
        m_target->write(conn, c, *this);
    transaction.Commit();
}
