#pragma once
// One item of the event batch: what is sent, its signature record, and the answer to it.
#include "TInfEvento.h"
#include "TProcNFe.h"
#include "TRetInfEvento.h"

class TInfEventoCollectionItem {
public:
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
};
