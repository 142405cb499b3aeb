/*
 * Checks the texts printed on a DANFE by comparing whole strings, so that a change in order,
 * separator or padding fails a test. The tests fill a TNFe or an item in memory, pass it with a
 * configuration to the class under test and compare the result; no page is laid out. Several tests
 * go on changing the same configuration and note between expectations, so later blocks depend on
 * the values left by earlier ones. The last test starts from NotaExemplo::Simples and recomputes
 * the check digit itself instead of comparing with a fixed one.
 */
#include "DANFeStatus.h"
#include "DANFeTextoDadosAdicionais.h"
#include "DANFeTextoItem.h"
#include "DadosContingencia.h"
#include "NotaExemplo.h"
#include "QStringPrinter.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <gtest/gtest.h>

namespace {

// The blanks around the code are deliberate, as CodigoECST expects it back trimmed. The value of
// 200 is the base of the tax percentages in DescricaoComDetalhes.
TDetCollectionItem itemSimples() {
    TDetCollectionItem det;
    det.Prod.xProd = QStringLiteral("PARAFUSO SEXTAVADO");
    det.Prod.cProd = QStringLiteral(" 7781 ");
    det.Prod.vProd = 200.0;
    return det;
}

} // namespace

// Details of an item appended in the wrong order, with the wrong separator or the engine's break
// character left in.
TEST(DANFeTextoItem, DescricaoComDetalhes) {
    TFxNFeDANFeRL cfg;
    cfg.ExibeTotalTributosItem = true;
    cfg.ImprimeXPedNItemPed = true;
    TDetCollectionItem det = itemSimples();
    // The outer blanks must disappear and the inner break character must become a line feed.
    det.infAdProd = QStringLiteral(" LOTE 12|VAL 2026 ");
    det.Imposto.vTotTrib = 50.0;
    det.Prod.xPed = QStringLiteral("PC-1");
    det.Prod.nItemPed = QStringLiteral("7");
    // The percentage is taken over the product value: 50 / 200 = 25,00%. The order number and its
    // item share one line.
    EXPECT_EQ(DANFeTextoItem(cfg, QStringLiteral("|")).Descricao(det),
              QStringLiteral("PARAFUSO SEXTAVADO\nLOTE 12\nVAL 2026\nVal Aprox Tributos: 50,00 "
                             "(25,00%)\nN.Pedido = PC-1  N.Item = 7"));

    // Without line breaks, " - " joins the pieces and also replaces the break character inside
    // infAdProd.
    cfg.QuebraLinhaEmDetalhamentos = false;
    cfg.TributosPercentual = ptValorNF;
    // Freight enters the base under ptValorNF: 50 / (200 + 50) = 20,00%. With the product value
    // alone the result would still be 25,00%, so this line is what tells the two modes apart.
    det.Prod.vFrete = 50.0;
    // With both order fields empty the whole N.Pedido piece has to go, labels and separator
    // included.
    det.Prod.xPed.clear();
    det.Prod.nItemPed.clear();
    EXPECT_EQ(DANFeTextoItem(cfg, QStringLiteral("|")).Descricao(det),
              QStringLiteral("PARAFUSO SEXTAVADO - LOTE 12 - VAL 2026 - Val Aprox Tributos: "
                             "50,00 (20,00%)"));

    // In a line of its own the text leaves the description alone.
    cfg.ExibeInforAdicProduto = infSeparadamente;
    cfg.ExibeTotalTributosItem = false;
    const DANFeTextoItem separado(cfg, QStringLiteral("|"));
    EXPECT_EQ(separado.Descricao(det), QStringLiteral("PARAFUSO SEXTAVADO"));
    // QuebraLinhaEmDetalhamentos is still false here, yet the separate text keeps its line feeds:
    // the setting governs the description only.
    EXPECT_EQ(separado.InfAdicional(det), QStringLiteral("LOTE 12\nVAL 2026"));
}

