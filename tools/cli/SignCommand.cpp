// fxnfe sign ARQUIVO (--serial SERIE [--pkcs11 MODULO --pin-file ARQUIVO_PIN] | --pfx ARQUIVO.pfx
// --password-file ARQUIVO_SENHA): signs an NF-e, event or voiding document, the signed element
// chosen by the document's root, and prints the signed text.
#include "CliCertificado.h"
#include "CliDocumento.h"
#include "Exception.h"
#include "TDFeSSL.h"
#include "TFxXmlDocument.h"

namespace {
const QString uso = QStringLiteral("Uso: fxnfe sign ARQUIVO ") + CliCertificado::usoOpcoes();

struct ElementosAssinados {
    QString docElement;
    QString infElement;
};

// The element that is signed and the one that receives the signature, by the kind of document.
ElementosAssinados elementosPara(const QByteArray &xml) {
    TFxXmlDocument doc;
    try {
        doc.LoadFromXml(xml);
    } catch (const Exception &e) {
        throw CliFalha{QStringLiteral("XML ilegível: ") + e.Message()};
    }
    const QString raiz = doc.Root().isNull() ? QString() : doc.Root().Name();
    if (raiz == QLatin1String("NFe") || raiz == QLatin1String("enviNFe") ||
        raiz == QLatin1String("nfeProc"))
        return {QStringLiteral("NFe"), QStringLiteral("infNFe")};
    if (raiz == QLatin1String("evento") || raiz == QLatin1String("envEvento"))
        return {QStringLiteral("evento"), QStringLiteral("infEvento")};
    if (raiz == QLatin1String("inutNFe"))
        return {QStringLiteral("inutNFe"), QStringLiteral("infInut")};
    throw CliFalha{QStringLiteral("Documento \"%1\" não é NFe, evento nem inutNFe").arg(raiz)};
}

int sign(const QStringList &args, QTextStream &out, QTextStream &) {
    QHash<QString, QString> valores;
    const QStringList arquivos = CliDocumento::opcoes(args, CliCertificado::nomesOpcoes(), valores);
    if (arquivos.size() != 1)
        throw CliFalha{uso};
    TDFeSSL ssl;
    ssl.setSSLLib(CliCertificado::configurar(ssl, valores));
    const QByteArray xml = CliDocumento::lerArquivo(arquivos.first());
    const ElementosAssinados elementos = elementosPara(xml);

    try {
        out << QString::fromUtf8(ssl.Assinar(xml, elementos.docElement, elementos.infElement))
            << Qt::endl;
    } catch (const Exception &e) {
        throw CliFalha{e.Message(), cliInvalido};
    }
    return cliOk;
}

const CliRegistration
    registro({QStringLiteral("sign"), QStringLiteral("ARQUIVO ") + CliCertificado::usoOpcoes(),
              QStringLiteral("assina NFe, evento ou inutNFe com um certificado do repositório, "
                             "de um token (PKCS#11) ou de um arquivo PFX"),
              sign});
} // namespace
