#include "ReportElement.h"

ReportElement::ReportElement(double left, double top, double width, double height)
    : m_geometry(left, top, width, height) {}

ReportElement::~ReportElement() = default;

void ReportElement::setGeometry(double left, double top, double width, double height) {
    m_geometry = QRectF(left, top, width, height);
}
