#pragma once
// What the actions on the invoice list work with: the data module's engine, DANFE and mail
// components, its connection and queries (the scratch query, the list, the company's settings
// rows), who is logged in, the installation's technical responsible, the workflow options as the
// operator set them, and the operator. Borrowed references; the owner (the window, the automatic
// sending service, a test) outlives every action.
#include "TRespTecMontagem.h"

#include <QString>
#include <functional>

class OperadorAcao;
class TFDConnection;
class TFDQuery;
class TFxNFe;
class TFxNFeDANFeRL;

struct OpcoesAcoes {
    bool GerarXML = false;
    bool Sincrono = false;
    bool EnviarEmail = false;
    bool EmailRCA = false;
    bool Preview = false;
    QString NumCopias = QStringLiteral("1");
    // Asking "Gerar novo XML"'s confirmation (the automatic cycle does not ask).
    bool ConfirmarGerarXML = true;
};

struct ContextoAcoes {
    TFxNFe &Engine;
    TFxNFeDANFeRL &DANFE;
    TFDConnection &Conexao;
    TFDQuery &ExecutarSQL;
    TFDQuery &Lista;
    TFDQuery &Conf;
    TFDQuery &Cert;
    int Empresa = 0;
    int Funcionario = 0;
    TRespTecMontagem RespTec;
    OperadorAcao &Operador;
    std::function<OpcoesAcoes()> Opcoes;
    // Selects the invoice list again with the filters on screen.
    std::function<void()> Reselecionar;
    // Asked before each invoice of a walk over the marked rows: true stops the walk there, the
    // invoice in hand having ended as usual (the automatic sending service told to stop).
    std::function<bool()> Parar;

    // The list's current row: column `nome` as text without blanks ("" for null).
    QString Campo(const char *nome) const;
    // The end of a walk over the marked rows: the list's filter off and its grids resumed.
    void TerminarLista();
    // The assembly for one invoice, with the installation's technical responsible; its log lines go
    // to the operator.
    void CarregarNFe(int nfcod);
    // The XML reset ("Gerar novo XML") of one invoice.
    void ResetarXML(int nfcod);
    // The events of the engine's event list printed on the DANFE component, with its preview.
    void ImprimirEvento();
};
