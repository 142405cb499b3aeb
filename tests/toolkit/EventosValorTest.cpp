/*
 * Fixes how variants are judged empty, turned into display text and converted singly or as a list.
 * The three parts lean on the same value kinds: plain numbers, Currency, text, dates, booleans and
 * the EmptyMarkers values that stand for a missing date or time. A zero counts as empty for
 * ValorNull, yet still has a text of its own, "0,00" for a double.
 */
#include "EventosValor.h"

#include "Currency.h"
#include "EmptyMarkers.h"

#include <gtest/gtest.h>

namespace {
// Unlike QVariant(), this variant is valid and holds a nullptr, so a check on isValid() alone
// would miss it.
const QVariant nullValue = QVariant::fromValue(nullptr);

// Catches values wrongly taken for "no value" (or missed), per variant kind.
TEST(EventosValor, ValorNull) {
    // Zero is empty in the numeric kinds listed and in date-times, but false is a real answer and
    // not empty. The test is exact, without rounding: Currency{1}, which is 0.0001, already counts
    // as a value, and so does a single blank.
    struct Case {
        QVariant value;
        bool expected;
        const char *what;
    } cases[] = {
        {QVariant(), true, "empty"},
        {nullValue, true, "null"},
        {QVariant(0), true, "integer 0"},
        {QVariant(qulonglong(0)), true, "unsigned 0"},
        {QVariant(0.0), true, "double 0"},
        {QVariant::fromValue(Currency{0}), true, "currency 0"},
        {QVariant(QString()), true, "empty text"},
        {QVariant(QByteArray()), true, "empty bytes"},
        {QVariant(EmptyMarkers::Date()), true, "empty date marker"},
        {QVariant(EmptyMarkers::DateTime()), true, "empty date-time marker"},
        {QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), true, "zero date-time"},
        {QVariant(EmptyMarkers::Time()), true, "midnight is the zero date-time"},
        {QVariant(false), false, "false"},
        {QVariant(true), false, "true"},
        {QVariant(1), false, "integer 1"},
        {QVariant(-0.01), false, "small negative"},
        {QVariant::fromValue(Currency{1}), false, "one ten-thousandth"},
        {QVariant(QStringLiteral(" ")), false, "a blank"},
        {QVariant(QDate(1500, 1, 2)), false, "the day after the marker"},
        {QVariant(QTime(0, 0, 1)), false, "one second past midnight"},
        {QVariant(QVariantList{}), false, "an array"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValorNull(c.value), c.expected) << c.what;
}

// Catches display texts that differ from the original's (separators, integer form, empty markers).
TEST(EventosValor, FormataValorEmString) {
    // Integers print without separators; fractions get two decimals, a comma and full stops for
    // thousands. -0.125 is exact in binary and gives -0,13, so halves round away from zero.
    // Currency{12345678} is 1234.5678 and gives 1.234,57. The long integer is one beyond 2^53 in
    // size, so a detour through double would change its last digit. The empty date marker prints
    // with a time, an ordinary date without one.
    struct Case {
        QVariant value;
        const char *expected;
    } cases[] = {
        {QVariant(), ""},
        {nullValue, ""},
        {QVariant(QStringLiteral("texto")), "texto"},
        {QVariant(1234), "1234"},
        {QVariant(qlonglong(-9007199254740993LL)), "-9007199254740993"},
        {QVariant(1234.5), "1.234,50"},
        {QVariant(0.0), "0,00"},
        {QVariant(-0.125), "-0,13"},
        {QVariant(float(2.5f)), "2,50"},
        {QVariant::fromValue(Currency{12345678}), "1.234,57"},
        {QVariant(EmptyMarkers::Date()), "01/01/1500 00:00:00"},
        {QVariant(EmptyMarkers::DateTime()), "01/01/1500 00:00:00"},
        {QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), "30/12/1899 00:00:00"},
        {QVariant(QDate(2024, 12, 31)), "31/12/2024"},
        {QVariant(QDateTime(QDate(2024, 12, 31), QTime(10, 30, 15))), "31/12/2024 10:30:15"},
        {QVariant(true), "Verdadeiro"},
        {QVariant(false), "Falso"},
        {QVariant(QVariantList{1, 2}), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormataValorEmString(c.value).toStdString(), c.expected) << c.value.typeName();
}

// Catches arrays converted as one value or single values turned into arrays.
TEST(EventosValor, ConverterValoresString) {
    const QVariant many =
        ConverterValoresString(QVariantList{7, QStringLiteral("A"), 0.5, QVariant(), false});
    // QVariant converts on request, so the stored type is asserted before the contents are read.
    ASSERT_EQ(many.typeId(), QMetaType::QVariantList);
    EXPECT_EQ(many.toList(),
              (QVariantList{QStringLiteral("7"), QStringLiteral("A"), QStringLiteral("0,50"),
                            QString(), QStringLiteral("Falso")}));
    // A single value must come back as a plain string, not as a list of one; being a double, 3.0
    // gets its two decimals.
    const QVariant one = ConverterValoresString(QVariant(3.0));
    ASSERT_EQ(one.typeId(), QMetaType::QString);
    EXPECT_EQ(one.toString(), QStringLiteral("3,00"));
}
} // namespace
