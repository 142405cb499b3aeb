#pragma once
// How PostgreSQL column and parameter types meet the platform's value kinds: the field type and
// size of a column from its type OID and modifier, the decoding of the server's text output into
// variants, and the encoding of variants into typed text parameters. Works on plain data; no libpq
// types.
#include "TFieldType.h"

#include <QByteArray>
#include <QVariant>

// One parameter as it travels to the server: text form plus the type OID (0 = let the server infer
// it).
struct PgParamValue {
    unsigned typeOid = 0;
    bool isNull = true;
    QByteArray text;
};

namespace PgTypes {
enum Oid : unsigned {
    Bool = 16,
    Bytea = 17,
    Char = 18,
    Name = 19,
    Int8 = 20,
    Int2 = 21,
    Int4 = 23,
    Text = 25,
    ObjectId = 26,
    Json = 114,
    Xml = 142,
    Float4 = 700,
    Float8 = 701,
    Unknown = 705,
    Money = 790,
    Bpchar = 1042,
    Varchar = 1043,
    Date = 1082,
    Time = 1083,
    Timestamp = 1114,
    Timestamptz = 1184,
    Interval = 1186,
    Timetz = 1266,
    Numeric = 1700,
    Uuid = 2950,
    Jsonb = 3802
};

// Character count given to strings without a declared length (text kept as wide string or memo).
constexpr int UnboundedStringSize = 8190;

// numeric and the floating types are ftFloat (a double; 15 significant digits cover the ERP's
// numeric(14,x) money and quantities): the toolkit's number group, grid widths, empty markers and
// grid export all treat ftFloat as a number, while ftFMTBcd falls outside them. text is ftWideMemo,
// varchar ftWideString, char ftFixedChar, int8 (count(*) too) ftLargeint, timestamp and timestamptz
// ftDateTime.
TFieldType fieldTypeFor(unsigned oid);
// Size in the original's sense: characters for strings, decimals (scale) for numerics, 0 otherwise.
int sizeFor(unsigned oid, int typmod);
// Significant digits of numerics (declared precision, or 15 when the column has none).
int precisionFor(unsigned oid, int typmod);

// The server's text output of one value (never null here) as the variant the field type expects:
// ints -> int/qlonglong, numeric/float -> double, money -> Currency, dates -> QDate/QTime/QDateTime
// (local wall-clock time; time-zone values converted to local), bool -> bool, bytea -> QByteArray,
// else QString. Fixed-width character values lose their padding, as the original's drivers trim
// them.
QVariant decode(unsigned oid, const char *text, int length);

// A variant as a parameter: typed OIDs for numbers, booleans, dates and bytes; texts go untyped so
// that the server reads them as whatever the statement compares or assigns them to.
PgParamValue encode(const QVariant &value);
} // namespace PgTypes
