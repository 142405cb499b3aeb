/*
 * Finds placed bands by name or kind and maps rectangles from the page body's design units to the
 * paper, the mapping the paginator uses for bands and elements alike.
 */
#include "ReportLayout.h"

#include "ReportUnits.h"

const PlacedBand *ReportPage::band(const QString &name) const {
    for (const PlacedBand &b : bands)
        if (b.name == name)
            return &b;
    return nullptr;
}

std::vector<const PlacedBand *> ReportPage::bandsOf(BandKind kind) const {
    std::vector<const PlacedBand *> out;
    for (const PlacedBand &b : bands)
        if (b.kind == kind)
            out.push_back(&b);
    return out;
}

ReportLayout::ReportLayout(const QPageLayout &pageLayout, const QMarginsF &marginsUnits,
                           double scale)
    : m_pageLayout(pageLayout), m_margins(marginsUnits), m_scale(scale) {}

QSizeF ReportLayout::paperSize() const {
    const QSizeF mm = m_pageLayout.fullRect(QPageLayout::Millimeter).size();
    return {ReportUnits::fromMillimetres(mm.width()), ReportUnits::fromMillimetres(mm.height())};
}

void ReportLayout::setWatermark(const QImage &image, double opacity, ReportImage::Mode mode) {
    m_watermark = image;
    m_watermarkOpacity = opacity;
    m_watermarkMode = mode;
}

// Only body coordinates are scaled, the margins are added as they are: with a left margin of 40
// and scale 0.5, a body x of 100 lands at 40 + 50 = 90.
QRectF ReportLayout::toPaper(const QRectF &bodyRect) const {
    return {m_margins.left() + bodyRect.left() * m_scale,
            m_margins.top() + bodyRect.top() * m_scale, bodyRect.width() * m_scale,
            bodyRect.height() * m_scale};
}
