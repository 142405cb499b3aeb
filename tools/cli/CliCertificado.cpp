/*
 * Turns the certificate options into settings on a TDFeSSL object. The option names are offered to
 * the argument parsers, and configurar later looks up the same names in the parsed values, so the
 * two lists must agree. The caller still has to apply the library value that configurar returns.
 */
#include "CliCertificado.h"

#include "CliDocumento.h"
#include "CliSenha.h"
#include "TDFeSSL.h"

#include <QFileInfo>

namespace CliCertificado {
QStringList nomesOpcoes() {
    return {QStringLiteral("serial"), QStringLiteral("pfx"), QStringLiteral("password-file"),
            QStringLiteral("pkcs11"), QStringLiteral("pin-file")};
}

QString usoOpcoes() {
    return QStringLiteral("(--serial SERIE [--pkcs11 MODULO.so --pin-file ARQUIVO_PIN] | "
                          "--pfx ARQUIVO.pfx --password-file ARQUIVO_SENHA)");
}

TSSLLib configurar(TDFeSSL &ssl, const QHash<QString, QString> &valores) {
    const QString serie = valores.value(QStringLiteral("serial"));
    const QString pfx = valores.value(QStringLiteral("pfx"));
    const QString arquivoSenha = valores.value(QStringLiteral("password-file"));
    const QString modulo = valores.value(QStringLiteral("pkcs11"));
    const QString arquivoPin = valores.value(QStringLiteral("pin-file"));
    // Equal isEmpty results for serial and pfx mean both or neither were given, and either is
    // refused. A PFX needs its password file, a module needs its PIN file, and a module also needs
    // a serial.
    if (serie.isEmpty() == pfx.isEmpty() || pfx.isEmpty() != arquivoSenha.isEmpty() ||
        modulo.isEmpty() != arquivoPin.isEmpty() || (!modulo.isEmpty() && serie.isEmpty()))
        throw CliFalha{QStringLiteral("Informe o certificado: ") + usoOpcoes()};
    if (!pfx.isEmpty()) {
        ssl.setSenha(CliSenha::lerArquivoSenha(arquivoSenha));
        ssl.setArquivoPFX(pfx);
        return libOpenSSL;
    }
    ssl.setNumeroSerie(serie);
    if (!modulo.isEmpty()) {
        // The absolute path ties a relative module name to the current folder.
        ssl.setModuloPKCS11(QFileInfo(modulo).absoluteFilePath());
        // Handed to the token at the first use and wiped then; a wrong one is not tried twice.
        ssl.setSenha(CliSenha::lerArquivoSenha(arquivoPin));
    }
    return libWinCrypt;
}
} // namespace CliCertificado
