// Events and voiding end to end against the SEFAZ stand-in over mutual TLS: the facade's batch
// rules, the data it takes from loaded documents, the authority chosen, the signed and validated
// messages, the answers and the processed files.
#include "FxDFeException.h"
#include "NotaFiscal.h"
#include "SecurityTestSupport.h"
#include "SuiteComSimulador.h"
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TEventoNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"
#include "TestPaths.h"
#include "WebServicesTestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Also used for voiding, which demands at least 15 characters after trimming; keep it longer than
// that.
const QString JUSTIFICATIVA = QStringLiteral("Pedido cancelado pelo cliente antes da entrega");
const QString CORRECAO = QStringLiteral("Corrige o endereco de entrega para Rua B, 200");

QString schema(const QString &nome) {
    return TestPaths::schemaDir() + QLatin1Char('/') + nome;
}

class EventosSimTest : public SuiteComMotor {
protected:
    void SetUp() override {
        sim->admin(R"({"clear_state": true})");
        SuiteComMotor::SetUp();
    }

    // A document of the demo company, authorised by the stand-in and loaded in the engine.
    NotaFiscal &autorizada() {
        NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
        if (!ws().Envia(1, true) || !nota.Confirmada())
            throw std::runtime_error("not authorised");
        return nota;
    }

    // One event in a fresh batch, dated now.
    TInfEvento &evento(TpcnTpEvento tipo) {
        fxnfe().EventoNFe.Evento.clear();
        TInfEvento &inf = fxnfe().EventoNFe.New().InfEvento;
        inf.dhEvento = DateTimeUtil::now();
        inf.tpEvento = tipo;
        return inf;
    }

    // Every signed event of the last batch verifies with xmlsec1.
    void verificarAssinaturas() {
        const QByteArray msg = ws().EnvEvento.DadosMsg;
        // The space after "evento" keeps longer element names out, and the lazy match stops at the
        // first closing tag, so two events are not taken as one. The dot does not match a line
        // break, which suits a message on a single line.
        QRegularExpression re(QStringLiteral("<evento .*?</evento>"));
        int eventos = 0;
        for (auto it = re.globalMatch(QString::fromUtf8(msg)); it.hasNext(); ++eventos) {
            const auto r = SecurityTestSupport::xmlsecVerify(it.next().captured(0).toUtf8(),
                                                             QStringLiteral("infEvento"));
            EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        }
        // Without this count, a pattern that matched nothing would let the check pass with no
        // signature verified.
        EXPECT_EQ(eventos, fxnfe().EventoNFe.Evento.size());
    }
};

} // namespace

