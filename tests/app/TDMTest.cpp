// The data module on a demo database: settings stored on post, failed stores undone and reported,
// folder picker.
#include "TDM.h"

#include "Exception.h"
#include "StartupValues.h"
#include "TFormStatus.h"
#include "TestDatabase.h"
#include "TrevixApplication.h"

#include <QLineEdit>
#include <QtTest>

class TDMTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TDM> dm;

    void abrirConfiguracoes() {
        for (TFDQuery *q : {&dm->FDQueryCert, &dm->FDQueryConf}) {
            q->Close();
            q->Params(0).setValue(1);
            q->Open();
        }
    }

private slots:
    void init() {
        db = std::make_unique<TestDatabase>(TestDatabase::Content::Demo);
        dm = std::make_unique<TDM>();
        dm->Conectar(StartupValues::fromParameters(
            {db->host(), db->port(), db->user(), db->password(), db->name(), "1", "2", "op", ""}));
        abrirConfiguracoes();
    }
    void cleanup() {
        dm.reset();
        db.reset();
    }

    // Catches settings that are posted but never stored, or two posts sharing one transaction.
    void postStoresEachRow() {
        TFDQuery &cert = dm->FDQueryCert;
        cert.Edit();
        cert.FieldByName("certnfepastaxml")->setAsString("/srv/xml");
        cert.Post();
        QCOMPARE(dm->FDConnection1.TransactionLevel(), 0);
        cert.Edit();
        cert.FieldByName("certlogo")->setAsString("/srv/logo.png");
        cert.Post();
        QCOMPARE(dm->FDConnection1.TransactionLevel(), 0);
        QVERIFY(!cert.UpdatesPending());
        QCOMPARE(db->scalar(
                     "select certnfepastaxml || '|' || certlogo from cert where certempparcod = 1"),
                 QStringLiteral("/srv/xml|/srv/logo.png"));

        // The e-mail settings have no key among their columns: the company finds the row.
        TFDQuery &conf = dm->FDQueryConf;
        conf.Edit();
        conf.FieldByName("conf_email_smtp")->setAsString("smtp.exemplo.test");
        conf.FieldByName("conf_email_porta_smtp")->setAsInteger(2525);
        conf.Post();
        QCOMPARE(db->scalar("select conf_email_smtp || ':' || conf_email_porta_smtp from conf "
                            "where confempparcod = 1"),
                 QStringLiteral("smtp.exemplo.test:2525"));
        QCOMPARE(
            db->scalar("select count(*) from conf where conf_email_smtp = 'smtp.exemplo.test'"),
            QStringLiteral("1"));
    }

    // Catches a refused store that is reported as success or leaves the edit on screen as if
    // stored.
    void failedStoreIsUndoneAndReported() {
        db->exec(
            "alter table cert add constraint ambiente_valido check (certnfeambiente in (1, 2))");
        const QString antes =
            db->scalar("select certnfeambiente from cert where certempparcod = 1");
        TFDQuery &cert = dm->FDQueryCert;
        cert.Edit();
        cert.FieldByName("certnfeambiente")->setAsInteger(7);
        bool avisou = false;
        try {
            cert.Post();
        } catch (const Exception &e) {
            avisou = e.Message().startsWith(QStringLiteral("Os dados não foram salvos."));
        }
        QVERIFY(avisou);
        QCOMPARE(dm->FDConnection1.TransactionLevel(), 0);
        QCOMPARE(cert.FieldByName("certnfeambiente")->AsString(), antes);
        QCOMPARE(db->scalar("select certnfeambiente from cert where certempparcod = 1"), antes);
        QVERIFY(!cert.UpdatesPending());
        // The connection is still usable afterwards.
        cert.Edit();
        cert.FieldByName("certnfeambiente")->setAsInteger(1);
        cert.Post();
        QCOMPARE(db->scalar("select certnfeambiente from cert where certempparcod = 1"),
                 QStringLiteral("1"));
    }

    // Catches a folder written into an edit after a cancelled dialog, or not written after a
    // choice.
    void retornaDiretorio() {
        QLineEdit edit;
        edit.setText(QStringLiteral("antes"));
        dm->EscolherDiretorio = [](QWidget *) { return QString(); };
        dm->RetornaDiretorio(&edit);
        QCOMPARE(edit.text(), QStringLiteral("antes"));
        dm->EscolherDiretorio = [](QWidget *) { return QStringLiteral("/tmp/exportar/"); };
        dm->RetornaDiretorio(&edit);
        QCOMPARE(edit.text(), QStringLiteral("/tmp/exportar"));
    }

    // Catches the popup shown for steps it must not name, kept after idle, or lost once destroyed.
    void popupDeStatus() {
        delete FormStatus;
        QVERIFY(FormStatus == nullptr);
        dm->FxNFe1.SetStatus(stNFeConsulta); // re-created on demand
        QVERIFY(FormStatus && FormStatus->isVisible());
        QCOMPARE(FormStatus->textoStatus(), QStringLiteral("Consultando NFe..."));
        dm->FxNFe1.SetStatus(stNFeCCe); // neither shows nor hides
        QVERIFY(FormStatus->isVisible());
        QCOMPARE(FormStatus->textoStatus(), QStringLiteral("Consultando NFe..."));
        dm->FxNFe1.SetStatus(stNFeInutilizacao);
        QCOMPARE(FormStatus->textoStatus(), QStringLiteral("Enviando pedido de Inutilização..."));
        dm->FxNFe1.SetStatus(stIdle);
        QVERIFY(!FormStatus->isVisible());
        QCOMPARE(FormStatus->size(), QSize(481, 45));
        delete FormStatus;
    }
};

int main(int argc, char **argv) {
    TrevixApplication app(argc, argv);
    TDMTest teste;
    return QTest::qExec(&teste, argc, argv);
}
#include "TDMTest.moc"
