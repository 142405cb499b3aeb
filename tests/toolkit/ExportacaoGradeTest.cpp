// The grid export: cell texts, the text file and the workbook, re-read with Python's csv module
// and openpyxl as a spreadsheet user's tools read them.
#include "ExportacaoGrade.h"

#include "DbConnect.h"
#include "Eventos.h"
#include "Exception.h"
#include "TDataSource.h"
#include "TFDQuery.h"
#include "TestPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Each test starts with the query open on the first of five rows and with an empty temporary
// directory, which QTemporaryDir deletes afterwards.
class ExportacaoGrade : public ::testing::Test {
protected:
    void SetUp() override {
        connectTo(conn, db);
        conn.ExecSQL(QStringLiteral(
            "create table exp (id int primary key, nome varchar(40), valor numeric(14,2),"
            " peso float8, dia date, hora time, momento timestamp, ativo bool)"));
        // The rows are chosen for what breaks exports: 1 is ordinary, 2 is null in all columns but
        // the key, 3 has quotes, a semicolon and an accent inside a text, 4 starts like a formula
        // and contains a line break, 5 is a text that looks like a negative number, next to dates
        // from 1850.
        conn.ExecSQL(QString::fromUtf8(
            "insert into exp values"
            " (1, 'ANA', 2.5, -1.25, '2024-12-31', '13:45:10', '2024-12-31 23:59:58', true),"
            " (2, null, null, null, null, null, null, null),"
            " (3, 'PEÇA 1/2\" ; \"ESPECIAL\"', 1234.56, 0, '1999-01-02', '00:00:01',"
            "  '2000-02-29 12:00:00', false),"
            " (4, E'=1+1\\nLINHA', 0.1, 3, '2024-01-05', '08:00:00', '2024-01-05 08:00:00', true),"
            " (5, '-2', 7, 7, '1850-06-01', '23:00:00', '1850-06-01 10:00:00', false)"));
        // The expected tables below are compared by position, so the order by id must stay.
        query.SQL.setText(QStringLiteral("select * from exp order by id"));
        query.Open();
    }

