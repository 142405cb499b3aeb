/*
 * Holds the totals of a document in separate groups for ICMS and goods, services, withheld taxes
 * and the tax-reform taxes, gathered in TTotal. A visitor enters at TTotal::Visit and goes down
 * group by group, three levels deep for the state and municipal parts of IBS. Keys such as vDif,
 * vBC and vPIS occur in more than one group, so a visitor must keep track of the group it is in.
 * The older groups use fixed4 and the tax-reform groups double, which matters when values from
 * both are added or compared.
 */
#pragma once
// The document totals (total). The model sums nothing: every total holds exactly what was assigned.
// Plain data, never throws.
#include "EnumsImposto.h"
#include "TDateTime.h"
#include "TFxAssignable.h"
#include "fixed4.h"

// With two items whose vICMS is 18.00 and 7.00, the caller must assign 25.00 to vICMS. Adding,
// changing or removing an item later does not alter the figure, so totals have to be set after the
// items are final.
class TICMSTot : public TFxAssignable<TICMSTot> {
public:
    fixed4 vBC;
    fixed4 vICMS;
    fixed4 vICMSDeson;
    // This and the next two correspond to the members of the same names in TICMSUFDest, which hold
    // the amounts of a single item.
    fixed4 vFCPUFDest;
    fixed4 vICMSUFDest;
    fixed4 vICMSUFRemet;
    fixed4 vFCP;
    fixed4 vBCST;
    fixed4 vST;
    fixed4 vFCPST;
    fixed4 vFCPSTRet;
    fixed4 vProd;
    fixed4 vFrete;
    fixed4 vSeg;
    fixed4 vDesc;
    fixed4 vII;
    fixed4 vIPI;
    fixed4 vIPIDevol;
    fixed4 vPIS;
    fixed4 vCOFINS;
    fixed4 vOutro;
    fixed4 vNF;
    fixed4 vTotTrib;
    fixed4 vICMSMono;
    fixed4 vICMSMonoReten;
    fixed4 vICMSMonoRet;
    // The three qBC members are quantities, not money, since this form of ICMS is charged per unit
    // of product. They must not be added to the amounts around them.
    fixed4 qBCMono;
    fixed4 qBCMonoReten;
    fixed4 qBCMonoRet;

    template <class V> void Visit(V &v) {
        v.field("vBC", vBC);
        v.field("vICMS", vICMS);
        v.field("vICMSDeson", vICMSDeson);
        v.field("vFCPUFDest", vFCPUFDest);
        v.field("vICMSUFDest", vICMSUFDest);
        v.field("vICMSUFRemet", vICMSUFRemet);
        v.field("vFCP", vFCP);
        v.field("vBCST", vBCST);
        v.field("vST", vST);
        v.field("vFCPST", vFCPST);
        v.field("vFCPSTRet", vFCPSTRet);
        v.field("vProd", vProd);
        v.field("vFrete", vFrete);
        v.field("vSeg", vSeg);
        v.field("vDesc", vDesc);
        v.field("vII", vII);
        v.field("vIPI", vIPI);
        v.field("vIPIDevol", vIPIDevol);
        v.field("vPIS", vPIS);
        v.field("vCOFINS", vCOFINS);
        v.field("vOutro", vOutro);
        v.field("vNF", vNF);
        v.field("vTotTrib", vTotTrib);
        v.field("vICMSMono", vICMSMono);
        v.field("vICMSMonoReten", vICMSMonoReten);
        v.field("vICMSMonoRet", vICMSMonoRet);
        v.field("qBCMono", qBCMono);
        v.field("qBCMonoReten", qBCMonoReten);
        v.field("qBCMonoRet", qBCMonoRet);
    }
};

// Totals of the service items. Its vPIS and vCOFINS are separate from the members of the same
// names in TICMSTot, and setting one pair leaves the other unchanged.
class TISSQNtot : public TFxAssignable<TISSQNtot> {
public:
    fixed4 vServ;
    fixed4 vBC;
    fixed4 vISS;
    fixed4 vPIS;
    fixed4 vCOFINS;
    // The only date among the totals; it is visited through v.date and stays 0 until assigned.
    TDateTime dCompet = 0;
    fixed4 vDeducao;
    fixed4 vOutro;
    fixed4 vDescIncond;
    fixed4 vDescCond;
    fixed4 vISSRet;
    // Starts at the "none" value, so a tax regime appears only once the caller chooses one.
    TpcnRegTribISSQN cRegTrib = RTISSNenhum;

    template <class V> void Visit(V &v) {
        v.field("vServ", vServ);
        v.field("vBC", vBC);
        v.field("vISS", vISS);
        v.field("vPIS", vPIS);
        v.field("vCOFINS", vCOFINS);
        v.date("dCompet", dCompet);
        v.field("vDeducao", vDeducao);
        v.field("vOutro", vOutro);
        v.field("vDescIncond", vDescIncond);
        v.field("vDescCond", vDescCond);
        v.field("vISSRet", vISSRet);
        v.field("cRegTrib", cRegTrib);
    }
};

// Federal taxes withheld.
class TretTrib : public TFxAssignable<TretTrib> {
public:
    fixed4 vRetPIS;
    fixed4 vRetCOFINS;
    fixed4 vRetCSLL;
    // The base on which vIRRF was withheld: 1000.00 here at a rate of 1.5 percent gives 15.00
    // there. The rate itself is not kept, and vBCRetPrev and vRetPrev are paired in the same way.
    fixed4 vBCIRRF;
    fixed4 vIRRF;
    fixed4 vBCRetPrev;
    fixed4 vRetPrev;

