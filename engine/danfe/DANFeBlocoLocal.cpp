/*
 * Builds one three-row address band for whatever place, title and band name the caller passes, so
 * the same layout serves several places. The band is always added and returned, but stays hidden
 * when the street is blank.
 */
#include "DANFeBlocoLocal.h"

#include "DANFeContexto.h"
#include "DANFeDesenho.h"
#include "DANFeFormato.h"
#include "Report.h"
#include "ReportLabel.h"
#include "TNFe.h"

ReportBand &DANFeBlocoLocal::Montar(Report &report, const DANFeContexto &ctx, const TLocal &local,
                                    const QString &titulo, const QString &nome) {
    const double alt = ctx.alturaLinha;
    const double topo = DANFeContexto::kTopoMoldura;
    // With rows of 30 the height is 14 + 3 * 30 + 8 = 112 units, the last 8 below the third row.
    ReportBand &band = report.addBand(BandKind::Title, topo + 3 * alt + 8, nome);
    band.setVisible(!local.xLgr.trimmed().isEmpty());
    DANFeDesenho d(band, ctx);
    d.Titulo(titulo);

    // Joins the street with the parts that are filled in: "Rua A", "10" and "Sala 2" give "Rua A,
    // 10 - Sala 2". A number of exactly "0" counts as none and is left out.
    QString endereco = local.xLgr.trimmed();
    if (!local.nro.trimmed().isEmpty() && local.nro.trimmed() != QLatin1String("0"))
        endereco += QStringLiteral(", ") + local.nro.trimmed();
    if (!local.xCpl.trimmed().isEmpty())
        endereco += QStringLiteral(" - ") + local.xCpl.trimmed();

    const double l1 = topo;
    d.Caixa(0, 522, l1, QStringLiteral("NOME / RAZÃO SOCIAL"), local.xNome);
    d.Caixa(522, 647, l1, QStringLiteral("CNPJ / CPF"), DANFeFormato::CNPJCPF(local.CNPJCPF),
            Qt::AlignHCenter);
    d.Caixa(647, 740, l1, QStringLiteral("INSCRIÇÃO ESTADUAL"), local.IE);
    const double l2 = l1 + alt;
    d.Caixa(0, 473, l2, QStringLiteral("ENDEREÇO"), endereco);
    d.Caixa(473, 647, l2, QStringLiteral("BAIRRO / DISTRITO"), local.xBairro);
    d.Caixa(647, 740, l2, QStringLiteral("CEP"), DANFeFormato::CEP(local.CEP), Qt::AlignHCenter);
    const double l3 = l2 + alt;
    d.Caixa(0, 473, l3, QStringLiteral("MUNICÍPIO"), local.xMun);
    d.Caixa(473, 522, l3, QStringLiteral("UF"), local.UF, Qt::AlignHCenter);
    d.Caixa(522, 740, l3, QStringLiteral("TELEFONE / FAX"), DANFeFormato::Fone(local.fone));
    return band;
}
