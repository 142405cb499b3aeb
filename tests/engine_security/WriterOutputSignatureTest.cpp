#include "NFeFixtures.h"
#include "SecurityTestSupport.h"
#include "TDFeSSL.h"
#include "TNFeXmlReader.h"

#include <gtest/gtest.h>

using namespace SecurityTestSupport;

namespace {
QString schema(const QString &name) {
    return qEnvironmentVariable("TREVIX_BIN_DIR") + QStringLiteral("/Schemas/NFe/") + name;
}
} // namespace

// Every document the NF-e writer makes, once signed here, passes the official schema with its real
// signature and verifies with xmlsec1 and with our check; a processed document (nfeProc) gets its
// old signature replaced inside the envelope.
TEST(WriterOutputSignatureTest, EveryWriterCaseSignsValidatesAndVerifies) {
    TempCertificateStore store;
    TDFeSSL ssl;
    configure(ssl);
    for (const NFeFixtures::Caso &caso : NFeFixtures::casos()) {
        SCOPED_TRACE(caso.nome.toStdString());
        TNFe nfe;
        NFeFixtures::documentoBase(nfe);
        caso.montar(nfe);
        if (caso.processada)
            NFeFixtures::assinaturaFicticia(nfe);
        TNFeXmlWriter writer(nfe);
        NFeFixtures::configurar(writer);
        if (caso.opcoes)
            caso.opcoes(writer);
        ASSERT_TRUE(writer.GerarXml());
        ssl.ValidarCNPJCertificado(nfe.Emit.CNPJCPF);

        const QByteArray assinado =
            ssl.Assinar(writer.Xml(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
        EXPECT_EQ(count(assinado, "<Signature "), 1);
        QString erro;
        EXPECT_TRUE(ssl.Validar(assinado,
                                schema(caso.processada ? QStringLiteral("procNFe_v4.00.xsd")
                                                       : QStringLiteral("nfe_v4.00.xsd")),
                                erro))
            << erro.toStdString();
        const XmlsecResult xmlsec = xmlsecVerify(assinado, QStringLiteral("infNFe"));
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output.toStdString();
        EXPECT_TRUE(ssl.VerificarAssinatura(assinado, erro)) << erro.toStdString();
    }
}

// A signed document read back and written again carries its signature byte for byte (algorithms
// included, whoever signed it) while the content is unchanged; once what is written differs from
// what was signed, the signature is left out with an alert instead of being written broken.
TEST(WriterOutputSignatureTest, SignatureAsReadIsKeptOrDropped) {
    TempCertificateStore store;
    const struct {
        const char *certificado;
        TSSLDgst dgst;
        TSSLC14NMode modo;
    } assinantes[] = {{"demo", dgstSHA1, cmC14N_1_0}, {"other", dgstSHA256, cmExcC14N_1_0}};
    for (const auto &a : assinantes) {
        SCOPED_TRACE(a.certificado);
        TDFeSSL ssl;
        configure(ssl, QLatin1String(a.certificado));
        ssl.setSSLDgst(a.dgst);
        ssl.setSSLC14NMode(a.modo);
        TNFe original;
        NFeFixtures::documentoBase(original);
        TNFeXmlWriter writer(original);
        NFeFixtures::configurar(writer);
        writer.GerarXml();
        const QByteArray assinado =
            ssl.Assinar(writer.Xml(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
        QByteArray alterado = QByteArray(writer.Xml())
                                  .replace("<natOp>VENDA DE MERCADORIA</natOp>",
                                           "<natOp>VENDA  DE MERCADORIA</natOp>");
        ASSERT_NE(alterado, writer.Xml());
        alterado = ssl.Assinar(alterado, QStringLiteral("NFe"), QStringLiteral("infNFe"));

        for (const QByteArray &lido : {assinado, alterado}) {
            const bool mesmoConteudo = lido == assinado;
            SCOPED_TRACE(mesmoConteudo);
            TNFe nfe;
            TNFeXmlReader reader(&nfe);
            reader.Arquivo = lido;
            reader.LerXml();
            TNFeXmlWriter outro(nfe);
            NFeFixtures::configurar(outro);
            outro.GerarXml();
            const QByteArray escrito = outro.Xml();
            const bool alertou = outro.ListaDeAlertas().join(u'\n').contains(
                QStringLiteral("Assinatura descartada"));
            if (mesmoConteudo) {
                EXPECT_EQ(escrito, assinado);
                EXPECT_FALSE(alertou);
                EXPECT_EQ(xmlsecVerify(escrito, QStringLiteral("infNFe")).exitCode, 0);
                QString erro;
                EXPECT_TRUE(ssl.VerificarAssinatura(escrito, erro)) << erro.toStdString();
            } else {
                EXPECT_EQ(count(escrito, "<Signature"), 0);
                EXPECT_TRUE(alertou);
            }
        }
    }
}
