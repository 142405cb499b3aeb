#include "EventosValor.h"

#include "Currency.h"
#include "DateTimeText.h"
#include "EmptyMarkers.h"
#include "FloatText.h"
#include "TDateTime.h"

namespace {
enum class Kind { Empty, Null, Integer, Floating, DateTime, Boolean, Text, Array, Other };

Kind kindOf(const QVariant &v) {
    if (!v.isValid())
        return Kind::Empty;
    if (v.isNull())
        return Kind::Null;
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
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Floating;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return Kind::DateTime;
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return Kind::Text;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return Kind::Array;
    default:
        if (v.metaType() == QMetaType::fromType<Currency>())
            return Kind::Floating;
        return Kind::Other;
    }
}

QDateTime dateTimeOf(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(DateTimeUtil::epoch(), v.toTime());
    default:
        return v.toDateTime();
    }
}

double floatingOf(const QVariant &v) {
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toDouble();
    return v.toDouble();
}

QString longForm(const QDateTime &dt) {
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString textOf(const QVariant &v) {
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}
} // namespace

bool ValorNull(const QVariant &valor) {
    switch (kindOf(valor)) {
    case Kind::Empty:
    case Kind::Null:
        return true;
    case Kind::Integer:
        return valor.toLongLong() == 0 && valor.toULongLong() == 0;
    case Kind::Floating:
        return floatingOf(valor) == 0.0;
    case Kind::DateTime: {
        const QString s = longForm(dateTimeOf(valor));
        return s == EmptyMarkers::DateTimeLongText || s == EmptyMarkers::ZeroDateTimeLongText;
    }
    case Kind::Text:
        return textOf(valor).isEmpty();
    default:
        return false;
    }
}

QString FormataValorEmString(const QVariant &valor) {
    switch (kindOf(valor)) {
    case Kind::Empty:
    case Kind::Null:
        return {};
    case Kind::Text:
        return textOf(valor);
    case Kind::Integer:
        // "#0": whole digits, no grouping; exact for 64-bit values.
        if (valor.typeId() == QMetaType::ULongLong || valor.typeId() == QMetaType::ULong)
            return QString::number(valor.toULongLong());
        return QString::number(valor.toLongLong());
    case Kind::Floating:
        return FloatText::FormatFloat(QStringLiteral("#,##0.00"), floatingOf(valor));
    case Kind::DateTime: {
        const QDateTime dt = dateTimeOf(valor);
        return ValorNull(valor) ? longForm(dt) : DateTimeText::DateTimeToStr(dt);
    }
    case Kind::Boolean:
        return valor.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    default:
        return {};
    }
}

QVariant ConverterValoresString(const QVariant &Dados) {
    if (kindOf(Dados) != Kind::Array)
        return FormataValorEmString(Dados);
    QVariantList out;
    for (const QVariant &v : Dados.toList())
        out.append(FormataValorEmString(v));
    return out;
}
