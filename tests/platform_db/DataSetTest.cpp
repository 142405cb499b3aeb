#include "MemoryDataSet.h"
#include "TDataSource.h"

#include <gtest/gtest.h>

namespace {
class DataSet : public ::testing::Test {
protected:
    void SetUp() override {
        ds.defs = {def("id", ftInteger), def("nome", ftWideString, 20), def("valor", ftFloat)};
        ds.rows = {{1, QStringLiteral("a"), 1.5},
                   {2, QStringLiteral("b"), 2.5},
                   {3, QStringLiteral("c"), 3.5}};
        ds.Open();
    }
    TField *id() { return ds.FieldByName(QStringLiteral("id")); }
    TField *nome() { return ds.FieldByName(QStringLiteral("nome")); }

    MemoryDataSet ds;
};

// Catches off-by-one cursor flags: the walk "First; while not Eof: ...; Next" must see every row
// once.
TEST_F(DataSet, CursorWalksEveryRowOnce) {
    QList<int> seen;
    for (ds.First(); !ds.Eof(); ds.Next())
        seen << id()->AsInteger();
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(ds.RecNo(), 3);
    ds.Last();
    EXPECT_TRUE(ds.Eof());
    ds.Prior();
    EXPECT_EQ(id()->AsInteger(), 2);
    EXPECT_FALSE(ds.Bof());
    EXPECT_EQ(ds.MoveBy(-5), -1);
    EXPECT_TRUE(ds.Bof());
    ds.setRecNo(3);
    EXPECT_EQ(id()->AsInteger(), 3);
    EXPECT_THROW(ds.setRecNo(4), EDatabaseError);

    MemoryDataSet empty;
    empty.defs = ds.defs;
    empty.Open();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Fields(0)->IsNull());
    EXPECT_THROW(empty.Delete(), EDatabaseError);
}

// Catches Locate/bookmarks that miss rows or land on the wrong one ("remember the row, walk,
// return").
TEST_F(DataSet, LocateAndBookmarks) {
    EXPECT_TRUE(ds.Locate(QStringLiteral("nome"), QStringLiteral("B"), loCaseInsensitive));
    EXPECT_EQ(id()->AsInteger(), 2);
    EXPECT_TRUE(ds.Locate(QStringLiteral("id;nome"), QVariantList{3, QStringLiteral("c")}));
    EXPECT_FALSE(ds.Locate(QStringLiteral("id"), 9));
    EXPECT_EQ(id()->AsInteger(), 3) << "a failed Locate does not move";
    const TBookmark mark = ds.GetBookmark();
    ds.First();
    ds.GotoBookmark(mark);
    EXPECT_EQ(id()->AsInteger(), 3);
}

// Catches writes of unchanged columns, and a refused write that loses the typed values.
TEST_F(DataSet, PostWritesChangedFieldsAndKeepsEditsWhenRefused) {
    ds.Edit();
    ds.Post();
    EXPECT_EQ(ds.applyCalls, 0) << "nothing changed, nothing written";

    ds.Edit();
    nome()->setAsString(QStringLiteral("novo"));
    ds.Post();
    ASSERT_EQ(ds.written.size(), 1u);
    EXPECT_EQ(ds.written[0].status, usModified);
    EXPECT_EQ(ds.written[0].changed, (QVector<bool>{false, true, false}));
    EXPECT_EQ(ds.written[0].oldValues[1].toString(), QStringLiteral("a"));

    ds.refuse = true;
    ds.Edit();
    nome()->setAsString(QStringLiteral("recusado"));
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), dsEdit);
    EXPECT_EQ(nome()->AsString(), QStringLiteral("recusado"));
    ds.Cancel();
    EXPECT_EQ(nome()->AsString(), QStringLiteral("novo"));
}

