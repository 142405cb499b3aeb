/*
 * Translates between PostgreSQL's text form of values and Qt variants, with the type OID deciding
 * the route. For a result column, fieldTypeFor, sizeFor and precisionFor describe it from OID and
 * modifier, and decode sends each value's text to the matching parser. For a parameter, encode
 * goes the other way, from the variant's type to an OID and text. The functions share no state,
 * but fieldTypeFor and decode must agree on each OID: a type added to one needs its counterpart in
 * the other.
 */
#include "PgTypes.h"

#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <limits>

namespace PgTypes {
namespace {
// These three spellings are the ones encode writes for the same values. Other text is read with a
// point as the decimal mark, whatever the locale.
double parseDouble(const QByteArray &t) {
    if (t == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (t == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (t == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return t.toDouble();
}

// Money output follows the server's lc_monetary ("$1,234.56", "R$ 1.234,56", "-$0.50", "($0.50)").
// The decimal mark is the last "." or "," unless exactly three digits follow it (then it groups
// thousands).
Currency parseMoney(const QByteArray &t) {
    // The sign is taken from the whole text because the digits alone would lose it: in -$0.50 the
    // whole part is just 0.
    const bool negative = t.contains('-') || t.contains('(');
    QByteArray kept;
    for (char c : t)
        if ((c >= '0' && c <= '9') || c == '.' || c == ',')
            kept.append(c);
    qsizetype mark = std::max(kept.lastIndexOf('.'), kept.lastIndexOf(','));
    // $1,234.56 has two digits after its last mark, so whole is 1234 and frac 56. R$ 1.234 has
    // three, so there is no decimal part and whole is 1234.
    if (mark >= 0 && kept.size() - mark - 1 == 3)
        mark = -1;
    QByteArray whole, frac;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const char c = kept[i];
        if (c < '0' || c > '9')
            continue;
        (mark >= 0 && i > mark ? frac : whole).append(c);
    }
    // The amount is counted in ten-thousandths, so the fraction is padded or cut to four digits:
    // 56 becomes 5600, and 1234.56 becomes 12345600.
    frac = frac.leftJustified(4, '0', true);
    const qint64 v = whole.toLongLong() * 10000 + frac.toLongLong();
    return Currency{negative ? -v : v};
}

QTime parseTime(const QByteArray &t) {
    // HH:MM:SS[.ffffff]; anything after the seconds' fraction (a zone of timetz) is dropped.
    const int h = t.mid(0, 2).toInt(), m = t.mid(3, 2).toInt(), s = t.mid(6, 2).toInt();
    int ms = 0;
    if (t.size() > 9 && t[8] == '.') {
        QByteArray frac;
        for (qsizetype i = 9; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            frac.append(t[i]);
        // Padding makes .5 mean 500 ms rather than 5. Digits past the third are cut, not rounded,
        // so .123956 gives 123.
        ms = frac.leftJustified(3, '0', true).toInt();
    }
    if (h == 24) // "24:00:00" is a valid time of day on the server; Qt stops at 23:59:59.999
        return QTime(23, 59, 59, 999);
    return QTime(h, m, s, ms);
}

QDate parseDate(const QByteArray &t) {
    // QDate has no infinity, and a BC year would otherwise be read as AD. The invalid date
    // returned here makes decode give a null variant.
    if (t.endsWith(" BC") || t.startsWith("infinity") || t.startsWith("-infinity"))
        return {};
    const qsizetype d1 = t.indexOf('-', 1);
    const qsizetype d2 = t.indexOf('-', d1 + 1);
    if (d1 < 0 || d2 < 0)
        return {};
    // The day takes two characters and ignores the rest, which lets parseTimestamp pass its full
    // text. Finding the hyphens instead of using fixed positions allows years of more than four
    // digits.
    return QDate(t.left(d1).toInt(), t.mid(d1 + 1, d2 - d1 - 1).toInt(), t.mid(d2 + 1, 2).toInt());
}

QDateTime parseTimestamp(const QByteArray &t, bool withZone) {
    const QDate date = parseDate(t);
    const qsizetype space = t.indexOf(' ');
    if (!date.isValid() || space < 0)
        return {};
    QByteArray rest = t.mid(space + 1);
    if (!withZone)
        return QDateTime(date, parseTime(rest));
    // The zone follows the time: "+05:30", "-03", "+00".
    qsizetype z = rest.size() - 1;
    // The search runs from the end and stops at the zone's sign, since the time itself contains
    // neither + nor -. If none is found, z ends at 0 and the offset stays 0.
    while (z > 0 && rest[z] != '+' && rest[z] != '-')
        --z;
    int offset = 0;
    if (z > 0) {
        const QByteArray zone = rest.mid(z + 1);
        const QList<QByteArray> parts = zone.split(':');
        // Minutes and seconds may be missing; value() then yields an empty text that counts as 0.
        // Old local times can carry seconds: -03:06:28 is 10800 + 360 + 28 = 11188, negated below.
        offset =
            parts.value(0).toInt() * 3600 + parts.value(1).toInt() * 60 + parts.value(2).toInt();
        if (rest[z] == '-')
            offset = -offset;
        rest.truncate(z);
    }
    QDateTime utc(date, parseTime(rest), QTimeZone(offset));
    return utc.toLocalTime();
}

QByteArray parseBytea(const QByteArray &t) {
    if (t.startsWith("\\x"))
        return QByteArray::fromHex(t.mid(2));
    // The old escape format: \ooo octal escapes and \\ for a backslash.
    QByteArray out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // The doubled backslash must be tested first, or it would be taken for the start of an
        // octal escape.
        if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '\\') {
            out.append('\\');
            ++i;
        } else if (t[i] == '\\' && i + 3 < t.size()) {
            // \101 is octal for 65, the letter A. The loop's own step plus these three skip all
            // four characters.
            out.append(char(t.mid(i + 1, 3).toInt(nullptr, 8)));
            i += 3;
        } else {
            out.append(t[i]);
        }
    }
    return out;
}
} // namespace

TFieldType fieldTypeFor(unsigned oid) {
    switch (oid) {
    case Bool:
        return ftBoolean;
    case Bytea:
        return ftBlob;
    case Char:
    case Bpchar:
        return ftFixedChar;
    case Name:
    case Varchar:
    case Interval:
        return ftWideString;
    case Int2:
        return ftSmallint;
    case Int4:
        return ftInteger;
    // Object ids are unsigned 32-bit numbers and can exceed a signed int, so they share the wide
    // type here and in decode.
    case Int8:
    case ObjectId:
        return ftLargeint;
    case Float4:
    case Float8:
    case Numeric:
        return ftFloat;
    case Money:
        return ftCurrency;
    case Date:
        return ftDate;
    case Time:
    case Timetz:
        return ftTime;
    case Timestamp:
    case Timestamptz:
        return ftDateTime;
    case Uuid:
        return ftGuid;
    default:
        return ftWideMemo; // text, json, xml, arrays and anything else: their text form
    }
}

int sizeFor(unsigned oid, int typmod) {
    switch (oid) {
    case Char:
        return 1;
    case Name:
        return 63;
    case Uuid:
        return 38;
    case Bpchar:
    case Varchar:
        // The server stores a declared length plus 4, so varchar(60) arrives as 64. Without a
        // length the modifier is -1 and the unbounded size applies.
        return typmod >= 4 ? typmod - 4 : UnboundedStringSize;
    case Interval:
        return UnboundedStringSize;
    case Numeric:
        // Precision sits in the high 16 bits and scale in the low ones, again plus 4. For
        // numeric(14,2) the modifier is 14 * 65536 + 2 + 4 = 917510, which gives 2 here and 14 in
        // precisionFor.
        return typmod >= 4 ? ((typmod - 4) & 0xffff) : 0;
    default:
        return 0;
    }
}

int precisionFor(unsigned oid, int typmod) {
    if (oid == Numeric && typmod >= 4)
        return ((typmod - 4) >> 16) & 0xffff;
    return 15;
}

QVariant decode(unsigned oid, const char *text, int length) {
    // This is a view on the caller's buffer, not a copy, so text must stay valid during the call.
    // The variants returned hold their own data.
    const QByteArray t = QByteArray::fromRawData(text, length);
    switch (oid) {
    case Bool:
        return QVariant(t == "t");
    case Int2:
    case Int4:
        return QVariant(t.toInt());
    case Int8:
    case ObjectId:
        return QVariant(t.toLongLong());
    case Float4:
    case Float8:
    case Numeric:
        return QVariant(parseDouble(t));
    case Money:
        return QVariant::fromValue(parseMoney(t));
    case Date: {
        const QDate d = parseDate(t);
        // Dates that QDate cannot hold come out as null, so a caller cannot tell them from a real
        // null.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Time:
    case Timetz:
        return QVariant(parseTime(t));
    case Timestamp:
    case Timestamptz: {
        const QDateTime dt = parseTimestamp(t, oid == Timestamptz);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case Bytea:
        return QVariant(parseBytea(t));
    case Char:
    case Bpchar: {
        // Trimming bytes before decoding is sound because in UTF-8 a space byte never occurs
        // inside a longer character. An all-blank value becomes an empty string.
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == ' ')
            --n;
        return QVariant(QString::fromUtf8(text, n));
    }
    default:
        return QVariant(QString::fromUtf8(text, length));
    }
}

PgParamValue encode(const QVariant &value) {
    PgParamValue p;
    // A null leaves with OID 0, so the server infers its type from the statement.
    if (!value.isValid() || value.isNull())
        return p;
    p.isNull = false;
    switch (value.typeId()) {
    case QMetaType::Bool:
        p.typeOid = Bool;
        p.text = value.toBool() ? "t" : "f";
        break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        p.typeOid = Int4;
        p.text = QByteArray::number(value.toInt());
        break;
    // Unsigned int goes out as int8 because its upper half does not fit int4.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        p.typeOid = Int8;
        p.text = QByteArray::number(value.toLongLong());
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        p.typeOid = Numeric; // may exceed int8
        p.text = QByteArray::number(value.toULongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        // The shortest form that reads back to the same double is sent, so 0.1 travels as 0.1 and
        // loses nothing. The non-finite cases need the server's own spellings.
        p.typeOid = Float8;
        const double d = value.toDouble();
        if (std::isnan(d))
            p.text = "NaN";
        else if (std::isinf(d))
            p.text = d > 0 ? "Infinity" : "-Infinity";
        else
            p.text = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        break;
    }
    case QMetaType::QDate:
        p.typeOid = Date;
        p.text = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        // A variant may hold an invalid date without being null itself, so the flag set above is
        // corrected here. The times below do the same.
        p.isNull = !value.toDate().isValid();
        break;
    case QMetaType::QTime:
        p.typeOid = Time;
        p.text = value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        p.isNull = !value.toTime().isValid();
        break;
    case QMetaType::QDateTime: {
        // Sent as local wall-clock time; the session's time zone is the client's, so timestamptz
        // columns receive the same instant.
        const QDateTime dt = value.toDateTime().toLocalTime();
        p.typeOid = Timestamp;
        p.text = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        p.isNull = !dt.isValid();
        break;
    }
    case QMetaType::QByteArray:
        p.typeOid = Bytea;
        // The same hex form that parseBytea reads. An empty array sends just the prefix, a
        // zero-length value and not a null.
        p.text = "\\x" + value.toByteArray().toHex();
        break;
    default:
        // Currency is not a built-in variant type, so it has no constant for a case label. The
        // exact type test keeps out values that could merely be converted to it, such as texts.
        if (value.canConvert<Currency>() && value.metaType() == QMetaType::fromType<Currency>()) {
            p.typeOid = Numeric;
            p.text = value.value<Currency>().toString().toLatin1();
        } else {
            // Both directions assume UTF-8, so the connection's client encoding has to be UTF-8 as
            // well.
            p.text = value.toString().toUtf8();
        }
        break;
    }
    return p;
}
} // namespace PgTypes
