/*
 * Exercises typed field access on a dataset that holds one field of each kind, with one row of
 * values and one of nulls. The tests reach fields by name and check reads, writes, lookup and
 * display settings. Reads follow the dataset's current row, and writes need Edit first. Expected
 * texts use Brazilian separators and date order.
 */
#include "EDatabaseError.h"
#include "MemoryDataSet.h"

#include <gtest/gtest.h>

namespace {
class Field : public ::testing::Test {
protected:
    void SetUp() override {
        ds.defs = {def("i", ftInteger),      def("s", ftWideString, 30), def("f", ftFloat),
                   def("d", ftDate),         def("dt", ftDateTime),      def("b", ftBoolean),
                   def("small", ftSmallint), def("memo", ftWideMemo)};
        // The blanks around 12 are deliberate: the integer read has to ignore them. The second row
        // is null in all eight columns, so one loop can check the null reads of every type.
        ds.rows = {{42, QStringLiteral("  12 "), 1234.5, QDate(2024, 12, 31),
                    QDateTime(QDate(2024, 12, 31), QTime(10, 30)), true, 7,
                    QStringLiteral("texto")},
                   {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                    QVariant(), QVariant()}};
        ds.Open();
    }
    // Looks the field up again on each call, so no test keeps a field pointer across a Close and
    // Open.
    TField *f(const char *name) { return ds.FieldByName(QString::fromLatin1(name)); }
    MemoryDataSet ds;
};

// Catches wrong typed reads (locale text, date-time values, nulls as zero/empty).
TEST_F(Field, TypedReads) {
    EXPECT_EQ(f("i")->AsString(), QStringLiteral("42"));
    EXPECT_EQ(f("s")->AsInteger(), 12);
    EXPECT_EQ(f("f")->AsString(), QStringLiteral("1234,5")) << "system separators (pt_BR)";
    // 1234.5 lies exactly between two integers; the even one, 1234, wins, where rounding half up
    // would give 1235.
    EXPECT_EQ(f("f")->AsInteger(), 1234) << "half to even";
    EXPECT_EQ(f("d")->AsString(), QStringLiteral("31/12/2024"));
    EXPECT_EQ(f("dt")->AsString(), QStringLiteral("31/12/2024 10:30:00"));
    // Date-times read as days counted from 30 December 1899, with the time as a fraction of a day:
    // 10:30 is 10.5 / 24 = 0.4375.
    EXPECT_DOUBLE_EQ(f("d")->AsDateTime(), 45657.0);
    EXPECT_DOUBLE_EQ(f("dt")->AsDateTime(), 45657.4375);
    EXPECT_TRUE(f("b")->AsBoolean());
    EXPECT_EQ(f("b")->AsString(), QStringLiteral("True"));
    EXPECT_EQ(f("memo")->AsString(), QStringLiteral("texto"));
    EXPECT_EQ(f("I")->FieldName(), QStringLiteral("i")) << "names ignore case";

    ds.Next();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        EXPECT_TRUE(ds.Fields(i)->IsNull());
        EXPECT_EQ(ds.Fields(i)->AsString(), QString());
        EXPECT_EQ(ds.Fields(i)->AsInteger(), 0);
    }
    // A null reads as 0.0, which is also a real moment, so only IsNull tells the two apart.
    EXPECT_EQ(f("dt")->AsDateTime(), 0.0);
    EXPECT_FALSE(f("b")->AsBoolean());
}

// Catches bad input being stored, clipped or wrapped instead of refused with a clear error.
TEST_F(Field, WritesConvertOrRefuse) {
    EXPECT_THROW(f("s")->setAsString(QStringLiteral("x")), EDatabaseError) << "not in edit mode";
    // This one edit stays open to the end of the test, so every refused write below must also
    // leave the dataset in edit mode for the writes after it.
    ds.Edit();
    f("i")->setAsString(QStringLiteral(" 17 "));
    EXPECT_EQ(f("i")->Value(), QVariant(17));
    // The dot groups thousands and the comma marks decimals, so this is 1234.56.
    f("f")->setAsString(QStringLiteral("1.234,56"));
    EXPECT_DOUBLE_EQ(f("f")->AsFloat(), 1234.56);
    f("d")->setAsString(QStringLiteral("01/02/2025"));
    EXPECT_EQ(f("d")->Value().toDate(), QDate(2025, 2, 1));
    f("b")->setAsString(QStringLiteral("S"));
    EXPECT_TRUE(f("b")->AsBoolean());
    // A number written to a text field becomes text with the system's decimal comma.
    f("s")->setAsFloat(2.5);
    EXPECT_EQ(f("s")->AsString(), QStringLiteral("2,5"));

    // Caught by hand because EXPECT_THROW checks only the type, and here the wording matters too;
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        f("i")->setAsString(QStringLiteral("12a"));
        ADD_FAILURE();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'12a' is not a valid integer value"));
    }
    EXPECT_THROW(f("f")->setAsString(QStringLiteral("abc")), EConvertError);
    EXPECT_THROW(f("d")->setAsString(QStringLiteral("31/02/2024")), EConvertError);
    // A 16-bit field ends at 32767; wrapped, 40000 would be stored as -25536.
    EXPECT_THROW(f("small")->setAsInteger(40000), EDatabaseError);
    // 17 was written before the refused "12a", so it must still be there.
    EXPECT_EQ(f("i")->AsInteger(), 17) << "a refused write leaves the value";

    f("memo")->setReadOnly(true);
    try {
        f("memo")->setAsString(QStringLiteral("y"));
        ADD_FAILURE();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'memo' cannot be modified"));
    }
    f("s")->Clear();
    EXPECT_TRUE(f("s")->IsNull());
}

// Catches missing-field lookups that crash or return the wrong field.
TEST_F(Field, LookupByName) {
    EXPECT_EQ(ds.FindField(QStringLiteral("nada")), nullptr);
    try {
        ds.FieldByName(QStringLiteral("nada"));
        ADD_FAILURE();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'nada' not found"));
    }
    ds.Close();
    EXPECT_THROW(f("i")->AsInteger(), EDatabaseError) << "closed dataset";
}

// Catches display settings that ignore their defaults or the format given.
TEST_F(Field, DisplaySettings) {
    EXPECT_EQ(f("s")->DisplayLabel(), QStringLiteral("s"));
    f("s")->setDisplayLabel(QStringLiteral("Nome"));
    EXPECT_EQ(f("s")->DisplayLabel(), QStringLiteral("Nome"));
    // A text field takes its width from its defined size, here 30; the integer field was given no
    // size and has a default.
    EXPECT_EQ(f("s")->DisplayWidth(), 30);
    EXPECT_EQ(f("i")->DisplayWidth(), 11);
    f("i")->setDisplayWidth(4);
    EXPECT_EQ(f("i")->DisplayWidth(), 4);
    f("f")->setDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(f("f")->DisplayText(), QStringLiteral("1.234,50"));
    // Between slashes mm is the month, and the given pattern overrides the locale's day-first
    // order.
    f("d")->setDisplayFormat(QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(f("d")->DisplayText(), QStringLiteral("12/31/2024"));
    EXPECT_EQ(f("f")->Alignment(), taRightJustify);
    EXPECT_EQ(f("s")->Alignment(), taLeftJustify);
    // Settings survive a re-open (the query keeps its fields by name).
    ds.Close();
    ds.Open();
    EXPECT_EQ(f("s")->DisplayLabel(), QStringLiteral("Nome"));
    EXPECT_EQ(f("i")->DisplayWidth(), 4);
}
} // namespace