// A cancellation as the application sends it (key, CNPJ and nProt left empty) does not take them
// from the loaded document, or its registration yields no schema-valid, verifiable processed event.
TEST_F(EventosSimTest, CancellationTakesKeyAndProtocolFromTheLoadedDocument) {
    NotaFiscal &nota = autorizada();
    // Reading the log also empties it. This call discards the authorisation's entries, so the list
    // checked below holds only what the event caused.
    sim->requisicoes();
    evento(teCancelamento).detEvento.xJust = JUSTIFICATIVA;

    ASSERT_TRUE(fxnfe().EnviarEvento(1)) << ws().EnvEvento.Msg.toStdString();
    EXPECT_EQ(sim->requisicoes(), QStringList{QStringLiteral("RecepcaoEvento -> 128")});
    EXPECT_TRUE(ws().EnvEvento.URL.contains(QStringLiteral("/SP/H/")))
        << ws().EnvEvento.URL.toStdString();
    // The facade writes into the batch itself: the fields left empty are read back from the same
    // item after sending.
    const TInfEventoCollectionItem &item = fxnfe().EventoNFe.Evento[0];
    EXPECT_EQ(item.InfEvento.chNFe, nota.NumID());
    EXPECT_EQ(item.InfEvento.CNPJ, QString::fromLatin1(NFeTeste::CNPJEmitente));
    EXPECT_EQ(item.InfEvento.nSeqEvento, 1);
    // Type 110111, the key, then sequence 01, which the caller never set.
    EXPECT_EQ(item.InfEvento.id, QStringLiteral("ID110111") + nota.NumID() + QStringLiteral("01"));
    EXPECT_TRUE(
        ws().EnvEvento.DadosMsg.contains("<nProt>" + nota.NFe.procNFe.nProt.toUtf8() + "</nProt>"));
    EXPECT_EQ(ws().EnvEvento.cStat, 128);
    EXPECT_EQ(ws().EnvEvento.EventoRetorno.cStat, 128);
    ASSERT_EQ(ws().EnvEvento.EventoRetorno.retEvento.size(), 1);
    verificarAssinaturas();

    // The answer is copied to the item it belongs to, so callers need not search the answer list.
    const TRetInfEvento &ret = item.RetInfEvento;
    EXPECT_EQ(ret.cStat, 135);
    EXPECT_EQ(ret.nProt.size(), 15);
    EXPECT_GT(ret.dhRegEvento, 0);
    EXPECT_TRUE(ret.XML.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe "));
    // The processed event is stored in two places, the batch item and the answer list, and both
    // must agree.
    EXPECT_EQ(ws().EnvEvento.EventoRetorno.retEvento[0].XML, ret.XML);
    QString erro;
    EXPECT_TRUE(
        fxnfe().SSL.Validar(ret.XML, schema(QStringLiteral("procEventoNFe_v1.00.xsd")), erro))
        << erro.toStdString();
    // Checks the event's signature again, now inside the processed document.
    EXPECT_EQ(SecurityTestSupport::xmlsecVerify(ret.XML, QStringLiteral("infEvento")).exitCode, 0);
    // The batch number prefixes the exchange files.
    EXPECT_TRUE(motor->arquivo(QStringLiteral("1-ped-eve.xml")).contains("<idLote>1</idLote>"));
    EXPECT_TRUE(motor->arquivo(QStringLiteral("1-eve.xml")).contains("<cStat>135</cStat>"));
}

// A loaded document without its protocol is cancelled with a wrong or empty nProt instead of the
// one a protocol query finds.
TEST_F(EventosSimTest, CancellationWithoutProtocolQueriesItFirst) {
    QString nProt;
    QByteArray assinado;
    {
        // A separate engine issues the document and is gone before the cancellation, so the engine
        // under test knows nothing of the protocol.
        MotorDeTeste emissor(sim->ini());
        NotaFiscal &nota = NFeTeste::Adicionar(emissor.fxnfe());
        // Taken before sending, so this XML is signed but carries no protocol.
        assinado = nota.XMLAssinado();
        ASSERT_TRUE(emissor.fxnfe().WebServices->Envia(1, true));
        nProt = nota.NFe.procNFe.nProt;
    }
    ASSERT_FALSE(nProt.isEmpty());
    NotaFiscal &nota = NFeTeste::Carregar(fxnfe(), assinado);
    // The precondition of the test: with a protocol already present no query would be needed.
    ASSERT_TRUE(nota.NFe.procNFe.nProt.isEmpty());
    sim->requisicoes();
    evento(teCancelamento).detEvento.xJust = JUSTIFICATIVA;

    ASSERT_TRUE(fxnfe().EnviarEvento(2)) << ws().EnvEvento.Msg.toStdString();
    // The order counts: the protocol has to be known before the cancellation is signed, as it is
    // part of the signed content.
    EXPECT_EQ(sim->requisicoes(), (QStringList{QStringLiteral("NfeConsultaProtocolo -> 100"),
                                               QStringLiteral("RecepcaoEvento -> 128")}));
    EXPECT_EQ(fxnfe().EventoNFe.Evento[0].InfEvento.detEvento.nProt, nProt);
    EXPECT_EQ(fxnfe().EventoNFe.Evento[0].RetInfEvento.cStat, 135);
}

// Batch errors are raised after something was built or sent, or with the wrong text.
TEST_F(EventosSimTest, BatchErrorsBeforeAnything) {
    NotaFiscal &nota = autorizada();
    QString outra;
    // Creates a document only to obtain its key; it is not loaded in the engine under test.
    NFeTeste::Xml(NFeTeste::ProximoNumero(), &outra);
    sim->requisicoes();
    const struct {
        const char *caso;
        int eventos;
        QString chave;
        QString mensagem;
    } casos[] = {
        {"empty", 0, {}, QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote")},
        {"21 events", 21, nota.NumID(),
         QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. "
                        "Quantidade atual: 21")},
        {"key not loaded", 1, outra,
         QStringLiteral("Não existe NFe com a chave [") + outra + QStringLiteral("] carregada")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TEventoNFe &lote = fxnfe().EventoNFe;
        lote.Evento.clear();
        // Emptied so that text found afterwards could only come from this case.
        lote.XmlEnvio.clear();
        for (int i = 0; i < c.eventos; ++i) {
            TInfEvento &inf = lote.New().InfEvento;
            inf.tpEvento = teCCe;
            inf.chNFe = c.chave;
            inf.nSeqEvento = i + 1;
            inf.detEvento.xCorrecao = CORRECAO;
        }
        EXPECT_EQ(MensagemDaExcecao([&] { fxnfe().EnviarEvento(3); }), c.mensagem);
        EXPECT_TRUE(lote.XmlEnvio.isEmpty());
        EXPECT_TRUE(ws().EnvEvento.DadosMsg.isEmpty());
    }
    EXPECT_TRUE(sim->requisicoes().isEmpty());
}

// The correction letter loses the fixed conditions of use or the two-digit sequence in its Id, a
// letter with its own conditions reaches the authority, or a repeated letter (573) is reported as
// a failure or with a processed event.
TEST_F(EventosSimTest, CorrectionLetter) {
    NotaFiscal &nota = autorizada();
    sim->requisicoes();
    // Each call builds the same letter, sequence 12 of the same key, so only the conditions vary.
    // This is what makes the last sending a repetition.
    auto carta = [&](const QString &condicoes) {
        TInfEvento &inf = evento(teCCe);
        inf.chNFe = nota.NumID();
        inf.CNPJ = QString::fromLatin1(NFeTeste::CNPJEmitente);
        inf.nSeqEvento = 12;
        inf.detEvento.xCorrecao = CORRECAO;
        inf.detEvento.setxCondUso(condicoes);
    };

    carta({});
    ASSERT_TRUE(fxnfe().EnviarEvento(4)) << ws().EnvEvento.Msg.toStdString();
    const TInfEventoCollectionItem &item = fxnfe().EventoNFe.Evento[0];
    EXPECT_EQ(item.InfEvento.id, QStringLiteral("ID110110") + nota.NumID() + QStringLiteral("12"));
    EXPECT_TRUE(ws().EnvEvento.DadosMsg.contains(
        "<xCondUso>" + TDetEvento::CondicaoDeUsoPadrao.toUtf8() + "</xCondUso>"));
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_FALSE(item.RetInfEvento.XML.isEmpty());
    verificarAssinaturas();

    // The published detail schema admits only the fixed text: refused here, never sent.
    carta(QStringLiteral("Condicoes de uso proprias da empresa"));
    EXPECT_TRUE(MensagemDaExcecao([&] {
                    fxnfe().EnviarEvento(5);
                }).startsWith(QStringLiteral("Falha na validação dos dados do Evento: ")));
    // The XML was generated with the caller's text, so the refusal came from validation and not
    // from an earlier check.
    EXPECT_TRUE(fxnfe().EventoNFe.XmlEnvio.contains(
        "<xCondUso>Condicoes de uso proprias da empresa</xCondUso>"));

    carta({});
    // EnviarEvento returns true although the letter was rejected: the batch as a whole was
    // processed. Callers must look at the item's own cStat.
    ASSERT_TRUE(fxnfe().EnviarEvento(6));
    EXPECT_EQ(ws().EnvEvento.EventoRetorno.retEvento[0].cStat, 573);
    EXPECT_EQ(fxnfe().EventoNFe.Evento[0].RetInfEvento.cStat, 573);
    // A repeated letter has no new registration, so no processed event may be composed for it.
    EXPECT_TRUE(fxnfe().EventoNFe.Evento[0].RetInfEvento.XML.isEmpty());
    EXPECT_TRUE(ws().EnvEvento.EventoRetorno.retEvento[0].XML.isEmpty());
    // Three attempts but two exchanges: the letter with its own conditions never left.
    EXPECT_EQ(sim->requisicoes(), (QStringList{QStringLiteral("RecepcaoEvento -> 128"),
                                               QStringLiteral("RecepcaoEvento -> 128")}));
}

// A batch mixing a correction letter and a cancellation of one document is refused by the other
// type's detail schema, or both items take the first answer for the key (and the cancellation's
// processed event the letter's registration).
TEST_F(EventosSimTest, MixedBatchForOneDocument) {
    NotaFiscal &nota = autorizada();
    TInfEvento &carta = evento(teCCe);
    carta.detEvento.xCorrecao = CORRECAO;
    // Added with New rather than evento, which would clear the letter. The letter is already
    // filled by now and its reference is not used again.
    TInfEvento &cancelamento = fxnfe().EventoNFe.New().InfEvento;
    cancelamento.dhEvento = DateTimeUtil::now();
    cancelamento.tpEvento = teCancelamento;
    cancelamento.detEvento.xJust = JUSTIFICATIVA;

    ASSERT_TRUE(fxnfe().EnviarEvento(12)) << ws().EnvEvento.Msg.toStdString();
    const QList<TRetInfEvento> &respostas = ws().EnvEvento.EventoRetorno.retEvento;
    ASSERT_EQ(respostas.size(), 2);
    verificarAssinaturas();
    // Both answers carry the same key, so the key alone cannot tell them apart; the type has to
    // take part in the match. Each item is compared with the answer at its own position.
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TInfEventoCollectionItem &item = fxnfe().EventoNFe.Evento[i];
        EXPECT_EQ(item.InfEvento.chNFe, nota.NumID());
        EXPECT_EQ(item.RetInfEvento.cStat, 135);
        EXPECT_EQ(respostas[i].tpEvento, item.InfEvento.TipoEvento());
        EXPECT_EQ(item.RetInfEvento.nProt, respostas[i].nProt);
        EXPECT_TRUE(
            item.RetInfEvento.XML.contains("<nProt>" + respostas[i].nProt.toUtf8() + "</nProt>"));
        // Proves that the processed event wraps this item's request and not the other one's.
        EXPECT_TRUE(item.RetInfEvento.XML.contains("Id=\"" + item.InfEvento.id.toUtf8() + "\""));
    }
    // Two equal protocols would let the checks above pass even with the answers swapped.
    EXPECT_NE(respostas[0].nProt, respostas[1].nProt);
}

// The recipient's manifestation goes to a state or contingency authority instead of "AN", sends a
// justification 210220 does not take, or leaves for the authority without the one 210240 needs.
TEST_F(EventosSimTest, ManifestationGoesToTheNationalAuthority) {
    QString chave;
    {
        // The issuer is another engine. The recipient's engine has no document loaded, so the key
        // and the CNPJ must come from the caller.
        MotorDeTeste emissor(sim->ini());
        NotaFiscal &nota = NFeTeste::Adicionar(emissor.fxnfe());
        ASSERT_TRUE(emissor.fxnfe().WebServices->Envia(1, true));
        chave = nota.NumID();
    }
    sim->requisicoes();
    // A contingency mode that would redirect a cancellation, set here to show that it leaves
    // manifestations alone.
    fxnfe().Configuracoes.Geral.FormaEmissao = teSVCAN;
    auto manifestar = [&](TpcnTpEvento tipo, const QString &justificativa) {
        TInfEvento &inf = evento(tipo);
        inf.cOrgao = 91;
        inf.chNFe = chave;
        inf.CNPJ = QString::fromLatin1(NFeTeste::CNPJDestinatario);
        inf.detEvento.xJust = justificativa;
    };

    // A justification is supplied on purpose; for this type it must not appear in the message.
    manifestar(teManifDestDesconhecimento, JUSTIFICATIVA);
    ASSERT_TRUE(fxnfe().EnviarEvento(7)) << ws().EnvEvento.Msg.toStdString();
    EXPECT_TRUE(ws().EnvEvento.URL.contains(QStringLiteral("/AN/H/")))
        << ws().EnvEvento.URL.toStdString();
    EXPECT_TRUE(ws().EnvEvento.DadosMsg.contains(
        "<detEvento versao=\"1.00\"><descEvento>Desconhecimento da Operacao</descEvento>"
        "</detEvento>"));
    EXPECT_FALSE(ws().EnvEvento.DadosMsg.contains("<xJust>"));
    EXPECT_TRUE(ws().EnvEvento.DadosMsg.contains("<cOrgao>91</cOrgao>"));
    EXPECT_EQ(fxnfe().EventoNFe.Evento[0].RetInfEvento.cStat, 135);
    verificarAssinaturas();

    manifestar(teManifDestOperNaoRealizada, {});
    EXPECT_TRUE(MensagemDaExcecao([&] {
                    fxnfe().EnviarEvento(8);
                }).startsWith(QStringLiteral("Falha na validação dos dados do Evento: ")));

    manifestar(teManifDestOperNaoRealizada, JUSTIFICATIVA);
    ASSERT_TRUE(fxnfe().EnviarEvento(9)) << ws().EnvEvento.Msg.toStdString();
    EXPECT_EQ(fxnfe().EventoNFe.Evento[0].RetInfEvento.cStat, 135);
    // Only the first and the third manifestation count; the one without a justification stopped at
    // validation.
    EXPECT_EQ(sim->requisicoes(), (QStringList{QStringLiteral("RecepcaoEvento -> 128"),
                                               QStringLiteral("RecepcaoEvento -> 128")}));
}

// Under SVC-AN contingency the cancellation stays with the state's authority, and a refused batch
// is not raised with the authority's reason.
TEST_F(EventosSimTest, ContingencyAuthorityAndRefusedBatch) {
    NotaFiscal &nota = autorizada();
    // Switched after the authorisation, so the document itself was issued normally and only the
    // event follows the contingency.
    fxnfe().Configuracoes.Geral.FormaEmissao = teSVCAN;
    evento(teCancelamento).detEvento.xJust = JUSTIFICATIVA;
    ASSERT_TRUE(fxnfe().EnviarEvento(10)) << ws().EnvEvento.Msg.toStdString();
    EXPECT_TRUE(ws().EnvEvento.URL.contains(QStringLiteral("/SVC-AN/H/")))
        << ws().EnvEvento.URL.toStdString();
    EXPECT_EQ(fxnfe().EventoNFe.Evento[0].RetInfEvento.cStat, 135);

    // Back to normal emission, so the refusal below does not depend on the contingency.
    fxnfe().Configuracoes.Geral.FormaEmissao = teNormal;
    // Forces the refusal at batch level, before any event is answered individually. Such a refusal
    // raises an exception, unlike a rejected event inside a processed batch, which only sets the
    // item's cStat.
    sim->admin(R"({"force": {"code": 999, "service": "RecepcaoEvento", "level": "batch",
                  "xMotivo": "Rejeicao: Erro nao catalogado"}})");
    TInfEvento &inf = evento(teCCe);
    inf.chNFe = nota.NumID();
    inf.detEvento.xCorrecao = CORRECAO;
    EXPECT_EQ(MensagemDaExcecao([&] { fxnfe().EnviarEvento(11); }),
              QStringLiteral("Rejeicao: Erro nao catalogado"));
    // The code remains readable after the exception, for callers that need more than the text.
    EXPECT_EQ(ws().EnvEvento.cStat, 999);
}

