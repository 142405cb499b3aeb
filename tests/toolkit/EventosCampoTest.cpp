#include "Eventos.h"
#include "Exception.h"

#include <gtest/gtest.h>

namespace {
// Catches widths given to the wrong side of the original's type order (ftBCD, types after
// ftLargeint).
TEST(EventosCampo, RetornaWidthDefault) {
    const std::pair<TFieldType, int> cases[] = {
        {ftString, 35},    {ftBlob, 35},       {ftMemo, 35},          {ftFmtMemo, 35},
        {ftFixedChar, 35}, {ftWideString, 35}, {ftSmallint, 15},      {ftInteger, 15},
        {ftWord, 15},      {ftFloat, 15},      {ftCurrency, 15},      {ftDate, 15},
        {ftBytes, 15},     {ftAutoInc, 15},    {ftLargeint, 15},      {ftBoolean, 5},
        {ftTime, 8},       {ftDateTime, 22},   {ftUnknown, 10},       {ftBCD, 10},
        {ftVarBytes, 10},  {ftGraphic, 10},    {ftParadoxOle, 10},    {ftCursor, 10},
        {ftADT, 10},       {ftFMTBcd, 10},     {ftFixedWideChar, 10}, {ftWideMemo, 10},
        {ftTimeStamp, 10}, {ftSingle, 10},
    };
    for (const auto &[type, width] : cases)
        EXPECT_EQ(RetornaWidthDefault(type), width) << int(type);
    EXPECT_GT(int(ftWideMemo), int(ftLargeint)) << "declaration order matters";
}

// Catches the caption derived from a name without a dataset being mangled.
TEST(EventosCampo, CaptionsWithoutADataSet) {
    EXPECT_EQ(BuscaDisplayLabel(nullptr, QStringLiteral("data_emissao")),
              QStringLiteral("Data emissao"));
    EXPECT_EQ(BuscaDisplayLabel(nullptr, QStringLiteral("nfNum_x")), QStringLiteral("NfNum x"));
    EXPECT_EQ(BuscaDisplayLabel(nullptr, QString()), QString());
    EXPECT_EQ(BuscaDisplayWidth(nullptr, QStringLiteral("qualquer")), 0);
}

// Catches a database helper running before the data module handed its connection over.
TEST(EventosCampo, NoConnectionYet) {
    Eventos::SetConnection(nullptr);
    EXPECT_THROW(Eventos::DefaultConnection(), Exception);
    EXPECT_THROW(EncontraValor(QStringLiteral("select 1")), Exception);
    EXPECT_EQ(Eventos::ColAntDBGridBL, 0);
    EXPECT_FALSE(Eventos::NaoPassouOnEnter);
    EXPECT_TRUE(Eventos::UsuarioLogado.isEmpty());
}
} // namespace
