/*
 * Paints a box in two layers, the fill first and the borders over its edges. A full set of borders
 * is drawn as one rectangle, a partial set as separate lines, and the reported painted area covers
 * both cases.
 */
#include "ReportFrame.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

ReportFrame::ReportFrame(double left, double top, double width, double height, Borders borders)
    : ReportElement(left, top, width, height), m_borders(borders) {}

std::unique_ptr<ReportElement> ReportFrame::clone() const {
    return std::make_unique<ReportFrame>(*this);
}

QRectF ReportFrame::paintedRect() const {
    // Square caps and mitred corners reach half the line's width beyond the rectangle.
    const double half = m_borders == Border::None ? 0 : std::max(m_lineWidth, 0.0) / 2;
    return geometry().adjusted(-half, -half, half, half);
}

void ReportFrame::paint(QPainter &painter, const ReportPaintContext &) const {
    const QRectF r = geometry();
    if (m_fillColor.isValid())
        painter.fillRect(r, m_fillColor);
    // Qt draws a pen of width 0 as a one-pixel line, so zero has to be caught here to mean no
    // border.
    if (m_borders == Border::None || m_lineWidth <= 0)
        return;
    QPen pen(m_lineColor, m_lineWidth, m_lineStyle, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (m_borders == Border::All) {
        painter.drawRect(r);
        return;
    }
    if (m_borders.testFlag(Border::Top))
        painter.drawLine(r.topLeft(), r.topRight());
    if (m_borders.testFlag(Border::Bottom))
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (m_borders.testFlag(Border::Left))
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (m_borders.testFlag(Border::Right))
        painter.drawLine(r.topRight(), r.bottomRight());
}
