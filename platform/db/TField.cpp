/*
 * Converts field values between the variants held by the dataset and the types callers ask for. A
 * field stores no value itself: reads and writes go through the dataset by m_index. Reading
 * converts by the type the variant actually has, after null has become zero, false or empty text.
 * Writing goes through convert, which follows the declared field type and leaves null as null.
 * Text that cannot be parsed raises EConvertError, and an integer outside a checked range raises
 * EDatabaseError.
 */
#include "TField.h"

#include "DateTimeText.h"
#include "EDatabaseError.h"
#include "FloatText.h"
#include "TDataSet.h"
#include "ValueKind.h"

#include <cmath>
#include <limits>

namespace {
// Groups field types that share the same rules for conversion, alignment and display.
enum class Kind { Integer, Float, Money, Boolean, Date, Time, DateTime, Bytes, Text };

Kind kindOf(TFieldType t) {
    switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
        return Kind::Integer;
    case ftFloat:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle:
        return Kind::Float;
    case ftCurrency:
        return Kind::Money;
    case ftBoolean:
        return Kind::Boolean;
    case ftDate:
        return Kind::Date;
    case ftTime:
        return Kind::Time;
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp:
    case ftTimeStampOffset:
        return Kind::DateTime;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftTypedBinary:
    case ftOraBlob:
        return Kind::Bytes;
    // Types not listed above, strings among them, are treated as text, so convert stores their
    // values as strings.
    default:
        return Kind::Text;
    }
}

bool isNull(const QVariant &v) {
    return !v.isValid() || v.isNull();
}

// Brings any date-like value to one type: a date gets midnight, a time is placed on the epoch day,
// and a plain number is read as a TDateTime. Callers deal with null first.
QDateTime dateTimeOf(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(DateTimeUtil::epoch(), v.toTime());
    case QMetaType::QString: {
        QDateTime dt;
        if (DateTimeText::TryStrToDateTime(v.toString(), dt))
            return dt;
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
    }
    default:
        if (isNumberValue(v))
            return DateTimeUtil::toQDateTime(numberOfValue(v));
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
    }
}

// Text must be a whole number, with spaces around it allowed: " 42 " gives 42, but "4.5" raises.
// The same 4.5 held as a double is rounded instead.
qint64 integerOf(const QVariant &v) {
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 r = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return r;
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    // nearbyint follows the current rounding mode, by default halves to the even neighbour: 2.5
    // gives 2 and 3.5 gives 4.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
        v.metaType() == QMetaType::fromType<Currency>())
        return static_cast<qint64>(std::nearbyint(numberOfValue(v)));
    if (isNumberValue(v))
        return v.toLongLong();
    // The cast cuts off the fraction, so the time of day is lost and only the day number remains.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return static_cast<qint64>(DateTimeUtil::fromQDateTime(dateTimeOf(v)));
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
}

double floatOf(const QVariant &v) {
    if (v.typeId() == QMetaType::QString) {
        double d = 0;
        if (!FloatText::TryStrToFloat(v.toString(), d))
            throw EConvertError(
                QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    if (isNumberValue(v))
        return numberOfValue(v);
    // Unlike integerOf, this also takes a time alone and keeps the fraction of the day.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ||
        v.typeId() == QMetaType::QTime)
        return DateTimeUtil::fromQDateTime(dateTimeOf(v));
    throw EConvertError(
        QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
}

bool booleanOf(const QVariant &v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumberValue(v))
        return numberOfValue(v) != 0;
    // Trimming and upper-casing let " sim " count as true. Empty text is false, but a word in
    // neither list raises instead of quietly becoming false.
    const QString s = v.toString().trimmed().toUpper();
    if (s.isEmpty() || s == QLatin1String("FALSE") || s == QLatin1String("F") ||
        s == QLatin1String("N") || s == QLatin1String("NAO") || s == QLatin1String("NÃO") ||
        s == QLatin1String("0"))
        return false;
    if (s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("S") ||
        s == QLatin1String("SIM") || s == QLatin1String("Y") || s == QLatin1String("1"))
        return true;
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(v.toString()));
}

