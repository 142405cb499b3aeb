/*
 * Rebuilds the query from scratch on each call, so nothing of its earlier text remains, binds by
 * position and executes, timed under "gravacao".
 */
#include "ExecutarLinhas.h"

#include "Etapas.h"
#include "TFDQuery.h"

void ExecutarLinhas(TFDQuery &sql, std::initializer_list<const char *> linhas,
                    const QVariantList &valores) {
    Etapas::Medida medida("gravacao");
    sql.Close();
    sql.SQL.Clear();
    for (const char *linha : linhas)
        sql.SQL.Add(QString::fromLatin1(linha));
    for (int i = 0; i < valores.size(); ++i)
        sql.Params(i).setValue(valores.at(i));
    sql.ExecSQL();
}
