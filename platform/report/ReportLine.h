#pragma once
// A straight rule across the middle of its rectangle, horizontal or vertical (dividers, the dotted
// cut line of a receipt stub). Throws nothing.
#include "ReportElement.h"

#include <QColor>

class ReportLine : public ReportElement {
public:
    enum class Orientation { Horizontal, Vertical };

    ReportLine(double left, double top, double width, double height,
               Orientation orientation = Orientation::Horizontal);

    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double units) { m_lineWidth = units; }
    Qt::PenStyle lineStyle() const { return m_lineStyle; }
    void setLineStyle(Qt::PenStyle style) { m_lineStyle = style; }
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    std::unique_ptr<ReportElement> clone() const override;
    void paint(QPainter &painter, const ReportPaintContext &context) const override;
    QRectF paintedRect() const override;

private:
    Orientation m_orientation;
    double m_lineWidth = 1;
    Qt::PenStyle m_lineStyle = Qt::SolidLine;
    QColor m_color = Qt::black;
};
