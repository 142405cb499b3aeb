#pragma once
// The original's date-time value: days since 1899-12-30 as a double, the fraction being the time of day.
// 0 means "not set" in the document model.
#include <QDateTime>
#include <cmath>

using TDateTime = double;

namespace DateTimeUtil {
inline const QDate &epoch() {
    static const QDate d(1899, 12, 30);
    return d;
}

// Local wall-clock value, as the original keeps it (no time zone inside a TDateTime).
inline TDateTime fromQDateTime(const QDateTime &dt) {
    if (!dt.isValid())
        return 0.0;
    const qint64 days = epoch().daysTo(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? days + frac : days - frac;
}

inline TDateTime fromQDate(const QDate &d) { return d.isValid() ? double(epoch().daysTo(d)) : 0.0; }

inline QDateTime toQDateTime(TDateTime v) {
    const double whole = std::trunc(v);
    const double frac = std::fabs(v - whole);
    qint64 ms = std::llround(frac * 86400000.0);
    QDate date = epoch().addDays(qint64(whole));
    if (ms >= 86400000) {
        ms -= 86400000;
        date = date.addDays(1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

inline QDate toQDate(TDateTime v) { return epoch().addDays(qint64(std::trunc(v))); }

inline TDateTime now() { return fromQDateTime(QDateTime::currentDateTime()); }
} // namespace DateTimeUtil
