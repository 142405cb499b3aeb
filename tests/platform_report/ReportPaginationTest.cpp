#include "EReportError.h"
#include "QStringPrinter.h"
#include "Report.h"
#include "ReportFrame.h"
#include "ReportLabel.h"
#include "ReportUnits.h"

#include <gtest/gtest.h>

namespace {

// A4 portrait with 10 mm margins; the footer takes what the body has beyond 1000 units, so that a
// page has a 100-unit header and exactly 900 units for its body, 18 detail rows of 50.
struct SimpleReport {
    Report report;
    ReportBand *header = nullptr;
    ReportBand *detail = nullptr;
    ReportBand *footer = nullptr;
    ReportLabel *value = nullptr;
    std::vector<QString> rows;

    explicit SimpleReport(int rowCount) {
        report.setMarginsMillimetres(QMarginsF(10, 10, 10, 10));
        header = &report.addBand(BandKind::PageHeader, 100, QStringLiteral("header"));
        header->add<ReportLabel>(0, 0, 300, 20, QStringLiteral("CABEÇALHO"));
        detail = &report.addBand(BandKind::Detail, 50, QStringLiteral("detail"));
        value = &detail->add<ReportLabel>(0, 0, 300, 20);
        footer = &report.addBand(BandKind::PageFooter, report.bodySize().height() - 1000,
                                 QStringLiteral("footer"));
        footer->add<ReportLabel>(0, 0, 300, 20).setPageText([](int page, int count) {
            return QStringLiteral("página %1/%2").arg(page).arg(count);
        });
        for (int i = 0; i < rowCount; ++i)
            rows.push_back(QStringLiteral("linha %1").arg(i + 1));
        report.setRows([this] { return static_cast<int>(rows.size()); },
                       [this](int row) { value->setText(rows[static_cast<std::size_t>(row)]); });
    }
};

const double kTopMargin = ReportUnits::fromMillimetres(10);

} // namespace

// Page header not repeated, footer texts without the final page count, or rows lost at a page
// break.
TEST(ReportPagination, RepeatsHeaderAndFooterAndNumbersPages) {
    SimpleReport r(40);
    const ReportLayout layout = r.report.layout();
    ASSERT_EQ(layout.pageCount(), 3);
    int rowsSeen = 0;
    for (const ReportPage &page : layout.pages()) {
        const PlacedBand *header = page.band(QStringLiteral("header"));
        ASSERT_NE(header, nullptr) << "page " << page.number;
        EXPECT_NEAR(header->top, kTopMargin, 1e-6);
        EXPECT_EQ(header->elements.at(0).text, QStringLiteral("CABEÇALHO"));
        const PlacedBand *footer = page.band(QStringLiteral("footer"));
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->elements.at(0).text, QStringLiteral("página %1/3").arg(page.number));
        EXPECT_NEAR(footer->top + footer->height,
                    layout.paperSize().height() - ReportUnits::fromMillimetres(10), 1e-6);
        for (const PlacedBand *detail : page.bandsOf(BandKind::Detail)) {
            EXPECT_EQ(detail->row, rowsSeen);
            EXPECT_EQ(detail->elements.at(0).text, QStringLiteral("linha %1").arg(rowsSeen + 1));
            EXPECT_LE(detail->top + detail->height, footer->top + 1e-6);
            ++rowsSeen;
        }
    }
    EXPECT_EQ(layout.pages()[0].bandsOf(BandKind::Detail).size(), 18u);
    EXPECT_EQ(layout.pages()[2].bandsOf(BandKind::Detail).size(), 4u);
    EXPECT_EQ(rowsSeen, 40);
}

