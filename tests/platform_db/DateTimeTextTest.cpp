/*
 * Checks date and time conversion in both directions, value to text and text to value, against
 * literal strings. Both tests pass a fixed Brazilian locale, so day-first order and slashes do not
 * depend on the machine's settings.
 */
#include "DateTimeText.h"

#include <gtest/gtest.h>

namespace {
const QLocale br(QLocale::Portuguese, QLocale::Brazil);
// Day, month, hour, minute and second all differ, so a swapped part shows; the one-digit parts and
// the 45 ms show lost zeros (45 must print as 045).
const QDateTime when(QDate(2024, 12, 31), QTime(9, 5, 7, 45));

// Catches month/minute confusion, wrong padding and separators in date patterns.
TEST(DateTimeText, FormatDateTimePatterns) {
    // Lower-case mm is the month in dd/mm/yyyy but the minute after hh: "hh:mm" gives 09:05, not
    // 09:12.
    struct Case {
        const char *format;
        const char *text;
    } cases[] = {
        {"dd/mm/yyyy hh:nn:ss", "31/12/2024 09:05:07"},
        {"MM/dd/yyyy hh:mm:ss", "12/31/2024 09:05:07"},
        {"MM/dd/yyyy", "12/31/2024"},
        {"d/m/yy h:n", "31/12/24 9:5"},
        {"hh:mm", "09:05"},
        {"yyyy-mm-dd'T'hh:nn:ss.zzz", "2024-12-31T09:05:07.045"},
        {"\"dia\" dd", "dia 31"},
        {"hh:nn am/pm", "09:05 am"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateTimeText::FormatDateTime(QString::fromUtf8(c.format), when, br).toStdString(),
                  c.text)
            << c.format;
}

// Catches default texts that differ from the original's (date alone at midnight, seconds shown).
TEST(DateTimeText, DefaultFormsAndParsing) {
    EXPECT_EQ(DateTimeText::DateToStr(QDate(2024, 1, 2), br), QStringLiteral("02/01/2024"));
    EXPECT_EQ(DateTimeText::DateTimeToStr(QDateTime(QDate(2024, 1, 2), QTime(0, 0)), br),
              QStringLiteral("02/01/2024"));
    EXPECT_EQ(DateTimeText::DateTimeToStr(QDateTime(QDate(2024, 1, 2), QTime(13, 4, 5)), br),
              QStringLiteral("02/01/2024 13:04:05"));
    QDateTime dt;
    ASSERT_TRUE(DateTimeText::TryStrToDateTime(QStringLiteral("31/12/2024 10:30:00"), dt, br));
    EXPECT_EQ(dt, QDateTime(QDate(2024, 12, 31), QTime(10, 30)));
    // ISO order is accepted even under the day-first locale.
    ASSERT_TRUE(DateTimeText::TryStrToDateTime(QStringLiteral("2024-12-31"), dt, br));
    EXPECT_EQ(dt.date(), QDate(2024, 12, 31));
    EXPECT_FALSE(DateTimeText::TryStrToDateTime(QStringLiteral("31/02/2024"), dt, br));
}
} // namespace
