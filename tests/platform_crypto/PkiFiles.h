#pragma once
// The test PKI made at configure time (TREVIX_PKI_DIR): file paths, bytes and the PFX password.
#include <QByteArray>
#include <QString>

namespace PkiFiles {
QString path(const QString &name); // e.g. "demo.pfx"
QByteArray bytes(const QString &name);
QString password();
QString serial(const QString &certificate); // from the "serials" file, e.g. serial("demo")
// Runs a program and returns its standard output (empty when it fails to start).
QByteArray run(const QString &program, const QStringList &arguments, int *exitCode = nullptr);
} // namespace PkiFiles
