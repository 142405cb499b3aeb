// SEFAZ over mutual TLS with an A3 certificate: the key on a SoftHSM2 token signs the documents and
// authenticates the connection, and the stand-in sees the token's certificate as the client's.
#include "NotaFiscal.h"
#include "SuiteComSimulador.h"
#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TEventoNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TWebServices.h"
#include "TokenDeTeste.h"
#include "WebServicesTestSupport.h"

#include <gtest/gtest.h>

namespace {
class TokenA3SimTest : public SuiteComMotor {
protected:
    void SetUp() override {
        SuiteComMotor::SetUp();
        sim->certificadosCliente();
        TCertificadosConf &certificados = fxnfe().Configuracoes.Certificados;
        certificados.setModuloPKCS11(TokenDeTeste::modulo());
        certificados.setNumeroSerie(token.serial());
        certificados.setSenha(TokenDeTeste::pin());
    }

    TokenDeTeste token;
};
} // namespace

// Status, a synchronous authorisation and a cancellation event, each over a connection
// authenticated by the token's key, with documents signed on the token; one login serves them all.
TEST_F(TokenA3SimTest, StatusAuthorisationAndEventWithTheTokensKey) {
    TNFeStatusServico &status = ws().StatusServico;
    ASSERT_TRUE(status.Executar()) << status.Msg.toStdString();
    EXPECT_EQ(status.cStat, 107);
    EXPECT_EQ(fxnfe().SSL.DadosCertificado().Tipo, tpcA3);

    NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
    ASSERT_TRUE(ws().Envia(1, true)) << ws().Enviar.Msg.toStdString();
    EXPECT_EQ(ws().Enviar.cStat, 100);
    ASSERT_TRUE(nota.Confirmada()) << nota.Msg().toStdString();

    fxnfe().EventoNFe.Evento.clear();
    TInfEvento &evento = fxnfe().EventoNFe.New().InfEvento;
    evento.dhEvento = DateTimeUtil::now();
    evento.tpEvento = teCancelamento;
    evento.detEvento.xJust = QStringLiteral("Pedido cancelado pelo cliente antes da entrega");
    ASSERT_TRUE(fxnfe().EnviarEvento(1)) << ws().EnvEvento.Msg.toStdString();
    EXPECT_EQ(fxnfe().EventoNFe.Evento[0].RetInfEvento.cStat, 135);

    EXPECT_EQ(sim->requisicoes(), (QStringList{QStringLiteral("NfeStatusServico -> 107"),
                                               QStringLiteral("NFeAutorizacao -> 104"),
                                               QStringLiteral("RecepcaoEvento -> 128")}));
    EXPECT_EQ(sim->certificadosCliente(), QStringList(3, token.serial()));
    EXPECT_EQ(token.contagem(), QStringList{QStringLiteral("0")});
}

// Both TLS versions the stand-in speaks: TLS 1.3 makes the token sign a PSS block (raw RSA on the
// token), TLS 1.2 whatever the two sides agree on; the login stays one.
TEST_F(TokenA3SimTest, StatusOverTls12And13) {
    for (const TSSLType tipo : {LT_TLSv1_3, LT_TLSv1_2}) {
        SCOPED_TRACE(EnumToStr(tipo).toStdString());
        fxnfe().Configuracoes.WebServices.setSSLType(tipo);
        TNFeStatusServico &status = ws().StatusServico;
        ASSERT_TRUE(status.Executar()) << status.Msg.toStdString();
        EXPECT_EQ(status.cStat, 107);
    }
    EXPECT_EQ(sim->certificadosCliente(), QStringList(2, token.serial()));
    EXPECT_EQ(token.contagem(), QStringList{QStringLiteral("0")});
    // The handshakes' key operations were the token's: a PSS block signed raw (CKM_RSA_X_509).
    EXPECT_TRUE(token.mecanismos().contains(QStringLiteral("3")));
}

// A token pulled out mid-session: the TLS handshake and the signature stop with the token's
// message before anything reaches the authority, and the document is not taken as sent.
TEST_F(TokenA3SimTest, TokenRemovedNothingIsSent) {
    ASSERT_TRUE(ws().StatusServico.Executar());
    NotaFiscal &nota = NFeTeste::Adicionar(fxnfe());
    sim->requisicoes();
    token.remover(true);

    const QString status = MensagemDaExcecao([&] { ws().StatusServico.Executar(); });
    EXPECT_TRUE(status.contains(QStringLiteral("removido"))) << status.toStdString();
    EXPECT_FALSE(fxnfe().SSL.CertificadoLido());

    fxnfe().SSL.setSenha(TokenDeTeste::pin());
    const QString envio = MensagemDaExcecao([&] { ws().Envia(1, true); });
    EXPECT_TRUE(envio.contains(QStringLiteral("tokens conectados"))) << envio.toStdString();
    EXPECT_FALSE(nota.Confirmada());
    EXPECT_TRUE(nota.NFe.procNFe.nProt.isEmpty());
    EXPECT_TRUE(sim->requisicoes().isEmpty());
}
