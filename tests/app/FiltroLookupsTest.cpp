// The lookups beside the invoice list's filter edits, on the real main window and a demo database:
// the five search lists and the state's lookup controller.
#include "FiltroLookups.h"

#include "AcharWidget.h"
#include "ConfigNFeIni.h"
#include "MensagemSeam.h"
#include "NoProximoModal.h"
#include "TCriadorLookup.h"
#include "TDM.h"
#include "TFormBusca.h"
#include "TFormL.h"
#include "TFormPrincipal.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

class FiltroLookupsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFormPrincipal> janela;

    template <typename T> T *w(const char *nome) { return acharWidget<T>(*janela, nome); }
    QList<int> clientesDaLista() {
        QList<int> r;
        auto *modelo = w<QTableView>("DBGrid1")->model();
        for (int i = 0; i < modelo->rowCount(); ++i)
            r << modelo->index(i, 9).data().toInt();
        return r;
    }

private slots:
    void init() {
        QFile::remove(ConfigNFeIni().path());
        MensagemSeam::limparMensagens();
        db = std::make_unique<TestDatabase>(TestDatabase::Content::Demo);
        dm = std::make_unique<TDM>();
        DM = dm.get();
        janela = std::make_unique<TFormPrincipal>(QStringList{db->host(), db->port(), db->user(),
                                                              db->password(), db->name(), "1", "2",
                                                              "operador", ""});
        janela->show();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    }
    void cleanup() {
        janela.reset();
        DM = nullptr;
        dm.reset();
        db.reset();
        QFile::remove(ConfigNFeIni().path());
    }

    // Catches a search list the server refuses or that lists other codes than its table's.
    void searchListsOnTheDemoDatabase() {
        const struct {
            FiltroLookups::Busca busca;
            const char *esperado;
        } casos[] = {
            {FiltroLookups::Busca::Car, "select count(*) from car"},
            {FiltroLookups::Busca::NFe, "select count(*) from nf where nftipoemissao = 'P'"},
            {FiltroLookups::Busca::Par, "select count(*) from par where parsit <> 'I'"},
            {FiltroLookups::Busca::RCA,
             "select count(*) from par join rca on rcaparcod = parcod where parsit <> 'I'"},
            {FiltroLookups::Busca::TC, "select count(*) from tc"},
        };
        for (const auto &c : casos) {
            TFDQuery q(&DM->FDConnection1);
            for (const QString &linha : FiltroLookups::SqlDaBusca(c.busca))
                q.SQL.Add(linha);
            q.Open();
            QCOMPARE(QString::number(q.RecordCount()), db->scalar(QString::fromLatin1(c.esperado)));
            QVERIFY(q.RecordCount() > 0);
            QCOMPARE(q.Fields(0)->FieldName(), QStringLiteral("cod"));
            QCOMPARE(q.Fields(1)->FieldName(), QStringLiteral("des"));
        }
    }

    // Catches the "..." beside Cliente/Fornecedor not narrowing by a typed name, the pick not
    // reaching the edit, or the list not filtered by it.
    void partyPickedByNameFiltersTheList() {
        NoProximoModal<TFormBusca>([](TFormBusca *d) {
            d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(0, 1));
            QTest::keyClicks(d->DBGrid1, QStringLiteral("bom pre"));
            QCOMPARE(d->DBGrid1->model()->rowCount(), 1);
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        });
        QTest::mouseClick(w<QPushButton>("bbPar"), Qt::LeftButton);
        QCOMPARE(w<QLineEdit>("EditParCod")->text(), QStringLiteral("10"));
        QTest::mouseClick(w<QPushButton>("bbSelecionar"), Qt::LeftButton);
        const QList<int> clientes = clientesDaLista();
        QVERIFY(!clientes.isEmpty());
        QCOMPARE(clientes.count(10), clientes.size());
    }

    // Catches a closed search dialog changing the edit, and a filter left from an earlier search
    // hiding rows of the next list.
    void closingWithoutAPickAndTheNextList() {
        auto *edit = w<QLineEdit>("EditTcCod");
        edit->setText(QStringLiteral("7"));
        NoProximoModal<TFormBusca>([](TFormBusca *d) {
            d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(0, 1));
            QTest::keyClicks(d->DBGrid1, QStringLiteral("zzz"));
            QCOMPARE(d->DBGrid1->model()->rowCount(), 0);
            QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
        });
        QTest::mouseClick(w<QPushButton>("bbTC"), Qt::LeftButton);
        QCOMPARE(edit->text(), QStringLiteral("7"));

        int linhas = -1;
        NoProximoModal<TFormBusca>([&linhas](TFormBusca *d) {
            linhas = d->DBGrid1->model()->rowCount();
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        });
        QTest::mouseClick(w<QPushButton>("bbCar"), Qt::LeftButton);
        QCOMPARE(QString::number(linhas), db->scalar(QStringLiteral("select count(*) from car")));
        // Ordered by code, descending: Enter on the first row picks the highest.
        QCOMPARE(w<QLineEdit>("EditCarCod")->text(),
                 db->scalar(QStringLiteral("select max(carcod) from car")));
    }

    // Catches the state's controller answering for other controls, a typed state not described,
    // and the list pick not reaching both edits.
    void stateLookup() {
        auto *lookups = janela->findChild<FiltroLookups *>(QStringLiteral("FiltroLookups"));
        QVERIFY(lookups);
        auto *uf = w<QLineEdit>("EditUF");
        auto *ufDes = w<QLineEdit>("EditUFDes");
        QVERIFY(lookups->ELookUP(w<QLineEdit>("EditParCod"), 1).isEmpty());
        QVERIFY(lookups->ELookUP(uf, 3).isEmpty());
        QVERIFY(!lookups->ELookUP(uf, 1).isEmpty());

        uf->setFocus();
        QTest::keyClicks(uf, QStringLiteral("rj"));
        QCOMPARE(uf->text(), QStringLiteral("RJ"));
        w<QLineEdit>("EditTcCod")->setFocus();
        QCOMPARE(ufDes->text(), QStringLiteral("RIO DE JANEIRO"));

        // An unknown state opens the list; typing part of a name and Enter picks it.
        uf->setFocus();
        uf->setText(QStringLiteral("XX"));
        QVERIFY(ufDes->text().isEmpty());
        NoProximoModal<TFormL>([](TFormL *l) {
            l->SelecionarColuna(1);
            QTest::keyClicks(l->DBGridB, QStringLiteral("catarina"));
            QCOMPARE(l->QueryLoc.RecordCount(), 1);
            QTest::keyClick(l->DBGridB, Qt::Key_Return);
        });
        w<QLineEdit>("EditTcCod")->setFocus();
        QCOMPARE(uf->text(), QStringLiteral("SC"));
        QCOMPARE(ufDes->text(), QStringLiteral("SANTA CATARINA"));

        // The "..." opens the same list.
        NoProximoModal<TFormL>([](TFormL *l) {
            l->SelecionarColuna(0);
            QTest::keyClicks(l->DBGridB, QStringLiteral("mg"));
            QTest::keyClick(l->DBGridB, Qt::Key_Return);
        });
        QTest::mouseClick(w<QPushButton>("bbUF"), Qt::LeftButton);
        QCOMPARE(uf->text(), QStringLiteral("MG"));
        QCOMPARE(ufDes->text(), QStringLiteral("MINAS GERAIS"));
    }
};

QTEST_MAIN(FiltroLookupsTest)
#include "FiltroLookupsTest.moc"
