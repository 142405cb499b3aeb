#pragma once
// One column of a dataset: its type, size and display settings, and typed access to the value of
// the dataset's current row (or of the row being edited). Owned by its dataset; a query keeps the
// same TField objects across Close/Open as long as the column keeps its name, so settings made once
// stay. Reading a closed dataset or writing outside edit mode raises EDatabaseError; a text that is
// not a number or date where one is needed raises EConvertError.
#include "Currency.h"
#include "TDateTime.h"
#include "TFieldType.h"

#include <QString>
#include <QVariant>

class TDataSet;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TField {
public:
    TField(TDataSet *dataSet, const QString &fieldName, TFieldType type, int size, int precision);
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;

    TDataSet *DataSet() const { return m_dataSet; }
    const QString &FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Size() const { return m_size; }
    int Precision() const { return m_precision; }
    void setPrecision(int value) { m_precision = value; }
    int Index() const { return m_index; }

    QString DisplayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString &value) { m_label = value; }
    // Characters the grid gives the column; by default from the size (strings) or the type.
    int DisplayWidth() const;
    void setDisplayWidth(int value) { m_displayWidth = value; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool Visible() const { return m_visible; }
    void setVisible(bool value) { m_visible = value; }
    // FormatFloat pattern for numbers, FormatDateTime pattern for dates; empty = the default text.
    const QString &DisplayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &value) { m_displayFormat = value; }
    TAlignment Alignment() const;

    QVariant Value() const;
    QVariant AsVariant() const { return Value(); }
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    // What the grid shows: DisplayFormat applied, otherwise AsString (floats in general form).
    QString DisplayText() const { return displayTextOf(Value()); }
    // The value the row had when fetched or last saved (cached updates keep it until
    // CommitUpdates).
    QVariant OldValue() const;

    // Setters convert to the field's type; the dataset must be in edit or insert mode.
    void setValue(const QVariant &value);
    void setAsVariant(const QVariant &value) { setValue(value); }
    void setAsString(const QString &value) { setValue(value); }
    void setAsInteger(int value) { setValue(value); }
    void setAsLargeInt(qint64 value) { setValue(value); }
    void setAsFloat(double value) { setValue(value); }
    void setAsCurrency(Currency value) { setValue(QVariant::fromValue(value)); }
    void setAsDateTime(TDateTime value);
    void setAsBoolean(bool value) { setValue(value); }
    void Clear() { setValue(QVariant()); }

    // The same conversions on a value that is not the current row's (grids, filters, exports).
    QString textOf(const QVariant &value) const;
    QString displayTextOf(const QVariant &value) const;
    QVariant convert(const QVariant &value) const;

    // Where the column comes from (server table OID and column number; 0 for expressions).
    unsigned OriginTable() const { return m_originTable; }
    int OriginColumn() const { return m_originColumn; }

private:
    friend class TDataSet;
    void redefine(TFieldType type, int size, int precision);

    TDataSet *m_dataSet;
    QString m_name;
    TFieldType m_type;
    int m_size;
    int m_precision;
    int m_index = -1;
    QString m_label;
    int m_displayWidth = -1;
    bool m_readOnly = false;
    bool m_visible = true;
    QString m_displayFormat;
    unsigned m_originTable = 0;
    int m_originColumn = 0;
};
