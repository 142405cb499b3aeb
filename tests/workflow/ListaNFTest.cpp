/*
 * Runs the invoice list's filters against a demo database and compares the nfcod values that come
 * back with hand-written expectations. The fixture keeps one connection and one dataset for the
 * whole suite, and each selection refills that dataset, so a test has to select before it reads
 * fields. Other tests inspect the built statement as text, which shows how a condition is written
 * and not just which rows it yields. The row colours are checked last through a plain function,
 * without the database.
 */
#include "ListaNFTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
// Sorts its own copy. The list arrives ordered by nfnum, so its nfcod values need not ascend, and
// the filter cases compare which rows are listed, not their order.
QList<int> ordenados(QList<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Joins the codes as "1001,1002" so that a failed comparison prints both lists readably; an empty
// list gives an empty string.
std::string texto(const QList<int> &v) {
    QStringList s;
    for (int i : v)
        s << QString::number(i);
    return s.join(QLatin1Char(',')).toStdString();
}

class ListaNFTest : public ::testing::Test {
protected:
    // Built once and shared by the tests, so the cursor and rows stay as the previous test left
    // them.
    static void SetUpTestSuite() { demo = std::make_unique<ListaDemo>(); }
    static void TearDownTestSuite() { demo.reset(); }
    static std::unique_ptr<ListaDemo> demo;
};
std::unique_ptr<ListaDemo> ListaNFTest::demo;

struct Caso {
    const char *nome;
    FiltroListaNF filtro;
    // Must be written in ascending order: only the selected codes are sorted before the
    // comparison, not these.
    QList<int> esperado;
};

// Adjusts a copy of the base and returns it. The default base has no situation box checked, so a
// case sees the effect of its own filter alone; passing FiltroListaNF{} keeps the starting boxes
// as well.
FiltroListaNF com(std::function<void(FiltroListaNF &)> ajuste, FiltroListaNF base = semSituacao()) {
    ajuste(base);
    return base;
}
} // namespace

// Catches a situation box, period or code filter that selects the wrong rows, and rows of other
// companies, models, issuers or operation statuses (1101-1106) leaking into the list.
TEST_F(ListaNFTest, RowSetsForEachFilter) {
    const QList<int> todos = faixa(1001, 1037); // 1038/1039 have no NF-e row yet
    // The starting boxes are Rejeitado (1018-1020) and Não enviado (1021-1036), which together
    // give this unbroken range.
    QList<int> naoEnviadasERejeitadas = faixa(1018, 1036);
    const Caso casos[] = {
        {"boxes as the window starts", FiltroListaNF{}, naoEnviadasERejeitadas},
        {"no box checked lists every situation", semSituacao(), todos},
        {"Autorizado", com([](auto &f) { f.Autorizado = true; }),
         QList<int>{faixa(1001, 1010) << 1037}},
        {"Cancelado", com([](auto &f) { f.Cancelado = true; }), {1013, 1014, 1015}},
        {"Denegado", com([](auto &f) { f.Denegado = true; }), {1011, 1012}},
        {"Inutilizado", com([](auto &f) { f.Inutilizado = true; }), {1016, 1017}},
        {"Rejeitado", com([](auto &f) { f.Rejeitado = true; }), {1018, 1019, 1020}},
        {"Não enviado takes null and blank situations", com([](auto &f) { f.NaoEnviado = true; }),
         faixa(1021, 1036)},
        {"Cancelado and Denegado together",
         com([](auto &f) { f.Cancelado = f.Denegado = true; }),
         {1011, 1012, 1013, 1014, 1015}},
        {"period, both ends included",
         com([](auto &f) {
             // The dates count only once this is off; the expected rows include both the 5th and
             // the 6th.
             f.QualquerData = false;
             f.De = QDate(2026, 12, 5);
             f.Ate = QDate(2026, 12, 6);
         }),
         {1012, 1013, 1014, 1015, 1016}},
        {"Qualquer data ignores an inverted period", com([](auto &f) {
             // QualquerData stays on here, so the reversed dates must have no effect.
             f.De = QDate(2026, 12, 20);
             f.Ate = QDate(2026, 12, 1);
         }),
         todos},
        {"inverted period without Qualquer data",
         com([](auto &f) {
             // With the start after the end, "between" matches no row: the list is empty, the
             // dates are not swapped.
             f.QualquerData = false;
             f.De = QDate(2026, 12, 20);
             f.Ate = QDate(2026, 12, 1);
         }),
         {}},
        {"load", com([](auto &f) { f.CarCod = QStringLiteral("1"); }), {1001, 1002, 1003}},
        {"load with the starting boxes",
         com([](auto &f) { f.CarCod = QStringLiteral(" 2 "); }, FiltroListaNF{}),
         {1021, 1022}},
        {"invoice number", com([](auto &f) { f.NFiscal = QStringLiteral("4525"); }), {1025}},
        {"recipient",
         com([](auto &f) { f.ParCod = QStringLiteral("12"); }),
         {1005, 1014, 1020, 1029, 1034, 1035}},
        {"sales representative",
         com([](auto &f) { f.RcaCod = QStringLiteral("31"); }),
         {1003, 1005, 1009, 1014, 1017, 1020, 1022, 1028, 1029, 1034, 1035, 1037}},
        {"collection type", com([](auto &f) { f.TcCod = QStringLiteral("6"); }), {1005, 1029}},
        {"state of the delivery municipality",
         com([](auto &f) { f.UF = QStringLiteral("RJ"); }),
         {1003, 1009, 1017, 1022, 1028, 1037}},
        {"state of a non-client's own municipality",
         com([](auto &f) { f.UF = QStringLiteral("EX"); }),
         {1010, 1025, 1026}},
        {"codes that are not whole numbers above 0 are ignored", com([](auto &f) {
             // Each value fails in its own way: not a number, zero, negative, fractional, empty.
             // If even one became a condition, the result would fall short of the full list.
             f.CarCod = QStringLiteral("abc");
             f.NFiscal = QStringLiteral("0");
             f.ParCod = QStringLiteral("-3");
             f.RcaCod = QStringLiteral("1.5");
             f.TcCod = QString();
         }),
         todos},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Sorting keeps duplicates, so an invoice listed twice fails here just as a missing one
        // does.
        EXPECT_EQ(texto(ordenados(demo->selecionar(caso.filtro))), texto(caso.esperado));
    }
}

