#pragma once
// What kind of value a QVariant of a dataset or a routine holds: the one answer the filter, the
// field conversions and the display helpers share. Invalid QVariant = empty, a null QVariant =
// null; every C++ integer type (char and long included) is an integer; double, float and Currency
// are floating; QDate/QTime/QDateTime are date-times; bool is a boolean and never a number;
// QString/QByteArray/ QChar are text; QVariantList/QStringList are arrays. Nothing here throws.
#include <QVariant>

enum class ValueKind { Empty, Null, Integer, Floating, DateTime, Boolean, Text, Array, Other };

ValueKind valueKindOf(const QVariant &v);
// An integer or a floating value (a boolean is not a number).
bool isNumberValue(const QVariant &v);
// The value as a double: a Currency to its four decimals, anything else as QVariant::toDouble gives
// it.
double numberOfValue(const QVariant &v);