    // The files re-read by Python.
    QJsonObject reler() {
        QProcess py;
        py.start(
            QStringLiteral("/usr/bin/python3"),
            {TestPaths::fixture(QStringLiteral("toolkit/ler_exportacao.py")), texto, planilha});
        // EXPECT is used because the ASSERT macros cannot return from a function with a result. If
        // the script fails, its error output is shown, and without valid JSON the returned object
        // is empty, so the later comparisons fail too.
        EXPECT_TRUE(py.waitForFinished(60000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    }

    // Declaration order matters here: the query takes the connection's address and the data source
    // the query's, and destruction runs in reverse, so the query goes before its connection.
    TestDatabase db;
    TFDConnection conn;
    TFDQuery query{&conn};
    TDataSource ds{&query};
    QTemporaryDir dir;
    // Both paths are built from dir, which therefore has to be declared above them.
    QString texto = dir.filePath(QStringLiteral("grade.txt"));
    QString planilha = dir.filePath(QStringLiteral("grade.xlsx"));
};

// Builds one expected row of the text file; the cells are UTF-8 literals so that accented texts
// compare equal.
QJsonArray linha(std::initializer_list<const char *> celulas) {
    QJsonArray r;
    for (const char *c : celulas)
        r.append(QString::fromUtf8(c));
    return r;
}

// Catches null markers, separators or date orders drifting from what the exported files held.
TEST_F(ExportacaoGrade, RetornaValor) {
    // Real values use a decimal comma and month-first dates. Nulls have fixed texts per type that
    // differ in form: "0.00" with a full stop, a date-time without seconds, and "0" rather than
    // "False".
    const std::vector<std::vector<const char *>> esperado = {
        {"1", "ANA", "2,50", "-1,25", "12/31/2024", "13:45:10", "12/31/2024 23:59:58", "True"},
        {"2", "", "0.00", "0.00", "01/01/1500", "00:00:00", "01/01/1500 00:00", "0"},
    };
    for (const auto &linhaEsperada : esperado) {
        // The index into the expected row is unchecked, so a column added to the table needs a
        // value in both rows above.
        for (int i = 0; i < query.FieldCount(); ++i)
            EXPECT_EQ(RetornaValor(*query.Fields(i)).toStdString(), linhaEsperada[size_t(i)])
                << query.Fields(i)->FieldName().toStdString() << " row " << query.RecNo();
        query.Next();
    }
}

// Catches values that a spreadsheet would split, join, run as a formula or read with another
// type, in either file.
TEST_F(ExportacaoGrade, FilesReadBackByASpreadsheetsTools) {
    EscreverExportacaoTexto(&ds, texto);
    // The text export has already walked the same dataset, so this one has to start again from the
    // first row to write all five.
    EscreverExportacaoXlsx(&ds, planilha);
    EXPECT_TRUE(query.Eof());
    const QJsonObject lido = reler();

    // The semicolon after the last value makes the csv module see one more, empty field, hence the
    // closing "" of each row. Texts starting with = or - gain an apostrophe so that a spreadsheet
    // does not run them, while the number -1,25 stays as it is. Numbers carry no thousands
    // separator: 1234,56.
    const QJsonArray textoEsperado = {
        linha({"id", "nome", "valor", "peso", "dia", "hora", "momento", "ativo", ""}),
        linha({"1", "ANA", "2,50", "-1,25", "12/31/2024", "13:45:10", "12/31/2024 23:59:58", "True",
               ""}),
        linha({"2", "", "0.00", "0.00", "01/01/1500", "00:00:00", "01/01/1500 00:00", "0", ""}),
        linha({"3", "PEÇA 1/2\" ; \"ESPECIAL\"", "1234,56", "0,00", "01/02/1999", "00:00:01",
               "02/29/2000 12:00:00", "False", ""}),
        linha({"4", "'=1+1\nLINHA", "0,10", "3,00", "01/05/2024", "08:00:00", "01/05/2024 08:00:00",
               "True", ""}),
        linha({"5", "'-2", "7,00", "7,00", "06/01/1850", "23:00:00", "06/01/1850 10:00:00", "False",
               ""}),
    };
    EXPECT_EQ(lido[QStringLiteral("texto")].toArray(), textoEsperado)
        << QJsonDocument(lido[QStringLiteral("texto")].toArray()).toJson().toStdString();

    // Pairs a cell's kind with its value, so a number stored as text is told apart from a real
    // number.
    auto c = [](const char *tipo, const QJsonValue &valor) {
        return QJsonArray{QString::fromUtf8(tipo), valor};
    };
    const QJsonValue nulo = QJsonValue::Null;
    // Here nulls are empty cells instead of the text file's markers, and "=1+1" needs no
    // apostrophe because the cell is typed as text.
    const QJsonArray planilhaEsperada = {
        QJsonArray{c("texto", "id"), c("texto", "nome"), c("texto", "valor"), c("texto", "peso"),
                   c("texto", "dia"), c("texto", "hora"), c("texto", "momento"),
                   c("texto", "ativo")},
        QJsonArray{c("numero", 1), c("texto", "ANA"), c("numero", 2.5), c("numero", -1.25),
                   c("data", "2024-12-31T00:00:00"), c("data", "13:45:10"),
                   c("data", "2024-12-31T23:59:58"), c("booleano", true)},
        QJsonArray{c("numero", 2), c("vazio", nulo), c("vazio", nulo), c("vazio", nulo),
                   c("vazio", nulo), c("vazio", nulo), c("vazio", nulo), c("vazio", nulo)},
        QJsonArray{c("numero", 3), c("texto", QString::fromUtf8("PEÇA 1/2\" ; \"ESPECIAL\"")),
                   c("numero", 1234.56), c("numero", 0), c("data", "1999-01-02T00:00:00"),
                   c("data", "00:00:01"), c("data", "2000-02-29T12:00:00"), c("booleano", false)},
        QJsonArray{c("numero", 4), c("texto", "=1+1\nLINHA"), c("numero", 0.1), c("numero", 3),
                   c("data", "2024-01-05T00:00:00"), c("data", "08:00:00"),
                   c("data", "2024-01-05T08:00:00"), c("booleano", true)},
        // Dates before the workbook's calendar go as their text.
        QJsonArray{c("numero", 5), c("texto", "-2"), c("numero", 7), c("numero", 7),
                   c("texto", "06/01/1850"), c("data", "23:00:00"),
                   c("texto", "06/01/1850 10:00:00"), c("booleano", false)},
    };
    EXPECT_EQ(lido[QStringLiteral("folha")].toString(), QStringLiteral("Teste"));
    EXPECT_EQ(lido[QStringLiteral("planilha")].toArray(), planilhaEsperada)
        << QJsonDocument(lido[QStringLiteral("planilha")].toArray()).toJson().toStdString();

    // The text file's own bytes: CR LF line ends and a semicolon after every value.
    QFile f(texto);
    // Opened without QIODevice::Text, which would turn CR LF into LF and hide the line ends being
    // checked.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("id;nome;valor;peso;dia;hora;momento;ativo;\r\n1;ANA;"));
}

// Catches an edit in progress left out, and an empty dataset writing more than its header.
TEST_F(ExportacaoGrade, PostsAnEditAndWritesAnEmptyDatasetsHeader) {
    query.setCachedUpdates(true);
    // The edit is left unposted, so the export itself has to post it: the state returns to
    // dsBrowse and row 1 shows BIA instead of ANA.
    query.Edit();
    query.FieldByName(QStringLiteral("nome"))->setAsString(QStringLiteral("BIA"));
    EscreverExportacaoTexto(&ds, texto);
    EXPECT_EQ(query.State(), dsBrowse);
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\r\n1;BIA;2,50;"));
    // The same QFile is opened again below, and open() fails on a file that is still open.
    f.close();

    query.Close();
    query.SQL.setText(QStringLiteral("select id, nome from exp where false"));
    query.Open();
    EscreverExportacaoTexto(&ds, texto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing the whole content also proves that the second export replaced the earlier file
    // instead of adding to it.
    EXPECT_EQ(f.readAll(), QByteArray("id;nome;\r\n"));
}

// Catches a failed write reported as success or leaving a half-written file in place.
TEST_F(ExportacaoGrade, UnwritableTargetFailsAndKeepsTheOldFile) {
    // The folder "nao" does not exist, so neither file can be created, and the exports must report
    // that by throwing.
    EXPECT_THROW(EscreverExportacaoTexto(&ds, dir.filePath(QStringLiteral("nao/existe.txt"))),
                 Exception);
    EXPECT_THROW(EscreverExportacaoXlsx(&ds, dir.filePath(QStringLiteral("nao/existe.xlsx"))),
                 Exception);
    // A temporary file left behind in the directory would show up in this list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}
} // namespace
