#pragma once
// A report after pagination: its pages, each with the bands placed on it and their elements (copies
// taken at layout time, so that the layout can be drawn any number of times and outlives the
// report). Geometry is given in report units (1/96 inch) from the paper's top-left corner, margins
// and scale applied, so that tests can check the layout without pixels. Copies share the element
// copies; value type; throws nothing.
#include "ReportBand.h"
#include "ReportImage.h"

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <memory>
#include <vector>

struct PlacedElement {
    QRectF rect;          // on the paper, report units
    QString text;         // the text as printed (page numbers resolved); empty for graphics
    double pointSize = 0; // the drawn font size after fitting; 0 for graphics
    std::shared_ptr<const ReportElement> element; // positioned in the page body, design units
};

struct PlacedBand {
    BandKind kind = BandKind::Detail;
    QString name;
    double top = 0;       // on the paper, report units
    double height = 0;    // as placed (after growth), report units
    bool clipped = false; // taller than a whole page body: cut at the body's bottom
    int row = -1;         // the data row of a detail band, else -1
    std::vector<PlacedElement> elements;
};

struct ReportPage {
    int number = 0; // 1-based, restarting with each report
    std::vector<PlacedBand> bands;
    QRectF watermarkRect; // on the paper; empty when the page has no watermark

    // The first band with this name, or nullptr.
    const PlacedBand *band(const QString &name) const;
    // Every band of the kind, in placement order.
    std::vector<const PlacedBand *> bandsOf(BandKind kind) const;
};

class ReportLayout {
public:
    ReportLayout() = default;
    ReportLayout(const QPageLayout &pageLayout, const QMarginsF &marginsUnits, double scale);

    const QPageLayout &pageLayout() const { return m_pageLayout; }
    QSizeF paperSize() const;                              // report units, as oriented
    const QMarginsF &margins() const { return m_margins; } // report units
    double scale() const { return m_scale; }               // 1 = design size

    const std::vector<ReportPage> &pages() const { return m_pages; }
    std::vector<ReportPage> &pages() { return m_pages; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }

    const QImage &watermark() const { return m_watermark; }
    double watermarkOpacity() const { return m_watermarkOpacity; }
    ReportImage::Mode watermarkMode() const { return m_watermarkMode; }
    void setWatermark(const QImage &image, double opacity, ReportImage::Mode mode);

    // The paper rectangle of a rectangle given in the page body's design units.
    QRectF toPaper(const QRectF &bodyRect) const;

private:
    QPageLayout m_pageLayout;
    QMarginsF m_margins;
    double m_scale = 1;
    std::vector<ReportPage> m_pages;
    QImage m_watermark;
    double m_watermarkOpacity = 1;
    ReportImage::Mode m_watermarkMode = ReportImage::Mode::Stretch;
};
