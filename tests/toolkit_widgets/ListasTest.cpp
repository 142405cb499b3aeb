// The list forms, the lookup controller and the search dialog on a database of their own: what
// typing searches, which rows are chosen and what reaches the edits.
#include "DbConnect.h"
#include "Eventos.h"
#include "EventosLooKup.h"
#include "Exception.h"
#include "MensagemSeam.h"
#include "NoProximoModal.h"
#include "TCriadorLookup.h"
#include "TFormBusca.h"
#include "TFormL.h"
#include "TFormL2.h"
#include "TFormLAvanc.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
const char *kLista = "select cod, nome, mundes from lugar where nome like :0 order by cod";

// A window with a code edit, a description edit, the "..." button and an edit after them.
struct Janela {
    QWidget w;
    QLineEdit *codigo = new QLineEdit(&w);
    QLineEdit *des = new QLineEdit(&w);
    QPushButton *botao = new QPushButton(QStringLiteral("..."), &w);
    QLineEdit *outro = new QLineEdit(&w);
    Janela() {
        auto *l = new QHBoxLayout(&w);
        for (QWidget *x : std::initializer_list<QWidget *>{codigo, botao, des, outro})
            l->addWidget(x);
        codigo->setObjectName(QStringLiteral("codigo"));
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            qWarning("window not active");
    }
};
} // namespace

class ListasTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TFDConnection> conn;

    // A list form opened on kLista as the lookups open it, shown (not modally).
    template <typename Form> std::unique_ptr<Form> abrir(const QString &sql = kLista) {
        auto form = std::make_unique<Form>();
        form->QueryLoc.SQL.setText(sql);
        form->QueryLoc.Params(0).setValue(QStringLiteral("%"));
        form->QueryLoc.Open();
        form->show();
        return form;
    }
    void digitar(TFormListaBusca &form, int coluna, const QString &texto) {
        form.SelecionarColuna(coluna);
        QTest::keyClicks(form.DBGridB, texto);
    }
    QList<int> codigos(TDataSet &ds) {
        QList<int> r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.Fields(ds.FindField(QStringLiteral("cod"))->Index())->AsInteger();
        return r;
    }

