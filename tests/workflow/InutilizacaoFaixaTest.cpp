// The typed range of the voiding tab: what may be sent, and the message that names the field.
#include "InutilizacaoNFe.h"

#include <gtest/gtest.h>

namespace {
struct Caso {
    const char *de, *ate, *serie, *modelo;
    const char *problema; // empty: the range can be sent
};

const Caso kCasos[] = {
    {"12", "15", "1", "55", ""},
    {" 7 ", "7", "0", "65", ""},
    {"1", "999999999", "999", "55", ""},
    {"12a", "15", "1", "55",
     "O campo \"N.Fiscal de\" deve conter um número inteiro (digitado: \"12a\")."},
    {"12", "", "1", "55",
     "O campo \"N.Fiscal até\" deve conter um número inteiro (digitado: \"\")."},
    {"12", "15", "1,5", "55",
     "O campo \"Serie\" deve conter um número inteiro (digitado: \"1,5\")."},
    {"12", "15", "1", "NF", "O campo \"Modelo\" deve conter um número inteiro (digitado: \"NF\")."},
    {"0", "15", "1", "55", "O campo \"N.Fiscal de\" deve estar entre 1 e 999999999."},
    {"-3", "15", "1", "55", "O campo \"N.Fiscal de\" deve estar entre 1 e 999999999."},
    {"12", "1000000000", "1", "55", "O campo \"N.Fiscal até\" deve estar entre 1 e 999999999."},
    {"12", "99999999999999999999", "1", "55",
     "O campo \"N.Fiscal até\" deve conter um número inteiro (digitado: "
     "\"99999999999999999999\")."},
    {"12", "15", "1000", "55", "O campo \"Serie\" deve estar entre 0 e 999."},
    {"12", "15", "1", "57", "O campo \"Modelo\" deve ser 55 (NF-e) ou 65 (NFC-e)."},
    {"15", "12", "1", "55",
     "O campo \"N.Fiscal de\" (15) não pode ser maior que \"N.Fiscal até\" (12)."},
};
} // namespace

// Catches bad typing let through to SEFAZ, a message that does not name the field, and good
// ranges refused or converted wrongly.
TEST(InutilizacaoFaixa, ConfereOsCamposDigitados) {
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(std::string(c.de) + " / " + c.ate + " / " + c.serie + " / " + c.modelo);
        const FaixaInutilizacao digitada{QString::fromUtf8(c.de), QString::fromUtf8(c.ate),
                                         QString::fromUtf8(c.serie), QString::fromUtf8(c.modelo),
                                         QStringLiteral("Numeracao pulada por falha")};
        InutilizacaoNFe::Faixa faixa;
        EXPECT_EQ(InutilizacaoNFe::ProblemaDaFaixa(digitada, faixa).toStdString(), c.problema);
        if (*c.problema == '\0') {
            EXPECT_EQ(faixa.Inicial, QString::fromUtf8(c.de).trimmed().toInt());
            EXPECT_EQ(faixa.Final, QString::fromUtf8(c.ate).toInt());
            EXPECT_EQ(faixa.Serie, QString::fromUtf8(c.serie).toInt());
            EXPECT_EQ(faixa.Modelo, QString::fromUtf8(c.modelo).toInt());
        }
    }
}
