#pragma once
// The rows of a result kept in memory with a cursor, edit buffer, in-memory filter and cached
// updates: the behaviour every dataset shares. A subclass supplies the rows (InternalOpen) and
// writes changes (ApplyChanges); TFDQuery does both against the server. Owns its fields; attached
// TDataSource objects are told of every change unless DisableControls is in effect. Misuse (closed
// dataset, not in edit mode, field not found, bad filter) and failed writes raise EDatabaseError;
// the dataset is left as it was.
#include "TField.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class FilterExpression;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
enum TFilterOption { foCaseInsensitive = 1 };
enum class TDataEvent {
    FieldChange,
    RecordChange,
    DataSetChange,
    Scroll,
    StateChange,
    RowsAboutToBeFetched, // row = how many rows are about to be appended to the view
    RowsFetched
};
using TBookmark = qint64; // -1 = none

// One row to write: what it held (oldValues, the stored row) and what it holds now.
struct TRecordChange {
    TUpdateStatus status = usUnmodified;
    QVector<QVariant> oldValues;
    QVector<QVariant> newValues;
    QVector<bool>
        changed; // per field: new differs from old (every non-null field of an inserted row)
    // Filled by the writer for inserted rows: the row as the server stored it (defaults, serials).
    QVector<QVariant> returned;
};

// Description of one column handed over by InternalOpen.
struct TFieldDef {
    QString name;
    TFieldType type = ftUnknown;
    int size = 0;
    int precision = 15;
    unsigned originTable = 0;
    int originColumn = 0;
};

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    void Open();
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void setActive(bool value) { value ? Open() : Close(); }
    TDataSetState State() const { return m_state; }

    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int index) const;
    TField *FieldByName(const QString &name) const; // raises "Field 'x' not found"
    TField *FindField(const QString &name) const;   // nullptr when missing; names ignore case

    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // Every row of the result, the ones an on-demand result still holds on the server included
    // (counting them may need a round trip).
    int RecordCount() const;
    // Whether RecordCount answers without asking the server.
    bool CountKnown() const { return !Active() || m_unfetched >= 0; }
    // Works the count out without blocking where the dataset can (rows read on demand): `counted`
    // runs on this thread once RecordCount knows it, or once the attempt failed (the next fetch
    // then says why). Needs an event loop.
    void CountInBackground(std::function<void()> counted);
    int RecNo() const { return m_cur + 1; } // 1-based; 0 when empty
    void setRecNo(int value);
    bool IsEmpty() const { return m_view.isEmpty() && m_unfetched == 0; }

    // On-demand results (see InternalFetch): the rows already in memory, which a grid can show
    // without a round trip, and bringing in more. Moving past the last fetched row fetches the
    // next ones; Last, Locate, Append and filtering fetch them all first.
    int FetchedCount() const { return int(m_view.size()); }
    bool AllFetched() const { return m_unfetched == 0; }
    // Appends the next rows (at most `count`; 0 = the dataset's own chunk, -1 = all) and returns
    // how many.
    int FetchMore(int count = 0);
    void FetchAll();
    // keyFields "a;b" with one value or a QVariantList of values; moves to the first match.
    bool Locate(const QString &keyFields, const QVariant &keyValues, int options = 0);
    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark bookmark) const;
    void GotoBookmark(TBookmark bookmark);

    void Edit();
    void Insert();
    void Append();
    // Without cached updates the change is written at once; if that fails the dataset stays in edit
    // mode.
    void Post();
    void Cancel();
    void Delete();
    // A field was assigned since Edit/Insert.
    bool Modified() const { return m_modified; }

    const QString &Filter() const { return m_filterText; }
    void setFilter(const QString &expression);
    bool Filtered() const { return m_filtered; }
    void setFiltered(bool value);
    int FilterOptions() const { return m_filterOptions; }
    void setFilterOptions(int options);

    bool CachedUpdates() const { return m_cached; }
    void setCachedUpdates(bool value);
    bool UpdatesPending() const { return !m_changeLog.empty(); }
    // Writes every pending change in one transaction (a savepoint inside the caller's). Any failure
    // undoes the whole apply, keeps every change pending and raises; maxErrors is accepted for the
    // familiar call shape only, since PostgreSQL aborts a transaction at its first failed
    // statement. Returns 0.
    int ApplyUpdates(int maxErrors = -1);
    // Forgets the change log: the current values become the stored ones.
    void CommitUpdates();
    // Puts every changed row back as it was fetched or last committed.
    void CancelUpdates();
    TUpdateStatus UpdateStatus() const;

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    std::function<void(TDataSet &)> BeforePost, AfterPost, AfterScroll, AfterOpen, AfterClose,
        AfterCancel, AfterEdit, AfterInsert, AfterDelete, OnNewRecord;

    // For grids: the value of a field in a row of the current view (0-based) without moving the
    // cursor.
    QVariant valueAt(int row, int field) const;

