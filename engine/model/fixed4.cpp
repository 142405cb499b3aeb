#include "fixed4.h"

#include <QByteArray>
#include <QLocale>
#include <cfenv>
#include <cmath>
#include <limits>

namespace {
constexpr double limit = 9.2e18;

// The count of ten-thousandths of a plain decimal text, halves to even; false when it is no number.
bool countFromText(QByteArray t, qint64 &count) {
    const bool negative = t.startsWith('-');
    if (negative || t.startsWith('+'))
        t.remove(0, 1);
    const qsizetype dot = t.indexOf('.');
    QByteArray whole = dot < 0 ? t : t.left(dot);
    QByteArray fraction = dot < 0 ? QByteArray() : t.mid(dot + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    for (const QByteArray *part : {&whole, &fraction})
        for (const char c : *part)
            if (c < '0' || c > '9')
                return false;
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    const QByteArray kept = (fraction + "0000").left(4);
    const QByteArray rest = fraction.mid(4);
    bool inRange = false;
    qint64 n = (whole + kept).toLongLong(&inRange);
    if (!inRange || n == std::numeric_limits<qint64>::max()) {
        // Out of range: saturate, as for floating values.
        count = negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        return true;
    }
    // Beyond the fourth decimal: above half rounds up, exactly half rounds to the even count.
    if (!rest.isEmpty()) {
        const bool half = rest.at(0) == '5' && rest.mid(1).count('0') == rest.size() - 1;
        if (rest.at(0) > '5' || (rest.at(0) == '5' && !half) || (half && n % 2 != 0))
            ++n;
    }
    count = negative ? -n : n;
    return true;
}
} // namespace

fixed4 fixed4::fromText(const QString &text) {
    qint64 count = 0;
    return fromCount(countFromText(text.trimmed().toLatin1(), count) ? count : 0);
}

qint64 fixed4::countFromDouble(double value) {
    if (!std::isfinite(value))
        return 0;
    // From about 9e11 on, value * 10000 is no longer exact in a double, and a total such as
    // 9999999999999.99 would come out as ...99.9990. There the value counts as the decimal it was
    // written as (its shortest text that reads back as the same double).
    if (std::fabs(value) >= 9.0e11 && std::fabs(value) < limit / 10000) {
        qint64 count = 0;
        if (countFromText(QByteArray::number(value, 'f', QLocale::FloatingPointShortest), count))
            return count;
    }
    // The product and nearbyint follow the current rounding mode; the model's rule is ties-to-even
    // whatever mode another component left behind.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double scaled = value * 10000.0;
    const double rounded = std::nearbyint(scaled);
    std::fesetround(previous);
    // Out-of-range values saturate instead of overflowing into an unrelated number.
    if (rounded >= limit)
        return std::numeric_limits<qint64>::max();
    if (rounded <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}
