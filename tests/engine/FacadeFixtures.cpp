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

TDateTime dataHora(int y, int m, int d, int h, int min, int s) {
    return DateTimeUtil::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s)));
}

void documentoDemo(TNFe &nfe, int nNF) {
    TIde &ide = nfe.Ide;
    ide.cUF = 35;
    ide.cNF = 12345670;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.modelo = 55;
    ide.serie = 1;
    ide.nNF = nNF;
    ide.dEmi = dataHora(2025, 3, 10, 10, 30, 0);
    ide.dSaiEnt = dataHora(2025, 3, 10, 11, 0, 0);
    ide.tpNF = tnSaida;
    ide.idDest = doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = tiRetrato;
    ide.tpEmis = teNormal;
    ide.tpAmb = taHomologacao;
    ide.finNFe = fnNormal;
    ide.indFinal = cfNao;
    ide.indPres = pcPresencial;
    ide.procEmi = peAplicativoContribuinte;
    ide.verProc = QStringLiteral("Trevix 4.0");

    TEmit &e = nfe.Emit;
    e.CNPJCPF = QStringLiteral("11222333000181");
    e.xNome = QStringLiteral("EMPRESA DEMO LTDA");
    e.enderEmit.xLgr = QStringLiteral("AVENIDA PAULISTA");
    e.enderEmit.nro = QStringLiteral("1000");
    e.enderEmit.xBairro = QStringLiteral("BELA VISTA");
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = QStringLiteral("SAO PAULO");
    e.enderEmit.UF = QStringLiteral("SP");
    e.enderEmit.CEP = 1310100;
    e.IE = QStringLiteral("110042490114");
    e.CRT = crtRegimeNormal;

    TDest &d = nfe.Dest;
    d.CNPJCPF = QStringLiteral("11444777000161");
    d.xNome = QStringLiteral("CLIENTE TESTE LTDA");
    d.EnderDest.xLgr = QStringLiteral("RUA BARAO DE JAGUARA");
    d.EnderDest.nro = QStringLiteral("500");
    d.EnderDest.xBairro = QStringLiteral("CENTRO");
    d.EnderDest.cMun = 3509502;
    d.EnderDest.xMun = QStringLiteral("CAMPINAS");
    d.EnderDest.UF = QStringLiteral("SP");
    d.EnderDest.CEP = 13010000;
    d.indIEDest = inContribuinte;
    d.IE = QStringLiteral("244123456119");

    TDetCollectionItem &det = nfe.Det.New();
    TProd &p = det.Prod;
    p.nItem = 1;
    p.cProd = QStringLiteral("P001");
    p.cEAN = QStringLiteral("SEM GTIN");
    p.xProd = QStringLiteral("PRODUTO DE TESTE");
    p.NCM = QStringLiteral("84713012");
    p.CFOP = QStringLiteral("5102");
    p.uCom = QStringLiteral("UN");
    p.qCom = 2;
    p.vUnCom = 1.5;
    p.vProd = 3;
    p.cEANTrib = QStringLiteral("SEM GTIN");
    p.uTrib = QStringLiteral("UN");
    p.qTrib = 2;
    p.vUnTrib = 1.5;
    TICMS &icms = det.Imposto.ICMS;
    icms.orig = oeNacional;
    icms.CST = cst00;
    icms.modBC = dbiValorOperacao;
    icms.vBC = 3;
    icms.pICMS = 18;
    icms.vICMS = 0.54;
    det.Imposto.PIS.CST = pis01;
    det.Imposto.PIS.vBC = 3;
    det.Imposto.PIS.pPIS = 1.65;
    det.Imposto.PIS.vPIS = 0.05;
    det.Imposto.COFINS.CST = cof01;
    det.Imposto.COFINS.vBC = 3;
    det.Imposto.COFINS.pCOFINS = 7.6;
    det.Imposto.COFINS.vCOFINS = 0.23;

    TICMSTot &t = nfe.Total.ICMSTot;
    t.vBC = 3;
    t.vICMS = 0.54;
    t.vProd = 3;
    t.vPIS = 0.05;
    t.vCOFINS = 0.23;
    t.vNF = 3;
    nfe.Transp.modFrete = mfSemFrete;
    auto &pag = nfe.pag.New();
    pag.tPag = fpDinheiro;
    pag.vPag = 3;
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