// Voiding 2024/series 1/10-12: the Id or the body is wrong, the "&" breaks the request, the
// signature does not verify, or the processed voiding is not written; the same range again (563) is
// not raised although its file is written.
TEST_F(EventosSimTest, VoidingARange) {
    // The same component serves both calls below, so its fields describe the latest one.
    TNFeInutilizacao &inut = ws().Inutilizacao;
    fxnfe().Configuracoes.Geral.FormaEmissao = teSVCAN; // voiding stays with the state
    const QString cnpj = QString::fromLatin1(NFeTeste::CNPJEmitente);
    const QString justificativa = QStringLiteral("  Numeracao pulada & perdida no sistema  ");
    ws().Inutiliza(cnpj, justificativa, 2024, 55, 1, 10, 12);

    const QString id = QStringLiteral("ID3524") + cnpj + QStringLiteral("55001000000010000000012");
    EXPECT_EQ(inut.ID, id);
    EXPECT_EQ(inut.cStat, 102);
    EXPECT_EQ(inut.Protocolo.size(), 15);
    EXPECT_GT(inut.dhRecbto, 0);
    EXPECT_TRUE(inut.URL.contains(QStringLiteral("/SP/H/"))) << inut.URL.toStdString();
    // The year goes out as 24, the numbers without padding, and the justification trimmed and with
    // "&" escaped.
    EXPECT_TRUE(inut.DadosMsg.contains(
        "<infInut Id=\"" + id.toUtf8() +
        "\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>24</ano><CNPJ>" +
        cnpj.toUtf8() +
        "</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
        "<xJust>Numeracao pulada &amp; perdida no sistema</xJust></infInut>"))
        << inut.DadosMsg.toStdString();
    EXPECT_EQ(SecurityTestSupport::xmlsecVerify(inut.DadosMsg, QStringLiteral("infInut")).exitCode,
              0);

    EXPECT_TRUE(inut.XML_ProcInutNFe.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe "));
    EXPECT_TRUE(inut.XML_ProcInutNFe.endsWith("</retInutNFe></ProcInutNFe>"));
    // The company's folder, the model and the month (the literal level is off, as configured).
    EXPECT_TRUE(
        inut.NomeArquivo.endsWith(QStringLiteral("/Docs/") + cnpj + QStringLiteral("/NFe/") +
                                  QDate::currentDate().toString(QStringLiteral("yyyy/MM/")) +
                                  id.mid(2) + QStringLiteral("-procInutNFe.xml")))
        << inut.NomeArquivo.toStdString();
    EXPECT_EQ(motor->arquivo(inut.NomeArquivo), inut.XML_ProcInutNFe);
    EXPECT_TRUE(motor->arquivo(id.mid(2) + QStringLiteral("-ped-inu.xml")).contains("<inutNFe"));
    EXPECT_TRUE(motor->arquivo(id.mid(2) + QStringLiteral("-inu.xml")).contains("<cStat>102"));

    // Removed so that the file found after the second call can only have been written by that
    // call.
    QFile::remove(inut.NomeArquivo);
    // Voiding the same range again raises the authority's reason, yet the component still holds
    // the code and the processed document. Code that catches the exception can therefore still use
    // both.
    const QString mensagem =
        MensagemDaExcecao([&] { ws().Inutiliza(cnpj, justificativa, 2024, 55, 1, 10, 12); });
    EXPECT_EQ(inut.cStat, 563);
    EXPECT_FALSE(mensagem.isEmpty());
    EXPECT_EQ(mensagem, inut.xMotivo);
    EXPECT_FALSE(inut.XML_ProcInutNFe.isEmpty());
    EXPECT_EQ(motor->arquivo(inut.NomeArquivo), inut.XML_ProcInutNFe);
    EXPECT_EQ(sim->requisicoes(), (QStringList{QStringLiteral("NfeInutilizacao -> 102"),
                                               QStringLiteral("NfeInutilizacao -> 563")}));
}

// Bad voiding inputs reach the authority, or are refused with another text.
TEST_F(EventosSimTest, VoidingRefusedBeforeAnyExchange) {
    const QString cnpj = QString::fromLatin1(NFeTeste::CNPJEmitente);
    // Each row spoils one input and leaves the others valid, so the message shows which check
    // acted.
    const struct {
        QString cnpj;
        QString justificativa;
        int ano, modelo, serie, inicial, final_;
        QString mensagem;
    } casos[] = {
        {QStringLiteral("11.222.333/0001-00"), JUSTIFICATIVA, 2024, 55, 1, 20, 21,
         QStringLiteral("CNPJ: 11222333000100, inválido.")},
        {cnpj, QStringLiteral("   "), 2024, 55, 1, 20, 21,
         QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal "
                        "Eletronica")},
        {cnpj, QStringLiteral("  Quatorze letr  "), 2024, 55, 1, 20, 21,
         QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica "
                        "deve ter no minimo 15 caracteres")},
        {cnpj, JUSTIFICATIVA, 2024, 57, 1, 20, 21, QStringLiteral("Modelo Inválido: 57")},
        {cnpj, JUSTIFICATIVA, 2101, 55, 1, 20, 21,
         QStringLiteral("Inutilização recusada: ano 2101 fora de 2000 a 2099.")},
        {cnpj, JUSTIFICATIVA, 24, 55, 1, 20, 21,
         QStringLiteral("Inutilização recusada: ano 24 fora de 2000 a 2099.")},
        {cnpj, JUSTIFICATIVA, 2024, 55, 1000, 20, 21,
         QStringLiteral("Inutilização recusada: série 1000 fora de 0 a 999.")},
        {cnpj, JUSTIFICATIVA, 2024, 55, 1, 0, 21,
         QStringLiteral("Inutilização recusada: número 0 fora de 1 a 999999999.")},
        {cnpj, JUSTIFICATIVA, 2024, 55, 1, 20, 1000000000,
         QStringLiteral("Inutilização recusada: número 1000000000 fora de 1 a 999999999.")},
        {cnpj, JUSTIFICATIVA, 2024, 55, 1, 21, 20,
         QStringLiteral("Inutilização recusada: número inicial 21 maior que o final 20.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        EXPECT_EQ(MensagemDaExcecao([&] {
                      ws().Inutiliza(c.cnpj, c.justificativa, c.ano, c.modelo, c.serie, c.inicial,
                                     c.final_);
                  }),
                  c.mensagem);
    }
    // One exchange from any row would leave an entry here.
    EXPECT_TRUE(sim->requisicoes().isEmpty());
}

