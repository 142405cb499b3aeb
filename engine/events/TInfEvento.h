#pragma once
// What one event says (infEvento), as the caller fills it. id is computed when the batch is sent.
#include "EnumsIde.h"
#include "TDateTime.h"
#include "TDetEvento.h"
#include "TpcnTpEvento.h"

#include <QString>

class TInfEvento {
public:
    QString id;
    int cOrgao = 0; // 0: the state code in the key's first two digits
    TFxTipoAmbiente tpAmb = taHomologacao;
    QString CNPJ;
    QString chNFe;
    TDateTime dhEvento = 0;
    TpcnTpEvento tpEvento = teNaoMapeado;
    int nSeqEvento = 0; // 0 is sent as 1
    QString versaoEvento;
    TDetEvento detEvento;

    QString DescEvento() const { return TabelaEventos::Descricao(tpEvento); }
    QString TipoEvento() const { return TabelaEventos::Codigo(tpEvento); }
};
