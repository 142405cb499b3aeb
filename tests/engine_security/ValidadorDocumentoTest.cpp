/*
 * Runs one table of ids through both validators, so a valid CNPJ must also be refused as a CPF and
 * the reverse, then checks the stripping of punctuation.
 */
#include "ValidadorDocumento.h"

#include <gtest/gtest.h>

// Check digits of numeric and alphanumeric CNPJs and of CPFs: valid ids pass, any other text gives
// a reason.
TEST(ValidadorDocumentoTest, CNPJAndCPF) {
    // 00000000000000 and 11111111111 satisfy the modulo 11 arithmetic, so they need a refusal of
    // their own; in 99888777000100 both sums are 342, remainder 1, which gives digit 0.
    const struct {
        const char *id;
        bool cnpjValido;
        bool cpfValido;
    } casos[] = {
        {"11222333000181", true, false},   {"11222333000262", true, false},
        {"99888777000100", true, false},   {"12ABC34501DE35", true, false},
        {"11222333000182", false, false},  {"12ABC34501DE36", false, false},
        {"00000000000000", false, false},  {"1122233300018", false, false},
        {"11222333000181X", false, false}, {"1122233300018A", false, false},
        {"11144477735", false, true},      {"11144477736", false, false},
        {"11111111111", false, false},     {"", false, false},
    };
    for (const auto &c : casos) {
        // Names the failing id, since every row shares the same two expectations.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ValidadorDocumento::ValidarCNPJ(QLatin1String(c.id)).isEmpty(), c.cnpjValido);
        EXPECT_EQ(ValidadorDocumento::ValidarCPF(QLatin1String(c.id)).isEmpty(), c.cpfValido);
    }
    EXPECT_EQ(ValidadorDocumento::ApenasLetrasENumeros(QStringLiteral("11.222.333/0001-81 ")),
              QStringLiteral("11222333000181"));
}
