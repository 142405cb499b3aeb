/*
 * Writes dates and times through patterns and reads typed text back. ShortDateFormat and
 * LongTimeFormat give the Qt patterns used in both directions, so a change to either alters what
 * is shown and what is accepted. FormatDateTime does not pass its pattern to Qt: it walks it token
 * by token, because "mm" may be month or minutes there, and turns to the default forms for an
 * empty pattern. Nothing is kept between calls.
 */
#include "DateTimeText.h"

#include "TDateTime.h"

namespace DateTimeText {
namespace {
// Widens but does not cut: pad(7, 2) gives "07" while pad(2024, 2) stays "2024", so the caller
// reduces a year to two digits first.
QString pad(int v, int width) {
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}

QString dateSeparator(const QLocale &locale) {
    // The first non-letter of the short date pattern is the separator: "dd/MM/yyyy" gives "/".
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : f)
        if (!c.isLetter())
            return QString(c);
    return QStringLiteral("/");
}

QString timeSeparator(const QLocale &locale) {
    // Spaces are skipped too, so a pattern that opens with a marker, such as "AP h:mm", still
    // gives ":".
    const QString f = locale.timeFormat(QLocale::ShortFormat);
    for (QChar c : f)
        if (!c.isLetter() && !c.isSpace())
            return QString(c);
    return QStringLiteral(":");
}

bool startsWithCI(const QString &s, qsizetype i, const char *what) {
    return QStringView(s).mid(i).startsWith(QLatin1String(what), Qt::CaseInsensitive);
}
} // namespace

QString ShortDateFormat(const QLocale &locale) {
    // The check below is needed because replacing "yy" inside "yyyy" would double it to eight
    // letters.
    QString f = locale.dateFormat(QLocale::ShortFormat);
    // Two-digit years are ambiguous in stored data; the original's short format shows four.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString LongTimeFormat(const QLocale &locale) {
    QString f = locale.timeFormat(QLocale::LongFormat);
    // A removed zone mark can leave a space behind, hence the trim: "HH:mm:ss t" becomes
    // "HH:mm:ss".
    f.remove(QLatin1Char('t'));
    return f.trimmed();
}

QString DateToStr(const QDate &date, const QLocale &locale) {
    return locale.toString(date, ShortDateFormat(locale));
}

QString TimeToStr(const QTime &time, const QLocale &locale) {
    return locale.toString(time, LongTimeFormat(locale));
}

QString DateTimeToStr(const QDateTime &value, const QLocale &locale) {
    if (value.time() == QTime(0, 0))
        return DateToStr(value.date(), locale);
    return DateToStr(value.date(), locale) + QLatin1Char(' ') + TimeToStr(value.time(), locale);
}

QString FormatDateTime(const QString &format, const QDateTime &value, const QLocale &locale) {
    if (format.isEmpty())
        return DateTimeToStr(value, locale);
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false; // "m" right after an hour token means minutes
    const qsizetype n = format.size();
    qsizetype i = 0;
    // Counts equal letters from i on, ignoring case, so "DD" acts as "dd".
    auto run = [&](QChar c) {
        qsizetype k = i;
        while (k < n && format[k].toLower() == c)
            ++k;
        return int(k - i);
    };
    // Quotes and am/pm are tested before the letter runs, so their letters are not taken as
    // tokens. With 31/12/2024 14:05 in pt_BR, "dd/mm/yyyy hh:mm" gives "31/12/2024 14:05": the
    // first mm follows dd, the second follows hh.
    while (i < n) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Only the same quote character closes the literal; an unclosed one runs to the end of
            // the pattern.
            const qsizetype end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (startsWithCI(format, i, "am/pm") || startsWithCI(format, i, "a/p")) {
            const bool full = startsWithCI(format, i, "am/pm");
            const bool pm = t.hour() >= 12;
            QString s = full ? (pm ? QStringLiteral("pm") : QStringLiteral("am"))
                             : (pm ? QStringLiteral("p") : QStringLiteral("a"));
            if (c.isUpper())
                s = s.toUpper();
            out += s;
            i += full ? 5 : 3;
            continue;
        }
        const int len = lc.isLetter() ? run(lc) : 1;
        // Searched in the whole pattern, since the marker usually stands after the hour it
        // affects.
        const bool twelve = format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                            format.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
        if (lc == QLatin1Char('d')) {
            if (len == 1)
                out += QString::number(d.day());
            else if (len == 2)
                out += pad(d.day(), 2);
            else if (len == 3)
                out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (len == 4)
                out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (len == 5)
                out += DateToStr(d, locale);
            else
                out += locale.toString(d, QLocale::LongFormat);
            afterHour = false;
        } else if (lc == QLatin1Char('m')) {
            // Separators leave afterHour set, which is what lets "hh:mm" reach minutes; three or
            // more letters mean a month name even there.
            if (afterHour && len <= 2) {
                out += len == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            } else if (len == 1) {
                out += QString::number(d.month());
            } else if (len == 2) {
                out += pad(d.month(), 2);
            } else if (len == 3) {
                out += locale.monthName(d.month(), QLocale::ShortFormat);
            } else {
                out += locale.monthName(d.month(), QLocale::LongFormat);
            }
            afterHour = false;
        } else if (lc == QLatin1Char('y')) {
            out += len <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
            afterHour = false;
        } else if (lc == QLatin1Char('h')) {
            int h = t.hour();
            if (twelve) {
                // Hours 0 and 12 both show as 12, and 14 as 2.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += len == 1 ? QString::number(h) : pad(h, 2);
            afterHour = true;
        } else if (lc == QLatin1Char('n')) {
            out += len == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            afterHour = false;
        } else if (lc == QLatin1Char('s')) {
            out += len == 1 ? QString::number(t.second()) : pad(t.second(), 2);
            afterHour = false;
        } else if (lc == QLatin1Char('z')) {
            out += len >= 3 ? pad(t.msec(), 3) : QString::number(t.msec());
        } else if (lc == QLatin1Char('c') && len == 1) {
            out += DateTimeToStr(value, locale);
        } else if (lc == QLatin1Char('t') && len <= 2) {
            out += len == 1 ? locale.toString(t, QStringLiteral("HH:mm")) : TimeToStr(t, locale);
        } else if (c == QLatin1Char('/')) {
            out += dateSeparator(locale);
        } else if (c == QLatin1Char(':')) {
            out += timeSeparator(locale);
        } else {
            // Anything else is copied, a run of unknown letters as a whole.
            out += format.mid(i, len);
        }
        i += len;
    }
    return out;
}

bool TryStrToDateTime(const QString &text, QDateTime &value, const QLocale &locale) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QString date = ShortDateFormat(locale);
    const QString time = LongTimeFormat(locale);
    const QString shortTime =
        locale.timeFormat(QLocale::ShortFormat).remove(QLatin1Char('t')).trimmed();
    // The first pattern that fits the whole text wins; locale forms are tried before ISO ones. A
    // date alone gives midnight, and value is left untouched unless a pattern fits.
    for (const QString &f :
         {date + QLatin1Char(' ') + time, date + QLatin1Char(' ') + shortTime, date,
          QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
          QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime dt = locale.toDateTime(t, f);
        if (dt.isValid()) {
            value = dt;
            return true;
        }
    }
    for (const QString &f :
         {time, shortTime, QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")}) {
        const QTime tm = locale.toTime(t, f);
        if (tm.isValid()) {
            // A bare time is placed on the epoch day, the same day the filter code gives a QTime,
            // so the two compare by time alone.
            value = QDateTime(DateTimeUtil::epoch(), tm);
            return true;
        }
    }
    return false;
}
} // namespace DateTimeText
