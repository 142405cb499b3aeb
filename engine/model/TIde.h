/*
 * Identifies a document and points to the earlier ones it refers to. TIde owns the lists NFref and
 * gPagAntecipado, whose entries are appended and then filled in place, while gCompraGov is a
 * single group held by value. Visit does not enter lists or groups itself; the visitor does so by
 * calling their Visit. As Visit is not const, a visitor can fill the fields as well as read them.
 */
#pragma once
// The document header (ide) and its references to other documents. Plain data, never throws.
// Every model class offers Visit(v): it hands each field, group and list with its layout name to
// the visitor v (v.field, v.date, v.group, v.list), so tools can walk the model without a copy of
// its shape.
#include "EnumsIde.h"
#include "TDateTime.h"
#include "TFxAssignable.h"
#include "TFxCollection.h"

#include <QString>

// Reference to a paper invoice of model 1 or 1A.
class TRefNF : public TFxAssignable<TRefNF> {
public:
    int cUF = 0;
    // Text keeps a leading zero: 0905 as an int would become 905.
    QString AAMM;
    QString CNPJ;
    // A number here, text in TRefNFP and an enum in TRefECF, so a visitor must accept the tag
    // modelo in three types.
    int modelo = 0;
    int serie = 0;
    int nNF = 0;

    template <class V> void Visit(V &v) {
        v.field("cUF", cUF);
        v.field("AAMM", AAMM);
        v.field("CNPJ", CNPJ);
        v.field("modelo", modelo);
        v.field("serie", serie);
        v.field("nNF", nNF);
    }
};

// Reference to a rural producer's invoice.
class TRefNFP : public TFxAssignable<TRefNFP> {
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString modelo;
    int serie = 0;
    int nNF = 0;

    template <class V> void Visit(V &v) {
        v.field("cUF", cUF);
        v.field("AAMM", AAMM);
        v.field("CNPJCPF", CNPJCPF);
        v.field("IE", IE);
        v.field("modelo", modelo);
        v.field("serie", serie);
        v.field("nNF", nNF);
    }
};

// Reference to a fiscal-printer coupon.
class TRefECF : public TFxAssignable<TRefECF> {
public:
    TpcnECFModRef modelo = ECFModRefVazio;
    QString nECF;
    QString nCOO;

    template <class V> void Visit(V &v) {
        v.field("modelo", modelo);
        v.field("nECF", nECF);
        v.field("nCOO", nCOO);
    }
};

// One entry has room for six kinds of reference, and setting one does not clear the others. Append
// a new entry for each referenced document instead of refilling an old one.
class TNFrefCollectionItem : public TFxAssignable<TNFrefCollectionItem> {
public:
    QString refNFe;
    QString refNFeSig;
    QString refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;

    template <class V> void Visit(V &v) {
        v.field("refNFe", refNFe);
        v.field("refNFeSig", refNFeSig);
        v.field("refCTe", refCTe);
        v.group("RefNF", RefNF);
        v.group("RefECF", RefECF);
        v.group("RefNFP", RefNFP);
    }
};
using TNFrefCollection = TFxCollection<TNFrefCollectionItem>;

// Government purchase of the tax-reform extension.
class TgCompraGov : public TFxAssignable<TgCompraGov> {
public:
    TtpEnteGov tpEnteGov = tegNenhum;
    double pRedutor = 0;
    TtpOperGov tpOperGov = togNenhum;

    template <class V> void Visit(V &v) {
        v.field("tpEnteGov", tpEnteGov);
        v.field("pRedutor", pRedutor);
        v.field("tpOperGov", tpOperGov);
    }
};

// A class around a single key, because a list item needs its own Visit to hand out the refNFe tag.
class TgPagAntecipadoCollectionItem : public TFxAssignable<TgPagAntecipadoCollectionItem> {
public:
    QString refNFe;

    template <class V> void Visit(V &v) { v.field("refNFe", refNFe); }
};
using TgPagAntecipadoCollection = TFxCollection<TgPagAntecipadoCollectionItem>;

class TIde : public TFxAssignable<TIde> {
public:
    int cUF = 0;
    // Held as a number, so 00012345 becomes 12345 and needs padding to eight digits where the
    // fixed width counts, as in the access key.
    int cNF = 0;
    QString natOp;
    TpcnIndicadorPagamento indPag = ipVista;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    TDateTime dEmi = 0;
    TDateTime dSaiEnt = 0;
    // Separate from dSaiEnt though also handed over by v.date; changing one does not move the
    // other.
    TDateTime hSaiEnt = 0;
    TTipoNFe tpNF = tnEntrada;
    TpcnDestinoOperacao idDest = doInterna;
    int cMunFG = 0;
    TNFrefCollection NFref;
    TFxTipoImpressao tpImp = tiSemGeracao;
    TFxTipoEmissao tpEmis = teNormal;
    // Not derived here: after a change to serie or nNF it keeps the old digit until it is set
    // again.
    int cDV = 0;
    // Starts in production, so code that issues test documents must set it explicitly.
    TFxTipoAmbiente tpAmb = taProducao;
    TpcnFinalidadeNFe finNFe = fnNormal;
    TpcnConsumidorFinal indFinal = cfNao;
    TpcnPresencaComprador indPres = pcNao;
    TindIntermed indIntermed = iiNenhum;
    TFxProcessoEmissao procEmi = peAplicativoContribuinte;
    QString verProc;
    TDateTime dhCont = 0;
    QString xJust;
    int cMunFGIBS = 0;
    TtpNFDebito tpNFDebito = tndNenhum;
    TtpNFCredito tpNFCredito = tncNenhum;
    TgCompraGov gCompraGov;
    TgPagAntecipadoCollection gPagAntecipado;
    TDateTime dPrevEntrega = 0;

    template <class V> void Visit(V &v) {
        v.field("cUF", cUF);
        v.field("cNF", cNF);
        v.field("natOp", natOp);
        v.field("indPag", indPag);
        v.field("modelo", modelo);
        v.field("serie", serie);
        v.field("nNF", nNF);
        v.date("dEmi", dEmi);
        v.date("dSaiEnt", dSaiEnt);
        v.date("hSaiEnt", hSaiEnt);
        v.field("tpNF", tpNF);
        v.field("idDest", idDest);
        v.field("cMunFG", cMunFG);
        // The list comes in the middle of the header's own fields, so a visitor has to return to
        // the header level afterwards for tpImp and the rest.
        v.list("NFref", NFref);
        v.field("tpImp", tpImp);
        v.field("tpEmis", tpEmis);
        v.field("cDV", cDV);
        v.field("tpAmb", tpAmb);
        v.field("finNFe", finNFe);
        v.field("indFinal", indFinal);
        v.field("indPres", indPres);
        v.field("indIntermed", indIntermed);
        v.field("procEmi", procEmi);
        v.field("verProc", verProc);
        v.date("dhCont", dhCont);
        v.field("xJust", xJust);
        v.field("cMunFGIBS", cMunFGIBS);
        v.field("tpNFDebito", tpNFDebito);
        v.field("tpNFCredito", tpNFCredito);
        v.group("gCompraGov", gCompraGov);
        v.list("gPagAntecipado", gPagAntecipado);
        v.date("dPrevEntrega", dPrevEntrega);
    }
};
