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
// bytes, for every group and situation of the fixtures.
TEST(RoundTrip, WriteReadWriteGivesTheSameBytes) {
    for (const NFeFixtures::Caso &caso : NFeFixtures::casos()) {
        SCOPED_TRACE(caso.nome.toStdString());
        TNFe original;
        NFeFixtures::documentoBase(original);
        caso.montar(original);
        NFeFixtures::assinaturaFicticia(original);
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
    EXPECT_EQ(again.Xml(), writer.Xml());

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
