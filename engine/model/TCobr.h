/*
 * Pairs one invoice with a list of instalments, and a visitor meets fat before dup. Nothing here
 * ties the vDup amounts to vLiq, so code that changes one side updates the other.
 */
#pragma once
// Billing (cobr): the invoice (fat) and its instalments (dup). Plain data, never throws.
#include "TDateTime.h"
#include "TFxAssignable.h"
#include "TFxCollection.h"
#include "fixed4.h"

#include <QString>

class TFat : public TFxAssignable<TFat> {
public:
    QString nFat;
    fixed4 vOrig;
    fixed4 vDesc;
    fixed4 vLiq;

    template <class V> void Visit(V &v) {
        v.field("nFat", nFat);
        v.field("vOrig", vOrig);
        v.field("vDesc", vDesc);
        v.field("vLiq", vLiq);
    }
};

class TDupCollectionItem : public TFxAssignable<TDupCollectionItem> {
public:
    QString nDup;
    TDateTime dVenc = 0;
    fixed4 vDup;

    template <class V> void Visit(V &v) {
        v.field("nDup", nDup);
        // Goes through date, not field, so that a visitor can format it apart from plain numbers.
        v.date("dVenc", dVenc);
        v.field("vDup", vDup);
    }
};
using TDupCollection = TFxCollection<TDupCollectionItem>;

class TCobr : public TFxAssignable<TCobr> {
public:
    TFat Fat;
    TDupCollection Dup;

    template <class V> void Visit(V &v) {
        v.group("fat", Fat);
        v.list("dup", Dup);
    }
};
