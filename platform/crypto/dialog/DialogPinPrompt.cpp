/*
 * Builds a small modal form, runs it and hands back what was typed. The child widgets belong to
 * the local dialog, so they are freed with it on return; cancelling or closing the window gives an
 * empty text.
 */
#include "DialogPinPrompt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QString DialogPinPrompt::askPin(const QString &tokenLabel, const QString &holder) {
    QDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("DialogPinToken"));
    dialog.setWindowTitle(QStringLiteral("PIN do certificado"));
    // Both values go in with one arg call, so a "%2" inside the token label stays as text instead
    // of taking the holder.
    auto *texto = new QLabel(
        QStringLiteral("Digite o PIN do token \"%1\" (certificado de %2).\nO token bloqueia após "
                       "algumas tentativas erradas.")
            .arg(tokenLabel, holder),
        &dialog);
    auto *campo = new QLineEdit(&dialog);
    campo->setObjectName(QStringLiteral("editPin"));
    campo->setEchoMode(QLineEdit::Password);
    // No undo history, drag or copy of the secret out of the field.
    campo->setDragEnabled(false);
    campo->setContextMenuPolicy(Qt::NoContextMenu);
    campo->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    botoes->setObjectName(QStringLiteral("buttonBox"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(texto);
    layout->addWidget(campo);
    layout->addWidget(botoes);
    // The button box only emits signals; without these two connections OK and Cancel would not
    // close the dialog.
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    const bool aceito = dialog.exec() == QDialog::Accepted;
    QString pin = aceito ? campo->text() : QString();
    campo->clear();
    return pin;
}
