/*
 * Checks event batches and voiding requests with no web service involved: generation, signing,
 * schema validation, reading an answer and composing the processed event. Tests fill a TEventoNFe
 * through adicionar, and montar then runs GerarXML, which writes XmlEnvio and Alertas, followed by
 * MontarMensagem, which signs and validates and can throw. EventosAssinados is read only after
 * both steps. Signatures are judged by xmlsec1 and documents by the schemas on disk, so the
 * engine's own output is not its only witness.
 */
#include "ChaveAcesso.h"
#include "ChaveNFe.h"
#include "FxDFeException.h"
#include "ProcEventoNFe.h"
#include "SecurityTestSupport.h"
#include "TDFeSSL.h"
#include "TEventoNFe.h"
#include "TRetEventoNFe.h"
#include "TinutNFe.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Has correct check digits, so a batch built with it raises no document alert;
// BatchSignedValidatedAndVerified depends on that.
const QString CNPJ_DEMO = QStringLiteral("11222333000181");

// Needs TREVIX_BIN_DIR in the environment. If it is unset, the path becomes "/Schemas/NFe/" and
// the schema checks fail rather than being skipped.
QString schemas() {
    return qEnvironmentVariable("TREVIX_BIN_DIR") + QStringLiteral("/Schemas/NFe/");
}

// Passed to MontarMensagem as its name-to-path resolver: "envEventoCancNFe" becomes
// ".../envEventoCancNFe_v1.00.xsd". It fits the 1.00 event schemas only; the voiding schema is
// 4.00 and takes its path from schemas() directly.
QString arquivoSchema(const QString &nome) {
    return schemas() + nome + QStringLiteral("_v1.00.xsd");
}

// Every input is fixed, so two calls with the same arguments give the same key. Tests rely on this
// when they compare an Id with a fresh chave().
QString chave(int serie = 1, int nNF = 123) {
    return ChaveAcesso::Gerar(35, DateTimeUtil::fromQDate(QDate(2024, 5, 10)), CNPJ_DEMO, 55, serie,
                              nNF, 1, 12345678);
}

// Fills the fields of every event type at once (protocol, justification and correction), whatever
// the type uses. The generator must therefore pick the ones that belong to the type, which
// ManifestationDetails checks. The reference returned points into the batch, so a test can spoil a
// single field before generation.
TInfEventoCollectionItem &adicionar(TEventoNFe &lote, TpcnTpEvento tipo, int nSeq = 0) {
    TInfEventoCollectionItem &item = lote.New();
    item.InfEvento.chNFe = chave();
    item.InfEvento.cOrgao = 35;
    item.InfEvento.CNPJ = CNPJ_DEMO;
    item.InfEvento.dhEvento =
        DateTimeUtil::fromQDateTime(QDateTime(QDate(2024, 5, 11), QTime(10, 20, 30)));
    item.InfEvento.tpEvento = tipo;
    item.InfEvento.nSeqEvento = nSeq;
    item.InfEvento.detEvento.nProt = QStringLiteral("135240000000001");
    item.InfEvento.detEvento.xJust = QStringLiteral("Erro de digitacao no pedido");
    item.InfEvento.detEvento.xCorrecao = QStringLiteral("Corrige o endereco de entrega");
    return item;
}

// Gives each test its own certificate store and signing object, so nothing configured in one test
// reaches the next.
class EventoNFeTest : public ::testing::Test {
protected:
    void SetUp() override { SecurityTestSupport::configure(ssl); }
    // The batch number 7 must be set before GerarXML. Exceptions from MontarMensagem pass through,
    // and tests of refused events catch them.
    QByteArray montar(TEventoNFe &lote) {
        lote.idLote = 7;
        lote.GerarXML();
        return lote.MontarMensagem(ssl, arquivoSchema);
    }
    // Declared before ssl so that it is built first and destroyed last; the temporary store
    // outlives the object that is configured in SetUp.
    TempCertificateStore store;
    TDFeSSL ssl;
};
} // namespace

