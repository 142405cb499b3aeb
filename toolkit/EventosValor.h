#pragma once
// Variant values turned into answers and display text. The variant kinds: invalid QVariant = empty,
// QVariant::fromValue(nullptr) = null, the integer and floating kinds, Currency (platform/db),
// QDate/QTime/ QDateTime = the date-time kind (a QTime is a time on 30 December 1899), bool,
// QString/QByteArray/QChar = text, QVariantList/QStringList = array. Nothing here throws.
#include <QString>
#include <QVariant>

// True for empty or null, a number equal to 0, an empty text, and a date-time whose "dd/mm/yyyy
// hh:mm:ss" form is the empty marker (01/01/1500 00:00:00) or the zero date-time (30/12/1899
// 00:00:00).
bool ValorNull(const QVariant &valor);
// Display text: integers "#0", floating and currency "#,##0.00" with the system's separators, empty
// date-times "dd/mm/yyyy hh:mm:ss", other date-times the system's default form, booleans
// "Verdadeiro" / "Falso", texts as they are, anything else "".
QString FormataValorEmString(const QVariant &valor);
// FormataValorEmString of every element of an array (a QVariantList of texts), or of the single
// value.
QVariant ConverterValoresString(const QVariant &Dados);
