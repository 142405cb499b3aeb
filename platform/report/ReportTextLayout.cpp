#include "ReportTextLayout.h"

#include "ReportFonts.h"
#include "ReportTextBatch.h"
#include "ReportUnits.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QThread>
#include <algorithm>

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

// Bounds on what a thread keeps: a report uses a handful of fonts, and its texts repeat (column
// values, captions) far more often than not.
constexpr qsizetype kMaxFonts = 64;
constexpr qsizetype kMaxWidths = 50000;

} // namespace

struct ReportTextLayout::Measurer {
    // A text shaped for drawing, its baseline's left end at the origin, in the measuring size.
    struct Shaped {
        QList<QGlyphRun> runs;
        QRectF ink; // every glyph's outline box
    };

    explicit Measurer(const QFont &designFont)
        : font(measuringFont(designFont)), metrics(font, &referenceDevice()),
          lineHeight(metrics.height() / kMeasureScale), ascent(metrics.ascent() / kMeasureScale) {}

    // Shaping a text is what measuring costs; a report measures the same texts again and again
    // (every row's values, each candidate line of a wrap, then the lines once more to draw them).
    double width(const QString &text) {
        if (const auto found = widths.constFind(text); found != widths.constEnd())
            return *found;
        if (widths.size() >= kMaxWidths)
            widths.clear();
        const double measured = metrics.horizontalAdvance(text) / kMeasureScale;
        widths.insert(text, measured);
        return measured;
    }

    // What a device of one resolution draws with: the font, and the texts shaped with it so far.
    struct Drawing {
        double dpi = 0;
        QFont font;
        QHash<QString, Shaped> shaped;
    };

    // Sets the painter's font to the one this device draws with. The painter maps units to device
    // pixels already; the device must not scale the point size again.
    Drawing &drawingFor(QPainter &painter, double deviceDpiY) {
        auto found = std::find_if(drawings.begin(), drawings.end(),
                                  [&](const Drawing &d) { return d.dpi == deviceDpiY; });
        if (found == drawings.end()) {
            // A report goes to a preview, a printer and a PDF: a few resolutions at most.
            if (drawings.size() >= 4)
                drawings.clear();
            QFont drawing = font;
            drawing.setPointSizeF(font.pointSizeF() * ReportUnits::kPerInch / deviceDpiY);
            drawings.push_back({deviceDpiY, drawing, {}});
            found = std::prev(drawings.end());
        }
        painter.setFont(found->font);
        return *found;
    }

    // Shaping is most of what drawing a text costs, and a report draws the same texts again and
    // again (column values, captions, every page's header). The painter's font must be the
    // drawing's: the glyphs are those QPainter::drawText would lay out with it on this device.
    const Shaped &shaped(Drawing &drawing, const QPainter &painter, const QString &text) {
        if (const auto found = drawing.shaped.constFind(text); found != drawing.shaped.constEnd())
            return *found;
        if (drawing.shaped.size() >= kMaxWidths)
            drawing.shaped.clear();
        return *drawing.shaped.insert(text, shape(painter, text));
    }

    static Shaped shape(const QPainter &painter, const QString &text) {
        QTextLayout layout(text, painter.font(), painter.device());
        QTextOption option;
        option.setTextDirection(painter.layoutDirection());
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        Shaped out;
        if (!line.isValid())
            return out;
        // The runs come placed from the layout's top; drawing places them by their baseline.
        const double ascent = line.ascent();
        out.runs = line.glyphRuns();
        for (QGlyphRun &run : out.runs) {
            QList<QPointF> positions = run.positions();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QRawFont rawFont = run.rawFont();
            for (qsizetype i = 0; i < positions.size(); ++i) {
                positions[i].ry() -= ascent;
                out.ink |= rawFont.boundingRect(glyphs[i]).translated(positions[i]);
            }
            run.setPositions(positions);
        }
        return out;
    }

