// The message dialog: its buttons, captions, icons and focus for each kind, the results of buttons
// and keys, the scroll bar rule, and the seam that answers messages without an operator.
#include "TFormMens.h"

#include "Mensagem.h"
#include "MensagemSeam.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Checks the dialog along two paths. The layout and scroll bar tests build a TFormMens directly
// and never enter a modal loop, while the others call Mensagem and queue a zero timer beforehand
// where a dialog may have to be handled. Whether Mensagem opens a dialog depends on the
// TREVIX_NONINTERACTIVE variable, which ComOperador removes for a scope, and on the innermost
// ScopedResponder. FormMens and the record in MensagemSeam are shared by all tests, so init
// empties the record before each data row. The metatype lets the message kinds travel through the
// data tables.
Q_DECLARE_METATYPE(TTipoMensagens)

namespace {

// The real dialog only shows with an operator; these tests play the operator.
class ComOperador {
public:
    // The value is saved before it is removed. Restoring it in the destructor also covers a failed
    // QCOMPARE, which returns from the test early.
    ComOperador() : m_valor(qgetenv("TREVIX_NONINTERACTIVE")) {
        qunsetenv("TREVIX_NONINTERACTIVE");
    }
    ~ComOperador() { qputenv("TREVIX_NONINTERACTIVE", m_valor); }

private:
    QByteArray m_valor;
};

// Gives one entry per visible button as name=caption@x, for example bbOk=&OK@300. The order is
// fixed as Sim, Nao, Cancel, Ok whatever their positions. isVisibleTo tells whether a button would
// show with its dialog, so this works before show().
QString BotoesVisiveis(const TFormMens &dialogo) {
    QStringList partes;
    for (QPushButton *bb : {dialogo.bbSim, dialogo.bbNao, dialogo.bbCancel, dialogo.bbOk})
        if (bb->isVisibleTo(&dialogo))
            partes << QStringLiteral("%1=%2@%3").arg(bb->objectName(), bb->text()).arg(bb->x());
    return partes.join(QLatin1Char(' '));
}

// Like BotoesVisiveis, usable before the dialog is shown, but with names only. Several icons can
// be listed when kinds are combined.
QString IconesVisiveis(const TFormMens &dialogo) {
    QStringList partes;
    for (QLabel *img : {dialogo.ImgExc, dialogo.ImgGrav, dialogo.ImgAdv, dialogo.ImgInfo,
                        dialogo.ImgConf, dialogo.ImgResAEC})
        if (img->isVisibleTo(&dialogo))
            partes << img->objectName();
    return partes.join(QLatin1Char(' '));
}

// Plays "click:<button>", "key:<Return|Escape|letter>@<focus|widget>" and "close", in order.
void Agir(TFormMens *dialogo, const QString &acoes) {
    for (const QString &acao : acoes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (acao == QLatin1String("close")) {
            dialogo->close();
        } else if (acao.startsWith(QLatin1String("click:"))) {
            // mid(6) drops the six characters of "click:", and the rest must be the objectName of
            // a button in the dialog.
            dialogo->findChild<QPushButton *>(acao.mid(6))->click();
        } else {
            // For key:Return@Memo1, tecla becomes Return and alvo becomes Memo1.
            const QString tecla = acao.section(QLatin1Char(':'), 1).section(QLatin1Char('@'), 0, 0);
            const QString alvo = acao.section(QLatin1Char('@'), 1);
            QWidget *destino = alvo == QLatin1String("focus") ? dialogo->focusWidget()
                                                              : dialogo->findChild<QWidget *>(alvo);
            // With no focused widget, or no widget of that name, the key goes to the dialog
            // itself.
            if (destino == nullptr)
                destino = dialogo;
            destino->setFocus();
            // A single character is typed as a letter. Among longer names only Return is told
            // apart; any other is sent as Escape.
            if (tecla.size() == 1)
                QTest::keyClick(destino, tecla.at(0).toLatin1());
            else
                QTest::keyClick(destino,
                                tecla == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
        }
    }
}

// Filled in by the timer callback while the dialog is open. The flags start false, so a message
// that never opened a dialog fails the checks on them.
struct Visto {
    bool dialogoAberto = false;
    bool eraOModal = false;
    QString caption;
};

// Calls Mensagem and plays the actions on the dialog it shows; a dialog the actions leave open ends
// with -1.
int MensagemComAcoes(const QString &texto, TTipoMensagens tipos, const QString &acoes,
                     Visto *visto) {
    // Queued before the call because Mensagem blocks: the callback runs inside the modal loop of
    // the dialog. The actions are copied into it, while visto is a plain pointer and must outlive
    // the call.
    QTimer::singleShot(0, [acoes, visto] {
        TFormMens *dialogo = FormMens;
        if (dialogo == nullptr)
            return;
        visto->dialogoAberto = true;
        visto->eraOModal = QApplication::activeModalWidget() == dialogo;
        visto->caption = dialogo->windowTitle();
        Agir(dialogo, acoes);
        // Queued after the actions, so a dialog they closed and destroyed shows up as null in the
        // QPointer instead of dangling. One still open is ended with -1; otherwise its modal loop
        // would go on and the test would hang.
        QTimer::singleShot(0, [resto = QPointer<TFormMens>(dialogo)] {
            if (resto)
                resto->done(-1);
        });
    });
    return Mensagem(texto, tipos);
}

} // namespace

class TFormMensTest : public QObject {
    Q_OBJECT

private slots:
    void init() { MensagemSeam::limparMensagens(); }

