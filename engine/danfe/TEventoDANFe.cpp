/*
 * Flattens an event request and the authority's registration into one record for printing, with
 * fallbacks for the authority and the sequence number; DoItem merely hands the two halves of a
 * batch item to De.
 */
#include "TEventoDANFe.h"

#include "TInfEventoCollectionItem.h"

TEventoDANFe TEventoDANFe::De(const TInfEvento &evento, const TRetInfEvento &registro) {
    TEventoDANFe e;
    e.chNFe = evento.chNFe;
    // An authority left at 0 is the state of the key, as the event is sent.
    e.cOrgao = evento.cOrgao != 0 ? evento.cOrgao : evento.chNFe.left(2).toInt();
    e.tpAmb = evento.tpAmb;
    e.dhEvento = evento.dhEvento;
    e.tpEvento = evento.TipoEvento().toInt();
    e.DescEvento = evento.DescEvento();
    // A sequence that was never set counts as the first one, so 0 becomes 1.
    e.nSeqEvento = evento.nSeqEvento > 0 ? evento.nSeqEvento : 1;
    e.versaoEvento = evento.versaoEvento;
    e.xCorrecao = evento.detEvento.xCorrecao;
    e.xCondUso = evento.detEvento.xCondUso();
    e.xJust = evento.detEvento.xJust;
    e.nProtNFe = evento.detEvento.nProt;
    e.cStat = registro.cStat;
    e.xMotivo = registro.xMotivo;
    e.nProt = registro.nProt;
    e.dhRegEvento = registro.dhRegEvento;
    return e;
}

TEventoDANFe TEventoDANFe::DoItem(const TInfEventoCollectionItem &item) {
    return De(item.InfEvento, item.RetInfEvento);
}
