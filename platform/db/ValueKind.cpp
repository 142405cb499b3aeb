/*
 * Sorts variants by their stored type, testing for invalid and null first; the number helpers
 * build on the same classification.
 */
#include "ValueKind.h"

#include "Currency.h"

ValueKind valueKindOf(const QVariant &v) {
    if (!v.isValid())
        return ValueKind::Empty;
    // Comes before the type switch because a null variant can still carry a type such as Int and
    // must not pass for a number.
    if (v.isNull())
        return ValueKind::Null;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return ValueKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ValueKind::Floating;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return ValueKind::DateTime;
    case QMetaType::Bool:
        return ValueKind::Boolean;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return ValueKind::Text;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return ValueKind::Array;
    // Currency's type id is assigned at run time, so it cannot be a case label and is compared
    // here.
    default:
        if (v.metaType() == QMetaType::fromType<Currency>())
            return ValueKind::Floating;
        return ValueKind::Other;
    }
}

bool isNumberValue(const QVariant &v) {
    const ValueKind kind = valueKindOf(v);
    return kind == ValueKind::Integer || kind == ValueKind::Floating;
}

// Currency is unpacked explicitly, so the result does not depend on a conversion registered with
// QVariant.
double numberOfValue(const QVariant &v) {
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDouble();
    return v.toDouble();
}
