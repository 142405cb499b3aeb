#pragma once
// Sending the marked invoices to SEFAZ and recording what SEFAZ holds for them: the send action
// ("Enviar"), the protocol action ("Protocolar") and the per-invoice treatment that consults SEFAZ
// and records the authorisation, denial or cancellation in the invoice's nfe row, with the ERP
// follow-up and the message to the sales representative. Reports through the operator; a failure
// is shown, logged and ends the action with a silent abort (EAbort).
//
// Beyond the original: an invoice whose stored document may already have reached SEFAZ is
// consulted before it is sent again (an authorisation is never asked for twice), and an invoice
// that another workstation is treating is skipped (TravaNFe).
#include "ContextoAcoes.h"
#include "PassosTratamento.h"
#include "SituacaoNFeXML.h"

#include <QString>
#include <exception>
#include <functional>

class SaidaNFe;

class EnvioNFe {
public:
    EnvioNFe(ContextoAcoes &ctx, SaidaNFe &saida);

    void bbEnviarClick();
    void bbProtocolarClick();
    // Sends the list's current invoice (skipped, with a log line, when another workstation has it).
    void EnviarNFe();
    // The per-invoice treatment of the current row: acao "PROTOCOLAR" is the consultation alone;
    // other actions bring their steps (cancelling: "CANCELAR"; the voiding is InutilizacaoNFe's,
    // under TratarErro).
    void TratarNFe(const QString &acao, const PassosTratamento &passos = {});
    // The treatment of every marked row in list order, each under its invoice's lock (a row that
    // another workstation holds is skipped with a log line); the first failing row ends the walk
    // (it was reported already). Clears the log first. False when no row was marked.
    bool TratarMarcadas(const QString &acao, const PassosTratamento &passos = {});
    // The end of a walk over the marked rows: the list's filter off, its grids resumed, the closing
    // lines of the log.
    void EncerrarMarcadas();
    // Consults SEFAZ about the current row's stored key (the loaded document's digest set from the
    // list, the digest check off meanwhile); the situation file is left in the save folder.
    void ProtocolarNFe();
    // The guidance written when SEFAZ refuses a cancellation because the recipient confirmed the
    // operation.
    void OrientarManifestacao();
    // The ERP follow-up of a cancelled, denied or voided invoice.
    void CancelarDoc(int nfcod);
    // The error treatment of the per-invoice treatment, for the current row: the dialogs for the
    // error's text, then what the treatment records for it (registrar), the two log lines and a
    // silent abort.
    [[noreturn]] void TratarErro(const std::exception &e,
                                 const std::function<void()> &registrar = {});
    // A situation no send, cancellation or voiding may change any more.
    static bool SituacaoFinal(const QString &situacao);

    // What the situation file of the last consultation said.
    const SituacaoNFe &UltimaSituacao() const { return m_situacao; }

private:
    int nfcod() const;
    // CarregarNFe for the current row, keeping the signed document as it was loaded.
    void carregar();
    QString nfnum() const;
    void log(const QString &linha);
    void separador();
    // consultado: the consultation of the loaded document has just been made; only its outcome
    // is treated.
    void tratar(const QString &acao, int profundidade, bool consultado,
                const PassosTratamento &passos);
    void EnviaMsgRCA();
    // The row's document was built before (key and XML stored): it may have reached SEFAZ.
    bool documentoGuardado();
    // With the stored document loaded: true when SEFAZ already holds it and the consultation's
    // outcome was recorded, so the row must not be sent again.
    bool recuperadoPorConsulta();
    QString protocoloConsultado() const;
    void gravarAutorizacaoEnvio();
    void gravarConsulta(const QString &situacao);
    void gravarDenegacao();
    void gravarCancelamento(const QString &arquivoSit);
    QString arquivoSituacao() const;

    ContextoAcoes &m_ctx;
    SaidaNFe &m_saida;
    SituacaoNFe m_situacao;
    // The signed document as loaded, before a consultation of a cancelled key rewrites its
    // protocol: the cancellation record keeps it, with its authorisation.
    QByteArray m_xmlCarregado;
};
