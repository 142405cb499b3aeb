#include "FacadeFixtures.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString chave = QStringLiteral("35250311222333000181550010000010011123456704");

struct CasoPasta {
    const char *nome;
    bool cnpj, ie, modelo, ano, mes, dia, literal;
    QString esperado; // below PathSalvar
};
} // namespace

// Each combination of folder levels must put an NF-e exactly where the application and the
// operator look for it: CNPJ digits, IE, model, the date levels (one YYYYMM level without the
// year), the literal, in that order.
TEST(PathTest, DocumentFolderFollowsTheLevels) {
    const CasoPasta casos[] = {
        {"application settings", true, false, true, true, true, false, false,
         QStringLiteral("11222333000181/NFe/2025/03")},
        {"month without year", false, false, false, false, true, false, false,
         QStringLiteral("202503")},
        {"year, month and day", false, false, false, true, true, true, false,
         QStringLiteral("2025/03/10")},
        {"day without year", false, false, false, false, false, true, false,
         QStringLiteral("202503/10")},
        {"year only", false, false, false, true, false, false, false, QStringLiteral("2025")},
        {"literal", false, false, false, false, false, false, true, QStringLiteral("NFe")},
        {"IE and literal", false, true, false, false, false, false, true,
         QStringLiteral("110042490114/NFe")},
        {"every level", true, true, true, true, true, true, true,
         QStringLiteral("11222333000181/110042490114/NFe/2025/03/10/NFe")},
        {"no level", false, false, false, false, false, false, false, QString()},
    };
    for (const CasoPasta &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        TFxNFe engine;
        TArquivosConfNFe &a = engine.Configuracoes.Arquivos;
        a.setPathSalvar(dir.path());
        a.EmissaoPathNFe = true;
        a.SepararPorCNPJ = c.cnpj;
        a.SepararPorIE = c.ie;
        a.SepararPorModelo = c.modelo;
        a.SepararPorAno = c.ano;
        a.setSepararPorMes(c.mes);
        a.setSepararPorDia(c.dia);
        a.AdicionarLiteral = c.literal;
        NotaFiscal &nota = engine.NotasFiscais.Add();
        FacadeFixtures::documentoDemo(nota.NFe);
        nota.NFe.Emit.CNPJCPF = QStringLiteral("11.222.333/0001-81");
        nota.NFe.Emit.IE = QStringLiteral("110.042.490.114");
        nota.NFe.infNFe.ID = QStringLiteral("NFe") + chave;

        const QString pasta = c.esperado.isEmpty() ? dir.path() : dir.filePath(c.esperado);
        EXPECT_EQ(nota.CalcularNomeArquivoCompleto(),
                  pasta + QLatin1Char('/') + chave + QStringLiteral("-nfe.xml"));
        EXPECT_TRUE(QDir(pasta).exists());
    }
}

// Without EmissaoPathNFe (the application's choice) the date levels are today's, whatever the
// document's issue date.
TEST(PathTest, DateLevelsAreTodaysUnlessEmissionDateIsAsked) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe);
    nota.NFe.infNFe.ID = QStringLiteral("NFe") + chave;
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(nota.CalcularPathArquivo(), dir.filePath(QStringLiteral("11222333000181/NFe/") +
                                                       hoje.toString(QStringLiteral("yyyy/MM"))));
}

// Event and voiding folders take their own literal level, once, even when the specific folder
// already ends with it; events get a level per event type with AdicionarLiteral.
TEST(PathTest, EventAndVoidingFolders) {
    QTemporaryDir dir;
    TFxNFe engine;
    TArquivosConfNFe &a = engine.Configuracoes.Arquivos;
    a.setPathSalvar(dir.path());
    a.SepararPorCNPJ = true;
    a.AdicionarLiteral = true;
    const TDateTime data = FacadeFixtures::dataHora(2025, 3, 10);
    a.PathInu = dir.filePath(QStringLiteral("x/Inu"));
    EXPECT_EQ(a.GetPathInu(QStringLiteral("11222333000181"), {}, data),
              dir.filePath(QStringLiteral("x/Inu/11222333000181/Inu")));
    EXPECT_EQ(a.GetPathEvento(QStringLiteral("110111"), QStringLiteral("11222333000181"), {}, data),
              dir.filePath(QStringLiteral("11222333000181/Evento/110111")));
    a.PathEvento = dir.filePath(QStringLiteral("y"));
    a.OrdenacaoPath = {opLiteral};
    EXPECT_EQ(a.GetPathEvento(QString(), {}, {}, data), dir.filePath(QStringLiteral("y/Evento")));
    a.PathEvento = dir.filePath(QStringLiteral("z/Evento"));
    EXPECT_EQ(a.GetPathEvento(QString(), {}, {}, data), dir.filePath(QStringLiteral("z/Evento")));
}

// A document without CNPJ takes the certificate's CNPJ level; no certificate configured means no
// CNPJ level rather than a certificate error.
TEST(PathTest, CnpjLevelFallsBackToTheCertificate) {
    QTemporaryDir dir;
    TFxNFe engine;
    TArquivosConfNFe &a = engine.Configuracoes.Arquivos;
    a.setPathSalvar(dir.path());
    a.SepararPorCNPJ = true;
    a.AdicionarLiteral = true;
    EXPECT_EQ(a.GetPathNFe(), dir.filePath(QStringLiteral("NFe")));
    FacadeFixtures::usarCertificadoPFX(engine, QStringLiteral("other"));
    EXPECT_EQ(a.GetPathNFe(), dir.filePath(QStringLiteral("99888777000100/NFe")));
}
