#include "Code128C.h"

#include "EReportError.h"
#include "QStringPrinter.h"

#include <QSet>
#include <gtest/gtest.h>

// Values worked out by hand from the symbology's width table (bar, space, bar, space, bar, space):
//   "12345678": start C 105, data 12 34 56 78;
//               check = (105 + 1*12 + 2*34 + 3*56 + 4*78) mod 103 = 665 mod 103 = 47.
//               105 = 211232 -> 11010011100    12 = 112232 -> 10110011100    34 = 131123 ->
//               10001011000 56  = 331121 -> 11100010110    78 = 241112 -> 11000010100    47 =
//               133121 -> 10001110110 stop 2331112 -> 1100011101011
//   "00":       check = 105 mod 103 = 2; 0 = 212222 -> 11011001100, 2 = 222221 -> 11001100110.
//   "9900":     check = (105 + 99 + 2*0) mod 103 = 204 mod 103 = 101.
// A wrong table entry, a wrong weight or modulus, or a missing start/stop pattern.
TEST(Code128C, EncodesKnownValues) {
    struct Case {
        QString digits;
        std::vector<int> symbols;
        QString modules;
    };
    const Case cases[] = {
        {QStringLiteral("12345678"),
         {105, 12, 34, 56, 78, 47, 106},
         QStringLiteral("11010011100"
                        "10110011100"
                        "10001011000"
                        "11100010110"
                        "11000010100"
                        "10001110110"
                        "1100011101011")},
        {QStringLiteral("00"),
         {105, 0, 2, 106},
         QStringLiteral("11010011100"
                        "11011001100"
                        "11001100110"
                        "1100011101011")},
        {QStringLiteral("9900"), {105, 99, 0, 101, 106}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.digits.toStdString());
        EXPECT_EQ(Code128C::symbols(c.digits), c.symbols);
        if (!c.modules.isEmpty()) {
            EXPECT_EQ(Code128C::modules(c.digits), c.modules);
        }
    }
}

// A mistyped entry of the width table: every symbol is 11 modules of three bars and three spaces
// (the stop 13 with four bars) and no two symbols are alike.
TEST(Code128C, WidthTableIsConsistent) {
    QSet<QString> seen;
    for (int symbol = 0; symbol <= Code128C::kStop; ++symbol) {
        const QString w = Code128C::widths(symbol);
        int sum = 0;
        for (QChar c : w)
            sum += c.digitValue();
        EXPECT_EQ(sum, symbol == Code128C::kStop ? 13 : 11) << symbol;
        EXPECT_EQ(w.size(), symbol == Code128C::kStop ? 7 : 6) << symbol;
        EXPECT_FALSE(seen.contains(w)) << symbol;
        seen.insert(w);
    }
    // A 44-digit access key: start, 22 pairs, check and stop.
    EXPECT_EQ(Code128C::modules(QString(44, QLatin1Char('7'))).size(), 24 * 11 + 13);
}

// Data set C cannot carry accepted silently (and drawn as a wrong code).
TEST(Code128C, RejectsOddLengthAndNonDigits) {
    for (const QString &bad : {QStringLiteral("123"), QStringLiteral("12a4"), QString(),
                               QStringLiteral("１２")}) // full-width digits are not ASCII digits
        EXPECT_THROW(Code128C::symbols(bad), EReportError) << bad.toStdString();
}
