#include "XmlDecimal.h"

#include "decimal10.h"
#include "fixed4.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// digits: the significant digits without sign or point; point: how many of them stand before the
// point (may be negative or beyond the digits' length).
TXmlDecimal render(bool negative, QByteArray digits, int point, int decimals, QChar separator) {
    // Bring the digits to the form "integer part" + exactly `decimals` fraction digits, deciding
    // rounding.
    if (point < 0) {
        digits.prepend(QByteArray(-point, '0'));
        point = 0;
    }
    if (digits.size() < point)
        digits.append(QByteArray(point - digits.size(), '0'));
    const int keep = point + decimals;
    bool cut = false;
    bool roundUp = false;
    bool integral = true;
    for (int i = point; i < digits.size(); ++i)
        if (digits[i] != '0')
            integral = false;
    if (digits.size() > keep) {
        roundUp = digits[keep] >= '5';
        for (int i = keep; i < digits.size(); ++i)
            if (digits[i] != '0')
                cut = true;
        digits.truncate(keep);
    } else {
        digits.append(QByteArray(keep - digits.size(), '0'));
    }
    if (roundUp) {
        int i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                digits[i] = char(digits[i] + 1);
                break;
            }
        }
        if (i < 0) {
            digits.prepend('1');
            ++point;
        }
    }
    QByteArray whole = digits.left(point);
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = "0";
    const QByteArray fraction = digits.mid(point);
    const bool zero = whole == "0" && fraction.count('0') == fraction.size();
    QString text = QString::fromLatin1(whole);
    if (decimals > 0)
        text += separator + QString::fromLatin1(fraction);
    if (negative && !zero)
        text.prepend(u'-');
    return {text, cut, integral};
}
} // namespace

namespace XmlDecimal {
TXmlDecimal format(double value, int decimals, QChar separator) {
    if (!std::isfinite(value))
        value = 0;
    if (value == 0)
        return render(false, "0", 1, decimals, separator);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    // buffer: d.dddddddddddddde[+-]xx
    QByteArray text(buffer);
    const int e = text.indexOf('e');
    QByteArray digits = text.left(e);
    digits.remove(1, 1);
    const int exponent = std::atoi(text.constData() + e + 1);
    return render(value < 0, digits, exponent + 1, decimals, separator);
}

TXmlDecimal format(const fixed4 &value, int decimals, QChar separator) {
    const qint64 count = value.count();
    QByteArray digits = QByteArray::number(count < 0 ? -(count + 1) + 1ull : quint64(count));
    const int point = int(digits.size()) - 4;
    return render(count < 0, digits, point, decimals, separator);
}

TXmlDecimal format(const decimal10 &value, int decimals, QChar separator) {
    QByteArray digits = value.text().toLatin1();
    const bool negative = digits.startsWith('-');
    if (negative)
        digits.remove(0, 1);
    const qsizetype dot = digits.indexOf('.');
    if (dot >= 0)
        digits.remove(dot, 1);
    return render(negative, digits, int(dot < 0 ? digits.size() : dot), decimals, separator);
}

TXmlDecimal formatInteger(qint64 value, int decimals, QChar separator) {
    QByteArray digits = QByteArray::number(value < 0 ? -(value + 1) + 1ull : quint64(value));
    return render(value < 0, digits, int(digits.size()), decimals, separator);
}
} // namespace XmlDecimal
