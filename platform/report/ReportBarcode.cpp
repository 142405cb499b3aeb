/*
 * Encodes a digit string into modules once, when the digits are set, and draws the stored modules
 * as filled rectangles at each paint. The module width is worked out from the current geometry
 * every time, so a box resized later needs no new encoding. Measuring and painting share one bar
 * rectangle and so agree on where the code lies.
 */
#include "ReportBarcode.h"

#include "Code128C.h"

#include <QPainter>

ReportBarcode::ReportBarcode(double left, double top, double width, double height,
                             const QString &digits)
    : ReportElement(left, top, width, height) {
    setDigits(digits);
}

void ReportBarcode::setDigits(const QString &digits) {
    // Encode first: a rejected value must leave the previous code in place.
    QString modules = digits.isEmpty() ? QString() : Code128C::modules(digits);
    m_digits = digits;
    m_modules = std::move(modules);
}

double ReportBarcode::effectiveModuleWidth() const {
    if (!m_fitToWidth || m_modules.isEmpty())
        return m_moduleWidth;
    // Quiet zones count on both sides: 90 modules with zones of 10 in a box 220 wide give 220 /
    // 110 = 2 units.
    return geometry().width() / (m_modules.size() + 2 * Code128C::kQuietZoneModules);
}

std::unique_ptr<ReportElement> ReportBarcode::clone() const {
    return std::make_unique<ReportBarcode>(*this);
}

QRectF ReportBarcode::barsRect() const {
    // Centred in the box; a code wider than its box runs over both sides.
    const QRectF box = geometry();
    const double codeWidth = m_modules.size() * effectiveModuleWidth();
    return {box.left() + (box.width() - codeWidth) / 2, box.top(), codeWidth, box.height()};
}

QRectF ReportBarcode::paintedRect() const {
    return barsRect();
}

void ReportBarcode::paint(QPainter &painter, const ReportPaintContext &) const {
    if (m_modules.isEmpty())
        return;
    const QRectF box = geometry();
    const double module = effectiveModuleWidth();
    const double x = barsRect().left();
    painter.save();
    // Bars must keep hard edges: a scanner reads their widths.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    qsizetype i = 0;
    while (i < m_modules.size()) {
        // Equal neighbours are merged into one rectangle, so a wide bar shows no seams: "1101"
        // draws a bar two modules wide at module 0 and a single one at module 3.
        qsizetype run = 1;
        while (i + run < m_modules.size() && m_modules[i + run] == m_modules[i])
            ++run;
        if (m_modules[i] == QLatin1Char('1'))
            painter.drawRect(QRectF(x + i * module, box.top(), run * module, box.height()));
        i += run;
    }
    painter.restore();
}
