#include "ReportLine.h"

#include <QPainter>
#include <QPen>

ReportLine::ReportLine(double left, double top, double width, double height,
                       Orientation orientation)
    : ReportElement(left, top, width, height), m_orientation(orientation) {}

std::unique_ptr<ReportElement> ReportLine::clone() const {
    return std::make_unique<ReportLine>(*this);
}

void ReportLine::paint(QPainter &painter, const ReportPaintContext &) const {
    if (m_lineWidth <= 0)
        return;
    const QRectF r = geometry();
    painter.setPen(QPen(m_color, m_lineWidth, m_lineStyle, Qt::FlatCap));
    if (m_orientation == Orientation::Horizontal)
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    else
        painter.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
}