// Catches typed text reaching the statement: a quote in the state must match nothing, not widen the
// list.
TEST_F(ListaNFTest, StateIsBoundNotSpliced) {
    FiltroListaNF filtro = semSituacao();
    // Spliced between quotes, this would read munufsigla='SP' or '1'='1', a condition true for
    // every row.
    filtro.UF = QStringLiteral("SP' or '1'='1");
    const SqlListaNF sql = MontarSqlListaNF(filtro, 1);
    EXPECT_FALSE(sql.Linhas.join(QLatin1Char('\n')).contains(QStringLiteral("'1'='1")));
    // Stops the test if the count is wrong, since the next line indexes the first parameter. The
    // state is the only bound value; the company number is written into the statement.
    ASSERT_EQ(sql.Parametros.size(), 1);
    EXPECT_EQ(sql.Parametros[0].toString(), filtro.UF);
    EXPECT_TRUE(demo->selecionar(filtro).isEmpty());
}

// Catches conditions added in another order or form than the list's statement expects.
TEST_F(ListaNFTest, ConditionLinesInOrder) {
    FiltroListaNF filtro;
    filtro.QualquerData = false;
    filtro.De = QDate(2026, 12, 1);
    filtro.Ate = QDate(2026, 12, 31);
    // Added to the two boxes that start checked, so the situation condition must name all three.
    filtro.Cancelado = true;
    // The codes from here on all differ, so a value placed in another field's condition shows up.
    filtro.CarCod = QStringLiteral("7");
    filtro.NFiscal = QStringLiteral("8");
    filtro.ParCod = QStringLiteral("9");
    filtro.RcaCod = QStringLiteral("10");
    filtro.UF = QStringLiteral("SP");
    filtro.TcCod = QStringLiteral("11");
    const QStringList linhas = MontarSqlListaNF(filtro, 42).Linhas;
    // Keeps what follows the fixed "where" line. If that line changed, indexOf would give -1 and
    // the whole statement would be compared, which fails too.
    const QStringList fim =
        linhas.mid(linhas.indexOf(QStringLiteral(
                       "where nfmodelo='55' and nftipoemissao='P' and opnfsta in ('C','GC')")) +
                   1);
    const QStringList esperado = {
        QStringLiteral(
            "and nfdtemi between TO_DATE('01/12/2026', 'DD/MM/YYYY') and TO_DATE('31/12/2026', "
            "'DD/MM/YYYY') "),
        QStringLiteral("and nfempparcod=42"),
        QStringLiteral(
            "and case when nfesituacao is null or trim(nfesituacao)='' then 'NAO_ENVIADO' else "
            "nfesituacao end in ('','NAO_ENVIADO','REJEITADO','CANCELADO')"),
        QStringLiteral("and nfcarcod=7"),
        QStringLiteral("and nfnum=8"),
        QStringLiteral("and nfparcod=9"),
        QStringLiteral("and nfrcaparcod=10"),
        QStringLiteral("and munufsigla=:0"),
        QStringLiteral("and nftccod=11"),
        QStringLiteral("order by nfnum"),
    };
    EXPECT_EQ(fim, esperado);
    EXPECT_EQ(linhas.first(), QStringLiteral("select distinct"));
}