// Titles printed on every page, column headers missing after a break, or a summary that does not
// move when full.
TEST(ReportPagination, TitleOnceColumnHeaderEveryPageSummaryMovesWhenFull) {
    // Page 1: title 100 + column header 50 leave room for 15 rows; page 2: 17 rows; the summary
    // finds page 2 full.
    SimpleReport r(32);
    r.report.addBand(BandKind::Title, 100, QStringLiteral("title"));
    r.report.addBand(BandKind::ColumnHeader, 50, QStringLiteral("columns"));
    r.report.addBand(BandKind::Summary, 60, QStringLiteral("summary"));
    const ReportLayout layout = r.report.layout();
    ASSERT_EQ(layout.pageCount(), 3);
    EXPECT_EQ(layout.pages()[0].bandsOf(BandKind::Title).size(), 1u);
    EXPECT_EQ(layout.pages()[1].bandsOf(BandKind::Title).size(), 0u);
    for (const ReportPage &page : layout.pages())
        EXPECT_NE(page.band(QStringLiteral("columns")), nullptr) << "page " << page.number;
    EXPECT_EQ(layout.pages()[0].bandsOf(BandKind::Detail).size(), 15u);
    EXPECT_EQ(layout.pages()[1].bandsOf(BandKind::Detail).size(), 17u);
    EXPECT_EQ(layout.pages()[2].bandsOf(BandKind::Detail).size(), 0u);
    ASSERT_NE(layout.pages()[2].band(QStringLiteral("summary")), nullptr);
    // The column header comes straight after the page header on later pages.
    EXPECT_NEAR(layout.pages()[1].band(QStringLiteral("columns"))->top, kTopMargin + 100, 1e-6);
}