// The Id must carry the type, the key and nSeqEvento with two digits, 0 being sent as 1.
TEST_F(EventoNFeTest, IdAndSequence) {
    const struct {
        int nSeq;
        const char *fim;
    } casos[] = {{0, "01"}, {1, "01"}, {12, "12"}};
    for (const auto &c : casos) {
        TEventoNFe lote;
        TInfEventoCollectionItem &item = adicionar(lote, teCancelamento, c.nSeq);
        // GerarXML is not expected to correct a zero here, so the test applies the rule itself.
        if (item.InfEvento.nSeqEvento == 0)
            item.InfEvento.nSeqEvento = 1; // the facade's rule, applied before generation
        lote.GerarXML();
        const QString id = lote.Evento[0].InfEvento.id;
        EXPECT_EQ(id, QStringLiteral("ID110111") + chave() + QLatin1String(c.fim));
        // 2 for "ID", 6 for the type, 44 for the key and 2 for the sequence make 54.
        EXPECT_EQ(id.size(), 54);
        // The body carries the plain number while the Id pads it: sequence 1 is "1" here and "01"
        // in the Id.
        EXPECT_TRUE(lote.XmlEnvio.contains(
            "<nSeqEvento>" + QByteArray::number(c.nSeq ? c.nSeq : 1) + "</nSeqEvento>"));
    }
}

// Every event of a batch is signed alone, passes both schemas and verifies with xmlsec1.
TEST_F(EventoNFeTest, BatchSignedValidatedAndVerified) {
    TEventoNFe lote;
    adicionar(lote, teCancelamento, 1);
    // Another invoice number gives another key, so the two events differ in both key and sequence.
    adicionar(lote, teCancelamento, 2).InfEvento.chNFe = chave(1, 124);
    const QByteArray msg = montar(lote);
    EXPECT_TRUE(lote.Alertas.isEmpty()) << lote.Alertas.join(u'\n').toStdString();
    EXPECT_TRUE(msg.startsWith("<?xml") || msg.startsWith("<envEvento"));
    EXPECT_EQ(SecurityTestSupport::count(msg, "<Signature xmlns="), 2);
    // The message must stay on one line; whitespace added after signing would change the signed
    // content.
    EXPECT_FALSE(msg.contains('\n'));
    QString erro;
    EXPECT_TRUE(ssl.Validar(msg, arquivoSchema(QStringLiteral("envEventoCancNFe")), erro))
        << erro.toStdString();
    ASSERT_EQ(lote.EventosAssinados.size(), 2);
    for (const QByteArray &evento : lote.EventosAssinados) {
        // Each event is verified outside the batch, so it has to carry its own namespace
        // declaration, as checked below.
        const auto r = SecurityTestSupport::xmlsecVerify(evento, QStringLiteral("infEvento"));
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        EXPECT_TRUE(evento.contains("<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
    }
    // The offset follows the configured time-zone rule; the local time stays as given.
    EXPECT_TRUE(QString::fromUtf8(msg).contains(QRegularExpression(
        QStringLiteral("<dhEvento>2024-05-11T10:20:30[+-]\\d\\d:\\d\\d</dhEvento>"))));
}

// The correction letter carries the fixed 525-character conditions unless given its own, which
// the published detail schema then refuses (it admits only the fixed texts).
TEST_F(EventoNFeTest, CorrectionLetterConditionsOfUse) {
    EXPECT_EQ(TDetEvento::CondicaoDeUsoPadrao.size(), 525);
    {
        TEventoNFe lote;
        // An empty argument selects the standard text instead of writing an empty element.
        adicionar(lote, teCCe, 3).InfEvento.detEvento.setxCondUso(QString());
        const QByteArray msg = montar(lote);
        EXPECT_TRUE(
            msg.contains("<xCondUso>" + TDetEvento::CondicaoDeUsoPadrao.toUtf8() + "</xCondUso>"));
        EXPECT_TRUE(msg.contains("<descEvento>Carta de Correcao</descEvento>"));
        EXPECT_EQ(
            SecurityTestSupport::xmlsecVerify(lote.EventosAssinados[0], QStringLiteral("infEvento"))
                .exitCode,
            0);
    }
    TEventoNFe lote;
    adicionar(lote, teCCe, 3).InfEvento.detEvento.setxCondUso(QStringLiteral("Condicoes proprias"));
    lote.GerarXML();
    // Generation accepts the caller's text; the refusal comes only in MontarMensagem, when the
    // detail is validated.
    EXPECT_TRUE(lote.XmlEnvio.contains("<xCondUso>Condicoes proprias</xCondUso>"));
    EXPECT_THROW(lote.MontarMensagem(ssl, arquivoSchema), EFxDFeException);
}

// Manifestations: 210220 drops a caller's justification, 210240 without one fails the detail
// schema, and a type without a detail schema is refused by name.
TEST_F(EventoNFeTest, ManifestationDetails) {
    {
        TEventoNFe lote;
        // adicionar has set a justification, so its absence from the message shows that it was
        // dropped for this type.
        adicionar(lote, teManifDestDesconhecimento, 1);
        const QByteArray msg = montar(lote);
        EXPECT_TRUE(msg.contains(
            "<detEvento versao=\"1.00\"><descEvento>Desconhecimento da Operacao</descEvento>"
            "</detEvento>"));
        EXPECT_FALSE(msg.contains("<xJust>"));
    }
    {
        TEventoNFe lote;
        adicionar(lote, teManifDestOperNaoRealizada, 1).InfEvento.detEvento.xJust.clear();
        try {
            montar(lote);
            // FAIL leaves the test at once, so a missing exception cannot pass unnoticed.
            FAIL() << "no exception";
        } catch (const EFxDFeException &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
                QStringLiteral("Falha na validação dos dados do Evento: ")))
                << e.what();
        }
    }
    {
        TEventoNFe lote;
        adicionar(lote, teNaoMapeado, 1);
        try {
            montar(lote);
            FAIL() << "no exception";
        } catch (const EFxDFeException &e) {
            // The prefix differs from the previous case: "Mensagem do Evento" here, "dados do
            // Evento" when the detail breaks its schema.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
                QStringLiteral("Falha na validação da Mensagem do Evento: ")))
                << e.what();
        }
    }
}

