/*
 * Builds the carrier band of page 1: two rows of boxes for the carrier and vehicle, then one
 * framed row that holds a table of volumes. The number of volumes is read first, because it sets
 * the height of the band, the frame and the vertical rules. The volume columns come from a static
 * table that drives both the captions and the values, so the two stay aligned.
 */
#include "DANFeBlocoTransportador.h"

#include "DANFeContexto.h"
#include "DANFeDescricoes.h"
#include "DANFeDesenho.h"
#include "DANFeFormato.h"
#include "Report.h"
#include "ReportFrame.h"
#include "ReportLabel.h"
#include "TNFe.h"

#include <algorithm>

namespace {

// Edges are in units of the 740-wide design, and each column starts where the one before it ends.
struct Coluna {
    double esquerda;
    double direita;
    const char *legenda;
    Qt::Alignment alinhamento;
};

// The order must match the texts built for each volume in Montar, whose loop also counts on six
// entries.
const Coluna kVolumes[] = {{0, 91, "QUANTIDADE", Qt::AlignRight},
                           {91, 226, "ESPÉCIE", Qt::AlignLeft},
                           {226, 356, "MARCA", Qt::AlignLeft},
                           {356, 487, "NUMERAÇÃO", Qt::AlignLeft},
                           {487, 614, "PESO BRUTO (Kg)", Qt::AlignRight},
                           {614, 740, "PESO LÍQUIDO (Kg)", Qt::AlignRight}};

} // namespace

ReportBand &DANFeBlocoTransportador::Montar(Report &report, const DANFeContexto &ctx) {
    const double alt = ctx.alturaLinha;
    const double topo = DANFeContexto::kTopoMoldura;
    const TTransp &transp = ctx.nfe.Transp;
    const int volumes = transp.Vol.Count();
    // The first volume fits in the normal row, and zero volumes must not shrink it. Three volumes
    // add 11 * 2 = 22 units, so with rows of 30 the band is 14 + 90 + 6 + 22 = 132 tall.
    const double extra = DANFeContexto::kAlturaValor * std::max(0, volumes - 1);
    ReportBand &band = report.addBand(BandKind::Title, topo + 3 * alt + 6 + extra,
                                      QStringLiteral("transportador"));
    DANFeDesenho d(band, ctx);
    d.Titulo(QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
    const TTransporta &t = transp.Transporta;
    const TveicTransp &veiculo = transp.veicTransp;

    const double l1 = topo;
    d.Caixa(0, 316, l1, QStringLiteral("RAZÃO SOCIAL"), t.xNome);
    d.Caixa(316, 424, l1, QStringLiteral("FRETE POR CONTA"),
            DANFeDescricoes::ModalidadeFrete(transp.modFrete))
        .setName(QStringLiteral("modFrete"));
    d.Caixa(424, 501, l1, QStringLiteral("CÓDIGO ANTT"), veiculo.RNTC);
    d.Caixa(501, 581, l1, QStringLiteral("PLACA DO VEÍCULO"), veiculo.placa);
    d.Caixa(581, 614, l1, QStringLiteral("UF"), veiculo.UF, Qt::AlignHCenter);
    d.Caixa(614, 740, l1, QStringLiteral("CNPJ / CPF"), DANFeFormato::CNPJCPF(t.CNPJCPF),
            Qt::AlignHCenter);

    const double l2 = l1 + alt;
    d.Caixa(0, 380, l2, QStringLiteral("ENDEREÇO"), t.xEnder);
    d.Caixa(380, 581, l2, QStringLiteral("MUNICÍPIO"), t.xMun);
    d.Caixa(581, 614, l2, QStringLiteral("UF"), t.UF, Qt::AlignHCenter);
    d.Caixa(614, 740, l2, QStringLiteral("INSCRIÇÃO ESTADUAL"), t.IE);

    const double l3 = l2 + alt;
    const double altura = alt + extra;
    d.Moldura(0, l3, 740, altura).setName(QStringLiteral("molduraVolumes"));
    for (const Coluna &c : kVolumes) {
        // The column at 0 needs no rule, as the frame's left side already closes it.
        if (c.esquerda > 0)
            d.LinhaVertical(c.esquerda, l3, altura);
        d.Legenda(c.esquerda, c.direita, l3, QString::fromUtf8(c.legenda));
    }
    for (int i = 0; i < volumes; ++i) {
        const TVolCollectionItem &vol = transp.Vol[i];
        // A quantity or weight of zero prints as blank, not as "0". Weights are formatted with a 3
        // in place of the default used for money values.
        const QString textos[] = {
            vol.qVol > 0 ? QString::number(vol.qVol) : QString(),
            vol.esp,
            vol.marca,
            vol.nVol,
            vol.pesoB.count() > 0 ? DANFeFormato::Valor(vol.pesoB, 3) : QString(),
            vol.pesoL.count() > 0 ? DANFeFormato::Valor(vol.pesoL, 3) : QString()};
        // The first volume ends at the row's bottom; each further one sits a value line lower.
        const double linha =
            l3 + alt - 1 - DANFeContexto::kAlturaValor + DANFeContexto::kAlturaValor * i;
        for (int c = 0; c < 6; ++c) {
            ReportLabel &l =
                d.Texto(kVolumes[c].esquerda + 2, linha,
                        kVolumes[c].direita - kVolumes[c].esquerda - 4, DANFeContexto::kAlturaValor,
                        textos[c], ctx.estilo.Valor(), kVolumes[c].alinhamento | Qt::AlignBottom);
            // Narrows the label by the PDF correction after it has been placed, so a width of 87
            // becomes 77 in a PDF and stays 87 otherwise. The floor of 1 keeps a narrow column
            // from reaching zero or a negative width.
            l.setWidth(std::max(1.0, l.geometry().width() - ctx.correcaoPDF));
            l.setClipping(false);
            // The six labels of one volume share a name, counted from 1.
            l.setName(QStringLiteral("volume%1").arg(i + 1));
        }
    }
    return band;
}
