// The main window on a demo database: caption, tabs, the invoice grid, marks, colours and workflow
// options.
#include "TFormPrincipal.h"

#include "AcharWidget.h"
#include "ConfigNFeIni.h"
#include "ListaNFDelegate.h"
#include "MensagemSeam.h"
#include "TDM.h"
#include "TestDatabase.h"
#include "TrevixApplication.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {
QStringList parametros(const TestDatabase &db, const QString &empresa = QStringLiteral("1")) {
    return {db.host(), db.port(),  db.user(), db.password(), db.name(), empresa,
            "2",       "operador", ""};
}
} // namespace

class TFormPrincipalTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFormPrincipal> janela;

    template <typename T> T *w(const char *nome) { return acharWidget<T>(*janela, nome); }
    QTableView *grade() { return w<QTableView>("DBGrid1"); }
    QAbstractItemModel *modelo() { return grade()->model(); }
    int linhaDe(int nfcod) {
        for (int r = 0; r < modelo()->rowCount(); ++r)
            if (modelo()->index(r, 2).data().toInt() == nfcod)
                return r;
        return -1;
    }
    QList<int> marcadas() {
        QList<int> r;
        for (int i = 0; i < modelo()->rowCount(); ++i)
            if (modelo()->index(i, 0).data(Qt::EditRole).toInt() == 1)
                r << modelo()->index(i, 2).data().toInt();
        return r;
    }
    // As the operator's mouse does it: the first click selects the row, the second one is the
    // double click.
    void duploClique(QPoint ponto) {
        QTest::mousePress(grade()->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseRelease(grade()->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade()->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseRelease(grade()->viewport(), Qt::LeftButton, {}, ponto);
    }
    void abrir(const QString &empresa = QStringLiteral("1")) {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        janela = std::make_unique<TFormPrincipal>(parametros(*db, empresa));
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    }

private slots:
    void init() {
        QFile::remove(ConfigNFeIni().path());
        MensagemSeam::limparMensagens();
        db = std::make_unique<TestDatabase>(TestDatabase::Content::Demo);
    }
    void cleanup() {
        janela.reset();
        DM = nullptr;
        dm.reset();
        db.reset();
        QFile::remove(ConfigNFeIni().path());
    }

    // Catches a wrong caption, tab order or grid layout.
    void layoutCaptionAndGrid() {
        abrir();
        QCOMPARE(janela->windowTitle(),
                 QStringLiteral("Trevix 4.0 - ") +
                     db->scalar(QStringLiteral("select parfan from par where parcod = 1")));
        auto *abas = w<QTabWidget>("PageControl1");
        const QStringList titulos = {"NF",         "Mensagem", "Carta de Correção",
                                     "Inutilizar", "Eventos",  "Configuração"};
        QCOMPARE(abas->count(), titulos.size());
        for (int i = 0; i < titulos.size(); ++i)
            QCOMPARE(abas->tabText(i), titulos[i]);
        QCOMPARE(abas->currentIndex(), 0);

        const QList<QPair<QString, int>> colunas = {{"-", 20},
                                                    {"Carreg", 0},
                                                    {"ID", 0},
                                                    {"Dt.Emissão", 74},
                                                    {"N.Fiscal", 0},
                                                    {"Série", 41},
                                                    {"Pedido", 0},
                                                    {"Operação", 0},
                                                    {"Valor", 73},
                                                    {"Cód.Cliente", 0},
                                                    {"Cliente", 192},
                                                    {"Município", 195},
                                                    {"Situação", 0},
                                                    {"Mensagem", 309},
                                                    {"Chave", 255},
                                                    {"Canc.Usu.Cod", 80},
                                                    {"Canc.Usuário", 100},
                                                    {"Canc.Dt.Envio", 130},
                                                    {"Canc.Motivo", 300}};
        QCOMPARE(modelo()->columnCount(), colunas.size());
        for (int i = 0; i < colunas.size(); ++i) {
            QCOMPARE(modelo()->headerData(i, Qt::Horizontal).toString(), colunas[i].first);
            // The layout's widths are the least a column gets; content may need more.
            if (colunas[i].second)
                QVERIFY(grade()->columnWidth(i) >= colunas[i].second);
        }
        // The starting boxes list the not-sent and rejected invoices, all marked.
        QCOMPARE(modelo()->rowCount(), 19);
        QCOMPARE(marcadas().size(), 19);
        QCOMPARE(w<QCheckBox>("cbMarcarTodos")->text(), QStringLiteral("Desmarcar todos"));
        QVERIFY(w<QCheckBox>("CBQQData")->isChecked());
    }

    // Catches colours out of step with the rows and the cancellation message not shown for
    // cancelled rows.
    void selecionarCoresEMensagem() {
        abrir();
        for (const char *caixa : {"CBNaoEnviado", "CBRejeitado"})
            w<QCheckBox>(caixa)->setChecked(false);
        QTest::mouseClick(w<QPushButton>("bbSelecionar"), Qt::LeftButton);
        QCOMPARE(modelo()->rowCount(), 37);
        const ListaNFDelegate *delegate = janela->delegateDaLista();
        const struct {
            int nfcod;
            QColor cor;
        } casos[] = {{1021, QColor()},           {1018, QColor(128, 128, 0)},
                     {1001, QColor(0, 128, 0)},  {1011, QColor(255, 0, 0)},
                     {1013, QColor(128, 0, 0)},  {1016, QColor(128, 128, 128)},
                     {1002, QColor(128, 0, 128)}}; // authorised, but returned by 1031
        for (const auto &c : casos) {
            const int linha = linhaDe(c.nfcod);
            QVERIFY(linha >= 0);
            QCOMPARE(delegate->corDaLinha(linha), c.cor);
        }
        QCOMPARE(modelo()->index(linhaDe(1013), 13).data().toString(),
                 QStringLiteral("Evento registrado e vinculado a NF-e"));
        QCOMPARE(modelo()->index(linhaDe(1013), 12).data().toString(), QStringLiteral("CANCELADO"));
        // Money in the screen's format, with the system's separators.
        QCOMPARE(modelo()->index(linhaDe(1013), 8).data().toString(),
                 QLocale().toString(db->scalar("select nfvl from nf where nfcod = 1013").toDouble(),
                                    'f', 2));
        QVERIFY(!modelo()->index(linhaDe(1013), 16).data().toString().isEmpty());

        // A typed state goes in as a value.
        w<QLineEdit>("EditUF")->setText(QStringLiteral("RJ"));
        QTest::mouseClick(w<QPushButton>("bbSelecionar"), Qt::LeftButton);
        QCOMPARE(modelo()->rowCount(), 6);
        // The grid is painted without trouble (check boxes and colours).
        QVERIFY(!grade()->grab().isNull());
    }

    // Catches marks that do not follow the box and the double click, or survive a new selection.
    void marcas() {
        abrir();
        auto *todos = w<QCheckBox>("cbMarcarTodos");
        todos->click();
        QCOMPARE(todos->text(), QStringLiteral("Marcar todos"));
        QVERIFY(marcadas().isEmpty());

        const int linha = linhaDe(1025);
        const QRect celula = grade()->visualRect(modelo()->index(linha, 4));
        duploClique(celula.center());
        QCOMPARE(marcadas(), QList<int>{1025});
        duploClique(celula.center());
        QVERIFY(marcadas().isEmpty());
        duploClique(celula.center());

        todos->click();
        QCOMPARE(todos->text(), QStringLiteral("Desmarcar todos"));
        QCOMPARE(marcadas().size(), 19);

        todos->click();
        QTest::mouseClick(w<QPushButton>("bbSelecionar"), Qt::LeftButton);
        QCOMPARE(marcadas().size(), 19);
        QVERIFY(todos->isChecked());
    }

    // Catches options not read from or not written to the option file, and the warning of "Gerar
    // novo XML".
    void opcoesDaEstacao() {
        ConfigNFeIni ini;
        ini.gravar(ConfigNFeIni::SincronoMarcado, true);
        abrir();
        QVERIFY(w<QCheckBox>("cbSincrono")->isChecked());
        QVERIFY(!w<QCheckBox>("cbEnviarEmail")
                     ->isChecked()); // marked in the design, but the file rules
        QVERIFY(!w<QCheckBox>("CBPreview")->isChecked());

        w<QCheckBox>("CBPreview")->click();
        w<QCheckBox>("cbSincrono")->click();
        w<QCheckBox>("cbEnviarEmailRCA")
            ->setChecked(true); // a change made by the program is stored too
        QSettings arquivo(ini.path(), QSettings::IniFormat);
        QCOMPARE(arquivo.value("Config/CheckboxVisualizarMarcado").toString(), QStringLiteral("1"));
        QCOMPARE(arquivo.value("Config/CheckboxSincronoMarcado").toString(), QStringLiteral("0"));
        QCOMPARE(arquivo.value("Config/CheckboxEmailRCAMarcado").toString(), QStringLiteral("1"));

        MensagemSeam::limparMensagens();
        w<QCheckBox>("cbGerarXML")->click();
        w<QCheckBox>("cbGerarXML")->click();
        const auto mensagens = MensagemSeam::mensagens();
        QCOMPARE(mensagens.size(), 1);
        QCOMPARE(mensagens[0].Texto, QStringLiteral("Utilize essa opção apenas quando tiver "
                                                    "retorno de falha de validação na Receita."));
        QVERIFY(mensagens[0].Tipo == Informacao);

        auto *senha = w<QLineEdit>("DBEditSenha");
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        w<QCheckBox>("cbExibeSenha")->click();
        QCOMPARE(senha->echoMode(), QLineEdit::Normal);
        w<QCheckBox>("cbExibeSenha")->click();
        QCOMPARE(senha->echoMode(), QLineEdit::Password);
    }

    // Catches a window that ignores Esc, or that leaves the connection open when it goes.
    void escFechaJanela() {
        abrir();
        QVERIFY(dm->FDQueryCert.Active());
        QTest::keyClick(w<QLineEdit>("EditNFiscal"), Qt::Key_Escape);
        QVERIFY(!janela->isVisible());
        QVERIFY(!dm->FDQueryCert.Active());
        janela.reset();
        QVERIFY(!dm->FDConnection1.Connected());
    }

    // Catches a company without settings that still gets its list, or no message about it.
    void semCadastroCert() {
        db->exec(QStringLiteral("delete from cert where certempparcod = 1"));
        abrir();
        const auto mensagens = MensagemSeam::mensagens();
        QCOMPARE(mensagens.size(), 1);
        QCOMPARE(mensagens[0].Texto,
                 QStringLiteral("Parâmentros não encontrados. Alimentar cadastro \"cert\"!"));
        QVERIFY(!dm->FDQueryNF.Active());
        QVERIFY(janela->isVisible());
    }
};

int main(int argc, char **argv) {
    TrevixApplication app(argc, argv);
    TFormPrincipalTest teste;
    return QTest::qExec(&teste, argc, argv);
}
#include "TFormPrincipalTest.moc"
