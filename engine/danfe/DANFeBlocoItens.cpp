/*
 * Lays out the item table once and then refills the same labels for every item. The constructor
 * computes the columns, builds the column header and then two detail bands, one for the item's
 * values and one for its additional text. The report asks for the row count and calls preencher
 * with each index, which writes the texts, sets the shading and decides whether the second band
 * prints. The label pointers and the m_temAdicional flag link the layout step to the filling step,
 * and the report's callbacks hold this object's address.
 */
#include "DANFeBlocoItens.h"

#include "DANFeContexto.h"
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

// Centres a one-unit element on x, so neighbouring cells share the rule evenly. The Stretch anchor
// ties it to the height of a band that grows with wrapped text; without it the rule would keep the
// design height.
ReportLine &divisor(ReportBand &band, double x, double altura) {
    ReportLine &l = band.add<ReportLine>(x - 0.5, 0, 1, altura, ReportLine::Orientation::Vertical);
    l.setLineWidth(0.5);
    l.setAnchor(ReportElement::Anchor::Stretch);
    return l;
}

// Sits in the last unit of the band and is anchored to the bottom, so it follows the edge when the
// row grows.
ReportLine &base(ReportBand &band, double esquerda, double largura, double altura) {
    ReportLine &l = band.add<ReportLine>(esquerda, altura - 1, largura, 1);
    l.setLineWidth(0.5);
    l.setAnchor(ReportElement::Anchor::Bottom);
    return l;
}

// Starts hidden; preencher switches it per item. Callers add it before the labels and rules so
// that the fill comes first in the band.
ReportFrame &sombra(ReportBand &band, double esquerda, double largura, double altura) {
    ReportFrame &f = band.add<ReportFrame>(esquerda, 0, largura, altura, ReportFrame::Border::None);
    f.setFillColor(DANFeEstilo::CinzaClaro());
    f.setAnchor(ReportElement::Anchor::Stretch);
    f.setVisible(false);
    return f;
}

} // namespace

// The columns must exist before cabecalho and linhas run, since both place everything from them. A
// row is at least 12 units high: a setting of 5 gives 12, one of 20 gives 20.
DANFeBlocoItens::DANFeBlocoItens(Report &report, const DANFeContexto &ctx)
    : m_ctx(ctx), m_colunas(ctx.config, ctx.nfe, ctx.largura),
      m_alturaLinha(std::max(12, ctx.config.EspacoEntreProdutos)) {
    cabecalho(report);
    linhas(report);
}

