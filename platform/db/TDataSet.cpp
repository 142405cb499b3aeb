/*
 * Keeps rows in m_records, where a row's index is its id; m_order puts the ids in display order,
 * m_view lists those the cursor moves through, and m_cur is a position in m_view. Edits go into
 * m_buffer and reach the record in Post, which either writes them through ApplyChanges at once or
 * logs the row in m_changeLog for ApplyUpdates. CommitUpdates or CancelUpdates then empties the
 * log. Cursor moves first settle an open edit through checkBrowse, and fetch the rows they need
 * before they look at the size of m_view.
 */
#include "TDataSet.h"

#include "EDatabaseError.h"
#include "FilterExpression.h"
#include "TDataSource.h"

#include <algorithm>

namespace {
bool isNull(const QVariant &v) {
    return !v.isValid() || v.isNull();
}

// Null equals null here, unlike in SQL, so a field that was null and stays null is not reported as
// changed; null against 0 is a change.
bool sameValue(const QVariant &a, const QVariant &b) {
    if (isNull(a) || isNull(b))
        return isNull(a) == isNull(b);
    return a == b;
}
} // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
    // The loop walks a copy, so a source that detaches itself during the call does not invalidate
    // the iteration.
    for (TDataSource *s : std::vector<TDataSource *>(m_sources))
        s->datasetGone();
}

