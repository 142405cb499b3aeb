#pragma once
// The certificate options of the commands that sign or talk to SEFAZ: a store certificate by
// serial, a PFX file with its password file, or a token certificate (A3) by serial through a
// PKCS #11 module with its PIN file. Secrets come only from files, never from the command line.
#include "DFeSSLTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

class TDFeSSL;

namespace CliCertificado {
QStringList nomesOpcoes();
QString usoOpcoes();
// Sets the certificate source on ssl and returns the library bundle it needs; an incomplete or
// contradictory set of options is a CliFalha (exit 2).
TSSLLib configurar(TDFeSSL &ssl, const QHash<QString, QString> &valores);
} // namespace CliCertificado
