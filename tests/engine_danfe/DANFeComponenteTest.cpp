#include "DANFeTeste.h"
#include "EReportError.h"
#include "FxDFeException.h"
#include "NotaExemplo.h"
#include "ReportPrintHandler.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <gtest/gtest.h>

namespace {

// Takes the job the component hands to the window's printer, as the preview would receive it.
class ImpressoraGravada : public ReportPrintHandler {
public:
    bool print(const std::vector<ReportLayout> &job, const ReportPrintOptions &options) override {
        trabalhos.push_back(job);
        opcoes.push_back(options);
        if (falhar)
            throw EReportError(QStringLiteral("Impressora desligada"));
        return true;
    }
    std::vector<std::vector<ReportLayout>> trabalhos;
    std::vector<ReportPrintOptions> opcoes;
    bool falhar = false;
};

} // namespace

// The cancelled print missing its banner on a page, or leaving NFeCancelada on afterwards (also
// when the printer fails).
TEST(DANFeComponente, ImpressaoCancelada) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 150);
    TFxNFeDANFeRL danfe;
    ImpressoraGravada impressora;
    danfe.setPrintHandler(&impressora);
    danfe.ImprimirDANFECancelado(&nfe);
    EXPECT_FALSE(danfe.NFeCancelada);
    ASSERT_EQ(impressora.trabalhos.size(), 1u);
    const ReportLayout &layout = impressora.trabalhos[0].at(0);
    ASSERT_GT(layout.pageCount(), 1);
    for (const ReportPage &p : layout.pages()) {
        const PlacedElement *faixa = DANFeTeste::elemento(p, QStringLiteral("faixa"));
        ASSERT_NE(faixa, nullptr) << p.number;
        EXPECT_EQ(faixa->text, QStringLiteral("NF-e CANCELADA"));
    }
    EXPECT_EQ(DANFeTeste::elemento(layout.pages()[0], QStringLiteral("status"))->text,
              QStringLiteral("NF-e CANCELADA"));

    // The normal print of the same document has no banner.
    danfe.ImprimirDANFE(&nfe);
    EXPECT_EQ(DANFeTeste::elemento(impressora.trabalhos[1][0].pages()[0], QStringLiteral("faixa")),
              nullptr);

    impressora.falhar = true;
    EXPECT_THROW(danfe.ImprimirDANFECancelado(&nfe), EReportError);
    EXPECT_FALSE(danfe.NFeCancelada);
}

// Printer, copies, dialogs or the job name not passed on as the settings say.
TEST(DANFeComponente, OpcoesDeImpressao) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 1);
    TFxNFeDANFeRL danfe;
    ImpressoraGravada impressora;
    danfe.setPrintHandler(&impressora);
    danfe.Impressora = QStringLiteral("HP LaserJet Fiscal");
    danfe.NumCopias = 2;
    danfe.MostraPreview = false;
    danfe.MostraSetup = true;
    danfe.MostraStatus = false;
    danfe.ImprimirDANFE(&nfe);
    danfe.MostraPreview = true;
    danfe.MostraStatus = true;
    danfe.NumCopias = 0;
    danfe.ImprimirDANFE(&nfe);
    ASSERT_EQ(impressora.opcoes.size(), 2u);
    const ReportPrintOptions &a = impressora.opcoes[0];
    EXPECT_EQ(a.printerName, QStringLiteral("HP LaserJet Fiscal"));
    EXPECT_EQ(a.copies, 2);
    EXPECT_TRUE(a.showSetup);
    EXPECT_FALSE(a.showPreview);
    EXPECT_FALSE(a.showProgress);
    EXPECT_EQ(a.jobName, nfe.infNFe.ID.mid(3));
    EXPECT_EQ(a.pdf.title, QStringLiteral("DANFE - Nota fiscal nº 000.001.234"));
    const ReportPrintOptions &b = impressora.opcoes[1];
    // No copies asked: the printer keeps its own choice and the setup dialog yields to the preview.
    EXPECT_TRUE(b.printerName.isEmpty());
    EXPECT_LE(b.copies, 0);
    EXPECT_TRUE(b.showPreview);
    EXPECT_FALSE(b.showSetup);
    EXPECT_TRUE(b.showProgress);

    TFxNFeDANFeRL semImpressora;
    EXPECT_THROW(semImpressora.ImprimirDANFE(&nfe), EFxDFeException);
}

// Margins and the scale change not reaching the page.
TEST(DANFeComponente, MargensEEscala) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 1);
    TFxNFeDANFeRL danfe;
    danfe.MargemEsquerda = 10;
    danfe.MargemSuperior = 20;
    const ReportLayout normal = danfe.GerarLayout(nfe);
    EXPECT_NEAR(normal.margins().left(), 10 * 96 / 25.4, 0.01);
    EXPECT_NEAR(normal.margins().top(), 20 * 96 / 25.4, 0.01);
    EXPECT_DOUBLE_EQ(normal.scale(), 1);
    danfe.AlterarEscalaPadrao = true;
    danfe.NovaEscala = 72;
    EXPECT_DOUBLE_EQ(danfe.GerarLayout(nfe).scale(), 0.75);
}
