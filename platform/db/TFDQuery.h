#pragma once
// A statement on a TFDConnection and, for SELECTs, its rows as a dataset. SQL is built line by line
// (SQL.Clear(), SQL.Add(...)); parameters :0, :1 ... (or :name) are set by index through Params(i)
// or by name. Changing the SQL closes the query; clearing it forgets the parameter values. Edited
// rows are written to one table (see TFDUpdateOptions) at Post, or at ApplyUpdates with
// CachedUpdates. Does not own the connection. Server errors and misuse raise EDatabaseError.
#include "DbResult.h"
#include "TDataSet.h"
#include "TFDParams.h"
#include "TFDUpdateOptions.h"
#include "TStringList.h"

#include <functional>
#include <memory>

class TFDConnection;
class UpdateTarget;

enum TFDFetchMode { fmAll, fmOnDemand };

// How a SELECT's rows come to the client. fmOnDemand reads them through a server-side cursor,
// RowsetSize rows at a time, as the dataset is walked or a grid scrolls: the first rows come from a
// cursor in a read-only transaction of its own, planned for a fast start; as soon as the rows are
// counted, or anything else is to run on the connection, the rest is computed into a cursor held
// past that transaction (same snapshot), which ends it. The statement's ORDER BY must order every
// row (a unique key last), so that both cursors agree. Inside an open transaction everything is
// fetched at once, as fmAll does.
struct TFDFetchOptions {
    TFDFetchMode Mode = fmAll;
    int RowsetSize = 50;
};

class TFDQuery : public TDataSet {
public:
    explicit TFDQuery(TFDConnection *connection = nullptr);
    ~TFDQuery() override;

    TFDConnection *Connection() const { return m_connection; }
    void setConnection(TFDConnection *connection);

    TStringList SQL;
    TFDUpdateOptions UpdateOptions;
    TFDFetchOptions FetchOptions;
    // Replaces the generated INSERT/UPDATE/DELETE for each changed row; an empty handler keeps
    // edits local (the original's empty update object).
    std::function<void(TRecordChange &)> OnUpdateRecord;

    TFDParams &Params();
    TFDParam &Params(int index) { return Params().Items(index); }
    int ParamCount() { return Params().Count(); }
    TFDParam &ParamByName(const QString &name) { return Params().ParamByName(name); }

    // Runs the statement without keeping a result (UPDATE, INSERT, a function call...).
    void ExecSQL();
    // Rows touched by the last ExecSQL, or rows fetched by the last Open.
    qint64 RowsAffected() const { return m_rowsAffected; }

protected:
    void InternalOpen(std::vector<TFieldDef> &defs, std::vector<QVector<QVariant>> &rows) override;
    void InternalClose() override;
    void InternalFetch(std::vector<QVector<QVariant>> &rows, int max) override;
    void InternalCount() override;
    void InternalCountInBackground(std::function<void()> counted) override;
    void ApplyChanges(std::vector<TRecordChange> &changes) override;

private:
    struct Prepared;
    Prepared prepare();
    TFDConnection &connection();
    void openCursor(const Prepared &p, DbResult &first);
    void holdCursor();
    QString declareHeld();
    void countHeld(const QString &held);
    void failHold();
    void closeCursor();
    void endReading(bool commit);

    TFDConnection *m_connection;
    TFDParams m_params;
    bool m_paramsStale = true;
    bool m_resetValues = false;
    qint64 m_rowsAffected = 0;
    std::unique_ptr<UpdateTarget> m_target;
    QString m_targetKey; // the options the cached target was resolved for
    // The open server-side cursor of an on-demand result, and whether its read transaction is still
    // open (the cursor not yet held).
    QString m_cursor;
    bool m_reading = false;
    bool m_broken = false; // the rest of the result could not be kept: fetching raises
    std::unique_ptr<Prepared> m_statement; // what the cursor runs, to hold it
    qint64 m_handedOut = 0;                // rows of the cursor given to the dataset
};
