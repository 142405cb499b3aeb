#pragma once
// Paints the invoice grid's cells: the row's font colour by its situation (purple for a returned
// invoice), kept readable on the current row, and the mark column "ativo" as a check box. Reads the
// row's values from the list without moving its cursor. Borrows the list; the grid owns the
// delegate.
#include <QStyledItemDelegate>

class TDataSet;

class ListaNFDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // colunaAtivo: the grid column that shows the mark.
    ListaNFDelegate(const TDataSet &lista, int colunaAtivo, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The font colour of a grid row (invalid = the grid's own), as painted.
    QColor corDaLinha(int linha) const;
    // The current row's background: light enough for every situation colour.
    static QColor FundoDaLinhaAtual(const QPalette &paleta);

private:
    QString textoDe(int linha, const QString &campo) const;
    void pintarMarca(QPainter *painter, const QStyleOptionViewItem &option,
                     const QModelIndex &index) const;

    const TDataSet &m_lista;
    int m_colunaAtivo;
};
