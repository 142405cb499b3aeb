/*
 * Builds and signs NF-e documents, sets up an engine to send them, and drives a simulator process
 * that answers in place of SEFAZ. A document starts as text from Xml, is signed by the engine in
 * Adicionar, and goes through Carregar, which copies selected fields into the engine's model. The
 * simulator's service table, found through ini(), can be given to the in-process engine or to the
 * external fxnfe program. Answers are altered by passing JSON such as that of ReescritaDaResposta
 * to admin(). What the simulator logged is read back through two independent buffers, both filled
 * by lerSaida.
 */
#include "WebServicesTestSupport.h"

#include "FxDFeException.h"
#include "HttpsPost.h"
#include "NotaFiscal.h"
#include "PkiFiles.h"
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <stdexcept>

// Only EFxDFeException is turned into text; another exception type passes through to the caller.
// An engine exception whose message is empty gives the same result as no exception.
QString MensagemDaExcecao(const std::function<void()> &chamada) {
    try {
        chamada();
    } catch (const EFxDFeException &e) {
        return e.Message();
    }
    return {};
}

// The header declares m_pasta before m_fxnfe, so the temporary folder exists before the engine is
// configured and is removed only after the engine is destroyed. Keep that order.
MotorDeTeste::MotorDeTeste(const QString &iniServicos, const QString &certificado)
    : m_fxnfe(std::make_unique<TFxNFe>()) {
    TConfiguracoesNFe &conf = m_fxnfe->Configuracoes;
    conf.Geral.setSSLLib(libWinCrypt);
    // An empty certificado leaves the serial unset, for tests that need an engine without a
    // configured certificate. An empty iniServicos likewise leaves that setting as the engine has
    // it.
    if (!certificado.isEmpty())
        conf.Certificados.setNumeroSerie(PkiFiles::serial(certificado));
    conf.Arquivos.setPathSalvar(m_pasta.filePath(QStringLiteral("Docs")));
    conf.Arquivos.setPathSchemas(TestPaths::schemaDir());
    if (!iniServicos.isEmpty())
        conf.Arquivos.setIniServicos(iniServicos);
    conf.Arquivos.SepararPorCNPJ = true;
    conf.Arquivos.SepararPorModelo = true;
    conf.Arquivos.SepararPorAno = true;
    conf.Arquivos.setSepararPorMes(true);
    conf.WebServices.setUF(QStringLiteral("SP"));
    conf.WebServices.Ambiente = taHomologacao;
    conf.WebServices.setTimeOut(15000);
    // This is the same CA file admin() uses to reach the simulator over HTTPS.
    conf.WebServices.CaBundle = PkiFiles::path(QStringLiteral("ca.crt"));
}

// Defaulted here and not in the header, where TFxNFe is only forward-declared: unique_ptr needs
// the complete type to delete it.
MotorDeTeste::~MotorDeTeste() = default;

QString MotorDeTeste::pastaSalvar() const {
    return m_fxnfe->Configuracoes.Arquivos.PathSalvar();
}

