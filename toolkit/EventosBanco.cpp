/*
 * Runs SQL on the shared connection through short-lived queries. ExecutaQuery and EncontraValor
 * set the SQL text, bind values with the same helper and then execute or open; EncontraValor opens
 * through sql_OpenQuery, so its open failures carry the same error text. sql_OpenQuery also serves
 * queries that a caller owns.
 */
#include "EventosBanco.h"

#include "EDatabaseError.h"
#include "EmptyMarkers.h"
#include "Eventos.h"
#include "EventosCampo.h"
#include "TFDQuery.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
// The original's SQL-wait cursor: shown while a query opens, the previous cursor back afterwards.
class WaitCursor {
public:
    // The cast gives null without an application or with a console-only one, where override
    // cursors cannot be used.
    WaitCursor()
        : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor() {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would call restoreOverrideCursor a second time and remove a cursor that someone else
    // had set.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown;
};

bool isArray(const QVariant &v) {
    return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

// A maxValues of 0 means no limit. A single value is dropped when the statement has no parameters,
// which makes the default empty Parametro harmless. The SQL text must be set first, since the
// parameters come from it.
void bind(TFDQuery &query, const QVariant &parametro, int maxValues) {
    if (isArray(parametro)) {
        const QVariantList values = parametro.toList();
        if (maxValues > 0 && values.size() > maxValues)
            throw EDatabaseError(
                QStringLiteral("ExecutaQuery aceita no máximo %1 parâmetros (recebeu %2).")
                    .arg(maxValues)
                    .arg(values.size()));
        for (int i = 0; i < values.size(); ++i)
            query.Params(i).setValue(values[i]);
        return;
    }
    if (query.ParamCount() > 0)
        query.Params(0).setValue(parametro);
}

QVariant valueOrMarker(const TField &field) {
    if (!field.IsNull())
        return field.Value();
    const TFieldType t = field.DataType();
    if (IsTextFieldType(t))
        return QString();
    if (IsNumberFieldType(t))
        return 0;
    switch (t) {
    case ftBoolean:
        return false;
    case ftDate:
        return EmptyMarkers::Date();
    case ftTime:
        return EmptyMarkers::Time();
    case ftDateTime:
        return EmptyMarkers::DateTime();
    default:
        return {};
    }
}
} // namespace

void ExecutaQuery(const QString &TextoSql, const QVariant &Parametro) {
    TFDQuery query(&Eventos::DefaultConnection());
    query.SQL.setText(TextoSql);
    bind(query, Parametro, 256);
    query.ExecSQL();
}

bool sql_OpenQuery(TFDQuery &Query) {
    // An open query is not run again, so it keeps its rows and its position.
    if (Query.Active())
        return true;
    WaitCursor cursor;
    try {
        Query.Open();
    } catch (const Exception &e) {
        const QString breaks = QStringLiteral("\r\r");
        // The new exception is a plain Exception, so callers cannot catch a more specific database
        // type here.
        throw Exception(QStringLiteral("Erro na abertura da tabela") + breaks + e.Message() +
                        breaks + Query.SQL.Text());
    }
    return true;
}

QVariant EncontraValor(const QString &TextoSql, const QVariant &Parametro) {
    TFDQuery query(&Eventos::DefaultConnection());
    query.SQL.setText(TextoSql);
    bind(query, Parametro, 0);
    sql_OpenQuery(query);
    query.First();
    if (query.FieldCount() == 1)
        return valueOrMarker(*query.Fields(0));
    QVariantList values;
    for (int i = 0; i < query.FieldCount(); ++i)
        values.append(valueOrMarker(*query.Fields(i)));
    return values;
}
