/*
 * Builds the service tax row as a page-1 footer of four equal boxes. Imprime decides for the whole
 * document whether the row shows, and a callback then limits it to the first page.
 */
#include "DANFeBlocoISSQN.h"

#include "DANFeContexto.h"
#include "DANFeDesenho.h"
#include "DANFeFormato.h"
#include "Report.h"
#include "ReportLabel.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

// ExibeDadosISSQN forces the row. Otherwise it needs both a nonzero total and a municipal
// registration, so service values without a registration do not bring it up.
bool DANFeBlocoISSQN::Imprime(const TNFe &nfe, const TFxNFeDANFeRL &config) {
    const TISSQNtot &t = nfe.Total.ISSQNtot;
    return config.ExibeDadosISSQN || (t.vServ.count() + t.vBC.count() + t.vISS.count() > 0 &&
                                      !nfe.Emit.IM.trimmed().isEmpty());
}

ReportBand &DANFeBlocoISSQN::Montar(Report &report, const DANFeContexto &ctx) {
    const double topo = DANFeContexto::kTopoMoldura;
    ReportBand &band =
        report.addBand(BandKind::PageFooter, topo + ctx.alturaLinha + 8, QStringLiteral("issqn"));
    // Visibility is settled once here, while the page test has to wait until printing.
    band.setVisible(Imprime(ctx.nfe, ctx.config));
    band.setBeforePrint([](ReportBand &, int pagina) { return pagina == 1; });
    DANFeDesenho d(band, ctx);
    const TISSQNtot &t = ctx.nfe.Total.ISSQNtot;
    d.Titulo(QStringLiteral("CÁLCULO DO ISSQN"));
    d.Caixa(0, 185, topo, QStringLiteral("INSCRIÇÃO MUNICIPAL"), ctx.nfe.Emit.IM);
    d.CaixaNumero(185, 370, topo, QStringLiteral("VALOR TOTAL DOS SERVIÇOS"),
                  DANFeFormato::Valor(t.vServ));
    d.CaixaNumero(370, 555, topo, QStringLiteral("BASE DE CÁLCULO DO ISSQN"),
                  DANFeFormato::Valor(t.vBC));
    d.CaixaNumero(555, 740, topo, QStringLiteral("VALOR DO ISSQN"), DANFeFormato::Valor(t.vISS));
    return band;
}
