/*
 * Gives elements their rectangle and a batchText() that declines without touching the batch, so
 * the caller must paint such an element itself.
 */
#include "ReportElement.h"

ReportElement::ReportElement(double left, double top, double width, double height)
    : m_geometry(left, top, width, height) {}

ReportElement::~ReportElement() = default;

bool ReportElement::batchText(QPainter &, const ReportPaintContext &, ReportTextBatch &) const {
    return false;
}

void ReportElement::setGeometry(double left, double top, double width, double height) {
    m_geometry = QRectF(left, top, width, height);
}
