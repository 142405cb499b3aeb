// fxnfe sign ARQUIVO (--serial SERIE | --pfx ARQUIVO.pfx --password-file ARQUIVO_SENHA): signs an
// NF-e, event or voiding document, the signed element chosen by the document's root, and prints the
// signed text.
#include "CliDocumento.h"
#include "CliSenha.h"
#include "Exception.h"
#include "TDFeSSL.h"
#include "TFxXmlDocument.h"

namespace {
const QString uso = QStringLiteral("Uso: fxnfe sign ARQUIVO (--serial SERIE | --pfx ARQUIVO.pfx "
                                   "--password-file ARQUIVO_SENHA)");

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
    const QStringList arquivos = CliDocumento::opcoes(
        args, {QStringLiteral("serial"), QStringLiteral("pfx"), QStringLiteral("password-file")},
        valores);
    const QString serie = valores.value(QStringLiteral("serial"));
    const QString pfx = valores.value(QStringLiteral("pfx"));
    const QString arquivoSenha = valores.value(QStringLiteral("password-file"));
    if (arquivos.size() != 1 || serie.isEmpty() == pfx.isEmpty() ||
        pfx.isEmpty() != arquivoSenha.isEmpty())
        throw CliFalha{uso};
    const QByteArray xml = CliDocumento::lerArquivo(arquivos.first());
    const ElementosAssinados elementos = elementosPara(xml);

    TDFeSSL ssl;
    if (!serie.isEmpty()) {
        ssl.setSSLLib(libWinCrypt);
        ssl.setNumeroSerie(serie);
    } else {
        ssl.setSSLLib(libOpenSSL);
        ssl.setSenha(CliSenha::lerArquivoSenha(arquivoSenha));
        ssl.setArquivoPFX(pfx);
    }
    try {
        out << QString::fromUtf8(ssl.Assinar(xml, elementos.docElement, elementos.infElement))
            << Qt::endl;
    } catch (const Exception &e) {
        throw CliFalha{e.Message(), cliInvalido};
    }
    return cliOk;
}

const CliRegistration
    registro({QStringLiteral("sign"),
              QStringLiteral("ARQUIVO (--serial SERIE | --pfx ARQUIVO.pfx --password-file "
                             "ARQUIVO_SENHA)"),
              QStringLiteral("assina NFe, evento ou inutNFe com um certificado do repositório "
                             "ou de um arquivo PFX"),
              sign});
} // namespace
