/*
 * Turns floating values and texts into the one canonical decimal text that decimal10 stores. Both
 * entry points reduce their input to a sign, a run of digits and a point position, and leave
 * padding and trimming to canonical. Input they refuse keeps the default text "0".
 */
#include "decimal10.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// Canonical text of a sign, the significant digits and the position of the point among them.
QString canonical(bool negative, QByteArray digits, int point) {
    // A negative point means zeros between the point and the first digit: 0.00123 arrives with
    // point -2, gains two zeros and becomes "0.00123".
    if (point < 0) {
        digits.prepend(QByteArray(-point, '0'));
        point = 0;
    }
    if (digits.size() < point)
        digits.append(QByteArray(point - digits.size(), '0'));
    QByteArray whole = digits.left(point);
    QByteArray fraction = digits.mid(point);
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = "0";
    while (fraction.endsWith('0'))
        fraction.chop(1);
    QByteArray text = whole;
    if (!fraction.isEmpty())
        text += '.' + fraction;
    // The sign is dropped for zero, so "-0.00" also gives "0".
    if (negative && text != "0")
        text.prepend('-');
    return QString::fromLatin1(text);
}
} // namespace

decimal10::decimal10(double value) {
    if (!std::isfinite(value) || value == 0)
        return;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const QByteArray text(buffer);
    const int e = int(text.indexOf('e'));
    QByteArray digits = text.left(e);
    // The separator is removed by position, so it does not matter which character the C locale
    // prints there.
    digits.remove(1, 1);
    // The exponent counts places after the first digit, hence the + 1: 1234.5 prints as
    // 1.23450000000000e+03, giving point 4 and "1234.5".
    m_text = canonical(value < 0, digits, std::atoi(text.constData() + e + 1) + 1);
}

decimal10 decimal10::fromText(const QString &text) {
    decimal10 d;
    QByteArray t = text.trimmed().toLatin1();
    const bool negative = t.startsWith('-');
    if (negative || t.startsWith('+'))
        t.remove(0, 1);
    const qsizetype dot = t.indexOf('.');
    QByteArray digits = t;
    if (dot >= 0)
        digits.remove(dot, 1);
    // A point left after the first was removed means the text had two.
    if (digits.isEmpty() || digits.contains('.'))
        return d;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return d;
    // Without a point, all digits are integer digits. "-007.50" passes digits 00750 with point 3
    // and gives "-7.5".
    d.m_text = canonical(negative, digits, int(dot < 0 ? digits.size() : dot));
    return d;
}
