// How long the report engine takes for a long invoice: 1000 detail rows of DANFE-like item boxes,
// laid out and written as PDF. Run with QT_QPA_PLATFORM=offscreen.
#include "Report.h"
#include "ReportBarcode.h"
#include "ReportFrame.h"
#include "ReportLabel.h"
#include "ReportPdfWriter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// Item columns of a portrait DANFE: left edges and widths in units.
const double kColumns[][2] = {{0, 54},   {56, 187}, {243, 39}, {282, 25}, {307, 23},
                              {330, 29}, {359, 45}, {404, 51}, {455, 53}, {508, 46},
                              {554, 55}, {609, 41}, {650, 40}, {690, 24}, {714, 26}};

// The row callback captures this, so an ItemReport has to stay at the address where it was
// constructed for as long as its report is laid out.
struct ItemReport {
    Report report;
    // Points at the detail band's labels in column order: cells[c] belongs to kColumns[c].
    std::vector<ReportLabel *> cells;

    explicit ItemReport(int rows) {
        report.setMarginsMillimetres(QMarginsF(6, 8, 5.1, 8));
        ReportBand &header = report.addBand(BandKind::PageHeader, 60);
        header.add<ReportFrame>(0, 0, 740, 55);
        header.add<ReportBarcode>(435, 5, 298, 40,
                                  QStringLiteral("35240112345678000199550010000000011000000014"));
        header.add<ReportLabel>(8, 18, 258, 32, QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA"))
            .setBold(true);
        // The text depends on the page and the page count, so a function supplies it: page 2 of 7
        // reads "fl. 2/7".
        header.add<ReportLabel>(300, 40, 100, 12).setPageText([](int page, int count) {
            return QStringLiteral("fl. %1/%2").arg(page).arg(count);
        });
        ReportBand &columns = report.addBand(BandKind::ColumnHeader, 17);
        columns.add<ReportFrame>(0, 0, 740, 17, ReportFrame::Border::None)
            .setFillColor(QColor(0xE5, 0xE5, 0xE5));
        ReportBand &detail = report.addBand(BandKind::Detail, 12);
        detail.add<ReportFrame>(0, 0, 740, 12);
        for (const auto &column : kColumns) {
            // Each label is inset one unit on both sides of its column: {56, 187} gives a label at
            // 57 that is 185 wide.
            ReportLabel &cell = detail.add<ReportLabel>(column[0] + 1, 1, column[1] - 2, 11);
            cell.setShrinkToFit(5, 1);
            cells.push_back(&cell);
        }
        // The count is captured by value because the parameter is gone once the constructor
        // returns.
        report.setRows([rows] { return rows; },
                       [this](int row) {
                           // The same labels are refilled for each row. Column 1 gets a product
                           // text and the others a number that varies with row and column: row 2,
                           // column 3 gives 2 * 17.25 + 3 = "37.50".
                           for (std::size_t c = 0; c < cells.size(); ++c)
                               cells[c]->setText(
                                   c == 1 ? QStringLiteral("PRODUTO DE DEMONSTRAÇÃO %1").arg(row)
                                          : QString::number(row * 17.25 + c, 'f', 2));
                       });
    }
};

void BM_Layout1000Rows(benchmark::State &state) {
    // Built ahead of the loop, so that only the layout is timed.
    ItemReport items(1000);
    for (auto _ : state) {
        ReportLayout layout = items.report.layout();
        benchmark::DoNotOptimize(layout.pageCount());
    }
}
BENCHMARK(BM_Layout1000Rows)->Unit(benchmark::kMillisecond);

void BM_Pdf1000Rows(benchmark::State &state) {
    ItemReport items(1000);
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        // The layout is part of the timed work here, so the cost of the PDF alone is roughly this
        // result less that of BM_Layout1000Rows.
        const ReportLayout layout = items.report.layout();
        pages = layout.pageCount();
        bytes = ReportPdfWriter::toByteArray({layout},
                                             PdfMetadata{QStringLiteral("Bench"), {}, {}, {}, {}})
                    .size();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_Pdf1000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Has to come before the QGuiApplication, whose constructor picks the platform. A platform
    // already set is kept; unset or empty becomes offscreen.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
