#pragma once
// The single database connection of the application, over libpq: settings in Params(), explicit
// transactions (a nested StartTransaction becomes a savepoint) and one-off statements. Owns the
// libpq connection; queries point at it and never own it. Every failure raises EDatabaseError with
// the server's message.
#include "DbResult.h"
#include "PgTypes.h"
#include "TFDConnectionDefParams.h"

#include <QVariantList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TFDConnection {
public:
    TFDConnection();
    ~TFDConnection();
    TFDConnection(const TFDConnection &) = delete;
    TFDConnection &operator=(const TFDConnection &) = delete;

    TFDConnectionDefParams &Params() { return m_params; }
    const TFDConnectionDefParams &Params() const { return m_params; }

    // Connects with Params(); a no-op when already connected.
    void Open();
    // Disconnects; an open transaction is rolled back by the server.
    void Close();
    bool Connected() const;
    void setConnected(bool value) { value ? Open() : Close(); }

    void StartTransaction();
    // Raises when no transaction is open, and when an earlier statement had failed inside it (the
    // server then rolls it back): a commit that silently became a rollback is reported, never taken
    // for success.
    void Commit();
    // Undoes the innermost transaction level; a no-op when none is open.
    void Rollback();
    bool InTransaction() const;
    int TransactionLevel() const { return m_level; }

    // Runs one statement (or, without parameters, a script of several) and returns the rows it
    // touched. Parameters use the query syntax (:0, :name) and are bound in order of first
    // appearance.
    qint64 ExecSQL(const QString &sql, const QVariantList &params = {});
    // First column of the first row (invalid QVariant for null or no row).
    QVariant ExecSQLScalar(const QString &sql, const QVariantList &params = {});

    // For the datasets of this library: runs a statement already in PostgreSQL form ($1, $2 ...).
    DbResult Execute(const QString &pgSql, const std::vector<PgParamValue> &params);
    // For on-demand datasets, which read their first rows inside a read transaction of their own:
    // `finish` ends that transaction and runs before any other statement or transaction on this
    // connection (it is forgotten first, so its own statements pass). Closing the connection
    // forgets it.
    void setOpenReader(std::function<void()> finish) { m_finishReader = std::move(finish); }
    void clearOpenReader() { m_finishReader = nullptr; }

    // Sends a command (no parameters) and returns at once: `done` runs on this thread when the
    // server has answered, from the event loop or from the next use of this connection, which waits
    // for the answer first. It receives the failure, or null. One command at a time; closing the
    // connection hands `done` a failure.
    void ExecuteInBackground(const QString &pgSql, std::function<void(std::exception_ptr)> done);
    // Waits for the command sent in the background and runs its `done`; a no-op when none is out.
    void WaitBackground();

private:
    void requireConnected() const;
    void finishReader();
    void pollBackground();
    void completeBackground();
    void runCommand(const char *sql);
    DbResult run(const QString &sql, const std::vector<PgParamValue> &params, bool allowScript);

    struct Handle;
    std::unique_ptr<Handle> m_handle;
    TFDConnectionDefParams m_params;
    int m_level = 0;
    std::function<void()> m_finishReader;
    struct Background;
    std::unique_ptr<Background> m_background;
};