// The code column showing a "SEM GTIN" marker, or the CST column mixing up regimes.
TEST(DANFeTextoItem, CodigoECST) {
    TFxNFeDANFeRL cfg;
    TNFe nfe;
    TDetCollectionItem det = itemSimples();
    det.Prod.cEAN = QStringLiteral("SEM GTIN");
    // CST and CSOSN are both filled, so that the regime of the issuer alone decides which one is
    // printed.
    det.Imposto.ICMS.orig = oeEstrangeiraImportacaoDireta;
    det.Imposto.ICMS.CST = cst00;
    det.Imposto.ICMS.CSOSN = csosn102;
    cfg.ImprimeCodigoEan = true;
    const DANFeTextoItem textos(cfg, QStringLiteral("|"));
    // The marker counts as no barcode, so the column falls back to cProd without its blanks, even
    // with ImprimeCodigoEan on.
    EXPECT_EQ(textos.Codigo(det.Prod), QStringLiteral("7781"));
    det.Prod.cEAN = QStringLiteral("7891234567895");
    EXPECT_EQ(textos.Codigo(det.Prod), QStringLiteral("7891234567895"));

    nfe.Emit.CRT = crtRegimeNormal;
    // The origin digit comes first, followed by the code of the regime: 1 and 00 give 100, while 1
    // and 102 give 1102 below.
    EXPECT_EQ(textos.CST(nfe, det), QStringLiteral("100"));
    nfe.Emit.CRT = crtSimplesNacional;
    EXPECT_EQ(textos.CST(nfe, det), QStringLiteral("1102"));
    // CST 61 is the exception: it is printed under Simples Nacional too, although CSOSN is still
    // filled.
    det.Imposto.ICMS.CST = cst61;
    EXPECT_EQ(textos.CST(nfe, det), QStringLiteral("161"));
    // A service code empties the column, whatever the ICMS group holds.
    det.Imposto.ISSQN.cListServ = QStringLiteral("14.01");
    EXPECT_EQ(textos.CST(nfe, det), QString());
}

// Commercial and taxable values mixed up, or a second line printed for a missing value.
TEST(DANFeTextoItem, UnidadeQuantidadeValor) {
    TFxNFeDANFeRL cfg;
    TProd p;
    p.uCom = QStringLiteral("CX");
    p.qCom = 3;
    p.vUnCom = 120.5;
    p.uTrib = QStringLiteral("UN");
    p.qTrib = 36;
    p.vUnTrib = 10.041666;
    // Quantities and unit values have separate decimal settings. The taxable value 10.041666 is
    // rounded to four places, giving 10,0417.
    cfg.CasasDecimais.qCom = 3;
    cfg.CasasDecimais.vUnCom = 4;
    cfg.ImprimeValor = iuComercialETributavel;
    auto v = DANFeTextoItem(cfg, QStringLiteral("|")).Valores(p);
    EXPECT_EQ(v.unidade, QStringLiteral("CX\nUN"));
    EXPECT_EQ(v.quantidade, QStringLiteral("3,000\n36,000"));
    EXPECT_EQ(v.valorUnitario, QStringLiteral("120,5000\n10,0417"));
    // Zero counts as missing: the second line vanishes together with its line feed, rather than
    // printing as 0,000.
    p.qTrib = 0;
    p.vUnTrib = 0;
    v = DANFeTextoItem(cfg, QStringLiteral("|")).Valores(p);
    EXPECT_EQ(v.quantidade, QStringLiteral("3,000"));
    EXPECT_EQ(v.valorUnitario, QStringLiteral("120,5000"));

    cfg.ImprimeValor = iuTributavel;
    cfg.CasasDecimais.Formato = tdetMascara;
    // The mask replaces the fixed number of decimals. It is written with a comma for grouping and
    // a point for decimals, but the output uses Brazilian separators: 1234 becomes 1.234,0.
    cfg.CasasDecimais.MaskqCom = QStringLiteral(",0.0");
    // The quantity was zeroed above, and it needs four digits to show the thousands separator.
    p.qTrib = 1234;
    v = DANFeTextoItem(cfg, QStringLiteral("|")).Valores(p);
    EXPECT_EQ(v.unidade, QStringLiteral("UN"));
    EXPECT_EQ(v.quantidade, QStringLiteral("1.234,0"));
}

