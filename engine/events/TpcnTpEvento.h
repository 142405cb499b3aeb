#pragma once
// The event types this system sends, with their six-digit codes, fixed descriptions, detail
// schemas and whether they are recipient manifestations (sent to the national authority "AN").
#include <QString>

enum TpcnTpEvento {
    teNaoMapeado,
    teCCe,
    teCancelamento,
    teCancSubst,
    teManifDestConfirmacao,
    teManifDestCiencia,
    teManifDestDesconhecimento,
    teManifDestOperNaoRealizada
};

namespace TabelaEventos {
QString Codigo(TpcnTpEvento tipo);        // "110111"; empty for teNaoMapeado
QString Descricao(TpcnTpEvento tipo);     // "Cancelamento"
QString SchemaDetalhe(TpcnTpEvento tipo); // "e110111"; empty when the type has none
TpcnTpEvento DoCodigo(const QString &codigo);
bool Manifestacao(TpcnTpEvento tipo);
} // namespace TabelaEventos
