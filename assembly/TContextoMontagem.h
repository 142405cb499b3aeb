#pragma once
// What one assembly of a document needs from its caller: the open connection, the logged company,
// the configured engine (with its DANFE link, when any) and where the message-log lines go. Nothing
// here is owned; every reference must outlive the assembly that uses it.
#include "TRespTecMontagem.h"

#include <QString>
#include <functional>

class TFDConnection;
class TFDQuery;
class TFxNFe;

struct TContextoMontagem {
    TContextoMontagem(TFDConnection &conexao, int codigoEmpresaLogada, TFxNFe &fxNFe)
        : Conexao(conexao), CodigoEmpresaLogada(codigoEmpresaLogada), FxNFe(fxNFe) {}

    TFDConnection &Conexao;
    // parcod of the issuing company that is logged in (CodigoEmpresaLogada).
    int CodigoEmpresaLogada = 0;
    TFxNFe &FxNFe;
    // The data module's scratch query (ExecutarSQL) for the small reads and the final update; the
    // assembly uses a query of its own when none is given.
    TFDQuery *ExecutarSQL = nullptr;
    TRespTecMontagem RespTec;
    // A line for the main window's message log ("--> ..."); lines are dropped when unset.
    std::function<void(const QString &linha)> Mensagem;
    // The invoice number shown in the invoice list's current row, for the log line of an invoice
    // without CFOP; the built invoice's own number when unset.
    std::function<QString()> NumeroNotaLista;
};