void DANFeBlocoItens::cabecalho(Report &report) {
    const DANFeContexto &ctx = m_ctx;
    ReportBand &band =
        report.addBand(BandKind::ColumnHeader, kAlturaCabecalho, QStringLiteral("cabecalhoItens"));
    DANFeDesenho d(band, ctx);
    ReportLabel &titulo = d.Titulo(QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"));
    titulo.setName(QStringLiteral("tituloItens"));
    const bool temItens = ctx.nfe.Det.Count() > 0;
    // Runs before each printing of the header. Page 1 prints it even for a document with no items,
    // while later pages need at least one item. The captured title is a label of this same band.
    band.setBeforePrint([&titulo, temItens](ReportBand &, int pagina) {
        titulo.setText(pagina == 1 ? QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")
                                   : QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"));
        return pagina == 1 || temItens;
    });

    const double esq = ctx.esquerda;
    const double topo = 14;
    // The title takes the top 14 of the 31 units, leaving 17 for the grey caption strip.
    const double altura = kAlturaCabecalho - topo;
    ReportFrame &faixa = band.add<ReportFrame>(esq, topo, m_colunas.Direita(), altura);
    faixa.setFillColor(DANFeEstilo::Cinza());
    faixa.setLineWidth(0.75);
    const QFont legenda = ctx.estilo.Legenda();
    for (int c = 0; c < DANFeColunasItens::kQuantidade; ++c) {
        const auto &col = m_colunas[DANFeColunasItens::Coluna(c)];
        if (!col.visivel)
            continue;
        if (c > 0) {
            // "ALÍQUOTAS" spans both rates: the rule between them starts under it.
            const double recuo = c == DANFeColunasItens::AliquotaIPI ? kAlturaAliquotas : 0;
            // Column positions are already in template units, so only the left edge is added. The
            // first column gets no rule because the strip's frame closes it.
            ReportLine &l = band.add<ReportLine>(esq + col.divisor - 0.5, topo + recuo, 1,
                                                 altura - recuo, ReportLine::Orientation::Vertical);
            l.setLineWidth(0.5);
        }
        // The next visible divider closes the caption's room.
        double direita = m_colunas.Direita();
        // Looks past hidden columns. With the discount hidden, the caption of the total reaches to
        // the rule of the ICMS base at 554 instead of stopping at a column that is not drawn.
        for (int n = c + 1; n < DANFeColunasItens::kQuantidade; ++n)
            if (m_colunas[DANFeColunasItens::Coluna(n)].visivel) {
                direita = m_colunas[DANFeColunasItens::Coluna(n)].divisor;
                break;
            }
        QString texto = col.legenda;
        double topoLegenda = topo + 1;
        // The two rates share one "ALÍQUOTAS" over their own names.
        if (c == DANFeColunasItens::AliquotaICMS || c == DANFeColunasItens::AliquotaIPI) {
            texto = c == DANFeColunasItens::AliquotaICMS ? QStringLiteral("ICMS")
                                                         : QStringLiteral("IPI");
            topoLegenda = topo + kAlturaAliquotas;
        }
        // The caption ends one unit above the strip's bottom whatever its start: 15 units tall
        // from topo + 1, or 8 for the two rates, which start at topo + 8.
        ReportLabel &l =
            band.add<ReportLabel>(esq + col.divisor + 1, topoLegenda, direita - col.divisor - 2,
                                  topo + altura - 1 - topoLegenda, texto);
        l.setFont(legenda);
        l.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        l.setWordWrap(true);
        l.setName(QStringLiteral("legendaItem%1").arg(c));
    }
    const double aliq = m_colunas[DANFeColunasItens::AliquotaICMS].divisor;
    // Covers both rate columns, from the ICMS rate's rule to the table's right edge: 740 - 690 - 2
    // = 48 units wide in portrait.
    ReportLabel &aliquotas = band.add<ReportLabel>(
        esq + aliq + 1, topo + 1, m_colunas.Direita() - aliq - 2, 7, QStringLiteral("ALÍQUOTAS"));
    aliquotas.setFont(legenda);
    aliquotas.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ReportLine &sob = band.add<ReportLine>(esq + aliq, topo + kAlturaAliquotas - 0.5,
                                           m_colunas.Direita() - aliq, 1);
    sob.setLineWidth(0.5);
}

// Creates the two detail bands and registers the callbacks. The labels carry no item text yet;
// preencher supplies it for each row.
void DANFeBlocoItens::linhas(Report &report) {
    const DANFeContexto &ctx = m_ctx;
    const double esq = ctx.esquerda;
    const double h = m_alturaLinha;
    const double direita = m_colunas.Direita();
    ReportBand &linha = report.addBand(BandKind::Detail, h, QStringLiteral("item"));
    linha.setAutoStretch(true);
    m_sombra = &sombra(linha, esq, direita, h);
    const QFont fonte = ctx.estilo.Item();
    const double topo = 1 + ctx.estilo.DeslocamentoItem();
    for (int c = 0; c < DANFeColunasItens::kQuantidade; ++c) {
        const auto &col = m_colunas[DANFeColunasItens::Coluna(c)];
        if (!col.visivel)
            continue;
        // Right-aligned figures keep clear of the next column's rule.
        const double folga = col.alinhamento & Qt::AlignRight ? 3 : 1;
        // The box is h - 2 tall, 10 units in a row of 12. The width loses 3 units for
        // right-aligned columns and 1 for the others.
        ReportLabel &l =
            linha.add<ReportLabel>(esq + col.esquerda + 0.5, topo, col.largura - folga, h - 2);
        l.setFont(fonte);
        l.setAlignment(col.alinhamento | Qt::AlignTop);
        // These five columns may grow in height and take the whole row with them. Of them, code
        // and description also wrap at the column's width.
        const bool cresce = c == DANFeColunasItens::Codigo || c == DANFeColunasItens::Descricao ||
                            c == DANFeColunasItens::Unidade || c == DANFeColunasItens::Quantidade ||
                            c == DANFeColunasItens::ValorUnitario;
        l.setAutoStretch(cresce);
        l.setWordWrap(c == DANFeColunasItens::Codigo || c == DANFeColunasItens::Descricao);
        l.setName(QStringLiteral("item%1").arg(c));
        // Hidden columns are skipped above and keep a null pointer here, which preencher checks.
        m_valores[c] = &l;
        divisor(linha, esq + col.divisor, h);
    }
    divisor(linha, esq + direita, h);
    base(linha, esq, direita, h);

    ReportBand &adicional = report.addBand(BandKind::Detail, 14, QStringLiteral("itemAdicional"));
    adicional.setAutoStretch(true);
    m_sombraAdicional = &sombra(adicional, esq, direita, 14);
    const double descEsq = m_colunas[DANFeColunasItens::Descricao].esquerda;
    // Starts under the description and runs to the right edge: with a code column of 54 it begins
    // at 56 and is 740 - 56 - 2 = 682 units wide in portrait.
    m_adicional = &adicional.add<ReportLabel>(esq + descEsq, 1, direita - descEsq - 2, 12);
    m_adicional->setFont(fonte);
    m_adicional->setWordWrap(true);
    m_adicional->setAutoStretch(true);
    m_adicional->setName(QStringLiteral("itemInfAdProd"));
    divisor(adicional, esq, 14);
    divisor(adicional, esq + direita, 14);
    base(adicional, esq, direita, 14);
    // Reads the flag when the band is about to print, so preencher must already have run for the
    // same item.
    adicional.setBeforePrint([this](ReportBand &, int) { return m_temAdicional; });

    // Both callbacks capture this object and read the document through m_ctx, so the count is
    // taken when the report asks for it, not here.
    report.setRows([this] { return m_ctx.nfe.Det.Count(); }, [this](int i) { preencher(i); });
}

void DANFeBlocoItens::preencher(int indice) {
    const DANFeContexto &ctx = m_ctx;
    const TDetCollectionItem &det = ctx.nfe.Det[indice];
    const TProd &p = det.Prod;
    const DANFeTextoItem &t = ctx.textoItem;
    using C = DANFeColunasItens;
    auto v = [](fixed4 valor) { return DANFeFormato::Valor(valor); };
    const auto uqv = t.Valores(p);
    // The order must match the Coluna enum, because the loop below pairs text and label by index.
    // A column added to the enum without a text here would compile and print empty.
    const QString textos[C::kQuantidade] = {t.Codigo(p),
                                            t.Descricao(det),
                                            p.NCM,
                                            t.CST(ctx.nfe, det),
                                            p.CFOP,
                                            uqv.unidade,
                                            uqv.quantidade,
                                            uqv.valorUnitario,
                                            v(p.vProd),
                                            v(p.vDesc),
                                            v(det.Imposto.ICMS.vBC),
                                            v(det.Imposto.ICMS.vICMS),
                                            v(det.Imposto.IPI.vIPI),
                                            t.Aliquota(det.Imposto.ICMS.pICMS),
                                            t.Aliquota(det.Imposto.IPI.pIPI)};
    for (int c = 0; c < C::kQuantidade; ++c)
        if (m_valores[c])
            m_valores[c]->setText(textos[c]);
    // The second, fourth... item is shaded.
    const bool sombreado = ctx.config.AlternaCoresProdutos && indice % 2 == 1;
    // Both bands take the same shade, so an item and its additional text read as one block. Index
    // 0 stays plain and index 1 is shaded.
    m_sombra->setVisible(sombreado);
    m_sombraAdicional->setVisible(sombreado);
    const QString adicional = t.InfAdicional(det);
    // Set for every item, so the flag of the previous one cannot leak into a row without text. The
    // setting must ask for a separate row and the text must not be empty.
    m_temAdicional = ctx.config.ExibeInforAdicProduto == infSeparadamente && !adicional.isEmpty();
    m_adicional->setText(adicional);
}
