#pragma once
// A free observation with its field name: obsCont and obsFisco of an item and of infAdic.
// Plain data, never throws.
#include "TFxAssignable.h"
#include "TFxCollection.h"

#include <QString>

class TobsContCollectionItem : public TFxAssignable<TobsContCollectionItem> {
public:
    QString xCampo;
    QString xTexto;

    template <class V> void Visit(V &v) {
        v.field("xCampo", xCampo);
        v.field("xTexto", xTexto);
    }
};
using TobsFiscoCollectionItem = TobsContCollectionItem;
using TobsContCollection = TFxCollection<TobsContCollectionItem>;
using TobsFiscoCollection = TFxCollection<TobsFiscoCollectionItem>;