// Writes a value by its own type, whatever the field's declared type. Bytes are read as UTF-8,
// matching the way convert turns text into bytes.
QString textOfAny(const QVariant &v) {
    if (isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatText::FloatToStr(v.toDouble());
    case QMetaType::QDate:
        return DateTimeText::DateToStr(v.toDate());
    case QMetaType::QTime:
        return DateTimeText::TimeToStr(v.toTime());
    case QMetaType::QDateTime:
        return DateTimeText::DateTimeToStr(v.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        // Currency is not a built-in Qt type and has no constant for a case label, so it is
        // recognised by its meta type.
        if (v.metaType() == QMetaType::fromType<Currency>())
            return FloatText::FloatToStr(v.value<Currency>().toDouble());
        return v.toString();
    }
}

// Both bounds are allowed. The check works on 64 bits and must come before narrowing, when an
// overflow can still be seen.
void checkRange(qint64 v, qint64 lo, qint64 hi, const QString &field) {
    if (v < lo || v > hi)
        throw EDatabaseError(
            QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                .arg(v)
                .arg(field)
                .arg(lo)
                .arg(hi));
}
} // namespace

TField::TField(TDataSet *dataSet, const QString &fieldName, TFieldType type, int size,
               int precision)
    : m_dataSet(dataSet), m_name(fieldName), m_type(type), m_size(size), m_precision(precision) {}

// Changes the type in place, so pointers to the field stay good and settings such as its display
// format are kept.
void TField::redefine(TFieldType type, int size, int precision) {
    m_type = type;
    m_size = size;
    m_precision = precision;
}

int TField::DisplayWidth() const {
    // A width of 0 counts as set; only a negative one falls back to the type's default. The
    // integer defaults leave room for the sign: -2147483648 takes exactly 11 characters and -32768
    // takes 6.
    if (m_displayWidth >= 0)
        return m_displayWidth;
    switch (m_type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
        return m_size;
    case ftSmallint:
        return 6;
    case ftInteger:
    case ftAutoInc:
        return 11;
    case ftWord:
        return 5;
    case ftLargeint:
        return 15;
    case ftBoolean:
        return 5;
    case ftDate:
        return 10;
    case ftTime:
        return 8;
    case ftDateTime:
    case ftTimeStamp:
        return 18;
    case ftGuid:
        return 38;
    default:
        return 10;
    }
}

TAlignment TField::Alignment() const {
    // Only numbers go to the right; dates, times and booleans stay on the left with text.
    const Kind k = kindOf(m_type);
    return (k == Kind::Integer || k == Kind::Float || k == Kind::Money) ? taRightJustify
                                                                        : taLeftJustify;
}

QVariant TField::Value() const {
    return m_dataSet->fieldValue(m_index);
}

QVariant TField::OldValue() const {
    return m_dataSet->fieldOldValue(m_index);
}

bool TField::IsNull() const {
    return isNull(Value());
}

QString TField::AsString() const {
    return textOf(Value());
}

int TField::AsInteger() const {
    const QVariant v = Value();
    if (isNull(v))
        return 0;
    const qint64 r = integerOf(v);
    // A stored 3000000000 raises here instead of wrapping to -1294967296; AsLargeInt returns it
    // whole.
    checkRange(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), m_name);
    return int(r);
}

qint64 TField::AsLargeInt() const {
    const QVariant v = Value();
    return isNull(v) ? 0 : integerOf(v);
}

double TField::AsFloat() const {
    const QVariant v = Value();
    return isNull(v) ? 0.0 : floatOf(v);
}

Currency TField::AsCurrency() const {
    const QVariant v = Value();
    if (isNull(v))
        return {};
    // A value that is already Currency is returned as it is, without a detour through double that
    // could disturb its decimals.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::fromDouble(floatOf(v));
}

