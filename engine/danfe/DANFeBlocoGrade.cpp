/*
 * Prints short lists as a grid of four columns inside one frame. Duplicatas and Pagamentos turn
 * their records into rows of text and describe the fields of a column; montar does the drawing for
 * both. The strings of an entry are matched to the fields by position, so the two lists must keep
 * the same order.
 */
#include "DANFeBlocoGrade.h"

#include "DANFeContexto.h"
#include "DANFeDescricoes.h"
#include "DANFeDesenho.h"
#include "DANFeFormato.h"
#include "Report.h"
#include "ReportFrame.h"
#include "ReportLabel.h"
#include "ReportLine.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <algorithm>

namespace {

// Left text edge of each column: columns are 185 apart and text starts 3 units in, which puts the
// dividers at 185, 370 and 555.
const double kColunas[] = {3, 188, 373, 558};
const double kPrimeiraLinha = 12;
const double kAlturaLinha = 13;

} // namespace

// Rounds up to whole rows and counts at least one: 4 entries give 27, 5 give 40, and 60 give 15
// rows and 27 + 13 * 14 = 209.
double DANFeBlocoGrade::AlturaMoldura(int entradas) {
    const int linhas = std::max(1, (entradas + 3) / 4);
    return 27 + kAlturaLinha * (linhas - 1);
}

ReportBand &DANFeBlocoGrade::montar(Report &report, const DANFeContexto &ctx, const QString &titulo,
                                    const QString &nome, const std::vector<Campo> &campos,
                                    const std::vector<QStringList> &entradas, bool mostrar) {
    const double topo = DANFeContexto::kTopoMoldura;
    const double moldura = AlturaMoldura(int(entradas.size()));
    ReportBand &band = report.addBand(BandKind::Title, moldura + 17, nome);
    // With no entries the band still exists, one row high, but is hidden.
    band.setVisible(mostrar && !entradas.empty());
    DANFeDesenho d(band, ctx);
    d.Titulo(titulo);
    d.Moldura(0, topo, 740, moldura).setName(QStringLiteral("moldura"));
    for (int c = 1; c < 4; ++c)
        d.LinhaVertical(kColunas[c] - 3, topo, moldura).setName(QStringLiteral("divisor"));
    const QFont fonte = ctx.estilo.Texto(7);
    for (int c = 0; c < 4; ++c)
        for (const Campo &campo : campos)
            d.Texto(kColunas[c] + campo.esquerda, topo + 1, campo.largura, 8, campo.legenda,
                    ctx.estilo.Legenda(), campo.alinhamento | Qt::AlignTop);
    // Entry 5, counting from 0, lands in column 1 of row 1: x is 188 and y is topo + 12 + 13.
    // Dividing before the conversion to double keeps the row a whole number.
    for (size_t i = 0; i < entradas.size(); ++i) {
        const double x = kColunas[i % 4];
        const double y = topo + kPrimeiraLinha + kAlturaLinha * double(i / 4);
        // Stops at the shorter of the two lists, so an entry with fewer strings leaves its last
        // fields empty.
        for (size_t k = 0; k < campos.size() && k < size_t(entradas[i].size()); ++k)
            d.Texto(x + campos[k].esquerda, y, campos[k].largura, kAlturaLinha, entradas[i][k],
                    fonte, campos[k].alinhamento | Qt::AlignVCenter)
                .setName(QStringLiteral("entrada"));
    }
    return band;
}

ReportBand &DANFeBlocoGrade::Duplicatas(Report &report, const DANFeContexto &ctx) {
    std::vector<QStringList> entradas;
    for (const TDupCollectionItem &dup : ctx.nfe.Cobr.Dup) {
        // Checked before adding, so the limit itself is still printed. Entries after it are left
        // out, and the document's order is kept.
        if (int(entradas.size()) == kMaximoDuplicatas)
            break;
        entradas.push_back(
            {dup.nDup, DANFeFormato::Data(dup.dVenc), DANFeFormato::Valor(dup.vDup)});
    }
    return montar(report, ctx, QStringLiteral("DUPLICATAS"), QStringLiteral("duplicatas"),
                  {{QStringLiteral("Nº DUPLICATA"), 0, 66, Qt::AlignLeft},
                   {QStringLiteral("VENC."), 66, 50, Qt::AlignRight},
                   {QStringLiteral("VALOR"), 118, 62, Qt::AlignRight}},
                  entradas, ctx.config.ExibeCampoDuplicata);
}

ReportBand &DANFeBlocoGrade::Pagamentos(Report &report, const DANFeContexto &ctx) {
    std::vector<QStringList> entradas;
    for (const TpagCollectionItem &pag : ctx.nfe.pag) {
        if (int(entradas.size()) == kMaximoPagamentos)
            break;
        entradas.push_back({DANFeDescricoes::Pagamento(pag), DANFeFormato::Valor(pag.vPag)});
    }
    // The block shows only when the setting is eipQuadro; with another value the entries are built
    // but the band is hidden.
    return montar(report, ctx, QStringLiteral("PAGAMENTO"), QStringLiteral("pagamentos"),
                  {{QStringLiteral("DESCRIÇÃO"), 0, 112, Qt::AlignLeft},
                   {QStringLiteral("VALOR"), 114, 66, Qt::AlignRight}},
                  entradas, ctx.config.ExibeCampoDePagamento == eipQuadro);
}
