// The web-service clients against answers that lie: the stand-in rewrites or replaces its own
// answers, and the engine must take nothing that does not match what it asked.
#include "EFxDFeTimeOut.h"
#include "FxDFeException.h"
#include "NotaFiscal.h"
#include "SuiteComSimulador.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"
#include "WebServicesTestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace {
class RespostasHostisTest : public SuiteComMotor {
protected:
    // Nothing of an authorisation reached the document or its file.
    void semAutorizacao(NotaFiscal &nota) {
        EXPECT_FALSE(nota.Confirmada());
        EXPECT_TRUE(nota.NFe.procNFe.nProt.isEmpty());
        EXPECT_FALSE(nota.XMLOriginal().contains("nfeProc"));
        EXPECT_FALSE(motor->arquivo(nota.CalcularNomeArquivoCompleto()).contains("nfeProc"));
    }
};

// A protocol for another key, another environment, another digest, none, or with a signature that
// does not verify is taken as this document's authorisation.
TEST_F(RespostasHostisTest, SynchronousProtocolThatIsNotTheDocumentsIsRefused) {
    QString outraChave;
    NFeTeste::Xml(NFeTeste::ProximoNumero(), &outraChave);
    const struct {
        const char *nome;
        QList<QPair<QString, QString>> trocas;
        QString mensagem;
    } casos[] = {
        {"another key",
         {{QStringLiteral("<chNFe>[0-9]{44}</chNFe>"),
           QStringLiteral("<chNFe>") + outraChave + QStringLiteral("</chNFe>")}},
         QStringLiteral("Protocolo da chave ") + outraChave +
             QStringLiteral(" não pertence a nenhum documento do lote.")},
        {"another environment in the answer",
         {{QStringLiteral("<tpAmb>2</tpAmb>"), QStringLiteral("<tpAmb>1</tpAmb>")}},
         QStringLiteral("Resposta do webservice recusada: ambiente (tpAmb) \"1\" difere do "
                        "solicitado (2)")},
        {"another environment in the protocol",
         {{QStringLiteral("(<infProt[^>]*>)<tpAmb>2</tpAmb>"),
           QStringLiteral("\\1<tpAmb>1</tpAmb>")}},
         QStringLiteral("em ambiente (tpAmb) diferente do documento.")},
        {"another digest",
         {{QStringLiteral("<digVal>[^<]*</digVal>"),
           QStringLiteral("<digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal>")}},
         QStringLiteral(" não confere.")},
        {"no digest",
         {{QStringLiteral("<digVal>[^<]*</digVal>"), QString()}},
         QStringLiteral("DigestValue ausente no protocolo do documento ")},
        {"a signature that does not verify",
         {{QStringLiteral("</infProt>"),
           QStringLiteral("</infProt><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
                          "<SignatureValue>AAAA</SignatureValue></Signature>")}},
         QStringLiteral("Assinatura do protocolo do documento ")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        fxnfe().NotasFiscais.Clear();
        NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
        sim->admin(ReescritaDaResposta(QStringLiteral("NFeAutorizacao"), c.trocas));
        const QString mensagem = MensagemDaExcecao([&] { ws().Envia(1, true); });
        EXPECT_TRUE(mensagem.contains(c.mensagem)) << mensagem.toStdString();
        semAutorizacao(nota);
    }
}

// One bad protocol in a batch stops the other documents from being attached, or an answer about
// another receipt is read as this batch's result.
TEST_F(RespostasHostisTest, BatchGivesEachDocumentItsOwnOutcome) {
    NotaFiscal &adulterada = NFeTeste::Adicionar(fxnfe());
    NotaFiscal &boa = NFeTeste::Adicionar(fxnfe());
    sim->admin(R"({"pending": 0})");
    sim->admin(ReescritaDaResposta(QStringLiteral("NFeRetAutorizacao"),
                                   {{QStringLiteral("(<chNFe>") + adulterada.NumID() +
                                         QStringLiteral("</chNFe>.*?<digVal>)[^<]*"),
                                     QStringLiteral("\\1AAAAAAAAAAAAAAAAAAAAAAAAAAA=")}}));
    ASSERT_TRUE(ws().Envia(1));
    EXPECT_TRUE(boa.Confirmada());
    EXPECT_TRUE(motor->arquivo(boa.CalcularNomeArquivoCompleto()).contains("<nfeProc "));
    semAutorizacao(adulterada);
    EXPECT_EQ(adulterada.Msg(), QStringLiteral("DigestValue do documento ") + adulterada.NumID() +
                                    QStringLiteral(" não confere."));
    EXPECT_TRUE(ws().Retorno.Msg.contains(QString::number(adulterada.NFe.Ide.nNF) +
                                          QStringLiteral("->0-DigestValue")))
        << ws().Retorno.Msg.toStdString();
    EXPECT_EQ(ws().Retorno.ChaveNFe, boa.NumID());

    // The result of another receipt.
    fxnfe().NotasFiscais.Clear();
    NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
    sim->admin(ReescritaDaResposta(
        QStringLiteral("NFeRetAutorizacao"),
        {{QStringLiteral("<nRec>[0-9]+</nRec>"), QStringLiteral("<nRec>135000000000001</nRec>")}},
        3));
    const QString mensagem = MensagemDaExcecao([&] { ws().Envia(2); });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("recibo (nRec) \"135000000000001\" difere")))
        << mensagem.toStdString();
    semAutorizacao(nota);
}

