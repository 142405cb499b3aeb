// The service-address table: reading, versioned keys, delegation and its failures, and the table
// shipped with the program.
#include "FxDFeException.h"
#include "TServicosIni.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QByteArray Tabela = R"(; a small table
[NFe_XX_H]
Usar=NFe_SVRS_H

[NFe_SVRS_H]
NfeStatusServico_4.00=https://svrs/status
NFeAutorizacao_3.10=https://svrs/aut310
NfeConsultaProtocolo_4.00=
NfeConsultaProtocolo_3.10=https://svrs/cons310
NfeConsultaProtocolo_2.00=https://svrs/cons200
NfeRetAutorizacao_4.10=https://svrs/ret410
RecepcaoEvento=https://svrs/evento
NfeInutilizacao_4.00=https://svrs/inu?a=b=c

[NFe_LOOP_H]
Usar=nfe_loop_h

[NFe_A_H]
Usar=NFe_B_H

[NFe_B_H]
Usar=NFe_A_H

[NFe_SEMUSAR_H]
Outra=1

[NFe_ORFA_H]
Usar=NFe_NAOEXISTE_H

[NFe_BA_H]
SoapAction=SOAP_BA
WSDL=WSDL_BA
Usar=NFe_SVRS_H
RecepcaoEvento_4.00=https://ba/evento

[SOAP_BA]
RecepcaoEvento_4.00=http://ns/acaoBA
NfeStatusServico_4.00=http://ns/statusBA

[WSDL_BA]
RecepcaoEvento_4.00=http://ns/wsdlBA

[nfe_minusculas_h]
nfestatusservico_4.00 = https://minusculas
)";

struct Caso {
    const char *secao;
    const char *servico;
    double versao;
    const char *url;
    double versaoEncontrada;
    const char *servicoNs;
    const char *acao;
};

class ServicosIniTest : public ::testing::Test {
protected:
    TServicosIni ini{Tabela, QStringLiteral("FxNFeServicos")};
};
} // namespace

// Resolution picks the wrong key, version, section or namespace/action section.
TEST_F(ServicosIniTest, ResolvesAddressesVersionsAndSections) {
    const Caso casos[] = {
        // delegation through Usar
        {"NFe_XX_H", "NfeStatusServico", 4.00, "https://svrs/status", 4.00, "", ""},
        // only 3.10 present: used, with its version
        {"NFe_XX_H", "NfeAutorizacao", 4.00, "https://svrs/aut310", 3.10, "", ""},
        // the wanted key is empty: the highest version not above the wanted one
        {"NFe_SVRS_H", "NfeConsultaProtocolo", 4.00, "https://svrs/cons310", 3.10, "", ""},
        {"NFe_SVRS_H", "NfeConsultaProtocolo", 3.00, "https://svrs/cons200", 2.00, "", ""},
        // a version above the wanted one is never taken; the bare key is the last resort
        {"NFe_SVRS_H", "RecepcaoEvento", 4.00, "https://svrs/evento", 0, "", ""},
        // values keep every "=" after the first
        {"NFe_SVRS_H", "NfeInutilizacao", 4.00, "https://svrs/inu?a=b=c", 4.00, "", ""},
        // namespace and action sections of the first section win, also through Usar
        {"NFe_BA_H", "RecepcaoEvento", 4.00, "https://ba/evento", 4.00, "http://ns/wsdlBA",
         "http://ns/acaoBA"},
        {"NFe_BA_H", "NfeStatusServico", 4.00, "https://svrs/status", 4.00, "",
         "http://ns/statusBA"},
        // sections and keys without regard to case
        {"NFE_MINUSCULAS_H", "NfeStatusServico", 4.00, "https://minusculas", 4.00, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.secao) + " " + c.servico);
        const TEnderecoServico e =
            ini.LerServico(QString::fromLatin1(c.secao), QString::fromLatin1(c.servico), c.versao);
        EXPECT_EQ(e.URL, QString::fromLatin1(c.url));
        EXPECT_DOUBLE_EQ(e.Versao, c.versaoEncontrada);
        EXPECT_EQ(e.Servico, QString::fromLatin1(c.servicoNs));
        EXPECT_EQ(e.SoapAction, QString::fromLatin1(c.acao));
    }
}