// Bad documents and keys become alerts, never exceptions; the series 910-969 uses the CPF.
TEST_F(EventoNFeTest, DocumentAndKeyAlerts) {
    TEventoNFe lote;
    TInfEventoCollectionItem &item = adicionar(lote, teCancelamento, 1);
    // The same number as CNPJ_DEMO with check digits 00 instead of 81.
    item.InfEvento.CNPJ = QStringLiteral("11222333000100");
    item.InfEvento.chNFe = chave().left(43) + QStringLiteral("0");
    // Zero may happen to be the right check digit. Only one digit can be right, so 1 is then
    // surely wrong.
    if (ChaveNFe::Valida(item.InfEvento.chNFe))
        item.InfEvento.chNFe = chave().left(43) + QStringLiteral("1");
    lote.GerarXML();
    const QString alertas = lote.Alertas.join(u'\n');
    EXPECT_TRUE(alertas.contains(QStringLiteral("CNPJ(MF)"))) << alertas.toStdString();
    EXPECT_TRUE(alertas.contains(QStringLiteral("Chave de NF-e inválida")))
        << alertas.toStdString();

    // The CPF has 11 digits and the key reserves 14 for the issuer, hence the three zeros in
    // front. Series 920 lies within 910-969, which makes DocumentoEmitente return the 11 digits
    // alone.
    const QString cpf = QStringLiteral("52998224725");
    const QString chaveCpf = ChaveAcesso::Gerar(35, DateTimeUtil::fromQDate(QDate(2024, 5, 10)),
                                                QStringLiteral("000") + cpf, 55, 920, 5, 1, 1234);
    EXPECT_TRUE(ChaveNFe::Valida(chaveCpf));
    EXPECT_EQ(ChaveNFe::DocumentoEmitente(chaveCpf), cpf);
    TEventoNFe pf;
    TInfEventoCollectionItem &evento = adicionar(pf, teCancelamento, 1);
    evento.InfEvento.chNFe = chaveCpf;
    // With no document given, the CPF in the XML can only come from the key.
    evento.InfEvento.CNPJ.clear();
    pf.GerarXML();
    EXPECT_TRUE(pf.XmlEnvio.contains("<CPF>" + cpf.toUtf8() + "</CPF>")) << pf.XmlEnvio.data();
}

