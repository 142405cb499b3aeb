#pragma once
// Cancelling the marked authorised invoices at SEFAZ ("Cancelar"): per invoice the situation and
// the employee's permission are checked, a justification is asked for, a transfer whose entry
// invoice exists is guarded, the request is recorded in the nfe row, the cancellation event is
// sent and SEFAZ consulted; the per-invoice treatment of EnvioNFe then records the cancellation
// and runs the ERP follow-up (also for the transfer's entry invoice when the operator agreed); the
// registered cancellation's event is printed.
// Reports through the operator; a refusal is shown, logged and ends the action (EAbort).
//
// Beyond the original: an event SEFAZ refused (past the deadline, duplicated, another author...)
// is shown and logged with SEFAZ's code, as a failed request, instead of passing for a plain
// consultation; a justification must have the 15 to 254 characters the event and the request
// record take before anything is recorded or sent.
#include <QString>

struct ContextoAcoes;
class EnvioNFe;

class CancelamentoNFe {
public:
    CancelamentoNFe(ContextoAcoes &ctx, EnvioNFe &envio);

    void bbCancelarClick();

    // The employee may cancel ("PERMITIR_CANCELAR_NF").
    bool PodeCancelarNFe();
    // Asks the operator for the justification; false when given up.
    bool SolicitarJustificativaCancelamento(QString &justificativa);
    // The request record (who, when, why) of the current row.
    void AtualizarDadosCancelamentoNFe(const QString &justificativa);
    // The request record, the cancellation event of the loaded document and the consultation of
    // its key.
    void EnviarCancelamentoNFe(const QString &justificativa);

private:
    void verificar();
    void requisitar();
    void guardarTransferencia();
    void concluir();
    // The registered cancellation's event print (with the preview), as the correction letter's.
    void imprimirEvento();

    ContextoAcoes &m_ctx;
    EnvioNFe &m_envio;
    // The transfer's entry invoice the operator agreed to cancel too (0: none).
    int m_notaEntrada = 0;
};
