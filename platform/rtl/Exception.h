#pragma once
// The run-time library's exception family, which every layer raises and the window's event loop reports.
// Messages are QString (shown to the operator as they stand); what() gives them as UTF-8 for std::exception users.
#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The silent abort: ends the current action after its problem was shown; the event loop swallows it.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// A text that should have been a number, a date and so on.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
