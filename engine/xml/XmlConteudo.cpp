/*
 * Converts element text into integers, decimals, dates and times through functions that keep no
 * state between calls. The decimal converters first reduce the text to one separator; the two
 * exact ones then parse it directly and go through ConverterDecimal only when that yields zero.
 * ConverterDataHora rewrites month names, splits date from time, works out the order of the date
 * parts and checks the result against the calendar. Unreadable input ends as 0, except in
 * ConverterHora, which raises for a bad hour or minute.
 */
#include "XmlConteudo.h"

#include "Exception.h"
#include "XmlTextFilter.h"

#include <QStringList>

namespace {
// Matches capitals only, so the caller must upper-case the text first. Portuguese and English
// names map to the same number: 05-OUT-2023 and 05-OCT-2023 both become 05-10-2023.
void replaceMonthNames(QString &t) {
    static const char *names[][2] = {{"JAN", "01"}, {"FEV", "02"}, {"FEB", "02"}, {"MAR", "03"},
                                     {"ABR", "04"}, {"APR", "04"}, {"MAI", "05"}, {"MAY", "05"},
                                     {"JUN", "06"}, {"JUL", "07"}, {"AGO", "08"}, {"AUG", "08"},
                                     {"SET", "09"}, {"SEP", "09"}, {"OUT", "10"}, {"OCT", "10"},
                                     {"NOV", "11"}, {"DEZ", "12"}, {"DEC", "12"}};
    for (const auto &n : names)
        t.replace(QLatin1String(n[0]), QLatin1String(n[1]));
}

// A part that is not a number becomes 0, which as a month or day makes the date invalid and as a
// time part counts as zero.
int number(const QString &s) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The text with one '.' as the only separator; empty for an empty text.
QString comUmSeparador(const QString &text) {
    QString t = XmlTextFilter::trim(text);
    t.replace(u',', u'.');
    // Drops separators from the left, so 1.234.567,89 ends as 1234567.89. A lone separator is
    // always the decimal one: 1.234 stays 1.234.
    while (t.count(u'.') > 1)
        t.remove(t.indexOf(u'.'), 1);
    return t;
}
} // namespace

namespace XmlConteudo {
qint64 ConverterInteiro(const QString &text) {
    QString digits;
    // isDigit also accepts digits of other scripts, hence the ASCII limit. Signs and punctuation
    // are skipped, so "-5" reads as 5.
    for (QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    return ok ? n : 0;
}

double ConverterDecimal(const QString &text) {
    const QString t = comUmSeparador(text);
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

decimal10 ConverterDecimalExato(const QString &text) {
    const QString t = comUmSeparador(text);
    const decimal10 exato = decimal10::fromText(t);
    // Forms a plain decimal text does not cover (an exponent) still read as the number they are.
    return exato.text() == QLatin1String("0") ? decimal10(ConverterDecimal(text)) : exato;
}

fixed4 ConverterFixed4(const QString &text) {
    const QString t = comUmSeparador(text);
    const fixed4 exato = fixed4::fromText(t);
    // A count of 0 means either a real zero or a text fromText could not read. The second reading
    // leaves "0,00" at zero.
    return exato.count() == 0 ? fixed4(ConverterDecimal(text)) : exato;
}

TDateTime ConverterDataHora(const QString &text) {
    QString t = XmlTextFilter::trim(text).toUpper();
    if (t.isEmpty())
        return 0;
    // Must run before the Z is removed and the T is searched for: DEZ would lose its Z, and OUT or
    // SET would be split at their T.
    replaceMonthNames(t);
    t.remove(u'Z');
    qsizetype split = t.indexOf(u'T');
    if (split < 0)
        split = t.indexOf(u' ');
    QString datePart = split < 0 ? t : t.left(split);
    QString timePart = split < 0 ? QString() : t.mid(split + 1);

    datePart = datePart.left(10).replace(u'-', u'/');
    const QStringList parts = datePart.split(u'/');
    int year = 0, month = 0, day = 1;
    // A four-character first part means year first. Otherwise two parts are month and year, with
    // the day left at 1, and three are day, month, year.
    if (!parts.isEmpty() && parts.at(0).size() == 4) {
        year = number(parts.at(0));
        month = parts.size() > 1 ? number(parts.at(1)) : 0;
        day = parts.size() > 2 && !parts.at(2).isEmpty() ? number(parts.at(2)) : 1;
    } else if (parts.size() == 2) {
        month = number(parts.at(0));
        year = number(parts.at(1));
    } else if (parts.size() >= 3) {
        day = number(parts.at(0));
        month = number(parts.at(1));
        year = number(parts.at(2));
    }
    // Two-digit years all land in the 2000s: 05/10/23 gives 2023 and 05/10/99 gives 2099.
    if (year < 100 && parts.size() >= 2)
        year += 2000;
    const QString normalised = QStringLiteral("%1/%2/%3")
                                   .arg(year, 4, 10, QChar(u'0'))
                                   .arg(month, 2, 10, QChar(u'0'))
                                   .arg(day, 2, 10, QChar(u'0'));
    if (normalised.contains(QLatin1String("0000/")) || normalised.contains(QLatin1String("/0000")))
        return 0;
    const QDate date(year, month, day);
    if (!date.isValid())
        return 0;

    // The offset (or a blank) ends the time; fractions of a second are cut.
    for (qsizetype i = 0; i < timePart.size(); ++i) {
        const QChar c = timePart.at(i);
        if (c == u'-' || c == u'+' || c == u' ') {
            timePart.truncate(i);
            break;
        }
    }
    const qsizetype dot = timePart.indexOf(u'.');
    if (dot >= 0)
        timePart.truncate(dot);
    const QStringList hms = timePart.split(u':');
    QTime time(0, 0, 0);
    if (!timePart.isEmpty()) {
        // value() yields an empty string for a missing part, so 10:30 reads as 10:30:00. An
        // invalid time falls back to midnight and keeps the date.
        time = QTime(number(hms.value(0)), number(hms.value(1)), number(hms.value(2)));
        if (!time.isValid())
            time = QTime(0, 0, 0);
    }
    // A date with a time of day, not an instant: no zone of the machine may void it.
    return DateTimeUtil::fromQDateTime(QDateTime(date, time, Qt::UTC));
}

TDateTime ConverterHora(const QString &text) {
    const QString t = XmlTextFilter::trim(text);
    if (t.isEmpty())
        return 0;
    bool okH = false, okM = false;
    const int h = t.mid(0, 2).toInt(&okH);
    const int m = t.mid(3, 2).toInt(&okM);
    if (!okH || !okM)
        throw EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(t));
    const int s = t.mid(6, 2).toInt();
    // The result is a fraction of a day: 08:30:15 is 30615 seconds, about 0.35434. Missing seconds
    // count as 0.
    return (h * 3600 + m * 60 + s) / 86400.0;
}
} // namespace XmlConteudo
