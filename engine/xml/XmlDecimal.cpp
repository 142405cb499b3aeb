#include "XmlDecimal.h"

#include "decimal10.h"
#include "fixed4.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Room for the digits of any qint64 or of a double's 15 significant digits at most a few hundred
// places from the point; longer texts (a decimal10 written out in full) take the heap.
using Digits = QVarLengthArray<char, 96>;

// digits: the significant digits without sign or point; point: how many of them stand before the
// point (may be negative or beyond the digits' length). Works in one buffer: the writer formats
// every number of a document through here.
TXmlDecimal render(bool negative, const char *source, qsizetype size, int point, int decimals,
                   QChar separator) {
    // Bring the digits to the form "integer part" + exactly `decimals` fraction digits, deciding
    // rounding.
    Digits digits;
    if (point < 0) {
        digits.resize(-point, '0');
        point = 0;
    }
    digits.append(source, size);
    if (digits.size() < point)
        digits.resize(point, '0');
    const qsizetype keep = qsizetype(point) + decimals;
    bool cut = false;
    bool roundUp = false;
    bool integral = true;
    for (qsizetype i = point; i < digits.size(); ++i)
        if (digits[i] != '0')
            integral = false;
    if (digits.size() > keep) {
        roundUp = digits[keep] >= '5';
        for (qsizetype i = keep; i < digits.size(); ++i)
            if (digits[i] != '0')
                cut = true;
        digits.resize(keep);
    } else {
        digits.resize(keep, '0');
    }
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                digits[i] = char(digits[i] + 1);
                break;
            }
        }
        if (i < 0) {
            digits.insert(digits.cbegin(), '1');
            ++point;
        }
    }
    qsizetype wholeStart = 0;
    while (point - wholeStart > 1 && digits[wholeStart] == '0')
        ++wholeStart;
    const qsizetype wholeSize = point - wholeStart; // 0 only when there is no integer part
    bool zero = wholeSize == 0 || (wholeSize == 1 && digits[wholeStart] == '0');
    for (qsizetype i = point; zero && i < digits.size(); ++i)
        zero = digits[i] == '0';
    const bool sign = negative && !zero;
    const qsizetype length = (sign ? 1 : 0) + (wholeSize == 0 ? 1 : wholeSize) +
                             (decimals > 0 ? 1 + digits.size() - point : 0);
    QString text(length, Qt::Uninitialized);
    QChar *out = text.data();
    if (sign)
        *out++ = u'-';
    if (wholeSize == 0)
        *out++ = u'0';
    for (qsizetype i = wholeStart; i < point; ++i)
        *out++ = QLatin1Char(digits[i]);
    if (decimals > 0) {
        *out++ = separator;
        for (qsizetype i = point; i < digits.size(); ++i)
            *out++ = QLatin1Char(digits[i]);
    }
    return {text, cut, integral};
}

// The decimal digits of a magnitude.
qsizetype magnitudeDigits(quint64 value, char (&buffer)[24]) {
    return std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer;
}
} // namespace

namespace XmlDecimal {
TXmlDecimal format(double value, int decimals, QChar separator) {
    if (!std::isfinite(value))
        value = 0;
    if (value == 0)
        return render(false, "0", 1, 1, decimals, separator);
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    // buffer: d.dddddddddddddde[+-]xx
    const char *e = static_cast<const char *>(std::memchr(buffer, 'e', size_t(n)));
    const int exponent = std::atoi(e + 1);
    buffer[1] = buffer[0]; // the digits without the point: buffer + 1 up to e
    return render(value < 0, buffer + 1, e - buffer - 1, exponent + 1, decimals, separator);
}

TXmlDecimal format(const fixed4 &value, int decimals, QChar separator) {
    const qint64 count = value.count();
    char buffer[24];
    const qsizetype size =
        magnitudeDigits(count < 0 ? -(count + 1) + 1ull : quint64(count), buffer);
    return render(count < 0, buffer, size, int(size) - 4, decimals, separator);
}

TXmlDecimal format(const decimal10 &value, int decimals, QChar separator) {
    QByteArray digits = value.text().toLatin1();
    const bool negative = digits.startsWith('-');
    if (negative)
        digits.remove(0, 1);
    const qsizetype dot = digits.indexOf('.');
    if (dot >= 0)
        digits.remove(dot, 1);
    return render(negative, digits.constData(), digits.size(), int(dot < 0 ? digits.size() : dot),
                  decimals, separator);
}

TXmlDecimal formatInteger(qint64 value, int decimals, QChar separator) {
    char buffer[24];
    const qsizetype size =
        magnitudeDigits(value < 0 ? -(value + 1) + 1ull : quint64(value), buffer);
    return render(value < 0, buffer, size, int(size), decimals, separator);
}
} // namespace XmlDecimal