// A per-page rule ignored, or footer room reserved on pages where the footer does not print.
TEST(ReportPagination, BeforePrintDecidesPerPage) {
    SimpleReport r(40);
    std::vector<int> footerPages;
    r.footer->setBeforePrint([&footerPages](ReportBand &, int page) {
        footerPages.push_back(page);
        return page == 1;
    });
    r.header->setBeforePrint([](ReportBand &band, int page) {
        static_cast<ReportLabel &>(*band.elements().at(0)).setText(QStringLiteral("P%1").arg(page));
        return true;
    });
    const ReportLayout layout = r.report.layout();
    ASSERT_EQ(layout.pageCount(), 3);
    EXPECT_EQ(footerPages, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(layout.pages()[0].band(QStringLiteral("footer")), nullptr);
    EXPECT_EQ(layout.pages()[1].band(QStringLiteral("footer")), nullptr);
    EXPECT_EQ(layout.pages()[2].band(QStringLiteral("header"))->elements.at(0).text,
              QStringLiteral("P3"));
    // Without the footer page 2 has about 47 units more: still 18 rows, the 19th needs 50.
    EXPECT_EQ(layout.pages()[1].bandsOf(BandKind::Detail).size(), 18u);
    const PlacedBand *last = layout.pages()[1].bandsOf(BandKind::Detail).back();
    EXPECT_NEAR(last->top + last->height, kTopMargin + 1000, 1e-6);
}

// A stretching band that keeps its design height (text cut or overlapping the next band), or a
// frame and a bottom-anchored line that stay where they were.
TEST(ReportPagination, AutoStretchBandGrowsWithItsText) {
    Report report;
    ReportBand &band = report.addBand(BandKind::Title, 40, QStringLiteral("memo"));
    band.setAutoStretch(true);
    ReportLabel &memo = band.add<ReportLabel>(5, 5, 200, 15);
    memo.setWordWrap(true);
    memo.setAutoStretch(true);
    memo.setText(
        QStringLiteral("primeira linha\nsegunda linha\nterceira linha\nquarta linha\nquinta"));
    auto &frame = band.add<ReportFrame>(0, 0, 210, 40);
    frame.setAnchor(ReportElement::Anchor::Stretch);
    auto &under = band.add<ReportLabel>(0, 30, 210, 10, QStringLiteral("rodapé"));
    under.setAnchor(ReportElement::Anchor::Bottom);
    report.addBand(BandKind::Title, 20, QStringLiteral("next"));

    const ReportLayout layout = report.layout();
    const PlacedBand *placed = layout.pages()[0].band(QStringLiteral("memo"));
    ASSERT_NE(placed, nullptr);
    const double memoHeight = placed->elements[0].rect.height();
    // Five lines of 8-point Liberation Serif are about 12 units each; the band grows by what the
    // memo grew.
    EXPECT_GT(memoHeight, 5 * 8.0);
    EXPECT_NEAR(placed->height, 40 + (memoHeight - 15), 1e-6);
    EXPECT_NEAR(placed->elements[1].rect.height(), placed->height, 1e-6);
    EXPECT_NEAR(placed->elements[2].rect.bottom(), placed->top + placed->height, 1e-6);
    EXPECT_NEAR(layout.pages()[0].band(QStringLiteral("next"))->top, placed->top + placed->height,
                1e-6);
}

// A band that should print only where it fits moved to a new page; a forced break ignored or making
// an empty page.
TEST(ReportPagination, OnlyWhenFitsAndForcedNewPage) {
    SimpleReport r(18); // fills page 1 exactly
    ReportBand &optional = r.report.addBand(BandKind::Summary, 10, QStringLiteral("optional"));
    optional.setPrintsOnlyWhenFits(true);
    ReportBand &continuation =
        r.report.addBand(BandKind::Summary, 10, QStringLiteral("continuation"));
    continuation.setStartsNewPage(true);
    ReportLayout layout = r.report.layout();
    ASSERT_EQ(layout.pageCount(), 2);
    EXPECT_EQ(layout.pages()[0].band(QStringLiteral("optional")), nullptr);
    EXPECT_EQ(layout.pages()[1].band(QStringLiteral("optional")), nullptr);
    EXPECT_NE(layout.pages()[1].band(QStringLiteral("continuation")), nullptr);

    // With room left the optional band prints; the forced break still starts page 2, and only once.
    r.rows.pop_back();
    layout = r.report.layout();
    ASSERT_EQ(layout.pageCount(), 2);
    EXPECT_NE(layout.pages()[0].band(QStringLiteral("optional")), nullptr);
    EXPECT_EQ(layout.pages()[1].bandsOf(BandKind::Summary).size(), 1u);
}

// A band taller than a page body sending pagination into an endless loop of empty pages.
TEST(ReportPagination, BandTallerThanPageIsCutNotLooped) {
    SimpleReport r(1);
    r.report.addBand(BandKind::Summary, 5000, QStringLiteral("huge"));
    const ReportLayout layout = r.report.layout();
    ASSERT_EQ(layout.pageCount(), 2);
    const PlacedBand *huge = layout.pages()[1].band(QStringLiteral("huge"));
    ASSERT_NE(huge, nullptr);
    EXPECT_TRUE(huge->clipped);
    EXPECT_NEAR(huge->height, 900, 1e-6);
}

// Bad paper settings accepted (a negative body) or headers that fill the page making pages forever.
TEST(ReportPagination, RejectsLayoutsWithoutRoom) {
    Report margins;
    margins.setMarginsMillimetres(QMarginsF(10, 150, 10, 150));
    EXPECT_THROW(margins.layout(), EReportError);

    SimpleReport r(3);
    r.header->setHeight(1000);
    EXPECT_THROW(r.report.layout(), EReportError);
}

// A scale that shrinks the drawing but not the pagination (or the other way round).
TEST(ReportPagination, ScaleAppliesToGeometryAndRoom) {
    SimpleReport r(40);
    r.report.setScalePercent(50);
    const ReportLayout layout = r.report.layout();
    // The body is now twice as tall in design units (about 2094), less header and footer: 38 rows
    // on page 1.
    ASSERT_EQ(layout.pageCount(), 2);
    EXPECT_EQ(layout.pages()[0].bandsOf(BandKind::Detail).size(), 38u);
    const PlacedBand *first = layout.pages()[0].bandsOf(BandKind::Detail).front();
    EXPECT_NEAR(first->top, kTopMargin + 50, 1e-6);
    EXPECT_NEAR(first->height, 25, 1e-6);
    EXPECT_NEAR(first->elements[0].rect.width(), 150, 1e-6);
}

// Landscape paper not swapping width and height.
TEST(ReportPagination, LandscapePaper) {
    Report report;
    report.setOrientation(QPageLayout::Landscape);
    EXPECT_NEAR(report.paperSize().width(), ReportUnits::fromMillimetres(297), 0.01);
    EXPECT_NEAR(report.paperSize().height(), ReportUnits::fromMillimetres(210), 0.01);
    report.addBand(BandKind::Title, 10);
    EXPECT_EQ(report.layout().pageLayout().orientation(), QPageLayout::Landscape);
}
