/*
 * Describes the goods of one item: codes, quantities, prices and the extra groups some kinds of
 * product need. TProd is the root and owns the rest by value, either as single groups such as comb
 * or as lists such as DI. Its Visit walks the members in declaration order and picks the visitor
 * call by kind: field for a plain value, date for a TDateTime, group for a nested object and list
 * for a collection. Some keys differ from the member names, so a visitor must go by the key.
 * Prices, quantities and totals are kept as assigned, with no calculation between them.
 */
#pragma once
// The product group of an item (prod) with its import, export, batch and product-specific groups.
// Plain data, never throws.
#include "EnumsProd.h"
#include "TDateTime.h"
#include "TFxAssignable.h"
#include "TFxCollection.h"
#include "decimal10.h"
#include "fixed4.h"

#include <QString>

// One addition of an import declaration. It is held in the adi list of its TDICollectionItem and
// is reached only through that list in the walk from TProd.
class TAdiCollectionItem : public TFxAssignable<TAdiCollectionItem> {
public:
    // Zero means no number was assigned; the position in the list does not fill in nAdicao or
    // nSeqAdi.
    int nAdicao = 0;
    int nSeqAdi = 0;
    QString cFabricante;
    fixed4 vDescDI;
    QString nDraw;

    template <class V> void Visit(V &v) {
        v.field("nAdicao", nAdicao);
        v.field("nSeqAdi", nSeqAdi);
        v.field("cFabricante", cFabricante);
        v.field("vDescDI", vDescDI);
        v.field("nDraw", nDraw);
    }
};
using TAdiCollection = TFxCollection<TAdiCollectionItem>;

// Import declaration (DI) of an imported item.
class TDICollectionItem : public TFxAssignable<TDICollectionItem> {
public:
    QString nDi;
    // Starts at 0 until a date is assigned, and goes to the visitor through v.date, so that it can
    // be handled apart from ordinary values.
    TDateTime dDi = 0;
    QString xLocDesemb;
    QString UFDesemb;
    TDateTime dDesemb = 0;
    // A new declaration already says sea transport, and tpIntermedio below says import on own
    // account. Code that reads other declarations must overwrite both, or these defaults remain.
    TpcnTipoViaTransp tpViaTransp = tvMaritima;
    fixed4 vAFRMM;
    TpcnTipoIntermedio tpIntermedio = tiContaPropria;
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    TAdiCollection adi;

    template <class V> void Visit(V &v) {
        v.field("nDi", nDi);
        v.date("dDi", dDi);
        v.field("xLocDesemb", xLocDesemb);
        v.field("UFDesemb", UFDesemb);
        v.date("dDesemb", dDesemb);
        v.field("tpViaTransp", tpViaTransp);
        v.field("vAFRMM", vAFRMM);
        v.field("tpIntermedio", tpIntermedio);
        v.field("CNPJ", CNPJ);
        v.field("UFTerceiro", UFTerceiro);
        v.field("cExportador", cExportador);
        // The second list level: a visitor handling the DI list meets this one inside each item,
        // so its list handling must work when nested.
        v.list("adi", adi);
    }
};
using TDICollection = TFxCollection<TDICollectionItem>;

// Ties the exported quantity to an export registration and to the key of the invoice under which
// the goods were received. It is a group of its own because a direct export can leave it empty
// while nDraw in the enclosing item is filled.
class TexportInd : public TFxAssignable<TexportInd> {
public:
    QString nRE;
    QString chNFe;
    fixed4 qExport;

    template <class V> void Visit(V &v) {
        v.field("nRE", nRE);
        v.field("chNFe", chNFe);
        v.field("qExport", qExport);
    }
};

class TdetExportCollectionItem : public TFxAssignable<TdetExportCollectionItem> {
public:
    QString nDraw;
    TexportInd exportInd;

    template <class V> void Visit(V &v) {
        v.field("nDraw", nDraw);
        // Announced to the visitor even when the three members of exportInd are empty; leaving out
        // an empty group is up to the visitor.
        v.group("exportInd", exportInd);
    }
};
using TdetExportCollection = TFxCollection<TdetExportCollectionItem>;

