/*
 * Builds small reports and sends them through the preview dialog and the printer, then checks page
 * counts and the text of the resulting PDFs. makeReport supplies each report, its layout() gives
 * the pages, and a list of layouts makes one job. Headers and rows print their own numbers, so the
 * text that pdfText extracts shows which pages and rows arrived. The two tests that read text need
 * the pdftotext program.
 */
#include "Report.h"
#include "ReportLabel.h"
#include "ReportPreviewDialog.h"
#include "ReportPrinter.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

std::unique_ptr<Report> makeReport(int rows,
                                   QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    auto report = std::make_unique<Report>();
    report->setOrientation(orientation);
    report->addBand(BandKind::PageHeader, 30)
        .add<ReportLabel>(0, 0, 300, 20)
        .setPageText([](int page, int count) {
            return QStringLiteral("folha %1 de %2").arg(page).arg(count);
        });
    ReportBand &detail = report->addBand(BandKind::Detail, 100);
    // The row callback below holds a reference to this label, so the label must stay in place
    // while the report is laid out. Returning the unique_ptr moves only the pointer, not the
    // report.
    ReportLabel &value = detail.add<ReportLabel>(0, 0, 300, 20);
    // Rows count from 0 and print from 1: with 12 rows, index 11 prints "Linha impressa 12".
    report->setRows(
        [rows] { return rows; },
        [&value](int row) { value.setText(QStringLiteral("Linha impressa %1").arg(row + 1)); });
    return report;
}

// The "-" argument makes pdftotext write to standard output, with a form feed closing each page.
QString pdfText(const QString &file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    // A chained job whose second report is missing from the preview.
    void previewShowsEveryPageOfTheJob() {
        auto first = makeReport(15); // 10 rows of 100 per A4 page: 2 pages
        auto second = makeReport(3, QPageLayout::Landscape);
        const std::vector<ReportLayout> job{first->layout(), second->layout()};
        QCOMPARE(job[0].pageCount(), 2);
        QPrinter printer;
        ReportPreviewDialog dialog(job, &printer,
                                   PdfMetadata{QStringLiteral("DANFE"), {}, {}, {}, {}});
        dialog.show();
        // Two pages from the first report plus one from the second. QTRY_COMPARE keeps handling
        // events while it waits, so the count may settle after show() returns.
        QTRY_COMPARE(dialog.pageCount(), 3);
        QVERIFY(dialog.savePdfAction() != nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("DANFE"));
        dialog.close();
    }

    // The preview's save writing something else than the job (or nothing).
    void saveActionWritesTheJob() {
        // At 10 rows a page, rows 11 and 12 fall on the second page, so finding them proves the
        // job went past page one.
        auto report = makeReport(12);
        QPrinter printer;
        ReportPreviewDialog dialog({report->layout()}, &printer, PdfMetadata{});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("preview.pdf"));
        dialog.savePdf(file);
        const QString text = pdfText(file);
        QVERIFY2(text.contains(QStringLiteral("folha 2 de 2")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Linha impressa 12")));
    }

    // An unknown printer name taking over the job, copies not passed on, or pages lost on the
    // printer (a landscape report in a portrait job among them).
    void printerGetsEveryPageAndIgnoresUnknownNames() {
        auto report = makeReport(12);
        auto landscape = makeReport(1, QPageLayout::Landscape);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        // PDF output lets the test read back what was printed without a real printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        const QString before = printer.printerName();
        ReportPrintOptions options;
        options.printerName = QStringLiteral("Impressora que não existe");
        options.copies = 2;
        ReportPrinter::configure(printer, options);
        QCOMPARE(printer.printerName(), before);
        QCOMPARE(printer.copyCount(), 2);
        QCOMPARE(printer.duplex(), QPrinter::DuplexNone);
        QList<QPair<int, int>> progress;
        ReportPrinter::print(printer, {report->layout(), landscape->layout()},
                             [&progress](int sent, int total) {
                                 progress.append({sent, total});
                             });
        // The progress hears every page of the whole job, not of its first report.
        QCOMPARE(progress, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        const QString text = pdfText(printer.outputFileName());
        QVERIFY2(text.contains(QStringLiteral("folha 1 de 2")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Linha impressa 12")));
        // Two pages of the first report and one of the landscape one; the two copies asked for add
        // no pages here.
        QCOMPARE(text.count(QLatin1Char('\f')), 3); // one form feed per page
        // Page numbers start again with each report of the job.
        QVERIFY(text.contains(QStringLiteral("folha 1 de 1")));
    }
};

// The Q_OBJECT class lives in a .cpp, so its moc output is included after it.
QTEST_MAIN(ReportPreviewTest)
#include "ReportPreviewTest.moc"
