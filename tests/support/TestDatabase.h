#pragma once
#include <QString>

// A database of its own for one test, created from the throwaway cluster's template (ERP schema
// loaded) and dropped when the object goes away. The cluster comes from the CTest fixture
// (TREVIX_TEST_PG state folder). Throws std::runtime_error when the cluster is not running or the
// server refuses.
class TestDatabase {
public:
    enum class Content { Schema, Demo };
    explicit TestDatabase(Content content = Content::Schema);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    QString host() const { return m_host; }
    QString port() const { return m_port; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString name() const { return m_name; }

    // Runs SQL text (one or more statements) as the owner; throws with the server's message on
    // failure.
    void exec(const QString &sql) const;
    // First column of the first row as text ("" for null or no row).
    QString scalar(const QString &sql) const;

    // True when the fixture's cluster is up; tests skip themselves otherwise only when run outside
    // CTest.
    static bool available();

private:
    void adminExec(const QString &sql) const;
    QString m_host, m_port, m_user, m_password, m_name;
};
