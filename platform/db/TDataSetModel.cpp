/*
 * Presents a dataset's fetched rows as a Qt table and writes cell edits back. A read goes from a
 * view column through m_fieldIndexes to a dataset field, so resolveColumns has to rebuild that
 * list when the dataset or the wanted names change; reset does so inside a model reset. Changes
 * come the other way as TDataSource signals, which become a reset, a changed row, a cursor move or
 * an inserted batch of rows.
 */
#include "TDataSetModel.h"

#include "Exception.h"

TDataSetModel::TDataSetModel(TDataSource *source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source) {
    // A dataset that is already open shows its columns at once; otherwise they would stay empty
    // until the next dataSetChanged.
    resolveColumns();
    if (!source)
        return;
    connect(source, &TDataSource::dataSetChanged, this, &TDataSetModel::reset);
    connect(source, &TDataSource::recordChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(source, &TDataSource::scrolled, this, &TDataSetModel::currentRowChanged);
    // Qt wants an insertion announced before rowCount grows, hence two signals around the append.
    // With 40 rows fetched and 20 coming, first is 40 and the announced range is 40 to 59.
    connect(source, &TDataSource::rowsAboutToBeFetched, this, [this](int count) {
        const int first = rowCount();
        beginInsertRows(QModelIndex(), first, first + count - 1);
    });
    connect(source, &TDataSource::rowsFetched, this, [this] { endInsertRows(); });
}

TDataSet *TDataSetModel::dataSet() const {
    return m_source ? m_source->DataSet() : nullptr;
}

// Stores field positions, not TField pointers. With no wanted names and the second of three fields
// hidden, the list becomes 0, 2, so view column 1 shows field 2. A closed dataset leaves the list
// empty.
void TDataSetModel::resolveColumns() {
    m_fieldIndexes.clear();
    TDataSet *ds = dataSet();
    if (!ds || !ds->Active())
        return;
    if (m_wanted.isEmpty()) {
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible())
                m_fieldIndexes.append(i);
        return;
    }
    for (const QString &name : m_wanted)
        if (TField *f = ds->FindField(name))
            m_fieldIndexes.append(f->Index());
}

void TDataSetModel::reset() {
    // The dataset has already changed when it tells us; begin and end go together so that no view
    // reads in between.
    beginResetModel();
    resolveColumns();
    m_fetchFailed = false;
    endResetModel();
    // Sent after the reset has ended, because a view drops its current index during a reset and
    // needs the row again.
    emit currentRowChanged(currentRow());
}

void TDataSetModel::setColumns(const QStringList &fieldNames) {
    m_wanted = fieldNames;
    reset();
}

TField *TDataSetModel::fieldAt(int column) const {
    TDataSet *ds = dataSet();
    // The stored positions may date from an earlier layout of the dataset, so they are checked
    // against the present field count too.
    if (!ds || column < 0 || column >= m_fieldIndexes.size() ||
        m_fieldIndexes[column] >= ds->FieldCount())
        return nullptr;
    return ds->Fields(m_fieldIndexes[column]);
}

int TDataSetModel::columnOf(const QString &fieldName) const {
    for (int c = 0; c < m_fieldIndexes.size(); ++c)
        if (TField *f = fieldAt(c);
            f && f->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int TDataSetModel::currentRow() const {
    TDataSet *ds = dataSet();
    return ds && ds->Active() ? ds->RecNo() - 1 : -1;
}

void TDataSetModel::setCurrentRow(int row) {
    TDataSet *ds = dataSet();
    // Stopping when the row is already current keeps a view that follows currentRowChanged and
    // calls back here from going round in circles.
    if (!ds || !ds->Active() || row < 0 || row >= ds->FetchedCount() || row == currentRow())
        return;
    try {
        ds->setRecNo(row + 1);
    } catch (const Exception &e) {
        emit editFailed(e.Message());
    }
}

int TDataSetModel::rowCount(const QModelIndex &parent) const {
    TDataSet *ds = dataSet();
    return parent.isValid() || !ds || !ds->Active() ? 0 : ds->FetchedCount();
}

int TDataSetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_fieldIndexes.size());
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const {
    TField *f = fieldAt(index.column());
    TDataSet *ds = dataSet();
    if (!f || !ds || !index.isValid() || index.row() >= ds->FetchedCount())
        return {};
    // Reads the cell by row number without moving the cursor, so painting does not disturb the
    // current record; the field only supplies position and formatting.
    const QVariant value = ds->valueAt(index.row(), f->Index());
    switch (role) {
    case Qt::DisplayRole:
        return f->displayTextOf(value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (f->Alignment() == taRightJustify
                 ? Qt::AlignRight
                 : (f->Alignment() == taCenter ? Qt::AlignHCenter : Qt::AlignLeft)));
    default:
        return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    TField *f = fieldAt(section);
    return f ? QVariant(f->DisplayLabel()) : QVariant();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    if (TField *f = fieldAt(index.column()); f && !f->ReadOnly())
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    TField *f = fieldAt(index.column());
    TDataSet *ds = dataSet();
    if (role != Qt::EditRole || !f || !ds || !ds->Active() || f->ReadOnly() ||
        index.row() >= ds->FetchedCount())
        return false;
    try {
        // Edit and setValue work on the current record, so the cursor must be on the edited row
        // first. RecNo counts from 1: model row 4 is RecNo 5.
        if (ds->RecNo() - 1 != index.row())
            ds->setRecNo(index.row() + 1);
        ds->Edit();
        f->setValue(value);
        ds->Post();
        return true;
    } catch (const Exception &e) {
        // Cancel may raise as well; that second error is swallowed so that the first one, the
        // reason for the refusal, reaches editFailed.
        try {
            ds->Cancel();
        } catch (const Exception &) {
        }
        emit editFailed(e.Message());
        return false;
    }
}

bool TDataSetModel::canFetchMore(const QModelIndex &parent) const {
    TDataSet *ds = dataSet();
    return !parent.isValid() && !m_fetchFailed && ds && ds->Active() && !ds->AllFetched();
}

void TDataSetModel::fetchMore(const QModelIndex &parent) {
    if (!canFetchMore(parent))
        return;
    try {
        dataSet()->FetchMore();
    } catch (const Exception &e) {
        m_fetchFailed = true;
        emit editFailed(e.Message());
    }
}
