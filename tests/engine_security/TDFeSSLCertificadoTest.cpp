#include "CertificateSelector.h"
#include "FxDFeException.h"
#include "PrivateKey.h"
#include "SecurityTestSupport.h"
#include "TDFeSSL.h"
#include "X509Certificate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace SecurityTestSupport;

namespace {
struct TDFeSSLCertificadoTest : ::testing::Test {
    TempCertificateStore store;
    TDFeSSL ssl;
};

QString mensagemDe(const std::function<void()> &acao) {
    try {
        acao();
    } catch (const EFxDFeException &e) {
        return e.Message();
    }
    return QStringLiteral("<nenhuma exceção>");
}

// The application's window, answered by the test: records what it was shown and gives a set answer,
// after importing a PFX file through the window's import action when asked to.
class SeletorRespondido : public CertificateSelector {
public:
    explicit SeletorRespondido(QString resposta, QString importarPfx = QString())
        : m_resposta(std::move(resposta)), m_importarPfx(std::move(importarPfx)) {}
    QString select(const QList<CertificateChoice> &choices, const QString &title,
                   const QString &prompt, const CertificateImporter &importer) override {
        opcoes = choices;
        titulo = title;
        texto = prompt;
        if (!m_importarPfx.isEmpty())
            opcoesAposImportar = importer(PkiFiles::bytes(m_importarPfx), PkiFiles::password());
        return m_resposta;
    }
    QList<CertificateChoice> opcoes, opcoesAposImportar;
    QString titulo, texto;

private:
    QString m_resposta, m_importarPfx;
};
} // namespace

// A serial typed with blanks and lower-case letters finds the store certificate with that serial.
TEST_F(TDFeSSLCertificadoTest, SerialTypedLooselyIsFound) {
    ssl.setSSLLib(libWinCrypt);
    ssl.setNumeroSerie(QStringLiteral("  1a2b 3c4d 5e6f 0001 "));
    EXPECT_EQ(ssl.NumeroSerie(), QStringLiteral("1A2B3C4D5E6F0001"));
    ssl.CarregarCertificado();
    ASSERT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.DadosCertificado().NumeroSerie, QStringLiteral("1A2B3C4D5E6F0001"));
    EXPECT_EQ(ssl.DadosCertificado().RazaoSocial, QStringLiteral("EMPRESA DEMO LTDA"));
    EXPECT_EQ(ssl.DadosCertificado().Tipo, tpcA1);
}

