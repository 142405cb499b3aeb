#include "FocusColours.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

namespace {

bool DataAware(const QObject *objeto) {
    return !objeto->property(kPropriedadeCampoDados).toString().isEmpty();
}

// The controls the colours apply to; a plain combo box is not one of them.
QWidget *Pintavel(QObject *objeto) {
    if (objeto == nullptr)
        return nullptr;
    if (qobject_cast<QLineEdit *>(objeto) || qobject_cast<QPlainTextEdit *>(objeto) ||
        qobject_cast<QTextEdit *>(objeto) || qobject_cast<QDateTimeEdit *>(objeto) ||
        (qobject_cast<QComboBox *>(objeto) && DataAware(objeto)))
        return static_cast<QWidget *>(objeto);
    return nullptr;
}

void Pintar(QWidget *widget, const QColor &fundo, const QColor &letra, bool negrito) {
    QPalette paleta = widget->palette();
    // Line edits paint with Base/Text, a closed combo box with Button/ButtonText.
    paleta.setColor(QPalette::Base, fundo);
    paleta.setColor(QPalette::Button, fundo);
    paleta.setColor(QPalette::Text, letra);
    paleta.setColor(QPalette::ButtonText, letra);
    widget->setPalette(paleta);
    QFont fonte = widget->font();
    fonte.setBold(negrito);
    if (!negrito) {
        fonte.setItalic(false);
        fonte.setUnderline(false);
        fonte.setStrikeOut(false);
    }
    widget->setFont(fonte);
}

} // namespace

void OnEnterDoDBEdit(QObject *Sender) {
    if (QWidget *widget = Pintavel(Sender))
        Pintar(widget, kCorFoco, Qt::white, true);
}

void OnEnterDoDBEdit(TColumn &Sender) {
    Sender.Color = kCorFoco;
    Sender.FontColor = Qt::white;
    Sender.Font.setBold(true);
}

void OnExitDoDBEdit(QObject *Sender) {
    QWidget *widget = Pintavel(Sender);
    if (widget == nullptr)
        return;
    // A disabled plain edit keeps the colours that show it cannot be typed into.
    if (qobject_cast<QLineEdit *>(widget) && !DataAware(widget) && !widget->isEnabled())
        return;
    Pintar(widget, Qt::white, Qt::black, false);
}
