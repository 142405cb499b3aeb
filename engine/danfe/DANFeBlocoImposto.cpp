/*
 * Builds the tax totals of page 1 as two rows of boxes, filled from the document's ICMSTot. Montar
 * adds the band, sets its title, picks one of two layouts for the upper row and then lays out the
 * fixed lower row. Box edges are given as left and right positions in the 740-unit design.
 */
#include "DANFeBlocoImposto.h"

#include "DANFeContexto.h"
#include "DANFeDesenho.h"
#include "DANFeEstilo.h"
#include "DANFeFormato.h"
#include "Report.h"
#include "ReportFrame.h"
#include "ReportLabel.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

ReportBand &DANFeBlocoImposto::Montar(Report &report, const DANFeContexto &ctx) {
    const double alt = ctx.alturaLinha;
    const double topo = DANFeContexto::kTopoMoldura;
    // With rows of 30 the band is 14 + 2 * 30 + 5 = 79 units tall, the last 5 being space below
    // the second row.
    ReportBand &band =
        report.addBand(BandKind::Title, topo + 2 * alt + 5, QStringLiteral("calculoImposto"));
    DANFeDesenho d(band, ctx);
    const TICMSTot &t = ctx.nfe.Total.ICMSTot;
    auto v = [](fixed4 valor) { return DANFeFormato::Valor(valor); };
    d.Titulo(QStringLiteral("CÁLCULO DO IMPOSTO"));

    const double l1 = topo;
    // Needs both the setting and a positive total. Either layout must end at 573, where the
    // products box starts: five boxes share that width here, four wider ones otherwise.
    const bool aproximado = ctx.config.ImprimeTributos == trbNormal && t.vTotTrib.count() > 0;
    if (aproximado) {
        d.CaixaNumero(0, 112, l1, QStringLiteral("BASE DE CÁLCULO DO ICMS"), v(t.vBC));
        d.CaixaNumero(112, 228, l1, QStringLiteral("VALOR DO ICMS"), v(t.vICMS));
        d.CaixaNumero(228, 344, l1, QStringLiteral("BASE CÁLC. ICMS SUBST."), v(t.vBCST));
        d.CaixaNumero(344, 460, l1, QStringLiteral("VALOR DO ICMS SUBST."), v(t.vST));
        d.CaixaNumero(460, 573, l1, QStringLiteral("VALOR APROX. DOS TRIBUTOS"), v(t.vTotTrib))
            .setName(QStringLiteral("vTotTrib"));
    } else {
        d.CaixaNumero(0, 141, l1, QStringLiteral("BASE DE CÁLCULO DO ICMS"), v(t.vBC));
        d.CaixaNumero(141, 285, l1, QStringLiteral("VALOR DO ICMS"), v(t.vICMS));
        d.CaixaNumero(285, 429, l1, QStringLiteral("BASE CÁLC. ICMS SUBST."), v(t.vBCST));
        d.CaixaNumero(429, 573, l1, QStringLiteral("VALOR DO ICMS SUBST."), v(t.vST));
    }
    d.CaixaNumero(573, 740, l1, QStringLiteral("VALOR TOTAL DOS PRODUTOS"), v(t.vProd))
        .setName(QStringLiteral("vProd"));

    const double l2 = l1 + alt;
    d.CaixaNumero(0, 112, l2, QStringLiteral("VALOR DO FRETE"), v(t.vFrete));
    d.CaixaNumero(112, 228, l2, QStringLiteral("VALOR DO SEGURO"), v(t.vSeg));
    d.CaixaNumero(228, 344, l2, QStringLiteral("DESCONTO"), v(t.vDesc));
    d.CaixaNumero(344, 460, l2, QStringLiteral("OUTRAS DESP. ACESS."), v(t.vOutro));
    d.CaixaNumero(460, 573, l2, QStringLiteral("VALOR DO IPI"), v(t.vIPI));
    // The grey frame is added before the box with the same edges, so the fill precedes the figure
    // it highlights.
    d.Moldura(573, l2, 740, alt).setFillColor(DANFeEstilo::CinzaClaro());
    d.CaixaNumero(573, 740, l2, QStringLiteral("VALOR TOTAL DA NOTA"), v(t.vNF))
        .setName(QStringLiteral("vNF"));
    return band;
}
