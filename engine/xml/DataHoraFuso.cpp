/*
 * Writes a date-time followed by a zone offset chosen from the state's legal time, a configured
 * text or the machine's clock. The offset is only appended: the hours and minutes are never
 * converted to it. For legal time, the daylight-saving dates are worked out from the calendar,
 * Easter included.
 */
#include "DataHoraFuso.h"

#include <QDateTime>
#include <QStringList>

namespace {
QString formatOffset(int seconds) {
    // The sign is taken before abs removes it; -10800 gives "-03:00".
    const QChar sign = seconds < 0 ? u'-' : u'+';
    seconds = std::abs(seconds);
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg((seconds % 3600) / 60, 2, 10, QChar(u'0'));
}

QDate nthSunday(int year, int month, int n) {
    QDate d(year, month, 1);
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(1);
    // In October 2017 the first Sunday was the 1st, so the third is 1 + 14, the 15th.
    return d.addDays(7 * (n - 1));
}

QDate easter(int year) {
    // Anonymous Gregorian algorithm.
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2018, h is 10 and l and m are 0: 124 / 31 gives April and 124 % 31 + 1 gives the 1st.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

// Daylight saving started on the third Sunday of October (from 2018 the first of November).
QDate savingStart(int year) {
    return year >= 2018 ? nthSunday(year, 11, 1) : nthSunday(year, 10, 3);
}

// It ended on the third Sunday of February, one week later when that Sunday was Carnival Sunday.
QDate savingEnd(int year) {
    // In 2015 Easter fell on April 5, and 49 days earlier is February 15, also the third Sunday,
    // so the end moves to the 22nd.
    const QDate third = nthSunday(year, 2, 3);
    return third == easter(year).addDays(-49) ? third.addDays(7) : third;
}

bool inDaylightSaving(const QDate &date) {
    // The last period began in November 2018; the decree of April 2019 abolished the following
    // ones.
    const int year = date.year();
    if (year >= 2020 || (year == 2019 && date >= savingStart(2019)))
        return false;
    // The period crosses the new year, hence "or": a date belongs to it late in the year or early
    // in the year. The start day counts, the end day does not.
    return date >= savingStart(year) || date < savingEnd(year);
}
} // namespace

namespace DataHoraFuso {
QString OffsetDoEstado(const QString &ufText, const QDate &data) {
    QString uf = ufText.trimmed().toUpper();
    // An empty state and the codes 90 and 91 take the time of DF.
    if (uf.isEmpty() || uf == QLatin1String("90") || uf == QLatin1String("91"))
        uf = QStringLiteral("DF");
    static const QStringList minus4 = {"AM", "RR", "RO", "MT", "MS"};
    static const QStringList withSaving = {"MT", "MS", "GO", "MG", "ES", "RJ",
                                           "SP", "PR", "SC", "RS", "DF"};
    int hours = uf == QLatin1String("AC") ? -5 : minus4.contains(uf) ? -4 : -3;
    // An invalid date gets the standard offset. SP on 10 January 2018 goes from -3 to -2, while
    // AM, not in the list, stays at -4.
    if (withSaving.contains(uf) && data.isValid() && inDaylightSaving(data))
        hours += 1;
    return formatOffset(hours * 3600);
}

QString Offset(TDateTime dataHora, const QString &uf, const TTimeZoneConf &conf) {
    // Manual mode with an empty text leaves the switch like system mode and takes the machine's
    // offset.
    switch (conf.ModoDeteccao) {
    case tzPCN:
        return OffsetDoEstado(uf, DateTimeUtil::toQDate(dataHora));
    case tzManual:
        if (!conf.TimeZoneStr().isEmpty())
            return conf.TimeZoneStr();
        break;
    case tzSistema:
        break;
    }
    return formatOffset(QDateTime::currentDateTime().offsetFromUtc());
}

QString Formatar(TDateTime dataHora, const QString &uf, const TTimeZoneConf &conf) {
    const QDateTime dt = DateTimeUtil::toWallClock(dataHora);
    return dt.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + Offset(dataHora, uf, conf);
}
} // namespace DataHoraFuso
