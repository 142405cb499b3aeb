#include "TFDQuery.h"

#include "EDatabaseError.h"
#include "PgTypes.h"
#include "SqlParamScanner.h"
#include "TFDConnection.h"
#include "TFDTransactionGuard.h"
#include "UpdateTarget.h"

struct TFDQuery::Prepared {
    QString text;
    std::vector<PgParamValue> values;
};

TFDQuery::TFDQuery(TFDConnection *connection) : m_connection(connection) {
    SQL.OnChange = [this](TStringList::ChangeKind kind) {
        // A new statement: the old rows no longer belong to it. Lines added to the same statement
        // keep the values already given; clearing or replacing the text starts over.
        if (Active())
            Close();
        m_paramsStale = true;
        if (kind != TStringList::ChangeKind::Added)
            m_resetValues = true;
    };
}

TFDQuery::~TFDQuery() = default;

void TFDQuery::setConnection(TFDConnection *connection) {
    if (connection == m_connection)
        return;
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
    if (m_paramsStale) {
        m_params.rebuild(SqlParamScanner::scan(SQL.Text()).names, !m_resetValues);
        m_paramsStale = false;
        m_resetValues = false;
    }
    return m_params;
}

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
    const Prepared p = prepare();
    m_rowsAffected = connection().Execute(p.text, p.values).rowsAffected;
}

void TFDQuery::InternalOpen(std::vector<TFieldDef> &defs, std::vector<QVector<QVariant>> &rows) {
    const Prepared p = prepare();
    DbResult r = connection().Execute(p.text, p.values);
    if (!r.hasRows)
        throw EDatabaseError(QStringLiteral("The statement does not return a result set"));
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
    m_rowsAffected = qint64(r.rows.size());
    rows = std::move(r.rows);
}

void TFDQuery::InternalClose() {
    m_target.reset();
}

void TFDQuery::ApplyChanges(std::vector<TRecordChange> &changes) {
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
    TFDTransactionGuard transaction(conn);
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
