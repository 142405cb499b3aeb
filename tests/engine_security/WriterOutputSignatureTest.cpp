#include "NFeFixtures.h"
#include "SecurityTestSupport.h"
#include "TDFeSSL.h"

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