    void configuracao_data();
    void configuracao();
    void resultados_data();
    void resultados();
    void barraDeRolagem_data();
    void barraDeRolagem();
    void mensagemDentroDeMensagem();
    void responder();
    void semOperador_data();
    void semOperador();
};

void TFormMensTest::configuracao_data() {
    QTest::addColumn<TTipoMensagens>("tipos");
    QTest::addColumn<QString>("botoes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("icones");

    // Positions are absolute x values. For a single kind the last button stands at 300 and the
    // ones before it at 216 and 133.
    QTest::newRow("Exclusao") << Exclusao << "bbSim=&Sim@216 bbNao=&Não@300"
                              << "Mensagem Confirma Exclusão"
                              << "bbNao"
                              << "ImgExc";
    QTest::newRow("Gravacao") << Gravacao << "bbSim=&Sim@133 bbNao=&Não@216 bbCancel=&Cancelar@300"
                              << "Mensagem Confirma Gravação"
                              << "bbCancel"
                              << "ImgGrav";
    QTest::newRow("Advertencia") << Advertencia << "bbOk=&OK@300"
                                 << "Mensagem de Advertência"
                                 << "bbOk"
                                 << "ImgAdv";
    QTest::newRow("Informacao") << Informacao << "bbOk=&OK@300"
                                << "Mensagem de Informação"
                                << "bbOk"
                                << "ImgInfo";
    QTest::newRow("Confirmacao") << Confirmacao << "bbSim=&Sim@216 bbNao=&Não@300"
                                 << "Mensagem de Confirmação"
                                 << "bbNao"
                                 << "ImgConf";
    QTest::newRow("ResAC") << ResAC << "bbSim=&Alterar@216 bbCancel=&Cancelar@300"
                           << "Atenção"
                           << "bbCancel"
                           << "ImgResAEC";
    // Unlike ResAC, the focus starts on the first button, so Enter right after opening answers 6.
    QTest::newRow("ResAEC") << ResAEC
                            << "bbSim=&Alterar@133 bbNao=&Excluir@216 bbCancel=&Cancelar@300"
                            << "Atenção"
                            << "bbSim"
                            << "ImgResAEC";
    // This kind has no button, icon or focus of its own, hence the empty columns; configuracao
    // then skips the check of the focused widget.
    QTest::newRow("Erro") << Erro << ""
                          << "Confirmar Exclusão de Arquivos"
                          << ""
                          << "";
    // Each move reads where the other button stands after the earlier kind moved it.
    QTest::newRow("Exclusao+Gravacao")
        << (Exclusao + Gravacao) << "bbSim=&Sim@300 bbNao=&Não@216 bbCancel=&Cancelar@300"
        << "Mensagem Confirma Gravação"
        << "bbCancel"
        << "ImgExc ImgGrav";
    // Buttons and icons of both kinds stay visible, while the caption and the focus are those of
    // Confirmacao.
    QTest::newRow("Informacao+Confirmacao")
        << (Informacao + Confirmacao) << "bbSim=&Sim@216 bbNao=&Não@300 bbOk=&OK@300"
        << "Mensagem de Confirmação"
        << "bbNao"
        << "ImgInfo ImgConf";
}

// Catches a kind that shows the wrong buttons, places them wrongly, or focuses or captions the
// wrong thing.
void TFormMensTest::configuracao() {
    QFETCH(TTipoMensagens, tipos);
    QFETCH(QString, botoes);
    QFETCH(QString, caption);
    QFETCH(QString, foco);
    QFETCH(QString, icones);

    TFormMens dialogo;
    QCOMPARE(dialogo.size(), QSize(377, 158));
    dialogo.DefinirTexto(QStringLiteral("Texto"));
    dialogo.Configurar(tipos);
    QCOMPARE(BotoesVisiveis(dialogo), botoes);
    QCOMPARE(dialogo.windowTitle(), caption);
    QCOMPARE(IconesVisiveis(dialogo), icones);
    // botaoFoco is only the button chosen by Configurar. Whether it really receives the focus is
    // checked below, once the window has been exposed.
    QCOMPARE(dialogo.botaoFoco ? dialogo.botaoFoco->objectName() : QString(), foco);

    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    if (!foco.isEmpty())
        QCOMPARE(dialogo.focusWidget()->objectName(), foco);
    QVERIFY(dialogo.Timer1->isActive());
    QCOMPARE(dialogo.Timer1->interval(), 1000);
}

// The result follows the button and not its caption: bbOk gives 1, bbCancel 2, bbSim 6 and bbNao
// 7. Esc and the close box also give 2. A -1 comes from MensagemComAcoes and means that the
// actions left the dialog open.
void TFormMensTest::resultados_data() {
    QTest::addColumn<TTipoMensagens>("tipos");
    QTest::addColumn<QString>("acoes");
    QTest::addColumn<int>("resultado");

    QTest::newRow("Informacao OK") << Informacao << "click:bbOk" << 1;
    QTest::newRow("Informacao Esc") << Informacao << "key:Escape@focus" << 2;
    QTest::newRow("Informacao close box") << Informacao << "close" << 2;
    QTest::newRow("Confirmacao Enter on Não") << Confirmacao << "key:Return@focus" << 7;
    QTest::newRow("Confirmacao Sim") << Confirmacao << "click:bbSim" << 6;
    // Enter in the text does not press the button that had the focus at opening: here it answers 6
    // through bbSim, while Enter on the focused bbNao answers 7.
    QTest::newRow("Confirmacao Enter in memo") << Confirmacao << "key:Return@Memo1" << 6;
    QTest::newRow("Advertencia Enter in memo") << Advertencia << "key:Return@Memo1" << 1;
    QTest::newRow("ResAEC Alterar") << ResAEC << "click:bbSim" << 6;
    QTest::newRow("ResAEC Excluir") << ResAEC << "click:bbNao" << 7;
    QTest::newRow("ResAEC Cancelar") << ResAEC << "click:bbCancel" << 2;
    QTest::newRow("ResAEC Enter on Alterar") << ResAEC << "key:Return@focus" << 6;
    QTest::newRow("Gravacao Esc on Cancelar") << Gravacao << "key:Escape@focus" << 2;
    // Enter has no button to press on an error message; only Esc closes it.
    QTest::newRow("Erro Enter then Esc") << Erro << "key:Return@Memo1,key:Escape@Memo1" << 2;
    // A plain letter answers as Alt+letter did, on the button or in the text.
    QTest::newRow("Confirmacao S") << Confirmacao << "key:s@focus" << 6;
    QTest::newRow("Confirmacao N in memo") << Confirmacao << "key:n@Memo1" << 7;
    QTest::newRow("Informacao O") << Informacao << "key:o@focus" << 1;
    // The letter follows the caption the kind gives the button: bbNao reads &Excluir here, so E
    // answers 7, as N does where it reads &Não.
    QTest::newRow("ResAEC E") << ResAEC << "key:e@focus" << 7;
    QTest::newRow("ResAEC C") << ResAEC << "key:c@focus" << 2;
    // bbSim is hidden for this kind, so the letter does nothing and the helper has to end the
    // dialog.
    QTest::newRow("Informacao S has no button") << Informacao << "key:s@focus" << -1;
}

// Catches a button, key or close box that gives the wrong modal result, and a dialog left behind.
void TFormMensTest::resultados() {
    QFETCH(TTipoMensagens, tipos);
    QFETCH(QString, acoes);
    QFETCH(int, resultado);

    ComOperador operador;
    Visto visto;
    QCOMPARE(MensagemComAcoes(QStringLiteral("Pergunta"), tipos, acoes, &visto), resultado);
    QVERIFY(visto.dialogoAberto);
    QVERIFY(visto.eraOModal);
    // The global pointer must be cleared once the outermost message is over, since later code
    // finds the open dialog through it.
    QCOMPARE(FormMens, nullptr);
    // Messages answered in the real dialog are not recorded; the record holds those answered
    // without one.
    QVERIFY(MensagemSeam::mensagens().isEmpty());
}

void TFormMensTest::barraDeRolagem_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("barra");

    // Seven lines are the most that go without a bar, so the rows sit on both sides of that limit.
    QStringList sete;
    for (int i = 1; i <= 7; ++i)
        sete << QStringLiteral("Linha %1").arg(i);
    const QStringList oito = sete + QStringList{QStringLiteral("Linha 8")};
    QTest::newRow("7 lines") << sete.join(QStringLiteral("\r\n")) << false;
    QTest::newRow("8 lines") << oito.join(QStringLiteral("\r\n")) << true;
    // The break at the end does not count as an eighth line.
    QTest::newRow("7 lines and a final break") << sete.join(QStringLiteral("\r\n")) + "\r\n"
                                               << false;
    // A lone CR also separates lines. If it did not, this text would be a single short paragraph
    // without a bar.
    QTest::newRow("8 lines broken by CR alone") << oito.join(QStringLiteral("\r")) << true;
    // A long text without breaks wraps into many lines; without the bar its end could not be read.
    QTest::newRow("one wrapped paragraph") << QStringLiteral("palavra ").repeated(120) << true;
}

// Catches a scroll bar shown for short texts or missing where the text does not fit.
void TFormMensTest::barraDeRolagem() {
    QFETCH(QString, texto);
    QFETCH(bool, barra);

    TFormMens dialogo;
    dialogo.DefinirTexto(texto);
    dialogo.Configurar(Informacao);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    // The policy is switched fully on or off, never left to Qt's as-needed mode, so reading it is
    // enough to know whether the bar shows.
    QCOMPARE(dialogo.Memo1->verticalScrollBarPolicy(),
             barra ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QVERIFY(!dialogo.Memo1->toPlainText().contains(QLatin1Char('\r')));
}

// Catches a message shown while another waits leaving FormMens empty or dangling for the one still
// open.
void TFormMensTest::mensagemDentroDeMensagem() {
    ComOperador operador;
    TFormMens *externo = nullptr;
    TFormMens *depoisDoInterno = nullptr;
    int interno = 0;
    // Runs inside the modal loop of the outer message, which is still waiting below. Capturing the
    // locals by reference works because Mensagem returns only after this callback has clicked
    // bbSim.
    QTimer::singleShot(0, [&] {
        externo = FormMens;
        Visto visto;
        // This call queues a timer of its own and blocks in a second modal loop, during which
        // FormMens must point to the inner dialog for the click to reach it.
        interno = MensagemComAcoes(QStringLiteral("Aviso"), Informacao,
                                   QStringLiteral("click:bbOk"), &visto);
        // Read between the end of the inner message and the click on the outer one, the only
        // moment that shows whether FormMens went back to the outer dialog.
        depoisDoInterno = FormMens;
        externo->bbSim->click();
    });
    QCOMPARE(Mensagem(QStringLiteral("Continuar?"), Confirmacao), 6);
    QCOMPARE(interno, 1);
    QVERIFY(externo != nullptr);
    QCOMPARE(depoisDoInterno, externo);
    QCOMPARE(FormMens, nullptr);
}

// Catches the responder being bypassed, shown a different text or kind, or a dialog shown anyway.
void TFormMensTest::responder() {
    // With the variable removed, a message that bypassed the responder would open a real dialog,
    // so the checks below cannot pass merely because the run is headless.
    ComOperador operador;
    QString textoVisto;
    TTipoMensagens tiposVistos;
    bool semDialogo = false;
    {
        // Responders nest: dentro answers 6 while it lives, and when its scope ends fora takes
        // over again and answers 7.
        MensagemSeam::ScopedResponder fora([](const QString &, TTipoMensagens) { return 7; });
        {
            MensagemSeam::ScopedResponder dentro([&](const QString &texto, TTipoMensagens tipos) {
                textoVisto = texto;
                tiposVistos = tipos;
                // Checked while the answer is being given, since a dialog opened and closed around
                // it would leave no trace afterwards.
                semDialogo = FormMens == nullptr && QApplication::activeModalWidget() == nullptr;
                return 6;
            });
            QCOMPARE(Mensagem(QStringLiteral("Linha 1\r\nLinha 2"), Confirmacao), 6);
        }
        QCOMPARE(Mensagem(QStringLiteral("De novo?"), Confirmacao), 7);
    }
    QCOMPARE(textoVisto, QStringLiteral("Linha 1\r\nLinha 2"));
    QCOMPARE(tiposVistos, Confirmacao);
    QVERIFY(semDialogo);

    const QList<MensagemSeam::Registro> registros = MensagemSeam::mensagens();
    // Both answers are recorded, in call order, whichever responder gave them.
    QCOMPARE(registros.size(), 2);
    QCOMPARE(registros[0].Texto, QStringLiteral("Linha 1\r\nLinha 2"));
    QCOMPARE(registros[0].Resultado, 6);
    QCOMPARE(registros[0].Externa, false);
    QCOMPARE(registros[1].Resultado, 7);
}

// Kinds that show bbOk are answered with 1 and the rest with 2, even Erro, which has no button.
// The combined row has bbOk beside a question and gets 1. No row expects 6 or 7.
void TFormMensTest::semOperador_data() {
    QTest::addColumn<TTipoMensagens>("tipos");
    QTest::addColumn<int>("resultado");

    QTest::newRow("Informacao") << Informacao << 1;
    QTest::newRow("Advertencia") << Advertencia << 1;
    QTest::newRow("Confirmacao") << Confirmacao << 2;
    QTest::newRow("Exclusao") << Exclusao << 2;
    QTest::newRow("Gravacao") << Gravacao << 2;
    QTest::newRow("ResAC") << ResAC << 2;
    QTest::newRow("ResAEC") << ResAEC << 2;
    QTest::newRow("Erro") << Erro << 2;
    QTest::newRow("Informacao+Confirmacao") << (Informacao + Confirmacao) << 1;
}

// Catches a headless run that blocks on a dialog or answers a question with yes or no on nobody's
// behalf.
void TFormMensTest::semOperador() {
    QFETCH(TTipoMensagens, tipos);
    QFETCH(int, resultado);

    // No check stands between setting the variable and restoring it, because a failing one would
    // return early and leave the changed value to later tests.
    const QByteArray antes = qgetenv("TREVIX_NONINTERACTIVE");
    qputenv("TREVIX_NONINTERACTIVE", "1");
    bool dialogoAberto = false;
    // If a dialog does open, this closes it, so the test fails on dialogoAberto instead of
    // hanging.
    QTimer::singleShot(0, [&dialogoAberto] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            dialogoAberto = true;
            modal->close();
        }
    });
    const int obtido = Mensagem(QStringLiteral("Sem operador"), tipos);
    // Without a dialog no event loop has run, so the timer may still be pending. It has to fire
    // here, while the local flag it refers to still exists.
    QCoreApplication::processEvents();
    qputenv("TREVIX_NONINTERACTIVE", antes);

    QCOMPARE(obtido, resultado);
    QVERIFY(!dialogoAberto);
    QCOMPARE(MensagemSeam::mensagens().size(), 1);
    QCOMPARE(MensagemSeam::mensagens().constFirst().Resultado, resultado);
}

QTEST_MAIN(TFormMensTest)
#include "TFormMensTest.moc"
