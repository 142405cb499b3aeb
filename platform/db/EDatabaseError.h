#pragma once
// A failure of the database layer: the server's refusal (primary message, detail, SQLSTATE) or a
// misuse of a dataset (field not found, not in edit mode, bad filter). The message is what the
// operator sees.
#include "Exception.h"

class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(QString message) : Exception(std::move(message)) {}
    // A server error: Message() is the primary text followed, on a new line, by the detail when
    // there is one.
    EDatabaseError(const QString &primary, const QString &detail, const QString &sqlState)
        : Exception(detail.isEmpty() ? primary : primary + QLatin1Char('\n') + detail),
          m_primary(primary), m_detail(detail), m_sqlState(sqlState) {}

    const QString &Primary() const noexcept { return m_primary; }
    const QString &Detail() const noexcept { return m_detail; }
    // Five-character SQLSTATE of a server error ("23514" check violation...); empty for client-side
    // errors.
    const QString &SQLState() const noexcept { return m_sqlState; }

private:
    QString m_primary, m_detail, m_sqlState;
};
