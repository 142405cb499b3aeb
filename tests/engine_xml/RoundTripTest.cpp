#include "NFeFixtures.h"
#include "TNFeXmlReader.h"

#include <gtest/gtest.h>

namespace {
QByteArray escrever(TNFe &nfe, const NFeFixtures::Caso &caso) {
    TNFeXmlWriter writer(nfe);
    NFeFixtures::configurar(writer);
    if (caso.opcoes)
        caso.opcoes(writer);
    writer.GerarXml();
    return writer.Xml();
}
} // namespace

// Whatever the writer writes, the reader must bring back: write -> read -> write gives the same
// bytes, for every group and situation of the fixtures. (Signatures read back are kept only while
// they cover the content; the security tests check that with real ones.)
TEST(RoundTrip, WriteReadWriteGivesTheSameBytes) {
    for (const NFeFixtures::Caso &caso : NFeFixtures::casos()) {
        SCOPED_TRACE(caso.nome.toStdString());
        TNFe original;
        NFeFixtures::documentoBase(original);
        caso.montar(original);
        const QByteArray primeiro = escrever(original, caso);

        TNFe lido;
        TNFeXmlReader reader(&lido);
        reader.Arquivo = primeiro;
        ASSERT_TRUE(reader.LerXml());
        const QByteArray segundo = escrever(lido, caso);
        EXPECT_EQ(primeiro.toStdString(), segundo.toStdString());
    }
}

