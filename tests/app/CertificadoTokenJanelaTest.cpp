// The settings tab's certificate picker with a PKCS #11 module in the installation settings: the
// token's certificate is offered beside the store's, picking it asks the PIN once in the masked
// window, and the serial goes into the company's settings like a store certificate's.
#include "AcharWidget.h"
#include "CertificateSelectionDialog.h"
#include "JanelaDeTeste.h"
#include "TDFeSSL.h"
#include "TDM.h"
#include "TFormPrincipal.h"
#include "TokenDeTeste.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

class CertificadoTokenJanelaTest : public QObject {
    Q_OBJECT

private slots:
    // Catches a picker that lists only the store, a token certificate that cannot be chosen by
    // serial, or a PIN asked more than once.
    void tokenNoSeletorDeCertificado() {
        TokenDeTeste token;
        JanelaDeTeste amb(false);
        QFile conf(amb.pasta() + QStringLiteral("/trevix.conf"));
        QVERIFY(conf.open(QIODevice::Append));
        conf.write("[Certificados]\nModuloPKCS11=" + TokenDeTeste::modulo().toUtf8() + "\n");
        conf.close();
        TFormPrincipal &janela = amb.abrir();
        acharWidget<QTabWidget>(janela, "PageControl1")->setCurrentIndex(5);

        QStringList locais;
        int pins = 0;
        // The two modal windows, answered from the event loop as they come up.
        std::function<void()> responder = [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *seletor = qobject_cast<CertificateSelectionDialog *>(modal)) {
                auto *tabela =
                    seletor->findChild<QTableWidget *>(QStringLiteral("tableCertificados"));
                for (int linha = 0; linha < tabela->rowCount(); ++linha)
                    locais << tabela->item(linha, 5)->text();
                tabela->selectRow(tabela->rowCount() - 1);
                seletor->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                    ->button(QDialogButtonBox::Ok)
                    ->click();
            } else if (modal && modal->objectName() == QLatin1String("DialogPinToken")) {
                ++pins;
                auto *campo = modal->findChild<QLineEdit *>(QStringLiteral("editPin"));
                QCOMPARE(campo->echoMode(), QLineEdit::Password);
                QTest::keyClicks(campo, TokenDeTeste::pin());
                modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                    ->button(QDialogButtonBox::Ok)
                    ->click();
                return;
            }
            QTimer::singleShot(10, responder);
        };
        QTimer::singleShot(0, responder);
        QTest::mouseClick(acharWidget<QPushButton>(janela, "sbtnGetCert"), Qt::LeftButton);

        QCOMPARE(locais.first(), QStringLiteral("Repositório"));
        QCOMPARE(locais.last(), QStringLiteral("Token Token Trevix"));
        QCOMPARE(pins, 1);
        QCOMPARE(amb.dm().FDQueryCert.FieldByName(QStringLiteral("certnumserie"))->AsString(),
                 token.serial());
        QVERIFY(acharWidget<QLabel>(janela, "LabelCertificado")
                    ->text()
                    .startsWith(QStringLiteral("Certificado (válido até ")));
        QCOMPARE(amb.dm().FxNFe1.SSL.DadosCertificado().Tipo, tpcA3);
        QCOMPARE(token.contagem(), QStringList{QStringLiteral("0")});
    }

    // Catches a wrong PIN at start-up swallowed without a word, or typed into the token twice.
    void pinErradoAoAbrir() {
        TokenDeTeste token;
        JanelaDeTeste amb(false);
        QFile conf(amb.pasta() + QStringLiteral("/trevix.conf"));
        QVERIFY(conf.open(QIODevice::Append));
        conf.write("[Certificados]\nModuloPKCS11=" + TokenDeTeste::modulo().toUtf8() + "\n");
        conf.close();
        amb.db().exec(QStringLiteral("update cert set certnumserie = '%1' where certempparcod = 1")
                          .arg(token.serial()));
        int pins = 0;
        std::function<void()> responder = [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("DialogPinToken")) {
                QTimer::singleShot(10, responder);
                return;
            }
            ++pins;
            QTest::keyClicks(modal->findChild<QLineEdit *>(QStringLiteral("editPin")),
                             QStringLiteral("000000"));
            modal->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        };
        QTimer::singleShot(0, responder);
        TFormPrincipal &janela = amb.abrir();

        QCOMPARE(pins, 1);
        const QString status =
            acharWidget<QStatusBar>(janela, "StatusBar1")->findChild<QLabel *>()->text();
        QVERIFY2(status.contains(QStringLiteral("PIN incorreto")), qPrintable(status));
        QVERIFY(!status.contains(QStringLiteral("000000")));
        QCOMPARE(token.contagem(), QStringList{QStringLiteral("a0")});
    }
};

QTEST_MAIN(CertificadoTokenJanelaTest)
#include "CertificadoTokenJanelaTest.moc"
