#include "FxDFeException.h"
#include "NFeFixtures.h"
#include "PinPrompt.h"
#include "SecurityTestSupport.h"
#include "TDFeSSL.h"
#include "TNFeXmlWriter.h"
#include "TestPaths.h"
#include "TokenDeTeste.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

using namespace SecurityTestSupport;

namespace {
QString mensagemDe(const std::function<void()> &acao) {
    try {
        acao();
    } catch (const EFxDFeException &e) {
        return e.Message();
    }
    return QString();
}

// The window's PIN dialog, answered by the test; counts how often it was shown.
class PinRespondido : public PinPrompt {
public:
    explicit PinRespondido(QString pin) : m_pin(std::move(pin)) {}
    QString askPin(const QString &tokenLabel, const QString &holder) override {
        ++vezes;
        token = tokenLabel;
        titular = holder;
        return m_pin;
    }
    int vezes = 0;
    QString token, titular;

private:
    QString m_pin;
};

struct TokenA3Test : ::testing::Test {
    TempCertificateStore store;
    TDFeSSL ssl;

    void usarToken(const TokenDeTeste &token) {
        ssl.setSSLLib(libWinCrypt);
        ssl.setModuloPKCS11(TokenDeTeste::modulo());
        ssl.setNumeroSerie(token.serial());
    }
    QByteArray assinarNFe() {
        return ssl.Assinar(fixture(QStringLiteral("nfe.xml")), QStringLiteral("NFe"),
                           QStringLiteral("infNFe"));
    }
};
} // namespace

