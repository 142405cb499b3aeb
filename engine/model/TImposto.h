/*
 * Holds the bases, rates, amounts and codes of an item's taxes as separate value classes and
 * gathers them in TImposto. Each class here has a Visit template that hands its members to a
 * visitor under fixed text keys, in declaration order. TImposto starts the walk and passes each
 * tax through v.group, which leaves the descent into the group to the visitor. Visit is not const
 * and passes the members themselves, so it cannot be called on a const object. Base, rate and
 * amount are stored side by side and are not checked against each other.
 */
#pragma once
// The taxes of an item (imposto): ICMS, IPI, import tax, PIS, COFINS, ISSQN, the interstate
// destination share and the tax-reform groups. Plain data, never throws.
#include "TIBSCBS.h"
#include "TICMS.h"

// Has room for both ways of charging the tax. By value, a vBC of 500.00 at a pIPI of 10 gives a
// vIPI of 50.00; by quantity, a qUnid of 20 at a vUnid of 1.50 gives 30.00. The caller works out
// vIPI, and a later change of base or rate leaves it as it was.
class TIPI : public TFxAssignable<TIPI> {
public:
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    // Without the initializer a plain int member would start with an indeterminate value, and
    // Visit would pass that on.
    int qSelo = 0;
    QString cEnq;
    // A new object already reads ipi00, so this code alone cannot tell an untouched group from a
    // filled one.
    TpcnCstIpi CST = ipi00;
    fixed4 vBC;
    fixed4 qUnid;
    fixed4 vUnid;
    fixed4 pIPI;
    fixed4 vIPI;

    template <class V> void Visit(V &v) {
        v.field("clEnq", clEnq);
        v.field("CNPJProd", CNPJProd);
        v.field("cSelo", cSelo);
        v.field("qSelo", qSelo);
        v.field("cEnq", cEnq);
        v.field("CST", CST);
        v.field("vBC", vBC);
        v.field("qUnid", qUnid);
        v.field("vUnid", vUnid);
        v.field("pIPI", pIPI);
        v.field("vIPI", vIPI);
    }
};

// Import tax.
class TII : public TFxAssignable<TII> {
public:
    fixed4 vBc;
    fixed4 vDespAdu;
    fixed4 vII;
    fixed4 vIOF;

    template <class V> void Visit(V &v) {
        // The key is spelled vBC while the member is vBc; a visitor sees only the key.
        v.field("vBC", vBc);
        v.field("vDespAdu", vDespAdu);
        v.field("vII", vII);
        v.field("vIOF", vIOF);
    }
};

// The percentage form uses vBC and pPIS (200.00 at 1.65 gives 3.30), the quantity form qBCProd and
// vAliqProd (100 units at 0.05 give 5.00). Both put their result in vPIS.
class TPIS : public TFxAssignable<TPIS> {
public:
    TCSTPis CST = pis01;
    fixed4 vBC;
    fixed4 pPIS;
    fixed4 vPIS;
    fixed4 qBCProd;
    fixed4 vAliqProd;

    template <class V> void Visit(V &v) {
        v.field("CST", CST);
        v.field("vBC", vBC);
        v.field("pPIS", pPIS);
        v.field("vPIS", vPIS);
        v.field("qBCProd", qBCProd);
        v.field("vAliqProd", vAliqProd);
    }
};

// Unlike TPIS it has no CST, so only the filled members show whether the percentage or the
// quantity form applies.
class TPISST : public TFxAssignable<TPISST> {
public:
    fixed4 vBC;
    fixed4 pPIS;
    fixed4 qBCProd;
    fixed4 vAliqProd;
    fixed4 vPIS;
    TindSomaST indSomaPISST = ispNenhum;

    template <class V> void Visit(V &v) {
        v.field("vBC", vBC);
        v.field("pPIS", pPIS);
        v.field("qBCProd", qBCProd);
        v.field("vAliqProd", vAliqProd);
        v.field("vPIS", vPIS);
        v.field("indSomaPISST", indSomaPISST);
    }
};

// The same two forms as TPIS: a vBC of 200.00 at a pCOFINS of 7.60 gives a vCOFINS of 15.20.
class TCOFINS : public TFxAssignable<TCOFINS> {
public:
    TCSTCofins CST = cof01;
    fixed4 vBC;
    fixed4 pCOFINS;
    fixed4 vCOFINS;
    // Kept for the callers of older layouts; the quantity form of layout 4.00 writes qBCProd.
    fixed4 vBCProd;
    fixed4 vAliqProd;
    fixed4 qBCProd;

