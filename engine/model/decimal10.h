#pragma once
// The model's kind for the unit prices (up to ten decimals): a decimal kept exactly as its text
// gives it, since a price such as 123456.7890123456 has more significant digits than a binary
// floating value holds. Assigning a floating value takes it at 15 significant digits, as the
// model's floating values always were written; reading a text keeps every digit. Converts to
// double for arithmetic and display. Never throws.
#include <QMetaType>
#include <QString>

class decimal10 {
public:
    decimal10() = default;
    decimal10(double value);
    // text: an optional sign, digits and at most one '.'; anything else reads as 0.
    static decimal10 fromText(const QString &text);

    // Plain decimal text: an optional '-', the integer digits, and '.' with the fraction digits
    // when there is a fraction (no exponent, no superfluous zeros); "0" for zero.
    const QString &text() const { return m_text; }
    double toDouble() const { return m_text.toDouble(); }
    operator double() const { return toDouble(); }

private:
    QString m_text = QStringLiteral("0");
};

Q_DECLARE_METATYPE(decimal10)
