/*
 * Holds the report's settings, bands and callbacks, and works out the paper and body sizes from
 * them; layout() hands the whole report to a paginator.
 */
#include "Report.h"

#include "ReportPaginator.h"
#include "ReportUnits.h"

Report::Report() = default;
Report::~Report() = default;

QSizeF Report::paperSize() const {
    // QPageLayout swaps the sides for landscape, so A4 becomes 297 x 210 mm. The margins stay zero
    // here and are taken off in bodySize().
    const QPageLayout page(m_pageSize, m_orientation, QMarginsF());
    const QSizeF mm = page.fullRect(QPageLayout::Millimeter).size();
    return {ReportUnits::fromMillimetres(mm.width()), ReportUnits::fromMillimetres(mm.height())};
}

QSizeF Report::bodySize() const {
    const QSizeF paper = paperSize();
    const double scale = m_scalePercent / 100.0;
    const double width =
        paper.width() - ReportUnits::fromMillimetres(m_marginsMm.left() + m_marginsMm.right());
    const double height =
        paper.height() - ReportUnits::fromMillimetres(m_marginsMm.top() + m_marginsMm.bottom());
    // A smaller scale leaves more design room: 190 mm between the margins at 90% gives about 211
    // mm. A scale of zero or less gives an invalid size instead of a division by zero.
    return scale > 0 ? QSizeF(width / scale, height / scale) : QSizeF();
}

ReportBand &Report::addBand(BandKind kind, double height, const QString &name) {
    // Each band has its own allocation, so references returned earlier stay valid when the vector
    // grows.
    m_bands.push_back(std::make_unique<ReportBand>(kind, height, name));
    return *m_bands.back();
}

ReportBand *Report::band(const QString &name) const {
    // With repeated names the first band added wins.
    for (const auto &b : m_bands)
        if (b->name() == name)
            return b.get();
    return nullptr;
}

void Report::setRows(std::function<int()> rowCount, std::function<void(int)> prepareRow) {
    m_rowCount = std::move(rowCount);
    m_prepareRow = std::move(prepareRow);
}

void Report::setWatermark(const QImage &image, double opacity, WatermarkPlacement placement,
                          ReportImage::Mode mode) {
    m_watermark = image;
    m_watermarkOpacity = opacity;
    m_watermarkPlacement = std::move(placement);
    m_watermarkMode = mode;
}

ReportLayout Report::layout() {
    return ReportPaginator(*this).run();
}
