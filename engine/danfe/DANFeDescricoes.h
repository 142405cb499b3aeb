#pragma once
// Printed names of codes the DANFE shows as words: payment kinds, freight modes and state codes.
// Throws nothing.
#include "EnumsTransp.h"

#include <QString>

class TpagCollectionItem;

class DANFeDescricoes {
public:
    // The published name of the payment kind; xPag for "other" when it is given.
    static QString Pagamento(const TpagCollectionItem &pagamento);
    // "0 - REMETENTE" ... "9 - SEM FRETE" (layout 4.00).
    static QString ModalidadeFrete(TpcnModalidadeFrete modFrete);
    // "SP" for 35; empty for an unknown code.
    static QString SiglaUF(int cUF);
};
