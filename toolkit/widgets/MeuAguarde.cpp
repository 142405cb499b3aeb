/*
 * Shows a small notice for a given time and holds the calling thread until it is over. With a
 * widget application the notice is a window built by CriarAviso; without one the text goes to
 * standard error. Events are processed around the sleep, so other handlers may run inside the
 * call.
 */
#include "MeuAguarde.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

namespace {

// clMoneyGreen of the original palette.
const QColor kMoneyGreen{192, 220, 192};

std::unique_ptr<QWidget> CriarAviso(const QString &mensagem) {
    // These flags give a title bar without a close button.
    auto aviso = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint |
                                                        Qt::WindowTitleHint);
    aviso->setObjectName(QStringLiteral("FormAguarde"));
    aviso->setWindowTitle(QStringLiteral("Aguarde..."));
    aviso->setFixedSize(300, 100);
    QPalette paleta = aviso->palette();
    paleta.setColor(QPalette::Window, kMoneyGreen);
    aviso->setPalette(paleta);
    aviso->setAutoFillBackground(true);

    auto *rotulo = new QLabel(mensagem, aviso.get());
    rotulo->setObjectName(QStringLiteral("LabelAguarde"));
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setWordWrap(true);
    QFont fonte = rotulo->font();
    fonte.setPointSize(10);
    fonte.setBold(true);
    rotulo->setFont(fonte);
    auto *layout = new QVBoxLayout(aviso.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rotulo);

    // On a 1920 by 1080 screen at the origin, the centres (959, 539) and (149, 49) put the window
    // at (810, 490).
    if (QScreen *tela = QGuiApplication::primaryScreen())
        aviso->move(tela->geometry().center() - aviso->rect().center());
    return aviso;
}

} // namespace

void MeuAguarde(const QString &Mensagem, int DelayMiliSegundos) {
    // A negative delay counts as 0; converted directly it would become an enormous unsigned wait.
    const unsigned long espera =
        DelayMiliSegundos > 0 ? static_cast<unsigned long>(DelayMiliSegundos) : 0;
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
        std::fputs((Mensagem + QLatin1Char('\n')).toUtf8().constData(), stderr);
        QThread::msleep(espera);
        return;
    }
    {
        std::unique_ptr<QWidget> aviso = CriarAviso(Mensagem);
        aviso->show();
        // Painted now, because nothing is drawn while the thread sleeps.
        aviso->repaint();
        QCoreApplication::processEvents();
        QThread::msleep(espera);
        QCoreApplication::processEvents();
    }
    // The notice is already destroyed here, so the windows it covered can repaint before the
    // caller goes on.
    QCoreApplication::processEvents();
}
