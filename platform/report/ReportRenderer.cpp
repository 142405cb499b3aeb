/*
 * Maps report units to the device's pixels, then paints the watermark and the bands in placement
 * order. Within a band, texts are held back in a batch and drawn together, unless another element
 * would touch them. renderPage() runs the same painting on an image.
 */
#include "ReportRenderer.h"

#include "ReportTextBatch.h"
#include "ReportUnits.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

void ReportRenderer::paintPage(QPainter &painter, const ReportLayout &layout, int index) {
    if (index < 0 || index >= layout.pageCount())
        return;
    const ReportPage &page = layout.pages()[static_cast<std::size_t>(index)];
    const QPaintDevice *device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : ReportUnits::kPerInch;
    const double dpiY = device ? device->logicalDpiY() : ReportUnits::kPerInch;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(ReportUnits::deviceScale(dpiX), ReportUnits::deviceScale(dpiY));

    // The watermark lies under everything else on the page.
    if (!page.watermarkRect.isEmpty())
        ReportImage::drawImage(painter, layout.watermark(), page.watermarkRect,
                               layout.watermarkMode(), layout.watermarkOpacity());

    const ReportPaintContext context{dpiY};
    // Translating before scaling keeps the margins unscaled, in agreement with
    // ReportLayout::toPaper().
    painter.translate(layout.margins().left(), layout.margins().top());
    painter.scale(layout.scale(), layout.scale());
    for (const PlacedBand &band : page.bands) {
        painter.save();
        if (band.clipped) {
            // Only the band's height is cut; sideways the page's own edge limits it.
            const double top = (band.top - layout.margins().top()) / layout.scale();
            // Band positions are on the paper while the painter now works in body units, so margin
            // and scale are undone: top 140 with margin 40 and scale 0.5 gives 200.
            const double wide = layout.paperSize().width() / layout.scale();
            painter.setClipRect(QRectF(-wide, top, 3 * wide, band.height / layout.scale()),
                                Qt::IntersectClip);
        }
        ReportTextBatch texts;
        for (const PlacedElement &pe : band.elements) {
            // True means that the batch has taken the element's text and nothing is left to paint
            // here.
            if (pe.element->batchText(painter, context, texts))
                continue;
            // Waiting texts that this element would touch go first, so that it still lies over
            // them as in element order.
            if (texts.overlaps(pe.element->paintedRect()))
                texts.draw(painter);
            pe.element->paint(painter, context);
        }
        // Must precede restore(), while the band's clip still applies.
        texts.draw(painter);
        painter.restore();
    }
    painter.restore();
}

QImage ReportRenderer::renderPage(const ReportLayout &layout, int index, double dotsPerInch) {
    const QSizeF paper = layout.paperSize();
    const double factor = ReportUnits::deviceScale(dotsPerInch);
    QImage image(static_cast<int>(std::lround(paper.width() * factor)),
                 static_cast<int>(std::lround(paper.height() * factor)), QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    // Set before painting, because paintPage() takes its scale from the image's resolution; 96 dpi
    // gives 3780 dots per metre.
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, layout, index);
    painter.end();
    return image;
}
