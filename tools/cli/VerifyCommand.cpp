// fxnfe verify ARQUIVO...: checks the XML signature of signed documents (digest and signature value
// against the certificate each carries).
#include "CliDocumento.h"
#include "Exception.h"
#include "TDFeSSL.h"

namespace {
int verificar(const QString &arquivo, QTextStream &out) {
    // Read outside the try block below, so that a file that cannot be read is not reported as an
    // invalid signature.
    const QByteArray xml = CliDocumento::lerArquivo(arquivo);
    // A new object for each file; it needs no certificate configured here, just the choice of the
    // XML signature library.
    TDFeSSL ssl;
    ssl.setSSLXmlSignLib(xsLibXml2);
    QString erro;
    try {
        // A failed check shows up either as false with the reason in erro or as an exception; both
        // end with the same prefix and cliInvalido.
        if (!ssl.VerificarAssinatura(xml, erro))
            throw CliFalha{QStringLiteral("Assinatura inválida: ") + erro, cliInvalido};
    } catch (const Exception &e) {
        throw CliFalha{QStringLiteral("Assinatura inválida: ") + e.Message(), cliInvalido};
    }
    out << QStringLiteral("%1: assinatura válida").arg(arquivo) << Qt::endl;
    return cliOk;
}

int verify(const QStringList &args, QTextStream &out, QTextStream &err) {
    QHash<QString, QString> valores;
    // The empty list of names means that this command declares no options of its own.
    const QStringList arquivos = CliDocumento::opcoes(args, {}, valores);
    if (arquivos.isEmpty())
        throw CliFalha{QStringLiteral("Uso: fxnfe verify ARQUIVO...")};
    return CliDocumento::paraCada(arquivos, out, err,
                                  [&](const QString &arquivo) { return verificar(arquivo, out); });
}

const CliRegistration registro({QStringLiteral("verify"), QStringLiteral("ARQUIVO..."),
                                QStringLiteral("confere a assinatura XML de documentos assinados"),
                                verify});
} // namespace
