/*
 * Runs number patterns and pattern-free conversion through a Brazilian and a US locale and
 * compares the resulting text. The first test is a table whose rows are formatted in both locales,
 * so a separator fixed in the code fails one of the two columns. The second covers the general
 * form and the parser, which reports success as a bool and returns the number through its second
 * argument.
 */
#include "FloatText.h"

#include <gtest/gtest.h>

namespace {
const QLocale br(QLocale::Portuguese, QLocale::Brazil);
const QLocale us(QLocale::English, QLocale::UnitedStates);

// Catches wrong rounding, grouping, separators and section handling of number patterns.
TEST(FloatText, FormatFloatPatterns) {
    // Ties round on the decimal digits, not the binary value: 1.005 is stored slightly below 1.005
    // and still has to give 1.01. A negative that rounds to zero loses its sign, so -0.001 gives
    // 0.00. The last row carries through every digit and gains a group.
    struct Case {
        const char *format;
        double value;
        const char *brText;
        const char *usText;
    } cases[] = {
        {"#,##0.00", 1234.5, "1.234,50", "1,234.50"},
        {"#,##0.00", 1234567.891, "1.234.567,89", "1,234,567.89"},
        {"#,##0.00", -1234.5, "-1.234,50", "-1,234.50"},
        {"#,##0.00", 0, "0,00", "0.00"},
        {"#,##0.00", -0.001, "0,00", "0.00"},
        {"#,##0.00", 1.005, "1,01", "1.01"},
        {"#,##0.00", 2.675, "2,68", "2.68"},
        {"#0", 1234.5, "1235", "1235"},
        {"#0", 1234, "1234", "1234"},
        {"#0.00", 2.5, "2,50", "2.50"},
        {"0.###", 2.5, "2,5", "2.5"},
        {"000", 7, "007", "007"},
        {"#.##", 0.5, ",5", ".5"},
        {"'R$ '#,##0.00", 10, "R$ 10,00", "R$ 10.00"},
        {"0.00;(0.00);'zero'", -3.5, "(3,50)", "(3.50)"},
        {"0.00;(0.00);'zero'", 0, "zero", "zero"},
        {"#,##0.0000", 999999.99995, "1.000.000,0000", "1,000,000.0000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FloatText::FormatFloat(QString::fromUtf8(c.format), c.value, br).toStdString(),
                  c.brText)
            << c.format << " " << c.value;
        EXPECT_EQ(FloatText::FormatFloat(QString::fromUtf8(c.format), c.value, us).toStdString(),
                  c.usText)
            << c.format << " " << c.value;
    }
}

// Catches the general form using "." where the locale writes "," or printing binary noise.
TEST(FloatText, GeneralFormAndParsing) {
    EXPECT_EQ(FloatText::FloatToStr(1234.5, br), QStringLiteral("1234,5"));
    // The sum is 0.30000000000000004 as a double, so printing full precision would fail here.
    EXPECT_EQ(FloatText::FloatToStr(0.1 + 0.2, br), QStringLiteral("0,3"));
    EXPECT_EQ(FloatText::FloatToStr(1e-7, us), QStringLiteral("1E-7"));
    double v = 0;
    EXPECT_TRUE(FloatText::TryStrToFloat(QStringLiteral("1.234,5"), v, br));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    // A lone dot is read as the decimal point even though the locale groups with it; above, the
    // comma settles that the dot groups.
    EXPECT_TRUE(FloatText::TryStrToFloat(QStringLiteral("2.5"), v, br));
    EXPECT_DOUBLE_EQ(v, 2.5);
    EXPECT_FALSE(FloatText::TryStrToFloat(QStringLiteral("abc"), v, br));
    EXPECT_FALSE(FloatText::TryStrToFloat(QString(), v, br));
}
} // namespace
