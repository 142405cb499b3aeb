/*
 * Carries out each request of an action on the window's own widgets or in a modal dialog. The two
 * asking methods write to their reference arguments only after the operator has confirmed.
 */
#include "OperadorJanela.h"

#include "Mensagem.h"
#include "TFormExportar.h"
#include "TFormInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

void OperadorJanela::LimparLog() {
    m_log->clear();
}

void OperadorJanela::Log(const QString &linha) {
    m_log->append(linha);
}

int OperadorJanela::Mensagem(const QString &texto, TTipoMensagens tipo) {
    // The leading colons reach the free function; without them the method would call itself.
    return ::Mensagem(texto, tipo);
}

void OperadorJanela::AtivarAba(int indice) {
    m_abas->setCurrentIndex(indice);
}

bool OperadorJanela::PedirTexto(const QString &titulo, const QString &rotulo, QString &texto) {
    TFormInput dialogo(m_janela);
    dialogo.setWindowTitle(titulo);
    dialogo.MotivoCaption->setText(rotulo);
    dialogo.EditInput->setText(texto);
    dialogo.EditInput->setAccessibleName(rotulo);
    dialogo.exec();
    // A cancelled dialog leaves texto with the caller's initial value.
    if (!dialogo.Selecionou)
        return false;
    texto = dialogo.EditInput->text();
    return true;
}

bool OperadorJanela::PedirExportacao(QString &pasta, bool &xml, bool &pdf) {
    TFormExportar dialogo(m_janela);
    dialogo.exec();
    if (!dialogo.Selecionou)
        return false;
    pasta = dialogo.Pasta();
    xml = dialogo.XML();
    pdf = dialogo.PDF();
    return true;
}
