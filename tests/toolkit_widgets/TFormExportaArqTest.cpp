// The export dialog: which file each choice writes, and its completion and failure messages.
#include "TFormExportaArq.h"

#include "DbConnect.h"
#include "MensagemSeam.h"
#include "TDataSource.h"
#include "TFDQuery.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// Every test gets a database, a connection and an open query with one row, which reaches the
// dialog as a TDataSource through Qexportacao. A test sets Arquivo without an extension, checks
// Item0 or Item1 and clicks bbSelAb, then reads the files or the messages recorded by
// MensagemSeam. That record outlives a single test, so init clears it.
class TFormExportaArqTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TFDConnection> conn;
    std::unique_ptr<TFDQuery> query;
    std::unique_ptr<TDataSource> ds;

private slots:
    void init() {
        db = std::make_unique<TestDatabase>();
        conn = std::make_unique<TFDConnection>();
        connectTo(*conn, *db);
        query = std::make_unique<TFDQuery>(conn.get());
        query->SQL.setText(QStringLiteral("select 1 as a, 'ANA'::varchar as b"));
        query->Open();
        ds = std::make_unique<TDataSource>(query.get());
        MensagemSeam::limparMensagens();
    }
    // Releases in the reverse order of init: the data source was built on the query, the query on
    // the connection, and the connection was opened on the database.
    void cleanup() {
        ds.reset();
        query.reset();
        conn.reset();
        db.reset();
    }

    // Catches a choice writing the other format, a wrong extension or no completion message.
    void eachChoiceWritesItsFile() {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("notas"));
        // Both passes share one base name, so only the checked item decides between notas.xlsx and
        // notas.txt. The spreadsheet goes first, which makes its message number 0 below.
        for (bool planilha : {true, false}) {
            TFormExportaArq form;
            QCOMPARE(form.Item0->isChecked(), true);
            form.Qexportacao = ds.get();
            form.Arquivo = base;
            (planilha ? form.Item0 : form.Item1)->setChecked(true);
            form.show();
            form.bbSelAb->click();
            QVERIFY(!form.isVisible());
        }
        QFile texto(base + QStringLiteral(".txt"));
        QVERIFY(texto.open(QIODevice::ReadOnly));
        // A header line, then the single row; each value, the last one included, is followed by a
        // semicolon, and lines end in CR LF.
        QCOMPARE(texto.readAll(), QByteArray("a;b;\r\n1;ANA;\r\n"));
        QFile planilha(base + QStringLiteral(".xlsx"));
        QVERIFY(planilha.open(QIODevice::ReadOnly));
        // An xlsx file is a ZIP archive, and those begin with the letters PK.
        QVERIFY(planilha.read(2) == "PK");
        const auto mensagens = MensagemSeam::mensagens();
        QCOMPARE(mensagens.size(), 2);
        QCOMPARE(mensagens[0].Texto, QStringLiteral("Exportação Concluída!\r\nArquivo gerado: ") +
                                         base + QStringLiteral(".xlsx"));
    }

    // Catches an export failure lost instead of shown.
    void failureIsShown() {
        TFormExportaArq form;
        form.Qexportacao = ds.get();
        // The directory does not exist, so the text file cannot be created. The message must name
        // the path with the extension already added.
        form.Arquivo = QStringLiteral("/nao/existe/notas");
        form.Item1->setChecked(true);
        form.bbSelAb->click();
        const auto mensagens = MensagemSeam::mensagens();
        QCOMPARE(mensagens.size(), 1);
        QVERIFY(mensagens[0].Tipo == Erro);
        QVERIFY(mensagens[0].Texto.contains(QStringLiteral("/nao/existe/notas.txt")));
    }
};

QTEST_MAIN(TFormExportaArqTest)
#include "TFormExportaArqTest.moc"