TDateTime TField::AsDateTime() const {
    const QVariant v = Value();
    return isNull(v) ? 0.0 : DateTimeUtil::fromQDateTime(dateTimeOf(v));
}

bool TField::AsBoolean() const {
    const QVariant v = Value();
    return isNull(v) ? false : booleanOf(v);
}

void TField::setAsDateTime(TDateTime value) {
    setValue(DateTimeUtil::toQDateTime(value));
}

void TField::setValue(const QVariant &value) {
    // The conversion finishes before the dataset is called, so a refused value leaves the record
    // as it was.
    m_dataSet->setFieldValue(m_index, convert(value));
}

QString TField::textOf(const QVariant &value) const {
    return textOfAny(value);
}

QString TField::displayTextOf(const QVariant &value) const {
    // Tested before the formats, so that null shows as empty text and not as a formatted zero.
    if (isNull(value))
        return {};
    const Kind k = kindOf(m_type);
    // A display format applies to numbers, dates and times only; for other kinds it is ignored and
    // the rules below decide.
    if (!m_displayFormat.isEmpty()) {
        if (k == Kind::Integer || k == Kind::Float || k == Kind::Money)
            return FloatText::FormatFloat(m_displayFormat, numberOfValue(value));
        if (k == Kind::Date || k == Kind::Time || k == Kind::DateTime)
            return DateTimeText::FormatDateTime(m_displayFormat, dateTimeOf(value));
    }
    if (k == Kind::Float && value.typeId() == QMetaType::Double) {
        // General form with the field's significant digits.
        const double d = value.toDouble();
        // Without a precision, 15 digits hide binary noise: 0.1 + 0.2 shows as 0.3, not
        // 0.30000000000000004.
        const QString s = QString::number(d, 'g', m_precision > 0 ? m_precision : 15);
        // The 'g' form may carry an exponent: 1234567 at precision 4 becomes "1.235e+06". Parsing
        // it back gives 1235000, which FloatToStr then writes in the same style as other floats.
        double rounded = s.toDouble();
        return FloatText::FloatToStr(rounded);
    }
    if (k == Kind::Money)
        return FloatText::FormatFloat(QStringLiteral("#,##0.00"), numberOfValue(value));
    if (k == Kind::Bytes)
        return QStringLiteral("(BLOB)");
    return textOf(value);
}

// Gives the dataset one variant type per kind of field, whatever the caller passed in. The display
// code relies on this, for instance when it looks for a double in a float field.
QVariant TField::convert(const QVariant &value) const {
    if (isNull(value))
        return {};
    switch (kindOf(m_type)) {
    case Kind::Integer: {
        const qint64 v = integerOf(value);
        // The types named here are stored as int once their range is checked; the others keep the
        // 64-bit value.
        switch (m_type) {
        case ftSmallint:
            checkRange(v, -32768, 32767, m_name);
            return QVariant(int(v));
        case ftWord:
            checkRange(v, 0, 65535, m_name);
            return QVariant(int(v));
        case ftInteger:
        case ftAutoInc:
            checkRange(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), m_name);
            return QVariant(int(v));
        default:
            return QVariant(v);
        }
    }
    case Kind::Float:
        return QVariant(floatOf(value));
    case Kind::Money:
        if (value.metaType() == QMetaType::fromType<Currency>())
            return value;
        return QVariant::fromValue(Currency::fromDouble(floatOf(value)));
    case Kind::Boolean:
        return QVariant(booleanOf(value));
    case Kind::Date:
        // A date field drops the time of day, and a time field below drops the date.
        return QVariant(dateTimeOf(value).date());
    case Kind::Time:
        return QVariant(dateTimeOf(value).time());
    case Kind::DateTime:
        return QVariant(dateTimeOf(value));
    case Kind::Bytes:
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        return QVariant(value.toString().toUtf8());
    case Kind::Text:
        break;
    }
    // Other types are written in their usual text form, so assigning true to a text field stores
    // "True".
    return QVariant(textOfAny(value));
}
