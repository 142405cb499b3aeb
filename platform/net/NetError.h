#pragma once
// A failed network exchange: the transport's own code and description, and what the peer answered,
// if anything. Callers build their operator texts from these parts; the message never holds
// credentials or keys.
#include "Exception.h"

class ENetError : public Exception {
public:
    ENetError(int internalCode, int httpStatus, QString description, QByteArray body = {})
        : Exception(description), m_internalCode(internalCode), m_httpStatus(httpStatus),
          m_description(std::move(description)), m_body(std::move(body)) {}
    int InternalCode() const { return m_internalCode; }
    int HttpStatus() const { return m_httpStatus; }
    const QString &Description() const { return m_description; }
    const QByteArray &Body() const { return m_body; }
    // The transport gave up waiting (connect or answer), as opposed to a refusal or a broken
    // exchange.
    bool IsTimeout() const;
    // The answer went past the request's cap and was not read further.
    bool IsTooLarge() const;

private:
    int m_internalCode;
    int m_httpStatus;
    QString m_description;
    QByteArray m_body;
};
