#pragma once
// The modal message dialog behind Mensagem: a text, an icon and the buttons that the message kinds
// choose; the button pressed is the modal result (6 yes, 7 no, 1 OK, 2 cancel, Esc or close box).
// Child widgets are owned by the dialog; whoever creates the dialog owns it. Nothing here throws.
#include "FormMensLayout.h"
#include "TTipoMensagem.h"

#include <QDialog>
#include <QStyle>
#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TFormMens : public QDialog {
    Q_OBJECT
public:
    explicit TFormMens(QWidget *parent = nullptr);

    // Puts the text into the memo; CR LF, CR and LF all break lines.
    void DefinirTexto(const QString &Texto);
    // Adds the buttons, icons, caption and focus of each kind in the set.
    void Configurar(TTipoMensagens TipoMensagem);

    // Esc and the close box both end the dialog with the cancel result.
    void reject() override;

    // Lines the memo shows at its width, the way the scroll bar rule counts them: wrapped lines
    // count, a final line break does not open another line.
    int LinhasDoMemo() const;

    QPlainTextEdit *Memo1 = nullptr;
    QLabel *ImgExc = nullptr;
    QLabel *ImgGrav = nullptr;
    QLabel *ImgAdv = nullptr;
    QLabel *ImgInfo = nullptr;
    QLabel *ImgConf = nullptr;
    QLabel *ImgResAEC = nullptr;
    QPushButton *bbSim = nullptr;
    QPushButton *bbNao = nullptr;
    QPushButton *bbCancel = nullptr;
    QPushButton *bbOk = nullptr;
    QTimer *Timer1 = nullptr;
    // The button that takes the focus when the dialog shows; none until a kind sets it.
    QPushButton *botaoFoco = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // A plain letter answers like Alt+letter: the caption's underlined letter (S, N, C, O...), as
    // the original's dialogs did.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *CriarBotao(FormMensLayout::Botao botao, const QString &nome);
    QLabel *CriarIcone(FormMensLayout::Icone icone, const QString &nome, int top,
                       QStyle::StandardPixmap figura);
    QPushButton *Botao(FormMensLayout::Botao botao) const;
    void Timer1Timer();

    FormMensLayout m_layout;
    std::array<QLabel *, 6> m_icones{};
};

// The dialog that Mensagem is showing right now; null between calls.
extern TFormMens *FormMens;
