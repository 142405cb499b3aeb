#pragma once
// The correction letters (CC-e) the ERP wrote and SEFAZ has not registered yet: the list of the
// "Carta de Correção" tab (every company's pending letters, of goods and of service invoices,
// optionally of one invoice number), the current letter's text, sending it as a correction event
// (the registration stored in its nfcce row, the event printed, the list rebuilt) and printing a
// letter from its stored event. Reports through the operator: refusals and failures are dialogs,
// nothing is logged. Borrows the context and the letters' query.
//
// Beyond the original: the engine's documents of an earlier action are put away before a letter
// is sent, so that the letter is never refused for not belonging to them; and a letter refused as
// a duplicate is looked up at SEFAZ: when SEFAZ registered this very letter before (an earlier send
// whose answer was lost), that registration is recorded instead of the letter staying pending for
// ever.
#include <QString>
#include <functional>

struct ContextoAcoes;
class TFDQuery;
class TRetInfEvento;

class CartaCorrecao {
public:
    // numeroNF: the text of the "N.Fiscal" filter as it stands.
    CartaCorrecao(ContextoAcoes &ctx, TFDQuery &cce, std::function<QString()> numeroNF);

    void bbSelecionarCCeClick();
    void DBGrid2DblClick();
    void bbEnviarCCeClick();
    void bbImprimirCartaClick();

private:
    QString campo(const char *nome) const;
    bool temLetra() const;
    void gravarRegistro(const TRetInfEvento &registro, const QByteArray &xml);
    // The registration SEFAZ holds for the letter just refused as a duplicate, when its sequence
    // and text are this letter's; the engine's event list then holds it. False otherwise (also
    // when the consultation fails).
    bool registroAnterior(TRetInfEvento &registro, QByteArray &xml);

    ContextoAcoes &m_ctx;
    TFDQuery &m_cce;
    std::function<QString()> m_numeroNF;
};
