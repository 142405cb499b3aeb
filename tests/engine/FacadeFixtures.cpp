#include "FacadeFixtures.h"

#include <QFile>
#include <QProcess>

namespace FacadeFixtures {
namespace {
Resultado executar(const QString &programa, const QStringList &argumentos) {
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    Resultado r;
    if (!processo.waitForFinished(120000))
        return r;
    r.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    r.saida = QString::fromUtf8(processo.readAll());
    return r;
}
} // namespace

QString pkiDir() {
    return qEnvironmentVariable("TREVIX_PKI_DIR");
}

void configurarComoAplicacao(TFxNFe &engine, const QString &pasta) {
    TConfiguracoesNFe &c = engine.Configuracoes;
    c.Geral.setSSLLib(libCustom);
    c.Geral.setSSLCryptLib(cryWinCrypt);
    c.Geral.setSSLHttpLib(httpNone);
    c.Geral.setSSLXmlSignLib(xsLibXml2);
    c.Geral.AtualizarXMLCancelado = true;
    c.Geral.VersaoQRCode = veqr000;
    c.Arquivos.SepararPorCNPJ = true;
    c.Arquivos.SepararPorModelo = true;
    c.Arquivos.SepararPorAno = true;
    c.Arquivos.setSepararPorMes(true);
    c.Arquivos.setPathSalvar(pasta);
    c.Arquivos.setPathSchemas(qEnvironmentVariable("TREVIX_BIN_DIR") +
                              QStringLiteral("/Schemas/NFe"));
    c.WebServices.setUF(QStringLiteral("SP"));
    c.WebServices.setTimeOut(15000);
    // Date-times with the issuer state's own offset, so texts do not depend on the machine.
    c.WebServices.TimeZoneConf.ModoDeteccao = tzPCN;
}

void usarCertificadoPFX(TFxNFe &engine, const QString &nome) {
    QFile senha(pkiDir() + QStringLiteral("/pfx-password"));
    senha.open(QIODevice::ReadOnly);
    engine.Configuracoes.Geral.setSSLCryptLib(cryOpenSSL);
    engine.Configuracoes.Certificados.setArquivoPFX(pkiDir() + QLatin1Char('/') + nome +
                                                    QStringLiteral(".pfx"));
    engine.Configuracoes.Certificados.setSenha(QString::fromUtf8(senha.readAll()).trimmed());
}

void documentoDemo(TNFe &nfe, int nNF) {
    NFeFixtures::documentoBase(nfe);
    nfe.Ide.nNF = nNF;
    nfe.Ide.tpAmb = taHomologacao;
}

Resultado xmlsecVerify(const QString &arquivo) {
    return executar(QStringLiteral("xmlsec1"),
                    {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                     pkiDir() + QStringLiteral("/ca.crt"), QStringLiteral("--id-attr:Id"),
                     QStringLiteral("infNFe"), arquivo});
}

Resultado xmllintSchema(const QString &arquivo, const QString &schema) {
    return executar(QStringLiteral("xmllint"),
                    {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                     QStringLiteral("--schema"), schema, arquivo});
}
} // namespace FacadeFixtures
