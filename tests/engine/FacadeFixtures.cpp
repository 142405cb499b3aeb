/*
 * Prepares engines and documents for the facade tests and runs the outside checkers. The setup
 * functions change the engine they are given, and configurarComoAplicacao belongs first because it
 * applies the defaults that later calls adjust. Both checkers go through executar, which turns a
 * process run into a Resultado.
 */
#include "FacadeFixtures.h"

#include "ConfiguracaoEmpresa.h"
#include "ConfiguracaoInstalacao.h"
#include "TConfiguracoesNFe.h"

#include <QFile>
#include <QProcess>

namespace FacadeFixtures {
namespace {
Resultado executar(const QString &programa, const QStringList &argumentos) {
    QProcess processo;
    // Error output is merged in, so a failing test can print the tool's complaint from saida.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    Resultado r;
    // Reached when the program cannot start or runs past two minutes; r still holds -1 and no
    // text.
    if (!processo.waitForFinished(120000))
        return r;
    // exitCode means something only after a normal exit, so a crash is reported as -1.
    r.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    r.saida = QString::fromUtf8(processo.readAll());
    return r;
}
} // namespace

QString pkiDir() {
    return qEnvironmentVariable("TREVIX_PKI_DIR");
}

void configurarComoAplicacao(TFxNFe &engine, const QString &pasta) {
    // An installation with no settings file of its own: the defaults of every setting.
    ConfiguracaoEmpresa::AplicarFixos(engine, nullptr, nullptr, ConfiguracaoInstalacao{});
    TConfiguracoesNFe &c = engine.Configuracoes;
    c.Arquivos.setPathSalvar(pasta);
    c.Arquivos.setPathSchemas(qEnvironmentVariable("TREVIX_BIN_DIR") +
                              QStringLiteral("/Schemas/NFe"));
    // Date-times with the issuer state's own offset, so texts do not depend on the machine.
    c.WebServices.TimeZoneConf.ModoDeteccao = tzPCN;
}

void usarCertificadoPFX(TFxNFe &engine, const QString &nome) {
    QFile senha(pkiDir() + QStringLiteral("/pfx-password"));
    senha.open(QIODevice::ReadOnly);
    engine.Configuracoes.Geral.setSSLCryptLib(cryOpenSSL);
    engine.Configuracoes.Certificados.setArquivoPFX(pkiDir() + QLatin1Char('/') + nome +
                                                    QStringLiteral(".pfx"));
    // Trimming drops a line break at the end of the password file, which would otherwise count as
    // part of the password.
    engine.Configuracoes.Certificados.setSenha(QString::fromUtf8(senha.readAll()).trimmed());
}

void documentoDemo(TNFe &nfe, int nNF) {
    NFeFixtures::documentoBase(nfe);
    nfe.Ide.nNF = nNF;
    nfe.Ide.tpAmb = taHomologacao;
}

Resultado xmlsecVerify(const QString &arquivo) {
    // Without a DTD, xmlsec1 does not know which attribute is an identifier, so the "#NFe..."
    // reference could not be resolved without --id-attr.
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
