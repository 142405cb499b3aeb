/*
 * Arranges one item's reform taxes as a tree. TIBSCBS at the top carries the situation and class
 * codes, then a branch for the ordinary tax, one for monophase fuel and several for credits and
 * adjustments; TgIS stands apart from that tree. The groups are value members, so none can be
 * missing: an unused one keeps its starting values and Visit hands it over all the same. No rate,
 * base or amount is calculated here, so the filling code keeps them in step.
 */
#pragma once
// Tax-reform groups of an item: IBS and CBS (IBSCBS) and the selective tax (IS). All values are
// binary floating values, as the reform's technical notes carry them. Plain data, never throws.
#include "EnumsProd.h"
#include "EnumsReforma.h"
#include "TDateTime.h"
#include "TFxAssignable.h"

#include <QString>

// Selective tax (IS).
class TgIS : public TFxAssignable<TgIS> {
public:
    QString CSTIS;
    QString cClassTribIS;
    // The = 0 matters on the doubles here: without it, a plainly declared object would hold
    // indeterminate numbers and Visit would pass them on.
    double vBCIS = 0;
    double pIS = 0;
    double pISEspec = 0;
    QString uTrib;
    double qTrib = 0;
    double vIS = 0;

    template <class V> void Visit(V &v) {
        v.field("CSTIS", CSTIS);
        v.field("cClassTribIS", cClassTribIS);
        v.field("vBCIS", vBCIS);
        v.field("pIS", pIS);
        v.field("pISEspec", pISEspec);
        v.field("uTrib", uTrib);
        v.field("qTrib", qTrib);
        v.field("vIS", vIS);
    }
};

// One type serves the state, municipal and CBS groups, so a change to its fields or tag names
// reaches all three.
class TgDif : public TFxAssignable<TgDif> {
public:
    double pDif = 0;
    double vDif = 0;

    template <class V> void Visit(V &v) {
        v.field("pDif", pDif);
        v.field("vDif", vDif);
    }
};

class TgDevTrib : public TFxAssignable<TgDevTrib> {
public:
    double vDevTrib = 0;

    template <class V> void Visit(V &v) { v.field("vDevTrib", vDevTrib); }
};

// The reduction and the resulting rate are stored separately. For a rate of 10 and a pRedAliq of
// 60 the caller stores 4 in pAliqEfet, and a later change of pRedAliq leaves that 4 in place.
class TgRed : public TFxAssignable<TgRed> {
public:
    double pRedAliq = 0;
    double pAliqEfet = 0;

    template <class V> void Visit(V &v) {
        v.field("pRedAliq", pRedAliq);
        v.field("pAliqEfet", pAliqEfet);
    }
};

// Visit goes from the rate through the three adjustment groups to the amount. A visitor that
// writes as it walks keeps this order, so moving a call moves the tag.
class TgIBSUF : public TFxAssignable<TgIBSUF> {
public:
    double pIBSUF = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBSUF = 0;

    template <class V> void Visit(V &v) {
        v.field("pIBSUF", pIBSUF);
        v.group("gDif", gDif);
        v.group("gDevTrib", gDevTrib);
        v.group("gRed", gRed);
        v.field("vIBSUF", vIBSUF);
    }
};

class TgIBSMun : public TFxAssignable<TgIBSMun> {
public:
    double pIBSMun = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBSMun = 0;

    template <class V> void Visit(V &v) {
        v.field("pIBSMun", pIBSMun);
        v.group("gDif", gDif);
        v.group("gDevTrib", gDevTrib);
        v.group("gRed", gRed);
        v.field("vIBSMun", vIBSMun);
    }
};

// gDif, gDevTrib and gRed have the same names here as in the two IBS groups, so a visitor that
// stores values by name needs the parent in its key, such as gCBS/gDif/vDif.
class TgCBS : public TFxAssignable<TgCBS> {
public:
    double pCBS = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vCBS = 0;

    template <class V> void Visit(V &v) {
        v.field("pCBS", pCBS);
        v.group("gDif", gDif);
        v.group("gDevTrib", gDevTrib);
        v.group("gRed", gRed);
        v.field("vCBS", vCBS);
    }
};

// What the regular regime would have charged, for operations under a special one.
class TgTribRegular : public TFxAssignable<TgTribRegular> {
public:
    // With cstNenhum an unfilled group can be told from one whose tax is really 0.
    TCSTIBSCBS CSTReg = cstNenhum;
    QString cClassTribReg;
    double pAliqEfetRegIBSUF = 0;
    double vTribRegIBSUF = 0;
    double pAliqEfetRegIBSMun = 0;
    double vTribRegIBSMun = 0;
    double pAliqEfetRegCBS = 0;
    double vTribRegCBS = 0;

