// The invoice screen as a clerk uses it all day: typed periods, folders picked for bound edits, a
// lost database connection, column widths, the current row's colours, counts, an empty list, the
// state filter and the keyboard.
#include "AcharWidget.h"
#include "EDatabaseError.h"
#include "JanelaDeTeste.h"
#include "LargurasDaGrade.h"
#include "ListaNF.h"
#include "ListaNFDelegate.h"
#include "MensagemSeam.h"
#include "ReconexaoBanco.h"
#include "ResumoListaNF.h"
#include "TDM.h"
#include "TFormPrincipal.h"
#include "TestPaths.h"
#include "TrevixApplication.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QStringList textos() {
    return JanelaDeTeste::mensagens();
}

double luminancia(const QColor &c) {
    auto canal = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
}

double contraste(const QColor &a, const QColor &b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}
} // namespace

class ListaNFUsoDiarioTest : public QObject {
    Q_OBJECT
    std::unique_ptr<JanelaDeTeste> amb;

    template <typename T> T *w(const char *nome) { return acharWidget<T>(amb->janela(), nome); }
    QTableView *grade() { return w<QTableView>("DBGrid1"); }
    QAbstractItemModel *modelo() { return grade()->model(); }
    int coluna(const QString &titulo) {
        for (int c = 0; c < modelo()->columnCount(); ++c)
            if (modelo()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    }
    void selecionar() { QTest::mouseClick(w<QPushButton>("bbSelecionar"), Qt::LeftButton); }
    QString contagem() {
        QCoreApplication::processEvents();
        return w<QLabel>("LabelContagemNF")->text();
    }
    int marcadas() {
        int n = 0;
        for (int i = 0; i < modelo()->rowCount(); ++i)
            n += modelo()->index(i, 0).data(Qt::EditRole).toInt() == 1;
        return n;
    }
    // Types into a period picker as the clerk does: the day field selected, then the keys.
    void digitarData(QDateEdit *data, const QString &texto) {
        data->setFocus();
        data->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(data, texto);
    }

private slots:
    void init() {
        MensagemSeam::limparMensagens();
        amb = std::make_unique<JanelaDeTeste>(false);
        amb->abrir();
    }
    void cleanup() { amb.reset(); }

    // Catches the slash after a complete day skipping the month (01/11/2025 read as 01/12/2026).
    void dataDigitadaComBarras_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QDate>("esperada");
        QTest::newRow("dd/mm/aaaa") << "01/11/2025" << QDate(2025, 11, 1);
        QTest::newRow("d/m/aaaa") << "1/3/2025" << QDate(2025, 3, 1);
        QTest::newRow("dd/m/aaaa") << "15/3/2024" << QDate(2024, 3, 15);
        QTest::newRow("d/mm/aaaa") << "7/12/2026" << QDate(2026, 12, 7);
        QTest::newRow("sem barras") << "08122026" << QDate(2026, 12, 8);
    }
    void dataDigitadaComBarras() {
        QFETCH(QString, digitado);
        QFETCH(QDate, esperada);
        w<QCheckBox>("CBQQData")->setChecked(false);
        auto *de = w<QDateEdit>("DTPDe");
        digitarData(de, digitado);
        QCOMPARE(de->date(), esperada);
    }

    // Catches a typed period that lists another one, Enter that does not select, and an unreadable
    // date that silently lists the last readable period.
    void periodoDigitadoSeleciona() {
        auto *qualquer = w<QCheckBox>("CBQQData");
        auto *de = w<QDateEdit>("DTPDe");
        auto *ate = w<QDateEdit>("DTPAte");
        QVERIFY(!de->isEnabled() && !ate->isEnabled());
        qualquer->setChecked(false);
        QVERIFY(de->isEnabled() && ate->isEnabled());

        digitarData(de, QStringLiteral("07/12/2026"));
        digitarData(ate, QStringLiteral("08/12/2026"));
        QTest::keyClick(ate, Qt::Key_Return);
        const int colData = coluna(QStringLiteral("Dt.Emissão"));
        QVERIFY(modelo()->rowCount() > 0);
        QVERIFY(modelo()->rowCount() < 19);
        for (int r = 0; r < modelo()->rowCount(); ++r) {
            const QDate d = QDate::fromString(modelo()->index(r, colData).data().toString(),
                                              QStringLiteral("dd/MM/yyyy"));
            QVERIFY2(d >= QDate(2026, 12, 7) && d <= QDate(2026, 12, 8), qPrintable(d.toString()));
        }
        const int listadas = modelo()->rowCount();

        // The day field emptied: not a date any more.
        de->setFocus();
        de->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClick(de, Qt::Key_Delete);
        QVERIFY(!de->hasAcceptableInput());
        MensagemSeam::limparMensagens();
        QTest::keyClick(de, Qt::Key_Return);
        QCOMPARE(textos(), QStringList{"Data inválida no período: digite dia/mês/ano."});
        QVERIFY(!de->toolTip().isEmpty());
        QCOMPARE(modelo()->rowCount(), listadas);
    }

