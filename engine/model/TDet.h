#pragma once
// One item of the document (det): product, taxes, returned tax and the item's observations.
// Plain data, never throws.
#include "TImposto.h"
#include "TObs.h"
#include "TProd.h"

// Document and item the current item refers to (tax-reform extension).
class TDFeReferenciado : public TFxAssignable<TDFeReferenciado> {
public:
    QString chaveAcesso;
    int nItem = 0;

    template <class V> void Visit(V &v) {
        v.field("chaveAcesso", chaveAcesso);
        v.field("nItem", nItem);
    }
};

class TDetCollectionItem : public TFxAssignable<TDetCollectionItem> {
public:
    TProd Prod;
    TImposto Imposto;
    fixed4 pDevol;
    fixed4 vIPIDevol;
    QString infAdProd;
    TobsContCollectionItem obsCont;
    TobsFiscoCollectionItem obsFisco;
    fixed4 vItem;
    TDFeReferenciado DFeReferenciado;

    template <class V> void Visit(V &v) {
        v.group("prod", Prod);
        v.group("imposto", Imposto);
        v.field("pDevol", pDevol);
        v.field("vIPIDevol", vIPIDevol);
        v.field("infAdProd", infAdProd);
        v.group("obsCont", obsCont);
        v.group("obsFisco", obsFisco);
        v.field("vItem", vItem);
        v.group("DFeReferenciado", DFeReferenciado);
    }
};
using TDetCollection = TFxCollection<TDetCollectionItem>;