    template <class V> void Visit(V &v) {
        v.field("CSTReg", CSTReg);
        v.field("cClassTribReg", cClassTribReg);
        v.field("pAliqEfetRegIBSUF", pAliqEfetRegIBSUF);
        v.field("vTribRegIBSUF", vTribRegIBSUF);
        v.field("pAliqEfetRegIBSMun", pAliqEfetRegIBSMun);
        v.field("vTribRegIBSMun", vTribRegIBSMun);
        v.field("pAliqEfetRegCBS", pAliqEfetRegCBS);
        v.field("vTribRegCBS", vTribRegCBS);
    }
};

// Tax that a government purchase would have carried without the purchase reduction.
class TgTribCompraGov : public TFxAssignable<TgTribCompraGov> {
public:
    // There is no code field beside these numbers, so an unfilled group and one holding only zeros
    // look alike.
    double pAliqIBSUF = 0;
    double vTribIBSUF = 0;
    double pAliqIBSMun = 0;
    double vTribIBSMun = 0;
    double pAliqCBS = 0;
    double vTribCBS = 0;

    template <class V> void Visit(V &v) {
        v.field("pAliqIBSUF", pAliqIBSUF);
        v.field("vTribIBSUF", vTribIBSUF);
        v.field("pAliqIBSMun", pAliqIBSMun);
        v.field("vTribIBSMun", vTribIBSMun);
        v.field("pAliqCBS", pAliqCBS);
        v.field("vTribCBS", vTribCBS);
    }
};

class TgIBSCBS : public TFxAssignable<TgIBSCBS> {
public:
    double vBC = 0;
    // Stored apart from its two parts: with 3 in vIBSUF and 2 in vIBSMun it still reads 0 until
    // the caller assigns 5.
    double vIBS = 0;
    TgIBSUF gIBSUF;
    TgIBSMun gIBSMun;
    TgCBS gCBS;
    TgTribRegular gTribRegular;
    TgTribCompraGov gTribCompraGov;

    template <class V> void Visit(V &v) {
        v.field("vBC", vBC);
        v.field("vIBS", vIBS);
        v.group("gIBSUF", gIBSUF);
        v.group("gIBSMun", gIBSMun);
        v.group("gCBS", gCBS);
        v.group("gTribRegular", gTribRegular);
        v.group("gTribCompraGov", gTribCompraGov);
    }
};

// Gives both rates first and then both amounts, unlike TgMonoReten and TgMonoRet, which finish IBS
// before they start CBS.
class TgMonoPadrao : public TFxAssignable<TgMonoPadrao> {
public:
    double qBCMono = 0;
    double adRemIBS = 0;
    double adRemCBS = 0;
    double vIBSMono = 0;
    double vCBSMono = 0;

    template <class V> void Visit(V &v) {
        v.field("qBCMono", qBCMono);
        v.field("adRemIBS", adRemIBS);
        v.field("adRemCBS", adRemCBS);
        v.field("vIBSMono", vIBSMono);
        v.field("vCBSMono", vCBSMono);
    }
};

// Easily confused with TgMonoRet, which has the same shape: the tags here end in Reten, there in
// Ret.
class TgMonoReten : public TFxAssignable<TgMonoReten> {
public:
    double qBCMonoReten = 0;
    double adRemIBSReten = 0;
    double vIBSMonoReten = 0;
    double adRemCBSReten = 0;
    double vCBSMonoReten = 0;

    template <class V> void Visit(V &v) {
        v.field("qBCMonoReten", qBCMonoReten);
        v.field("adRemIBSReten", adRemIBSReten);
        v.field("vIBSMonoReten", vIBSMonoReten);
        v.field("adRemCBSReten", adRemCBSReten);
        v.field("vCBSMonoReten", vCBSMonoReten);
    }
};

class TgMonoRet : public TFxAssignable<TgMonoRet> {
public:
    double qBCMonoRet = 0;
    double adRemIBSRet = 0;
    double vIBSMonoRet = 0;
    double adRemCBSRet = 0;
    double vCBSMonoRet = 0;

    template <class V> void Visit(V &v) {
        v.field("qBCMonoRet", qBCMonoRet);
        v.field("adRemIBSRet", adRemIBSRet);
        v.field("vIBSMonoRet", vIBSMonoRet);
        v.field("adRemCBSRet", adRemCBSRet);
        v.field("vCBSMonoRet", vCBSMonoRet);
    }
};

// Has percentages and amounts but no quantity, unlike the other three monophase groups.
class TgMonoDif : public TFxAssignable<TgMonoDif> {
public:
    double pDifIBS = 0;
    double vIBSMonoDif = 0;
    double pDifCBS = 0;
    double vCBSMonoDif = 0;

    template <class V> void Visit(V &v) {
        v.field("pDifIBS", pDifIBS);
        v.field("vIBSMonoDif", vIBSMonoDif);
        v.field("pDifCBS", pDifCBS);
        v.field("vCBSMonoDif", vCBSMonoDif);
    }
};

