/*
 * Holds the freight part of the model as nested value classes, with TTransp at the top owning the
 * carrier, the withheld tax, the truck, and the lists of volumes and trailers. Every class
 * describes itself through a Visit template that passes each member, by non-const reference and
 * under a text name, to a visitor, which can therefore read or fill it. TTransp and
 * TVolCollectionItem also hand over nested parts, so one call on TTransp lets a visitor reach the
 * whole tree, down to the seals of a volume.
 */
#pragma once
// Transport (transp): carrier, withheld ICMS on freight, vehicles and volumes. Plain data, never
// throws.
#include "EnumsTransp.h"
#include "TFxAssignable.h"
#include "TFxCollection.h"
#include "fixed4.h"

#include <QString>

class TTransporta : public TFxAssignable<TTransporta> {
public:
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;

    template <class V> void Visit(V &v) {
        v.field("CNPJCPF", CNPJCPF);
        v.field("xNome", xNome);
        v.field("IE", IE);
        v.field("xEnder", xEnder);
        v.field("xMun", xMun);
        v.field("UF", UF);
    }
};

// ICMS withheld on the transport service.
class TretTransp : public TFxAssignable<TretTransp> {
public:
    // The four fixed4 members start at zero by themselves and hold ten-thousandths: 12.5 is kept
    // as a count of 125000.
    fixed4 vServ;
    fixed4 vBCRet;
    fixed4 pICMSRet;
    fixed4 vICMSRet;
    QString CFOP;
    int cMunFG = 0;

    template <class V> void Visit(V &v) {
        v.field("vServ", vServ);
        v.field("vBCRet", vBCRet);
        v.field("pICMSRet", pICMSRet);
        v.field("vICMSRet", vICMSRet);
        v.field("CFOP", CFOP);
        v.field("cMunFG", cMunFG);
    }
};

// A road vehicle: the truck (veicTransp) or a trailer (reboque).
class TveicTransp : public TFxAssignable<TveicTransp> {
public:
    QString placa;
    QString UF;
    QString RNTC;

    template <class V> void Visit(V &v) {
        v.field("placa", placa);
        v.field("UF", UF);
        v.field("RNTC", RNTC);
    }
};
using TReboqueCollectionItem = TveicTransp;
using TReboqueCollection = TFxCollection<TReboqueCollectionItem>;

class TLacresCollectionItem : public TFxAssignable<TLacresCollectionItem> {
public:
    QString nLacre;

    template <class V> void Visit(V &v) { v.field("nLacre", nLacre); }
};
using TLacresCollection = TFxCollection<TLacresCollectionItem>;

class TVolCollectionItem : public TFxAssignable<TVolCollectionItem> {
public:
    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    // Text read through fixed4::fromText is rounded to four decimals, halves to even: 1.00005
    // becomes 1.0000 and 1.00015 becomes 1.0002.
    fixed4 pesoL;
    fixed4 pesoB;
    TLacresCollection Lacres;

    template <class V> void Visit(V &v) {
        v.field("qVol", qVol);
        v.field("esp", esp);
        v.field("marca", marca);
        v.field("nVol", nVol);
        v.field("pesoL", pesoL);
        v.field("pesoB", pesoB);
        // The visitor sees the text name, not the member's: here it is lower case while the member
        // is Lacres, so renaming one does not rename the other.
        v.list("lacres", Lacres);
    }
};
using TVolCollection = TFxCollection<TVolCollectionItem>;

class TTransp : public TFxAssignable<TTransp> {
public:
    // A new object already carries this mode; there is no separate unset state in the member.
    TpcnModalidadeFrete modFrete = mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TReboqueCollection Reboque;
    QString vagao;
    QString balsa;

    // A visitor for this class needs three operations: field for single values, group for one
    // nested object and list for a collection. It receives them in the order written here.
    template <class V> void Visit(V &v) {
        v.field("modFrete", modFrete);
        v.group("transporta", Transporta);
        v.group("retTransp", retTransp);
        v.group("veicTransp", veicTransp);
        v.list("vol", Vol);
        v.list("reboque", Reboque);
        v.field("vagao", vagao);
        v.field("balsa", balsa);
    }
};
