#pragma once
// One parameter of a query (:0, :1, :name): its name and the value to bind. The value's kind
// decides the type sent to the server (int, int64, double, text, QDate, QDateTime, bool, bytes,
// Currency); an explicit null is a value too. A parameter never assigned makes the statement refuse
// to run.
#include "Currency.h"
#include "TDateTime.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TFDParam {
public:
    explicit TFDParam(QString name = {}) : m_name(std::move(name)) {}

    const QString &Name() const { return m_name; }
    const QVariant &Value() const { return m_value; }
    bool Assigned() const { return m_assigned; }
    bool IsNull() const { return !m_value.isValid() || m_value.isNull(); }

    void setValue(const QVariant &value) {
        m_value = value;
        m_assigned = true;
    }
    void setAsString(const QString &value) { setValue(value); }
    void setAsInteger(int value) { setValue(value); }
    void setAsLargeInt(qint64 value) { setValue(QVariant::fromValue<qlonglong>(value)); }
    void setAsFloat(double value) { setValue(value); }
    void setAsCurrency(Currency value) { setValue(QVariant::fromValue(value)); }
    void setAsBoolean(bool value) { setValue(value); }
    void setAsDate(const QDate &value) { setValue(value); }
    void setAsDateTime(const QDateTime &value) { setValue(value); }
    void setAsDateTime(TDateTime value) { setValue(DateTimeUtil::toQDateTime(value)); }
    // Binds SQL null.
    void Clear() { setValue(QVariant()); }

    QString AsString() const { return m_value.toString(); }

    // Back to "never assigned" (a new statement starts).
    void reset() {
        m_value = QVariant();
        m_assigned = false;
    }

private:
    QString m_name;
    QVariant m_value;
    bool m_assigned = false;
};
