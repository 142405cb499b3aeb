#pragma once
// A Code 128 set C barcode drawn by our own code (the access key of a DANFE): bars centred in the
// box, with the quiet zones inside it. The module width is settable, or derived from the box with
// fitToWidth. setDigits() throws EReportError for data set C cannot carry; the rest throws nothing.
#include "ReportElement.h"

#include <QColor>

class ReportBarcode : public ReportElement {
public:
    ReportBarcode(double left, double top, double width, double height, const QString &digits = {});

    const QString &digits() const { return m_digits; }
    // Empty clears the barcode (nothing is drawn).
    void setDigits(const QString &digits);
    // Width of the narrowest bar, in units.
    double moduleWidth() const { return m_moduleWidth; }
    void setModuleWidth(double units) { m_moduleWidth = units; }
    // When on, the module width is chosen so that code and quiet zones fill the box's width.
    bool fitToWidth() const { return m_fitToWidth; }
    void setFitToWidth(bool fit) { m_fitToWidth = fit; }
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    // The code as modules ('1' bar, '0' space), without quiet zones; empty without digits.
    const QString &modules() const { return m_modules; }
    // The module width drawn in the box at its current size.
    double effectiveModuleWidth() const;

    std::unique_ptr<ReportElement> clone() const override;
    QString text() const override { return m_digits; }
    void paint(QPainter &painter, const ReportPaintContext &context) const override;
    QRectF paintedRect() const override;

private:
    QRectF barsRect() const;
    QString m_digits;
    QString m_modules;
    double m_moduleWidth = 1;
    bool m_fitToWidth = false;
    QColor m_color = Qt::black;
};
