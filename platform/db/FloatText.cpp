/*
 * Turns doubles into text, by a pattern or in a general form, and reads such text back.
 * FormatFloat deals with non-finite values, splits the pattern at its semicolons and picks a
 * section by the value's sign; formatSection then scans that section and lays out the digits it
 * gets from roundDecimal. From there on the digits are handled as text, so the binary value is not
 * rounded a second time. No state is kept between calls.
 */
#include "FloatText.h"

#include <cmath>

namespace FloatText {
namespace {
struct Decimal {
    QString whole; // digits before the mark, at least "0"
    QString frac;  // exactly the requested number of digits
    bool isZero() const {
        for (QChar c : whole + frac)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    }
};

// |value| rounded to `decimals` places on its 15-digit decimal form, half away from zero.
Decimal roundDecimal(double value, int decimals) {
    // Fifteen significant digits hide the binary tail: 1.005, stored slightly lower, prints as
    // 1.00500000000000e+00. With two decimals point is 1, the digit at index 3 is 5, and 100
    // becomes 101: whole 1, frac 01.
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    QString digits = e.left(1) + e.mid(2, 14);
    const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    // Position of the decimal mark inside `digits` is exponent + 1.
    int point = exponent + 1;
    // Zeros in front bring the mark back to index 0. For 0.05 point is -1, so one zero is added
    // and digits starts with 05; one decimal then gives 0.1.
    if (point < 0) {
        digits = QString(-point, QLatin1Char('0')) + digits;
        point = 0;
    }
    // The rounding digit at point + decimals must exist before it is read; 1e20 has point 21 but
    // just 15 digits.
    if (digits.size() < point + decimals + 1)
        digits += QString(point + decimals + 1 - digits.size(), QLatin1Char('0'));
    const bool up = digits[point + decimals] >= QLatin1Char('5');
    digits.truncate(point + decimals);
    if (up) {
        // The carry runs left through nines. 9.99 with one decimal keeps 99, which turns into 00,
        // so a 1 goes in front and the mark moves right: 10.0.
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[i] == QLatin1Char('9'))
            digits[i--] = QLatin1Char('0');
        if (i >= 0)
            digits[i] = QChar(digits[i].unicode() + 1);
        else {
            digits.prepend(QLatin1Char('1'));
            ++point;
        }
    }
    Decimal d;
    d.whole = digits.left(point);
    d.frac = digits.mid(point);
    while (d.whole.size() > 1 && d.whole[0] == QLatin1Char('0'))
        d.whole.remove(0, 1);
    if (d.whole.isEmpty())
        d.whole = QStringLiteral("0");
    return d;
}

// Quotes stay in the pieces because formatSection needs them to tell literal text from pattern
// characters. The list has at least one entry, so FormatFloat may read parts[0] unchecked.
QStringList sections(const QString &format) {
    QStringList out(QString{});
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            out.append(QString{});
            continue;
        }
        out.last().append(c);
    }
    return out;
}

QString formatSection(const QString &format, double value, const QLocale &locale, bool withSign) {
    // Literal text before the first and after the last placeholder; placeholders in between.
    QString prefix, suffix;
    int intZeros = 0, fracZeros = 0, fracMax = 0;
    bool grouping = false, seenPoint = false, seenDigit = false;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit ? suffix : prefix).append(c);
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            seenDigit = true;
            suffix.clear(); // text between placeholders is not kept
            if (seenPoint) {
                ++fracMax;
                // The last 0 after the mark sets how many decimals are compulsory: 0.0# shortens
                // 1.50 to 1.5 but keeps 1.25.
                if (c == QLatin1Char('0'))
                    fracZeros = fracMax;
            } else if (c == QLatin1Char('0')) {
                ++intZeros;
            }
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            seenDigit = true;
        } else if (c == QLatin1Char(',') && !seenPoint) {
            grouping = true;
        } else {
            (seenDigit ? suffix : prefix).append(c);
        }
    }
    if (!seenDigit)
        return prefix; // a pattern without placeholders is shown as it is

    Decimal d = roundDecimal(value, fracMax);
    while (d.frac.size() > fracZeros && d.frac.endsWith(QLatin1Char('0')))
        d.frac.chop(1);
    QString whole = d.whole;
    if (whole == QLatin1String("0") && intZeros == 0)
        whole.clear();
    if (whole.size() < intZeros)
        whole = QString(intZeros - whole.size(), QLatin1Char('0')) + whole;
    if (grouping) {
        const QString sep = locale.groupSeparator();
        // Working from the right keeps the lower indexes valid: 1234567 is split at 4, then at 1.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, sep);
    }
    QString out = prefix + whole;
    if (!d.frac.isEmpty())
        out += locale.decimalPoint() + d.frac;
    out += suffix;
    // The sign depends on the rounded digits, so -0.001 under 0.00 shows no minus.
    if (withSign && value < 0 && !d.isZero())
        out.prepend(QLatin1Char('-'));
    return out;
}
} // namespace

QString FormatFloat(const QString &format, double value, const QLocale &locale) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const QStringList parts = sections(format);
    if (format.isEmpty())
        return FloatToStr(value, locale);
    // The negative section supplies its own sign or brackets, hence the positive value and
    // withSign false. If it is empty, the tests below decide.
    if (value < 0 && parts.size() > 1 && !parts[1].isEmpty())
        return formatSection(parts[1], -value, locale, false);
    // Zero is judged at 15 decimals, not at the pattern's: 0.001 under 0.00;-0.00;zero gives 0.00,
    // while 1e-16 gives the third section.
    if (parts.size() > 2 && !parts[2].isEmpty() && roundDecimal(value, 15).isZero())
        return formatSection(parts[2], value, locale, false);
    return formatSection(parts[0], value, locale, true);
}

QString FloatToStr(double value, const QLocale &locale) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    QString exponent;
    if (e >= 0) {
        // "1e-07" is written "1E-7", as the original does.
        const int exp = s.mid(e + 1).toInt();
        exponent = QStringLiteral("E%1%2")
                       .arg(exp < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                       .arg(std::abs(exp));
        s.truncate(e);
    }
    s.replace(QLatin1Char('.'), locale.decimalPoint());
    return s + exponent;
}

bool TryStrToFloat(const QString &text, double &value, const QLocale &locale) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // The locale's reading wins: where the point groups thousands, 1.234 is 1234 and the fallback
    // is not tried. On failure value keeps what the caller had.
    double v = locale.toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (ok)
        value = v;
    return ok;
}
} // namespace FloatText
