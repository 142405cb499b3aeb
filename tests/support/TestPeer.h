#pragma once
// A real peer process for a test (a TLS server, an SMTP sink, the SEFAZ stand-in): started with
// Debian's python3, its port read from the file it writes once listening, and stopped when the
// object goes away. Throws std::runtime_error when the peer does not come up.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class TestPeer {
public:
    // args may contain "{port_file}" and "{dir}", replaced by a port file path and a private
    // temporary folder.
    TestPeer(const QString &script, const QStringList &args, int waitMs = 15000);
    ~TestPeer();
    TestPeer(const TestPeer &) = delete;
    TestPeer &operator=(const TestPeer &) = delete;

    int port() const { return m_port; }
    QString dir() const { return m_dir.path(); }
    QString output(); // what the peer printed so far (both channels)

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