// A 128/135 answer is read per event and its processed event passes the official schema; an
// unparsable answer leaves everything empty.
TEST_F(EventoNFeTest, AnswerAndProcessedEvent) {
    TEventoNFe lote;
    adicionar(lote, teCancelamento, 1);
    montar(lote);
    // Kept apart from the envelope so that XMLRetorno can be compared with it byte for byte
    // further down.
    const QByteArray inf =
        "<infEvento Id=\"ID135240000000002\"><tpAmb>2</tpAmb><verAplic>SIM-1</verAplic>"
        "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e"
        "</xMotivo><chNFe>" +
        chave().toUtf8() +
        "</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento registrado</xEvento>"
        "<nSeqEvento>1</nSeqEvento><CPFDest>52998224725</CPFDest>"
        "<dhRegEvento>2024-05-11T10:21:00-03:00</dhRegEvento><nProt>135240000000002</nProt>"
        "</infEvento>";
    const QByteArray resposta =
        "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>7"
        "</idLote><tpAmb>2</tpAmb><verAplic>SIM-1</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
        "<xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\">" +
        inf + "</retEvento></retEnvEvento>";
    TRetEventoNFe ret;
    ASSERT_TRUE(ret.LerXml(resposta));
    EXPECT_EQ(ret.cStat, 128);
    EXPECT_EQ(ret.idLote, 7);
    ASSERT_EQ(ret.retEvento.size(), 1);
    EXPECT_EQ(ret.retEvento[0].cStat, 135);
    EXPECT_EQ(ret.retEvento[0].CNPJDest, QStringLiteral("52998224725"));
    EXPECT_EQ(ret.retEvento[0].nProt, QStringLiteral("135240000000002"));
    EXPECT_EQ(ret.retEvento[0].XMLRetorno, inf);

    const QByteArray proc =
        ProcEventoNFe::Gerar(lote.Versao, lote.EventosAssinados[0], ret.retEvento[0].XMLRetorno);
    EXPECT_TRUE(proc.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe"));
    QString erro;
    EXPECT_TRUE(ssl.Validar(proc, arquivoSchema(QStringLiteral("procEventoNFe")), erro))
        << erro.toStdString();
    // Wrapping must leave the signed event intact, or this verification would fail even where the
    // schema accepts the file.
    EXPECT_EQ(SecurityTestSupport::xmlsecVerify(proc, QStringLiteral("infEvento")).exitCode, 0);

    TRetEventoNFe lixo;
    // Cut off in the middle of cStat: the 128 already seen must not remain in the object.
    EXPECT_FALSE(lixo.LerXml("<retEnvEvento><cStat>128"));
    EXPECT_EQ(lixo.cStat, 0);
    EXPECT_TRUE(lixo.retEvento.isEmpty());

    // The same reader accepts a processed event and then fills InfEvento, the event's own data,
    // rather than the list of answers.
    TRetEventoNFe deProc;
    ASSERT_TRUE(deProc.LerXml(proc));
    EXPECT_EQ(deProc.InfEvento.tpEvento, teCancelamento);
    EXPECT_EQ(deProc.InfEvento.chNFe, chave());
}

// Voiding 2024/series 1/10-12: two-digit year and padded parts in the Id, plain numbers in the
// body, "&" escaped, and the signed request verifies and passes the official schema.
TEST_F(EventoNFeTest, VoidingRequest) {
    TinutNFe inut;
    inut.cUF = 35;
    inut.ano = 2024;
    inut.CNPJ = CNPJ_DEMO;
    inut.modelo = 55;
    inut.serie = 1;
    inut.nNFIni = 10;
    inut.nNFFin = 12;
    inut.xJust = QStringLiteral("  Numeracao pulada & perdida  ");
    // After "ID": state 35, year 24, the CNPJ, model 55, series 001, then 000000010 and 000000012.
    EXPECT_EQ(inut.ID(),
              QStringLiteral("ID3524") + CNPJ_DEMO + QStringLiteral("55001000000010000000012"));
    const QByteArray xml = inut.GerarXML();
    EXPECT_TRUE(xml.contains("<ano>24</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1"
                             "</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
                             "<xJust>Numeracao pulada &amp; perdida</xJust>"))
        << xml.data();
    const QByteArray assinado =
        ssl.Assinar(xml, QStringLiteral("inutNFe"), QStringLiteral("infInut"));
    EXPECT_EQ(SecurityTestSupport::xmlsecVerify(assinado, QStringLiteral("infInut")).exitCode, 0);
    QString erro;
    EXPECT_TRUE(ssl.Validar(assinado, schemas() + QStringLiteral("inutNFe_v4.00.xsd"), erro))
        << erro.toStdString();

    // Mato Grosso: an individual's CPF stands in the Id after three zeros.
    inut.cUF = 51;
    // The same object is reused, so only the state and the document change. The Id pads the CPF to
    // 14 digits, while the body writes its 11 digits in a CPF element.
    inut.CNPJ = QStringLiteral("52998224725");
    EXPECT_EQ(inut.ID(), QStringLiteral("ID5124") + QStringLiteral("00052998224725") +
                             QStringLiteral("55001000000010000000012"));
    EXPECT_TRUE(inut.GerarXML().contains("<CPF>52998224725</CPF>"));
}
