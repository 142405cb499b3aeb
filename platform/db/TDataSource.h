#pragma once
// Connects a dataset to the things that show it (grids through TDataSetModel, data-aware edits):
// relays the dataset's changes as Qt signals. Does not own the dataset; either side may be
// destroyed first. While the dataset's controls are disabled nothing is relayed; EnableControls
// sends one dataSetChanged.
#include "TDataSet.h"

#include <QObject>

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject *parent = nullptr);
    explicit TDataSource(TDataSet *dataSet, QObject *parent = nullptr);
    ~TDataSource() override;

    TDataSet *DataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    TDataSetState State() const { return m_dataSet ? m_dataSet->State() : dsInactive; }

signals:
    // A field of the current row was assigned (field set) or the current row changed (field null).
    void dataChanged(TField *field);
    // The values of one row (0-based position in the dataset's current view) changed.
    void recordChanged(int row);
    // Rows appeared, disappeared or were re-ordered; the dataset was opened, closed or re-filtered.
    void dataSetChanged();
    // An on-demand result is about to append `count` rows to the view, and has appended them.
    void rowsAboutToBeFetched(int count);
    void rowsFetched();
    // The cursor moved to row (0-based; -1 when the dataset is empty).
    void scrolled(int row);
    void stateChanged();

private:
    friend class TDataSet;
    void DataEvent(TDataEvent event, TField *field, int row);
    void datasetGone();

    TDataSet *m_dataSet = nullptr;
};
