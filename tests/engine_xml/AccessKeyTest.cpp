#include "ChaveAcesso.h"
#include "NFeFixtures.h"

#include <gtest/gtest.h>

// The check digit follows the modulo-11 rule, including remainders 0 and 1 and letters of an
// alphanumeric CNPJ (their character code minus 48).
TEST(AccessKey, CheckDigitTable) {
    struct Case {
        const char *texto;
        int digito;
    };
    const Case cases[] = {
        {"3525031122233300018155001000001001112345670", 6}, // a real key: sum remainder 5
        {"0000000000000000000000000000000000000000000", 0}, // remainder 0
        {"6", 0},                                           // 12: remainder 1
        {"5", 1},                                           // 10: remainder 10
        {"51", 5},                                          // 2 + 15 = 17: remainder 6
        {"A0", 4},                                          // 'A' counts 17: 51, remainder 7
        {"1234567890", 0}, // weights wrap after 9: 231, remainder 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChaveAcesso::DigitoModulo11(QString::fromLatin1(c.texto)), c.digito) << c.texto;
}

// The key takes the issuer's letters and digits only (punctuation dropped, CPF padded to 14) and
// the emission year and month.
TEST(AccessKey, KeyComposition) {
    const TDateTime emissao = NFeFixtures::dataHora(2025, 3, 10, 10, 30);
    struct Case {
        QString emitente;
        QString esperado43;
    };
    const Case cases[] = {
        {QStringLiteral("11.222.333/0001-81"),
         QStringLiteral("3525031122233300018155001000001001112345670")},
        {QStringLiteral("123.456.789-09"),
         QStringLiteral("3525030001234567890955001000001001112345670")},
        {QStringLiteral("12.ABC.345/01DE-35"),
         QStringLiteral("35250312ABC34501DE3555001000001001112345670")},
    };
    for (const Case &c : cases) {
        const QString chave = ChaveAcesso::Gerar(35, emissao, c.emitente, 55, 1, 1001, 1, 12345670);
        ASSERT_EQ(chave.size(), 44);
        EXPECT_EQ(chave.left(43), c.esperado43);
        EXPECT_EQ(chave.right(1).toInt(), ChaveAcesso::DigitoModulo11(c.esperado43));
    }
}

// A drawn code is never one of the repetitive or sequential values the authorities reject, nor nNF.
TEST(AccessKey, DrawnCodeSkipsRejectedValues) {
    const int rejeitados8[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                               77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                               56789012, 67890123, 78901234, 89012345, 90123456, 1234567};
    for (int r : rejeitados8)
        EXPECT_TRUE(ChaveAcesso::CodigoRejeitado(r, 8)) << r;
    EXPECT_FALSE(ChaveAcesso::CodigoRejeitado(12345670, 8));
    EXPECT_TRUE(ChaveAcesso::CodigoRejeitado(123456, 7));
    EXPECT_TRUE(ChaveAcesso::CodigoRejeitado(9012345, 7));
    EXPECT_TRUE(ChaveAcesso::CodigoRejeitado(1234567, 7));

    // Every rejected value and nNF come out of the random source first; the draw keeps going.
    QList<int> sequencia(std::begin(rejeitados8), std::end(rejeitados8));
    sequencia << 1001 << 4242;
    int limite = 0;
    const int codigo = ChaveAcesso::GerarCodigoNumerico(1001, 8, [&](int n) {
        limite = n;
        return sequencia.takeFirst();
    });
    EXPECT_EQ(codigo, 4242);
    EXPECT_EQ(limite, 99999999); // values 0 .. 99,999,998
    for (int i = 0; i < 1000; ++i) {
        const int c = ChaveAcesso::GerarCodigoNumerico(5);
        EXPECT_TRUE(c >= 0 && c <= 99999998 && c != 5 && !ChaveAcesso::CodigoRejeitado(c));
    }
}

// A model without a code gets one, keeps it, and a second generation gives the same key; -2 means
// "keep the code 0".
TEST(AccessKey, GeneratedCodeIsKeptInTheModel) {
    TNFe nfe;
    NFeFixtures::documentoBase(nfe);
    nfe.Ide.cNF = 0;
    TNFeXmlWriter w(nfe);
    NFeFixtures::configurar(w);
    w.GerarXml();
    const QString id = nfe.infNFe.ID;
    EXPECT_EQ(id.size(), 47);
    EXPECT_GT(nfe.Ide.cNF, 0);
    EXPECT_EQ(nfe.Ide.cNF, id.mid(38, 8).toInt());
    EXPECT_EQ(nfe.Ide.cDV, id.right(1).toInt());
    EXPECT_EQ(w.ObterNomeArquivo(), id.mid(3) + QStringLiteral("-nfe.xml"));
    w.GerarXml();
    EXPECT_EQ(nfe.infNFe.ID, id);

    nfe.Ide.cNF = -2;
    w.GerarXml();
    EXPECT_EQ(nfe.infNFe.ID.mid(38, 8), "00000000");
    // Still marked "keep zero", so a further generation does not draw a new code.
    EXPECT_EQ(nfe.Ide.cNF, -2);
    w.GerarXml();
    EXPECT_EQ(nfe.infNFe.ID.mid(38, 8), "00000000");
}
