#pragma once
// Adds the DANFE's recurring pieces to a band: frames, rules, block titles, captions, values and
// boxes made of the three. Positions are design units of a 740-wide block (DANFeContexto maps
// them to the template); the band owns what is added. Throws nothing.
#include <QFont>
#include <QString>
#include <Qt>

class DANFeContexto;
class ReportBand;
class ReportFrame;
class ReportLabel;
class ReportLine;

class DANFeDesenho {
public:
    DANFeDesenho(ReportBand &band, const DANFeContexto &contexto);

    ReportBand &Band() const { return m_band; }

    ReportFrame &Moldura(double esquerda, double topo, double direita, double altura);
    ReportLine &LinhaVertical(double x, double topo, double altura);
    ReportLine &LinhaHorizontal(double esquerda, double direita, double y);
    // The bold title just above a block's frame.
    ReportLabel &Titulo(const QString &texto, double topo = 3);
    // A caption 1 unit below the row's top.
    ReportLabel &Legenda(double esquerda, double direita, double topoLinha, const QString &texto);
    // A value ending at the row's bottom, narrowed by the PDF correction.
    ReportLabel &Valor(double esquerda, double direita, double topoLinha, const QString &texto,
                       Qt::Alignment alinhamento = Qt::AlignLeft);
    // Any text in a rectangle.
    ReportLabel &Texto(double esquerda, double topo, double largura, double altura,
                       const QString &texto, const QFont &fonte,
                       Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop);
    // A framed box of one row: caption and value; returns the value.
    ReportLabel &Caixa(double esquerda, double direita, double topoLinha, const QString &legenda,
                       const QString &valor, Qt::Alignment alinhamento = Qt::AlignLeft);
    // A box whose value is right-aligned 7 units in from the left and 10 short of the right edge.
    ReportLabel &CaixaNumero(double esquerda, double direita, double topoLinha,
                             const QString &legenda, const QString &valor);

private:
    ReportBand &m_band;
    const DANFeContexto &m_ctx;
};
