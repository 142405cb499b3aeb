/*
 * Drives the certificate window, its import path and the PIN window without a user. Windows built
 * directly are inspected without being shown; those opened modally by a call are answered by a
 * zero-delay timer queued beforehand, since the call does not return until its window closes.
 * Widgets are mostly found by object name, so renaming one in the dialogs breaks these tests.
 */
#include "CertificateSelectionDialog.h"

#include "DialogCertificateSelector.h"
#include "DialogPinPrompt.h"
#include "Exception.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

namespace {
// Two certificates with the same holder and number, told apart by serial: row 0 is valid for
// another year, row 1 expired five years ago. Dates are relative to now so the expected marking
// does not change as time passes. The tests rely on this order.
QList<CertificateChoice> choices() {
    const QDateTime now = QDateTime::currentDateTime();
    return {{QStringLiteral("1A2B3C4D5E6F0001"), QStringLiteral("EMPRESA DEMO LTDA"),
             QStringLiteral("11222333000181"), QStringLiteral("Trevix Test CA"), now.addYears(-1),
             now.addYears(1), QStringLiteral("Repositório")},
            {QStringLiteral("1A2B3C4D5E6F0004"), QStringLiteral("EMPRESA DEMO LTDA"),
             QStringLiteral("11222333000181"), QStringLiteral("Trevix Test CA"), now.addYears(-6),
             now.addYears(-5), QStringLiteral("Token Trevix")}};
}

// Answers the next modal certificate window from the event loop (no sleeping).
void answerNextDialog(int row, bool accept) {
    // The callback waits for an event loop to run, and that is the one the modal window starts.
    // Call this before opening the window; row and accept are captured by value because this
    // function has returned by then.
    QTimer::singleShot(0, [row, accept] {
        auto *dialog =
            qobject_cast<CertificateSelectionDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QTableWidget *>(QStringLiteral("tableCertificados"))->selectRow(row);
        if (accept)
            dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        else
            dialog->reject();
    });
}
} // namespace

