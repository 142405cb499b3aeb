#pragma once
// The invoice grid's model: the list's fields as columns, and the same columns with their titles
// while the list is closed (a failed selection, a lost connection), so that the grid never loses
// its headers or the widths the operator gave them. Borrows the data source.
#include "TDataSetModel.h"

class ModeloListaNF : public TDataSetModel {
    Q_OBJECT
public:
    explicit ModeloListaNF(TDataSource *fonte, QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
};
