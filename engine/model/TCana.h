/*
 * Stores a cane supply as daily quantities, deductions and totals. The totals are independent
 * fields: adding a day or a deduction leaves them untouched, so the filling code sets both sides.
 */
#pragma once
// Sugar-cane supply (cana); this system never fills it. Plain data, never throws.
#include "TFxAssignable.h"
#include "TFxCollection.h"
#include "fixed4.h"

#include <QString>

class TforDiaCollectionItem : public TFxAssignable<TforDiaCollectionItem> {
public:
    // Zero is no calendar day, so it marks an entry that Add appended but nobody has filled yet.
    int dia = 0;
    double qtde = 0;

    template <class V> void Visit(V &v) {
        v.field("dia", dia);
        v.field("qtde", qtde);
    }
};
using TforDiaCollection = TFxCollection<TforDiaCollectionItem>;

class TdeducCollectionItem : public TFxAssignable<TdeducCollectionItem> {
public:
    QString xDed;
    fixed4 vDed;

    template <class V> void Visit(V &v) {
        v.field("xDed", xDed);
        v.field("vDed", vDed);
    }
};
using TdeducCollection = TFxCollection<TdeducCollectionItem>;

class TCana : public TFxAssignable<TCana> {
public:
    QString safra;
    QString ref;
    TforDiaCollection fordia;
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TdeducCollection deduc;
    fixed4 vFor;
    fixed4 vTotDed;
    fixed4 vLiqFor;

    template <class V> void Visit(V &v) {
        v.field("safra", safra);
        v.field("ref", ref);
        // The name handed over is forDia though the member is fordia; renaming the member must
        // leave the string alone.
        v.list("forDia", fordia);
        v.field("qTotMes", qTotMes);
        v.field("qTotAnt", qTotAnt);
        v.field("qTotGer", qTotGer);
        v.list("deduc", deduc);
        v.field("vFor", vFor);
        v.field("vTotDed", vTotDed);
        v.field("vLiqFor", vLiqFor);
    }
};
