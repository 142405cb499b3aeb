#pragma once
// A text in a band: plain caption or multi-line memo. Horizontal alignment (left, centre, right,
// justify), vertical alignment, word wrap, clipping to its box, auto-size (the box takes the text's
// size), auto-stretch (the box grows downwards with its wrapped text) and fitting (the font shrinks
// step by step until the text fits, down to a minimum). Line breaks in the text always start a new
// line. Fonts are in points; geometry in report units. A text that shows the page number or the
// page count comes from setPageText(), evaluated after pagination. Throws nothing.
#include "ReportElement.h"
#include "ReportTextLayout.h"

#include <QColor>
#include <QFont>
#include <functional>
#include <vector>

class ReportLabel : public ReportElement {
public:
    using PageText = std::function<QString(int pageNumber, int pageCount)>;

    ReportLabel(double left, double top, double width, double height, const QString &text = {});

    const QString &designText() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    void setPageText(PageText pageText) { m_pageText = std::move(pageText); }

    const QFont &font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    void setFontFamily(const QString &family) { m_font.setFamily(family); }
    void setPointSize(double points) { m_font.setPointSizeF(points); }
    void setBold(bool bold) { m_font.setBold(bold); }

    // Horizontal: Qt::AlignLeft, AlignRight, AlignHCenter or AlignJustify; vertical: AlignTop,
    // AlignVCenter or AlignBottom. Default left and top.
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    // On by default: a value never runs into its neighbour's box.
    bool clipping() const { return m_clipping; }
    void setClipping(bool clip) { m_clipping = clip; }
    // The box takes the size of its (unwrapped) text; its left, right or centre stays where the
    // alignment says.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    // The box grows downwards to hold every line; a band with auto-stretch grows with it.
    bool autoStretch() const { return m_autoStretch; }
    void setAutoStretch(bool stretch) { m_autoStretch = stretch; }
    // Fitting: the font shrinks by `step` points until every line fits the box's width less `inset`
    // (and, with word wrap, all lines fit its height), but never below `minimumPointSize`.
    void setShrinkToFit(double minimumPointSize, double step = 1, double inset = 0);
    void clearShrinkToFit() { m_shrink = false; }

    // Quarter turns only: 90 reads upwards, 270 downwards, 180 upside down; the text is laid out
    // along the box's height when turned 90 or 270. Auto-size and auto-stretch apply to unturned
    // text only.
    int rotation() const { return m_rotation; }
    void setRotation(int degrees) { m_rotation = ((degrees / 90) % 4 + 4) % 4 * 90; }

    const QColor &color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // An invalid colour (the default) leaves the background unpainted.
    const QColor &background() const { return m_background; }
    void setBackground(const QColor &color) { m_background = color; }

    // Layout results, on the layout's copy.
    const std::vector<ReportTextLayout::Line> &lines() const { return m_lines; }
    const QFont &drawnFont() const { return m_drawnFont; }

    std::unique_ptr<ReportElement> clone() const override;
    void arrange() override;
    bool dependsOnPage() const override { return static_cast<bool>(m_pageText); }
    void resolvePage(int pageNumber, int pageCount) override;
    QString text() const override { return m_shownText; }
    double drawnPointSize() const override { return m_drawnFont.pointSizeF(); }
    void paint(QPainter &painter, const ReportPaintContext &context) const override;
    bool batchText(QPainter &painter, const ReportPaintContext &context,
                   ReportTextBatch &batch) const override;
    QRectF paintedRect() const override;

private:
    void arrangeText(const QString &text, bool resize);
    double lineX(const ReportTextLayout::Line &line, const QRectF &box) const;
    // Each line (each word of a justified line) at its baseline in `box`.
    std::vector<ReportTextLayout::Placed> placedTexts(const ReportTextLayout &layout,
                                                      const QRectF &box) const;
    // The box the text is laid out in: the geometry, or its turned size for 90 and 270 degrees.
    QRectF textBox() const;

    QString m_text;
    PageText m_pageText;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wordWrap = false;
    bool m_clipping = true;
    bool m_autoSize = false;
    bool m_autoStretch = false;
    bool m_shrink = false;
    int m_rotation = 0;
    double m_minimumPointSize = 0;
    double m_shrinkStep = 1;
    double m_fitInset = 0;
    QColor m_color = Qt::black;
    QColor m_background;

    QString m_shownText;
    QFont m_drawnFont;
    std::vector<ReportTextLayout::Line> m_lines;
    double m_lineHeight = 0;
    double m_ascent = 0;
};
