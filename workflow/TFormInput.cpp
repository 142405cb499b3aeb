/*
 * Asks for one line of justification in a frameless dialog. The buttons and the Enter and Esc keys
 * lead to the same two methods: SelecionouClick refuses a blank text and otherwise accepts, and
 * BitBtn2Click rejects only after a confirmation. The caller sets the caption and reads the text
 * through the public widgets.
 */
#include "TFormInput.h"

#include "VaskelmDLL.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormInput::TFormInput(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormInput"));
    // Without a window frame the dialog draws its own edge.
    setStyleSheet(QStringLiteral("TFormInput { border: 1px solid palette(dark); }"));
    MotivoCaption = new QLabel(this);
    MotivoCaption->setObjectName(QStringLiteral("MotivoCaption"));
    QFont negrito = MotivoCaption->font();
    negrito.setBold(true);
    MotivoCaption->setFont(negrito);
    EditInput = new QLineEdit(this);
    EditInput->setObjectName(QStringLiteral("EditInput"));
    // Ties the caption to the field, which also gives the field its name for screen readers.
    MotivoCaption->setBuddy(EditInput);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter and Esc are the form's own keys; no button takes them as a default.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    auto *linha = new QHBoxLayout;
    linha->addWidget(EditInput, 1);
    linha->addWidget(BitBtn1);
    linha->addWidget(BitBtn2);
    auto *tudo = new QVBoxLayout(this);
    tudo->addWidget(MotivoCaption);
    tudo->addLayout(linha);
    resize(753, 79);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormInput::SelecionouClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormInput::BitBtn2Click);
}

void TFormInput::SelecionouClick() {
    // The test trims the text, but the field keeps it as typed, so the caller may receive blanks
    // around it.
    if (EditInput->text().trimmed().isEmpty()) {
        VaskelmDLL::Mensagem(QStringLiteral("Motivo inválido."), Informacao);
        EditInput->setFocus();
        EditInput->selectAll();
        return;
    }
    Selecionou = true;
    accept();
}

void TFormInput::BitBtn2Click() {
    // 6 is the "yes" answer; any other one returns to the dialog with the typed text untouched.
    if (VaskelmDLL::Mensagem(QStringLiteral("Tem certeza que deseja desistir da operação?"),
                             Confirmacao) != 6)
        return;
    Selecionou = false;
    reject();
}

void TFormInput::keyPressEvent(QKeyEvent *evento) {
    // Enter and Esc are not passed on to QDialog: its own handling of Esc would reject at once,
    // without the question in BitBtn2Click.
    switch (evento->key()) {
    // Return is the key of the main keyboard, Enter the one of the numeric keypad.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SelecionouClick();
        return;
    case Qt::Key_Escape:
        BitBtn2Click();
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}