// Referenced documents labelled more than once, or keys of other models under the NF-e label.
TEST(DANFeTextoDadosAdicionais, DocumentosReferenciados) {
    TFxNFeDANFeRL cfg;
    TNFe nfe;
    // The model is in digits 21 and 22 of the key. The first two keys have 55 and share one NFe
    // label; the third has 65 and opens an NFCe label.
    nfe.Ide.NFref.Add().refNFe = QStringLiteral("35250112345678000195550010000012341123456787");
    nfe.Ide.NFref.Add().refNFe = QStringLiteral("35250112345678000195550010000099991123456780");
    TNFrefCollectionItem &nfce = nfe.Ide.NFref.Add();
    nfce.refNFe = QStringLiteral("35250112345678000195650010000000011123456781");
    TNFrefCollectionItem &papel = nfe.Ide.NFref.Add();
    papel.RefNF.CNPJ = QStringLiteral("12345678000195");
    papel.RefNF.serie = 2;
    papel.RefNF.nNF = 55;
    papel.RefNF.modelo = 1;
    TNFrefCollectionItem &produtor = nfe.Ide.NFref.Add();
    produtor.RefNFP.nNF = 9;
    produtor.RefNFP.serie = 1;
    produtor.RefNFP.modelo = QStringLiteral("04");
    produtor.RefNFP.CNPJCPF = QStringLiteral("12345678909");
    produtor.RefNFP.IE = QStringLiteral("ISENTO");
    // The state is given as its numeric code and printed as letters, 31 becoming MG.
    produtor.RefNFP.cUF = 31;
    // The text ends with the raw break character, not a line feed, because this method returns a
    // piece still to be joined with others. Documents are separated by a comma and a blank, across
    // labels too.
    EXPECT_EQ(DANFeTextoDadosAdicionais(cfg, QStringLiteral("|")).DocumentosReferenciados(nfe),
              QStringLiteral(
                  "NFe Ref.:(3525 0112 3456 7800 0195 5500 1000 0012 3411 2345 6787), "
                  "(3525 0112 3456 7800 0195 5500 1000 0099 9911 2345 6780), "
                  "NFCe Ref.:(3525 0112 3456 7800 0195 6500 1000 0000 0111 2345 6781), "
                  "NF Ref.:(série: 2 número: 55 emit: 12.345.678/0001-95 modelo: 1), "
                  "NFP Ref.:(série: 1 número: 9 modelo: 04 emit: 123.456.789-09 IE: ISENTO UF: "
                  "MG)|"));
}