private slots:
    void init() {
        db = std::make_unique<TestDatabase>(TestDatabase::Content::Demo);
        conn = std::make_unique<TFDConnection>();
        connectTo(*conn, *db);
        conn->ExecSQL(QStringLiteral(
            "create table lugar (cod int primary key, nome varchar(60), mundes varchar(60))"));
        conn->ExecSQL(QString::fromUtf8(
            "insert into lugar values (1, 'SAO PAULO', 'SAO PAULO'),"
            " (2, 'AVENIDA SAO JOAO E PAULO', 'VILA SAO PAULO'), (3, 'RIO', 'RIO'),"
            " (4, 'TUBO 1/2\" COBRE', 'SANTOS'), (5, 'D''AVILA', 'SAO PAULO')"));
        Eventos::SetConnection(conn.get());
        Eventos::ColAntDBGridBL = 0;
        Eventos::NaoPassouOnEnter = false;
        Eventos::BotaoAtivo = false;
        MensagemSeam::limparMensagens();
    }
    void cleanup() {
        Eventos::SetConnection(nullptr);
        conn.reset();
        db.reset();
    }

    // Catches words not matched in order, municipality names matched anywhere, and typed text
    // reaching the SQL.
    void typingSearchesThroughParameterZero() {
        auto form = abrir<TFormL>();
        digitar(*form, 1, QStringLiteral("sao paulo"));
        QCOMPARE(form->TextoPainel(1), QStringLiteral("SAO PAULO"));
        QCOMPARE(form->QueryLoc.Params(0).Value().toString(), QStringLiteral("%SAO%PAULO%"));
        QCOMPARE(codigos(form->QueryLoc), (QList<int>{1, 2}));
        const QString sql = form->QueryLoc.SQL.Text();
        QVERIFY(!sql.contains(QStringLiteral("SAO")));

        form->SelecionarColuna(2);
        QCOMPARE(form->TextoPainel(1), QString());
        QTest::keyClicks(form->DBGridB, QStringLiteral("SAO PAULO"));
        QCOMPARE(form->QueryLoc.Params(0).Value().toString(), QStringLiteral("SAO%PAULO%"));
        QList<int> achados = codigos(form->QueryLoc);
        std::sort(achados.begin(), achados.end());
        QCOMPARE(achados, (QList<int>{1, 5}));

        // A double quote is a search character like any other: found, and never in the SQL.
        digitar(*form, 1, QString());
        form->SelecionarColuna(1);
        QTest::keyClicks(form->DBGridB, QStringLiteral("2\""));
        const QString antes = form->QueryLoc.SQL.Text();
        QTest::keyClicks(form->DBGridB, QStringLiteral(" c"));
        QCOMPARE(form->QueryLoc.SQL.Text(), antes);
        QCOMPARE(form->QueryLoc.Params(0).Value().toString(), QStringLiteral("%2\"%C%"));
        QCOMPARE(codigos(form->QueryLoc), (QList<int>{4}));
    }

    // Catches a leading space kept, refused keys reaching the buffer, and a letter refused in a
    // number column of TFormL.
    void keysOfTheSearchBuffer() {
        auto form = abrir<TFormL>();
        digitar(*form, 1, QStringLiteral(" %'r"));
        QCOMPARE(form->TextoPainel(1), QStringLiteral("R"));
        QTest::keyClick(form->DBGridB, Qt::Key_Backspace);
        QTest::keyClick(form->DBGridB, Qt::Key_Backspace);
        QCOMPARE(form->TextoPainel(1), QString());
        form->SelecionarColuna(0);
        QTest::keyClicks(form->DBGridB, QStringLiteral("a"));
        QCOMPARE(form->TextoPainel(1), QStringLiteral("A"));

        auto l2 = abrir<TFormL2>();
        l2->SelecionarColuna(0);
        QTest::keyClicks(l2->DBGridB, QStringLiteral("a1,"));
        QCOMPARE(l2->TextoPainel(1), QStringLiteral("1."));
    }

    // Catches the showing's re-query, status bar or title-click order going wrong.
    void showingAndTitleClicks() {
        auto form = abrir<TFormL>();
        QCOMPARE(form->TextoPainel(0), QStringLiteral("Busca por COD:"));
        QVERIFY(form->QueryLoc.SQL.Text().contains(QStringLiteral("ORDER BY COD DESC")));
        QCOMPARE(form->QueryLoc.Fields(0)->AsInteger(), 5);
        form->DBGridBTitleClick(1);
        QCOMPARE(form->TextoPainel(0), QStringLiteral("Busca por NOME:"));
        QCOMPARE(form->LarguraPainel(1), 60 * 14);
        QCOMPARE(form->ColunaDeBusca(), 1);
        QVERIFY(form->QueryLoc.SQL.Text().contains(QStringLiteral("ORDER BY NOME \r\n")) ||
                form->QueryLoc.SQL.Text().endsWith(QStringLiteral("ORDER BY NOME\r\n")));
        QCOMPARE(form->QueryLoc.Fields(1)->AsString(), QStringLiteral("AVENIDA SAO JOAO E PAULO"));

        // TFormL2: clicking the current search column twice turns the order round and back.
        auto l2 = abrir<TFormL2>();
        const int primeiro = l2->QueryLoc.Fields(0)->AsInteger();
        l2->DBGridBTitleClick(0);
        const int segundo = l2->QueryLoc.Fields(0)->AsInteger();
        l2->DBGridBTitleClick(0);
        QCOMPARE(l2->QueryLoc.Fields(0)->AsInteger(), primeiro);
        QVERIFY(primeiro != segundo);
    }

    // Catches Enter not choosing, or a choice leaving the query closed or on another row.
    void choosingInTFormL() {
        auto form = abrir<TFormL>();
        digitar(*form, 1, QStringLiteral("rio"));
        QTest::keyClick(form->DBGridB, Qt::Key_Return);
        QVERIFY(form->Escolheu);
        QVERIFY(form->QueryLoc.Active());
        QCOMPARE(form->QueryLoc.Fields(0)->AsInteger(), 3);

        auto fora = abrir<TFormL>();
        QTest::keyClick(fora->DBGridB, Qt::Key_Escape);
        QVERIFY(!fora->Escolheu);
        QVERIFY(!fora->QueryLoc.Active());
    }

    // Catches Enter with no mark choosing nothing, and marks getting lost or written.
    void marksInTFormLAvanc() {
        const QString sql = QStringLiteral("select cast('' as varchar(1)) as check, cod, nome "
                                           "from lugar where nome like :0 order by cod");
        auto form = abrir<TFormLAvanc>(sql);
        QCOMPARE(Eventos::ColAntDBGridBL, 1);
        QCOMPARE(form->ColunaSelecionada(), 0);
        form->QueryLoc.setRecNo(2);
        const int atual = form->QueryLoc.FieldByName(QStringLiteral("cod"))->AsInteger();
        QTest::keyClick(form->DBGridB, Qt::Key_Return);
        QVERIFY(UnLAvanc::Escolheu);
        QVERIFY(form->QueryLoc.Active());
        QVERIFY(!form->QueryLoc.Filtered());
        form->QueryLoc.setFilter(QStringLiteral(" check = 'X' "));
        form->QueryLoc.setFiltered(true);
        QCOMPARE(codigos(form->QueryLoc), QList<int>{atual});

        auto marcado = abrir<TFormLAvanc>(sql);
        QTest::keyClick(marcado->DBGridB, Qt::Key_Space);
        marcado->QueryLoc.setRecNo(3);
        marcado->SelecionarColuna(0);
        QTest::keyClick(marcado->DBGridB, Qt::Key_Space);
        QTest::keyClick(marcado->DBGridB, Qt::Key_Return);
        marcado->QueryLoc.setFilter(QStringLiteral(" check = 'X' "));
        marcado->QueryLoc.setFiltered(true);
        QCOMPARE(marcado->QueryLoc.RecordCount(), 2);
        QCOMPARE(db->scalar(QStringLiteral("select count(*) from dbt.lugar")), QStringLiteral("5"));
    }

    // Catches the choice of TFormL2 not reaching the other dataset's parameters.
    void tformL2HandsTheRowOver() {
        TFDQuery destino(conn.get());
        destino.SQL.setText(QStringLiteral("select nome from lugar where cod = :0"));
        destino.Params(0).setValue(1);
        destino.Open();
        TDataSource ds(&destino);
        UnL2::DsL = &ds;
        auto form = abrir<TFormL2>(
            QStringLiteral("select cod, nome from lugar where nome like :0 order by cod"));
        digitar(*form, 1, QStringLiteral("rio"));
        QTest::keyClick(form->DBGridB, Qt::Key_Return);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(destino.Fields(0)->AsString(), QStringLiteral("RIO"));
        UnL2::DsL = nullptr;
    }

    // Catches a known code opening the list, an unknown one not opening it, and a pick not
    // reaching the edits.
    void controllerOnLeavingTheCodeField() {
        Janela j;
        TCriadorLookup *lookup =
            (new TCriadorLookup(
                 j.codigo, {j.des}, j.botao,
                 [&](QObject *o, quint8 evento) -> QString {
                     if (o != j.codigo)
                         return {};
                     return evento == 1 ? QStringLiteral("select nome from lugar where cod = :0")
                                        : QString::fromLatin1(kLista);
                 }))
                ->criarLookUp();
        j.codigo->setFocus();
        QTest::keyClicks(j.codigo, QStringLiteral("0a3"));
        QCOMPARE(j.codigo->text(), QStringLiteral("03"));
        j.outro->setFocus();
        QCOMPARE(j.des->text(), QStringLiteral("RIO"));
        // Entering and leaving again without a change restores the description without a query.
        j.codigo->setFocus();
        j.codigo->setText(QStringLiteral("3"));
        j.outro->setFocus();
        j.codigo->setFocus();
        QVERIFY(!lookup->houveAlteracao());
        conn->ExecSQL(QStringLiteral("update lugar set nome = 'OUTRO' where cod = 3"));
        j.des->setText(QStringLiteral("?"));
        j.outro->setFocus();
        QCOMPARE(j.des->text(), QStringLiteral("RIO"));

        // Unknown code: the list opens; Enter on the row typed for picks it.
        j.codigo->setFocus();
        j.codigo->setText(QStringLiteral("99"));
        QVERIFY(j.des->text().isEmpty());
        NoProximoModal<TFormL>([](TFormL *l) {
            QCOMPARE(l->QueryLoc.SQL.Text().count(QStringLiteral("LIMIT 50;")), 1);
            l->SelecionarColuna(1);
            QTest::keyClicks(l->DBGridB, QStringLiteral("avila"));
            QTest::keyClick(l->DBGridB, Qt::Key_Return);
        });
        j.outro->setFocus();
        QCOMPARE(j.codigo->text(), QStringLiteral("5"));
        QCOMPARE(j.des->text(), QStringLiteral("D'AVILA"));
        QVERIFY(!Eventos::BotaoAtivo);
        QVERIFY(UnL::FormL == nullptr);

        // Space opens the list instead of typing; leaving it without a pick changes nothing.
        j.codigo->setFocus();
        NoProximoModal<TFormL>([](TFormL *l) { QTest::keyClick(l->DBGridB, Qt::Key_Escape); });
        QTest::keyClick(j.codigo, Qt::Key_Space);
        QCOMPARE(j.codigo->text(), QStringLiteral("5"));
        QCOMPARE(j.des->text(), QStringLiteral("D'AVILA"));
    }

    // Catches a limit added twice, and a refused list leaving the list state behind.
    void listLimit() {
        Janela j;
        int vistos = -1;
        NoProximoModal<TFormL>([&vistos](TFormL *l) {
            vistos = int(l->QueryLoc.SQL.Text().count(QStringLiteral("LIMIT")));
            QTest::keyClick(l->DBGridB, Qt::Key_Escape);
        });
        QVERIFY(!OnClickDoBotaoLook(
            nullptr, {j.codigo}, {j.des},
            QStringLiteral("select cod, nome from lugar where nome like :0 order by cod limit 3;"),
            false, true, true));
        QCOMPARE(vistos, 1);

        // A limit in upper case is not seen, so the list gets a second one the server refuses.
        bool recusada = false;
        try {
            OnClickDoBotaoLook(
                nullptr, {j.codigo}, {j.des},
                QStringLiteral(
                    "select cod, nome from lugar where nome like :0 order by cod LIMIT 3"),
                false, true, true);
        } catch (const Exception &e) {
            recusada = e.Message().startsWith(QStringLiteral("Erro na abertura da tabela"));
        }
        QVERIFY(recusada);
        QVERIFY(!Eventos::BotaoAtivo);
        QVERIFY(UnL::FormL == nullptr);
    }

    // Catches several marked rows not giving VÁRIOS and their codes, or the codes not quoted.
    void multiSelectLookup() {
        Janela j;
        auto *lookup = new TCriadorLookup(j.codigo, {j.des}, j.botao, [](QObject *, quint8) {
            return QString::fromLatin1(kLista);
        });
        lookup->setPermiteMultiSelecao(true);
        NoProximoModal<TFormLAvanc>([](TFormLAvanc *l) {
            for (int linha : {1, 2, 4}) {
                l->QueryLoc.setRecNo(linha);
                l->DBGridBDblClick();
            }
            QTest::keyClick(l->DBGridB, Qt::Key_Return);
        });
        j.botao->click();
        QCOMPARE(j.codigo->text(), QStringLiteral("VÁRIOS"));
        // The list opens ordered by code, descending: rows 1, 2 and 4 hold 5, 4 and 2.
        QCOMPARE(j.des->text(), QStringLiteral("5,4,2"));
        QCOMPARE(lookup->obtemValorVarios(), QStringLiteral("'5','4','2'"));
    }

    // Catches an empty list not said, or its controls left filled.
    void emptyList() {
        Janela j;
        j.codigo->setText(QStringLiteral("7"));
        j.des->setText(QStringLiteral("X"));
        QVERIFY(!OnClickDoBotaoLook(
            nullptr, {j.codigo}, {j.des},
            QStringLiteral("select cod, nome from lugar where nome like :0 and false order by cod"),
            false, true, true));
        QCOMPARE(MensagemSeam::mensagens().value(0).Texto, QStringLiteral("Listagem vazia!"));
        QVERIFY(j.codigo->text().isEmpty() && j.des->text().isEmpty());
        QVERIFY(!Eventos::BotaoAtivo);
    }

    // Catches the search dialog's in-memory filter missing rows, choking on a quote, or Esc
    // picking a row.
    void searchDialog() {
        TFDQuery busca(conn.get());
        TDataSource ds(&busca);
        busca.SQL.setText(QStringLiteral("select cod, nome as des from lugar order by cod"));
        busca.Open();
        TFormBusca form(&ds);
        NoProximoModal<TFormBusca>([&](TFormBusca *d) {
            d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(0, 1));
            QTest::keyClicks(d->DBGrid1, QStringLiteral("sp"));
            QCOMPARE(d->EditBusca->text(), QStringLiteral("SP"));
            QCOMPARE(busca.RecordCount(), 0);
            QTest::keyClick(d->DBGrid1, Qt::Key_Backspace);
            QTest::keyClick(d->DBGrid1, Qt::Key_Backspace);
            QTest::keyClicks(d->DBGrid1, QStringLiteral("d'a"));
            QCOMPARE(busca.RecordCount(), 1);
            QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
        });
        form.exec();
        QCOMPARE(CodigoBusca, 0);

        NoProximoModal<TFormBusca>([&](TFormBusca *d) {
            d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(0, 1));
            QTest::keyClicks(d->DBGrid1, QStringLiteral("ulo"));
            QCOMPARE(busca.RecordCount(), 2);
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        });
        busca.setFiltered(false);
        form.exec();
        QCOMPARE(CodigoBusca, 1);
    }
};

QTEST_MAIN(ListasTest)
#include "ListasTest.moc"
