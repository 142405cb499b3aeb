#pragma once
// The connection's named settings, as the original keeps them: "server", "port", "user_name",
// "password", "database" (names compare without regard to case). Other names are kept and ignored,
// except "connect_timeout" (seconds) and "application_name", which go to the server as they are.
// The password is held only here and handed to libpq; it never appears in a message.
#include <QList>
#include <QPair>
#include <QString>

class TFDConnectionDefParams {
public:
    void setValue(const QString &name, const QString &value);
    QString value(const QString &name) const; // "" when not set
    // The original's Values[name] spelling.
    QString Values(const QString &name) const { return value(name); }
    void Clear() { m_items.clear(); }
    QList<QPair<QString, QString>> items() const { return m_items; }

private:
    QList<QPair<QString, QString>> m_items;
};