    // Catches a folder picked for a data-aware edit that shows but never reaches its field.
    void pastaEscolhidaChegaAoCampo() {
        auto *pastaXml = w<QLineEdit>("DBEditPastaXML");
        const QString escolhida = amb->pasta() + QStringLiteral("/outra-xml");
        amb->dm().EscolherDiretorio = [escolhida](QWidget *) { return escolhida + '/'; };
        amb->dm().RetornaDiretorio(pastaXml);
        QCOMPARE(pastaXml->text(), escolhida);
        QCOMPARE(amb->dm().FDQueryCert.FieldByName(QStringLiteral("certnfepastaxml"))->AsString(),
                 escolhida);
        QTest::mouseClick(w<QPushButton>("bbSalvarSSL"), Qt::LeftButton);
        QCOMPARE(amb->db().scalar(
                     QStringLiteral("select certnfepastaxml from cert where certempparcod = 1")),
                 escolhida);
    }

    // Catches a lost connection shown as libpq's English text with a headerless grid, and a
    // reconnection nobody is told about.
    void conexaoPerdida() {
        const QString derrubar =
            QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname = "
                           "current_database() and pid <> pg_backend_pid()");
        amb->db().exec(derrubar);
        MensagemSeam::limparMensagens();
        selecionar();
        QCOMPARE(textos(), QStringList{QString::fromUtf8(kTextoConexaoRestabelecida)});
        QCOMPARE(modelo()->rowCount(), 19);

