#pragma once
// Pagination of one Report into a ReportLayout: page headers and footers on every page (footers at
// the bottom of the body), titles once, column headers at the top of every page's body, detail
// bands per row, summaries at the end; bands that do not fit move to the next page. Used by
// Report::layout(); lives for one run. Throws EReportError when a page has no room for its body
// (see Report).
#include "ReportLayout.h"

#include <memory>
#include <vector>

class Report;
class ReportBand;

class ReportPaginator {
public:
    explicit ReportPaginator(Report &report);
    ReportLayout run();

private:
    // A band's element copies, arranged for this print, in band coordinates, and the band's height
    // with growth.
    struct Measured {
        ReportBand *band = nullptr;
        std::vector<std::shared_ptr<ReportElement>> elements;
        double height = 0;
    };

    std::vector<ReportBand *> bandsOf(BandKind kind) const;
    Measured measure(ReportBand &band) const;
    void place(Measured &measured, double top, double height, bool clipped, int row);
    void startPage();
    void finishPage();
    void newPage();
    void placeColumnHeaders();
    void placeFlowBand(ReportBand &band, int row);
    int pageNumber() const { return static_cast<int>(m_layout.pages().size()); }
    void resolvePages();

    Report &m_report;
    ReportLayout m_layout;
    double m_bodyHeight = 0;
    double m_y = 0;             // next free position in the body, design units
    double m_bottom = 0;        // where this page's footers begin
    bool m_pageHasFlow = false; // a title, detail or summary band is on this page
    bool m_inBody = false;      // titles are done: new pages get column headers
    std::vector<Measured> m_footers;
};
