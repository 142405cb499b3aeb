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
#include "SituacaoNFeXML.h"

#include <QString>

class SaidaNFe;

class EnvioNFe {
public:
    EnvioNFe(ContextoAcoes &ctx, SaidaNFe &saida);

    void bbEnviarClick();
    void bbProtocolarClick();
    // Sends the list's current invoice; false when it was skipped (another workstation has it).
    void EnviarNFe();
    // The per-invoice treatment of the current row; acao "PROTOCOLAR" (this class); "CANCELAR"
    // and "INUTILIZAR" are added by the cancellation and voiding actions through PreTratamento.
    void TratarNFe(const QString &acao);
    // The ERP follow-up of a cancelled, denied or voided invoice.
    void CancelarDoc(int nfcod);

    // What the situation file of the last consultation said.
    const SituacaoNFe &UltimaSituacao() const { return m_situacao; }

private:
    QString campo(const char *nome) const;
    int nfcod() const;
    QString nfnum() const;
    void log(const QString &linha);
    void separador();
    void terminarLista();
    void carregar(int nfcod);
    void ProtocolarNFe();
    void tratar(const QString &acao, int profundidade);
    void EnviaMsgRCA();
    // True when SEFAZ already holds the stored document of the current row and the consultation
    // recorded it: the row must not be sent again.
    bool recuperadoPorConsulta();
    void gravarAutorizacaoEnvio();
    void gravarConsulta(const QString &situacao);
    void gravarDenegacao();
    void gravarCancelamento(const QString &arquivoSit);
    QString arquivoSituacao() const;
    void resetarXML(int nfcod);

    ContextoAcoes &m_ctx;
    SaidaNFe &m_saida;
    SituacaoNFe m_situacao;
};