// Pieces of the additional data dropped, doubled, glued together or out of order.
TEST(DANFeTextoDadosAdicionais, Composicao) {
    TFxNFeDANFeRL cfg;
    TNFe nfe;
    nfe.Dest.ISUF = QStringLiteral("123456789");
    // The two trailing breaks must collapse into one, or an empty line would follow FISCO.
    nfe.InfAdic.infAdFisco = QStringLiteral("FISCO||");
    TobsContCollectionItem &fisco = nfe.InfAdic.obsFisco.Add();
    fisco.xCampo = QStringLiteral("Lei");
    fisco.xTexto = QStringLiteral("123");
    TobsContCollectionItem &cont = nfe.InfAdic.obsCont.Add();
    cont.xCampo = QStringLiteral("M3");
    cont.xTexto = QStringLiteral("ROTA 5");
    nfe.InfAdic.infCpl = QStringLiteral("OBRIGADO|VOLTE SEMPRE");
    nfe.Ide.tpEmis = teSVCAN;
    // The order is SUFRAMA, the tax authority's text and its fields, the contributor's fields,
    // infCpl and the contingency notice last. The blanks before M3 and OBRIGADO are part of the
    // expected text.
    EXPECT_EQ(DANFeTextoDadosAdicionais(cfg, QStringLiteral("|")).Montar(nfe),
              QStringLiteral("INSCRIÇÃO SUFRAMA: 123456789\nFISCO\nLei: 123\n M3: ROTA 5\n "
                             "OBRIGADO\nVOLTE SEMPRE\nDANFE EM CONTINGÊNCIA, IMPRESSO EM "
                             "DECORRÊNCIA DE PROBLEMAS TÉCNICOS\n"));

    // This drops the obsCont field M3 but not infCpl, which still prints OBRIGADO.
    cfg.ImprimeInfContr = false;
    cfg.ExibeDadosInscricaoSuframa = false;
    nfe.Ide.tpEmis = teDPEC;
    // DPEC adds the start time and the reason. The start time is not set in this note, so its
    // label is followed by blanks only.
    nfe.Ide.xJust = QStringLiteral("FALHA NA INTERNET");
    EXPECT_EQ(DANFeTextoDadosAdicionais(cfg, QStringLiteral("|")).Montar(nfe),
              QStringLiteral("FISCO\nLei: 123\n OBRIGADO\nVOLTE SEMPRE\nDANFE IMPRESSO EM "
                             "CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO "
                             "BRASIL\nDATA/HORA INÍCIO:  \nMOTIVO CONTINGÊNCIA: FALHA NA "
                             "INTERNET\n"));

    // A fresh note leaves out the earlier texts, so only the protocol, the payment and the
    // contingency notice can appear.
    TNFe fs;
    fs.Ide.tpEmis = teFSDA;
    fs.procNFe.cStat = 100;
    fs.procNFe.nProt = QStringLiteral("135250000000001");
    cfg.ExibeCampoDePagamento = eipAdicionais;
    TpagCollectionItem &pag = fs.pag.Add();
    pag.tPag = fpPagamentoInstantaneo;
    pag.vPag = 10.0;
    EXPECT_EQ(DANFeTextoDadosAdicionais(cfg, QStringLiteral("|")).Montar(fs),
              QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: 135250000000001 \nPAGAMENTO: "
                             "Pagamento Instantâneo (PIX) R$ 10,00\nDANFE EM CONTINGÊNCIA, "
                             "IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS\n"));
}

