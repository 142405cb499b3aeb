/*
 * Presents a message with an icon and up to four buttons and ends with the result code of the one
 * pressed. The constructor builds the icons and buttons once from m_layout; Configurar then
 * applies a message type to m_layout and copies captions, positions, visibility and initial focus
 * to the widgets. Configurar and DefinirTexto belong before the form is shown, since showEvent
 * measures the text for the scroll bar and sets the focus. Clicks, caption letters and Enter in
 * the memo end in done with the button's result.
 */
#include "TFormMens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>

TFormMens *FormMens = nullptr;

namespace {

// From 8 displayed lines on, the memo gets its vertical bar; 7 lines do without.
constexpr int kLinhasComBarra = 8;
constexpr int kLadoIcone = 33;

QString ComQuebrasDeLinha(const QString &texto) {
    QString resultado = texto;
    // The pair goes first: replacing lone carriage returns before it would turn "a\r\nb" into
    // "a\n\nb", with an empty line too many.
    resultado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    resultado.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return resultado;
}

} // namespace

TFormMens::TFormMens(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormMens"));
    // A dialog frame without minimise or maximise; a parentless dialog keeps its own task-bar
    // entry.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(m_layout.Caption());
    QFont fonte(QStringLiteral("MS Sans Serif"), 8);
    fonte.setStyleHint(QFont::SansSerif);
    setFont(fonte);
    setFixedSize(FormMensLayout::LarguraCliente, FormMensLayout::AlturaCliente);
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());

    // Each icon is stored twice: under its name and in m_icones at its enum value, which lets
    // Configurar walk the array and cast the index back to Icone.
    m_icones[FormMensLayout::ImgExc] = ImgExc =
        CriarIcone(FormMensLayout::ImgExc, QStringLiteral("ImgExc"), 8, QStyle::SP_TrashIcon);
    m_icones[FormMensLayout::ImgGrav] = ImgGrav = CriarIcone(
        FormMensLayout::ImgGrav, QStringLiteral("ImgGrav"), 7, QStyle::SP_DialogSaveButton);
    m_icones[FormMensLayout::ImgAdv] = ImgAdv = CriarIcone(
        FormMensLayout::ImgAdv, QStringLiteral("ImgAdv"), 8, QStyle::SP_MessageBoxWarning);
    m_icones[FormMensLayout::ImgInfo] = ImgInfo = CriarIcone(
        FormMensLayout::ImgInfo, QStringLiteral("ImgInfo"), 8, QStyle::SP_MessageBoxInformation);
    m_icones[FormMensLayout::ImgConf] = ImgConf = CriarIcone(
        FormMensLayout::ImgConf, QStringLiteral("ImgConf"), 8, QStyle::SP_MessageBoxQuestion);
    m_icones[FormMensLayout::ImgResAEC] = ImgResAEC = CriarIcone(
        FormMensLayout::ImgResAEC, QStringLiteral("ImgResAEC"), 8, QStyle::SP_MessageBoxWarning);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(48, 8, 329, 118);
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette paleta = Memo1->palette();
    paleta.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo1->setPalette(paleta);
    Memo1->installEventFilter(this);

    bbSim = CriarBotao(FormMensLayout::bbSim, QStringLiteral("bbSim"));
    bbNao = CriarBotao(FormMensLayout::bbNao, QStringLiteral("bbNao"));
    bbCancel = CriarBotao(FormMensLayout::bbCancel, QStringLiteral("bbCancel"));
    bbOk = CriarBotao(FormMensLayout::bbOk, QStringLiteral("bbOk"));
    bbSim->setDefault(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormMens::Timer1Timer);
    Timer1->start();
}

QLabel *TFormMens::CriarIcone(FormMensLayout::Icone icone, const QString &nome, int top,
                              QStyle::StandardPixmap figura) {
    auto *imagem = new QLabel(this);
    imagem->setObjectName(nome);
    imagem->setGeometry(8, top, kLadoIcone, kLadoIcone);
    imagem->setAlignment(Qt::AlignCenter);
    imagem->setPixmap(style()->standardIcon(figura).pixmap(32, 32));
    imagem->setVisible(m_layout.IconeVisivel(icone));
    return imagem;
}

