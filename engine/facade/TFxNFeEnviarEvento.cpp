// TFxNFe::EnviarEvento: the batch checks and the data taken from the loaded documents before the
// event client runs.
#include "FxValidador.h"
#include "NotaFiscal.h"
#include "ProtocoloDocumento.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"

namespace {
bool cancelamento(TpcnTpEvento tipo) {
    return tipo == teCancelamento || tipo == teCancSubst;
}
} // namespace

namespace {
bool registrado(int cStat) {
    return cStat == 135 || cStat == 136 || cStat == 155;
}

// A cancellation answered 218 ("already cancelled") after a first send whose answer was lost:
// the key's query tells whether that earlier send registered this cancellation.
void confirmarCancelamento(TNFeConsulta &consulta, TInfEventoCollectionItem &item) {
    // The result of Executar is not tested: if no matching event turns up, the item simply keeps
    // its 218.
    consulta.setNFeChave(item.InfEvento.chNFe);
    consulta.ExtrairEventos = false;
    consulta.Executar();
    for (const TProcEventoNFe &e : std::as_const(consulta.procEventoNFe)) {
        // The type must match too, so a teCancSubst is not confirmed by a registered
        // teCancelamento.
        if (e.tpEvento != item.InfEvento.TipoEvento() || !registrado(e.cStat))
            continue;
        // Overwrites the 218 answer with the registered event's data, so the caller reads the item
        // as if the first answer had arrived.
        TRetInfEvento &ret = item.RetInfEvento;
        ret.cStat = e.cStat;
        ret.xMotivo = e.xMotivo;
        ret.nProt = e.nProt;
        ret.dhRegEvento = e.dhRegEvento;
        ret.XML = e.XML;
        return;
    }
}
} // namespace

// The events are completed in place. When one of them fails a check, those before it keep the data
// already filled in and nothing is sent.
bool TFxNFe::EnviarEvento(qint64 idLote) {
    const qsizetype quantidade = EventoNFe.Evento.size();
    if (quantidade == 0) {
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
        return false;
    }
    if (quantidade > TEventoNFe::MaximoEventos) {
        GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) "
                                      "excedido. Quantidade atual: ") +
                       QString::number(quantidade));
        return false;
    }

    TNFeEnvEvento &envio = WebServices->EnvEvento;
    envio.idLote = idLote;
    for (TInfEventoCollectionItem &item : EventoNFe.Evento) {
        TInfEvento &evento = item.InfEvento;
        // Zero stands for "not set" and becomes 1 before the range check, so a correction letter
        // without a sequence passes, while 21 or -1 is refused.
        if (evento.nSeqEvento == 0)
            evento.nSeqEvento = 1;
        // The authority takes at most 20 correction letters per document.
        if (evento.tpEvento == teCCe && (evento.nSeqEvento < 1 || evento.nSeqEvento > 20)) {
            GerarException(QStringLiteral("ERRO: Sequência da Carta de Correção deve estar entre 1 "
                                          "e 20. Sequência informada: ") +
                           QString::number(evento.nSeqEvento));
            return false;
        }
        // The configured environment replaces whatever the caller put in the event.
        evento.tpAmb = Configuracoes.WebServices.Ambiente;
        // Without loaded documents there is nothing to fill from, so the caller must supply key,
        // CNPJ and protocol.
        if (NotasFiscais.Count() == 0)
            continue;

        const QString chave = FxValidador::ApenasNumeros(evento.chNFe);
        // The first document serves an event without a key; a key that is given must match a
        // loaded document.
        NotaFiscal *nota = &NotasFiscais.Items(0);
        if (!chave.isEmpty()) {
            nota = ProtocoloDocumento::Localizar(NotasFiscais, chave);
            if (!nota) {
                GerarException(QStringLiteral("Não existe NFe com a chave [") + chave +
                               QStringLiteral("] carregada"));
                return false;
            }
        }
        if (evento.CNPJ.trimmed().isEmpty())
            evento.CNPJ = nota->NFe.Emit.CNPJCPF;
        if (chave.isEmpty())
            evento.chNFe = nota->NumID();

        // The protocol comes from the caller, else from the document, else from a query. This
        // follows the filling of chNFe because the query needs the key.
        if (cancelamento(evento.tpEvento) && evento.detEvento.nProt.trimmed().isEmpty()) {
            evento.detEvento.nProt = nota->NFe.procNFe.nProt;
            if (evento.detEvento.nProt.trimmed().isEmpty()) {
                TNFeConsulta &consulta = WebServices->Consulta;
                consulta.setNFeChave(evento.chNFe);
                if (!consulta.Executar()) {
                    GerarException(consulta.Msg);
                    return false;
                }
                evento.detEvento.nProt = consulta.Protocolo;
            }
        }
    }

    // Success here concerns the batch; a refused event still shows only in its own RetInfEvento.
    if (!envio.Executar()) {
        GerarException(envio.Msg);
        return false;
    }
    // Runs only after the batch was processed, and just items answered 218 cost an extra query.
    for (TInfEventoCollectionItem &item : EventoNFe.Evento)
        if (cancelamento(item.InfEvento.tpEvento) && item.RetInfEvento.cStat == 218)
            confirmarCancelamento(WebServices->Consulta, item);
    return true;
}