    QFont font;
    QFontMetricsF metrics;
    double lineHeight; // report units
    double ascent;
    QHash<QString, double> widths;
    std::vector<Drawing> drawings;
};

namespace {
struct Measurers {
    QHash<QFont, std::shared_ptr<ReportTextLayout::Measurer>> byFont;
    // Labels side by side mostly share their font: the same font is asked for again and again.
    QFont lastFont;
    std::shared_ptr<ReportTextLayout::Measurer> last;

    void clear() {
        byFont.clear();
        lastFont = QFont();
        last.reset();
    }
};
Measurers *mainThreadMeasurers = nullptr;

std::shared_ptr<ReportTextLayout::Measurer> measurerFor(const QFont &designFont) {
    // Fonts belong to the thread that made them. The main thread's go when the application does,
    // while the font system still exists; a worker's go when the worker ends.
    thread_local Measurers measurers;
    if (!mainThreadMeasurers && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        mainThreadMeasurers = &measurers;
        qAddPostRoutine([] {
            mainThreadMeasurers->clear();
            mainThreadMeasurers = nullptr;
        });
    }
    if (measurers.last && measurers.lastFont == designFont)
        return measurers.last;
    std::shared_ptr<ReportTextLayout::Measurer> measurer;
    if (const auto found = measurers.byFont.constFind(designFont);
        found != measurers.byFont.constEnd()) {
        measurer = *found;
    } else {
        if (measurers.byFont.size() >= kMaxFonts)
            measurers.clear();
        measurer = std::make_shared<ReportTextLayout::Measurer>(designFont);
        measurers.byFont.insert(designFont, measurer);
    }
    measurers.lastFont = designFont;
    measurers.last = measurer;
    return measurer;
}
} // namespace

ReportTextLayout::ReportTextLayout(const QFont &designFont)
    : m_measurer(measurerFor(designFont)), m_lineHeight(m_measurer->lineHeight),
      m_ascent(m_measurer->ascent) {}

double ReportTextLayout::width(const QString &text) const {
    if (text.isEmpty())
        return 0;
    return m_measurer->width(text);
}

std::vector<ReportTextLayout::Line> ReportTextLayout::lines(const QString &text, double maxWidth,
                                                            bool wrap) const {
    std::vector<Line> out;
    // Most texts are one paragraph: a value, a caption.
    const bool breaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    QString normalised = text;
    if (breaks) {
        normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    const QStringList paragraphs =
        breaks ? normalised.split(QLatin1Char('\n')) : QStringList{normalised};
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
    if (!text.isEmpty())
        draw(painter, deviceDpiY, {{baseline, text}});
}

void ReportTextLayout::draw(QPainter &painter, double deviceDpiY,
                            const std::vector<Placed> &texts) const {
    ReportTextBatch batch;
    batch.add(prepare(painter, deviceDpiY, texts), painter.pen());
    batch.draw(painter);
}

QTransform ReportTextLayout::enlarged(const QTransform &transform) {
    return QTransform(transform).scale(1 / kMeasureScale, 1 / kMeasureScale);
}

ReportTextLayout::Prepared ReportTextLayout::prepare(QPainter &painter, double deviceDpiY,
                                                     const std::vector<Placed> &texts) const {
    Measurer::Drawing &drawing = m_measurer->drawingFor(painter, deviceDpiY);
    Prepared out;
    for (const Placed &placed : texts) {
        if (placed.text.isEmpty())
            continue;
        const Measurer::Shaped &shaped = m_measurer->shaped(drawing, painter, placed.text);
        const QPointF origin = placed.baseline * kMeasureScale;
        for (const QGlyphRun &run : shaped.runs)
            out.runs.emplace_back(run, origin);
        if (!shaped.ink.isNull())
            out.ink |= QRectF(placed.baseline + shaped.ink.topLeft() / kMeasureScale,
                              shaped.ink.size() / kMeasureScale);
    }
    return out;
}
