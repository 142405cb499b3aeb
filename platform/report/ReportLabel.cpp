/*
 * Settles a text's font, lines and box at layout time and later draws from those stored results.
 * arrangeText() must therefore have run, through arrange() or resolvePage(), before a label is
 * painted or batched. Both drawing paths get their baseline positions from placedTexts();
 * batchText() takes only unturned text that has no background and needs no clip, while paint() can
 * draw every label by itself.
 */
#include "ReportLabel.h"

#include "ReportTextBatch.h"

#include <QPainter>
#include <algorithm>

namespace {

const double kDefaultPointSize = 8;
// Widths come from floating-point sums; a text that is exactly as wide as its box fits.
const double kTolerance = 0.01;

} // namespace

ReportLabel::ReportLabel(double left, double top, double width, double height, const QString &text)
    : ReportElement(left, top, width, height), m_text(text),
      m_font(QStringLiteral("Times New Roman")) {
    m_font.setPointSizeF(kDefaultPointSize);
}

void ReportLabel::setShrinkToFit(double minimumPointSize, double step, double inset) {
    m_shrink = true;
    m_minimumPointSize = minimumPointSize;
    // A step of zero or less would never bring the size down, and the fitting loop in
    // arrangeText() would not end.
    m_shrinkStep = step > 0 ? step : 1;
    m_fitInset = inset;
}

std::unique_ptr<ReportElement> ReportLabel::clone() const {
    return std::make_unique<ReportLabel>(*this);
}

void ReportLabel::arrange() {
    // Before pagination the page texts are measured with sample numbers; resolvePage() redoes the
    // lines.
    arrangeText(m_pageText ? m_pageText(1, 1) : m_text, true);
}

void ReportLabel::resolvePage(int pageNumber, int pageCount) {
    // Passing false keeps the height as it is, since the pages are already laid out by now; an
    // auto-size label may still change its width.
    if (m_pageText)
        arrangeText(m_pageText(pageNumber, pageCount), false);
}

void ReportLabel::arrangeText(const QString &text, bool resize) {
    m_shownText = text;
    QFont font = m_font;
    // A font whose size was set in pixels reports -1 here, and the fitting below counts in points.
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(kDefaultPointSize);
    const QRectF box = textBox();
    const bool resizable = m_rotation == 0;
    const bool autoSize = m_autoSize && resizable;
    const double availableWidth = box.width() - m_fitInset;
    const bool wrap = m_wordWrap && !autoSize;

    ReportTextLayout layout(font);
    m_lines = layout.lines(text, availableWidth, wrap);
    if (m_shrink && !autoSize) {
        // Captures by reference, so each call judges the lines and the layout of the size tried
        // last.
        auto fits = [&] {
            for (const auto &line : m_lines)
                if (line.width > availableWidth + kTolerance)
                    return false;
            return !wrap || m_lines.size() * layout.lineHeight() <= box.height() + kTolerance;
        };
        // Lines break differently at each size, so they are laid out again every time. From 10
        // points with a step of 3 and a minimum of 6, the sizes tried are 10, 7 and 6; the loop
        // then stops even if the text still does not fit.
        while (!fits() && font.pointSizeF() > m_minimumPointSize) {
            font.setPointSizeF(std::max(m_minimumPointSize, font.pointSizeF() - m_shrinkStep));
            layout = ReportTextLayout(font);
            m_lines = layout.lines(text, availableWidth, wrap);
        }
    }
    m_drawnFont = font;
    m_lineHeight = layout.lineHeight();
    m_ascent = layout.ascent();
    const double textHeight = m_lines.size() * m_lineHeight;

    if (autoSize) {
        double textWidth = 0;
        for (const auto &line : m_lines)
            textWidth = std::max(textWidth, line.width);
        // The side named by the alignment stays put: a right-aligned box from 100 to 200 whose
        // text is 30 wide becomes 170 to 200.
        QRectF sized = box;
        sized.setWidth(textWidth);
        if (m_alignment & Qt::AlignRight)
            sized.moveRight(box.right());
        else if (m_alignment & Qt::AlignHCenter)
            sized.moveLeft(box.center().x() - textWidth / 2);
        if (resize)
            sized.setHeight(textHeight);
        setGeometry(sized);
    } else if (m_autoStretch && resizable && resize && textHeight > box.height()) {
        // Reached only when the text is taller than the box, so a short text never makes the box
        // smaller.
        setHeight(textHeight);
    }
}

QRectF ReportLabel::textBox() const {
    const QRectF g = geometry();
    if (m_rotation == 90 || m_rotation == 270)
        return {g.left(), g.top(), g.height(), g.width()};
    return g;
}

double ReportLabel::lineX(const ReportTextLayout::Line &line, const QRectF &box) const {
    if (m_alignment & Qt::AlignRight)
        return box.right() - line.width;
    if (m_alignment & Qt::AlignHCenter)
        return box.left() + (box.width() - line.width) / 2;
    return box.left();
}

