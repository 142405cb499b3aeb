/*
 * Flattens the fields of the ICMS situations into one record. CST and CSOSN stand side by side,
 * and setting one neither resets the other nor clears fields left from another situation. Visit
 * ignores the situation as well: it passes the whole record in declaration order. Amounts are kept
 * as given, with nothing calculated.
 */
#pragma once
// One record for every ICMS situation of an item; the writer picks the XML group and its tags from
// the issuer's regime and the situation. Plain data, never throws.
#include "EnumsImposto.h"
#include "TFxAssignable.h"
#include "fixed4.h"

#include <QString>

class TICMS : public TFxAssignable<TICMS> {
public:
    TOrigemMercadoria orig = oeNacional;
    // Both situation codes start at their empty value, so an untouched record names no situation.
    TCSTIcms CST = cstVazio;
    TCSOSNIcms CSOSN = csosnVazio;
    // This field, modBCST and the two motDes fields start at a named choice, not at an empty one.
    // The value alone does not show that anybody picked it, so read it only together with the
    // situation.
    TpcnDeterminacaoBaseIcms modBC = dbiMargemValorAgregado;
    fixed4 pRedBC;
    fixed4 vBC;
    fixed4 pICMS;
    fixed4 vICMS;
    TpcnDeterminacaoBaseIcmsST modBCST = dbisPrecoTabelado;
    fixed4 pMVAST;
    fixed4 pRedBCST;
    fixed4 vBCST;
    fixed4 pICMSST;
    fixed4 vICMSST;
    QString UFST;
    fixed4 pBCOp;
    fixed4 vBCSTRet;
    fixed4 vICMSSTRet;
    TpcnMotivoDesoneracaoICMS motDesICMS = mdiTaxi;
    fixed4 pCredSN;
    fixed4 vCredICMSSN;
    fixed4 vBCSTDest;
    fixed4 vICMSSTDest;
    fixed4 vICMSDeson;
    fixed4 vICMSOp;
    fixed4 pDif;
    fixed4 vICMSDif;
    fixed4 vBCFCP;
    fixed4 pFCP;
    fixed4 vFCP;
    fixed4 vBCFCPST;
    fixed4 pFCPST;
    fixed4 vFCPST;
    fixed4 vBCFCPSTRet;
    fixed4 pFCPSTRet;
    fixed4 vFCPSTRet;
    fixed4 pST;
    fixed4 pRedBCEfet;
    fixed4 vBCEfet;
    fixed4 pICMSEfet;
    fixed4 vICMSEfet;
    fixed4 vICMSSubstituto;
    fixed4 vICMSSTDeson;
    TpcnMotivoDesoneracaoICMS motDesICMSST = mdiTaxi;
    fixed4 vFCPDif;
    fixed4 vFCPEfet;
    fixed4 pFCPDif;
    // Monophase fuel ICMS (situations 02, 15, 53 and 61).
    fixed4 adRemICMS;
    fixed4 vICMSMono;
    fixed4 adRemICMSReten;
    fixed4 vICMSMonoReten;
    fixed4 vICMSMonoDif;
    fixed4 adRemICMSRet;
    fixed4 vICMSMonoRet;
    // The quantities are declared away from their rates: qBCMono belongs with adRemICMS, so 100
    // units at 1.5 make a vICMSMono of 150, which the caller works out and stores.
    fixed4 qBCMono;
    fixed4 qBCMonoReten;
    fixed4 pRedAdRem;
    TmotRedAdRem motRedAdRem = mraTransporteColetivo;
    fixed4 vICMSMonoOp;
    fixed4 qBCMonoRet;
    fixed4 qBCMonoDif;
    fixed4 adRemICMSDif;
    // Has an empty starting value, so here unset can be told from chosen.
    TindDeduzDeson indDeduzDeson = iddNenhum;
    QString cBenefRBC;

    // A new member needs a line here: if left out, Assign would still copy it but no visitor would
    // see it, and the code would compile. Pair tag and member with care, since neighbours such as
    // vBCFCPST and vBCFCPSTRet share a type and a swap compiles too.
    template <class V> void Visit(V &v) {
        v.field("orig", orig);
        v.field("CST", CST);
        v.field("CSOSN", CSOSN);
        v.field("modBC", modBC);
        v.field("pRedBC", pRedBC);
        v.field("vBC", vBC);
        v.field("pICMS", pICMS);
        v.field("vICMS", vICMS);
        v.field("modBCST", modBCST);
        v.field("pMVAST", pMVAST);
        v.field("pRedBCST", pRedBCST);
        v.field("vBCST", vBCST);
        v.field("pICMSST", pICMSST);
        v.field("vICMSST", vICMSST);
        v.field("UFST", UFST);
        v.field("pBCOp", pBCOp);
        v.field("vBCSTRet", vBCSTRet);
        v.field("vICMSSTRet", vICMSSTRet);
        v.field("motDesICMS", motDesICMS);
        v.field("pCredSN", pCredSN);
        v.field("vCredICMSSN", vCredICMSSN);
        v.field("vBCSTDest", vBCSTDest);
        v.field("vICMSSTDest", vICMSSTDest);
        v.field("vICMSDeson", vICMSDeson);
        v.field("vICMSOp", vICMSOp);
        v.field("pDif", pDif);
        v.field("vICMSDif", vICMSDif);
        v.field("vBCFCP", vBCFCP);
        v.field("pFCP", pFCP);
        v.field("vFCP", vFCP);
        v.field("vBCFCPST", vBCFCPST);
        v.field("pFCPST", pFCPST);
        v.field("vFCPST", vFCPST);
        v.field("vBCFCPSTRet", vBCFCPSTRet);
        v.field("pFCPSTRet", pFCPSTRet);
        v.field("vFCPSTRet", vFCPSTRet);
        v.field("pST", pST);
        v.field("pRedBCEfet", pRedBCEfet);
        v.field("vBCEfet", vBCEfet);
        v.field("pICMSEfet", pICMSEfet);
        v.field("vICMSEfet", vICMSEfet);
        v.field("vICMSSubstituto", vICMSSubstituto);
        v.field("vICMSSTDeson", vICMSSTDeson);
        v.field("motDesICMSST", motDesICMSST);
        v.field("vFCPDif", vFCPDif);
        v.field("vFCPEfet", vFCPEfet);
        v.field("pFCPDif", pFCPDif);
        v.field("adRemICMS", adRemICMS);
        v.field("vICMSMono", vICMSMono);
        v.field("adRemICMSReten", adRemICMSReten);
        v.field("vICMSMonoReten", vICMSMonoReten);
        v.field("vICMSMonoDif", vICMSMonoDif);
        v.field("adRemICMSRet", adRemICMSRet);
        v.field("vICMSMonoRet", vICMSMonoRet);
        v.field("qBCMono", qBCMono);
        v.field("qBCMonoReten", qBCMonoReten);
        v.field("pRedAdRem", pRedAdRem);
        v.field("motRedAdRem", motRedAdRem);
        v.field("vICMSMonoOp", vICMSMonoOp);
        v.field("qBCMonoRet", qBCMonoRet);
        v.field("qBCMonoDif", qBCMonoDif);
        v.field("adRemICMSDif", adRemICMSDif);
        v.field("indDeduzDeson", indDeduzDeson);
        v.field("cBenefRBC", cBenefRBC);
    }
};
