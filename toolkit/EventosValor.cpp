/*
 * Sorts each variant by valueKindOf and then tests it for emptiness or turns it into text.
 * FormataValorEmString asks ValorNull which date form to use, and ConverterValoresString applies
 * it to single values or array elements, so a change to what counts as empty also changes
 * displayed dates.
 */
#include "EventosValor.h"

#include "DateTimeText.h"
#include "EmptyMarkers.h"
#include "FloatText.h"
#include "TDateTime.h"
#include "ValueKind.h"

namespace {
QDateTime dateTimeOf(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // Placing a time on the epoch day makes midnight equal to the zero date-time, so ValorNull
        // treats it as empty.
        return QDateTime(DateTimeUtil::epoch(), v.toTime());
    default:
        return v.toDateTime();
    }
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
    switch (valueKindOf(valor)) {
    case ValueKind::Empty:
    case ValueKind::Null:
        return true;
    case ValueKind::Integer:
        return valor.toLongLong() == 0 && valor.toULongLong() == 0;
    case ValueKind::Floating:
        return numberOfValue(valor) == 0.0;
    case ValueKind::DateTime: {
        const QString s = longForm(dateTimeOf(valor));
        // The comparison uses text in whole seconds, so a marker with stray milliseconds still
        // counts as empty.
        return s == EmptyMarkers::DateTimeLongText || s == EmptyMarkers::ZeroDateTimeLongText;
    }
    case ValueKind::Text:
        return textOf(valor).isEmpty();
    // Booleans and arrays end here: false is a real answer, not a missing one.
    default:
        return false;
    }
}

QString FormataValorEmString(const QVariant &valor) {
    switch (valueKindOf(valor)) {
    case ValueKind::Empty:
    case ValueKind::Null:
        return {};
    case ValueKind::Text:
        return textOf(valor);
    case ValueKind::Integer:
        // "#0": whole digits, no grouping; exact for 64-bit values.
        if (valor.typeId() == QMetaType::ULongLong || valor.typeId() == QMetaType::ULong)
            return QString::number(valor.toULongLong());
        return QString::number(valor.toLongLong());
    case ValueKind::Floating:
        return FloatText::FormatFloat(QStringLiteral("#,##0.00"), numberOfValue(valor));
    case ValueKind::DateTime: {
        const QDateTime dt = dateTimeOf(valor);
        // Empty dates keep the fixed long form, so the marker reads "01/01/1500 00:00:00" whatever
        // the system's format is.
        return ValorNull(valor) ? longForm(dt) : DateTimeText::DateTimeToStr(dt);
    }
    case ValueKind::Boolean:
        return valor.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    default:
        return {};
    }
}

QVariant ConverterValoresString(const QVariant &Dados) {
    if (valueKindOf(Dados) != ValueKind::Array)
        return FormataValorEmString(Dados);
    // Empty elements become "" and are not skipped, so positions still match: null, 5, true gives
    // "", "5", "Verdadeiro".
    QVariantList out;
    for (const QVariant &v : Dados.toList())
        out.append(FormataValorEmString(v));
    return out;
}