// A broken table loops forever or fails with a message that does not say where.
TEST_F(ServicosIniTest, FailuresNameTheSectionAndTheTable) {
    const struct {
        const char *secao;
        const char *servico;
        const char *mensagem;
    } casos[] = {
        {"NFe_ZZ_H", "NfeStatusServico",
         "Sessão \"NFe_ZZ_H\", não encontrada no arquivo \"FxNFeServicos\""},
        {"NFe_ORFA_H", "NfeStatusServico",
         "Sessão \"NFe_NAOEXISTE_H\", não encontrada no arquivo \"FxNFeServicos\""},
        {"NFe_SEMUSAR_H", "NfeStatusServico",
         "URL para o serviço \"NfeStatusServico\" não encontrada na sessão \"NFe_SEMUSAR_H\" no "
         "arquivo \"FxNFeServicos\""},
        {"NFe_XX_H", "NfeConsultaCadastro",
         "URL para o serviço \"NfeConsultaCadastro\" não encontrada na sessão \"NFe_SVRS_H\" no "
         "arquivo \"FxNFeServicos\""},
        {"NFe_LOOP_H", "NfeStatusServico",
         "Redirecionamento circular detectado: Sessão \"nfe_loop_h\" no arquivo \"FxNFeServicos\""},
        {"NFe_A_H", "NfeStatusServico",
         "Redirecionamento circular detectado: Sessão \"NFe_A_H\" no arquivo \"FxNFeServicos\""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.secao);
        try {
            ini.LerServico(QString::fromLatin1(c.secao), QString::fromLatin1(c.servico), 4.00);
            ADD_FAILURE() << "no exception";
        } catch (const EFxDFeException &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
    }
}

// The embedded table is missing from the program, or a file beside it does not replace it.
TEST(ServicosIniCarregarTest, FileReplacesTheEmbeddedTable) {
    const TServicosIni embutida = TServicosIni::Carregar(
        QStringLiteral("/nao/existe/FxNFeServicos.ini"), QStringLiteral("FxNFeServicos"));
    EXPECT_EQ(
        embutida.LerServico(QStringLiteral("NFe_SP_H"), QStringLiteral("NfeStatusServico"), 4.00)
            .URL,
        QStringLiteral("https://homologacao.nfe.fazenda.sp.gov.br/ws/"
                       "nfestatusservico4.asmx"));

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("FxNFeServicos.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NFe_SP_H]\nNfeStatusServico_4.00=https://127.0.0.1:9/status\n");
    f.close();
    const TServicosIni externa = TServicosIni::Carregar(arquivo, QStringLiteral("FxNFeServicos"));
    EXPECT_EQ(
        externa.LerServico(QStringLiteral("NFe_SP_H"), QStringLiteral("NfeStatusServico"), 4.00)
            .URL,
        QStringLiteral("https://127.0.0.1:9/status"));
    EXPECT_FALSE(externa.ExisteSecao(QStringLiteral("NFe_SVRS_H")));
}

// A state of the shipped table cannot reach one of the services the application uses, or
// delegates to the wrong shared authority.
TEST(ServicosIniCarregarTest, ShippedTableServesEveryState) {
    const TServicosIni ini = TServicosIni::Carregar({}, QStringLiteral("FxNFeServicos"));
    const QStringList estados = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                 "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                 "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    const QStringList servicos = {"NfeStatusServico",     "NfeAutorizacao",  "NfeRetAutorizacao",
                                  "NfeConsultaProtocolo", "NfeInutilizacao", "RecepcaoEvento"};
    const QStringList svrs = {"AC", "AL", "AP", "CE", "DF", "ES", "PA", "PB",
                              "PI", "RJ", "RN", "RO", "RR", "SC", "SE", "TO"};
    for (const QString &uf : estados)
        for (const QString amb : {"P", "H"})
            for (const QString &servico : servicos) {
                const QString secao = QStringLiteral("NFe_") + uf + QLatin1Char('_') + amb;
                SCOPED_TRACE((secao + QLatin1Char(' ') + servico).toStdString());
                const TEnderecoServico e = ini.LerServico(secao, servico, 4.00);
                EXPECT_TRUE(e.URL.startsWith(QStringLiteral("https://")));
                EXPECT_DOUBLE_EQ(e.Versao, 4.00);
                if (svrs.contains(uf)) {
                    EXPECT_EQ(e.URL,
                              ini.LerServico(QStringLiteral("NFe_SVRS_") + amb, servico, 4.00).URL);
                }
                if (uf == QStringLiteral("MA")) {
                    EXPECT_EQ(e.URL,
                              ini.LerServico(QStringLiteral("NFe_SVAN_") + amb, servico, 4.00).URL);
                }
            }
    // Contingency and the national environment have sections of their own.
    for (const QString secao : {"NFe_SVC-AN_P", "NFe_SVC-AN_H", "NFe_SVC-RS_P", "NFe_SVC-RS_H"})
        EXPECT_FALSE(ini.LerServico(secao, QStringLiteral("NfeAutorizacao"), 4.00).URL.isEmpty());
    EXPECT_EQ(ini.LerServico(QStringLiteral("NFe_BA_P"), QStringLiteral("RecepcaoEvento"), 4.00)
                  .SoapAction,
              QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4/"
                             "nfeRecepcaoEventoNF"));
    EXPECT_FALSE(ini.LerServico(QStringLiteral("NFe_AN_P"), QStringLiteral("RecepcaoEvento"), 4.00)
                     .URL.isEmpty());
}
