#pragma once
// A statement on a TFDConnection and, for SELECTs, its rows as a dataset. SQL is built line by line
// (SQL.Clear(), SQL.Add(...)); parameters :0, :1 ... (or :name) are set by index through Params(i)
// or by name. Changing the SQL closes the query; clearing it forgets the parameter values. Edited
// rows are written to one table (see TFDUpdateOptions) at Post, or at ApplyUpdates with
// CachedUpdates. Does not own the connection. Server errors and misuse raise EDatabaseError.
#include "TDataSet.h"
#include "TFDParams.h"
#include "TFDUpdateOptions.h"
#include "TStringList.h"

#include <functional>
#include <memory>

class TFDConnection;
class UpdateTarget;

class TFDQuery : public TDataSet {
public:
    explicit TFDQuery(TFDConnection *connection = nullptr);
    ~TFDQuery() override;

    TFDConnection *Connection() const { return m_connection; }
    void setConnection(TFDConnection *connection);

    TStringList SQL;
    TFDUpdateOptions UpdateOptions;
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
    void ApplyChanges(std::vector<TRecordChange> &changes) override;

private:
    struct Prepared;
    Prepared prepare();
    TFDConnection &connection();

    TFDConnection *m_connection;
    TFDParams m_params;
    bool m_paramsStale = true;
    bool m_resetValues = false;
    qint64 m_rowsAffected = 0;
    std::unique_ptr<UpdateTarget> m_target;
    QString m_targetKey; // the options the cached target was resolved for
};
