/*
 * Keeps a list of defensivo entries beside one transit guide, both held by value, so copying the
 * parent copies them too. Filling one does not clear the other, and Visit hands over the list
 * first, leaving it to the visitor to walk the entries.
 */
#pragma once
// Agricultural products (agropecuario): pesticide prescriptions or an animal/plant transit guide.
// This system never fills it. Plain data, never throws.
#include "EnumsTransp.h"
#include "TFxAssignable.h"
#include "TFxCollection.h"

#include <QString>

class TdefensivoCollectionItem : public TFxAssignable<TdefensivoCollectionItem> {
public:
    QString nReceituario;
    QString CPFRespTec;

    template <class V> void Visit(V &v) {
        v.field("nReceituario", nReceituario);
        v.field("CPFRespTec", CPFRespTec);
    }
};
using TdefensivoCollection = TFxCollection<TdefensivoCollectionItem>;

class TguiaTransito : public TFxAssignable<TguiaTransito> {
public:
    // Starting value: with the texts still empty it shows an unfilled guide, since the group
    // itself can't be absent.
    TtpGuia tpGuia = tgNenhum;
    QString UFGuia;
    QString serieGuia;
    QString nGuia;

    template <class V> void Visit(V &v) {
        v.field("tpGuia", tpGuia);
        v.field("UFGuia", UFGuia);
        v.field("serieGuia", serieGuia);
        v.field("nGuia", nGuia);
    }
};

class TAgropecuario : public TFxAssignable<TAgropecuario> {
public:
    TdefensivoCollection defensivo;
    TguiaTransito guiaTransito;

    template <class V> void Visit(V &v) {
        v.list("defensivo", defensivo);
        v.group("guiaTransito", guiaTransito);
    }
};
