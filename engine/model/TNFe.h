#pragma once
// One NF-e of model 55, layout 4.00, in memory. Every group is a member that always exists (an
// unused group is simply empty) and every list owns its items. The model validates and computes
// nothing; the only error it raises is EArgumentOutOfRangeException when a list is indexed out of
// range.
#include "TAgropecuario.h"
#include "TCana.h"
#include "TCobr.h"
#include "TDest.h"
#include "TDet.h"
#include "TGruposComplementares.h"
#include "TIde.h"
#include "TInfAdic.h"
#include "TPag.h"
#include "TProcNFe.h"
#include "TTotal.h"
#include "TTransp.h"

class TinfNFe : public TFxAssignable<TinfNFe> {
public:
    QString ID; // "NFe" followed by the 44-digit access key, written by the XML writer
    double Versao = 0;

    template <class V> void Visit(V &v) {
        v.field("Id", ID);
        v.field("versao", Versao);
    }
};

class TNFe : public TFxAssignable<TNFe> {
public:
    TNFe();

    TinfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TSignature Signature;
    TProcNFe procNFe;
    TautXMLCollection autXML;
    TinfNFeSupl infNFeSupl;
    TinfRespTec infRespTec;
    TinfSolicNFF infSolicNFF;
    TAgropecuario agropecuario;
    TinfPAA infPAA;

    template <class V> void Visit(V &v) {
        v.group("infNFe", infNFe);
        v.group("ide", Ide);
        v.group("emit", Emit);
        v.group("avulsa", Avulsa);
        v.group("dest", Dest);
        v.group("retirada", Retirada);
        v.group("entrega", Entrega);
        v.list("det", Det);
        v.group("total", Total);
        v.group("transp", Transp);
        v.group("cobr", Cobr);
        v.list("pag", pag);
        v.field("vTroco", pag.vTroco);
        v.group("infIntermed", infIntermed);
        v.group("infAdic", InfAdic);
        v.group("exporta", exporta);
        v.group("compra", compra);
        v.group("cana", cana);
        v.group("Signature", Signature);
        v.group("procNFe", procNFe);
        v.list("autXML", autXML);
        v.group("infNFeSupl", infNFeSupl);
        v.group("infRespTec", infRespTec);
        v.group("infSolicNFF", infSolicNFF);
        v.group("agropecuario", agropecuario);
        v.group("infPAA", infPAA);
    }
};