// Monophase fuel IBS/CBS.
class TgIBSCBSMono : public TFxAssignable<TgIBSCBSMono> {
public:
    TgMonoPadrao gMonoPadrao;
    TgMonoReten gMonoReten;
    TgMonoRet gMonoRet;
    TgMonoDif gMonoDif;
    // The totals do not follow the groups: setting vIBSMono to 7 leaves this at 0 until it is
    // assigned.
    double vTotIBSMonoItem = 0;
    double vTotCBSMonoItem = 0;

    template <class V> void Visit(V &v) {
        v.group("gMonoPadrao", gMonoPadrao);
        v.group("gMonoReten", gMonoReten);
        v.group("gMonoRet", gMonoRet);
        v.group("gMonoDif", gMonoDif);
        v.field("vTotIBSMonoItem", vTotIBSMonoItem);
        v.field("vTotCBSMonoItem", vTotCBSMonoItem);
    }
};

// gAjusteCompet uses the tags vIBS and vCBS too, so only the enclosing group tells them apart.
class TgTransfCred : public TFxAssignable<TgTransfCred> {
public:
    double vIBS = 0;
    double vCBS = 0;

    template <class V> void Visit(V &v) {
        v.field("vIBS", vIBS);
        v.field("vCBS", vCBS);
    }
};

// competApur is a month: the first day of it, written as YYYY-MM.
class TgAjusteCompet : public TFxAssignable<TgAjusteCompet> {
public:
    TDateTime competApur = 0;
    double vIBS = 0;
    double vCBS = 0;

    template <class V> void Visit(V &v) {
        // The call gives no hint that this is a month, so a visitor that writes full dates
        // elsewhere has to recognise the name competApur.
        v.date("competApur", competApur);
        v.field("vIBS", vIBS);
        v.field("vCBS", vCBS);
    }
};

class TgEstornoCred : public TFxAssignable<TgEstornoCred> {
public:
    double vIBSEstCred = 0;
    double vCBSEstCred = 0;

    template <class V> void Visit(V &v) {
        v.field("vIBSEstCred", vIBSEstCred);
        v.field("vCBSEstCred", vCBSEstCred);
    }
};

// Serves both taxes with neutral tag names; the group it sits in, gIBSCredPres or gCBSCredPres,
// says whose credit it is.
class TgCredPres : public TFxAssignable<TgCredPres> {
public:
    double pCredPres = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;

    template <class V> void Visit(V &v) {
        v.field("pCredPres", pCredPres);
        v.field("vCredPres", vCredPres);
        v.field("vCredPresCondSus", vCredPresCondSus);
    }
};

class TgCredPresOper : public TFxAssignable<TgCredPresOper> {
public:
    double vBCCredPres = 0;
    QString cCredPres;
    TgCredPres gIBSCredPres;
    TgCredPres gCBSCredPres;

    template <class V> void Visit(V &v) {
        v.field("vBCCredPres", vBCCredPres);
        v.field("cCredPres", cCredPres);
        v.group("gIBSCredPres", gIBSCredPres);
        v.group("gCBSCredPres", gCBSCredPres);
    }
};

class TgCredPresIBSZFM : public TFxAssignable<TgCredPresIBSZFM> {
public:
    TDateTime competApur = 0;
    // Separates an unfilled group from one with a credit of zero.
    TtpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
    double vCredPresIBSZFM = 0;

    template <class V> void Visit(V &v) {
        v.date("competApur", competApur);
        v.field("tpCredPresIBSZFM", tpCredPresIBSZFM);
        v.field("vCredPresIBSZFM", vCredPresIBSZFM);
    }
};

// The whole tax group of the item, not to be mixed up with TgIBSCBS, which is only its branch for
// base, rates and amounts. Filling one branch does not clear the others, so reusing an object for
// another item calls for a reset first, for example Assign from a new TIBSCBS.
class TIBSCBS : public TFxAssignable<TIBSCBS> {
public:
    TCSTIBSCBS CST = cstNenhum;
    QString cClassTrib;
    TindDoacao indDoacao = idoNenhum;
    TgIBSCBS gIBSCBS;
    TgIBSCBSMono gIBSCBSMono;
    TgTransfCred gTransfCred;
    TgAjusteCompet gAjusteCompet;
    TgEstornoCred gEstornoCred;
    TgCredPresOper gCredPresOper;
    TgCredPresIBSZFM gCredPresIBSZFM;

    template <class V> void Visit(V &v) {
        // The codes come ahead of the groups, so a visitor knows the situation before it meets the
        // branches.
        v.field("CST", CST);
        v.field("cClassTrib", cClassTrib);
        v.field("indDoacao", indDoacao);
        v.group("gIBSCBS", gIBSCBS);
        v.group("gIBSCBSMono", gIBSCBSMono);
        v.group("gTransfCred", gTransfCred);
        v.group("gAjusteCompet", gAjusteCompet);
        v.group("gEstornoCred", gEstornoCred);
        v.group("gCredPresOper", gCredPresOper);
        v.group("gCredPresIBSZFM", gCredPresIBSZFM);
    }
};
