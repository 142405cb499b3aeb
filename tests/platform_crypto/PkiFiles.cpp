/*
 * Gives tests the files of the PKI folder named by TREVIX_PKI_DIR and runs outside programs for
 * them. An unreadable file gives an empty value instead of an error, so it shows only in the
 * caller's checks.
 */
#include "PkiFiles.h"

#include <QFile>
#include <QProcess>

namespace PkiFiles {
QString path(const QString &name) {
    return qEnvironmentVariable("TREVIX_PKI_DIR") + QLatin1Char('/') + name;
}

QByteArray bytes(const QString &name) {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString password() {
    return QString::fromUtf8(bytes(QStringLiteral("pfx-password")));
}

QString serial(const QString &certificate) {
    // The '=' is part of the match, so "demo" does not pick up a "demo-nocolon=" line.
    for (const QByteArray &line : bytes(QStringLiteral("serials")).split('\n'))
        if (line.startsWith(certificate.toUtf8() + '='))
            return QString::fromLatin1(line.mid(certificate.size() + 1)).trimmed();
    return QString();
}

QByteArray run(const QString &program, const QStringList &arguments, int *exitCode) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}
} // namespace PkiFiles
