// The justification dialog's confirm and give-up rules, with the external message library's
// questions answered through the message seam.
#include "TFormInput.h"

#include "MensagemSeam.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Each data row gets a new dialog, so no row sees the text, focus or Selecionou left by another.
class TFormInputTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, so the first recorded message belongs to the
    // current row.
    void init() { MensagemSeam::limparMensagens(); }

    // Catches a blank text confirmed, a give-up that does not ask or ignores the answer, and a
    // dialog closed another way reporting a confirmed text.
    void regras_data() {
        // A tecla of 0 means no key: the dialog is closed directly. The column resposta is what
        // the seam returns to a question; in the Esc rows 7 keeps the dialog open and 6 closes it.
        // An empty mensagem means that no message may appear.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("aberto");
        QTest::addColumn<bool>("selecionou");
        QTest::addColumn<QString>("mensagem");
        QTest::addRow("Enter com texto")
            << "Cliente desistiu da compra" << int(Qt::Key_Return) << 1 << false << true << "";
        QTest::addRow("Enter com brancos")
            << "   " << int(Qt::Key_Return) << 1 << true << false << "Motivo inválido.";
        QTest::addRow("Esc, não desiste")
            << "Cliente desistiu da compra" << int(Qt::Key_Escape) << 7 << true << false
            << "Tem certeza que deseja desistir da operação?";
        QTest::addRow("Esc, desiste")
            << "Cliente desistiu da compra" << int(Qt::Key_Escape) << 6 << false << false
            << "Tem certeza que deseja desistir da operação?";
        QTest::addRow("fechado de outro modo")
            << "Cliente desistiu da compra" << 0 << 1 << false << false << "";
    }
    void regras() {
        QFETCH(QString, texto);
        QFETCH(int, tecla);
        QFETCH(int, resposta);
        QFETCH(bool, aberto);
        QFETCH(bool, selecionou);
        QFETCH(QString, mensagem);
        // Installed before the key press, because the question is asked and answered while the key
        // is being handled.
        MensagemSeam::ScopedResponder responde(
            [resposta](const QString &, TTipoMensagens) { return resposta; });
        TFormInput dialogo;
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        dialogo.EditInput->setText(texto);
        dialogo.EditInput->setFocus();
        if (tecla)
            QTest::keyClick(dialogo.EditInput, Qt::Key(tecla));
        else
            dialogo.close();
        QCOMPARE(dialogo.isVisible(), aberto);
        QCOMPARE(dialogo.Selecionou, selecionou);
        const auto mensagens = MensagemSeam::mensagens();
        QCOMPARE(mensagens.isEmpty() ? QString() : mensagens.first().Texto, mensagem);
        if (!mensagens.isEmpty())
            QVERIFY(mensagens.first().Externa);
        // A refused blank text stays selected, so the operator's next typing replaces it.
        if (aberto && texto.trimmed().isEmpty())
            QCOMPARE(dialogo.EditInput->selectedText(), texto);
    }
};

// Supplies the application object that widgets need before they are created.
QTEST_MAIN(TFormInputTest)
#include "TFormInputTest.moc"
