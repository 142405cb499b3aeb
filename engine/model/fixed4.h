#pragma once
// The model's money kind: a signed 64-bit count of ten-thousandths (four fixed decimals).
// Assigning a binary floating value rounds to the nearest count, halves to even; nothing here
// throws.
#include <QMetaType>
#include <QString>
#include <QtGlobal>

class fixed4 {
public:
    constexpr fixed4() = default;
    fixed4(double value) : m_count(countFromDouble(value)) {}

    static constexpr fixed4 fromCount(qint64 count) {
        fixed4 f;
        f.m_count = count;
        return f;
    }
    // text: an optional sign, digits and at most one '.', taken exactly (rounded to four decimals,
    // halves to even); anything else reads as 0.
    static fixed4 fromText(const QString &text);
    constexpr qint64 count() const { return m_count; }
    double toDouble() const { return double(m_count) / 10000.0; }
    // Lets fields take part in ordinary arithmetic and comparisons, as the original's currency kind
    // does.
    operator double() const { return toDouble(); }

    fixed4 &operator+=(fixed4 other) {
        m_count += other.m_count;
        return *this;
    }
    fixed4 &operator-=(fixed4 other) {
        m_count -= other.m_count;
        return *this;
    }

    static qint64 countFromDouble(double value);

private:
    qint64 m_count = 0;
};

Q_DECLARE_METATYPE(fixed4)