// The picker's list: the token's certificate comes after the store's, marked A3 with its token,
// with the subject, CNPJ, validity and serial read from the token.
TEST_F(TokenA3Test, TokenCertificatesListedBesideTheStore) {
    TokenDeTeste token;
    usarToken(token);
    const QList<TDadosCertificado> lista = ssl.LerCertificadosStore();
    ASSERT_EQ(lista.size(), 6);
    EXPECT_EQ(lista.first().Local(), QStringLiteral("Repositório"));
    const TDadosCertificado &a3 = lista.last();
    EXPECT_EQ(a3.NumeroSerie, QStringLiteral("1A2B3C4D5E6F00A3"));
    EXPECT_EQ(a3.Tipo, tpcA3);
    EXPECT_EQ(a3.Local(), QStringLiteral("Token Token Trevix"));
    EXPECT_EQ(a3.RazaoSocial, QStringLiteral("EMPRESA DEMO LTDA"));
    EXPECT_EQ(a3.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(a3.Certificadora, QStringLiteral("Trevix Test CA"));
    EXPECT_GT(a3.DataVenc, a3.DataInicioValidade);
    // Listing needs no PIN.
    EXPECT_TRUE(token.contagem().isEmpty());
}

// A document signed on the token passes the official schema, xmlsec1 with the test CA and our own
// check; the PIN was asked once, for that token, and the key is one that never left it.
TEST_F(TokenA3Test, SignedOnTokenPassesSchemaAndXmlsec) {
    TokenDeTeste token;
    usarToken(token);
    PinRespondido dialogo(TokenDeTeste::pin());
    ssl.setSolicitantePIN(&dialogo);

    TNFe nfe;
    NFeFixtures::documentoBase(nfe);
    TNFeXmlWriter writer(nfe);
    NFeFixtures::configurar(writer);
    ASSERT_TRUE(writer.GerarXml());
    const QByteArray assinado =
        ssl.Assinar(writer.Xml(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    const QByteArray outro = ssl.Assinar(fixture(QStringLiteral("evento.xml")),
                                         QStringLiteral("evento"), QStringLiteral("infEvento"));
    EXPECT_EQ(dialogo.vezes, 1);
    EXPECT_EQ(dialogo.token, TokenDeTeste::rotulo());
    EXPECT_EQ(dialogo.titular, QStringLiteral("EMPRESA DEMO LTDA"));
    EXPECT_EQ(token.contagem(), QStringList{QStringLiteral("0")});
    // Both signatures hashed and signed on the token (CKM_SHA1_RSA_PKCS).
    EXPECT_EQ(token.mecanismos(), QStringList(2, QStringLiteral("6")));
    EXPECT_EQ(ssl.DadosCertificado().Tipo, tpcA3);

    const XmlsecResult xmlsec = xmlsecVerify(assinado, QStringLiteral("infNFe"));
    EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output.toStdString();
    EXPECT_EQ(xmlsecVerify(outro, QStringLiteral("infEvento")).exitCode, 0);
    QString erro;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, erro)) << erro.toStdString();
    EXPECT_TRUE(
        ssl.Validar(assinado, TestPaths::schemaDir() + QStringLiteral("/nfe_v4.00.xsd"), erro))
        << erro.toStdString();
    // The embedded certificate is the token's.
    EXPECT_TRUE(assinado.contains(ssl.DadosCertificado().DER64base.toLatin1()));

    const TokenDeTeste::Chave chave = token.chavePrivada();
    ASSERT_TRUE(chave.achada);
    EXPECT_TRUE(chave.sensivel);
    EXPECT_FALSE(chave.extraivel);
    EXPECT_TRUE(chave.nuncaExtraivel);
    // Nothing of the token's certificate or key was written into the store.
    QDirIterator arquivos(store.folder(), QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext())
        EXPECT_FALSE(arquivos.next().contains(token.serial()));
    // The TLS client gets the key as a handle, never as bytes.
    const ClientCertificateMaterial material = ssl.CertificadoCliente();
    EXPECT_TRUE(material.privateKeyPem.isEmpty());
    EXPECT_TRUE(material.keyOnToken);

    // A second engine of the process finds the token logged in: no second PIN, no second login.
    TDFeSSL segundo;
    segundo.setSSLLib(libWinCrypt);
    segundo.setModuloPKCS11(TokenDeTeste::modulo());
    segundo.setNumeroSerie(token.serial());
    segundo.setSolicitantePIN(&dialogo);
    segundo.CarregarCertificado();
    EXPECT_EQ(dialogo.vezes, 1);
    EXPECT_EQ(token.contagem().size(), 1);
}

// The same key on a token and in a file gives the very same signed document (RSA PKCS #1 v1.5 is
// deterministic): the token path builds the signature exactly as the file path does.
TEST_F(TokenA3Test, SameKeyOnTokenSignsLikeTheFile) {
    TDFeSSL arquivo;
    configure(arquivo, QStringLiteral("demo"));
    const QByteArray doArquivo = arquivo.Assinar(fixture(QStringLiteral("nfe.xml")),
                                                 QStringLiteral("NFe"), QStringLiteral("infNFe"));

    TokenDeTeste token(QStringLiteral("demo"));
    // The store holds this serial too; a store without it leaves only the token to find it.
    QDir(store.folder()).removeRecursively();
    usarToken(token);
    ssl.setSenha(TokenDeTeste::pin());
    const QByteArray doToken = assinarNFe();
    EXPECT_EQ(ssl.DadosCertificado().Tipo, tpcA3);
    EXPECT_EQ(doToken, doArquivo);
    // The configured PIN was handed over once and is gone from the settings.
    EXPECT_TRUE(ssl.Senha().isEmpty());
}

// A wrong PIN fails once with a clear message; the token counted exactly one refused login, and
// nothing tries again on its own: the next use asks anew instead of reusing the refused PIN.
TEST_F(TokenA3Test, WrongPinFailsOnceAndIsNotRetried) {
    TokenDeTeste token;
    ASSERT_FALSE(token.flags().contains(QStringLiteral("user PIN count low")));
    usarToken(token);
    ssl.setSenha(QStringLiteral("000000"));

    const QString mensagem = mensagemDe([&] { assinarNFe(); });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("PIN incorreto"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Token Trevix"))) << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(QStringLiteral("000000")));
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_TRUE(ssl.Senha().isEmpty());
    EXPECT_EQ(token.contagem(), QStringList{QStringLiteral("a0")});
    // SoftHSM2's own record of it: the failed-login flag, and not locked.
    const QStringList flags = token.flags();
    EXPECT_TRUE(flags.contains(QStringLiteral("user PIN count low")));
    EXPECT_FALSE(flags.contains(QStringLiteral("user PIN locked")));

    // Without a PIN and without a dialog the next attempt stops before the token.
    const QString segunda = mensagemDe([&] { assinarNFe(); });
    EXPECT_TRUE(segunda.contains(QStringLiteral("PIN do token"))) << segunda.toStdString();
    EXPECT_EQ(token.contagem().size(), 1);

    // The operator cancelling the dialog is no login either.
    PinRespondido cancelado{QString()};
    ssl.setSolicitantePIN(&cancelado);
    EXPECT_FALSE(mensagemDe([&] { assinarNFe(); }).isEmpty());
    EXPECT_EQ(cancelado.vezes, 1);
    EXPECT_EQ(token.contagem().size(), 1);
}

// A token pulled out after the login: signing fails with the token's message, the certificate is
// unloaded, and once it is back the next use logs in again (the dialog asked a second time).
TEST_F(TokenA3Test, TokenRemovedMidSession) {
    TokenDeTeste token;
    usarToken(token);
    PinRespondido dialogo(TokenDeTeste::pin());
    ssl.setSolicitantePIN(&dialogo);
    assinarNFe();
    ASSERT_TRUE(ssl.CertificadoLido());

    token.remover(true);
    const QString mensagem = mensagemDe([&] { assinarNFe(); });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("removido"))) << mensagem.toStdString();
    EXPECT_FALSE(ssl.CertificadoLido());

    token.remover(false);
    const QByteArray assinado = assinarNFe();
    EXPECT_EQ(xmlsecVerify(assinado, QStringLiteral("infNFe")).exitCode, 0);
    EXPECT_EQ(dialogo.vezes, 2);
}