// A processed document keeps its protocol through reading and is written as nfeProc again.
TEST(RoundTrip, NfeProcKeepsItsProtocol) {
    TNFe original;
    NFeFixtures::documentoBase(original);
    NFeFixtures::assinaturaFicticia(original);
    original.procNFe.nProt = QStringLiteral("135250000012345");
    original.procNFe.chNFe = QStringLiteral("35250311222333000181550010000010011123456706");
    original.procNFe.cStat = 100;
    original.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    original.procNFe.dhRecbto = NFeFixtures::dataHora(2025, 3, 10, 10, 31, 5);
    original.procNFe.cMsg = 200;
    original.procNFe.xMsg = QStringLiteral("Mensagem da SEFAZ");
    TNFeXmlWriter writer(original);
    NFeFixtures::configurar(writer);
    writer.GerarXml();

    TNFe lido;
    TNFeXmlReader reader(&lido);
    reader.Arquivo = writer.Xml();
    reader.LerXml();
    EXPECT_EQ(lido.procNFe.nProt, "135250000012345");
    EXPECT_EQ(lido.procNFe.cStat, 100);
    EXPECT_EQ(lido.procNFe.cMsg, 200);
    EXPECT_EQ(lido.procNFe.xMsg, "Mensagem da SEFAZ");
    EXPECT_EQ(lido.procNFe.tpAmb, taProducao);
    EXPECT_DOUBLE_EQ(lido.procNFe.dhRecbto, original.procNFe.dhRecbto);
    EXPECT_TRUE(lido.procNFe.XML_prot.startsWith("<protNFe"));
    EXPECT_EQ(lido.Signature.DigestValue, original.Signature.DigestValue);
    EXPECT_EQ(lido.Signature.URI, QStringLiteral("#") + original.infNFe.ID);

    TNFeXmlWriter again(lido);
    NFeFixtures::configurar(again);
    again.GerarXml();
    EXPECT_TRUE(again.Xml().startsWith(
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe"));
    // The made-up signature does not cover the document: it is the one part not written again.
    original.Signature = TSignature();
    TNFeXmlWriter semAssinatura(original);
    NFeFixtures::configurar(semAssinatura);
    semAssinatura.GerarXml();
    EXPECT_EQ(again.Xml(), semAssinatura.Xml());

    // A bare NFe leaves the protocol empty.
    TNFe bare;
    NFeFixtures::documentoBase(bare);
    TNFeXmlWriter w2(bare);
    NFeFixtures::configurar(w2);
    w2.GerarXml();
    TNFe lidoBare;
    TNFeXmlReader r2(&lidoBare);
    r2.Arquivo = w2.Xml();
    r2.LerXml();
    EXPECT_TRUE(lidoBare.procNFe.nProt.isEmpty());
    EXPECT_TRUE(w2.Xml().startsWith("<NFe xmlns="));
}

// The protocol is the authority's text: written back as it was read, its own offset and Id
// included, whatever the issuer state's clock or the writer's time-zone setting would give.
TEST(RoundTrip, ProtocolIsWrittenBackAsRead) {
    TNFe original;
    NFeFixtures::documentoBase(original);
    original.procNFe.nProt = QStringLiteral("135250000012345");
    original.procNFe.chNFe = QStringLiteral("35250311222333000181550010000010011123456706");
    original.procNFe.cStat = 100;
    original.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    original.procNFe.dhRecbto = NFeFixtures::dataHora(2025, 3, 10, 12, 31, 10);
    TNFeXmlWriter writer(original);
    NFeFixtures::configurar(writer);
    writer.GerarXml();
    QByteArray xml = writer.Xml();
    ASSERT_TRUE(xml.contains("<infProt><tpAmb>"));
    ASSERT_TRUE(xml.contains("<dhRecbto>2025-03-10T12:31:10-03:00</dhRecbto>"));
    xml.replace("<infProt>", "<infProt Id=\"ID135250000012345\">");
    xml.replace("<dhRecbto>2025-03-10T12:31:10-03:00</dhRecbto>",
                "<dhRecbto>2025-03-10T12:31:10-04:00</dhRecbto>");
    const QByteArray protocolo = xml.mid(xml.indexOf("<protNFe"));

    for (const TTimeZoneModoDeteccao modo : {tzPCN, tzManual}) {
        TNFe lido;
        TNFeXmlReader reader(&lido);
        reader.Arquivo = xml;
        reader.LerXml();
        TNFeXmlWriter again(lido);
        NFeFixtures::configurar(again);
        again.Opcoes().TimeZoneConf.ModoDeteccao = modo;
        again.Opcoes().TimeZoneConf.SetTimeZoneStr(QStringLiteral("-05:00"));
        again.GerarXml();
        EXPECT_TRUE(again.Xml().endsWith(protocolo)) << again.Xml().toStdString();
    }
}

// Unit prices with every decimal the layout allows and the largest totals come back digit for
// digit.
TEST(RoundTrip, ExactDecimalsSurviveReading) {
    TNFe original;
    NFeFixtures::documentoBase(original);
    TProd &p = original.Det.Items(0).Prod;
    p.vUnCom = decimal10::fromText(QStringLiteral("123456.7890123456"));
    p.vUnTrib = decimal10::fromText(QStringLiteral("0.0000000001"));
    original.Total.ICMSTot.vNF = 9999999999999.99;
    TNFeXmlWriter writer(original);
    NFeFixtures::configurar(writer);
    writer.GerarXml();
    const QByteArray xml = writer.Xml();
    EXPECT_TRUE(xml.contains("<vUnCom>123456.7890123456</vUnCom>"));
    EXPECT_TRUE(xml.contains("<vUnTrib>0.0000000001</vUnTrib>"));
    EXPECT_TRUE(xml.contains("<vNF>9999999999999.99</vNF>"));
    EXPECT_FALSE(writer.ListaDeAlertas().join(u'|').contains(QStringLiteral("casas decimais")));

    TNFe lido;
    TNFeXmlReader reader(&lido);
    reader.Arquivo = xml;
    reader.LerXml();
    EXPECT_EQ(lido.Det.Items(0).Prod.vUnCom.text(), QStringLiteral("123456.7890123456"));
    EXPECT_EQ(lido.Total.ICMSTot.vNF.count(), 99999999999999900);
    TNFeXmlWriter again(lido);
    NFeFixtures::configurar(again);
    again.GerarXml();
    EXPECT_EQ(again.Xml().toStdString(), xml.toStdString());
    EXPECT_FALSE(again.ListaDeAlertas().join(u'|').contains(QStringLiteral("casas decimais")));
}
