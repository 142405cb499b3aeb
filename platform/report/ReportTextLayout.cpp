#include "ReportTextLayout.h"

#include "ReportFonts.h"
#include "ReportUnits.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

// Text is measured and drawn at this many times its size (the painter scaled down by as much): at
// design sizes (8 points is about 11 units) the font engine rounds sizes and advances, which shifts
// widths by several per cent and differently on a screen-resolution image than in a PDF.
constexpr double kMeasureScale = 16.0;

// A device of exactly 96 dots per inch, so that one device pixel is one report unit.
const QImage &referenceDevice() {
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(ReportUnits::kPerInch / 0.0254);
        img.setDotsPerMeterX(dotsPerMetre);
        img.setDotsPerMeterY(dotsPerMetre);
        return img;
    }();
    return image;
}

} // namespace

namespace {

QFont measuringFont(const QFont &designFont) {
    ReportFonts::ensureRegistered();
    QFont font(designFont);
    font.setFamily(ReportFonts::resolvedFamily(designFont.family()));
    font.setPointSizeF(designFont.pointSizeF() * kMeasureScale);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

ReportTextLayout::ReportTextLayout(const QFont &designFont)
    : m_measuringFont(measuringFont(designFont)), m_metrics(m_measuringFont, &referenceDevice()),
      m_lineHeight(m_metrics.height() / kMeasureScale),
      m_ascent(m_metrics.ascent() / kMeasureScale) {}

double ReportTextLayout::width(const QString &text) const {
    if (text.isEmpty())
        return 0;
    return m_metrics.horizontalAdvance(text) / kMeasureScale;
}

std::vector<ReportTextLayout::Line> ReportTextLayout::lines(const QString &text, double maxWidth,
                                                            bool wrap) const {
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    std::vector<Line> out;
    for (const QString &paragraph : paragraphs) {
        if (wrap && maxWidth > 0)
            wrapParagraph(paragraph, maxWidth, out);
        else
            out.push_back({paragraph, width(paragraph), true});
    }
    return out;
}

void ReportTextLayout::wrapParagraph(const QString &paragraph, double maxWidth,
                                     std::vector<Line> &out) const {
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString current;
    bool hasCurrent = false;
    auto flush = [&](bool endsParagraph) {
        // Blanks at a wrap point belong to neither line.
        const QString line = endsParagraph ? current : current.trimmed();
        out.push_back({line, width(line), endsParagraph});
        current.clear();
        hasCurrent = false;
    };
    for (const QString &word : words) {
        if (!hasCurrent) {
            current = word;
            hasCurrent = true;
        } else if (const QString candidate = current + QLatin1Char(' ') + word;
                   width(candidate) <= maxWidth) {
            current = candidate;
        } else {
            flush(false);
            current = word;
            hasCurrent = true;
        }
        // A single word wider than the box is cut between characters rather than run over the box's
        // edge.
        while (width(current) > maxWidth && current.size() > 1) {
            qsizetype fit = 1;
            while (fit < current.size() && width(current.left(fit + 1)) <= maxWidth)
                ++fit;
            const QString rest = current.mid(fit);
            current = current.left(fit);
            flush(false);
            current = rest;
            hasCurrent = true;
        }
    }
    flush(true);
}

void ReportTextLayout::draw(QPainter &painter, double deviceDpiY, const QPointF &baseline,
                            const QString &text) const {
    if (text.isEmpty())
        return;
    QFont font(m_measuringFont);
    // The painter maps units to device pixels already; the device must not scale the point size
    // again.
    font.setPointSizeF(m_measuringFont.pointSizeF() * ReportUnits::kPerInch / deviceDpiY);
    painter.save();
    painter.setFont(font);
    painter.scale(1 / kMeasureScale, 1 / kMeasureScale);
    painter.drawText(baseline * kMeasureScale, text);
    painter.restore();
}
