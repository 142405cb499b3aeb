#pragma once
// Running statements on the data module's connection (Eventos::SetConnection): a statement without
// result, a one-row lookup that turns nulls into the empty markers, and opening a query with the
// uniform "Erro na abertura da tabela" error. Parametro is one value for the first parameter, or a
// QVariantList whose element i goes to parameter i. Failures raise Exception (EDatabaseError from
// the database layer).
#include <QString>
#include <QVariant>

class TFDQuery;

// Runs TextoSql without a result set. At most 256 parameter values (the original counted them in a
// byte).
void ExecutaQuery(const QString &TextoSql, const QVariant &Parametro = QVariant());

// Opens Query unless it is open already; true on success. On failure raises Exception with the text
// "Erro na abertura da tabela", two carriage returns, the database's message, two carriage returns
// and the SQL text. Shows the wait cursor meanwhile (when there is a GUI application).
bool sql_OpenQuery(TFDQuery &Query);

// The first row of TextoSql: the value of its only column, or a QVariantList with one element per
// column. A null (also every column when there is no row) gives "" for text fields, 0 for number
// fields, false for booleans, the empty markers for dates, times and date-times, and an invalid
// QVariant otherwise.
QVariant EncontraValor(const QString &TextoSql, const QVariant &Parametro = QVariant());
