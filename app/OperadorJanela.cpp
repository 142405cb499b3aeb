#include "OperadorJanela.h"

#include "Mensagem.h"
#include "TFormExportar.h"

#include <QInputDialog>
#include <QTabWidget>
#include <QTextEdit>

void OperadorJanela::LimparLog() {
    m_log->clear();
}

void OperadorJanela::Log(const QString &linha) {
    m_log->append(linha);
}

int OperadorJanela::Mensagem(const QString &texto, TTipoMensagens tipo) {
    return ::Mensagem(texto, tipo);
}

void OperadorJanela::AtivarAba(int indice) {
    m_abas->setCurrentIndex(indice);
}

bool OperadorJanela::PedirTexto(const QString &titulo, const QString &rotulo, QString &texto) {
    bool ok = false;
    const QString r =
        QInputDialog::getText(m_janela, titulo, rotulo, QLineEdit::Normal, texto, &ok);
    if (ok)
        texto = r;
    return ok;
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