std::vector<ReportTextLayout::Placed> ReportLabel::placedTexts(const ReportTextLayout &layout,
                                                               const QRectF &box) const {
    // When the block is taller than the box, bottom alignment lets it run over the top edge and
    // centring lets it run over both.
    const double blockHeight = m_lines.size() * m_lineHeight;
    double y = box.top();
    if (m_alignment & Qt::AlignBottom)
        y = box.bottom() - blockHeight;
    else if (m_alignment & Qt::AlignVCenter)
        y = box.top() + (box.height() - blockHeight) / 2;

    std::vector<ReportTextLayout::Placed> texts;
    texts.reserve(m_lines.size());
    for (const auto &line : m_lines) {
        const double baseline = y + m_ascent;
        // Moves on before the check for empty text, so a blank line still takes up its height.
        y += m_lineHeight;
        if (line.text.isEmpty())
            continue;
        const bool justify = (m_alignment & Qt::AlignJustify) && !line.endsParagraph;
        const QStringList words =
            justify ? line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
        // Lines that are not justified come here with an empty word list. A single word has no gap
        // to widen and would make the division below one by zero, so it is aligned as a plain
        // line.
        if (words.size() < 2) {
            texts.push_back({QPointF(lineX(line, box), baseline), line.text});
            continue;
        }
        // Justified: the words keep their widths and the blanks between them share what is left of
        // the line.
        std::vector<double> widths;
        double wordsWidth = 0;
        for (const QString &word : words) {
            widths.push_back(layout.width(word));
            wordsWidth += widths.back();
        }
        // Three words 70 wide together in a box of 100 get gaps of 30 / 2 = 15, and the last word
        // ends at the right edge.
        const double gap = (box.width() - wordsWidth) / (words.size() - 1);
        double x = box.left();
        for (qsizetype i = 0; i < words.size(); ++i) {
            texts.push_back({QPointF(x, baseline), words[i]});
            x += widths[i] + gap;
        }
    }
    return texts;
}

namespace {

// In a PDF every clip is a graphics state of its own around the label; most values stay well inside
// their boxes, and for them the clip would cut nothing.
bool needsClip(const QRectF &ink, const QRectF &box) {
    return !ink.isNull() && (ink.left() < box.left() || ink.right() > box.right() ||
                             ink.top() < box.top() || ink.bottom() > box.bottom());
}

} // namespace

bool ReportLabel::batchText(QPainter &painter, const ReportPaintContext &context,
                            ReportTextBatch &batch) const {
    // The turn and the background fill are done only in paint().
    if (m_rotation != 0 || m_background.isValid())
        return false;
    const ReportTextLayout layout(m_drawnFont);
    ReportTextLayout::Prepared texts =
        layout.prepare(painter, context.deviceDpiY, placedTexts(layout, geometry()));
    // Tested before anything is added, so a refusal leaves the batch as it was and the label can
    // still be painted the normal way.
    if (m_clipping && needsClip(texts.ink, geometry()))
        return false;
    batch.add(std::move(texts), QPen(m_color));
    return true;
}

QRectF ReportLabel::paintedRect() const {
    // Without clipping the text may leave its box by an amount not measured here, so the area is
    // reported as unknown.
    return m_clipping ? geometry() : QRectF();
}

void ReportLabel::paint(QPainter &painter, const ReportPaintContext &context) const {
    // Turned text is drawn in a box of its own at the origin, rotated into place.
    const QRectF g = geometry();
    const QRectF box = m_rotation == 0 ? g : QRectF(QPointF(0, 0), textBox().size());
    const ReportTextLayout layout(m_drawnFont);
    ReportTextLayout::Prepared texts =
        layout.prepare(painter, context.deviceDpiY, placedTexts(layout, box));
    const bool clip = m_clipping && needsClip(texts.ink, box);
    const bool ownState = clip || m_rotation != 0;
    if (ownState)
        painter.save();
    // Clip and background use the band's coordinates, so both must come before the painter is
    // turned.
    if (clip)
        painter.setClipRect(g, Qt::IntersectClip);
    if (m_background.isValid())
        painter.fillRect(g, m_background);
    // The origin moves to the corner where the turned text begins, and the minus sign is there
    // because Qt turns clockwise for positive angles. For 90 degrees the text starts at the bottom
    // left, runs up the left edge, and its further lines follow to the right.
    if (m_rotation != 0) {
        if (m_rotation == 90)
            painter.translate(g.bottomLeft());
        else if (m_rotation == 180)
            painter.translate(g.bottomRight());
        else
            painter.translate(g.topRight());
        painter.rotate(-m_rotation);
    }
    ReportTextBatch text;
    text.add(std::move(texts), QPen(m_color));
    text.draw(painter);
    if (ownState)
        painter.restore();
}