    template <class V> void Visit(V &v) {
        v.field("CST", CST);
        v.field("vBC", vBC);
        v.field("pCOFINS", pCOFINS);
        v.field("vCOFINS", vCOFINS);
        // Passed apart from qBCProd: a quantity stored in one member does not show up under the
        // other key.
        v.field("vBCProd", vBCProd);
        v.field("vAliqProd", vAliqProd);
        v.field("qBCProd", qBCProd);
    }
};

class TCOFINSST : public TFxAssignable<TCOFINSST> {
public:
    fixed4 vBC;
    fixed4 pCOFINS;
    fixed4 qBCProd;
    fixed4 vAliqProd;
    fixed4 vCOFINS;
    TindSomaST indSomaCOFINSST = ispNenhum;

    template <class V> void Visit(V &v) {
        v.field("vBC", vBC);
        v.field("pCOFINS", pCOFINS);
        v.field("qBCProd", qBCProd);
        v.field("vAliqProd", vAliqProd);
        v.field("vCOFINS", vCOFINS);
        v.field("indSomaCOFINSST", indSomaCOFINSST);
    }
};

// Municipal service tax of a service item.
class TISSQN : public TFxAssignable<TISSQN> {
public:
    fixed4 vBC;
    fixed4 vAliq;
    fixed4 vISSQN;
    int cMunFG = 0;
    QString cListServ;
    fixed4 vDeducao;
    fixed4 vOutro;
    fixed4 vDescIncond;
    fixed4 vDescCond;
    fixed4 vISSRet;
    // This and indIncentivo start at a real answer, not at a "none" value, so a caller must set
    // them whenever the default does not hold.
    TpcnindISS indISS = issExigivel;
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    TpcnindIncentivo indIncentivo = incSim;

    template <class V> void Visit(V &v) {
        v.field("vBC", vBC);
        v.field("vAliq", vAliq);
        v.field("vISSQN", vISSQN);
        v.field("cMunFG", cMunFG);
        v.field("cListServ", cListServ);
        v.field("vDeducao", vDeducao);
        v.field("vOutro", vOutro);
        v.field("vDescIncond", vDescIncond);
        v.field("vDescCond", vDescCond);
        v.field("vISSRet", vISSRet);
        v.field("indISS", indISS);
        v.field("cServico", cServico);
        v.field("cMun", cMun);
        v.field("cPais", cPais);
        v.field("nProcesso", nProcesso);
        v.field("indIncentivo", indIncentivo);
    }
};

// ICMS share of the destination state in interstate sales to final consumers.
class TICMSUFDest : public TFxAssignable<TICMSUFDest> {
public:
    // For a base of 1000.00, a destination rate of 18 and an interstate rate of 12, the difference
    // is 60.00. With pICMSInterPart at 100 it goes entirely to vICMSUFDest and leaves 0 in
    // vICMSUFRemet. A pFCPUFDest of 2 on the same base gives 20.00 in vFCPUFDest, kept separately.
    fixed4 vBCUFDest;
    fixed4 vBCFCPUFDest;
    fixed4 pFCPUFDest;
    fixed4 pICMSUFDest;
    fixed4 pICMSInter;
    fixed4 pICMSInterPart;
    fixed4 vFCPUFDest;
    fixed4 vICMSUFDest;
    fixed4 vICMSUFRemet;

    template <class V> void Visit(V &v) {
        v.field("vBCUFDest", vBCUFDest);
        v.field("vBCFCPUFDest", vBCFCPUFDest);
        v.field("pFCPUFDest", pFCPUFDest);
        v.field("pICMSUFDest", pICMSUFDest);
        v.field("pICMSInter", pICMSInter);
        v.field("pICMSInterPart", pICMSInterPart);
        v.field("vFCPUFDest", vFCPUFDest);
        v.field("vICMSUFDest", vICMSUFDest);
        v.field("vICMSUFRemet", vICMSUFRemet);
    }
};

// The groups are members by value, so copying a TImposto copies them with it, and Visit announces
// each one even if nothing was filled in.
class TImposto : public TFxAssignable<TImposto> {
public:
    fixed4 vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    TgIS ISel;
    TIBSCBS IBSCBS;

    template <class V> void Visit(V &v) {
        v.field("vTotTrib", vTotTrib);
        v.group("ICMS", ICMS);
        v.group("IPI", IPI);
        v.group("II", II);
        v.group("PIS", PIS);
        v.group("PISST", PISST);
        v.group("COFINS", COFINS);
        v.group("COFINSST", COFINSST);
        v.group("ISSQN", ISSQN);
        v.group("ICMSUFDest", ICMSUFDest);
        // The member is called ISel, but visitors know the group as IS.
        v.group("IS", ISel);
        v.group("IBSCBS", IBSCBS);
    }
};
