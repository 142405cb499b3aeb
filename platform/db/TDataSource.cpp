/*
 * Passes a dataset's events on as Qt signals, staying registered with that dataset through attach
 * and detach for as long as m_dataSet points at it.
 */
#include "TDataSource.h"

TDataSource::TDataSource(QObject *parent) : QObject(parent) {}

TDataSource::TDataSource(TDataSet *dataSet, QObject *parent) : QObject(parent) {
    setDataSet(dataSet);
}

TDataSource::~TDataSource() {
    if (m_dataSet)
        m_dataSet->detach(this);
}

void TDataSource::setDataSet(TDataSet *dataSet) {
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet)
        m_dataSet->detach(this);
    // The pointer is switched before any signal goes out, so a slot that asks for DataSet()
    // already gets the new one.
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->attach(this);
    emit dataSetChanged();
    emit stateChanged();
}

// Clears the pointer without calling detach, so neither the destructor nor a later setDataSet
// touches the departed dataset.
void TDataSource::datasetGone() {
    m_dataSet = nullptr;
    emit dataSetChanged();
    emit stateChanged();
}

void TDataSource::DataEvent(TDataEvent event, TField *field, int row) {
    switch (event) {
    case TDataEvent::FieldChange:
        emit dataChanged(field);
        emit recordChanged(row);
        break;
    case TDataEvent::RecordChange:
        emit dataChanged(nullptr);
        emit recordChanged(row);
        break;
    case TDataEvent::DataSetChange:
        emit dataSetChanged();
        emit dataChanged(nullptr);
        break;
    case TDataEvent::Scroll:
        emit scrolled(row);
        emit dataChanged(nullptr);
        break;
    case TDataEvent::StateChange:
        emit stateChanged();
        break;
    case TDataEvent::RowsAboutToBeFetched:
        // For this event the row argument carries the number of rows to come, not a position.
        emit rowsAboutToBeFetched(row);
        break;
    case TDataEvent::RowsFetched:
        emit rowsFetched();
        break;
    }
}
