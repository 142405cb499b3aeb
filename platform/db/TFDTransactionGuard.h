#pragma once
// Scope of one transaction level on a connection: started by the constructor, rolled back by the
// destructor unless Commit() ran. Does not own the connection. The constructor and Commit() raise
// EDatabaseError.
class TFDConnection;

class TFDTransactionGuard {
public:
    explicit TFDTransactionGuard(TFDConnection &connection);
    ~TFDTransactionGuard();
    TFDTransactionGuard(const TFDTransactionGuard &) = delete;
    TFDTransactionGuard &operator=(const TFDTransactionGuard &) = delete;

    void Commit();
    bool Committed() const { return m_done; }

private:
    TFDConnection &m_connection;
    bool m_done = false;
};