// Catches wrong derived columns: blank situations, the cancellation message, the return mark, every
// row marked.
TEST_F(ListaNFTest, DerivedColumns) {
    // Every situation is needed: the starting boxes would leave out authorised 1001 and cancelled
    // 1013, both read below.
    demo->selecionar(semSituacao());
    TFDQuery &l = demo->lista;
    // Moves the shared cursor to the invoice, then reads the field there. It uses EXPECT because
    // ASSERT returns without a value and cannot compile in a lambda that returns a string.
    auto em = [&l](int nfcod, const char *campo) {
        EXPECT_TRUE(l.Locate(QStringLiteral("nfcod"), nfcod)) << nfcod;
        return l.FieldByName(QString::fromLatin1(campo))->AsString();
    };
    for (int nfcod : {1027, 1028, 1029, 1021})
        EXPECT_EQ(em(nfcod, "nfesituacao"), QStringLiteral("NAO_ENVIADO")) << nfcod;
    // A cancelled invoice shows the message of its cancellation event, an authorised one that of
    // its authorisation.
    EXPECT_EQ(em(1013, "nfe_infprot_msg"), QStringLiteral("Evento registrado e vinculado a NF-e"));
    EXPECT_EQ(em(1001, "nfe_infprot_msg"), QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_EQ(em(1002, "devolvido"), QStringLiteral("S")); // 1031 returns it
    EXPECT_EQ(em(1001, "devolvido"), QStringLiteral("N"));
    EXPECT_EQ(em(1013, "cancpardes").isEmpty(), false);
    EXPECT_EQ(em(1001, "mundes").endsWith(QStringLiteral("-SP")), true);
    // Restarts from the first row because the lookups above left the cursor elsewhere.
    for (l.First(); !l.Eof(); l.Next())
        EXPECT_EQ(l.FieldByName(QStringLiteral("ativo"))->AsInteger(), 1);
    // Each column the list displays must have a field in the dataset.
    for (const ColunaListaNF &coluna : ColunasListaNF())
        EXPECT_NE(l.FindField(coluna.Campo), nullptr) << coluna.Campo.toStdString();
}

// Catches a colour table out of step with the situations, and purple not winning for returned
// invoices.
TEST(CorDaLinhaNF, BySituationAndReturn) {
    // An invalid QColor() stands for no colour of its own. The last pair shows that the return
    // mark gives purple both over green and where the situation has no colour.
    const struct {
        const char *situacao;
        const char *devolvido;
        QColor cor;
    } casos[] = {
        {"NAO_ENVIADO", "N", QColor()},           {"REJEITADO", "N", QColor(128, 128, 0)},
        {"AUTORIZADO", "N", QColor(0, 128, 0)},   {"DENEGADO", "N", QColor(255, 0, 0)},
        {"CANCELADO", "N", QColor(128, 0, 0)},    {"INUTILIZADO", "N", QColor(128, 128, 128)},
        {"AUTORIZADO", "S", QColor(128, 0, 128)}, {"NAO_ENVIADO", "S", QColor(128, 0, 128)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CorDaLinhaNF(QString::fromLatin1(c.situacao), QString::fromLatin1(c.devolvido)),
                  c.cor)
            << c.situacao << c.devolvido;
}