void TDataSet::checkActive() const {
    if (m_state == dsInactive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// ---- opening and closing -----------------------------------------------------------------------

void TDataSet::Open() {
    if (Active())
        return;
    std::vector<TFieldDef> defs;
    std::vector<QVector<QVariant>> rows;
    // Reset before InternalOpen, which may set it through setUnfetched; a subclass that hands over
    // the whole result can leave it at 0, meaning nothing is left to fetch.
    m_unfetched = 0;
    InternalOpen(defs, rows);

    // Fields keep their identity (and the settings made on them) across re-opens by name.
    std::vector<std::unique_ptr<TField>> fields;
    for (const TFieldDef &d : defs) {
        std::unique_ptr<TField> f;
        for (auto &old : m_fields)
            if (old && old->FieldName().compare(d.name, Qt::CaseInsensitive) == 0) {
                // Moving the field out leaves an empty slot that the test above skips, so two
                // columns with the same name get two separate fields.
                f = std::move(old);
                break;
            }
        if (f)
            f->redefine(d.type, d.size, d.precision);
        else
            f = std::make_unique<TField>(this, d.name, d.type, d.size, d.precision);
        f->m_index = int(fields.size());
        f->m_originTable = d.originTable;
        f->m_originColumn = d.originColumn;
        fields.push_back(std::move(f));
    }
    // Old fields that no column claimed are destroyed here, and pointers to them become invalid.
    m_fields = std::move(fields);

    m_records.clear();
    m_records.reserve(rows.size());
    m_order.clear();
    for (auto &row : rows) {
        m_order.append(int(m_records.size()));
        m_records.push_back(Record{std::move(row), {}, usUnmodified, false, false, false});
    }
    m_changeLog.clear();
    m_state = dsBrowse;
    m_editRecord = -1;
    m_modified = false;
    m_filter.reset();
    // The filter text can only be compiled now, because its names are resolved against the fields
    // just built. If that fails, the dataset is closed again before the error goes on.
    if (m_filtered && !m_filterText.trimmed().isEmpty()) {
        try {
            compileFilter(m_filterText, true);
        } catch (...) {
            Close();
            throw;
        }
    }
    rebuildView(-1);
    if (m_filter) {
        // A filter sees every row, so an on-demand result comes in whole.
        const bool pending = m_pendingNotify;
        ++m_disableCount;
        try {
            FetchAll();
        } catch (...) {
            --m_disableCount;
            m_pendingNotify = pending;
            Close();
            throw;
        }
        --m_disableCount;
        m_pendingNotify = pending;
    }
    m_cur = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    notify(TDataEvent::DataSetChange);
    notify(TDataEvent::StateChange);
    if (AfterOpen)
        AfterOpen(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void TDataSet::Close() {
    if (!Active())
        return;
    // Closing drops an open edit and unapplied cached changes without posting them. m_fields is
    // left alone, so field pointers stay valid while closed and the next Open can match the fields
    // by name.
    m_state = dsInactive;
    m_unfetched = 0;
    m_records.clear();
    m_order.clear();
    m_view.clear();
    m_changeLog.clear();
    m_buffer.clear();
    m_editRecord = -1;
    m_modified = false;
    m_cur = -1;
    m_bof = m_eof = true;
    m_filter.reset();
    InternalClose();
    notify(TDataEvent::DataSetChange);
    notify(TDataEvent::StateChange);
    if (AfterClose)
        AfterClose(*this);
}

// ---- on-demand rows
// ------------------------------------------------------------------------------

void TDataSet::InternalFetch(std::vector<QVector<QVariant>> & /*rows*/, int /*max*/) {}

int TDataSet::FetchMore(int count) {
    checkActive();
    if (m_unfetched == 0)
        return 0;
    std::vector<QVector<QVariant>> rows;
    // InternalFetch also updates m_unfetched, which the loops in FetchAll and ensureFetched test
    // after the call.
    InternalFetch(rows, count);
    if (rows.empty()) {
        // The server has no more rows than it gave.
        m_unfetched = 0;
        return 0;
    }
    const int fetched = int(rows.size());
    // Sent while m_view still has its old size and paired with RowsFetched below, so that a
    // listener such as a Qt item model can begin its insertion before the row count changes.
    notify(TDataEvent::RowsAboutToBeFetched, nullptr, fetched);
    for (auto &row : rows) {
        const int id = int(m_records.size());
        m_records.push_back(Record{std::move(row), {}, usUnmodified, false, false, false});
        m_order.append(id);
        m_view.append(id); // no filter is on while rows are still on the server
    }
    // The first rows to arrive in an empty view give the cursor a row to stand on.
    if (m_cur < 0 && !m_view.isEmpty())
        m_cur = 0;
    notify(TDataEvent::RowsFetched);
    return fetched;
}

void TDataSet::FetchAll() {
    checkActive();
    // The loop copes with an InternalFetch that returns less than asked. An empty fetch ends it,
    // since FetchMore then sets the count to 0 and returns 0.
    while (m_unfetched != 0 && FetchMore(-1) > 0) {
    }
}

// The argument is the view size wanted, not the number of rows to add. Next at position 4 asks for
// 6; with 5 rows in the view, FetchMore(1) is called. The loop stops early when the result runs
// out.
void TDataSet::ensureFetched(int rows) {
    while (m_view.size() < rows && m_unfetched != 0 &&
           FetchMore(std::max(0, rows - int(m_view.size()))) > 0) {
    }
}

int TDataSet::RecordCount() const {
    if (m_unfetched < 0 && Active()) {
        try {
            // The cast lets a const getter fill in a count that is worked out on first demand.
            const_cast<TDataSet *>(this)->InternalCount();
        } catch (const Exception &) {
            // The next fetch reports what went wrong; until then only the rows in memory count.
        }
    }
    // With 100 rows in the view and 250 left, the answer is 350. If counting failed and the count
    // is still -1, max() makes it 0 and the answer is 100.
    return int(m_view.size()) + std::max(0, m_unfetched);
}

// The callback can run before this method returns: at once when the count is known, or when
// starting the count raises. Callers must be ready for both.
void TDataSet::CountInBackground(std::function<void()> counted) {
    if (CountKnown()) {
        counted();
        return;
    }
    try {
        InternalCountInBackground(counted);
    } catch (const Exception &) {
        // As RecordCount: the next fetch reports what went wrong.
        counted();
    }
}

// ---- fields
// --------------------------------------------------------------------------------------

TField *TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError(
            QStringLiteral("Field index %1 out of range (%2 fields)").arg(index).arg(FieldCount()));
    return m_fields[index].get();
}

// Trims the wanted name and returns the first match, so of several columns with the same name the
// later ones can be reached by index only.
TField *TDataSet::FindField(const QString &name) const {
    const QString wanted = name.trimmed();
    for (const auto &f : m_fields)
        if (f->FieldName().compare(wanted, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &name) const {
    if (TField *f = FindField(name))
        return f;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

QVariant TDataSet::fieldValue(int field) const {
    checkActive();
    if (field < 0 || field >= FieldCount())
        throw EDatabaseError(QStringLiteral("Field index %1 out of range").arg(field));
    // During an edit the buffer answers, so a field reads back what was just assigned while the
    // record still holds the old value.
    if (m_state == dsEdit || m_state == dsInsert)
        return m_buffer.value(field);
    const int rec = currentRecord();
    return rec < 0 ? QVariant() : m_records[rec].values.value(field);
}

QVariant TDataSet::fieldOldValue(int field) const {
    checkActive();
    const int rec = currentRecord();
    if (rec < 0)
        return {};
    const Record &r = m_records[rec];
    // For a row fetched as 10 and changed to 20 in the cache this gives 10. A cached insert has an
    // empty original, and value() past the end of a vector yields an invalid QVariant, so its old
    // values read as null.
    return (r.status == usUnmodified ? r.values : r.original).value(field);
}

void TDataSet::setFieldValue(int field, const QVariant &value) {
    checkActive();
    TField *f = Fields(field);
    if (m_state != dsEdit && m_state != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (f->ReadOnly())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f->FieldName()));
    // The record itself stays untouched until Post, which is why Cancel can undo an edit by
    // dropping the buffer. Assigning an equal value also sets m_modified; Post does the
    // comparison.
    m_buffer[field] = value;
    m_modified = true;
    notify(TDataEvent::FieldChange, f, m_cur);
}

QVariant TDataSet::valueAt(int row, int field) const {
    // Out-of-range positions give an invalid QVariant instead of raising, unlike fieldValue.
    if (row < 0 || row >= m_view.size() || field < 0 || field >= FieldCount())
        return {};
    if (row == m_cur && (m_state == dsEdit || m_state == dsInsert))
        return m_buffer.value(field);
    return m_records[m_view[row]].values.value(field);
}

// ---- cursor
// --------------------------------------------------------------------------------------

void TDataSet::checkBrowse() {
    checkActive();
    // Leaving a row posts it if a field was assigned and otherwise cancels, so an untouched new
    // row disappears. If Post raises, the caller's move does not take place and the row stays in
    // edit mode.
    if (m_state == dsEdit || m_state == dsInsert) {
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::moveTo(int position) {
    m_cur = m_view.isEmpty() ? -1 : std::clamp(position, 0, int(m_view.size()) - 1);
    // Both flags are cleared here, so a caller that lands on an end has to set its flag after this
    // call.
    m_bof = m_eof = false;
    notify(TDataEvent::Scroll, nullptr, m_cur);
    if (AfterScroll)
        AfterScroll(*this);
}

void TDataSet::First() {
    checkBrowse();
    ensureFetched(1);
    moveTo(0);
    m_bof = true;
    m_eof = m_view.isEmpty();
}

void TDataSet::Last() {
    checkBrowse();
    // The last row is known only when the whole result is in memory.
    FetchAll();
    moveTo(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.isEmpty();
}

void TDataSet::Next() {
    checkBrowse();
    // The next row is at m_cur + 1, so the view needs m_cur + 2 rows. Eof is set by the step
    // beyond the last row, not by reaching it, so a loop that runs until Eof still handles the
    // last row.
    ensureFetched(m_cur + 2);
    if (m_cur + 1 < m_view.size())
        moveTo(m_cur + 1);
    else
        m_eof = true;
}

void TDataSet::Prior() {
    checkBrowse();
    if (m_cur > 0)
        moveTo(m_cur - 1);
    else
        m_bof = true;
}

int TDataSet::MoveBy(int distance) {
    checkBrowse();
    const int from = m_cur;
    int target = m_cur + distance;
    // A backward move gives a target below the current view size, so nothing is fetched for it.
    ensureFetched(target + 1);
    if (m_view.isEmpty())
        return 0;
    // With 5 rows and the cursor at 3, MoveBy(4) aims at 7, is cut back to 4, sets Eof and returns
    // 1, the distance really moved. If the cursor is already on the end row, just the flag changes
    // and no scroll is reported.
    if (target >= m_view.size()) {
        target = int(m_view.size()) - 1;
        if (target != from)
            moveTo(target);
        m_eof = true;
    } else if (target < 0) {
        target = 0;
        if (target != from)
            moveTo(target);
        m_bof = true;
    } else if (target != from) {
        moveTo(target);
    }
    return target - from;
}

void TDataSet::setRecNo(int value) {
    checkBrowse();
    // Record numbers are 1-based, so record n needs n rows. The range check follows the fetch,
    // because the view may not have been long enough before it.
    ensureFetched(value);
    if (value < 1 || value > m_view.size())
        throw EDatabaseError(QStringLiteral("Record number %1 out of range").arg(value));
    moveTo(value - 1);
}

bool TDataSet::Locate(const QString &keyFields, const QVariant &keyValues, int options) {
    checkBrowse();
    FetchAll();
    QVector<TField *> keys;
    for (const QString &name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.append(FieldByName(name));
    if (keys.isEmpty())
        return false;
    // A single key takes keyValues as it stands. Several keys need a list of equal length: "a;b"
    // with one value raises.
    const QVariantList values = keys.size() == 1 ? QVariantList{keyValues} : keyValues.toList();
    if (values.size() != keys.size())
        throw EDatabaseError(QStringLiteral("Locate needs %1 key values").arg(keys.size()));
    const Qt::CaseSensitivity cs =
        (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < m_view.size(); ++row) {
        const Record &r = m_records[m_view[row]];
        bool all = true;
        for (int k = 0; k < keys.size() && all; ++k) {
            const QVariant have = r.values.value(keys[k]->Index());
            const QVariant &want = values[k];
            // A null key value matches null fields, and a null on one side alone is a mismatch.
            if (isNull(have) || isNull(want)) {
                all = isNull(have) && isNull(want);
            } else if (want.typeId() == QMetaType::QString) {
                // A string key is compared with the field's text, so it can also match a field
                // that is not a string. With loPartialKey, "Sm" finds "Smith".
                const QString text = keys[k]->textOf(have);
                all = (options & loPartialKey) ? text.startsWith(want.toString(), cs)
                                               : text.compare(want.toString(), cs) == 0;
            } else {
                try {
                    // Other keys are converted to the field's type before comparing; a value that
                    // cannot be converted counts as no match instead of ending the search with an
                    // error.
                    all = keys[k]->convert(want) == have;
                } catch (const Exception &) {
                    all = false;
                }
            }
        }
        if (all) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

TBookmark TDataSet::GetBookmark() const {
    // A bookmark is a record id, not a position, so it still finds its row after inserts, deletes
    // or a filter change, as long as the row is in the view. Ids start again at 0 on re-open, so a
    // bookmark must not be kept across one.
    return currentRecord();
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const {
    return bookmark >= 0 && m_view.contains(int(bookmark));
}

void TDataSet::GotoBookmark(TBookmark bookmark) {
    checkBrowse();
    // Looked up after checkBrowse, because settling an open edit can change the view and with it
    // the row's position.
    const int row = bookmark >= 0 ? int(m_view.indexOf(int(bookmark))) : -1;
    if (row < 0)
        throw EDatabaseError(QStringLiteral("Record not found"));
    moveTo(row);
}

// ---- editing
// -------------------------------------------------------------------------------------

void TDataSet::Edit() {
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    // With no row to edit, Edit starts a new one, so the state afterwards can be dsInsert.
    if (m_view.isEmpty()) {
        Append();
        return;
    }
    m_editRecord = currentRecord();
    m_buffer = m_records[m_editRecord].values;
    m_modified = false;
    m_state = dsEdit;
    notify(TDataEvent::StateChange);
    if (AfterEdit)
        AfterEdit(*this);
}

void TDataSet::beginInsert(int position) {
    checkBrowse();
    const int id = int(m_records.size());
    // The new record goes at the end of m_records, whatever its display position, so existing ids
    // keep their meaning. It holds nulls until Post fills it from the buffer.
    m_records.push_back(
        Record{QVector<QVariant>(FieldCount()), {}, usUnmodified, false, false, false});
    const int viewPos = std::clamp(position, 0, int(m_view.size()));
    // The view can leave out ids that m_order holds, so the position is translated through the id.
    // With order 0,1,2,3 and view 0,2,3, inserting id 4 at view position 1 finds id 2 at order
    // position 2 and gives order 0,1,4,2,3 and view 0,4,2,3.
    const int orderPos =
        viewPos < m_view.size() ? int(m_order.indexOf(m_view[viewPos])) : int(m_order.size());
    m_order.insert(orderPos, id);
    m_view.insert(viewPos, id);
    m_cur = viewPos;
    m_bof = m_eof = false;
    m_editRecord = id;
    m_buffer = QVector<QVariant>(FieldCount());
    // Cleared before OnNewRecord runs, so defaults assigned in that handler count as a
    // modification and checkBrowse will post the row.
    m_modified = false;
    m_state = dsInsert;
    notify(TDataEvent::DataSetChange);
    notify(TDataEvent::StateChange);
    if (OnNewRecord)
        OnNewRecord(*this);
    if (AfterInsert)
        AfterInsert(*this);
}

void TDataSet::Insert() {
    checkBrowse();
    beginInsert(m_cur < 0 ? 0 : m_cur);
}

void TDataSet::Append() {
    checkBrowse();
    // Fetching first puts the new row behind the last row of the result and leaves no later fetch
    // to append rows after it.
    FetchAll();
    beginInsert(int(m_view.size()));
}

// Describes one write as the step from the row the server holds to the new one. A row fetched as
// 10 and changed in the cache to 20, then 30, yields old 10 and new 30, because the original is
// kept from the first change.
TRecordChange TDataSet::changeFor(int record, const QVector<QVariant> &newValues,
                                  TUpdateStatus status) const {
    TRecordChange c;
    c.status = status;
    const Record &r = m_records[record];
    if (status == usInserted)
        c.oldValues = QVector<QVariant>(FieldCount());
    else
        c.oldValues = r.status == usUnmodified ? r.values : r.original;
    c.newValues = newValues;
    c.changed.resize(FieldCount());
    for (int i = 0; i < FieldCount(); ++i)
        c.changed[i] = status == usInserted ? !isNull(newValues.value(i))
                                            : !sameValue(c.oldValues.value(i), newValues.value(i));
    return c;
}

// Must be called while r.values still holds the old row, which it saves as the original. An
// unapplied insert passes both branches unchanged, so later edits become part of the same insert,
// and a row already modified keeps its first original. The logged flag keeps an id from entering
// the log twice.
void TDataSet::markChanged(int record) {
    Record &r = m_records[record];
    // A row already written in this apply cycle is changed again: from now on the server holds its
    // current values, so the next apply must update (not re-insert) from them.
    if (r.applied) {
        r.original = r.values;
        r.status = usModified;
    } else if (r.status == usUnmodified) {
        r.original = r.values;
        r.status = usModified;
    }
    r.applied = false;
    if (!r.logged) {
        r.logged = true;
        m_changeLog.push_back(record);
    }
}

void TDataSet::Post() {
    checkActive();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    // Runs before the comparison, so values the handler assigns are written too. If it raises, the
    // edit stays open.
    if (BeforePost)
        BeforePost(*this);
    const int rec = m_editRecord;
    Record &r = m_records[rec];
    if (m_state == dsEdit) {
        // Compare with what the row holds now, so that an unchanged Post writes nothing.
        bool any = false;
        for (int i = 0; i < FieldCount(); ++i)
            any |= !sameValue(r.values.value(i), m_buffer.value(i));
        if (any && !m_cached) {
            std::vector<TRecordChange> one{changeFor(rec, m_buffer, usModified)};
            ApplyChanges(one); // raises: the row stays in edit mode with the typed values
        }
        // This has to come before the assignment below, or the original would be a copy of the new
        // values.
        if (any && m_cached)
            markChanged(rec);
        r.values = m_buffer;
    } else {
        if (!m_cached) {
            std::vector<TRecordChange> one{changeFor(rec, m_buffer, usInserted)};
            ApplyChanges(one);
            // A returned row is taken over only if it has one value per field; otherwise the typed
            // values stand.
            r.values =
                one.front().returned.size() == FieldCount() ? one.front().returned : m_buffer;
        } else {
            r.values = m_buffer;
            // New rows are logged here and not through markChanged, which would turn their
            // unmodified status into usModified and so into an update.
            r.status = usInserted;
            r.applied = false;
            r.logged = true;
            m_changeLog.push_back(rec);
        }
    }
    // State and buffer are reset before sources are told, so that a listener reading values gets
    // the stored record.
    m_state = dsBrowse;
    m_editRecord = -1;
    m_buffer.clear();
    m_modified = false;
    // The posted row may no longer match the filter. The cursor follows it if it is still visible
    // and otherwise stays near its old position. Without a filter the view cannot change, and a
    // single-row event is enough.
    if (m_filtered && m_filter) {
        rebuildView(rec);
        notify(TDataEvent::DataSetChange);
    } else {
        notify(TDataEvent::RecordChange, nullptr, m_cur);
    }
    notify(TDataEvent::StateChange);
    if (AfterPost)
        AfterPost(*this);
}

void TDataSet::Cancel() {
    checkActive();
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    const bool inserting = m_state == dsInsert;
    const int rec = m_editRecord;
    m_state = dsBrowse;
    m_editRecord = -1;
    m_buffer.clear();
    m_modified = false;
    if (inserting) {
        // The slot is marked dead, not erased, because erasing it would shift the ids of later
        // records.
        m_records[rec].dead = true;
        m_order.removeOne(rec);
        m_view.removeOne(rec);
        // The cursor keeps its position, now taken by the following row, or steps back if the new
        // row was last: at position 2 with 2 rows left it goes to 1.
        m_cur = m_view.isEmpty() ? -1 : std::min(m_cur, int(m_view.size()) - 1);
        m_eof = m_bof = m_view.isEmpty();
        notify(TDataEvent::DataSetChange);
    } else {
        notify(TDataEvent::RecordChange, nullptr, m_cur);
    }
    notify(TDataEvent::StateChange);
    if (AfterCancel)
        AfterCancel(*this);
}

void TDataSet::Delete() {
    checkActive();
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    // Values typed but not posted are discarded, so the deletion is based on the stored row.
    if (m_state == dsEdit)
        Cancel();
    if (m_view.isEmpty())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const int rec = currentRecord();
    Record &r = m_records[rec];
    if (!m_cached) {
        std::vector<TRecordChange> one{changeFor(rec, r.values, usDeleted)};
        ApplyChanges(one);
        r.dead = true;
    } else if (r.status == usInserted && !r.applied) {
        r.dead = true;
        r.logged = false;
        m_changeLog.erase(std::remove(m_changeLog.begin(), m_changeLog.end(), rec),
                          m_changeLog.end());
    } else {
        // The order matters: markChanged saves the original and may set usModified, which the next
        // line replaces. For an insert already applied, the current values become the original, so
        // a deletion is written.
        markChanged(rec);
        r.status = usDeleted;
    }
    const int at = m_cur;
    rebuildView(-1);
    const bool pending = m_pendingNotify;
    ++m_disableCount;
    try {
        // Brings the following row into the gap when the last fetched row was deleted. With 100
        // rows in memory and position 99 deleted, 99 remain, 100 are wanted and one more is
        // requested. The events are held back as in Open, since a DataSetChange follows.
        ensureFetched(at + 1);
    } catch (...) {
        --m_disableCount;
        m_pendingNotify = pending;
        throw;
    }
    --m_disableCount;
    m_pendingNotify = pending;
    m_cur = m_view.isEmpty() ? -1 : std::min(at, int(m_view.size()) - 1);
    m_bof = m_eof = m_view.isEmpty();
    notify(TDataEvent::DataSetChange);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

// ---- cached updates
// ------------------------------------------------------------------------------

void TDataSet::setCachedUpdates(bool value) {
    if (value == m_cached)
        return;
    // Direct writes take r.values as the old row, which holds only while no record is in a changed
    // state; an empty log ensures that.
    if (!value && UpdatesPending())
        throw EDatabaseError(
            QStringLiteral("Cached updates are pending; apply or cancel them first"));
    m_cached = value;
}

int TDataSet::ApplyUpdates(int /*maxErrors*/) {
    // An open edit is posted first, so with cached updates on, its changes join the log before it
    // is read.
    checkBrowse();
    std::vector<TRecordChange> changes;
    std::vector<int> records;
    for (int rec : m_changeLog) {
        const Record &r = m_records[rec];
        if (r.applied || r.status == usUnmodified)
            continue;
        changes.push_back(changeFor(rec, r.values, r.status));
        records.push_back(rec);
    }
    if (changes.empty())
        return 0;
    ApplyChanges(changes);
    bool refreshed = false;
    for (size_t i = 0; i < records.size(); ++i) {
        Record &r = m_records[records[i]];
        // The row stays in the log, so UpdatesPending remains true until CommitUpdates, but the
        // flag keeps another ApplyUpdates from writing it again. Flags are set only after
        // ApplyChanges has returned for the whole batch.
        r.applied = true;
        if (r.status == usInserted && changes[i].returned.size() == FieldCount()) {
            r.values = changes[i].returned;
            refreshed = true;
        }
    }
    if (refreshed)
        notify(TDataEvent::DataSetChange);
    return 0;
}

void TDataSet::CommitUpdates() {
    for (int rec : m_changeLog) {
        Record &r = m_records[rec];
        // Must precede the status reset, or the deleted row would pass again at the next
        // rebuildView. No rebuild is needed here, since Delete already took the row out of the
        // view.
        if (r.status == usDeleted)
            r.dead = true;
        r.status = usUnmodified;
        r.original.clear();
        r.applied = false;
        r.logged = false;
    }
    m_changeLog.clear();
}

void TDataSet::CancelUpdates() {
    if (m_state == dsEdit || m_state == dsInsert)
        Cancel();
    if (m_changeLog.empty())
        return;
    // Remembered by id, so the cursor can return to the same row although rows before it may
    // appear or vanish.
    const int keep = currentRecord();
    for (int rec : m_changeLog) {
        Record &r = m_records[rec];
        if (r.status == usInserted) {
            r.dead = true;
            m_order.removeOne(rec);
        } else {
            // This covers deleted rows too: Delete leaves their id in m_order, so once the status
            // is reset the rebuild shows them at their old place.
            r.values = r.original;
        }
        r.status = usUnmodified;
        r.original.clear();
        r.applied = false;
        r.logged = false;
    }
    m_changeLog.clear();
    if (Active()) {
        rebuildView(keep);
        notify(TDataEvent::DataSetChange);
    }
}

TUpdateStatus TDataSet::UpdateStatus() const {
    const int rec = currentRecord();
    return rec < 0 ? usUnmodified : m_records[rec].status;
}

// ---- filter
// --------------------------------------------------------------------------------------

bool TDataSet::passes(int record) const {
    const Record &r = m_records[record];
    if (r.dead || r.status == usDeleted)
        return false;
    if (!m_filtered || !m_filter)
        return true;
    return m_filter->matches(r.values, (m_filterOptions & foCaseInsensitive) != 0);
}

void TDataSet::rebuildView(int keepRecord) {
    const int oldCur = m_cur;
    m_view.clear();
    for (int id : m_order)
        if (passes(id))
            m_view.append(id);
    // With a record id the cursor follows that record; with -1, or if the record is hidden, it
    // keeps its position within bounds. Position 7 with 5 rows left becomes 4.
    const int keep = keepRecord >= 0 ? int(m_view.indexOf(keepRecord)) : -1;
    if (m_view.isEmpty())
        m_cur = -1;
    else
        m_cur = keep >= 0 ? keep : std::clamp(oldCur, 0, int(m_view.size()) - 1);
    m_bof = m_eof = m_view.isEmpty();
}

void TDataSet::compileFilter(const QString &text, bool on) {
    if (!on || text.trimmed().isEmpty()) {
        m_filter.reset();
        return;
    }
    auto resolve = [this](const QString &name) {
        const TField *f = FindField(name);
        // Names are turned into field indexes here, with -1 for an unknown name. Since a re-open
        // can reorder the fields, Open discards the compiled filter and builds it again.
        return f ? f->Index() : -1;
    };
    m_filter = std::make_unique<FilterExpression>(text, resolve);
}

void TDataSet::setFilter(const QString &expression) {
    if (Active() && m_filtered) {
        checkBrowse();
        compileFilter(expression, true); // raises with the old filter still in place
        FetchAll();
        m_filterText = expression;
        // Comes after FetchAll, because fetched rows enter m_view without being tested.
        rebuildView(-1);
        First();
        notify(TDataEvent::DataSetChange);
        return;
    }
    // While closed or unfiltered, the text is stored unchecked; a mistake in it shows up when
    // filtering is turned on or the dataset is opened with it on.
    m_filterText = expression;
}

void TDataSet::setFiltered(bool value) {
    if (value == m_filtered)
        return;
    if (Active()) {
        checkBrowse();
        // Compiled before m_filtered changes, so a bad filter text raises with filtering still
        // off.
        compileFilter(m_filterText, value);
        if (value)
            FetchAll();
        m_filtered = value;
        rebuildView(-1);
        First();
        notify(TDataEvent::DataSetChange);
        return;
    }
    m_filtered = value;
}

void TDataSet::setFilterOptions(int options) {
    m_filterOptions = options;
    if (Active() && m_filtered) {
        checkBrowse();
        // No recompiling is needed, since passes hands the case option to the filter at each
        // match.
        rebuildView(-1);
        First();
        notify(TDataEvent::DataSetChange);
    }
}

// ---- notifications
// -------------------------------------------------------------------------------

void TDataSet::notify(TDataEvent event, TField *field, int row) {
    if (m_disableCount > 0) {
        // The details of a suppressed event are not kept, just the fact that something happened;
        // EnableControls makes up for it with a full refresh.
        m_pendingNotify = true;
        return;
    }
    for (TDataSource *s : std::vector<TDataSource *>(m_sources))
        s->DataEvent(event, field, row);
}

void TDataSet::DisableControls() {
    ++m_disableCount;
}

void TDataSet::EnableControls() {
    // An unmatched call is ignored, which keeps the count from going negative. With nested calls,
    // the refresh is sent when the outermost one ends, and then only if an event was held back.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        notify(TDataEvent::DataSetChange);
        notify(TDataEvent::StateChange);
    }
}

void TDataSet::attach(TDataSource *source) {
    // Attaching twice has no further effect, so a source does not receive the same event twice.
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end())
        m_sources.push_back(source);
}

void TDataSet::detach(TDataSource *source) {
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}