protected:
    // Produce the columns and rows; raise to abort Open.
    virtual void InternalOpen(std::vector<TFieldDef> &defs,
                              std::vector<QVector<QVariant>> &rows) = 0;
    virtual void InternalClose() {}
    // On-demand results: InternalOpen hands over the first rows and says with setUnfetched how many
    // are left (-1: some, not yet counted); InternalFetch produces up to `max` more (0 = its own
    // chunk, -1 = all) and updates the count; InternalCount replaces an unknown count by the real
    // one.
    virtual void InternalFetch(std::vector<QVector<QVariant>> &rows, int max);
    virtual void InternalCount() {}
    virtual void InternalCountInBackground(std::function<void()> counted) {
        InternalCount();
        counted();
    }
    void setUnfetched(int count) { m_unfetched = count; }
    int Unfetched() const { return m_unfetched; }
    // Write the changes in order, all or nothing; raise on failure. Inserted rows may fill
    // `returned`.
    virtual void ApplyChanges(std::vector<TRecordChange> &changes) = 0;
    void checkActive() const;

private:
    friend class TField;
    friend class TDataSource;
    struct Record {
        QVector<QVariant> values;
        QVector<QVariant> original;
        TUpdateStatus status = usUnmodified;
        bool applied = false;
        bool dead = false;
        bool logged = false; // listed in m_changeLog
    };

    QVariant fieldValue(int field) const;
    QVariant fieldOldValue(int field) const;
    void setFieldValue(int field, const QVariant &value);
    int currentRecord() const { return m_cur >= 0 ? m_view[m_cur] : -1; }
    bool passes(int record) const;
    void rebuildView(int keepRecord);
    void compileFilter(const QString &text, bool on);
    void moveTo(int position);
    void beginInsert(int position);
    void checkBrowse();
    void ensureFetched(int rows);
    void markChanged(int record);
    TRecordChange changeFor(int record, const QVector<QVariant> &newValues,
                            TUpdateStatus status) const;
    void notify(TDataEvent event, TField *field = nullptr, int row = -1);
    void attach(TDataSource *source);
    void detach(TDataSource *source);

    std::vector<std::unique_ptr<TField>> m_fields;
    std::vector<Record> m_records;
    QVector<int> m_order; // every record id in display order (an insert goes in at the cursor)
    QVector<int> m_view;  // the visible ones: alive, not deleted, passing the filter
    int m_cur = -1;
    bool m_bof = true, m_eof = true;
    TDataSetState m_state = dsInactive;
    QVector<QVariant> m_buffer;
    int m_editRecord = -1;
    bool m_modified = false;
    QString m_filterText;
    bool m_filtered = false;
    int m_filterOptions = 0;
    std::unique_ptr<FilterExpression> m_filter;
    bool m_cached = false;
    std::vector<int> m_changeLog; // record ids in order of their first change
    int m_disableCount = 0;
    bool m_pendingNotify = false;
    std::vector<TDataSource *> m_sources;
    int m_unfetched = 0; // rows of an on-demand result not yet in m_records; -1 = not yet counted
};