// Each way loading can fail has its own text; none of them shows a password or key material.
TEST_F(TDFeSSLCertificadoTest, LoadingFailures) {
    const QString senhaErrada = QStringLiteral("senha-errada-987");
    const struct {
        std::function<void(TDFeSSL &)> preparar;
        QString mensagem;
    } casos[] = {
        {[](TDFeSSL &s) { s.setSSLLib(libWinCrypt); },
         QStringLiteral("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !")},
        {[](TDFeSSL &s) {
             s.setSSLLib(libWinCrypt);
             s.setNumeroSerie(QStringLiteral("ffff 0001"));
         },
         QStringLiteral("Certificado Série: \"FFFF0001\", não encontrado!")},
        {[](TDFeSSL &s) {
             s.setSSLLib(libWinCrypt);
             s.setStoreName(QStringLiteral("../outra"));
             s.setNumeroSerie(PkiFiles::serial(QStringLiteral("demo")));
         },
         QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: ../outra Location: 0")},
        {[](TDFeSSL &s) {
             s.setSSLLib(libWinCrypt);
             s.setStoreLocation(slLocalMachine);
             s.setNumeroSerie(PkiFiles::serial(QStringLiteral("demo")));
         },
         QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: My Location: 1")},
        {[&](TDFeSSL &s) {
             s.setSSLLib(libOpenSSL);
             s.setArquivoPFX(PkiFiles::path(QStringLiteral("demo.pfx")));
             s.setSenha(senhaErrada);
         },
         QStringLiteral("Senha do certificado inválida")},
        {[](TDFeSSL &s) {
             s.setSSLLib(libOpenSSL);
             s.setArquivoPFX(QStringLiteral("/nao/existe.pfx"));
         },
         QStringLiteral("Arquivo: /nao/existe.pfx não encontrado")},
        {[](TDFeSSL &s) {
             s.setSSLLib(libOpenSSL);
             s.setNumeroSerie(PkiFiles::serial(QStringLiteral("demo")));
         },
         QStringLiteral(
             "Carregamento do certificado por NumeroSerie requer SSLCryptLib = cryWinCrypt "
             "(repositório de certificados)")},
        {[](TDFeSSL &s) { s.setNumeroSerie(PkiFiles::serial(QStringLiteral("demo"))); },
         QStringLiteral("Biblioteca de criptografia não definida (SSLCryptLib = cryNone)")},
        {[](TDFeSSL &s) {
             s.setSSLCryptLib(cryCapicom);
             s.setNumeroSerie(PkiFiles::serial(QStringLiteral("demo")));
         },
         QStringLiteral("Biblioteca de criptografia não disponível nesta plataforma: cryCapicom")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        TDFeSSL s;
        c.preparar(s);
        const QString mensagem = mensagemDe([&] { s.CarregarCertificado(); });
        EXPECT_EQ(mensagem, c.mensagem);
        EXPECT_FALSE(mensagem.contains(senhaErrada));
        EXPECT_FALSE(mensagem.contains(PkiFiles::password()));
        EXPECT_FALSE(mensagem.contains(QStringLiteral("PRIVATE KEY")));
        EXPECT_FALSE(s.CertificadoLido());
    }
}

// cryOpenSSL reads the PFX file or bytes with Senha; a new serial drops those sources and the
// loaded certificate.
TEST_F(TDFeSSLCertificadoTest, PfxSourcesAndSerialChange) {
    ssl.setSSLLib(libOpenSSL);
    ssl.setSenha(PkiFiles::password());
    ssl.setDadosPFX(PkiFiles::bytes(QStringLiteral("other.pfx")));
    ssl.setArquivoPFX(PkiFiles::path(QStringLiteral("demo.pfx")));
    ssl.CarregarCertificado();
    EXPECT_EQ(ssl.DadosCertificado().CNPJ,
              QStringLiteral("99888777000100")); // bytes come before the file
    ssl.setDadosPFX(QByteArray());
    EXPECT_FALSE(ssl.CertificadoLido());
    ssl.CarregarCertificadoSeNecessario();
    EXPECT_EQ(ssl.DadosCertificado().CNPJ, QStringLiteral("11222333000181"));

    ssl.setSSLCryptLib(cryWinCrypt);
    EXPECT_EQ(ssl.SSLLib(), libCustom);
    ssl.setNumeroSerie(PkiFiles::serial(QStringLiteral("cpf")));
    EXPECT_TRUE(ssl.ArquivoPFX().isEmpty());
    EXPECT_FALSE(ssl.CertificadoLido());
    ssl.CarregarCertificadoSeNecessario();
    EXPECT_EQ(ssl.DadosCertificado().CNPJ, QStringLiteral("11144477735"));
}

// The expiry date is the certificate's end of validity, loading on demand.
TEST_F(TDFeSSLCertificadoTest, CertDataVencLoadsWhenNeeded) {
    configure(ssl, QStringLiteral("expired"));
    EXPECT_FALSE(ssl.CertificadoLido());
    const QDateTime vencimento = DateTimeUtil::toQDateTime(ssl.CertDataVenc());
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(vencimento.toUTC(), QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59), Qt::UTC));
}

// The company root decides: the same root in another branch passes, another root fails with the
// operator's text, an invalid document CNPJ is named, and a CPF on either side is not checked.
TEST_F(TDFeSSLCertificadoTest, ValidarCNPJCertificado) {
    const struct {
        const char *certificado;
        const char *documento;
        const char *mensagem; // empty: passes
    } casos[] = {
        {"demo", "11222333000181", ""},
        {"demo", "11.222.333/0002-62", ""},
        {"demo-nocolon", "11222333000262", ""},
        {"demo", "99888777000100",
         "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
        {"other", "11222333000181",
         "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
        {"demo", "11222333000199", "Erro CNPJ Documento: CNPJ com dígito verificador inválido"},
        {"demo", "11144477735", ""},
        {"demo", "", ""},
        {"cpf", "99888777000100", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.certificado) + " " + c.documento);
        TDFeSSL s;
        configure(s, QLatin1String(c.certificado));
        const QString mensagem =
            mensagemDe([&] { s.ValidarCNPJCertificado(QLatin1String(c.documento)); });
        EXPECT_EQ(mensagem, *c.mensagem ? QString::fromUtf8(c.mensagem)
                                        : QStringLiteral("<nenhuma exceção>"));
    }
}

// Picking shows every store certificate under the fixed texts; the chosen serial is set and loaded.
TEST_F(TDFeSSLCertificadoTest, SelecionarCertificado) {
    ssl.setSSLLib(libWinCrypt);
    SeletorRespondido seletor(PkiFiles::serial(QStringLiteral("other")));
    ssl.setSeletorCertificado(&seletor);
    EXPECT_EQ(ssl.SelecionarCertificado(), PkiFiles::serial(QStringLiteral("other")));
    EXPECT_EQ(seletor.titulo, QStringLiteral("Selecione um Certificado"));
    EXPECT_EQ(seletor.texto, QStringLiteral("Selecione o Certificado que deseja utilizar:"));
    EXPECT_EQ(seletor.opcoes.size(), 5);
    EXPECT_EQ(ssl.NumeroSerie(), PkiFiles::serial(QStringLiteral("other")));
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.DadosCertificado().RazaoSocial, QStringLiteral("OUTRA EMPRESA SA"));
}

// A certificate imported from the window goes into the store and can be chosen at once.
TEST_F(TDFeSSLCertificadoTest, SelecionarCertificadoImportado) {
    QTemporaryDir vazio;
    qputenv("TREVIX_CERT_STORE", vazio.path().toLocal8Bit());
    ssl.setSSLLib(libWinCrypt);
    SeletorRespondido seletor(PkiFiles::serial(QStringLiteral("cpf")), QStringLiteral("cpf.pfx"));
    ssl.setSeletorCertificado(&seletor);
    EXPECT_EQ(ssl.SelecionarCertificado(), PkiFiles::serial(QStringLiteral("cpf")));
    EXPECT_TRUE(seletor.opcoes.isEmpty());
    ASSERT_EQ(seletor.opcoesAposImportar.size(), 1);
    EXPECT_EQ(seletor.opcoesAposImportar.first().holder, QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(ssl.DadosCertificado().CNPJ, QStringLiteral("11144477735"));
    qputenv("TREVIX_CERT_STORE", store.folder().toLocal8Bit());
}

// Cancelling returns an empty serial, leaves the configured serial as it was and nothing loaded.
TEST_F(TDFeSSLCertificadoTest, SelecionarCertificadoCancelado) {
    configure(ssl, QStringLiteral("demo"));
    ssl.CarregarCertificado();
    SeletorRespondido seletor{QString()};
    ssl.setSeletorCertificado(&seletor);
    EXPECT_EQ(ssl.SelecionarCertificado(), QString());
    EXPECT_EQ(ssl.NumeroSerie(), PkiFiles::serial(QStringLiteral("demo")));
    EXPECT_FALSE(ssl.CertificadoLido());
}

// The TLS client gets the loaded certificate and its own key, as PEM in memory.
TEST_F(TDFeSSLCertificadoTest, CertificadoCliente) {
    configure(ssl, QStringLiteral("demo"));
    const ClientCertificateMaterial m = ssl.CertificadoCliente();
    const X509Certificate certificado = X509Certificate::fromPem(m.certificatePem);
    EXPECT_EQ(certificado.serialNumberHex(), PkiFiles::serial(QStringLiteral("demo")));
    EXPECT_TRUE(certificado.matchesKey(PrivateKey::fromPem(m.privateKeyPem)));
    EXPECT_TRUE(m.privateKeyPem.startsWith("-----BEGIN PRIVATE KEY-----"));
}

// CalcHash gives the digest in the asked form, or the signature verifiable with the certificate.
TEST_F(TDFeSSLCertificadoTest, CalcHash) {
    configure(ssl, QStringLiteral("demo"));
    EXPECT_EQ(ssl.CalcHash("abc", dgstSHA1, outHexa), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ssl.CalcHash("abc", dgstSHA1, outBase64), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
    EXPECT_EQ(ssl.CalcHash("abc", dgstSHA256, outBinary).size(), 32);
    const QByteArray assinatura = ssl.CalcHash("abc", dgstSHA256, outBinary, true);
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_TRUE(X509Certificate::fromPem(PkiFiles::bytes(QStringLiteral("demo.crt")))
                    .verifySignature("abc", assinatura, DigestAlgorithm::Sha256));
}
