/*
 * Serves the grid from the fixed table kColunas, which gives the base model its field names and
 * this class its titles and widths. Since count and titles come from the table and not from the
 * data set, they hold with the list closed.
 */
#include "ModeloListaCCe.h"

#include <QHeaderView>
#include <QTableView>

namespace {
struct ColunaCCe {
    const char *campo;
    const char *titulo;
    int largura;
};

// The order here is the column order on screen; a new entry needs no other change in this code.
constexpr ColunaCCe kColunas[] = {
    {"nfnum", "NFe", 66},    {"clienterazao", "Cliente", 271},  {"nfechave", "Chave", 298},
    {"nfcceseq", "Seq", 39}, {"nfcceidescricao", "Texto", 643},
};
} // namespace

ModeloListaCCe::ModeloListaCCe(TDataSource *fonte, QObject *parent) : TDataSetModel(fonte, parent) {
    QStringList campos;
    for (const ColunaCCe &coluna : kColunas)
        campos << QString::fromLatin1(coluna.campo);
    setColumns(campos);
}

int ModeloListaCCe::columnCount(const QModelIndex &parent) const {
    // A cell has no children, so a valid parent yields zero.
    return parent.isValid() ? 0 : int(std::size(kColunas));
}

QVariant ModeloListaCCe::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 &&
        secao < int(std::size(kColunas)))
        return QString::fromUtf8(kColunas[secao].titulo);
    return TDataSetModel::headerData(secao, orientacao, papel);
}

void ModeloListaCCe::instalar(QTableView *grade) {
    grade->setModel(this);
    grade->verticalHeader()->hide();
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        grade->setColumnWidth(i, kColunas[i].largura);
}
