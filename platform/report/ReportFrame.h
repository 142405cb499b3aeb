#pragma once
// A box: any of its four borders, a line width and style, and an optional fill (the grey strips and
// shaded rows of a form). With no border and a fill it is a plain grey area; with all four it is a
// rectangle. Throws nothing.
#include "ReportElement.h"

#include <QColor>
#include <QFlags>

class ReportFrame : public ReportElement {
public:
    enum class Border { None = 0, Top = 1, Left = 2, Bottom = 4, Right = 8, All = 15 };
    Q_DECLARE_FLAGS(Borders, Border)

    ReportFrame(double left, double top, double width, double height,
                Borders borders = Border::All);

    Borders borders() const { return m_borders; }
    void setBorders(Borders borders) { m_borders = borders; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double units) { m_lineWidth = units; }
    Qt::PenStyle lineStyle() const { return m_lineStyle; }
    void setLineStyle(Qt::PenStyle style) { m_lineStyle = style; }
    const QColor &lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color) { m_lineColor = color; }
    // An invalid colour (the default) leaves the inside unpainted.
    const QColor &fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }

    std::unique_ptr<ReportElement> clone() const override;
    void paint(QPainter &painter, const ReportPaintContext &context) const override;
    QRectF paintedRect() const override;

private:
    Borders m_borders;
    double m_lineWidth = 1;
    Qt::PenStyle m_lineStyle = Qt::SolidLine;
    QColor m_lineColor = Qt::black;
    QColor m_fillColor;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ReportFrame::Borders)