// Batch traceability (rastro).
class TrastroCollectionItem : public TFxAssignable<TrastroCollectionItem> {
public:
    QString nLote;
    // The quantity taken from this batch. An item of 100 units drawn from two batches needs two
    // entries, for example 60 and 40; nothing here compares their sum with the item quantity.
    fixed4 qLote;
    TDateTime dFab = 0;
    TDateTime dVal = 0;
    QString cAgreg;

    template <class V> void Visit(V &v) {
        v.field("nLote", nLote);
        v.field("qLote", qLote);
        v.date("dFab", dFab);
        v.date("dVal", dVal);
        v.field("cAgreg", cAgreg);
    }
};
using TrastroCollection = TFxCollection<TrastroCollectionItem>;

// New vehicle.
class TveicProd : public TFxAssignable<TveicProd> {
public:
    TpcnTipoOperacao tpOp = toOutros;
    QString chassi;
    QString cCor;
    QString xCor;
    // Power, displacement and the weights are texts, so they keep the digits, padding and
    // separators they were given. Code that calculates with them must convert them first.
    QString pot;
    QString cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    // As an int this code keeps no leading zero: 06 is stored as 6, so a writer that needs two
    // digits must pad it.
    int tpVeic = 0;
    int espVeic = 0;
    // The default is a real value, not "none": a vehicle whose VIN was never set reads as
    // remarked, and condVeic likewise reads as finished.
    TpcnVIN VIN = vinRemarcado;
    TpcnCondicaoVeiculo condVeic = cvAcabado;
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    TpcnTipoRestricao tpRest = trNenhuma;

    template <class V> void Visit(V &v) {
        v.field("tpOp", tpOp);
        v.field("chassi", chassi);
        v.field("cCor", cCor);
        v.field("xCor", xCor);
        v.field("pot", pot);
        v.field("cilin", cilin);
        v.field("pesoL", pesoL);
        v.field("pesoB", pesoB);
        v.field("nSerie", nSerie);
        v.field("tpComb", tpComb);
        v.field("nMotor", nMotor);
        v.field("CMT", CMT);
        v.field("dist", dist);
        v.field("anoMod", anoMod);
        v.field("anoFab", anoFab);
        v.field("tpPint", tpPint);
        v.field("tpVeic", tpVeic);
        v.field("espVeic", espVeic);
        v.field("VIN", VIN);
        v.field("condVeic", condVeic);
        v.field("cMod", cMod);
        v.field("cCorDENATRAN", cCorDENATRAN);
        v.field("lota", lota);
        v.field("tpRest", tpRest);
    }
};

// Medicine.
class TMedCollectionItem : public TFxAssignable<TMedCollectionItem> {
public:
    QString cProdANVISA;
    QString xMotivoIsencao;
    // The maximum price to the consumer, a ceiling that is independent of the price charged in
    // TProd::vUnCom.
    fixed4 vPMC;

    template <class V> void Visit(V &v) {
        v.field("cProdANVISA", cProdANVISA);
        v.field("xMotivoIsencao", xMotivoIsencao);
        v.field("vPMC", vPMC);
    }
};
using TMedCollection = TFxCollection<TMedCollectionItem>;

// Firearm.
class TArmaCollectionItem : public TFxAssignable<TArmaCollectionItem> {
public:
    // Starts as permitted use, so a weapon of restricted use must be marked explicitly.
    TpcnTipoArma tpArma = taUsoPermitido;
    QString nSerie;
    QString nCano;
    QString descr;

    template <class V> void Visit(V &v) {
        v.field("tpArma", tpArma);
        v.field("nSerie", nSerie);
        v.field("nCano", nCano);
        v.field("descr", descr);
    }
};
using TArmaCollection = TFxCollection<TArmaCollectionItem>;

// Charged by quantity: a qBCProd of 1000 at a vAliqProd of 0.05 gives a vCIDE of 50.00. The
// product is not formed here, so whoever changes one factor must also set vCIDE.
class TCIDE : public TFxAssignable<TCIDE> {
public:
    fixed4 qBCProd;
    fixed4 vAliqProd;
    fixed4 vCIDE;

    template <class V> void Visit(V &v) {
        v.field("qBCProd", qBCProd);
        v.field("vAliqProd", vAliqProd);
        v.field("vCIDE", vCIDE);
    }
};

