/*
 * Fills pages from top to bottom with copies of the report's bands. Each band is measured first,
 * which clones and arranges its elements, and then placed at m_y, which moves down towards
 * m_bottom, where the footers begin. A band that does not fit closes the page and opens another,
 * with headers placed and footers measured before more content goes in. Paper rectangles and texts
 * are filled in last, when the page count is known. One object serves one run, since the layout is
 * moved out at the end.
 */
#include "ReportPaginator.h"

#include "EReportError.h"
#include "Report.h"
#include "ReportUnits.h"

#include <algorithm>

namespace {

// Positions are sums of fractional units; a band that is exactly as tall as the room left fits.
const double kTolerance = 0.001;

} // namespace

ReportPaginator::ReportPaginator(Report &report) : m_report(report) {}

std::vector<ReportBand *> ReportPaginator::bandsOf(BandKind kind) const {
    std::vector<ReportBand *> out;
    for (const auto &band : m_report.m_bands)
        if (band->kind() == kind)
            out.push_back(band.get());
    return out;
}

ReportLayout ReportPaginator::run() {
    const double scale = m_report.scalePercent() / 100.0;
    if (scale <= 0)
        throw EReportError(
            QStringLiteral("Escala do relatório inválida: %1%").arg(m_report.scalePercent()));
    const QSizeF body = m_report.bodySize();
    if (body.width() <= 0 || body.height() <= 0)
        throw EReportError(QStringLiteral("As margens do relatório não deixam espaço na página"));
    const QMarginsF &mm = m_report.marginsMillimetres();
    const QMarginsF units(
        ReportUnits::fromMillimetres(mm.left()), ReportUnits::fromMillimetres(mm.top()),
        ReportUnits::fromMillimetres(mm.right()), ReportUnits::fromMillimetres(mm.bottom()));
    // The page layout gets zero margins because the report's own are kept in ReportLayout, and
    // toPaper() adds them there.
    m_layout = ReportLayout(QPageLayout(m_report.pageSize(), m_report.orientation(), QMarginsF()),
                            units, scale);
    m_layout.setWatermark(m_report.m_watermark, m_report.m_watermarkOpacity,
                          m_report.m_watermarkMode);
    m_bodyHeight = body.height();

    // Without a row counter the detail bands print once, as row 0. A count of 0 skips them but
    // still gives a page with titles and summaries.
    const int rows = m_report.m_rowCount ? m_report.m_rowCount() : 1;
    startPage();
    for (ReportBand *band : bandsOf(BandKind::Title))
        placeFlowBand(*band, -1);
    // Set only after the titles, so that a page break among them brings no column headers; from
    // here on newPage() repeats the headers.
    m_inBody = true;
    placeColumnHeaders();
    const std::vector<ReportBand *> details = bandsOf(BandKind::Detail);
    for (int row = 0; row < rows; ++row) {
        // The row must be prepared before its bands are measured, because measure() copies the
        // elements as they stand at that moment.
        if (m_report.m_prepareRow)
            m_report.m_prepareRow(row);
        for (ReportBand *band : details)
            placeFlowBand(*band, row);
    }
    for (ReportBand *band : bandsOf(BandKind::Summary))
        placeFlowBand(*band, -1);
    // newPage() closes the earlier pages; the last one gets its footers here, before the pages are
    // resolved.
    finishPage();
    resolvePages();
    return std::move(m_layout);
}

// Works on clones, so the report's elements keep their design geometry for the next row or page.
// Suppose a band of height 20 has a top-anchored text ending at 15 that ends at 27 once arranged.
// Growth is 12 and the band becomes 32 high; a bottom-anchored element at 16 moves to 28, and a
// stretched one 20 high becomes 32.
ReportPaginator::Measured ReportPaginator::measure(ReportBand &band) const {
    Measured m;
    m.band = &band;
    // Starting from 0 means that content shorter than designed never shrinks the band.
    double growth = 0;
    for (const auto &element : band.elements()) {
        if (!element->isVisible())
            continue;
        std::shared_ptr<ReportElement> copy = element->clone();
        copy->arrange();
        if (element->anchor() == ReportElement::Anchor::Top) {
            const double grew = copy->geometry().bottom() - element->geometry().bottom();
            // For example, in a fixed band of height 20, an element with top 5 and design height
            // 10 that grew to 30 is set to max(10, 15) = 15.
            if (band.autoStretch())
                growth = std::max(growth, grew);
            else if (grew > 0)
                // Without auto-stretch the content may use the band's room but not run out of it.
                copy->setHeight(
                    std::max(element->geometry().height(), band.height() - copy->geometry().top()));
        }
        m.elements.push_back(std::move(copy));
    }
    // A second pass, because the growth is known only when all top-anchored elements have been
    // arranged.
    for (const auto &copy : m.elements) {
        if (copy->anchor() == ReportElement::Anchor::Bottom)
            copy->setTop(copy->geometry().top() + growth);
        else if (copy->anchor() == ReportElement::Anchor::Stretch)
            copy->setHeight(copy->geometry().height() + growth);
    }
    m.height = band.height() + growth;
    return m;
}

