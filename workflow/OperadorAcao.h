#pragma once
// How an action on the invoice list talks to whoever runs it: the message log lines, the message
// dialogs with their kinds and answers, the inputs an action asks for and the tab to bring forward.
// The main window answers with its widgets, tests with a recorder, the automatic sending service
// without a screen. Implementations may throw only what the action should stop on.
#include "TTipoMensagem.h"

#include <QString>

class OperadorAcao {
public:
    virtual ~OperadorAcao() = default;

    // The message log ("Mensagem" tab).
    virtual void LimparLog() = 0;
    virtual void Log(const QString &linha) = 0;
    // A message dialog; returns 6 yes, 7 no, 1 OK, 2 cancel.
    virtual int Mensagem(const QString &texto, TTipoMensagens tipo) = 0;
    // Brings a tab of the main window forward (1 is the message log).
    virtual void AtivarAba(int indice) = 0;
    // A justification typed by the operator; false when given up.
    virtual bool PedirTexto(const QString &titulo, const QString &rotulo, QString &texto) = 0;
    // The export dialog: the folder and whether XML and PDF files go there; false when given up.
    virtual bool PedirExportacao(QString &pasta, bool &xml, bool &pdf) = 0;
};