namespace {
// An answer about another event of the key, or one whose authority signature does not verify, is
// taken as this event's registration.
TEST_F(EventosSimTest, EventAnswerMustBeThisEventsAndVerify) {
    const struct {
        const char *nome;
        QList<QPair<QString, QString>> trocas;
        QString motivo;
    } casos[] = {
        {"the cancellation's answer to a correction letter",
         {{QStringLiteral("<tpEvento>110110</tpEvento>"),
           QStringLiteral("<tpEvento>110111</tpEvento>")}},
         QString()},
        {"another sequence",
         {{QStringLiteral("<nSeqEvento>3</nSeqEvento>"),
           QStringLiteral("<nSeqEvento>4</nSeqEvento>")}},
         QString()},
        {"a changed registration",
         {{QStringLiteral("(<retEvento.*?<xMotivo>)[^<]*"), QStringLiteral("\\1Registrado")}},
         QStringLiteral("Assinatura da resposta do evento 110110")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts with a newly authorised document, so sequence 3 is new for its key and
        // no earlier letter interferes.
        fxnfe().NotasFiscais.Clear();
        NotaFiscal &nota = autorizada();
        TInfEvento &inf = evento(teCCe);
        inf.chNFe = nota.NumID();
        inf.nSeqEvento = 3;
        inf.detEvento.xCorrecao = CORRECAO;
        sim->admin(ReescritaDaResposta(QStringLiteral("RecepcaoEvento"), c.trocas));
        // The sending itself still succeeds. A refused answer shows only in the item, through
        // cStat 0 and an empty protocol and XML, so the return value alone does not prove a
        // registration.
        ASSERT_TRUE(fxnfe().EnviarEvento(9));
        const TRetInfEvento &ret = fxnfe().EventoNFe.Evento[0].RetInfEvento;
        EXPECT_EQ(ret.cStat, 0);
        EXPECT_TRUE(ret.nProt.isEmpty());
        EXPECT_TRUE(ret.XML.isEmpty());
        EXPECT_TRUE(ret.xMotivo.startsWith(c.motivo)) << ret.xMotivo.toStdString();
    }
}

// A cancellation whose first answer was lost and whose repeat is answered 218 stays unrecorded.
TEST_F(EventosSimTest, LostCancellationAnswerIsRecoveredFromTheQuery) {
    autorizada();
    sim->admin(R"({"drop": {"count": 1, "service": "RecepcaoEvento", "processed": true}})");
    evento(teCancelamento).detEvento.xJust = JUSTIFICATIVA;
    // The lost answer must surface as an exception rather than pass in silence.
    EXPECT_FALSE(MensagemDaExcecao([&] { fxnfe().EnviarEvento(1); }).isEmpty());
    sim->requisicoes();

    // The operator's repeat, a moment later.
    TInfEvento &repeticao = evento(teCancelamento);
    repeticao.detEvento.xJust = JUSTIFICATIVA;
    // Times count in days, so 2.0 / 86400 is two seconds. The repeat is thus a different signed
    // event from the one already registered.
    repeticao.dhEvento = DateTimeUtil::now() + 2.0 / 86400;
    ASSERT_TRUE(fxnfe().EnviarEvento(2));
    // The query follows the event: it is made only after the authority has refused the repeat.
    EXPECT_EQ(sim->requisicoes(), (QStringList{QStringLiteral("RecepcaoEvento -> 128"),
                                               QStringLiteral("NfeConsultaProtocolo -> 101")}));
    // The answer list keeps what the authority said to the repeat, while the batch item holds the
    // registration recovered from the query. Code that wants the outcome must read the item.
    EXPECT_EQ(ws().EnvEvento.EventoRetorno.retEvento[0].cStat, 218);
    const TRetInfEvento &ret = fxnfe().EventoNFe.Evento[0].RetInfEvento;
    EXPECT_EQ(ret.cStat, 135);
    EXPECT_EQ(ret.nProt.size(), 15);
    EXPECT_TRUE(ret.XML.contains("<procEventoNFe")) << ret.XML.toStdString();
}

// A correction letter above the twentieth goes out.
TEST_F(EventosSimTest, CorrectionLetterSequenceAboveTwentyIsNotSent) {
    NotaFiscal &nota = autorizada();
    sim->requisicoes();
    TInfEvento &inf = evento(teCCe);
    inf.chNFe = nota.NumID();
    // The first value beyond the limit. Key and document are valid, so nothing else can cause the
    // refusal.
    inf.nSeqEvento = 21;
    inf.detEvento.xCorrecao = CORRECAO;
    EXPECT_EQ(MensagemDaExcecao([&] { fxnfe().EnviarEvento(3); }),
              QStringLiteral("ERRO: Sequência da Carta de Correção deve estar entre 1 e 20. "
                             "Sequência informada: 21"));
    EXPECT_TRUE(sim->requisicoes().isEmpty());
}

// A voiding answer about another range is taken as this range's.
TEST_F(EventosSimTest, VoidingAnswerForAnotherRangeIsRefused) {
    const QString cnpj = QString::fromLatin1(NFeTeste::CNPJEmitente);
    // The request asks for 30 to 31 and the answer is altered to speak of 30 to 39, a range nobody
    // requested.
    sim->admin(ReescritaDaResposta(
        QStringLiteral("NfeInutilizacao"),
        {{QStringLiteral("<nNFFin>31</nNFFin>"), QStringLiteral("<nNFFin>39</nNFFin>")}}));
    const QString mensagem =
        MensagemDaExcecao([&] { ws().Inutiliza(cnpj, JUSTIFICATIVA, 2024, 55, 1, 30, 31); });
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Resposta do webservice recusada: faixa "
                                                   "respondida")))
        << mensagem.toStdString();
    // Neither the text nor the file may exist, or a voiding that was not confirmed would be kept
    // as proof.
    EXPECT_TRUE(ws().Inutilizacao.XML_ProcInutNFe.isEmpty());
    EXPECT_FALSE(QFile::exists(ws().Inutilizacao.NomeArquivo));
}
} // namespace
