#pragma once
// Voiding invoice numbers at SEFAZ (inutilização): the marked invoices of the list, one number
// each, recorded as INUTILIZADO in the invoice's nfe row with the ERP follow-up ("Inutilizar" on
// the invoice list); and a typed range of numbers of the company, which touches no invoice row
// (the "Inutilizar" tab). An invoice another workstation is treating is skipped (TravaNFe).
// Reports through the operator and the tab's log; a failed invoice is shown, logged and ends the
// action with a silent abort (EAbort).
#include "ContextoAcoes.h"

#include <QString>

class EnvioNFe;
class LogDaAba;

// The range form as the operator typed it.
struct FaixaInutilizacao {
    QString NFInicial; // "N.Fiscal de"
    QString NFFinal;   // "N.Fiscal até"
    QString Serie;
    QString Modelo;
    QString Motivo;
};

class InutilizacaoNFe {
public:
    InutilizacaoNFe(ContextoAcoes &ctx, EnvioNFe &envio) : m_ctx(ctx), m_envio(envio) {}

    // Voids every marked invoice; stops at the first that fails.
    void bbInutilizarClick();
    // Voids the list's current invoice (the "INUTILIZAR" treatment).
    void TratarNFe();
    // Voids the typed range for the company. A field that is not a whole number, a number outside
    // 1..999999999 or a first number above the last is refused with a message naming the field,
    // and nothing is sent.
    void bbInutilizarVariasClick(const FaixaInutilizacao &faixa, LogDaAba &log);

    // The justification of an invoice's voiding.
    static QString JustificativaFixa();

    // The typed range as numbers: numbers 1..999999999 (the first not above the last), series
    // 0..999, model 55 or 65.
    struct Faixa {
        int Modelo = 0;
        int Serie = 0;
        int Inicial = 0;
        int Final = 0;
    };
    // What is wrong with the typed range, naming the field; empty when it can be sent (and then
    // faixa holds its numbers).
    static QString ProblemaDaFaixa(const FaixaInutilizacao &digitada, Faixa &faixa);

private:
    void gravarInutilizacao();
    void registrarInutilizada();

    ContextoAcoes &m_ctx;
    EnvioNFe &m_envio;
};
