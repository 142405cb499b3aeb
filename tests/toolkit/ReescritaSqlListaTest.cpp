// The list forms' SQL rewrites, search values and key filter; every rewritten text also runs on a
// database holding the ERP schema and demo rows.
#include "ReescritaSqlLista.h"

#include "DbConnect.h"
#include "TFDQuery.h"

#include <gtest/gtest.h>

namespace {
const QString CRLF = QStringLiteral("\r\n");

struct CasoReescrita {
    const char *nome;
    QString entrada; // the query's text as it reads, lines ending CR LF
    QString coluna;
    QString direcao;
    VarianteReescrita variante;
    QString saida;
};

QString u(const char *texto) {
    return QString::fromUtf8(texto);
}

const QString kUf = u("select ufsigla,ufdes as Descrição from uf where cast(ufdes as varchar(254)) "
                      "like :0 order by ufdes limit 50;\r\n");
const QString kUfSaida = u("SELECT UFSIGLA,UFDES AS DESCRIÇÃO FROM UF WHERE ");
const QString kPar = u("select \r\nparcod as cod, cast(pardes as varchar) as des\r\nfrom par \r\n"
                       "where pardes like :0 \r\norder by parcod desc \r\n");
const QString kParSaida = u("SELECT \r\nPARCOD AS COD, CAST(PARDES AS VARCHAR) AS DES\r\nFROM PAR "
                            "\r\nWHERE ");
const QString kMun = u("select mundes, muncod from mun where mundes like :0 order by mundes\r\n");
const QString kMunSaida = u("SELECT MUNDES, MUNCOD FROM MUN WHERE ");

std::vector<CasoReescrita> casos() {
    const QString D = kDesc;
    using V = VarianteReescrita;
    return {
        // The alias is searched through the expression behind it; the tail keeps its limit.
        {"alias",
         kUf,
         u("DESCRIÇÃO"),
         {},
         V::Titulo,
         kUfSaida + u("UPPER(cast(UFDES as varchar(254))) LIKE :0 ORDER BY UFDES LIMIT 50;\r\n")},
        {"aliasL2", kUf, u("DESCRIÇÃO"), D, V::TituloL2,
         kUfSaida + u("UPPER(cast(UFDES as varchar(254))) LIKE :0 ORDER BY DESCRIÇÃO DESC  LIMIT "
                      "50;\r\n")},
        {"filtro",
         kUf,
         u("ufsigla"),
         {},
         V::Filtro,
         kUfSaida +
             u("UPPER(cast(ufsigla as varchar(254))) LIKE :0 ORDER BY ufsigla LIMIT 50;\r\n")},
        // A typed key keeps a DESC of the old order; a title click drops it (second removal).
        {"teclaMantemDesc",
         kPar,
         u("DES"),
         {},
         V::Tecla,
         kParSaida + u("UPPER(cast(CAST(PARDES AS VARCHAR) as varchar(254))) LIKE :0 \r\nORDER BY "
                       "CAST(PARDES AS VARCHAR) DESC \r\n")},
        {"tituloSegundaRemocao",
         kPar,
         u("DES"),
         {},
         V::Titulo,
         kParSaida + u("UPPER(cast(CAST(PARDES AS VARCHAR) as varchar(254))) LIKE :0 \r\nORDER BY "
                       "CAST(PARDES AS VARCHAR) \r\n")},
        {"teclaDecrescente", kMun, u("MUNCOD"), D, V::Tecla,
         kMunSaida + u("UPPER(cast(MUNCOD as varchar(254))) LIKE :0 ORDER BY MUNCOD DESC ")},
        {"teclaCrescente",
         kMun,
         u("MUNCOD"),
         {},
         V::Tecla,
         kMunSaida + u("UPPER(cast(MUNCOD as varchar(254))) LIKE :0 ORDER BY MUNCOD")},
        // TFormL: the current column clicked once orders descending, and again keeps descending.
        {"formLPrimeiroClique", kMun, u("MUNDES"), D, V::Titulo,
         kMunSaida + u("UPPER(cast(MUNDES as varchar(254))) LIKE :0 ORDER BY MUNDES DESC ")},
        {"formLSegundoClique",
         kMunSaida + u("UPPER(cast(MUNDES as varchar(254))) LIKE :0 ORDER BY MUNDES DESC \r\n"),
         u("MUNDES"), D, V::Titulo,
         kMunSaida + u("UPPER(cast(MUNDES as varchar(254))) LIKE :0 ORDER BY MUNDES DESC  \r\n")},
        // TFormL2: the current column clicked twice goes back to ascending.
        {"formL2PrimeiroClique", kMun, u("MUNDES"), D, V::TituloL2,
         kMunSaida + u("UPPER(cast(MUNDES as varchar(254))) LIKE :0 ORDER BY MUNDES DESC ")},
        {"formL2SegundoClique",
         kMunSaida + u("UPPER(cast(MUNDES as varchar(254))) LIKE :0 ORDER BY MUNDES DESC \r\n"),
         u("MUNDES"),
         {},
         V::TituloL2,
         kMunSaida + u("UPPER(cast(MUNDES as varchar(254))) LIKE :0 ORDER BY MUNDES \r\n")},
        // An upper() around the old compared expression goes with it.
        {"upperAntigo",
         u("select pardes from par where upper(pardes) like :0 order by pardes\r\n"),
         u("PARDES"),
         {},
         V::Titulo,
         u("SELECT PARDES FROM PAR WHERE UPPER(cast(PARDES as varchar(254))) LIKE :0 ORDER BY "
           "PARDES")},
        // The mark column of the multi-select list stays out of the way.
        {"marca",
         u("select cast('' as varchar(1)) as check, ufsigla, ufdes from uf where ufdes like :0 "
           "order by ufdes\r\n"),
         u("UFSIGLA"),
         {},
         V::Titulo,
         u("SELECT CAST('' AS VARCHAR(1)) AS CHECK, UFSIGLA, UFDES FROM UF WHERE "
           "UPPER(cast(UFSIGLA "
           "as varchar(254))) LIKE :0 ORDER BY UFSIGLA")},
    };
}

class ReescritaSqlLista : public ::testing::Test {
protected:
    void SetUp() override { connectTo(conn, db); }
    TestDatabase db{TestDatabase::Content::Demo};
    TFDConnection conn;

