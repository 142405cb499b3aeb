#pragma once
// What the engine is doing right now, reported through TFxNFe::OnStatusChange whenever it changes.
#include <QtGlobal>

enum TStatusFxNFe : quint8 {
    stIdle,
    stNFeStatusServico,
    stNFeRecepcao,
    stNFeRetRecepcao,
    stNFeConsulta,
    stNFeCancelamento,
    stNFeInutilizacao,
    stNFeRecibo,
    stNFeCadastro,
    stNFeEmail,
    stNFeCCe,
    stNFeEvento,
    stDistDFeInt,
    stEnvioWebService,
    stAdmCSCNFCe
};
