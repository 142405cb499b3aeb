#include "TFDTransactionGuard.h"

#include "TFDConnection.h"

TFDTransactionGuard::TFDTransactionGuard(TFDConnection &connection) : m_connection(connection) {
    m_connection.StartTransaction();
}

TFDTransactionGuard::~TFDTransactionGuard() {
    if (m_done)
        return;
    try {
        m_connection.Rollback();
    } catch (...) {
        // Nothing sensible is left to do while unwinding; a lost connection drops the transaction
        // anyway.
    }
}

void TFDTransactionGuard::Commit() {
    // A failed commit has already rolled back (see TFDConnection::Commit), so the destructor must
    // not.
    m_done = true;
    m_connection.Commit();
}
