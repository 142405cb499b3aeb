/*
 * Takes field names, column count and fallback titles from ColunasListaNF, so the grid keeps its
 * shape without an open data set.
 */
#include "ModeloListaNF.h"

#include "ListaNF.h"

namespace {
QStringList campos() {
    QStringList r;
    for (const ColunaListaNF &coluna : ColunasListaNF())
        r << coluna.Campo;
    return r;
}
} // namespace

ModeloListaNF::ModeloListaNF(TDataSource *fonte, QObject *parent) : TDataSetModel(fonte, parent) {
    setColumns(campos());
}

int ModeloListaNF::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(ColunasListaNF().size());
}

QVariant ModeloListaNF::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // With a field present the base class supplies the title; the list's own title steps in while
    // fieldAt finds none.
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && !fieldAt(secao) && secao >= 0 &&
        secao < int(ColunasListaNF().size()))
        return ColunasListaNF()[size_t(secao)].Titulo;
    return TDataSetModel::headerData(secao, orientacao, papel);
}
