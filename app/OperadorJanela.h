#pragma once
// The main window's way of talking to the operator during an action: the message log widget, the
// message dialog, the tab control, the input and folder dialogs. Borrows the widgets; the window
// that owns them owns this too.
#include "OperadorAcao.h"

class QTabWidget;
class QTextEdit;
class QWidget;

class OperadorJanela : public OperadorAcao {
public:
    OperadorJanela(QWidget *janela, QTextEdit *log, QTabWidget *abas)
        : m_janela(janela), m_log(log), m_abas(abas) {}

    void LimparLog() override;
    void Log(const QString &linha) override;
    int Mensagem(const QString &texto, TTipoMensagens tipo) override;
    void AtivarAba(int indice) override;
    bool PedirTexto(const QString &titulo, const QString &rotulo, QString &texto) override;
    bool PedirExportacao(QString &pasta, bool &xml, bool &pdf) override;

private:
    QWidget *m_janela;
    QTextEdit *m_log;
    QTabWidget *m_abas;
};
