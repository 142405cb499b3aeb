/*
 * Keeps the payments of a document as a list of items and the change as one value beside that
 * list. An item passes its own members to a visitor through Visit; the collection has no Visit, so
 * TNFe visits the list first and then vTroco as a field of its own.
 */
#pragma once
// Payments (pag): one item per detPag, and the change given (vTroco). Plain data, never throws.
#include "EnumsIde.h"
#include "EnumsTransp.h"
#include "TDateTime.h"
#include "TFxAssignable.h"
#include "TFxCollection.h"
#include "fixed4.h"

#include <QString>

class TpagCollectionItem : public TFxAssignable<TpagCollectionItem> {
public:
    // A new item counts as cash until another means is set.
    TpcnFormaPagamento tPag = fpDinheiro;
    QString xPag;
    fixed4 vPag;
    TtpIntegra tpIntegra = tiNaoInformado;
    QString CNPJ;
    TpcnBandeiraCartao tBand = bcNenhum;
    QString cAut;
    TpcnIndicadorPagamento indPag = ipNenhum;
    TDateTime dPag = 0;
    QString CNPJPag;
    QString UFPag;
    QString CNPJReceb;
    QString idTermPag;

    template <class V> void Visit(V &v) {
        v.field("tPag", tPag);
        v.field("xPag", xPag);
        v.field("vPag", vPag);
        v.field("tpIntegra", tpIntegra);
        v.field("CNPJ", CNPJ);
        v.field("tBand", tBand);
        v.field("cAut", cAut);
        v.field("indPag", indPag);
        v.date("dPag", dPag);
        v.field("CNPJPag", CNPJPag);
        v.field("UFPag", UFPag);
        v.field("CNPJReceb", CNPJReceb);
        v.field("idTermPag", idTermPag);
    }
};

class TpagCollection : public TFxCollection<TpagCollectionItem> {
public:
    // Paying 100.00 for goods of 87.50 takes one item with a vPag of 100.00 and 12.50 here. A
    // further member added to this class would also need its own line in TNFe::Visit.
    fixed4 vTroco;

    // The copy assignment of this class copies the list and vTroco together, so the change stays
    // with its payments.
    void Assign(const TpagCollection &source) { *this = source; }
};
