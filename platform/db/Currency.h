#pragma once
// The "currency" value kind of variants and money columns: a signed 64-bit count of
// ten-thousandths, as the original's Currency type. Conversion from a binary floating value rounds
// half to even at the fourth decimal.
#include <QMetaType>
#include <QString>
#include <cmath>

struct Currency {
    qint64 value = 0; // ten-thousandths

    static Currency fromDouble(double v) {
        return Currency{static_cast<qint64>(std::nearbyint(v * 10000.0))};
    }
    double toDouble() const { return static_cast<double>(value) / 10000.0; }
    // Plain text with "." and four decimals ("-12.3400"), for SQL parameters and logs.
    QString toString() const {
        const qint64 a = value < 0 ? -value : value;
        return QStringLiteral("%1%2.%3")
            .arg(value < 0 ? QStringLiteral("-") : QString())
            .arg(a / 10000)
            .arg(a % 10000, 4, 10, QLatin1Char('0'));
    }
    friend bool operator==(Currency a, Currency b) { return a.value == b.value; }
    friend bool operator<(Currency a, Currency b) { return a.value < b.value; }
};
Q_DECLARE_METATYPE(Currency)
