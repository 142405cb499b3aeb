/*
 * Checks the mapping between PostgreSQL column types and field types, and the conversion of values
 * in both directions, without a database. The first test derives type, size and precision from a
 * type oid and its modifier. The other two feed server text into decode and variants into encode,
 * so together they fix the text forms used on the way in and out.
 */
#include "PgTypes.h"

#include "Currency.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {
// The length comes from strlen, so the text must not contain a zero byte; bytea fits because it
// arrives as hex digits.
QVariant dec(unsigned oid, const char *text) {
    return PgTypes::decode(oid, text, int(strlen(text)));
}

// Catches columns mapped to the wrong field type or size (the toolkit's groups and widths depend on
// them).
TEST(PgTypes, FieldTypeAndSizeFromTheColumn) {
    // A modifier of -1 means the column declares none. For numeric it packs precision above scale
    // and adds 4: numeric(14,2) is 14 * 65536 + 2 + 4 = 917510. Character types store length plus
    // 4, so 124 must come back as 120. A varchar without a length still has to report a size,
    // 8190.
    struct Case {
        unsigned oid;
        int typmod;
        TFieldType type;
        int size;
    } cases[] = {
        {PgTypes::Int2, -1, ftSmallint, 0},
        {PgTypes::Int4, -1, ftInteger, 0},
        {PgTypes::Int8, -1, ftLargeint, 0},
        {PgTypes::Numeric, (14 << 16 | 2) + 4, ftFloat, 2},
        {PgTypes::Float8, -1, ftFloat, 0},
        {PgTypes::Text, -1, ftWideMemo, 0},
        {PgTypes::Varchar, 120 + 4, ftWideString, 120},
        {PgTypes::Varchar, -1, ftWideString, 8190},
        {PgTypes::Bpchar, 2 + 4, ftFixedChar, 2},
        {PgTypes::Date, -1, ftDate, 0},
        {PgTypes::Time, -1, ftTime, 0},
        {PgTypes::Timestamp, -1, ftDateTime, 0},
        {PgTypes::Timestamptz, -1, ftDateTime, 0},
        {PgTypes::Bool, -1, ftBoolean, 0},
        {PgTypes::Bytea, -1, ftBlob, 0},
        {PgTypes::Money, -1, ftCurrency, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PgTypes::fieldTypeFor(c.oid), c.type) << c.oid;
        EXPECT_EQ(PgTypes::sizeFor(c.oid, c.typmod), c.size) << c.oid;
    }
    EXPECT_EQ(PgTypes::precisionFor(PgTypes::Numeric, (14 << 16 | 2) + 4), 14);
}

// Catches wrong decoding of the server's text forms (zones, padding, money in other locales,
// bytes).
TEST(PgTypes, DecodesServerText) {
    EXPECT_EQ(dec(PgTypes::Bpchar, "S    ").toString(), QStringLiteral("S"));
    EXPECT_EQ(dec(PgTypes::Bool, "t").toBool(), true);
    EXPECT_EQ(dec(PgTypes::Int8, "5000000000").toLongLong(), 5000000000LL);
    EXPECT_DOUBLE_EQ(dec(PgTypes::Numeric, "1234.56").toDouble(), 1234.56);
    EXPECT_EQ(dec(PgTypes::Date, "2024-12-31").toDate(), QDate(2024, 12, 31));
    // QTime holds milliseconds, so the server's microseconds are cut from .123456 to .123.
    EXPECT_EQ(dec(PgTypes::Time, "23:59:58.123456").toTime(), QTime(23, 59, 58, 123));
    EXPECT_EQ(dec(PgTypes::Timestamp, "2024-02-29 10:20:30").toDateTime(),
              QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30)));
    // Both offsets name this instant: 09:00 plus 3 hours and 17:30 minus 5:30 are 12:00 UTC. The
    // half-hour zone fails if the minutes of the offset are dropped.
    const QDateTime utc(QDate(2024, 1, 1), QTime(12, 0), QTimeZone::utc());
    EXPECT_EQ(dec(PgTypes::Timestamptz, "2024-01-01 09:00:00-03").toDateTime().toUTC(), utc);
    EXPECT_EQ(dec(PgTypes::Timestamptz, "2024-01-01 17:30:00+05:30").toDateTime().toUTC(), utc);
    // QDate has no infinity, so the result is an invalid variant, not some extreme date.
    EXPECT_FALSE(dec(PgTypes::Date, "infinity").isValid());
    // The explicit length 3 is needed because the first byte is zero and would otherwise end the
    // array at once.
    EXPECT_EQ(dec(PgTypes::Bytea, "\\x00ff41").toByteArray(), QByteArray("\x00\xff\x41", 3));
    // Currency counts ten-thousandths, so 1234.56 is 12345600. No locale is passed to decode, yet
    // both separator styles must give the same amount.
    EXPECT_EQ(dec(PgTypes::Money, "$1,234.56").value<Currency>().value, 12345600);
    EXPECT_EQ(dec(PgTypes::Money, "R$ 1.234,56").value<Currency>().value, 12345600);
    EXPECT_EQ(dec(PgTypes::Money, "-$0.50").value<Currency>().value, -5000);
}

// Catches parameters sent with a type the server cannot assign, or in a form it misreads.
TEST(PgTypes, EncodesParameters) {
    EXPECT_TRUE(PgTypes::encode(QVariant()).isNull);
    auto e = PgTypes::encode(QVariant(QStringLiteral("x")));
    // Type oid 0 lets the server infer the parameter type from its context, so a string can be
    // assigned to other column types.
    EXPECT_EQ(e.typeOid, 0u);
    EXPECT_EQ(e.text, "x");
    EXPECT_EQ(PgTypes::encode(QVariant(0.1)).text, "0.1");
    EXPECT_EQ(PgTypes::encode(QVariant(QDate(2024, 12, 31))).text, "2024-12-31");
    EXPECT_EQ(PgTypes::encode(QVariant(qlonglong(5000000000))).typeOid, unsigned(PgTypes::Int8));
    EXPECT_EQ(PgTypes::encode(QVariant::fromValue(Currency{-123400})).text, "-12.3400");
    EXPECT_EQ(PgTypes::encode(QVariant(true)).text, "t");
}
} // namespace
