#pragma once
// The justification dialog: a bold caption (MotivoCaption), one line of text (EditInput),
// "Confirmar" and "Cancelar". Selecionou tells whether a text was confirmed: a text of blanks only
// is refused ("Motivo inválido.") and giving up is asked again, both through the external message
// library. Closing it any other way leaves Selecionou false.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormInput : public QDialog {
    Q_OBJECT
public:
    explicit TFormInput(QWidget *parent = nullptr);

    bool Selecionou = false;
    QLabel *MotivoCaption;
    QLineEdit *EditInput;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    // Confirm and give up, as the buttons and the Enter and Esc keys do.
    void SelecionouClick();
    void BitBtn2Click();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};