        // Found lost by another statement first: the selection still says it reconnected.
        amb->db().exec(derrubar);
        TFDQuery &sql = amb->dm().ExecutarSQL;
        sql.Close();
        sql.SQL.Clear();
        sql.SQL.Add(QStringLiteral("select 1"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, sql.Open());
        QVERIFY(!amb->dm().FDConnection1.Connected());
        MensagemSeam::limparMensagens();
        selecionar();
        QCOMPARE(textos(), QStringList{QString::fromUtf8(kTextoConexaoRestabelecida)});
        QCOMPARE(modelo()->rowCount(), 19);

        amb->db().exec(derrubar);
        amb->dm().FDConnection1.Params().setValue(QStringLiteral("port"), QStringLiteral("1"));
        MensagemSeam::limparMensagens();
        selecionar();
        QCOMPARE(textos(), QStringList{QString::fromUtf8(kTextoConexaoPerdida)});
        QCOMPARE(modelo()->rowCount(), 0);
        QCOMPARE(modelo()->columnCount(), int(ColunasListaNF().size()));
        QCOMPARE(modelo()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Dt.Emissão"));
        QVERIFY(grade()->columnWidth(3) >= 74);
    }

    // Catches columns that elide a date, a value, the key or their title, and widths the operator
    // set that snap back after a selection or do not survive a restart.
    void largurasDasColunas() {
        for (const char *caixa : {"CBAutorizado", "CBCancelado", "CBInutilizado", "CBDenegado"})
            w<QCheckBox>(caixa)->setChecked(true);
        selecionar();
        QVERIFY(modelo()->rowCount() > 19);
        QHeaderView *cabecalho = grade()->horizontalHeader();
        const auto &colunas = ColunasListaNF();
        for (int c = 0; c < int(colunas.size()); ++c) {
            QVERIFY2(grade()->columnWidth(c) >= colunas[size_t(c)].Largura,
                     qPrintable(colunas[size_t(c)].Titulo));
            QVERIFY2(grade()->columnWidth(c) >= cabecalho->sectionSizeHint(c),
                     qPrintable(colunas[size_t(c)].Titulo));
        }
        for (const char *titulo : {"Dt.Emissão", "Valor", "Chave", "Série", "N.Fiscal"}) {
            const int c = coluna(QString::fromUtf8(titulo));
            QVERIFY2(grade()->columnWidth(c) >=
                         static_cast<QAbstractItemView *>(grade())->sizeHintForColumn(c),
                     titulo);
        }
        const int colValor = coluna(QStringLiteral("Valor"));
        const QString maior = QLocale().toString(99999999.99, 'f', 2);
        QVERIFY(grade()->columnWidth(colValor) > grade()->fontMetrics().horizontalAdvance(maior));

        cabecalho->resizeSection(colValor, 211);
        selecionar();
        QCOMPARE(grade()->columnWidth(colValor), 211);
        amb->abrir();
        QCOMPARE(grade()->columnWidth(colValor), 211);
    }

    // Catches a current row whose situation colour is painted on the selection colour.
    void linhaAtualLegivel() {
        const QColor fundo = ListaNFDelegate::FundoDaLinhaAtual(grade()->palette());
        const QColor cores[] = {
            CorDaLinhaNF("REJEITADO", "N"),          CorDaLinhaNF("AUTORIZADO", "N"),
            CorDaLinhaNF("DENEGADO", "N"),           CorDaLinhaNF("CANCELADO", "N"),
            CorDaLinhaNF("INUTILIZADO", "N"),        CorDaLinhaNF("", "S"),
            grade()->palette().color(QPalette::Text)};
        for (const QColor &cor : cores)
            QVERIFY2(contraste(fundo, cor) >= 3.0, qPrintable(cor.name()));

        // As painted: the first row (rejected, olive) is current; a blank spot of a cell shows
        // the light background, not the selection colour.
        grade()->setCurrentIndex(modelo()->index(0, 1));
        const QImage imagem = grade()->viewport()->grab().toImage();
        const QRect celula = grade()->visualRect(modelo()->index(0, coluna("Série")));
        const QColor pintado = imagem.pixelColor(celula.right() - 3, celula.center().y());
        QVERIFY2(contraste(pintado, CorDaLinhaNF("REJEITADO", "N")) >= 3.0,
                 qPrintable(pintado.name()));
    }

    // Catches a status bar without counts, counts that miss a mark, and an empty list that shows
    // bare headers.
    void contagemEListaVazia() {
        QCOMPARE(contagem(), QStringLiteral("19 notas listadas, 19 marcadas"));
        grade()->setFocus();
        grade()->setCurrentIndex(modelo()->index(2, 1));
        QTest::keyClick(grade(), Qt::Key_Space);
        QCOMPARE(marcadas(), 18);
        QCOMPARE(modelo()->index(2, 0).data(Qt::EditRole).toInt(), 0);
        QCOMPARE(contagem(), QStringLiteral("19 notas listadas, 18 marcadas"));
        w<QCheckBox>("cbMarcarTodos")->click();
        QCOMPARE(contagem(), QStringLiteral("19 notas listadas, 0 marcadas"));

        auto *vazia = w<QLabel>("LabelListaVazia");
        QVERIFY(vazia->isHidden());
        w<QLineEdit>("EditNFiscal")->setText(QStringLiteral("987654"));
        QTest::keyClick(w<QLineEdit>("EditNFiscal"), Qt::Key_Return);
        QCOMPARE(modelo()->rowCount(), 0);
        QCOMPARE(contagem(), QStringLiteral("0 notas listadas, 0 marcadas"));
        QVERIFY(!vazia->isHidden());
        QCOMPARE(vazia->text(), QStringLiteral("Nenhuma nota encontrada"));
        w<QLineEdit>("EditNFiscal")->clear();
        selecionar();
        QCoreApplication::processEvents();
        QVERIFY(vazia->isHidden());
    }

    // Catches a long list whose count holds the window before its first rows can be scrolled, a
    // count that never arrives, and one that differs from the rows the grid goes on to show.
    void contagemDeListaLonga() {
        QFile volume(TestPaths::sourceDir() + QStringLiteral("/tools/erp/volume_lista.sql"));
        QVERIFY(volume.open(QIODevice::ReadOnly));
        amb->db().exec(QString::fromUtf8(volume.readAll()));
        // Enough rows for the count to take a while on the server.
        amb->db().exec(QStringLiteral("select volume_lista(20000, 500001); analyze"));
        selecionar();
        QTRY_COMPARE(w<QLabel>("LabelContagemNF")->text(), QStringLiteral("Contando as notas…"));
        QCOMPARE(modelo()->rowCount(), 50);
        grade()->scrollToBottom();
        QTRY_VERIFY_WITH_TIMEOUT(contagem().contains(QStringLiteral("listadas")), 10000);
        while (modelo()->canFetchMore(QModelIndex()))
            modelo()->fetchMore(QModelIndex());
        const int linhas = modelo()->rowCount();
        QVERIFY(linhas > 10000);
        QCOMPARE(contagem(), ResumoListaNF::TextoContagem(linhas, linhas));
    }

    // Catches a state typed in lower case or with spaces that finds nothing.
    void ufDigitada_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("minúsculas") << "rj"
                                    << "RJ";
        // Blanks come in pasted: a typed space opens the state's search list (the lookup
        // controller's key).
        QTest::newRow("espaço antes (colado)") << " rj"
                                               << "RJ";
        QTest::newRow("misturado (colado)") << "R j"
                                            << "RJ";
        QTest::newRow("três letras") << "rjx"
                                     << "RJ";
        QTest::newRow("dígito") << "r1j"
                                << "RJ";
    }
    void ufDigitada() {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        for (const char *caixa : {"CBAutorizado", "CBCancelado", "CBInutilizado", "CBDenegado"})
            w<QCheckBox>(caixa)->setChecked(true);
        auto *uf = w<QLineEdit>("EditUF");
        uf->setFocus();
        if (digitado.contains(QLatin1Char(' ')))
            uf->insert(digitado);
        else
            QTest::keyClicks(uf, digitado);
        QCOMPARE(uf->text(), mostrado);
        QTest::keyClick(uf, Qt::Key_Enter);
        QCOMPARE(modelo()->rowCount(), 6);
    }

