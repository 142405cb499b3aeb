#pragma once
// The original's date-time value: days since 1899-12-30 as a double, the fraction being the time of
// day. 0 means "not set" in the document model.
#include <QDateTime>
#include <cmath>
#include <utility>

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

inline TDateTime fromQDate(const QDate &d) {
    return d.isValid() ? double(epoch().daysTo(d)) : 0.0;
}

// The calendar date and the time of day a value holds.
inline std::pair<QDate, QTime> toDateAndTime(TDateTime v) {
    const double whole = std::trunc(v);
    const double frac = std::fabs(v - whole);
    qint64 ms = std::llround(frac * 86400000.0);
    QDate date = epoch().addDays(qint64(whole));
    if (ms >= 86400000) {
        ms -= 86400000;
        date = date.addDays(1);
    }
    return {date, QTime::fromMSecsSinceStartOfDay(int(ms))};
}

inline QDateTime toQDateTime(TDateTime v) {
    const auto [date, time] = toDateAndTime(v);
    return QDateTime(date, time);
}

// The same wall-clock value with no zone attached, for formatting and calendar work: as local
// time, a value inside a daylight-saving gap of the machine's zone (midnight of a former Brazilian
// saving start day) would be invalid and print as nothing.
inline QDateTime toWallClock(TDateTime v) {
    const auto [date, time] = toDateAndTime(v);
    return QDateTime(date, time, Qt::UTC);
}

inline QDate toQDate(TDateTime v) {
    return epoch().addDays(qint64(std::trunc(v)));
}

inline TDateTime now() {
    return fromQDateTime(QDateTime::currentDateTime());
}
} // namespace DateTimeUtil
