// fxnfe sign [--out PASTA] ARQUIVO... (--serial SERIE [--pkcs11 MODULO --pin-file ARQUIVO_PIN] |
// --pfx ARQUIVO.pfx --password-file ARQUIVO_SENHA): signs NF-e, event or voiding documents, the
// signed element chosen by each document's root, and prints the signed text (several files: into
// the folder, under their own names). The certificate is loaded once for all of them.
#include "CliCertificado.h"
#include "CliDocumento.h"
#include "Exception.h"
#include "TDFeSSL.h"
#include "TFxXmlDocument.h"

namespace {
const QString uso =
    QStringLiteral("Uso: fxnfe sign [--out PASTA] ARQUIVO... ") + CliCertificado::usoOpcoes();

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

int sign(const QStringList &args, QTextStream &out, QTextStream &err) {
    QHash<QString, QString> valores;
    const QStringList arquivos =
        CliDocumento::opcoes(args, CliCertificado::nomesOpcoes() << QStringLiteral("out"), valores);
    const QString pasta = valores.value(QStringLiteral("out"));
    CliDocumento::conferirSaida(arquivos, pasta, uso);
    TDFeSSL ssl;
    ssl.setSSLLib(CliCertificado::configurar(ssl, valores));
    return CliDocumento::paraCada(arquivos, out, err, [&](const QString &arquivo) {
        const QByteArray xml = CliDocumento::lerArquivo(arquivo);
        const ElementosAssinados elementos = elementosPara(xml);
        QByteArray assinado;
        try {
            assinado = ssl.Assinar(xml, elementos.docElement, elementos.infElement);
        } catch (const Exception &e) {
            throw CliFalha{e.Message(), cliInvalido};
        }
        if (pasta.isEmpty())
            out << QString::fromUtf8(assinado) << Qt::endl;
        else
            CliDocumento::entregar(pasta, arquivo, assinado, out);
        return int(cliOk);
    });
}

const CliRegistration
    registro({QStringLiteral("sign"),
              QStringLiteral("[--out PASTA] ARQUIVO... ") + CliCertificado::usoOpcoes(),
              QStringLiteral("assina NFe, evento ou inutNFe com um certificado do repositório, "
                             "de um token (PKCS#11) ou de um arquivo PFX"),
              sign});
} // namespace