// Takes top and height in body design units and appends to the last page. The element copies move
// into the layout, so a Measured can be placed only once. Their rect, text and point size stay
// unset until resolvePages().
void ReportPaginator::place(Measured &measured, double top, double height, bool clipped, int row) {
    PlacedBand placed;
    placed.kind = measured.band->kind();
    placed.name = measured.band->name();
    const QRectF paper = m_layout.toPaper(QRectF(0, top, 0, height));
    placed.top = paper.top();
    placed.height = paper.height();
    placed.clipped = clipped;
    placed.row = row;
    for (auto &element : measured.elements) {
        // From band to body coordinates, still unscaled: the renderer applies margins and scale
        // when it paints.
        element->setTop(element->geometry().top() + top);
        PlacedElement pe;
        pe.element = std::move(element);
        placed.elements.push_back(std::move(pe));
    }
    measured.elements.clear();
    m_layout.pages().back().bands.push_back(std::move(placed));
}

void ReportPaginator::startPage() {
    ReportPage page;
    // pageNumber() is the number of pages so far, so the first page gets 1. The page must be added
    // before the bands below ask shouldPrint() or are placed.
    page.number = pageNumber() + 1;
    m_layout.pages().push_back(std::move(page));
    m_y = 0;
    m_pageHasFlow = false;
    for (ReportBand *band : bandsOf(BandKind::PageHeader)) {
        if (!band->shouldPrint(pageNumber()))
            continue;
        Measured m = measure(*band);
        place(m, m_y, m.height, false, -1);
        m_y += m.height;
    }
    // Footers are decided and measured as the page starts, because the body must know where they
    // begin.
    m_footers.clear();
    double footerHeight = 0;
    for (ReportBand *band : bandsOf(BandKind::PageFooter)) {
        if (!band->shouldPrint(pageNumber()))
            continue;
        m_footers.push_back(measure(*band));
        footerHeight += m_footers.back().height;
    }
    // With a body of 1000 and footers of 30 and 20, content ends at 950.
    m_bottom = m_bodyHeight - footerHeight;
}

// The footers were copied when the page began, so they show what their elements held then, apart
// from what resolvePage() sets later.
void ReportPaginator::finishPage() {
    double y = m_bottom;
    for (Measured &m : m_footers) {
        place(m, y, m.height, false, -1);
        y += m.height;
    }
    m_footers.clear();
}

void ReportPaginator::newPage() {
    finishPage();
    startPage();
    if (m_inBody)
        placeColumnHeaders();
}

void ReportPaginator::placeColumnHeaders() {
    for (ReportBand *band : bandsOf(BandKind::ColumnHeader)) {
        if (!band->shouldPrint(pageNumber()))
            continue;
        Measured m = measure(*band);
        place(m, m_y, m.height, false, -1);
        m_y += m.height;
    }
}

void ReportPaginator::placeFlowBand(ReportBand &band, int row) {
    if (!band.shouldPrint(pageNumber()))
        return;
    // On a page without flow bands the request is already met; breaking again would leave a page
    // with no content.
    if (band.startsNewPage() && m_pageHasFlow) {
        newPage();
        if (!band.shouldPrint(pageNumber()))
            return;
    }
    Measured m = measure(band);
    if (m_y + m.height > m_bottom + kTolerance) {
        // Such a band is dropped, not carried over to the next page.
        if (band.printsOnlyWhenFits())
            return;
        if (m_pageHasFlow) {
            newPage();
            // The page number changed: the band's own rules decide again.
            if (!band.shouldPrint(pageNumber()))
                return;
            m = measure(band);
        }
    }
    if (m_bottom - m_y <= kTolerance)
        throw EReportError(
            QStringLiteral("Cabeçalhos e rodapés ocupam toda a página %1 do relatório: "
                           "não há espaço para o conteúdo")
                .arg(pageNumber()));
    // A band taller than a whole page body cannot move anywhere better: it is cut at the body's
    // bottom.
    const bool clipped = m_y + m.height > m_bottom + kTolerance;
    // With m_y at 100 and m_bottom at 950, a band of height 1000 is placed 850 high and marked
    // clipped.
    const double height = clipped ? m_bottom - m_y : m.height;
    place(m, m_y, height, clipped, row);
    m_y += height;
    m_pageHasFlow = true;
}

void ReportPaginator::resolvePages() {
    const int count = m_layout.pageCount();
    for (ReportPage &page : m_layout.pages()) {
        for (PlacedBand &band : page.bands) {
            for (PlacedElement &pe : band.elements) {
                // The copies were created non-const in measure() and belong to this layout alone
                // at this point, so they may still be changed.
                auto element = std::const_pointer_cast<ReportElement>(pe.element);
                if (element->dependsOnPage())
                    element->resolvePage(page.number, count);
                // Read after resolvePage(), so that the stored values describe the final text.
                pe.rect = m_layout.toPaper(element->geometry());
                pe.text = element->text();
                pe.pointSize = element->drawnPointSize() * m_layout.scale();
            }
        }
        // Called once the page's bands are complete, so the callback can position the watermark by
        // them.
        if (m_report.m_watermarkPlacement && !m_layout.watermark().isNull())
            page.watermarkRect = m_report.m_watermarkPlacement(page, m_layout);
    }
}
