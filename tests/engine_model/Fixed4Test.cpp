#include "fixed4.h"

#include "decimal10.h"

#include <cfenv>
#include <gtest/gtest.h>

// Assignment from a binary floating value must round to the nearest ten-thousandth, halves to even.
TEST(Fixed4, AssignmentRoundsHalfToEven) {
    struct Case {
        double value;
        qint64 count;
    };
    const Case cases[] = {
        {12.3456, 123456},
        {0.125, 1250},
        {0.00005, 0},
        {0.00045, 4},
        {0.00025, 2},
        {0.00035, 4},
        {0.00135, 14},
        {-0.00025, -2},
        {-0.00055, -6},
        {1.99999, 20000},
        {0.1 + 0.2, 3000},
        {-12.3456, -123456},
        {0.0, 0},
        {1e30, std::numeric_limits<qint64>::max()},
        // Beyond the digits value * 10000 keeps exactly, the value counts as the decimal it reads
        // as: the largest total the layout takes is not pushed past its last cent.
        {9999999999999.99, 99999999999999900},
        {-1234567890123.45, -12345678901234500},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixed4(c.value).count(), c.count) << c.value;
}

// Another component's rounding mode must not leak into the model's rule.
TEST(Fixed4, IgnoresTheCallersRoundingMode) {
    std::fesetround(FE_UPWARD);
    const qint64 count = fixed4(0.00025).count();
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(count, 2);
}

// Reading a fixed4 back as a number must give exactly the stored decimal.
TEST(Fixed4, ConvertsBackToTheStoredDecimal) {
    fixed4 f = 1234.5678;
    EXPECT_EQ(f.count(), 12345678);
    EXPECT_DOUBLE_EQ(double(f), 1234.5678);
    EXPECT_TRUE(f > 1234.5677);
    f += fixed4::fromCount(2);
    EXPECT_EQ(f.count(), 12345680);
    EXPECT_EQ(fixed4(std::nan("")).count(), 0);
}

// A decimal text is taken exactly, rounded to four decimals halves to even; a text that is no
// number reads as 0.
TEST(Fixed4, FromTextIsExact) {
    const struct {
        const char *texto;
        qint64 count;
    } casos[] = {
        {"9999999999999.99", 99999999999999900},
        {"12.3456", 123456},
        {"-0.00025", -2},
        {"0.00035", 4},
        {"0.000250001", 3},
        {"7", 70000},
        {".5", 5000},
        {"+1.2", 12000},
        {"99999999999999999999", std::numeric_limits<qint64>::max()},
        {"1e3", 0},
        {"abc", 0},
        {"", 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(fixed4::fromText(QLatin1String(c.texto)).count(), c.count) << c.texto;
}

// A unit price keeps every digit of its text; from a binary value it takes 15 significant digits.
TEST(Decimal10, KeepsTheDigitsOfItsText) {
    const struct {
        decimal10 valor;
        const char *texto;
    } casos[] = {
        {decimal10::fromText(QStringLiteral("123456.7890123456")), "123456.7890123456"},
        {decimal10::fromText(QStringLiteral("-0001.2300")), "-1.23"},
        {decimal10::fromText(QStringLiteral("0.0000000001")), "0.0000000001"},
        {decimal10::fromText(QStringLiteral("1,5")), "0"},
        {decimal10(0.1 + 0.2), "0.3"},
        {decimal10(1.5), "1.5"},
        {decimal10(-2.0), "-2"},
        {decimal10(), "0"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.valor.text().toStdString(), c.texto);
    EXPECT_DOUBLE_EQ(decimal10::fromText(QStringLiteral("2.5")), 2.5);
}
