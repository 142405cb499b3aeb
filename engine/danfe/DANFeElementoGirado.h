#pragma once
// An element turned a quarter counter-clockwise, reading from bottom to top: the receipt stub
// along the left edge of a landscape DANFE. The wrapped element is laid out in the turned box
// (as wide as this one is tall); owns it. Throws nothing.
#include "ReportElement.h"

#include <memory>

class DANFeElementoGirado : public ReportElement {
public:
    // `pagina` is the box on the band; the element's own geometry is replaced by the turned box.
    DANFeElementoGirado(const QRectF &pagina, std::unique_ptr<ReportElement> elemento);
    DANFeElementoGirado(const DANFeElementoGirado &other);

    const ReportElement &Elemento() const { return *m_elemento; }

    std::unique_ptr<ReportElement> clone() const override;
    void arrange() override;
    QString text() const override { return m_elemento->text(); }
    double drawnPointSize() const override { return m_elemento->drawnPointSize(); }
    void paint(QPainter &painter, const ReportPaintContext &context) const override;

private:
    std::unique_ptr<ReportElement> m_elemento;
};