// A receipt from the wire names files outside the save folder.
TEST_F(RespostasHostisTest, ReceiptThatIsNotFifteenDigitsNamesNoFile) {
    NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
    sim->admin(ReescritaDaResposta(
        QStringLiteral("NFeAutorizacao"),
        {{QStringLiteral("<nRec>[0-9]+</nRec>"), QStringLiteral("<nRec>../../fora/evil</nRec>")}}));
    const QString mensagem = MensagemDaExcecao([&] { ws().Envia(7); });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("recibo (nRec) inválido")))
        << mensagem.toStdString();
    semAutorizacao(nota);
    const QDir base(QFileInfo(motor->pastaSalvar()).absolutePath());
    EXPECT_FALSE(base.exists(QStringLiteral("../fora"))) << base.path().toStdString();
    EXPECT_FALSE(QFile::exists(motor->pastaSalvar() + QStringLiteral("/../../fora/evil-rec.xml")));
    EXPECT_TRUE(ws().Enviar.Recibo.isEmpty());
}

// Answers that are not the service's own (a DTD, another envelope, another namespace, another
// element) are read, or the refusal says nothing of why.
TEST_F(RespostasHostisTest, AnswerFormIsChecked) {
    const QString nfe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    const struct {
        const char *nome;
        QByteArray knob;
        QString motivo;
    } casos[] = {
        {"DTD", R"({"dtd_bomb": {"service": "NfeStatusServico"}})",
         QStringLiteral("documento com DTD recusado")},
        {"SOAP 1.1 envelope",
         ReescritaDaResposta(QStringLiteral("NfeStatusServico"),
                             {{QStringLiteral("http://www.w3.org/2003/05/soap-envelope"),
                               QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/")}}),
         QStringLiteral("não é um envelope SOAP 1.2")},
        {"answer element in another namespace",
         ReescritaDaResposta(QStringLiteral("NfeStatusServico"),
                             {{QStringLiteral("wsdl/NFeStatusServico4"),
                               QStringLiteral("wsdl/NFeConsultaProtocolo4")}}),
         QStringLiteral("elemento de resposta no namespace")},
        {"ret element in another namespace",
         ReescritaDaResposta(QStringLiteral("NfeStatusServico"),
                             {{QStringLiteral("xmlns=\"") + nfe + QStringLiteral("\""),
                               QStringLiteral("xmlns=\"http://example.com/nfe\"")}}),
         QStringLiteral("elemento retConsStatServ no namespace \"http://example.com/nfe\"")},
        {"another service's answer",
         ReescritaDaResposta(
             QStringLiteral("NfeStatusServico"),
             {{QStringLiteral("retConsStatServ"), QStringLiteral("retConsSitNFe")}}),
         QStringLiteral("a resposta não traz retConsStatServ")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        sim->admin(c.knob);
        const QString mensagem = MensagemDaExcecao([&] { ws().StatusServico.Executar(); });
        EXPECT_TRUE(mensagem.startsWith(
            QStringLiteral("Erro ao obter resposta do webservice.\r\nResposta do webservice "
                           "recusada: ") +
            c.motivo))
            << mensagem.toStdString();
        EXPECT_EQ(ws().StatusServico.cStat, 0);
        EXPECT_EQ(fxnfe().Status(), stIdle);
    }
}

// An answer above the cap is read whole, or only the time-out ends it.
TEST_F(RespostasHostisTest, AnswerAboveTheCapIsRefusedUnread) {
    fxnfe().Configuracoes.WebServices.TamanhoMaximoResposta = 1024 * 1024;
    sim->admin(R"({"huge": {"service": "NfeStatusServico", "bytes": 20000000}})");
    const QString mensagem = MensagemDaExcecao([&] { ws().StatusServico.Executar(); });
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral(
        "Resposta do webservice recusada: tamanho acima do limite de 1048576 bytes")))
        << mensagem.toStdString();
    EXPECT_LE(ws().StatusServico.RetornoWS.size(), 1024 * 1024);
}

// A service table that sends a signed request in clear is obeyed.
TEST_F(RespostasHostisTest, PlainHttpAddressIsNeverUsed) {
    QFile original(sim->ini());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray tabela = original.readAll();
    tabela.replace("https://", "http://");
    const QString caminho =
        QFileInfo(motor->pastaSalvar()).absolutePath() + QStringLiteral("/http.ini");
    QFile copia(caminho);
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(tabela);
    copia.close();

    MotorDeTeste emClaro(caminho);
    const QString mensagem =
        MensagemDaExcecao([&] { emClaro.fxnfe().WebServices->StatusServico.Executar(); });
    EXPECT_TRUE(mensagem.contains(
        QStringLiteral("Somente endereços https são aceitos para os serviços da SEFAZ")))
        << mensagem.toStdString();
    EXPECT_TRUE(sim->requisicoes().isEmpty());
}

// A send whose answer was lost is sent again (asking twice for the authorisation), or a dropped
// poll ends the polling.
TEST_F(RespostasHostisTest, LostAnswersDoNotLoseTheAuthorisation) {
    NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
    sim->admin(R"({"drop": {"count": 1, "service": "NFeAutorizacao", "processed": true}})");
    EXPECT_FALSE(MensagemDaExcecao([&] { ws().Envia(1, true); }).isEmpty());
    EXPECT_FALSE(nota.Confirmada());
    sim->requisicoes();

    ASSERT_TRUE(fxnfe().EnviarConsultandoAntes(2, false, true));
    EXPECT_EQ(sim->requisicoes(), QStringList{QStringLiteral("NfeConsultaProtocolo -> 100")});
    EXPECT_TRUE(nota.Confirmada());
    EXPECT_TRUE(motor->arquivo(nota.CalcularNomeArquivoCompleto()).contains("<nfeProc "));

    // A key the authority does not know is sent.
    fxnfe().NotasFiscais.Clear();
    ASSERT_TRUE(fxnfe().NotasFiscais.LoadFromString(
        QString::fromUtf8(NFeTeste::Xml(NFeTeste::ProximoNumero(), nullptr))));
    NotaFiscal &nova = fxnfe().NotasFiscais.Items(0);
    sim->admin(R"({"drop": {"count": 1, "service": "NFeRetAutorizacao"}})");
    ASSERT_TRUE(fxnfe().EnviarConsultandoAntes(3, false));
    EXPECT_TRUE(nova.Confirmada());
    const QStringList requisicoes = sim->requisicoes();
    EXPECT_EQ(requisicoes.first(), QStringLiteral("NfeConsultaProtocolo -> 217"));
    EXPECT_EQ(requisicoes.count(QStringLiteral("NFeAutorizacao -> 103")), 1);
    EXPECT_EQ(requisicoes.count(QStringLiteral("NFeRetAutorizacao -> 104")), 1);
    EXPECT_EQ(requisicoes.filter(QStringLiteral(" fault drop")).size(), 1)
        << requisicoes.join(QLatin1Char('\n')).toStdString();
}

// Batch numbers repeat, and a later send overwrites the exchange files of a lost batch.
TEST_F(RespostasHostisTest, BatchNumbersNeverRepeat) {
    const qint64 primeiro = fxnfe().ProximoLote();
    EXPECT_EQ(fxnfe().ProximoLote(), primeiro + 1);
    // Another engine of the same installation (the same folder) goes on from there.
    TFxNFe outro;
    outro.Configuracoes.Arquivos.setPathSalvar(motor->pastaSalvar());
    EXPECT_EQ(outro.ProximoLote(), primeiro + 2);
}
// A crash of a process that holds the certificate's key writes the key into a core file.
TEST(ProtecaoDoProcesso, EngineTurnsCoreDumpsOff) {
    TFxNFe fxnfe;
    EXPECT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    rlimit limite{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &limite), 0);
    EXPECT_EQ(limite.rlim_cur, 0u);
}
} // namespace
