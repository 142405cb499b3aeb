#pragma once
// Numbers as the original shows and reads them, with a locale's separators (the system's by
// default): FormatFloat patterns ("#,##0.00", "#0", "0.000;-0.000;zero"), the general FloatToStr
// form and parsing. Rounding is decimal, half away from zero, on the value's 15 significant digits
// (1.005 -> "1,01").
#include <QLocale>
#include <QString>

namespace FloatText {
// Pattern characters: 0 digit, # optional digit, . decimal mark, , thousands grouping, 'x' / "x"
// literal text, ; sections (positive;negative;zero). Other characters are copied.
QString FormatFloat(const QString &format, double value, const QLocale &locale = QLocale::system());
// The general form: up to 15 significant digits, no grouping, exponent form only for very large or
// small values ("1234,5", "1E-7").
QString FloatToStr(double value, const QLocale &locale = QLocale::system());
// Reads a number written with the locale's separators; falls back to "." as the decimal mark.
bool TryStrToFloat(const QString &text, double &value, const QLocale &locale = QLocale::system());
} // namespace FloatText
