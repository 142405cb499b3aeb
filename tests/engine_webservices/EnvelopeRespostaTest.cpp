// The SOAP envelope as sent, the answer element as taken out of an answer, and the transport
// failure text.
#include "EnvelopeSoap.h"
#include "RespostaSoap.h"
#include "TransporteSoap.h"

#include <gtest/gtest.h>

// The envelope differs from the one-line form the authorities' frameworks expect.
TEST(EnvelopeSoapTest, OneLineWithDeclarationUnlessSigned) {
    const QByteArray dados = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                             "versao=\"4.00\"><tpAmb>2</tpAmb></consStatServ>";
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    EXPECT_EQ(EnvelopeSoap::Montar(dados, ns),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                         "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                         "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                         "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                         "NFeStatusServico4\">") +
                  dados + "</nfeDadosMsg></soap12:Body></soap12:Envelope>");

    // A signed message goes without declaration, and its own declaration never ends up inside.
    const QByteArray assinado =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe><NFe><Signature "
        "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></NFe></enviNFe>";
    const QByteArray envelope = EnvelopeSoap::Montar(assinado, ns);
    EXPECT_TRUE(envelope.startsWith("<soap12:Envelope "));
    EXPECT_FALSE(envelope.contains("<?xml"));
    EXPECT_TRUE(envelope.contains("\"><enviNFe><NFe>"));

    const QByteArray zip = EnvelopeSoap::Montar("H4sIAAAA", ns, true);
    EXPECT_TRUE(
        zip.contains("<nfeDadosMsgZip xmlns=\"" + ns.toUtf8() + "\">H4sIAAAA</nfeDadosMsgZip>"));
}

// An answer element is missed because of its prefix or case, or a truncated answer is taken as
// complete.
TEST(RespostaSoapTest, ExtractsTheFirstAnswerElementPresent) {
    const QStringList elementos = {QStringLiteral("nfeStatusServicoNF2Result"),
                                   QStringLiteral("nfeResultMsg")};
    const struct {
        const char *resposta;
        const char *esperado;
    } casos[] = {
        {"<soap:Envelope xmlns:soap=\"x\"><soap:Body><nfeResultMsg xmlns=\"w\"><ret "
         "a=\"1\">ok</ret>"
         "</nfeResultMsg></soap:Body></soap:Envelope>",
         "<ret a=\"1\">ok</ret>"},
        {"<env:Body><ns2:NFERESULTMSG xmlns:ns2=\"w\"><ret/></ns2:nfeResultMsg></env:Body>",
         "<ret/>"},
        {"<b><nfeStatusServicoNF2Result><r>1</r></nfeStatusServicoNF2Result><nfeResultMsg><r>2</r>"
         "</nfeResultMsg></b>",
         "<r>1</r>"},
        {"<b><nfeResultMsg xmlns=\"w\"><ret><cStat>107</cStat>", ""},
        {"<b><nfeResultMsg/></b>", ""},
        {"<b><nfeResultMsgZip>x</nfeResultMsgZip></b>", ""},
        {"", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resposta);
        EXPECT_EQ(RespostaSoap::Extrair(QByteArray(c.resposta), elementos), QByteArray(c.esperado));
    }
}

// Protocols of a batch answer are lost, merged, or matched against a longer element name.
TEST(RespostaSoapTest, ListsEveryOccurrenceOfAnElement) {
    const QByteArray texto = "<r><protNFe versao=\"4.00\"><a>1</a></protNFe><protNFeX>n</protNFeX>"
                             "<protNFe><a>2</a></protNFe></r>";
    const QList<QByteArray> achados = RespostaSoap::Elementos(texto, QStringLiteral("protNFe"));
    ASSERT_EQ(achados.size(), 2);
    EXPECT_EQ(achados[0], QByteArray("<protNFe versao=\"4.00\"><a>1</a></protNFe>"));
    EXPECT_EQ(achados[1], QByteArray("<protNFe><a>2</a></protNFe>"));
}

// The transport failure text loses one of its parts or their order.
TEST(TransporteSoapTest, FailureTextCarriesEveryPart) {
    EXPECT_EQ(TransporteSoap::TextoFalha(52, 0, QStringLiteral("https://h/ws"),
                                         QStringLiteral("Empty reply from server"), "corpo"),
              QStringLiteral("Erro Interno: 52\r\nErro HTTP: 0\r\nURL: https://h/ws\r\n"
                             "Empty reply from server\r\ncorpo"));
}
