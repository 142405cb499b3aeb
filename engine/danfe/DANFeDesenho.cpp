/*
 * Turns positions in design units into frames, lines and labels on one band, styled from the
 * context. Horizontal positions and widths pass through the context's x() and w(), while vertical
 * ones reach the band unchanged. Caixa and CaixaNumero compose a cell from Moldura, Legenda and a
 * value, all hung on the same row top and the context's alturaLinha. Each drawing method returns a
 * reference to an element it added, so a caller can restyle it. Band and context are held by
 * reference and must outlive this object.
 */
#include "DANFeDesenho.h"

#include "DANFeContexto.h"
#include "ReportBand.h"
#include "ReportFrame.h"
#include "ReportLabel.h"
#include "ReportLine.h"

#include <algorithm>

DANFeDesenho::DANFeDesenho(ReportBand &band, const DANFeContexto &contexto)
    : m_band(band), m_ctx(contexto) {}

ReportFrame &DANFeDesenho::Moldura(double esquerda, double topo, double direita, double altura) {
    // `direita` is a right edge, not a width, so the width is the mapped difference of the two
    // edges; `altura` is a plain height.
    ReportFrame &f =
        m_band.add<ReportFrame>(m_ctx.x(esquerda), topo, m_ctx.w(direita - esquerda), altura);
    f.setLineWidth(0.75);
    return f;
}

ReportLine &DANFeDesenho::LinhaVertical(double x, double topo, double altura) {
    // The element is 1 unit wide and starts half a unit early, so its box is centred on x and
    // covers the shared edge of two neighbouring boxes evenly.
    ReportLine &l = m_band.add<ReportLine>(m_ctx.x(x) - 0.5, topo, 1, altura,
                                           ReportLine::Orientation::Vertical);
    l.setLineWidth(0.75);
    return l;
}

ReportLine &DANFeDesenho::LinhaHorizontal(double esquerda, double direita, double y) {
    // Centred on y in the same way: a rule at y = 50 occupies 49.5 to 50.5.
    ReportLine &l =
        m_band.add<ReportLine>(m_ctx.x(esquerda), y - 0.5, m_ctx.w(direita - esquerda), 1);
    l.setLineWidth(0.75);
    return l;
}

ReportLabel &DANFeDesenho::Titulo(const QString &texto, double topo) {
    ReportLabel &l = m_band.add<ReportLabel>(m_ctx.x(0), topo,
                                             m_ctx.w(DANFeContexto::kLarguraProjeto), 10, texto);
    l.setFont(m_ctx.estilo.Titulo());
    l.setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return l;
}

ReportLabel &DANFeDesenho::Legenda(double esquerda, double direita, double topoLinha,
                                   const QString &texto) {
    // The inset is 2 units on each side, hence 4 off the width. The floor of 1 keeps a very narrow
    // column from giving a zero or negative width.
    ReportLabel &l =
        m_band.add<ReportLabel>(m_ctx.x(esquerda) + 2, topoLinha + 1,
                                std::max(1.0, m_ctx.w(direita - esquerda) - 4), 8, texto);
    l.setFont(m_ctx.estilo.Legenda());
    return l;
}

ReportLabel &DANFeDesenho::Valor(double esquerda, double direita, double topoLinha,
                                 const QString &texto, Qt::Alignment alinhamento) {
    // The correction comes off the width alone: the left edge stays 2 units in and only the right
    // edge moves.
    const double largura = m_ctx.w(direita - esquerda) - 4 - m_ctx.correcaoPDF;
    ReportLabel &l = m_band.add<ReportLabel>(m_ctx.x(esquerda) + 2, topoLinha + 8,
                                             std::max(1.0, largura), m_ctx.alturaLinha - 9, texto);
    l.setFont(m_ctx.estilo.Valor());
    // The caller chooses the horizontal part; the bottom flag is added here so that values in a
    // row share a baseline side whatever alignment is passed.
    l.setAlignment(alinhamento | Qt::AlignBottom);
    return l;
}

ReportLabel &DANFeDesenho::Texto(double esquerda, double topo, double largura, double altura,
                                 const QString &texto, const QFont &fonte,
                                 Qt::Alignment alinhamento) {
    // Here `largura` is a width, not a right edge, and neither the inset nor the PDF correction of
    // Valor is applied.
    ReportLabel &l =
        m_band.add<ReportLabel>(m_ctx.x(esquerda), topo, m_ctx.w(largura), altura, texto);
    l.setFont(fonte);
    l.setAlignment(alinhamento);
    return l;
}

ReportLabel &DANFeDesenho::Caixa(double esquerda, double direita, double topoLinha,
                                 const QString &legenda, const QString &valor,
                                 Qt::Alignment alinhamento) {
    Moldura(esquerda, topoLinha, direita, m_ctx.alturaLinha);
    Legenda(esquerda, direita, topoLinha, legenda);
    return Valor(esquerda, direita, topoLinha, valor, alinhamento);
}

ReportLabel &DANFeDesenho::CaixaNumero(double esquerda, double direita, double topoLinha,
                                       const QString &legenda, const QString &valor) {
    Moldura(esquerda, topoLinha, direita, m_ctx.alturaLinha);
    Legenda(esquerda, direita, topoLinha, legenda);
    // 17 is the 7 units on the left plus the 10 on the right: a mapped width of 100 with no
    // correction puts the value between 7 and 90.
    const double largura = m_ctx.w(direita - esquerda) - 17 - m_ctx.correcaoPDF;
    ReportLabel &l = m_band.add<ReportLabel>(m_ctx.x(esquerda) + 7, topoLinha + 8,
                                             std::max(1.0, largura), m_ctx.alturaLinha - 9, valor);
    l.setFont(m_ctx.estilo.Valor());
    l.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    return l;
}
