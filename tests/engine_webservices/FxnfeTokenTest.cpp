// fxnfe with an A3 certificate, run as the operator runs it: the token's certificates listed, a
// document signed on the token, the status service over TLS with the token's key, and a wrong PIN.
#include "PkiFiles.h"
#include "SecurityTestSupport.h"
#include "SuiteComSimulador.h"
#include "TokenDeTeste.h"
#include "WebServicesTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class FxnfeTokenTest : public SuiteComSimulador {
protected:
    QStringList opcoesToken(const QByteArray &pin) const {
        return {QStringLiteral("--pkcs11"),   TokenDeTeste::modulo(),
                QStringLiteral("--serial"),   token.serial(),
                QStringLiteral("--pin-file"), token.arquivo(QStringLiteral("pin"), pin + '\n')};
    }
    TestFxnfe::Execucao status(const QByteArray &pin) {
        return TestFxnfe::executar(QStringList{QStringLiteral("status")} + opcoesToken(pin) +
                                   QStringList{QStringLiteral("--ini"), sim->ini(),
                                               QStringLiteral("--ca"),
                                               PkiFiles::path(QStringLiteral("ca.crt")),
                                               QStringLiteral("--salvar"), pasta.path()});
    }

    TokenDeTeste token;
    QTemporaryDir pasta;
};
} // namespace

// cert list --pkcs11 shows the token's certificate after the store's, marked with its token, and
// asks for no PIN.
TEST_F(FxnfeTokenTest, CertListShowsTheTokensCertificates) {
    const TestFxnfe::Execucao lista =
        TestFxnfe::executar({QStringLiteral("cert"), QStringLiteral("list"),
                             QStringLiteral("--pkcs11"), TokenDeTeste::modulo()});
    ASSERT_EQ(lista.codigo, 0) << lista.erro.toStdString();
    const QList<QByteArray> linhas = lista.saida.trimmed().split('\n');
    EXPECT_EQ(linhas.first(), "NumeroSerie\tValidade\tCNPJ\tRazaoSocial\tLocal");
    EXPECT_TRUE(linhas.contains("1A2B3C4D5E6F0001\t31/12/2030\t11222333000181\tEMPRESA DEMO "
                                "LTDA\tRepositório"));
    EXPECT_TRUE(linhas.last().startsWith(token.serial().toLatin1() + '\t'));
    EXPECT_TRUE(linhas.last().endsWith("\t11222333000181\tEMPRESA DEMO LTDA\tToken Token Trevix"));
    EXPECT_TRUE(token.contagem().isEmpty());

    const TestFxnfe::Execucao semArquivo =
        TestFxnfe::executar({QStringLiteral("cert"), QStringLiteral("list"),
                             QStringLiteral("--pkcs11"), QStringLiteral("/nao/existe/modulo.so")});
    EXPECT_EQ(semArquivo.codigo, 1);
    EXPECT_TRUE(semArquivo.erro.contains("Módulo PKCS#11 não encontrado"));
}

// sign with the token: xmlsec1 accepts the output; status over TLS with the token's key is
// answered, and the stand-in saw the token's certificate.
TEST_F(FxnfeTokenTest, SignAndStatusWithTheToken) {
    const QString documento = token.arquivo(
        QStringLiteral("evento.xml"), SecurityTestSupport::fixture(QStringLiteral("evento.xml")));
    const TestFxnfe::Execucao assinado =
        TestFxnfe::executar(QStringList{QStringLiteral("sign"), documento} + opcoesToken("123456"));
    ASSERT_EQ(assinado.codigo, 0) << assinado.erro.toStdString();
    const SecurityTestSupport::XmlsecResult xmlsec =
        SecurityTestSupport::xmlsecVerify(assinado.saida.trimmed(), QStringLiteral("infEvento"));
    EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output.toStdString();

    sim->certificadosCliente();
    const TestFxnfe::Execucao resposta = status("123456");
    ASSERT_EQ(resposta.codigo, 0) << resposta.erro.toStdString();
    EXPECT_TRUE(resposta.saida.contains("cStat: 107"));
    EXPECT_EQ(sim->certificadosCliente(), QStringList{token.serial()});
    EXPECT_EQ(token.contagem(), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
}

// A wrong PIN from the file: exit 1 with the message, one refused login, nothing sent.
TEST_F(FxnfeTokenTest, WrongPinFailsOnce) {
    sim->requisicoes();
    const TestFxnfe::Execucao resposta = status("999999");
    EXPECT_EQ(resposta.codigo, 1);
    const QString erro = QString::fromUtf8(resposta.erro);
    EXPECT_TRUE(erro.contains(QStringLiteral("PIN incorreto"))) << erro.toStdString();
    EXPECT_FALSE(erro.contains(QStringLiteral("999999")));
    EXPECT_EQ(token.contagem(), QStringList{QStringLiteral("a0")});
    EXPECT_TRUE(token.flags().contains(QStringLiteral("user PIN count low")));
    EXPECT_TRUE(sim->requisicoes().isEmpty());
}
