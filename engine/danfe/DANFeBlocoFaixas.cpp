/*
 * Adds two column-header bands and lets the document's status decide which of them shows. Both are
 * created in any case and switched by setVisible, so the banner and the contingency notice can
 * appear together, banner first.
 */
#include "DANFeBlocoFaixas.h"

#include "DANFeContexto.h"
#include "DANFeDesenho.h"
#include "DANFeFormato.h"
#include "Report.h"
#include "ReportFrame.h"
#include "ReportLabel.h"
#include "TNFe.h"

void DANFeBlocoFaixas::Montar(Report &report, const DANFeContexto &ctx) {
    const DANFeStatus &st = ctx.status;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;

    ReportBand &faixa = report.addBand(BandKind::ColumnHeader, 30, QStringLiteral("faixaStatus"));
    // An empty banner text means there is nothing to announce, and the band is hidden.
    faixa.setVisible(!st.Faixa().isEmpty());
    DANFeDesenho f(faixa, ctx);
    f.Moldura(0, 3, 740, 24).setFillColor(DANFeEstilo::Cinza());
    f.Texto(0, 3, 740, 24, st.Faixa(), ctx.estilo.Texto(14, true), centro)
        .setName(QStringLiteral("faixa"));

    const TIde &ide = ctx.nfe.Ide;
    ReportBand &aviso =
        report.addBand(BandKind::ColumnHeader, 36, QStringLiteral("avisoContingencia"));
    // Contingency is required in both cases; under EPEC the notice also needs AvisoEPEC. A
    // contingency of another kind shows it without that second condition.
    aviso.setVisible(st.Contingencia() && (!st.EPEC() || st.AvisoEPEC()));
    DANFeDesenho a(aviso, ctx);
    a.Moldura(0, 2, 740, 16).setFillColor(DANFeEstilo::Cinza());
    const QString texto =
        st.EPEC() ? QStringLiteral(
                        "DANFE impresso em contingência - DPEC regularmente recebida pela Receita "
                        "Federal do Brasil")
                  : QStringLiteral(
                        "DANFE em Contingência - Impresso em decorrência de problemas técnicos");
    a.Texto(0, 2, 740, 16, texto, ctx.estilo.Texto(8, true), centro)
        .setName(QStringLiteral("aviso"));
    // Either value alone prints nothing. The band stays 36 units high in that case, with the line
    // at 20 left empty.
    if (ide.dhCont != 0 && !ide.xJust.trimmed().isEmpty())
        a.Texto(0, 20, 740, 14,
                QStringLiteral("Data / Hora da entrada em contingência: ") +
                    DANFeFormato::DataHora(ide.dhCont) + QStringLiteral(" Motivo contingência: ") +
                    ide.xJust,
                ctx.estilo.Texto(7), centro)
            .setName(QStringLiteral("motivoContingencia"));
}