    // Runs a text on the server with "%" as the search value; the number of rows.
    int linhas(const QString &texto) {
        TFDQuery q(&conn);
        q.SQL.setText(texto);
        q.Params(0).setValue(QStringLiteral("%"));
        q.Open();
        return q.RecordCount();
    }
};

// Catches a rewrite that loses or mangles the comparison, the order or the tail, or one the server
// refuses.
TEST_F(ReescritaSqlLista, RewritesAsTheListFormsDo) {
    for (const CasoReescrita &c : casos()) {
        const QString saida = ReescreverSqlLista(c.entrada, c.coluna, c.direcao, c.variante);
        EXPECT_EQ(saida.toStdString(), c.saida.toStdString()) << c.nome;
        const int antes = linhas(c.entrada);
        EXPECT_GT(antes, 0) << c.nome;
        EXPECT_EQ(linhas(saida), antes) << c.nome;
    }
}

// Catches the order of a rewritten list not being the one asked for.
TEST_F(ReescritaSqlLista, RewrittenOrderOnTheServer) {
    auto primeiro = [this](const QString &texto) {
        TFDQuery q(&conn);
        q.SQL.setText(texto);
        q.Params(0).setValue(QStringLiteral("%"));
        q.Open();
        return q.Fields(0)->AsString();
    };
    const QString base = u("select ufsigla, ufdes from uf where ufdes like :0 order by ufdes\r\n");
    EXPECT_EQ(primeiro(ReescreverSqlLista(base, u("UFSIGLA"), {}, VarianteReescrita::Titulo)),
              u("AC"));
    EXPECT_EQ(primeiro(ReescreverSqlLista(base, u("UFSIGLA"), kDesc, VarianteReescrita::Titulo)),
              u("TO"));
}

// Catches a direction chosen against the DESC already in the ORDER BY clause.
TEST(ReescritaSqlListaDirecao, Directions) {
    const QString semDesc = u("select a from t where a like :0 order by a\r\n");
    const QString umDesc = u("select a from t where a like :0 order by a desc \r\n");
    const QString doisDesc = u("select a from t where a like :0 order by a desc , b desc \r\n");
    const QString descNoFim = u("select a from t where a like :0 order by a desc\r\n");
    struct Caso {
        QString direcao, esperada;
        const char *nome;
    } casos[] = {
        {DirecaoTecla(semDesc, true), kDesc, "tecla decrescente"},
        {DirecaoTecla(semDesc, false), {}, "tecla crescente"},
        {DirecaoTecla(umDesc, true), {}, "tecla com desc"},
        // The clause's last character is not read, so a DESC ending the text counts as absent.
        {DirecaoTecla(descNoFim, true), kDesc, "tecla com desc no fim"},
        {DirecaoTitulo(semDesc, true), kDesc, "titulo coluna atual"},
        {DirecaoTitulo(semDesc, false), {}, "titulo outra coluna"},
        {DirecaoTitulo(umDesc, true), kDesc, "titulo um desc"},
        {DirecaoTitulo(doisDesc, true), {}, "titulo dois desc"},
        {DirecaoTituloL2(umDesc, true), {}, "L2 um desc"},
        {DirecaoTituloL2(semDesc, true), kDesc, "L2 coluna atual"},
        {DirecaoTituloL2(semDesc, false), {}, "L2 outra coluna"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.direcao, c.esperada) << c.nome;
}

// Catches words not matched in order, or municipality names matched anywhere.
TEST(ReescritaSqlListaBusca, SearchValue) {
    EXPECT_EQ(ValorDeBusca(u("SAO PAULO"), true, u("pardes")), u("%SAO%PAULO%"));
    EXPECT_EQ(ValorDeBusca(u("SAO PAULO"), true, u("mundes")), u("SAO%PAULO%"));
    EXPECT_EQ(ValorDeBusca(u("SAO PAULO"), true, u("MUNDES")), u("SAO%PAULO%"));
    EXPECT_EQ(ValorDeBusca(u("12"), false, u("parcod")), u("12%"));
    EXPECT_EQ(ValorDeBusca({}, true, u("pardes")), u("%%"));
    EXPECT_EQ(ValorDeBusca(u("A\\B"), true, u("pardes")), u("%A\\\\B%"));
}

// Catches a typed backslash read by the server as an escape instead of searched as itself.
TEST_F(ReescritaSqlLista, BackslashIsSearchedAsItself) {
    conn.ExecSQL(u("create table barra (t varchar(20))"));
    conn.ExecSQL(u("insert into barra values ('C\\TEMP'), ('C%TEMP')"));
    TFDQuery q(&conn);
    q.SQL.setText(u("select t from barra where t like :0"));
    q.Params(0).setValue(ValorDeBusca(u("C\\"), true, u("t")));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0)->AsString(), u("C\\TEMP"));
}

