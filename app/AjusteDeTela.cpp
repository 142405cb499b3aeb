/*
 * Fits the window to the available area first, then asks for it to be maximised.
 */
#include "AjusteDeTela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void AjustarATela(QWidget &janela) {
    if (QScreen *tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen())
        janela.setGeometry(tela->availableGeometry());
    janela.showMaximized();
}
