#pragma once
// A banded report: paper (size, orientation, margins in millimetres), a scale, bands by kind and
// the rows that drive its detail bands. layout() paginates it into a ReportLayout, which the
// renderer, the PDF writer and the printer draw. The report owns its bands (and they their
// elements); the callers keep references to change texts in the row and before-print callbacks.
// layout() throws EReportError when the margins leave no page body or headers and footers leave no
// room for the body's bands; exceptions of the callbacks pass through.
#include "ReportBand.h"
#include "ReportImage.h"
#include "ReportLayout.h"

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <memory>
#include <vector>

class Report {
public:
    // Where a page's watermark goes, in paper units (ReportLayout::toPaper converts body design
    // units); an empty rectangle leaves the page without it. The page's bands are already placed.
    using WatermarkPlacement =
        std::function<QRectF(const ReportPage &page, const ReportLayout &layout)>;

    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // A4 portrait by default.
    const QPageSize &pageSize() const { return m_pageSize; }
    void setPageSize(const QPageSize &size) { m_pageSize = size; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    // Left, top, right, bottom in millimetres.
    const QMarginsF &marginsMillimetres() const { return m_marginsMm; }
    void setMarginsMillimetres(const QMarginsF &margins) { m_marginsMm = margins; }
    // 100 draws the design at its size; 90 makes everything (geometry, fonts, lines) 10% smaller.
    double scalePercent() const { return m_scalePercent; }
    void setScalePercent(double percent) { m_scalePercent = percent; }

    // The paper and the page body (inside the margins) in report units; the body in design units,
    // i.e. divided by the scale, as bands are designed against it.
    QSizeF paperSize() const;
    QSizeF bodySize() const;

    // Bands print in the order they were added within their kind. The report owns them.
    ReportBand &addBand(BandKind kind, double height, const QString &name = {});
    const std::vector<std::unique_ptr<ReportBand>> &bands() const { return m_bands; }
    ReportBand *band(const QString &name) const;

    // The detail bands print once per row; `prepareRow` runs before a row's detail bands, to fill
    // their elements. Without rows set the report has exactly one row.
    void setRows(std::function<int()> rowCount, std::function<void(int row)> prepareRow);

    // An image drawn behind each page's content, translucent, where `placement` puts it.
    void setWatermark(const QImage &image, double opacity, WatermarkPlacement placement,
                      ReportImage::Mode mode = ReportImage::Mode::Stretch);

    // Paginates. Runs the row and before-print callbacks; may be called again after changes.
    ReportLayout layout();

private:
    friend class ReportPaginator;

    QPageSize m_pageSize{QPageSize::A4};
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_marginsMm;
    double m_scalePercent = 100;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    std::function<int()> m_rowCount;
    std::function<void(int)> m_prepareRow;
    QImage m_watermark;
    double m_watermarkOpacity = 1;
    ReportImage::Mode m_watermarkMode = ReportImage::Mode::Stretch;
    WatermarkPlacement m_watermarkPlacement;
};