// Catches keys let through (or refused) against the column's kind, and the comma not turned into
// a full stop in number columns.
TEST(ReescritaSqlListaBusca, KeyFilter) {
    struct Caso {
        QChar tecla;
        bool texto, letras;
        QChar resultado;
    } casos[] = {
        {u'a', true, false, u'a'},           {u'Z', true, false, u'Z'},
        {u'"', true, false, u'"'},           {u'\\', true, false, u'\\'},
        {u'_', true, false, u'_'},           {u' ', true, false, u' '},
        {u'\'', true, false, QChar()},       {u'%', true, false, QChar()},
        {u'ã', true, false, QChar()},        {u'a', false, false, QChar()},
        {u'a', false, true, u'a'},           {u',', false, false, u'.'},
        {u'.', false, false, u'.'},          {u'7', false, false, u'7'},
        {u' ', false, false, QChar()},       {QChar(8), false, false, QChar(8)},
        {QChar(13), true, false, QChar(13)}, {QChar(27), false, false, QChar(27)},
    };
    for (const Caso &c : casos) {
        QChar k = c.tecla;
        EXPECT_EQ(FiltrarTeclaBusca(k, c.texto, c.letras), c.resultado != QChar(0))
            << int(c.tecla.unicode());
        EXPECT_EQ(k, c.resultado) << int(c.tecla.unicode());
    }
}

// Catches a leading space kept, backspace on an empty buffer failing, or lower case kept.
TEST(ReescritaSqlListaBusca, Buffer) {
    EXPECT_EQ(BufferAposTecla({}, u' '), QString());
    EXPECT_EQ(BufferAposTecla({}, QChar(8)), QString());
    EXPECT_EQ(BufferAposTecla(u("SA"), u'o'), u("SAO"));
    EXPECT_EQ(BufferAposTecla(u("SAO"), u' '), u("SAO "));
    EXPECT_EQ(BufferAposTecla(u("SAO"), QChar(8)), u("SA"));
    EXPECT_EQ(BufferAposTecla(u("SAO"), QChar(13)), u("SAO"));
}
} // namespace
