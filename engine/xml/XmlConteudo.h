#pragma once
// How the XML readers turn an element's text into a value. The text is trimmed first; an empty text
// is the empty value of its kind. Malformed numbers and dates never raise: they read as 0 (not
// set). The one exception is the time kind of older layouts (ConverterHora), whose hour and minute
// must be numbers (EConvertError otherwise).
#include "TDateTime.h"
#include "decimal10.h"
#include "fixed4.h"

#include <QString>

namespace XmlConteudo {
// Only the digits of the text, as an integer; 0 when there are none or they do not fit.
qint64 ConverterInteiro(const QString &text);
// "." and "," both count as the decimal separator; with more than one separator, separators are
// dropped from the left until one remains (1.234,56 -> 1234.56).
double ConverterDecimal(const QString &text);
// The same decimal, exactly: every digit of the text kept (unit prices) or rounded to four decimals
// halves to even (fixed4 fields), never through a binary floating value.
decimal10 ConverterDecimalExato(const QString &text);
fixed4 ConverterFixed4(const QString &text);
// Dates and date-times in the forms of the layouts (YYYY-MM-DD, DD/MM/YYYY, with "T" or a blank
// before the time, with or without fraction and offset). The offset is discarded: the value is the
// local date and time as written.
TDateTime ConverterDataHora(const QString &text);
// "hh:mm:ss" read from its fixed positions.
TDateTime ConverterHora(const QString &text);
} // namespace XmlConteudo
