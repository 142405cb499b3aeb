/*
 * Draws a wrapped element turned by a quarter: the inner element is laid out at the origin in a
 * box with swapped sides, and the painter is moved and rotated to suit. The outer geometry alone
 * says where it sits on the band.
 */
#include "DANFeElementoGirado.h"

#include <QPainter>

DANFeElementoGirado::DANFeElementoGirado(const QRectF &pagina,
                                         std::unique_ptr<ReportElement> elemento)
    : ReportElement(pagina.left(), pagina.top(), pagina.width(), pagina.height()),
      m_elemento(std::move(elemento)) {
    // Width and height change places: a 30 x 500 box on the band gives the inner element 500 x 30
    // to lay out in.
    m_elemento->setGeometry(0, 0, pagina.height(), pagina.width());
}

// The inner element has a single owner, so a copy clones it instead of sharing it; clone() relies
// on this.
DANFeElementoGirado::DANFeElementoGirado(const DANFeElementoGirado &other)
    : ReportElement(other), m_elemento(other.m_elemento->clone()) {}

std::unique_ptr<ReportElement> DANFeElementoGirado::clone() const {
    return std::make_unique<DANFeElementoGirado>(*this);
}

void DANFeElementoGirado::arrange() {
    m_elemento->arrange();
}

void DANFeElementoGirado::paint(QPainter &painter, const ReportPaintContext &context) const {
    const QRectF box = geometry();
    painter.save();
    // With the origin at the bottom-left corner and a turn of -90 degrees, inner x runs up the
    // page and inner y runs to the right, which fills the outer box exactly. The translation must
    // come before the rotation, as it is given in band coordinates.
    painter.translate(box.left(), box.bottom());
    painter.rotate(-90);
    m_elemento->paint(painter, context);
    painter.restore();
}