// Catches cached edits that reach the writer early, get lost on failure, or are not restored on
// cancel.
TEST_F(DataSet, CachedUpdatesLifecycle) {
    ds.setCachedUpdates(true);
    ds.First();
    ds.Edit();
    nome()->setAsString(QStringLiteral("x"));
    ds.Post();
    ds.Append();
    id()->setAsInteger(4);
    ds.Post();
    ds.setRecNo(2);
    ds.Delete();
    EXPECT_EQ(ds.applyCalls, 0);
    EXPECT_TRUE(ds.UpdatesPending());
    EXPECT_EQ(ds.RecordCount(), 3);

    ds.refuse = true;
    EXPECT_THROW(ds.ApplyUpdates(-1), EDatabaseError);
    EXPECT_TRUE(ds.UpdatesPending()) << "a failed apply keeps every change";

    ds.refuse = false;
    EXPECT_EQ(ds.ApplyUpdates(-1), 0);
    ASSERT_EQ(ds.written.size(), 3u);
    EXPECT_EQ(ds.written[0].status, usModified);
    EXPECT_EQ(ds.written[1].status, usInserted);
    EXPECT_EQ(ds.written[2].status, usDeleted);
    EXPECT_EQ(ds.written[2].oldValues[0].toInt(), 2);

    // Applied but not committed: a second apply writes nothing again.
    ds.written.clear();
    ds.ApplyUpdates(-1);
    EXPECT_TRUE(ds.written.empty());

    // Editing an applied insert afterwards becomes an update, never a second insert.
    ds.Last();
    ds.Edit();
    nome()->setAsString(QStringLiteral("d"));
    ds.Post();
    ds.ApplyUpdates(-1);
    ASSERT_EQ(ds.written.size(), 1u);
    EXPECT_EQ(ds.written[0].status, usModified);

    ds.CommitUpdates();
    EXPECT_FALSE(ds.UpdatesPending());
}

// Catches CancelUpdates leaving edited values, inserted rows or hiding deleted rows.
TEST_F(DataSet, CancelUpdatesRestoresFetchedRows) {
    ds.setCachedUpdates(true);
    ds.First();
    ds.Edit();
    nome()->setAsString(QStringLiteral("x"));
    ds.Post();
    ds.Append();
    id()->setAsInteger(9);
    ds.Post();
    ds.setRecNo(2);
    ds.Delete();
    EXPECT_THROW(ds.setCachedUpdates(false), EDatabaseError) << "pending changes would be lost";
    ds.CancelUpdates();
    QStringList names;
    for (ds.First(); !ds.Eof(); ds.Next())
        names << nome()->AsString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_FALSE(ds.UpdatesPending());
}

// Catches notifications reaching controls while they are disabled, or not at all afterwards.
TEST_F(DataSet, DisableControlsSuspendsNotifications) {
    TDataSource source(&ds);
    int resets = 0, records = 0, scrolls = 0;
    QObject::connect(&source, &TDataSource::dataSetChanged, [&] { ++resets; });
    QObject::connect(&source, &TDataSource::recordChanged, [&](int) { ++records; });
    QObject::connect(&source, &TDataSource::scrolled, [&](int) { ++scrolls; });

    ds.Next();
    EXPECT_EQ(scrolls, 1);
    ds.Edit();
    nome()->setAsString(QStringLiteral("z"));
    EXPECT_GE(records, 1);

    resets = records = scrolls = 0;
    ds.DisableControls();
    EXPECT_TRUE(ds.ControlsDisabled());
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        id()->setAsInteger(id()->AsInteger() + 10);
        ds.Post();
    }
    EXPECT_EQ(resets + records + scrolls, 0);
    ds.EnableControls();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(ds.ControlsDisabled());
}

// Catches event callbacks not firing where the data module relies on them (save on post).
TEST_F(DataSet, AfterPostRunsAfterEveryPost) {
    int posts = 0;
    ds.AfterPost = [&](TDataSet &d) {
        ++posts;
        EXPECT_EQ(d.State(), dsBrowse);
    };
    ds.Edit();
    nome()->setAsString(QStringLiteral("1"));
    ds.Post();
    ds.Edit();
    nome()->setAsString(QStringLiteral("2"));
    ds.Next(); // scrolling posts the pending edit
    EXPECT_EQ(posts, 2);
}
} // namespace
