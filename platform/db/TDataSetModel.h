#pragma once
// Shows the dataset of a TDataSource in a Qt item view: one row per visible record, one column per
// shown field (all visible fields in field order, or the list given to setColumns), headers from
// DisplayLabel, cell text from the field's display text. Editing a cell moves the dataset to that
// row, then Edit, assign, Post; a refused edit is cancelled and reported through editFailed
// (exceptions never cross into Qt). Follows the dataset's notifications; currentRowChanged tracks
// the dataset's RecNo. An on-demand result shows the rows fetched so far and fetches more as the
// view scrolls towards its end (canFetchMore/fetchMore). Owns nothing.
#include "TDataSource.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QVector>

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSource *source, QObject *parent = nullptr);

    // Field names in the order to show them; empty = every visible field. Unknown names are
    // skipped.
    void setColumns(const QStringList &fieldNames);
    QStringList columns() const { return m_wanted; }
    TField *fieldAt(int column) const;
    int columnOf(const QString &fieldName) const;

    // The dataset's current row (RecNo - 1; -1 when empty or closed) and moving it.
    int currentRow() const;
    void setCurrentRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    void currentRowChanged(int row);
    void editFailed(const QString &message);

private:
    TDataSet *dataSet() const;
    void resolveColumns();
    void reset();

    QPointer<TDataSource> m_source;
    QStringList m_wanted;
    QVector<int> m_fieldIndexes;
    bool m_fetchFailed = false; // until the next reset: a view would otherwise ask again and again
};
