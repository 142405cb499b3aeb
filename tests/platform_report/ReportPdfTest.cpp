/*
 * Checks PDF output from the outside: reports are laid out, written as PDF, and read back with the
 * command-line tools pdftotext, pdfinfo and pdffonts. A shared builder supplies a two-page report,
 * and one metadata constant serves all writes. The tests cover writing to a named file, to an open
 * device with two reports chained into one job, and targets or jobs that must be refused. The
 * tools have to be installed, because a tool that can't run makes the text checks fail.
 */
#include "EReportError.h"
#include "QStringPrinter.h"
#include "Report.h"
#include "ReportLabel.h"
#include "ReportPdfWriter.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the tool's standard output. On a time-out (60000 ms), a failed start or a non-zero exit
// it returns a "<... failed: ...>" text instead, so the caller's contains() check fails and, where
// it prints the text, shows the reason.
QString run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Two pages: 60 detail rows of 20 units under a header with the page counter.
std::unique_ptr<Report>
twoPageReport(QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    // With 8 mm above and below, a portrait A4 body is 281 mm, about 1062 units. Less the 40-unit
    // header that leaves room for 51 rows of 20, so 9 go to page 2. Landscape holds fewer, about
    // 34, yet 60 rows still need just two pages.
    auto report = std::make_unique<Report>();
    report->setOrientation(orientation);
    report->setMarginsMillimetres(QMarginsF(5, 8, 5, 8));
    ReportBand &header = report->addBand(BandKind::PageHeader, 40);
    header.add<ReportLabel>(0, 0, 400, 20, QStringLiteral("DANFE - NOTA FISCAL ELETRÔNICA"))
        .setBold(true);
    header.add<ReportLabel>(0, 20, 200, 20, QStringLiteral("Arial"))
        .setFontFamily(QStringLiteral("Arial"));
    header.add<ReportLabel>(200, 20, 200, 20, QStringLiteral("Courier"))
        .setFontFamily(QStringLiteral("Courier New"));
    header.add<ReportLabel>(500, 0, 200, 20).setPageText([](int page, int count) {
        return QStringLiteral("fl. %1/%2").arg(page).arg(count);
    });
    ReportBand &detail = report->addBand(BandKind::Detail, 20);
    ReportLabel &value = detail.add<ReportLabel>(0, 0, 300, 20);
    // The callback keeps a reference to the label added to the band, so it is usable only while
    // the report lives. Rows count from 0: row 59 prints "Item nº 60 ação".
    report->setRows(
        [] { return 60; },
        [&value](int row) { value.setText(QStringLiteral("Item nº %1 ação").arg(row + 1)); });
    return report;
}

// The first three values are read back as Title, Creator and Keywords; their accents and
// semicolons must survive the writing.
const PdfMetadata kMetadata{
    QStringLiteral("DANFE - Nota fiscal nº 000.000.123"),
    QStringLiteral("Trevix 4.0"),
    QStringLiteral("Número:123; Destinatário: José Araújo; Valor total: 1.234,56"),
    {},
    {}};

} // namespace

// Texts missing or garbled in the PDF (fonts, accents), the page counter unresolved, or metadata
// not written.
TEST(ReportPdf, FileHoldsTextsAndDocumentInformation) {
    auto report = twoPageReport();
    const ReportLayout layout = report->layout();
    ASSERT_EQ(layout.pageCount(), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("danfe.pdf"));
    ReportPdfWriter::writeFile({layout}, file, kMetadata);

    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // The first and last rows and both page counters show that neither page was lost.
    for (const QString &expected :
         {QStringLiteral("DANFE - NOTA FISCAL ELETRÔNICA"), QStringLiteral("fl. 1/2"),
          QStringLiteral("fl. 2/2"), QStringLiteral("Item nº 1 ação"),
          QStringLiteral("Item nº 60 ação")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();

    const QString info = run(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Title:\\s+DANFE - Nota fiscal nº 000.000.123\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(
        "Keywords:\\s+Número:123; Destinatário: José Araújo; Valor total: 1.234,56\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Trevix 4.0\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\n"))));
    // A4 is 595.28 x 841.89 points; the pattern wants the height as 842, with optional decimals.
    EXPECT_TRUE(info.contains(QRegularExpression(
        QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    // The designer's families come out as their Liberation faces, embedded.
    const QString fonts = run(QStringLiteral("pdffonts"), {file});
    // Searched as substrings because pdffonts puts a subset tag before the name of a subsetted
    // font.
    for (const char *face :
         {"LiberationSerif-Bold", "LiberationSerif", "LiberationSans", "LiberationMono"})
        EXPECT_TRUE(fonts.contains(QLatin1String(face))) << face << "\n" << fonts.toStdString();
}

// A stream job of several reports losing the second report's paper or restarting the wrong counter.
TEST(ReportPdf, StreamWithChainedReports) {
    auto portrait = twoPageReport();
    auto landscape = twoPageReport(QPageLayout::Landscape);
    const std::vector<ReportLayout> job{portrait->layout(), landscape->layout()};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ReportPdfWriter::write(job, buffer, kMetadata);
    buffer.close();
    ASSERT_TRUE(bytes.startsWith("%PDF-"));

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("job.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes; pdfinfo could otherwise read a truncated file.
    file.close();
    // Given a page range, pdfinfo prints a size line for each page instead of a single one.
    const QString info = run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("4"), file.fileName()});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+595(\\.\\d+)? x 842"))));
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page\\s+3 size:\\s+842(\\.\\d+)? x 595"))))
        << info.toStdString();
    const QString page3 = run(QStringLiteral("pdftotext"),
                              {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"),
                               QStringLiteral("3"), file.fileName(), QStringLiteral("-")});
    // Page 3 of the job is the landscape report's first, so its counter restarts at "fl. 1/2" and
    // does not read "fl. 3/4".
    EXPECT_TRUE(page3.contains(QStringLiteral("fl. 1/2"))) << page3.toStdString();
}

// A failed write reported as success, or a half-written file left under the final name.
TEST(ReportPdf, UnwritableTargetThrowsAndLeavesNoFile) {
    auto report = twoPageReport();
    const ReportLayout layout = report->layout();
    QTemporaryDir dir;
    // QTemporaryDir creates only its own folder, so the parents of this path don't exist.
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/x.pdf"));
    EXPECT_THROW(ReportPdfWriter::writeFile({layout}, missingFolder, kMetadata), EReportError);
    EXPECT_FALSE(QFile::exists(missingFolder));

    // Never opened, so the device can't take any bytes.
    QBuffer closed;
    EXPECT_THROW(ReportPdfWriter::write({layout}, closed, kMetadata), EReportError);
    // A job without a single layout is refused too.
    EXPECT_THROW(ReportPdfWriter::toByteArray({}, kMetadata), EReportError);
}
