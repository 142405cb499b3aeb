/*
 * Starts a Python script as a child process and waits until it has written a port number to a
 * file, then stops it on destruction.
 */
#include "TestPeer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <stdexcept>

TestPeer::TestPeer(const QString &script, const QStringList &args, int waitMs) {
    const QString portFile = m_dir.filePath(QStringLiteral("port"));
    QStringList full{script};
    for (QString a : args) {
        a.replace(QLatin1String("{port_file}"), portFile);
        a.replace(QLatin1String("{dir}"), m_dir.path());
        full << a;
    }
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), full);
    if (!m_process.waitForStarted(5000))
        throw std::runtime_error("peer did not start: " + script.toStdString());
    QDeadlineTimer deadline(waitMs);
    while (!deadline.hasExpired()) {
        QFile f(portFile);
        if (f.open(QIODevice::ReadOnly)) {
            // A file that exists but is still empty gives 0, so the loop tries again.
            m_port = f.readAll().trimmed().toInt();
            if (m_port > 0)
                return;
        }
        // A peer that has exited will never write its port, so there is no point in waiting for
        // the deadline.
        if (m_process.state() == QProcess::NotRunning)
            break;
        m_process.waitForReadyRead(50); // waits on the peer, not a fixed sleep
    }
    const std::string out = output().toStdString();
    // The destructor does not run when the constructor throws, so the process is stopped here.
    m_process.kill();
    m_process.waitForFinished(2000);
    throw std::runtime_error("peer did not come up: " + script.toStdString() + "\n" + out);
}

TestPeer::~TestPeer() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

// readAll empties the buffer, so a second call returns only newer output.
QString TestPeer::output() {
    return QString::fromUtf8(m_process.readAll());
}
