#include "ReportLabel.h"

#include "QStringPrinter.h"
#include "Report.h"
#include "ReportRenderer.h"
#include "ReportTextLayout.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

QFont font(const QString &family, double points) {
    QFont f(family);
    f.setPointSizeF(points);
    return f;
}

// The layout's copy of the first element of the first page's first band.
const ReportLabel &laidOut(const ReportLayout &layout) {
    return static_cast<const ReportLabel &>(
        *layout.pages().at(0).bands.at(0).elements.at(0).element);
}

const QString kAccessKey = QStringLiteral("3524 0112 3456 7800 0199 5500 1000 0000 0110 0000 0014");

} // namespace

// Fitting that stops too early (text over the box edge), shrinks a text that already fits, or goes
// below the minimum.
TEST(ReportLabel, ShrinkToFitStopsAtTheFirstSizeThatFits) {
    struct Case {
        const char *name;
        double width;
        double inset;
        double minimum;
    };
    const Case cases[] = {
        {"fits as designed", 400, 0, 5},
        {"shrinks a few points", 220, 10, 5},
        {"stops at the minimum", 60, 0, 6},
    };
    for (const Case &c : cases) {
        Report report;
        ReportBand &band = report.addBand(BandKind::Title, 30);
        ReportLabel &label = band.add<ReportLabel>(0, 0, c.width, 30, kAccessKey);
        label.setFont(font(QStringLiteral("Times New Roman"), 10));
        label.setShrinkToFit(c.minimum, 1, c.inset);
        const ReportLayout layout = report.layout();
        const ReportLabel &placed = laidOut(layout);
        const double size = placed.drawnPointSize();
        const double room = c.width - c.inset;
        const double widthAt =
            ReportTextLayout(font(QStringLiteral("Times New Roman"), size)).width(kAccessKey);
        const double widthAbove =
            ReportTextLayout(font(QStringLiteral("Times New Roman"), size + 1)).width(kAccessKey);
        SCOPED_TRACE(c.name);
        EXPECT_GE(size, c.minimum);
        EXPECT_LE(size, 10);
        if (size > c.minimum) {
            EXPECT_LE(widthAt, room);
        }
        if (size < 10) {
            EXPECT_GT(widthAbove, room);
        }
        EXPECT_DOUBLE_EQ(layout.pages()[0].bands[0].elements[0].pointSize, size);
    }
}

// Word wrap that lets a line run past the box, drops a hard line break, or loses characters of a
// cut word.
TEST(ReportLabel, WordWrapKeepsLinesInsideTheBox) {
    const ReportTextLayout layout(font(QStringLiteral("Arial"), 8));
    const QString text =
        QStringLiteral("DADOS ADICIONAIS do documento com texto longo\nlinha nova "
                       "SUPERCALIFRAGILISTICEXPIALIDOCIOUSSUPERCALIFRAGILISTIC fim");
    const auto lines = layout.lines(text, 80, true);
    QString joined;
    bool sawParagraphEnd = false;
    for (const auto &line : lines) {
        EXPECT_LE(line.width, 80 + 1e-6) << line.text.toStdString();
        joined += line.text;
        if (line.endsParagraph && !sawParagraphEnd) {
            sawParagraphEnd = true;
            EXPECT_TRUE(line.text.endsWith(QStringLiteral("longo"))) << line.text.toStdString();
        }
    }
    QString expected = text;
    expected.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
    joined.remove(QLatin1Char(' '));
    EXPECT_EQ(joined, expected);
    EXPECT_GT(lines.size(), 5u);
    // Without wrap only the line break splits.
    EXPECT_EQ(layout.lines(text, 80, false).size(), 2u);
}

// Auto-size that moves the anchored edge of a right-aligned or centred value.
TEST(ReportLabel, AutoSizeKeepsTheAlignedEdge) {
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    for (Qt::Alignment alignment : alignments) {
        Report report;
        ReportBand &band = report.addBand(BandKind::Title, 30);
        ReportLabel &label = band.add<ReportLabel>(100, 0, 200, 30, QStringLiteral("1.234,50"));
        label.setAlignment(alignment | Qt::AlignTop);
        label.setAutoSize(true);
        const ReportLayout layout = report.layout();
        const QRectF rect = layout.pages()[0].bands[0].elements[0].rect;
        const double width = ReportTextLayout(label.font()).width(QStringLiteral("1.234,50"));
        EXPECT_NEAR(rect.width(), width, 1e-6);
        EXPECT_LT(rect.height(), 30);
        if (alignment == Qt::AlignLeft)
            EXPECT_NEAR(rect.left(), 100, 1e-6);
        else if (alignment == Qt::AlignRight)
            EXPECT_NEAR(rect.right(), 300, 1e-6);
        else
            EXPECT_NEAR(rect.center().x(), 200, 1e-6);
    }
}

// Justified text drawn like left-aligned text (its wrapped lines not reaching the right edge), or
// right-aligned text not ending at the right edge.
TEST(ReportLabel, HorizontalAlignmentOnPaper) {
    auto inkSpan = [](Qt::Alignment alignment) {
        Report report;
        ReportBand &band = report.addBand(BandKind::Title, 100);
        ReportLabel &label = band.add<ReportLabel>(
            100, 10, 300, 80,
            QStringLiteral(
                "Texto de informações complementares que ocupa mais de uma linha inteira "
                "quando quebrado na largura do quadro de dados adicionais"));
        label.setFont(font(QStringLiteral("Arial"), 10));
        label.setWordWrap(true);
        label.setAlignment(alignment);
        const QImage image = ReportRenderer::renderPage(report.layout(), 0, 96);
        // The first line's ink: rows 10..20, columns of any dark pixel.
        int left = image.width(), right = -1;
        for (int y = 10; y < 22; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::make_pair(left, right);
    };
    const auto leftSpan = inkSpan(Qt::AlignLeft);
    const auto justified = inkSpan(Qt::AlignJustify);
    const auto rightSpan = inkSpan(Qt::AlignRight);
    EXPECT_NEAR(leftSpan.first, 100, 2);
    EXPECT_LT(leftSpan.second, justified.second - 3);
    EXPECT_NEAR(justified.first, 100, 2);
    EXPECT_NEAR(justified.second, 399, 2);
    EXPECT_NEAR(rightSpan.second, 399, 2);
    EXPECT_GT(rightSpan.first, leftSpan.first + 5);
}

// Turned text drawn across its box (or outside it) instead of along the box's height.
TEST(ReportLabel, QuarterTurnsRunAlongTheBox) {
    auto ink = [](int rotation) {
        Report report;
        ReportBand &band = report.addBand(BandKind::Title, 300);
        ReportLabel &label =
            band.add<ReportLabel>(100, 50, 20, 200, QStringLiteral("CANHOTO DA NOTA"));
        label.setFont(font(QStringLiteral("Arial"), 10));
        label.setRotation(rotation);
        const QImage image = ReportRenderer::renderPage(report.layout(), 0, 96);
        QRect box;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 300; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect up = ink(90);
    const QRect down = ink(-90);
    EXPECT_GT(up.height(), 3 * up.width());
    EXPECT_TRUE(QRect(100, 50, 20, 200).contains(up));
    EXPECT_GE(up.bottom(), 245); // reads upwards from the box's bottom
    EXPECT_TRUE(QRect(100, 50, 20, 200).contains(down));
    EXPECT_LE(down.top(), 54);   // reads downwards from the box's top
    EXPECT_GE(down.left(), 105); // text's top towards the box's right edge
}
