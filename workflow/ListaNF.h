#pragma once
// The invoice list of the "NF" tab: the statement that selects the company's NF-e invoices for a
// filter, the grid's columns and the font colour of a row by its situation. Typed filter values
// never become SQL text: codes are read as numbers and the state goes in as a parameter.
#include "FiltroListaNF.h"

#include <QColor>
#include <QStringList>
#include <QVariant>
#include <vector>

class TFDQuery;

struct SqlListaNF {
    QStringList Linhas;         // the statement, one line each
    QList<QVariant> Parametros; // values of :0, :1, ... in order
};

struct ColunaListaNF {
    QString Campo;
    QString Titulo;
    int Largura = 0; // pixels; 0 keeps the grid's default width
};

// The statement for one selection as the list has always written it, ending with "order by
// nfnum": the reference for the form the list runs.
SqlListaNF MontarSqlListaNF(const FiltroListaNF &filtro, int CodigoEmpresaLogada);
// The form the list runs: the same rows in the same order and the same columns except the stored
// XML (read per invoice when an action needs it), fast on a large ERP with the indexes of
// tools/erp/schema.sql.
SqlListaNF MontarSqlListaNFRapida(const FiltroListaNF &filtro, int CodigoEmpresaLogada);

// Closes FDQueryNF, replaces its SQL by MontarSqlListaNFRapida's and opens it. Every row comes back
// marked. Throws the database layer's error when the server refuses; the query then stays closed.
void SelecionarListaNF(TFDQuery &FDQueryNF, const FiltroListaNF &filtro, int CodigoEmpresaLogada);

// The grid's columns in display order.
const std::vector<ColunaListaNF> &ColunasListaNF();

// The font colour of a row; an invalid colour keeps the grid's normal colour. A returned invoice is
// purple whatever its situation.
QColor CorDaLinhaNF(const QString &nfesituacao, const QString &devolvido);

// A code filter's number, or 0 when the text is not a whole number greater than 0.
int CodigoDoFiltro(const QString &texto);