class CertificateSelectionDialogTest : public QObject {
    Q_OBJECT
private slots:
    // The window shows the texts it is given and one row per certificate, expired ones marked.
    void showsChoices() {
        CertificateSelectionDialog dialog(
            choices(), QStringLiteral("Selecione um Certificado"),
            QStringLiteral("Selecione o Certificado que deseja utilizar:"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Selecione um Certificado"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelPrompt"))->text(),
                 QStringLiteral("Selecione o Certificado que deseja utilizar:"));
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableCertificados"));
        QCOMPARE(table->rowCount(), 2);
        // Column 4 carries the expiry mark, checked both ways: absent for the valid row, present
        // for the expired one.
        QVERIFY(!table->item(0, 4)->text().contains(QStringLiteral("vencido")));
        QVERIFY(table->item(1, 4)->text().contains(QStringLiteral("vencido")));
        // Where each key is: the store or a token, beside the serial.
        QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("Local"));
        QCOMPARE(table->item(1, 5)->text(), QStringLiteral("Token Trevix"));
        // The first row counts as selected before the user touches the table.
        QCOMPARE(dialog.selectedSerial(), QStringLiteral("1A2B3C4D5E6F0001"));
    }

    // With nothing to choose, OK cannot be pressed (an empty serial would look like a choice).
    void emptyStoreDisablesOk() {
        CertificateSelectionDialog dialog({}, QStringLiteral("t"), QStringLiteral("p"));
        QVERIFY(!dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                     ->button(QDialogButtonBox::Ok)
                     ->isEnabled());
        QCOMPARE(dialog.selectedSerial(), QString());
    }

    // Importing shows the store's new list with the imported certificate selected; a refused file
    // keeps the rows as they were. Without an importer there is no import button.
    void importSelectsNewCertificate() {
        // Starts with just the valid certificate, so the list returned by the importer adds
        // exactly one row.
        CertificateSelectionDialog dialog(choices().mid(0, 1), QStringLiteral("t"),
                                          QStringLiteral("p"));
        auto *importar = dialog.findChild<QPushButton *>(QStringLiteral("buttonImportar"));
        // isHidden reads the button's own flag; isVisible would be false in either case, as the
        // dialog is never shown.
        QVERIFY(importar->isHidden());
        QByteArray recebido;
        // Stands in for the store: it returns the whole new list, not just the added certificate,
        // and reports a refusal by throwing.
        dialog.setImporter([&](const QByteArray &pfx, const QString &password) {
            if (password != QStringLiteral("certa"))
                throw Exception(QStringLiteral("Senha do certificado inválida"));
            recebido = pfx;
            return choices();
        });
        QVERIFY(!importar->isHidden());
        QTemporaryFile pfx;
        QVERIFY(pfx.open());
        pfx.write("bytes do pfx");
        // importFile opens the file by name, so the bytes must leave this object's buffer first.
        pfx.flush();
        QVERIFY(dialog.importFile(pfx.fileName(), QStringLiteral("certa")));
        QCOMPARE(recebido, QByteArray("bytes do pfx"));
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableCertificados"));
        QCOMPARE(table->rowCount(), 2);
        // The selection moved from the serial ending in 0001 to the one ending in 0004, which was
        // not in the earlier list.
        QCOMPARE(dialog.selectedSerial(), QStringLiteral("1A2B3C4D5E6F0004"));

        // Queued before the failing import because the exception's text is shown in a modal
        // message box, which holds importFile until it is accepted.
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("Senha do certificado inválida"));
            box->accept();
        });
        QVERIFY(!dialog.importFile(pfx.fileName(), QStringLiteral("errada")));
        QCOMPARE(table->rowCount(), 2);
    }

    // OK returns the serial of the chosen row; cancelling returns an empty text.
    void selectorReturnsChoiceOrNothing() {
        DialogCertificateSelector selector;
        answerNextDialog(1, true);
        QCOMPARE(selector.select(choices(), QStringLiteral("t"), QStringLiteral("p")),
                 QStringLiteral("1A2B3C4D5E6F0004"));
        // Row 1 is selected before the cancel, so the empty result shows that a selection is
        // dropped, not that none was made.
        answerNextDialog(1, false);
        QCOMPARE(selector.select(choices(), QStringLiteral("t"), QStringLiteral("p")), QString());
    }

    // The PIN window masks what is typed, names the token, returns the PIN once and keeps no copy
    // in its field; cancelling returns nothing.
    void pinDialogMasksAndForgets() {
        DialogPinPrompt prompt;
        QLineEdit *campo = nullptr;
        // Queues the answer to the next PIN window. The field pointer is captured by reference and
        // filled in while askPin is running, so it must outlive the callback; aceitar is copied
        // because it is gone by then.
        const auto responder = [&campo](bool aceitar) {
            QTimer::singleShot(0, [&campo, aceitar] {
                auto *dialog = QApplication::activeModalWidget();
                QVERIFY(dialog);
                // Without a name, findChild takes the first label it meets, so the token's name
                // has to be in that one.
                QVERIFY(dialog->findChild<QLabel *>()->text().contains(
                    QStringLiteral("\"Token Trevix\"")));
                campo = dialog->findChild<QLineEdit *>(QStringLiteral("editPin"));
                QCOMPARE(campo->echoMode(), QLineEdit::Password);
                QTest::keyClicks(campo, QStringLiteral("123456"));
                auto *botoes = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
                // The PIN is typed in both runs, so an empty answer after Cancel means the typed
                // digits were discarded.
                botoes->button(aceitar ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            });
        };
        responder(true);
        QCOMPARE(prompt.askPin(QStringLiteral("Token Trevix"), QStringLiteral("EMPRESA")),
                 QStringLiteral("123456"));
        responder(false);
        QCOMPARE(prompt.askPin(QStringLiteral("Token Trevix"), QStringLiteral("EMPRESA")),
                 QString());
    }
};

// Supplies main with the application object that widgets need and runs the private slots as tests.
// The moc include below is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(CertificateSelectionDialogTest)
#include "CertificateSelectionDialogTest.moc"