// Pump meter readings of a fuel sale.
class Tencerrante : public TFxAssignable<Tencerrante> {
public:
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    // Readings before and after the sale: 1000 and 1040 mean 40 units were delivered. The
    // difference is not stored and the order of the two is not checked.
    fixed4 vEncIni;
    fixed4 vEncFin;

    template <class V> void Visit(V &v) {
        v.field("nBico", nBico);
        v.field("nBomba", nBomba);
        v.field("nTanque", nTanque);
        v.field("vEncIni", vEncIni);
        v.field("vEncFin", vEncFin);
    }
};

// One origin of the fuel. A blend from two states takes two entries, for example with a pOrig of
// 60 and 40, and the sum of the shares is not verified.
class TorigCombCollectionItem : public TFxAssignable<TorigCombCollectionItem> {
public:
    TindImport indImport = impNacional;
    // Numeric state code, where 0 means not assigned; other members of these classes, such as
    // UFCons, hold the state as text.
    int cUFOrig = 0;
    fixed4 pOrig;

    template <class V> void Visit(V &v) {
        v.field("indImport", indImport);
        v.field("cUFOrig", cUFOrig);
        v.field("pOrig", pOrig);
    }
};
using TorigCombCollection = TFxCollection<TorigCombCollectionItem>;

// Fuel.
class Tcomb : public TFxAssignable<Tcomb> {
public:
    QString cProdANP;
    QString descANP;
    fixed4 pGLP;
    fixed4 pGNn;
    fixed4 pGNi;
    fixed4 vPart;
    QString CODIF;
    fixed4 qTemp;
    QString UFCons;
    // CIDE and encerrante exist in every Tcomb, so their presence does not show that the levy or
    // the meter readings apply; only their contents can.
    TCIDE CIDE;
    Tencerrante encerrante;
    fixed4 pBio;
    TorigCombCollection origComb;

    template <class V> void Visit(V &v) {
        v.field("cProdANP", cProdANP);
        v.field("descANP", descANP);
        v.field("pGLP", pGLP);
        v.field("pGNn", pGNn);
        v.field("pGNi", pGNi);
        v.field("vPart", vPart);
        v.field("CODIF", CODIF);
        v.field("qTemp", qTemp);
        v.field("UFCons", UFCons);
        v.group("CIDE", CIDE);
        v.group("encerrante", encerrante);
        v.field("pBio", pBio);
        v.list("origComb", origComb);
    }
};

// Presumed ICMS credit of the item (gCred).
class TCredPresumidoCollectionItem : public TFxAssignable<TCredPresumidoCollectionItem> {
public:
    QString cCredPresumido;
    // Held in binary floating point, unlike the fixed4 amounts of TProd. A value such as 0.10 is
    // not exact here, so round before comparing it with a fixed4 amount or adding up many credits.
    double pCredPresumido = 0;
    double vCredPresumido = 0;

    template <class V> void Visit(V &v) {
        v.field("cCredPresumido", cCredPresumido);
        v.field("pCredPresumido", pCredPresumido);
        v.field("vCredPresumido", vCredPresumido);
    }
};
using TCredPresumidoCollection = TFxCollection<TCredPresumidoCollectionItem>;

// Tax-office product code of an invoice issued through the tax office's own form (NFF).
class TinfProdNFF : public TFxAssignable<TinfProdNFF> {
public:
    QString cProdFisco;
    QString cOperNFF;

    template <class V> void Visit(V &v) {
        v.field("cProdFisco", cProdFisco);
        v.field("cOperNFF", cOperNFF);
    }
};

// The packaging of the product, with its own quantity and unit, so it can differ from the
// commercial unit in uCom and the taxable unit in uTrib.
class TinfProdEmb : public TFxAssignable<TinfProdEmb> {
public:
    QString xEmb;
    fixed4 qVolEmb;
    QString uEmb;

    template <class V> void Visit(V &v) {
        v.field("xEmb", xEmb);
        v.field("qVolEmb", qVolEmb);
        v.field("uEmb", uEmb);
    }
};

