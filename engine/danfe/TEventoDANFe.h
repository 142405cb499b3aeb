#pragma once
// What the event print shows of one event: the request (key, authority, environment, date-time,
// type, sequence, version and the detail texts) and the authority's registration. The component
// fills it from the engine's event batch; plain data.
#include "EnumsIde.h"
#include "TDateTime.h"

#include <QString>

class TInfEvento;
class TInfEventoCollectionItem;
class TRetInfEvento;

class TEventoDANFe {
public:
    // From an item of the engine's event batch: what was sent and the registration received.
    static TEventoDANFe DoItem(const TInfEventoCollectionItem &item);
    static TEventoDANFe De(const TInfEvento &evento, const TRetInfEvento &registro);

    QString chNFe;
    int cOrgao = 0;
    TFxTipoAmbiente tpAmb = taProducao;
    TDateTime dhEvento = 0;
    // The six-digit type code (110110 correction letter, 110111 cancellation...).
    int tpEvento = 0;
    QString DescEvento;
    int nSeqEvento = 0;
    QString versaoEvento;
    // Detail.
    QString xCorrecao;
    QString xCondUso;
    QString xJust;
    QString nProtNFe;
    // Registration by the authority; cStat 0 when the event was not registered.
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    TDateTime dhRegEvento = 0;
};
