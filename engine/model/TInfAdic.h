#pragma once
// Additional information (infAdic): texts for the tax office and the recipient, observations and
// referenced processes. Plain data, never throws.
#include "EnumsTransp.h"
#include "TObs.h"

class TprocRefCollectionItem : public TFxAssignable<TprocRefCollectionItem> {
public:
    QString nProc;
    TpcnIndicadorProcesso indProc = iprSEFAZ;
    TpcnTipoAtoConcessorio tpAto = tacNenhum;

    template <class V> void Visit(V &v) {
        v.field("nProc", nProc);
        v.field("indProc", indProc);
        v.field("tpAto", tpAto);
    }
};
using TprocRefCollection = TFxCollection<TprocRefCollectionItem>;

class TInfAdic : public TFxAssignable<TInfAdic> {
public:
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;

    template <class V> void Visit(V &v) {
        v.field("infAdFisco", infAdFisco);
        v.field("infCpl", infCpl);
        v.list("obsCont", obsCont);
        v.list("obsFisco", obsFisco);
        v.list("procRef", procRef);
    }
};
