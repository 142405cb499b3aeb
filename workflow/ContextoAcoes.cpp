/*
 * Gives the invoice actions their shared helpers: reading the list's current row, ending a walk
 * over it, and handing one invoice to a TMontagemNFe built for that call on the context's
 * connection, company and engine, so what is assembled stays in the engine the caller goes on
 * using.
 */
#include "ContextoAcoes.h"

#include "EventosCampo.h"
#include "OperadorAcao.h"
#include "TFDQuery.h"
#include "TFxNFe.h"
#include "TFxNFeDANFeRL.h"
#include "TMontagemNFe.h"

QString ContextoAcoes::Campo(const char *nome) const {
    return TextoDoCampo(Lista, QString::fromLatin1(nome));
}

void ContextoAcoes::TerminarLista() {
    Lista.setFiltered(false);
    // Disabling the controls nests, so one EnableControls may not be enough: after two disables
    // the loop runs twice.
    while (Lista.ControlsDisabled())
        Lista.EnableControls();
}

void ContextoAcoes::CarregarNFe(int nfcod) {
    TContextoMontagem montagem{Conexao, Empresa, Engine};
    montagem.ExecutarSQL = &ExecutarSQL;
    montagem.RespTec = RespTec;
    montagem.Mensagem = [this](const QString &linha) { Operador.Log(linha); };
    montagem.NumeroNotaLista = [this] { return Campo("nfnum"); };
    TMontagemNFe(montagem).CarregarNFe(nfcod);
}

void ContextoAcoes::ResetarXML(int nfcod) {
    TContextoMontagem montagem{Conexao, Empresa, Engine};
    montagem.ExecutarSQL = &ExecutarSQL;
    TMontagemNFe(montagem).ResetarXML(nfcod);
}

void ContextoAcoes::ImprimirEvento() {
    // The preview is on for this print only; the DANFE's own setting comes back afterwards.
    struct PreviewLigado {
        TFxNFeDANFeRL &danfe;
        bool antes;
        ~PreviewLigado() { danfe.MostraPreview = antes; }
    } preview{DANFE, DANFE.MostraPreview};
    DANFE.MostraPreview = true;
    Engine.ImprimirEvento();
}
