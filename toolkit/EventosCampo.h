#pragma once
// Field classification and grid captions/widths taken from a dataset's fields. Nothing here throws.
#include "TFieldType.h"

#include <QString>

class TDataSet;
class TDataSource;

// ftString, ftBlob, ftMemo, ftFmtMemo, ftFixedChar, ftWideString.
bool IsTextFieldType(TFieldType type);
// ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency, ftBytes, ftAutoInc, ftLargeint.
bool IsNumberFieldType(TFieldType type);

// The display label of field `campo` of Ds's dataset; without such a field, `campo` with its first
// character in upper case and "_" replaced by spaces ("data_emissao" -> "Data emissao").
QString BuscaDisplayLabel(TDataSource *Ds, const QString &campo);
// The display width (characters) of field `campo` of Ds's dataset, or 0.
int BuscaDisplayWidth(TDataSource *Ds, const QString &campo);
// The current row's value of column `campo` as text without surrounding blanks; "" for null, for a
// closed dataset and for a column the dataset does not have.
QString TextoDoCampo(const TDataSet &d, const QString &campo);

// Default grid width in characters for a field type: 35 text, 15 numbers and dates, 5 boolean, 8
// time, 22 date-time, 10 anything else.
int RetornaWidthDefault(TFieldType TipoDoCampo);
