// The invoice list on 100 000 generated invoices (tools/erp/volume_lista.sql): the form the list
// runs against the list's statement as it was always written, row for row, and the on-demand
// reading of the list's dataset.
#include "DbResult.h"
#include "ListaNFTestSupport.h"
#include "MarcasNF.h"
#include "PgTypes.h"
#include "SqlParamScanner.h"
#include "TFDTransactionGuard.h"
#include "TestPaths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
constexpr int kNotas = 100000;

class ListaNFVolumeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        demo = std::make_unique<ListaDemo>();
        QFile volume(TestPaths::sourceDir() + QStringLiteral("/tools/erp/volume_lista.sql"));
        ASSERT_TRUE(volume.open(QIODevice::ReadOnly));
        demo->db.exec(QString::fromUtf8(volume.readAll()));
        demo->db.exec(QStringLiteral("select volume_lista(%1, 500001); analyze;").arg(kNotas));
    }
    static void TearDownTestSuite() { demo.reset(); }
    static std::unique_ptr<ListaDemo> demo;

    // Declares a cursor for the statement on the list's connection (inside the caller's
    // transaction).
    static void declarar(const QString &cursor, const SqlListaNF &sql) {
        const ScannedSql scanned = SqlParamScanner::scan(sql.Linhas.join(QLatin1Char('\n')));
        std::vector<PgParamValue> valores;
        for (const QVariant &v : sql.Parametros)
            valores.push_back(PgTypes::encode(v));
        demo->connection.Execute(
            QStringLiteral("declare %1 no scroll cursor for ").arg(cursor) + scanned.text, valores);
    }

    static DbResult buscar(const QString &cursor) {
        return demo->connection.Execute(QStringLiteral("fetch forward 5000 from ") + cursor, {});
    }
};
std::unique_ptr<ListaDemo> ListaNFVolumeTest::demo;

FiltroListaNF com(std::function<void(FiltroListaNF &)> ajuste, FiltroListaNF base = semSituacao()) {
    ajuste(base);
    return base;
}
} // namespace

// Catches a fast form that lists other rows, in another order or with other values than the list's
// statement: a join that drops or repeats invoices (parties that are not clients, invoices returned
// twice), a wrong municipality or return mark, a lost tie order.
TEST_F(ListaNFVolumeTest, FastFormEqualsTheStatementRowForRow) {
    const struct {
        const char *nome;
        FiltroListaNF filtro;
        int minimo; // rows the filter must list at least, so that the comparison compares something
    } casos[] = {
        {"boxes as the window starts", FiltroListaNF{}, 60000},
        {"every situation", semSituacao(), 90000},
        {"authorised and cancelled in a period", com([](auto &f) {
             f.Autorizado = f.Cancelado = true;
             f.QualquerData = false;
             f.De = QDate(2026, 12, 3);
             f.Ate = QDate(2026, 12, 9);
         }),
         5000},
        {"a state, bound as a parameter", com([](auto &f) { f.UF = QStringLiteral("RJ"); }), 5000},
        {"a party that is not a client", com([](auto &f) { f.ParCod = QStringLiteral("16"); }),
         5000},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TFDTransactionGuard transacao(demo->connection);
        declarar(QStringLiteral("original"), MontarSqlListaNF(caso.filtro, 1));
        declarar(QStringLiteral("rapida"), MontarSqlListaNFRapida(caso.filtro, 1));
        int linhas = 0;
        for (;;) {
            const DbResult a = buscar(QStringLiteral("original"));
            const DbResult b = buscar(QStringLiteral("rapida"));
            ASSERT_EQ(a.rows.size(), b.rows.size()) << "after " << linhas << " rows";
            if (linhas == 0) {
                // The same columns in the same order, less the stored XML.
                QStringList nomesA, nomesB;
                for (const DbColumn &c : a.columns)
                    if (c.name != QLatin1String("nfe_texto_xml"))
                        nomesA << c.name;
                for (const DbColumn &c : b.columns)
                    nomesB << c.name;
                ASSERT_EQ(nomesA, nomesB);
                ASSERT_EQ(a.columns.size(), b.columns.size() + 1);
            }
            if (a.rows.empty())
                break;
            for (size_t r = 0; r < a.rows.size(); ++r) {
                int cb = 0;
                for (int ca = 0; ca < a.columns.size(); ++ca) {
                    if (a.columns[ca].name == QLatin1String("nfe_texto_xml"))
                        continue;
                    ASSERT_EQ(a.rows[r][ca], b.rows[r][cb])
                        << "row " << linhas + r + 1 << ", " << a.columns[ca].name.toStdString();
                    ++cb;
                }
            }
            linhas += int(a.rows.size());
        }
        EXPECT_GE(linhas, caso.minimo);
    }
}

// Catches an on-demand list that loses or repeats rows where the first cursor gives way to the held
// one, a wrong count, marks of rows not yet fetched miscounted, and a walk over the marked rows
// that stops at the rows in memory.
TEST_F(ListaNFVolumeTest, RowsComeOnDemand) {
    const FiltroListaNF filtro;
    const int total = demo->db
                          .scalar(QStringLiteral("select count(*) from (") +
                                  MontarSqlListaNF(filtro, 1).Linhas.join(QLatin1Char('\n')) +
                                  QStringLiteral(") t"))
                          .toInt();
    TFDQuery lista(&demo->connection);
    lista.setCachedUpdates(true);
    lista.FetchOptions.Mode = fmOnDemand;
    SelecionarListaNF(lista, filtro, 1);
    EXPECT_EQ(lista.FetchedCount(), 50);
    EXPECT_FALSE(lista.AllFetched());

    // The first 120 rows by walking, the count taken in the middle of the walk.
    QList<int> andando;
    for (lista.First(); !lista.Eof() && andando.size() < 120; lista.Next()) {
        andando << lista.FieldByName(QStringLiteral("nfcod"))->AsInteger();
        if (andando.size() == 70) {
            EXPECT_EQ(lista.RecordCount(), total);
        }
    }
    EXPECT_LT(lista.FetchedCount(), 200);
    // Another statement on the connection while rows are still on the server.
    EXPECT_EQ(demo->connection.ExecSQLScalar(QStringLiteral("select 1")).toInt(), 1);

    demo->lista.FetchOptions.Mode = fmAll;
    const QList<int> todos = demo->selecionar(filtro);
    ASSERT_EQ(todos.size(), total);
    EXPECT_EQ(andando, todos.mid(0, 120));

    // Unmarking one row, then walking the marked ones, visits every other row of the list.
    lista.First();
    InverterMarca(lista);
    int visitadas = 0;
    ParaCadaMarcada(lista, [&] { ++visitadas; });
    EXPECT_EQ(visitadas, total - 1);
    EXPECT_TRUE(lista.AllFetched());
    EXPECT_EQ(lista.RecordCount(), total);
}
