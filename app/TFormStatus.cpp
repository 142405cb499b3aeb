/*
 * Maps an engine status to a Portuguese progress line and displays such lines in a small
 * fixed-size window kept above the others. The two halves are independent: mostrar displays
 * whatever text it is given.
 */
#include "TFormStatus.h"

#include "ui_TFormStatus.h"

#include <QGuiApplication>
#include <QScreen>

TFormStatus *FormStatus = nullptr;

TFormStatus::TFormStatus(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TFormStatus>()) {
    ui->setupUi(this);
    setFixedSize(481, 45);
}

TFormStatus::~TFormStatus() {
    // Only the registered instance clears the global, so destroying another popup leaves
    // FormStatus valid.
    if (FormStatus == this)
        FormStatus = nullptr;
}

void TFormStatus::mostrar(const QString &texto) {
    ui->lblStatus->setText(texto);
    // A visible popup only changes its text, so it stays where it is between steps.
    if (!isVisible()) {
        // On a 1920x1040 available area at the origin, (959,519) minus (240,22) puts the corner at
        // (719,497).
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    raise();
}

QString TFormStatus::textoStatus() const {
    return ui->lblStatus->text();
}

QString TFormStatus::TextoDoStatus(TStatusFxNFe status) {
    switch (status) {
    case stNFeStatusServico:
        return QStringLiteral("Verificando Status do servico...");
    case stNFeRecepcao:
        return QStringLiteral("Enviando dados da NFe...");
    case stNFeRetRecepcao:
        return QStringLiteral("Recebendo dados da NFe...");
    case stNFeConsulta:
        return QStringLiteral("Consultando NFe...");
    case stNFeCancelamento:
        return QStringLiteral("Enviando cancelamento de NFe...");
    case stNFeInutilizacao:
        return QStringLiteral("Enviando pedido de Inutilização...");
    case stNFeRecibo:
        return QStringLiteral("Consultando Recibo de Lote...");
    case stNFeEmail:
        return QStringLiteral("Enviando Email...");
    case stNFeEvento:
        return QStringLiteral("Enviando Evento...");
    default:
        return {};
    }
}
