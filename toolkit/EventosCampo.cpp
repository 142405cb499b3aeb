/*
 * Classifies field types and reads captions, widths and text from datasets. The two classifiers
 * also decide which marker EncontraValor gives for a null, so changing a list there changes lookup
 * results as well as grid widths.
 */
#include "EventosCampo.h"

#include "TDataSource.h"
#include "TField.h"

bool IsTextFieldType(TFieldType type) {
    switch (type) {
    case ftString:
    case ftBlob:
    case ftMemo:
    case ftFmtMemo:
    case ftFixedChar:
    case ftWideString:
        return true;
    default:
        return false;
    }
}

bool IsNumberFieldType(TFieldType type) {
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBytes:
    case ftAutoInc:
    case ftLargeint:
        return true;
    default:
        return false;
    }
}

namespace {
// Gives null for a missing source, dataset or field, so the callers need only one check.
TField *fieldOf(TDataSource *ds, const QString &campo) {
    if (!ds || !ds->DataSet())
        return nullptr;
    return ds->DataSet()->FindField(campo);
}
} // namespace

QString BuscaDisplayLabel(TDataSource *Ds, const QString &campo) {
    if (TField *f = fieldOf(Ds, campo))
        return f->DisplayLabel();
    // Must come before label[0], which is not valid on an empty string.
    if (campo.isEmpty())
        return {};
    QString label = campo;
    label.replace(QLatin1Char('_'), QLatin1Char(' '));
    label[0] = label[0].toUpper();
    return label;
}

int BuscaDisplayWidth(TDataSource *Ds, const QString &campo) {
    TField *f = fieldOf(Ds, campo);
    return f ? f->DisplayWidth() : 0;
}

int RetornaWidthDefault(TFieldType TipoDoCampo) {
    // Text types are settled here, so the switch below needs no cases for them.
    if (IsTextFieldType(TipoDoCampo))
        return 35;
    switch (TipoDoCampo) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftDate:
    case ftBytes:
    case ftAutoInc:
    case ftLargeint:
        return 15;
    case ftBoolean:
        return 5;
    case ftTime:
        return 8;
    case ftDateTime:
        return 22;
    default:
        return 10;
    }
}

QString TextoDoCampo(const TDataSet &d, const QString &campo) {
    // A closed dataset is not asked for the field at all, and the null pointer is tested before
    // IsNull.
    const TField *f = d.Active() ? d.FindField(campo) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}
