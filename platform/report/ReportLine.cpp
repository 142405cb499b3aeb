/*
 * Draws a rule along the centre line of the element's rectangle and reports the strip it covers,
 * both from the same geometry and line width.
 */
#include "ReportLine.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

ReportLine::ReportLine(double left, double top, double width, double height,
                       Orientation orientation)
    : ReportElement(left, top, width, height), m_orientation(orientation) {}

std::unique_ptr<ReportElement> ReportLine::clone() const {
    return std::make_unique<ReportLine>(*this);
}

// The renderer compares this box with texts waiting to be drawn. A width of 2 in a rectangle from
// y 0 to 10 gives y 4 to 6.
QRectF ReportLine::paintedRect() const {
    const QRectF r = geometry();
    const double w = std::max(m_lineWidth, 0.0);
    if (m_orientation == Orientation::Horizontal)
        return {r.left(), r.center().y() - w / 2, r.width(), w};
    return {r.center().x() - w / 2, r.top(), w, r.height()};
}

void ReportLine::paint(QPainter &painter, const ReportPaintContext &) const {
    // QPen takes width 0 as a one-pixel cosmetic line, so zero has to stop here to draw nothing.
    if (m_lineWidth <= 0)
        return;
    const QRectF r = geometry();
    painter.setPen(QPen(m_color, m_lineWidth, m_lineStyle, Qt::FlatCap));
    if (m_orientation == Orientation::Horizontal)
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    else
        painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
}