// A status printed for the wrong cStat, a protocol shown where the box must stay empty, or the
// cancelled flag not winning over the document's own state.
TEST(DANFeStatus, TabelaDeSituacoes) {
    struct Caso {
        int cStat;
        TFxTipoEmissao tpEmis;
        bool cancelada;
        QString status;
        QString faixa;
        // Tells whether Protocolo must begin with the number that the loop puts in every note.
        bool comProtocolo;
    };
    // The rows with cStat 0 show that the emission type matters before authorization: teNormal and
    // teSCAN count as not sent, while teSVCAN has no status and still shows the protocol. The
    // second row with cStat 100 has the cancelled flag set, which wins over the authorization. The
    // last row, 539, prints xMotivo as the status and leaves the band empty.
    const Caso casos[] = {
        {0, teNormal, false, QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ"), {}, false},
        {0, teSCAN, false, QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ"), {}, false},
        {0, teSVCAN, false, {}, {}, true},
        {100, teNormal, false, {}, {}, true},
        {150, teNormal, false, {}, {}, true},
        {100, teNormal, true, QStringLiteral("NF-e CANCELADA"), QStringLiteral("NF-e CANCELADA"),
         true},
        {101, teNormal, false, QStringLiteral("NF-e CANCELADA"), QStringLiteral("NF-e CANCELADA"),
         true},
        {135, teNormal, false, QStringLiteral("NF-e CANCELADA"), QStringLiteral("NF-e CANCELADA"),
         true},
        {302, teNormal, false, QStringLiteral("NF-e DENEGADA"), QStringLiteral("NF-e DENEGADA"),
         true},
        {110, teNormal, false, QStringLiteral("NF-e DENEGADA"), QStringLiteral("NF-e DENEGADA"),
         true},
        {539, teNormal, false, QStringLiteral("Duplicidade de NF-e"), {}, false},
    };
    for (const Caso &c : casos) {
        TNFe nfe;
        nfe.procNFe.cStat = c.cStat;
        // Reason and protocol are filled in every row, so a text that should be absent is
        // suppressed by the class and not merely missing from the input.
        nfe.procNFe.xMotivo = QStringLiteral("Duplicidade de NF-e");
        nfe.procNFe.nProt = QStringLiteral("135250000000001");
        nfe.Ide.tpEmis = c.tpEmis;
        const DANFeStatus s(nfe, c.cancelada, {});
        // On failure cStat is printed to help find the row, though 0 appears in three rows and 100
        // in two.
        EXPECT_EQ(s.TextoStatus(), c.status) << c.cStat;
        EXPECT_EQ(s.Faixa(), c.faixa) << c.cStat;
        EXPECT_EQ(s.Protocolo().startsWith(QStringLiteral("135250000000001")), c.comProtocolo)
            << c.cStat;
    }
    TNFe homologacao;
    homologacao.Ide.tpAmb = taHomologacao;
    homologacao.procNFe.cStat = 100;
    EXPECT_EQ(DANFeStatus(homologacao, false, {}).TextoAmbiente(),
              QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"));
    // Without a protocol the warning about the missing authorization takes the place of the
    // homologation one.
    homologacao.procNFe.cStat = 0;
    EXPECT_EQ(DANFeStatus(homologacao, false, {}).TextoAmbiente(),
              QStringLiteral("NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL"));
    TNFe epec;
    epec.Ide.tpEmis = teDPEC;
    // The EPEC number comes in as an argument. The note has no protocol of its own, so Protocolo
    // can only have taken it from there.
    const DANFeStatus e(epec, false, QStringLiteral("891250000000007"));
    EXPECT_TRUE(e.AvisoEPEC());
    EXPECT_EQ(e.LegendaProtocolo(), QStringLiteral("NÚMERO DE REGISTRO DO EPEC"));
    EXPECT_EQ(e.Protocolo(), QStringLiteral("891250000000007"));
}

// A contingency code with the wrong field order, padding or check digit.
TEST(DadosContingencia, CamposEDigito) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 1);
    // These values must be set after Simples, which writes teNormal and the item total into the
    // same fields.
    nfe.Ide.tpEmis = teFSDA;
    nfe.Total.ICMSTot.vNF = 1234.56;
    nfe.Total.ICMSTot.vICMS = 10.0;
    const QString dados = DadosContingencia::Gerar(nfe);
    // An assertion that stops the test, since the code below indexes up to position 35.
    ASSERT_EQ(dados.size(), 36);
    // State 35, emission type 5, the recipient's 14 digits, the total in cents padded to 14 digits
    // (1234.56 becomes 123456), two one-digit ICMS flags and the day of issue, 15: 2 + 1 + 14 + 14
    // + 2 + 2 = 35.
    EXPECT_EQ(dados.left(35),
              QStringLiteral("35") + QStringLiteral("5") + QStringLiteral("98765432000110") +
                  QStringLiteral("00000000123456") + QStringLiteral("12") + QStringLiteral("15"));
    // Weights 2..9 from the right: the digit makes the weighted sum a multiple of 11.
    int soma = 0;
    int peso = 2;
    // Starts at 34 to leave out the check digit itself.
    for (int i = 34; i >= 0; --i) {
        soma += dados[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so both become 0. Here
    // the sum is 495 = 45 * 11, so the digit is 0.
    EXPECT_EQ(dados[35].digitValue(), resto <= 1 ? 0 : 11 - resto);

    // A recipient abroad turns the state into 99 and the document into zeros, although CNPJCPF is
    // still filled. The 6 is the emission type of teSVCAN.
    nfe.Dest.EnderDest.UF = QStringLiteral("EX");
    nfe.Ide.tpEmis = teSVCAN;
    EXPECT_TRUE(DadosContingencia::Gerar(nfe).startsWith(QStringLiteral("996") +
                                                         QString(14, QLatin1Char('0'))));
}
