#include "fixed4.h"

#include <cfenv>
#include <gtest/gtest.h>

// Assignment from a binary floating value must round to the nearest ten-thousandth, halves to even.
TEST(Fixed4, AssignmentRoundsHalfToEven) {
    struct Case {
        double value;
        qint64 count;
    };
    const Case cases[] = {
        {12.3456, 123456}, {0.125, 1250},
        {0.00005, 0},      {0.00045, 4},
        {0.00025, 2},      {0.00035, 4},
        {0.00135, 14},     {-0.00025, -2},
        {-0.00055, -6},    {1.99999, 20000},
        {0.1 + 0.2, 3000}, {-12.3456, -123456},
        {0.0, 0},          {1e30, std::numeric_limits<qint64>::max()},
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
