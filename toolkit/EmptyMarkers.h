#pragma once
// The values that stand for "no value" in typed columns: 1 January 1500 for dates and date-times,
// midnight for times; the zero date-time (30 December 1899 00:00:00) counts as empty as well.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace EmptyMarkers {
inline QDate Date() {
    return QDate(1500, 1, 1);
}
inline QTime Time() {
    return QTime(0, 0);
}
inline QDateTime DateTime() {
    return QDateTime(Date(), Time());
}

inline const QString DateText = QStringLiteral("01/01/1500");
inline const QString TimeText = QStringLiteral("00:00:00");
inline const QString DateTimeText = QStringLiteral("01/01/1500 00:00");
inline const QString DateTimeLongText = QStringLiteral("01/01/1500 00:00:00");
inline const QString ZeroDateTimeLongText = QStringLiteral("30/12/1899 00:00:00");
} // namespace EmptyMarkers
