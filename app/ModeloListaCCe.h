#pragma once
// The correction letters' grid model: the five columns of the "Carta de Correção" tab with their
// titles, also while the list is closed. Borrows the data source.
#include "TDataSetModel.h"

class QTableView;

class ModeloListaCCe : public TDataSetModel {
    Q_OBJECT
public:
    explicit ModeloListaCCe(TDataSource *fonte, QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

    // Shows the model in the grid with the columns' widths.
    void instalar(QTableView *grade);
};
