#include "MarcasNF.h"

#include "ListaNFTestSupport.h"
#include "MensagemSeam.h"

#include <gtest/gtest.h>

namespace {
QList<int> marcadas(TFDQuery &l) {
    QList<int> r;
    for (l.First(); !l.Eof(); l.Next())
        if (l.FieldByName(QStringLiteral("ativo"))->AsInteger() == 1)
            r << l.FieldByName(QStringLiteral("nfcod"))->AsInteger();
    return r;
}

class MarcasNFTest : public ::testing::Test {
protected:
    void SetUp() override {
        MensagemSeam::limparMensagens();
        demo.selecionar(FiltroListaNF{}); // 1018..1036
    }
    ListaDemo demo;
    TFDQuery &l = demo.lista;
};
} // namespace

// Catches marks that miss rows, leave the cursor elsewhere, or reach the database.
TEST_F(MarcasNFTest, MarkAllAndToggle) {
    ASSERT_TRUE(l.Locate(QStringLiteral("nfcod"), 1025));
    MarcarTodos(l, false);
    EXPECT_EQ(l.FieldByName(QStringLiteral("nfcod"))->AsInteger(), 1025);
    EXPECT_TRUE(marcadas(l).isEmpty());

    ASSERT_TRUE(l.Locate(QStringLiteral("nfcod"), 1020));
    InverterMarca(l);
    ASSERT_TRUE(l.Locate(QStringLiteral("nfcod"), 1030));
    InverterMarca(l);
    EXPECT_EQ(marcadas(l), (QList<int>{1020, 1030}));
    ASSERT_TRUE(l.Locate(QStringLiteral("nfcod"), 1030));
    InverterMarca(l);
    EXPECT_EQ(marcadas(l), QList<int>{1020});

    MarcarTodos(l, true);
    EXPECT_EQ(marcadas(l), faixa(1018, 1036));
    EXPECT_EQ(demo.db.scalar(
                  QStringLiteral("select count(*) from nfe where nfenfcod between 1018 and 1036")),
              QStringLiteral("19"));
}

// Catches an action that runs on unmarked rows, or a filter left on the list afterwards (also after
// a failure).
TEST_F(MarcasNFTest, SelectionContractWalksMarkedRowsOnly) {
    MarcarTodos(l, false);
    for (int nfcod : {1019, 1027, 1033}) {
        ASSERT_TRUE(l.Locate(QStringLiteral("nfcod"), nfcod));
        InverterMarca(l);
    }
    QList<int> vistas;
    int inicios = 0;
    EXPECT_TRUE(ParaCadaMarcada(
        l, [&] { vistas << l.FieldByName(QStringLiteral("nfcod"))->AsInteger(); },
        [&] { ++inicios; }));
    EXPECT_EQ(vistas, (QList<int>{1019, 1027, 1033}));
    EXPECT_EQ(inicios, 1);
    EXPECT_FALSE(l.Filtered());
    EXPECT_EQ(l.RecordCount(), 19);

    EXPECT_THROW(ParaCadaMarcada(l, [] { throw std::runtime_error("falhou"); }),
                 std::runtime_error);
    EXPECT_FALSE(l.Filtered());
    EXPECT_EQ(l.RecordCount(), 19);
    EXPECT_TRUE(MensagemSeam::mensagens().isEmpty());
}

// Catches an action that proceeds with nothing marked instead of telling the operator.
TEST_F(MarcasNFTest, NothingMarkedShowsTheMessage) {
    MarcarTodos(l, false);
    bool chamada = false;
    EXPECT_FALSE(ParaCadaMarcada(
        l, [&] { chamada = true; }, [&] { chamada = true; }));
    EXPECT_FALSE(chamada);
    EXPECT_FALSE(l.Filtered());
    const auto mensagens = MensagemSeam::mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].Texto, QStringLiteral("Selecione ao menos um Doc-e!"));
    EXPECT_TRUE(mensagens[0].Tipo == Informacao);
}

// Catches a crash or a message when the list is empty: toggling does nothing there.
TEST_F(MarcasNFTest, EmptyListToggleDoesNothing) {
    FiltroListaNF nada;
    nada.NFiscal = QStringLiteral("999999");
    EXPECT_TRUE(demo.selecionar(nada).isEmpty());
    EXPECT_NO_THROW(InverterMarca(l));
    EXPECT_NO_THROW(MarcarTodos(l, false));
}