QPushButton *TFormMens::CriarBotao(FormMensLayout::Botao botao, const QString &nome) {
    const FormMensLayout::EstadoBotao &estado = m_layout.Estado(botao);
    auto *bb = new QPushButton(estado.Caption, this);
    bb->setObjectName(nome);
    bb->setGeometry(estado.Left, FormMensLayout::TopoBotoes, FormMensLayout::LarguraBotao,
                    FormMensLayout::AlturaBotao);
    bb->setVisible(estado.Visivel);
    // Copied out of the layout's state and fixed in the connection. Configurar changes a button's
    // caption, position and visibility, but not this result.
    const int resultado = estado.ModalResult;
    connect(bb, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
    return bb;
}

QPushButton *TFormMens::Botao(FormMensLayout::Botao botao) const {
    switch (botao) {
    case FormMensLayout::bbSim:
        return bbSim;
    case FormMensLayout::bbNao:
        return bbNao;
    case FormMensLayout::bbCancel:
        return bbCancel;
    case FormMensLayout::bbOk:
        return bbOk;
    case FormMensLayout::Nenhum:
        break;
    }
    return nullptr;
}

void TFormMens::DefinirTexto(const QString &Texto) {
    Memo1->setPlainText(ComQuebrasDeLinha(Texto));
}

void TFormMens::Configurar(TTipoMensagens TipoMensagem) {
    // Comes first, because everything below reads the state it leaves in m_layout.
    m_layout.Aplicar(TipoMensagem);
    for (auto botao : {FormMensLayout::bbSim, FormMensLayout::bbNao, FormMensLayout::bbCancel,
                       FormMensLayout::bbOk}) {
        const FormMensLayout::EstadoBotao &estado = m_layout.Estado(botao);
        QPushButton *bb = Botao(botao);
        bb->setText(estado.Caption);
        bb->move(estado.Left, FormMensLayout::TopoBotoes);
        bb->setVisible(estado.Visivel);
    }
    for (std::size_t i = 0; i < m_icones.size(); ++i)
        m_icones[i]->setVisible(m_layout.IconeVisivel(static_cast<FormMensLayout::Icone>(i)));
    setWindowTitle(m_layout.Caption());
    // Null when the layout names no button; showEvent then leaves the focus where Qt puts it.
    botaoFoco = Botao(m_layout.Foco());
}

// Escape and the title-bar close button both arrive here through QDialog, so the caller gets
// mrCancel instead of QDialog::Rejected, whichever buttons are visible.
void TFormMens::reject() {
    done(FormMensLayout::mrCancel);
}

// Counts the lines the memo will show by laying out its text again with the memo's font, wrap mode
// and inner width, so that showEvent need not rely on the editor's own layout.
int TFormMens::LinhasDoMemo() const {
    // The document margin lies on both sides: with a margin of 4, a contents width of 329 leaves
    // 321 pixels for text.
    const int largura =
        Memo1->contentsRect().width() - 2 * static_cast<int>(Memo1->document()->documentMargin());
    QTextOption opcao;
    opcao.setWrapMode(Memo1->wordWrapMode());
    QStringList paragrafos = Memo1->toPlainText().split(QLatin1Char('\n'));
    // One closing line break adds no line: "a\n" splits into "a" and an empty paragraph, which is
    // dropped, and counts 1. Empty text gives a single empty paragraph, which stays and also
    // counts 1.
    if (paragrafos.size() > 1 && paragrafos.last().isEmpty())
        paragrafos.removeLast();
    int linhas = 0;
    for (const QString &paragrafo : paragrafos) {
        QTextLayout layout(paragrafo, Memo1->font());
        layout.setTextOption(opcao);
        layout.beginLayout();
        int linhasDoParagrafo = 0;
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            // The width has to be set before the next createLine, which continues after the text
            // this line took.
            linha.setLineWidth(largura);
            ++linhasDoParagrafo;
        }
        layout.endLayout();
        linhas += std::max(linhasDoParagrafo, 1);
    }
    return linhas;
}

void TFormMens::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    Memo1->setVerticalScrollBarPolicy(LinhasDoMemo() >= kLinhasComBarra ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
    if (botaoFoco)
        botaoFoco->setFocus(Qt::OtherFocusReason);
}

void TFormMens::keyPressEvent(QKeyEvent *event) {
    // Shift and keypad are ignored, so upper and lower case work alike, while Ctrl and Alt
    // combinations go to QDialog.
    const auto modificadores = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modificadores == Qt::NoModifier && !event->text().isEmpty()) {
        for (QPushButton *bb : {bbSim, bbNao, bbCancel, bbOk}) {
            // A caption such as "&Sim" yields Alt+S, whose key part matches a plain S. Hidden
            // buttons are passed over, so their letters are left to QDialog.
            const QKeySequence atalho = QKeySequence::mnemonic(bb->text());
            if (bb->isVisibleTo(this) && bb->isEnabled() && !atalho.isEmpty() &&
                atalho[0].key() == Qt::Key(event->key())) {
                bb->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

bool TFormMens::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // bbSim takes precedence over bbOk. Enter is consumed even when neither is visible, so
            // it does not reach the dialog's default button from the memo.
            if (bbSim->isVisibleTo(this))
                bbSim->click();
            else if (bbOk->isVisibleTo(this))
                bbOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormMens::Timer1Timer() {
    // Draws the operator's eye while the question waits, the way the task-bar button blinks on the
    // desktop.
    QApplication::alert(this, 500);
}
