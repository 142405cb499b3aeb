// fxnfe verify ARQUIVO: checks the XML signature of a signed document (digest and signature value
// against the certificate it carries).
#include "CliDocumento.h"
#include "Exception.h"
#include "TDFeSSL.h"

namespace {
int verify(const QStringList &args, QTextStream &out, QTextStream &) {
    if (args.size() != 1)
        throw CliFalha{QStringLiteral("Uso: fxnfe verify ARQUIVO")};
    const QByteArray xml = CliDocumento::lerArquivo(args.first());
    TDFeSSL ssl;
    ssl.setSSLXmlSignLib(xsLibXml2);
    QString erro;
    try {
        if (!ssl.VerificarAssinatura(xml, erro))
            throw CliFalha{QStringLiteral("Assinatura inválida: ") + erro, cliInvalido};
    } catch (const Exception &e) {
        throw CliFalha{QStringLiteral("Assinatura inválida: ") + e.Message(), cliInvalido};
    }
    out << QStringLiteral("%1: assinatura válida").arg(args.first()) << Qt::endl;
    return cliOk;
}

const CliRegistration registro({QStringLiteral("verify"), QStringLiteral("ARQUIVO"),
                                QStringLiteral("confere a assinatura XML de um documento assinado"),
                                verify});
} // namespace
