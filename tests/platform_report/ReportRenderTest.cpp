#include "Code128C.h"
#include "QStringPrinter.h"
#include "Report.h"
#include "ReportBarcode.h"
#include "ReportFrame.h"
#include "ReportImage.h"
#include "ReportLabel.h"
#include "ReportLine.h"
#include "ReportRenderer.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("35240112345678000199550010000000011000000014");

bool dark(const QImage &image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

int darkPixels(const QImage &image, const QRect &area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += dark(image, x, y) ? 1 : 0;
    return count;
}

} // namespace

// Bars drawn at other widths or places than the encoding says (a barcode that does not scan).
TEST(ReportRender, BarcodeBarsMatchTheModules) {
    Report report;
    ReportBand &band = report.addBand(BandKind::Title, 60);
    // 277 modules of 1 unit centred in 297 units: quiet zones of 10 modules on each side, bars from
    // x = 20.
    band.add<ReportBarcode>(10, 5, 297, 40, kKey);
    const QImage image = ReportRenderer::renderPage(report.layout(), 0, 96);
    const QString modules = Code128C::modules(kKey);
    QString drawn;
    for (int x = 20; x < 20 + modules.size(); ++x)
        drawn += dark(image, x, 25) ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(drawn, modules);
    for (int x = 10; x < 20; ++x)
        EXPECT_FALSE(dark(image, x, 25)) << "quiet zone at " << x;
    EXPECT_FALSE(dark(image, 20, 3)); // above the bars
    EXPECT_TRUE(dark(image, 20, 44)); // bars reach the box's bottom
}

// The drawn code not being the key (checked by an independent decoder when the machine has one).
TEST(ReportRender, BarcodeScansWithZbar) {
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) not installed";
    Report report;
    ReportBand &band = report.addBand(BandKind::Title, 60);
    band.add<ReportBarcode>(10, 5, 298, 40, kKey).setFitToWidth(true);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("code.png"));
    ASSERT_TRUE(ReportRenderer::renderPage(report.layout(), 0, 300).save(png));
    QProcess process;
    process.start(zbar, {QStringLiteral("--quiet"), QStringLiteral("-Scode128.enable"), png});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
              QStringLiteral("CODE-128:") + kKey);
}

// Borders drawn on sides not asked for, a fill missing, or a watermark painted opaque over the
// content.
TEST(ReportRender, FramesFillsAndWatermark) {
    Report report;
    ReportBand &band = report.addBand(BandKind::Title, 200);
    auto &box = band.add<ReportFrame>(20, 20, 100, 50,
                                      ReportFrame::Border::Top | ReportFrame::Border::Left);
    box.setLineWidth(2);
    band.add<ReportFrame>(150, 20, 100, 50, ReportFrame::Border::None)
        .setFillColor(QColor(0xE5, 0xE5, 0xE5));
    QImage black(10, 10, QImage::Format_RGB32);
    black.fill(Qt::black);
    report.setWatermark(black, 0.25, [](const ReportPage &, const ReportLayout &) {
        return QRectF(300, 20, 100, 100);
    });
    const ReportLayout layout = report.layout();
    EXPECT_EQ(layout.pages()[0].watermarkRect, QRectF(300, 20, 100, 100));
    const QImage image = ReportRenderer::renderPage(layout, 0, 96);
    EXPECT_TRUE(dark(image, 70, 20));   // top border
    EXPECT_TRUE(dark(image, 20, 45));   // left border
    EXPECT_FALSE(dark(image, 70, 69));  // no bottom border
    EXPECT_FALSE(dark(image, 119, 45)); // no right border
    EXPECT_EQ(image.pixelColor(200, 45), QColor(0xE5, 0xE5, 0xE5));
    const int watermarkGrey = qGray(image.pixel(350, 70));
    EXPECT_GT(watermarkGrey, 160); // a quarter of black over white
    EXPECT_LT(watermarkGrey, 220);
}

// A logo distorted in proportional mode, not centred, or a broken logo file stopping the print.
TEST(ReportRender, ImagePlacementAndFailedLoads) {
    const QRectF box(10, 20, 100, 50);
    const QSizeF wide(200, 50); // 4:1
    EXPECT_EQ(ReportImage::placement(wide, box, ReportImage::Mode::Stretch), box);
    EXPECT_EQ(ReportImage::placement(wide, box, ReportImage::Mode::Proportional),
              QRectF(10, 32.5, 100, 25));
    EXPECT_EQ(ReportImage::placement(QSizeF(20, 10), box, ReportImage::Mode::Center),
              QRectF(50, 40, 20, 10));

    ReportImage logo(0, 0, 67, 63);
    EXPECT_FALSE(logo.loadFile(QStringLiteral("/no/such/logo.png")));
    EXPECT_FALSE(logo.loadData(QByteArray("not an image")));
    EXPECT_TRUE(logo.isEmpty());

    QImage red(40, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    EXPECT_TRUE(logo.loadData(png));
    Report report;
    report.addBand(BandKind::Title, 100).add<ReportImage>(logo);
    const QImage page = ReportRenderer::renderPage(report.layout(), 0, 96);
    // 40x10 scaled into 67x63 keeping proportions: 67 x 16.75, centred vertically (23.1 .. 39.9).
    EXPECT_EQ(page.pixelColor(33, 31), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(33, 20), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(33, 43), QColor(Qt::white));
}

// Texts drawn out of their turn or without their clip: a value run into its neighbour's box, or
// showing through what a later element covers it with.
TEST(ReportRender, TextsKeepTheirClipAndTheirPlaceUnderLaterElements) {
    struct Case {
        const char *what;
        QString text;
        bool clipping;
        bool coveredLater;
        bool inkInBox;
        bool inkBeyondBox;
    };
    const QString longer = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    const QString fits = QStringLiteral("WW");
    const Case cases[] = {
        {"clipped", longer, true, false, true, false},
        {"not clipped", longer, false, false, true, true},
        {"fits, covered by a later white fill", fits, true, true, false, false},
        {"not clipped, covered later", longer, false, true, false, false},
    };
    for (const Case &c : cases) {
        Report report;
        ReportBand &band = report.addBand(BandKind::Title, 100);
        ReportLabel &label = band.add<ReportLabel>(20, 20, 60, 20, c.text);
        label.setPointSize(12);
        label.setClipping(c.clipping);
        // Something else between the text and what covers it.
        band.add<ReportLine>(10, 80, 280, 1);
        if (c.coveredLater)
            band.add<ReportFrame>(0, 0, 300, 60, ReportFrame::Border::None).setFillColor(Qt::white);
        const QImage image = ReportRenderer::renderPage(report.layout(), 0, 96);
        EXPECT_EQ(darkPixels(image, QRect(20, 20, 60, 20)) > 0, c.inkInBox) << c.what;
        EXPECT_EQ(darkPixels(image, QRect(82, 20, 200, 20)) > 0, c.inkBeyondBox) << c.what;
        EXPECT_TRUE(dark(image, 150, 80)) << c.what; // the rule
    }
}
