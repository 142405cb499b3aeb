/*
 * Builds an empty document and compares its fields with the expected starting values, then adds an
 * item, an import declaration and a payment to check theirs. A change to an initial value in the
 * model shows up here before it alters documents whose callers leave that field unset.
 */
#include "TNFe.h"

#include <gtest/gtest.h>

// A fresh document must carry the layout defaults callers rely on (country, regime, "none"
// members).
TEST(ModelDefaults, NewDocumentHasTheDocumentedDefaults) {
    TNFe nfe;
    EXPECT_EQ(nfe.Emit.CRT, crtRegimeNormal);
    // 1058 is the country code of Brazil and belongs with the name "BRASIL"; the two have to
    // change together.
    EXPECT_EQ(nfe.Emit.enderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Emit.enderEmit.xPais, "BRASIL");
    EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(nfe.Dest.EnderDest.xPais, "BRASIL");
    EXPECT_EQ(nfe.infNFe.Versao, 0.0);
    EXPECT_EQ(nfe.Ide.tpNF, tnEntrada);
    EXPECT_EQ(nfe.Ide.indPres, pcNao);
    EXPECT_EQ(nfe.Dest.indIEDest, inContribuinte);
    EXPECT_EQ(nfe.Transp.modFrete, mfContaEmitente);
    EXPECT_EQ(nfe.pag.vTroco.count(), 0);

    EXPECT_EQ(nfe.Det.Count(), 0);
    EXPECT_EQ(nfe.pag.Count(), 0);
    EXPECT_EQ(nfe.autXML.Count(), 0);
    EXPECT_EQ(nfe.Ide.NFref.Count(), 0);
    EXPECT_EQ(nfe.Cobr.Dup.Count(), 0);
    EXPECT_EQ(nfe.Transp.Vol.Count(), 0);
    EXPECT_EQ(nfe.Total.ICMSTot.vNF.count(), 0);
    EXPECT_EQ(nfe.Total.ICMSTot.vProd.count(), 0);
    EXPECT_EQ(nfe.Total.IBSCBSTot.vBCIBSCBS, 0.0);

    // The lists start empty, so item defaults can be read only after New() has created an element.
    auto &det = nfe.Det.New();
    EXPECT_EQ(det.Prod.indEscala, ieNenhum);
    EXPECT_EQ(det.Prod.IndTot, itSomaTotalNFe);
    EXPECT_EQ(det.Imposto.ICMS.CST, cstVazio);
    EXPECT_EQ(det.Imposto.ICMS.indDeduzDeson, iddNenhum);
    EXPECT_EQ(det.Imposto.PIS.CST, pis01);
    EXPECT_EQ(det.Imposto.COFINS.CST, cof01);
    EXPECT_EQ(det.Imposto.IPI.CST, ipi00);
    auto &di = det.Prod.DI.New();
    EXPECT_EQ(di.tpViaTransp, tvMaritima);
    EXPECT_EQ(di.tpIntermedio, tiContaPropria);

    auto &pag = nfe.pag.New();
    EXPECT_EQ(pag.indPag, ipNenhum);
    // Compared as a number, so this pins the stored value and not just the member's name.
    EXPECT_EQ(int(pag.tBand), 255);
}