    // Catches Tab caught inside the grid, and a tab order that does not follow the screen
    // (filters, then "Selecionar", then the grid, then the actions).
    void ordemDeTabulacao() {
        grade()->setFocus();
        QTest::keyClick(grade(), Qt::Key_Tab);
        QCOMPARE(amb->janela().focusWidget()->objectName(), QStringLiteral("bbEnviar"));

        const QStringList esperada = {
            "DTPDe",        "DTPAte",      "CBQQData",      "CBNaoEnviado",  "CBRejeitado",
            "CBAutorizado", "CBCancelado", "CBInutilizado", "CBDenegado",    "EditCarCod",
            "bbCar",        "EditNFiscal", "bbNFe",         "EditParCod",    "bbPar",
            "EditRcaCod",   "bbRCA",       "EditTcCod",     "bbTC",          "EditUF",
            "bbUF",         "EditUFDes",   "bbSelecionar",  "cbMarcarTodos", "DBGrid1",
            "bbEnviar"};
        w<QCheckBox>("CBQQData")->setChecked(false);
        w<QDateEdit>("DTPDe")->setFocus(Qt::TabFocusReason);
        QStringList vista;
        for (int i = 0; i < esperada.size(); ++i) {
            QWidget *foco = amb->janela().focusWidget();
            vista << foco->objectName();
            // Inside a date picker Tab walks day, month and year first.
            if (auto *data = qobject_cast<QDateEdit *>(foco))
                data->setCurrentSection(QDateTimeEdit::YearSection);
            QTest::keyClick(foco, Qt::Key_Tab);
        }
        QCOMPARE(vista, esperada);
    }
};

int main(int argc, char **argv) {
    // The widths the operator sets are kept per workstation: in a folder of this run only.
    QTemporaryDir configuracao;
    qputenv("XDG_CONFIG_HOME", configuracao.path().toLocal8Bit());
    TrevixApplication app(argc, argv);
    ListaNFUsoDiarioTest teste;
    return QTest::qExec(&teste, argc, argv);
}
#include "ListaNFUsoDiarioTest.moc"
