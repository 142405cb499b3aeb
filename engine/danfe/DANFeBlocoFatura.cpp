/*
 * Builds one row of five boxes, where the layout version decides what the first box says and
 * whether the row needs an invoice number to appear. The band is added and returned even when
 * hidden.
 */
#include "DANFeBlocoFatura.h"

#include "DANFeContexto.h"
#include "DANFeDesenho.h"
#include "DANFeFormato.h"
#include "Report.h"
#include "ReportLabel.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

ReportBand &DANFeBlocoFatura::Montar(Report &report, const DANFeContexto &ctx) {
    const double alt = ctx.alturaLinha;
    const double topo = DANFeContexto::kTopoMoldura;
    ReportBand &band = report.addBand(BandKind::Title, topo + alt + 2, QStringLiteral("fatura"));
    const TNFe &nfe = ctx.nfe;
    const TFat &fat = nfe.Cobr.Fat;
    // A version of 0, meaning none was given, is treated as layout 4.00.
    const bool layout4 = nfe.infNFe.Versao == 0 || nfe.infNFe.Versao >= 4;
    const bool temFatura = !fat.nFat.trimmed().isEmpty();
    // Older layouts show the row without an invoice number too, since its first box still tells
    // the form of payment.
    band.setVisible(ctx.config.ExibeCampoFatura && (temFatura || !layout4));
    DANFeDesenho d(band, ctx);
    d.Titulo(QStringLiteral("FATURA"));

    QString pagamento;
    QString legendaPagamento = QStringLiteral("PAGAMENTO");
    // indPag is read only for layouts before 4.00; from there on the box holds a fixed text and no
    // legend.
    if (layout4) {
        legendaPagamento.clear();
        pagamento = QStringLiteral("DADOS DA FATURA");
    } else if (nfe.Ide.indPag == ipVista) {
        pagamento = QStringLiteral("PAGAMENTO A VISTA");
    } else if (nfe.Ide.indPag == ipPrazo) {
        pagamento = QStringLiteral("PAGAMENTO A PRAZO");
    } else {
        pagamento = QStringLiteral("OUTROS");
    }
    d.Caixa(0, 262, topo, legendaPagamento, pagamento);
    // Without a number, this box and the three values stay blank, whatever the invoice group
    // holds.
    d.Caixa(262, 437, topo, QStringLiteral("NÚMERO"), temFatura ? fat.nFat : QString());
    d.CaixaNumero(437, 539, topo, QStringLiteral("VALOR ORIGINAL"),
                  temFatura ? DANFeFormato::Valor(fat.vOrig) : QString());
    d.CaixaNumero(539, 650, topo, QStringLiteral("VALOR DESCONTO"),
                  temFatura ? DANFeFormato::Valor(fat.vDesc) : QString());
    d.CaixaNumero(650, 740, topo, QStringLiteral("VALOR LÍQUIDO"),
                  temFatura ? DANFeFormato::Valor(fat.vLiq) : QString());
    return band;
}