// Carries two sets of code, unit, quantity and price: the commercial one (cEAN, uCom, qCom,
// vUnCom) and the taxable one (cEANTrib, uTrib, qTrib, vUnTrib). Ten boxes at 24.00 may be 120
// bottles at 2.00, both worth 240.00. Neither set is derived from the other, so a change to one
// must be carried to the other by the caller.
class TProd : public TFxAssignable<TProd> {
public:
    QString cProd;
    // Stays 0 until the caller numbers the item; adding it to a list does not set it here.
    int nItem = 0;
    QString cEAN;
    QString xProd;
    QString NCM;
    QString EXTIPI;
    QString CFOP;
    QString uCom;
    fixed4 qCom;
    // Unit prices have a type of their own because they need more decimals than amounts. With four
    // decimals 0.0012345678 would become 0.0012, and a million units would come to 1200.00 instead
    // of 1234.57.
    decimal10 vUnCom;
    // Not recalculated from qCom and vUnCom: changing the quantity from 10 to 12 at 2.50 leaves
    // 25.00 here until 30.00 is assigned.
    fixed4 vProd;
    QString cEANTrib;
    QString uTrib;
    fixed4 qTrib;
    decimal10 vUnTrib;
    fixed4 vFrete;
    fixed4 vSeg;
    fixed4 vDesc;
    fixed4 vOutro;
    // By default the item counts towards the document total; an item that must stay out needs
    // another value.
    TpcnIndicadorTotal IndTot = itSomaTotalNFe;
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TrastroCollection Rastro;
    // The vehicle, medicine, weapon and fuel members sit side by side, and nothing stops a caller
    // from filling several of them for the same item.
    TveicProd veicProd;
    TMedCollection med;
    TArmaCollection arma;
    Tcomb comb;
    QString nRECOPI;
    QString nFCI;
    // The elements are bare strings, not classes with a Visit, so a visitor's list function must
    // accept both kinds.
    TFxCollection<QString> NVE;
    QString CEST;
    // Starts at its "none" value, as do indBemMovelUsado and tpCredPresIBSZFM, so an unset code
    // can be told from a chosen one.
    TIndEscala indEscala = ieNenhum;
    QString CNPJFab;
    QString cBenef;
    QString cBarra;
    QString cBarraTrib;
    TCredPresumidoCollection CredPresumido;
    TindBemMovelUsado indBemMovelUsado = ibmNenhum;
    TtpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
    TinfProdNFF infProdNFF;
    TinfProdEmb infProdEmb;

    template <class V> void Visit(V &v) {
        v.field("cProd", cProd);
        v.field("nItem", nItem);
        v.field("cEAN", cEAN);
        v.field("xProd", xProd);
        v.field("NCM", NCM);
        v.field("EXTIPI", EXTIPI);
        v.field("CFOP", CFOP);
        v.field("uCom", uCom);
        v.field("qCom", qCom);
        v.field("vUnCom", vUnCom);
        v.field("vProd", vProd);
        v.field("cEANTrib", cEANTrib);
        v.field("uTrib", uTrib);
        v.field("qTrib", qTrib);
        v.field("vUnTrib", vUnTrib);
        v.field("vFrete", vFrete);
        v.field("vSeg", vSeg);
        v.field("vDesc", vDesc);
        v.field("vOutro", vOutro);
        // The key begins with a small letter, unlike the member; the same holds for rastro below.
        v.field("indTot", IndTot);
        v.list("DI", DI);
        v.field("xPed", xPed);
        v.field("nItemPed", nItemPed);
        v.list("detExport", detExport);
        v.list("rastro", Rastro);
        v.group("veicProd", veicProd);
        v.list("med", med);
        v.list("arma", arma);
        v.group("comb", comb);
        v.field("nRECOPI", nRECOPI);
        v.field("nFCI", nFCI);
        v.list("NVE", NVE);
        v.field("CEST", CEST);
        v.field("indEscala", indEscala);
        v.field("CNPJFab", CNPJFab);
        v.field("cBenef", cBenef);
        v.field("cBarra", cBarra);
        v.field("cBarraTrib", cBarraTrib);
        // Visited as gCred, although the member is called CredPresumido.
        v.list("gCred", CredPresumido);
        v.field("indBemMovelUsado", indBemMovelUsado);
        v.field("tpCredPresIBSZFM", tpCredPresIBSZFM);
        v.group("infProdNFF", infProdNFF);
        v.group("infProdEmb", infProdEmb);
    }
};