    template <class V> void Visit(V &v) {
        v.field("vRetPIS", vRetPIS);
        v.field("vRetCOFINS", vRetCOFINS);
        v.field("vRetCSLL", vRetCSLL);
        v.field("vBCIRRF", vBCIRRF);
        v.field("vIRRF", vIRRF);
        v.field("vBCRetPrev", vBCRetPrev);
        v.field("vRetPrev", vRetPrev);
    }
};

// A group with a single amount, kept as a class so that visitors get the ISTot level around vIS.
class TISTot : public TFxAssignable<TISTot> {
public:
    // The initializer is needed because a double member without one would start with an
    // indeterminate value.
    double vIS = 0;

    template <class V> void Visit(V &v) { v.field("vIS", vIS); }
};

// State part of IBS. Its vDif and vDevTrib have the same keys as in the municipal part, so only
// the enclosing group tells them apart.
class TgIBSUFTot : public TFxAssignable<TgIBSUFTot> {
public:
    double vDif = 0;
    double vDevTrib = 0;
    double vIBSUF = 0;

    template <class V> void Visit(V &v) {
        v.field("vDif", vDif);
        v.field("vDevTrib", vDevTrib);
        v.field("vIBSUF", vIBSUF);
    }
};

class TgIBSMunTot : public TFxAssignable<TgIBSMunTot> {
public:
    double vDif = 0;
    double vDevTrib = 0;
    double vIBSMun = 0;

    template <class V> void Visit(V &v) {
        v.field("vDif", vDif);
        v.field("vDevTrib", vDevTrib);
        v.field("vIBSMun", vIBSMun);
    }
};

class TgIBSTot : public TFxAssignable<TgIBSTot> {
public:
    TgIBSUFTot gIBSUFTot;
    TgIBSMunTot gIBSMunTot;
    // Stands for the state and municipal parts together: a vIBSUF of 10.00 and a vIBSMun of 2.00
    // belong with 12.00 here. The caller must keep the three in step.
    double vIBS = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;

    template <class V> void Visit(V &v) {
        // The keys of both parts drop the Tot ending of the member names.
        v.group("gIBSUF", gIBSUFTot);
        v.group("gIBSMun", gIBSMunTot);
        v.field("vIBS", vIBS);
        v.field("vCredPres", vCredPres);
        v.field("vCredPresCondSus", vCredPresCondSus);
    }
};

// Flat, unlike TgIBSTot, because CBS is a federal tax and has no state and municipal parts.
class TgCBSTot : public TFxAssignable<TgCBSTot> {
public:
    double vDif = 0;
    double vDevTrib = 0;
    double vCBS = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;

    template <class V> void Visit(V &v) {
        v.field("vDif", vDif);
        v.field("vDevTrib", vDevTrib);
        v.field("vCBS", vCBS);
        v.field("vCredPres", vCredPres);
        v.field("vCredPresCondSus", vCredPresCondSus);
    }
};

// Three IBS and CBS pairs, distinguished by the endings Mono, MonoReten and MonoRet, as with the
// ICMS members of TICMSTot. Each pair is kept separately, with no overall sum.
class TgMonoTot : public TFxAssignable<TgMonoTot> {
public:
    double vIBSMono = 0;
    double vCBSMono = 0;
    double vIBSMonoReten = 0;
    double vCBSMonoReten = 0;
    double vIBSMonoRet = 0;
    double vCBSMonoRet = 0;

    template <class V> void Visit(V &v) {
        v.field("vIBSMono", vIBSMono);
        v.field("vCBSMono", vCBSMono);
        v.field("vIBSMonoReten", vIBSMonoReten);
        v.field("vCBSMonoReten", vCBSMonoReten);
        v.field("vIBSMonoRet", vIBSMonoRet);
        v.field("vCBSMonoRet", vCBSMonoRet);
    }
};

// Credits reversed, held as positive or negative exactly as assigned; they are not subtracted from
// the vCredPres totals.
class TgEstornoCredTot : public TFxAssignable<TgEstornoCredTot> {
public:
    double vIBSEstCred = 0;
    double vCBSEstCred = 0;

    template <class V> void Visit(V &v) {
        v.field("vIBSEstCred", vIBSEstCred);
        v.field("vCBSEstCred", vCBSEstCred);
    }
};

class TIBSCBSTot : public TFxAssignable<TIBSCBSTot> {
public:
    // One base shared by both taxes, which is why it stands here and not inside gIBS or gCBS.
    double vBCIBSCBS = 0;
    TgIBSTot gIBS;
    TgCBSTot gCBS;
    TgMonoTot gMono;
    TgEstornoCredTot gEstornoCred;

    template <class V> void Visit(V &v) {
        v.field("vBCIBSCBS", vBCIBSCBS);
        v.group("gIBS", gIBS);
        v.group("gCBS", gCBS);
        v.group("gMono", gMono);
        v.group("gEstornoCred", gEstornoCred);
    }
};

class TTotal : public TFxAssignable<TTotal> {
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    TISTot ISTot;
    TIBSCBSTot IBSCBSTot;
    // A double outside the groups, separate from the fixed4 vNF in ICMSTot. Sums in binary
    // floating point can be slightly off (0.1 plus 0.2 is not exactly 0.3), so round to cents
    // before comparing the two.
    double vNFTot = 0;

    template <class V> void Visit(V &v) {
        v.group("ICMSTot", ICMSTot);
        v.group("ISSQNtot", ISSQNtot);
        v.group("retTrib", retTrib);
        v.group("ISTot", ISTot);
        v.group("IBSCBSTot", IBSCBSTot);
        v.field("vNFTot", vNFTot);
    }
};
