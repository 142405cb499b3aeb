/*
 * Turns the captions of a window's labels, buttons and group boxes into accessible names; labels
 * go first, so a button that is a label's buddy takes the label's caption.
 */
#include "NomesAcessiveis.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {
QString semMnemonico(QString texto) {
    // The \x01 character holds the place of an escaped "&&" while single ampersands are dropped:
    // "&Salvar && Sair" ends as "Salvar & Sair".
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return texto.trimmed();
}

void nomear(QWidget *w, const QString &nome) {
    if (w && w->accessibleName().isEmpty() && !nome.isEmpty())
        w->setAccessibleName(nome);
}
} // namespace

void DarNomesAcessiveis(QWidget *janela) {
    for (QLabel *rotulo : janela->findChildren<QLabel *>()) {
        QString texto = semMnemonico(rotulo->text());
        if (texto.endsWith(QLatin1Char(':')))
            texto.chop(1);
        nomear(rotulo->buddy(), texto);
    }
    for (QAbstractButton *botao : janela->findChildren<QAbstractButton *>())
        nomear(botao, semMnemonico(botao->text()));
    for (QGroupBox *grupo : janela->findChildren<QGroupBox *>())
        nomear(grupo, semMnemonico(grupo->title()));
}