QByteArray MotorDeTeste::arquivo(const QString &nome) const {
    // A name starting with a slash is taken as an absolute path; anything else is relative to
    // pastaSalvar(). A file that can't be opened and an empty file both give an empty array.
    QFile f(nome.startsWith(QLatin1Char('/')) ? nome : pastaSalvar() + QLatin1Char('/') + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

namespace NFeTeste {
int ProximoNumero() {
    // Runs share the stand-in's numbering only within one process; a random start keeps two
    // test programs apart as well.
    static int numero = 1000 + int(QRandomGenerator::global()->bounded(800000000));
    return ++numero;
}

// The 43 digits before the check digit are state (2), year and month (4), CNPJ (14), model and
// series (5), number (9), emission type (1) and code (8). State, model, series and emission type
// are fixed both here and in the XML template, so a change to one must be made in the other.
QByteArray Xml(int nNF, QString *chave, int tpAmb, const QString &destinatario) {
    // Read once, so the year and month in the key can't differ from those in dhEmi when the month
    // turns during the call.
    const QDateTime agora = QDateTime::currentDateTime();
    // The range 10000000 to 89999999 always has eight digits, so the code needs no padding to keep
    // the key at its fixed length.
    const int cNF = 10000000 + int(QRandomGenerator::global()->bounded(80000000));
    QString corpo = QStringLiteral("35") + agora.toString(QStringLiteral("yyMM")) +
                    QString::fromLatin1(CNPJEmitente) + QStringLiteral("55001") +
                    QString::number(nNF).rightJustified(9, QLatin1Char('0')) + QStringLiteral("1") +
                    QString::number(cNF);
    int soma = 0;
    int peso = 2;
    // Weights run from the rightmost digit, 2 up to 9, then start again at 2.
    for (qsizetype i = corpo.size() - 1; i >= 0; --i) {
        soma += corpo.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 give digit 0, since 11 minus them would not fit in one digit. A sum of 17
    // leaves 6 and gives 5; a sum of 12 leaves 1 and gives 0.
    const int dv = resto < 2 ? 0 : 11 - resto;
    const QString key = corpo + QString::number(dv);
    if (chave)
        *chave = key;
    const QString dhEmi =
        agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("-03:00");
    // Only the length decides the tag: 14 characters make a CNPJ, any other length a CPF.
    const QString idDest = destinatario.size() == 14
                               ? QStringLiteral("<CNPJ>%1</CNPJ>").arg(destinatario)
                               : QStringLiteral("<CPF>%1</CPF>").arg(destinatario);
    // All eight values go into a single arg call, which replaces the markers in one pass, so a
    // percent sign inside a value is not taken for a marker.
    const QString xml =
        QStringLiteral(
            "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
            "Id=\"NFe%1\"><ide><cUF>35</cUF><cNF>%2</cNF><natOp>VENDA DE MERCADORIA</natOp>"
            "<mod>55</mod><serie>1</serie><nNF>%3</nNF><dhEmi>%4</dhEmi><tpNF>1</tpNF>"
            "<idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis>"
            "<cDV>%5</cDV><tpAmb>%6</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal>"
            "<indPres>1</indPres><procEmi>0</procEmi><verProc>Trevix 4.0</verProc></ide>"
            "<emit><CNPJ>%7</CNPJ><xNome>EMPRESA DEMO LTDA</xNome><enderEmit>"
            "<xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro>"
            "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP>"
            "<cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>111222333444</IE>"
            "<CRT>1</CRT></emit><dest>%8<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM "
            "VALOR FISCAL</xNome><enderDest><xLgr>AV PAULISTA</xLgr><nro>1000</nro>"
            "<xBairro>BELA VISTA</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"
            "<CEP>01310100</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest>"
            "<indIEDest>9</indIEDest></dest><det nItem=\"1\"><prod><cProd>001</cProd>"
            "<cEAN>SEM GTIN</cEAN><xProd>PRODUTO DE TESTE</xProd><NCM>84713012</NCM>"
            "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>100.00</vUnCom>"
            "<vProd>100.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib>"
            "<qTrib>1.0000</qTrib><vUnTrib>100.00</vUnTrib><indTot>1</indTot></prod><imposto>"
            "<ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS><PIS><PISNT>"
            "<CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>"
            "</imposto></det><total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS>"
            "<vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST>"
            "<vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>100.00</vProd>"
            "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
            "<vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS>"
            "<vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>100.00</vNF></ICMSTot></total>"
            "<transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag>"
            "<vPag>100.00</vPag></detPag></pag></infNFe></NFe>")
            .arg(key, QString::number(cNF), QString::number(nNF), dhEmi, QString::number(dv),
                 QString::number(tpAmb), QString::fromLatin1(CNPJEmitente), idDest);
    return xml.toUtf8();
}

NotaFiscal &Adicionar(TFxNFe &fxnfe, int nNF) {
    // Zero or a negative nNF draws a fresh number. The key isn't requested because Carregar reads
    // it back from the signed text.
    const QByteArray xml = Xml(nNF > 0 ? nNF : ProximoNumero(), nullptr);
    return Carregar(fxnfe, fxnfe.SSL.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe")));
}

NotaFiscal &Carregar(TFxNFe &fxnfe, const QByteArray &xmlAssinado) {
    // Returns the first capture of the first match, or an empty string, so a missing numeric field
    // becomes 0 through toInt.
    auto campo = [&](const char *padrao) {
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromLatin1(padrao)).match(QString::fromUtf8(xmlAssinado));
        return m.hasMatch() ? m.captured(1) : QString();
    };
    NotaFiscal &nota = fxnfe.NotasFiscais.Add();
    // The signed bytes are kept as they came, because a signature covers the exact content and a
    // regenerated text might no longer match it.
    nota.setXMLOriginal(xmlAssinado);
    TNFe &nfe = nota.NFe;
    nfe.infNFe.ID = QStringLiteral("NFe") + campo("Id=\"NFe([0-9]{44})\"");
    nfe.infNFe.Versao = 4.0;
    nfe.Ide.cUF = campo("<cUF>([0-9]+)</cUF>").toInt();
    nfe.Ide.modelo = campo("<mod>([0-9]+)</mod>").toInt();
    nfe.Ide.serie = campo("<serie>([0-9]+)</serie>").toInt();
    nfe.Ide.nNF = campo("<nNF>([0-9]+)</nNF>").toInt();
    // Only the value 1 selects production; any other or missing value falls back to homologation.
    nfe.Ide.tpAmb =
        campo("<tpAmb>([0-9])</tpAmb>") == QStringLiteral("1") ? taProducao : taHomologacao;
    nfe.Ide.dEmi = DateTimeUtil::now();
    // The pattern is tied to the emit element because the recipient may carry a CNPJ tag too.
    nfe.Emit.CNPJCPF = campo("<emit><CNPJ>([0-9]+)</CNPJ>");
    nfe.Emit.IE = campo("<IE>([0-9]+)</IE>");
    nfe.Signature.DigestValue = campo("<DigestValue>([^<]+)</DigestValue>");
    return nota;
}
} // namespace NFeTeste

// Port 0 lets the system choose a free port, which the process reports through the port file. The
// ini file name must stay equal to the one ini() builds.
SefazSimulador::SefazSimulador()
    : m_peer(TestPaths::sourceDir() + QStringLiteral("/tools/sefaz-sim/sefaz_sim.py"),
             {QStringLiteral("--pki"), qEnvironmentVariable("TREVIX_PKI_DIR"),
              QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"),
              QStringLiteral("{port_file}"), QStringLiteral("--write-ini"),
              QStringLiteral("{dir}/FxNFeServicos.ini")},
             60000) {}

QString SefazSimulador::ini() const {
    return m_peer.dir() + QStringLiteral("/FxNFeServicos.ini");
}

void SefazSimulador::admin(const QByteArray &json) {
    HttpsRequest pedido;
    pedido.url = QStringLiteral("https://127.0.0.1:%1/__admin").arg(porta());
    pedido.body = json;
    pedido.contentType = "application/json";
    pedido.clientCertificatePem = PkiFiles::bytes(QStringLiteral("demo.crt"));
    pedido.clientKeyPem = PkiFiles::bytes(QStringLiteral("demo.key"));
    pedido.caBundle = PkiFiles::path(QStringLiteral("ca.crt"));
    const HttpsResponse resposta = HttpsPost::send(pedido);
    // Any status other than 200 throws with the response body, so a test stops at a refused setup
    // instead of running against unchanged behaviour.
    if (resposta.httpStatus != 200)
        throw std::runtime_error("admin refused: " + resposta.body.toStdString());
}

void SefazSimulador::lerSaida() {
    // The stand-in logs a request before it answers, so every line of a finished exchange is on its
    // way; the peer's output reaches us through the event loop.
    QString saida;
    // The loop runs for the whole 300 ms even if output arrives early, so each call to either
    // reader costs at least that long.
    QDeadlineTimer prazo(300);
    while (!prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        saida += m_peer.output();
        QThread::msleep(10);
    }
    // Each reader gets its own copy and clears only that, so calling requisicoes() doesn't take
    // lines away from certificadosCliente(), or the reverse.
    m_paraRequisicoes += saida;
    m_paraCertificados += saida;
}

QStringList SefazSimulador::certificadosCliente() {
    static const QRegularExpression linha(
        QStringLiteral("TLS client certificate ([0-9A-F]+) for \\w+"));
    lerSaida();
    QStringList series;
    for (const QString &texto : m_paraCertificados.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = linha.match(texto);
        if (m.hasMatch())
            series << m.captured(1);
    }
    m_paraCertificados.clear();
    return series;
}

QStringList SefazSimulador::requisicoes(QStringList *detalhes) {
    // The alternatives fill different groups: a normal answer sets 1 and 2, an injected fault sets
    // 3 and 4. An empty group 1 on a matching line therefore means a fault, reported with the path
    // in place of the service name.
    static const QRegularExpression linha(
        QStringLiteral("POST /\\S+ (\\w+) -> (.+)$|POST (/\\S+): fault knob (\\w+)"));
    lerSaida();
    const QString saida = m_paraRequisicoes;
    m_paraRequisicoes.clear();
    QStringList achadas;
    static const QRegularExpression detalhe(QStringLiteral("detalhe (/\\S+ .+)$"));
    for (const QString &texto : saida.split(QLatin1Char('\n'))) {
        // Trimming drops a trailing carriage return, which would otherwise end up in the captured
        // text.
        const QRegularExpressionMatch d = detalhe.match(texto.trimmed());
        if (detalhes && d.hasMatch())
            *detalhes << d.captured(1);
        const QRegularExpressionMatch m = linha.match(texto.trimmed());
        if (!m.hasMatch())
            continue;
        if (!m.captured(1).isEmpty())
            achadas << m.captured(1) + QStringLiteral(" -> ") + m.captured(2);
        else
            achadas << m.captured(3) + QStringLiteral(" fault ") + m.captured(4);
    }
    return achadas;
}

// The result is the body for admin(). One pair (a, b) for service S with vezes 1 gives
// {"rewrite":{"count":1,"service":"S","subs":[["a","b"]]}}; the pairs keep their order.
QByteArray ReescritaDaResposta(const QString &servico, const QList<QPair<QString, QString>> &trocas,
                               int vezes) {
    QJsonArray subs;
    for (const auto &[de, para] : trocas)
        subs.append(QJsonArray{de, para});
    return QJsonDocument(QJsonObject{{QStringLiteral("rewrite"),
                                      QJsonObject{{QStringLiteral("service"), servico},
                                                  {QStringLiteral("count"), vezes},
                                                  {QStringLiteral("subs"), subs}}}})
        .toJson(QJsonDocument::Compact);
}

TestFxnfe::Execucao FxnfeNoSimulador(const SefazSimulador &sim, const QString &pasta,
                                     QStringList argumentos) {
    // The list is a by-value copy, so the caller's arguments stay unchanged; the connection
    // options are appended after them.
    argumentos << QStringLiteral("--serial") << PkiFiles::serial(QStringLiteral("demo"))
               << QStringLiteral("--ini") << sim.ini() << QStringLiteral("--ca")
               << PkiFiles::path(QStringLiteral("ca.crt")) << QStringLiteral("--salvar") << pasta;
    return TestFxnfe::executar(argumentos);
}
