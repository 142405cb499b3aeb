// The clients' choice of section, version and authority, and the checks made before anything is
// sent. The transport is httpNone, so every exchange ends at the transport with a text that names
// the address it would have used: no network is needed.
#include "FxDFeException.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"
#include "WebServicesTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QByteArray Tabela = R"([NFe_SP_H]
NfeStatusServico_4.00=https://127.0.0.1:9/sp-status
NfeConsultaProtocolo_4.00=https://127.0.0.1:9/sp-consulta
NFeAutorizacao_4.00=https://127.0.0.1:9/sp-autorizacao

[NFe_RJ_H]
Usar=NFe_SVRS_H

[NFe_SVRS_H]
NfeStatusServico_4.00=https://127.0.0.1:9/svrs-status
NfeConsultaProtocolo_4.00=https://127.0.0.1:9/svrs-consulta

[NFe_PR_H]
NfeStatusServico_3.10=https://127.0.0.1:9/pr-status-310

[NFe_MT_H]
Usar=NFe_MT_H

[NFe_SVC-AN_H]
NfeStatusServico_4.00=https://127.0.0.1:9/svcan-status
NfeConsultaProtocolo_4.00=https://127.0.0.1:9/svcan-consulta
NFeAutorizacao_4.00=https://127.0.0.1:9/svcan-autorizacao

[NFe_SVC-RS_H]
NfeStatusServico_4.00=https://127.0.0.1:9/svcrs-status
NfeConsultaProtocolo_4.00=https://127.0.0.1:9/svcrs-consulta
)";

// An access key of SP (35) for the demo company.
const QString ChaveSP = QStringLiteral("35250111222333000181550010000001231123456782");
const QString ChaveRJ = QStringLiteral("33250111222333000181550010000001231123456788");

class RoteamentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        QFile f(pasta.filePath(QStringLiteral("FxNFeServicos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Tabela);
        f.close();
        motor = std::make_unique<MotorDeTeste>(f.fileName(), QString());
        fxnfe().Configuracoes.Geral.setSSLHttpLib(httpNone);
    }
    TFxNFe &fxnfe() { return motor->fxnfe(); }
    TWebServices &ws() { return *fxnfe().WebServices; }

    // The message the exchange ended with.
    template <class F> QString falha(F executar) {
        try {
            executar();
        } catch (const EFxDFeException &e) {
            return e.Message();
        }
        return QStringLiteral("(no exception)");
    }
    static QString transporte(const QString &url) {
        return QStringLiteral("Erro Interno: 0\r\nErro HTTP: 0\r\nURL: ") + url +
               QStringLiteral("\r\nBiblioteca HTTP não disponível: httpNone\r\n");
    }

    QTemporaryDir pasta;
    std::unique_ptr<MotorDeTeste> motor;
};

// The status goes to another section than the state's own, its delegate or its contingency
// authority, or the version falls back wrongly.
TEST_F(RoteamentoTest, StatusFollowsStateDelegationContingencyAndVersion) {
    const struct {
        const char *uf;
        TFxTipoEmissao forma;
        const char *url;
        const char *versao;
    } casos[] = {
        {"SP", teNormal, "https://127.0.0.1:9/sp-status", "4.00"},
        {"RJ", teNormal, "https://127.0.0.1:9/svrs-status", "4.00"},
        {"PR", teNormal, "https://127.0.0.1:9/pr-status-310", "3.10"},
        {"SP", teSVCAN, "https://127.0.0.1:9/svcan-status", "4.00"},
        {"RJ", teSVCRS, "https://127.0.0.1:9/svcrs-status", "4.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.uf);
        fxnfe().Configuracoes.WebServices.setUF(QString::fromLatin1(c.uf));
        fxnfe().Configuracoes.Geral.FormaEmissao = c.forma;
        EXPECT_EQ(falha([&] { ws().StatusServico.Executar(); }),
                  transporte(QString::fromLatin1(c.url)));
        EXPECT_EQ(ws().StatusServico.VersaoServicoTexto(), QString::fromLatin1(c.versao));
        EXPECT_TRUE(ws().StatusServico.DadosMsg.contains(
            QByteArray("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") +
            c.versao + "\"><tpAmb>2</tpAmb>"));
        EXPECT_EQ(ws().StatusServico.SoapAction,
                  QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/"
                                 "nfeStatusServicoNF"));
    }
}

// A section that names itself hangs the engine instead of failing.
TEST_F(RoteamentoTest, CircularRedirectionFails) {
    fxnfe().Configuracoes.WebServices.setUF(QStringLiteral("MT"));
    EXPECT_EQ(falha([&] { ws().StatusServico.Executar(); }),
              QStringLiteral("Redirecionamento circular detectado: Sessão \"NFe_MT_H\" no arquivo "
                             "\"FxNFeServicos\""));
    fxnfe().Configuracoes.WebServices.setUF(QStringLiteral("MG"));
    EXPECT_EQ(falha([&] { ws().StatusServico.Executar(); }),
              QStringLiteral("Sessão \"NFe_MG_H\", não encontrada no arquivo \"FxNFeServicos\""));
}

// A query goes to the configured state instead of the key's, or ignores contingency.
TEST_F(RoteamentoTest, QueryGoesToTheKeysAuthority) {
    const struct {
        const QString &chave;
        TFxTipoEmissao forma;
        const char *url;
    } casos[] = {
        {ChaveSP, teNormal, "https://127.0.0.1:9/sp-consulta"},
        {ChaveRJ, teNormal, "https://127.0.0.1:9/svrs-consulta"},
        {ChaveSP, teSVCAN, "https://127.0.0.1:9/svcan-consulta"},
        {ChaveRJ, teSVCRS, "https://127.0.0.1:9/svcrs-consulta"},
    };
    fxnfe().Configuracoes.WebServices.setUF(QStringLiteral("PR"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.url);
        fxnfe().Configuracoes.Geral.FormaEmissao = c.forma;
        ws().Consulta.setNFeChave(c.chave);
        EXPECT_EQ(falha([&] { ws().Consulta.Executar(); }), transporte(QString::fromLatin1(c.url)));
        EXPECT_TRUE(ws().Consulta.DadosMsg.contains("<xServ>CONSULTAR</xServ><chNFe>" +
                                                    c.chave.toUtf8() + "</chNFe>"));
    }
}

// A malformed key reaches the authority, or a key written with separators is refused.
TEST_F(RoteamentoTest, KeyIsCheckedWhenSet) {
    const char *invalidas[] = {
        "35250111222333000181550010000001231123456781", // check digit
        "3525011122233300018155001000000123112345678",  // 43 digits
        "99250111222333000181550010000001231123456782", // no such state
        "35251311222333000181550010000001231123456782", // month 13
        "",
    };
    for (const char *chave : invalidas) {
        SCOPED_TRACE(chave);
        EXPECT_EQ(falha([&] { ws().Consulta.setNFeChave(QString::fromLatin1(chave)); }),
                  QStringLiteral("Chave \"") + QString::fromLatin1(chave) +
                      QStringLiteral("\" inválida."));
    }
    ws().Consulta.setNFeChave(QStringLiteral("3525 0111 2223 3300 0181 5500 1000 0001 2311 "
                                             "2345 6782"));
    EXPECT_EQ(ws().Consulta.NFeChave(), ChaveSP);
}

// A batch that breaks the authority's limits or the configured environment is sent anyway.
TEST_F(RoteamentoTest, BatchLimitsAreCheckedBeforeSending) {
    EXPECT_EQ(falha([&] { ws().Envia(1); }),
              QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));

    for (int i = 0; i < 51; ++i) {
        NotaFiscal &nota = fxnfe().NotasFiscais.Add();
        nota.NFe.Ide.cUF = 35;
        nota.NFe.Ide.modelo = 55;
    }
    EXPECT_EQ(falha([&] { ws().Envia(1); }),
              QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. "
                             "Quantidade atual: 51"));

    fxnfe().NotasFiscais.Clear();
    NotaFiscal &producao = fxnfe().NotasFiscais.Add();
    producao.NFe.Ide.cUF = 35;
    producao.NFe.Ide.tpAmb = taProducao;
    EXPECT_EQ(falha([&] { ws().Envia(1); }),
              QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                             "(Configuracoes.WebServices.Ambiente)"));

    // 600 000 characters of document: refused before the transport is reached.
    producao.NFe.Ide.tpAmb = taHomologacao;
    QByteArray grande = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe><x>" +
                        QByteArray(600000, 'a') +
                        "</x></infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/>"
                        "</NFe>";
    producao.setXMLOriginal(grande);
    const QString mensagem = falha([&] { ws().Envia(1); });
    EXPECT_TRUE(mensagem.startsWith(
        QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 586 Kbytes")))
        << mensagem.toStdString();

    // Without the size problem the batch reaches the state's authorisation address.
    producao.setXMLOriginal("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/>"
                            "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></NFe>");
    EXPECT_EQ(falha([&] { ws().Envia(7, false); }),
              transporte(QStringLiteral("https://127.0.0.1:9/sp-autorizacao")));
    EXPECT_TRUE(ws().Enviar.DadosMsg.startsWith(
        "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>7</idLote>"
        "<indSinc>0</indSinc><NFe xmlns="));
}

// The status changes are not reported, or the engine is left busy after a failure.
TEST_F(RoteamentoTest, StatusIsSetAndResetAroundAFailingExchange) {
    QList<TStatusFxNFe> vistos;
    fxnfe().OnStatusChange = [&](TFxNFe &e) { vistos << e.Status(); };
    falha([&] { ws().StatusServico.Executar(); });
    EXPECT_EQ(vistos, (QList<TStatusFxNFe>{stNFeStatusServico, stIdle}));
    // The request was written before the transport failed.
    EXPECT_FALSE(ws().StatusServico.Envelope.isEmpty());
}
} // namespace
