#pragma once
// Measures text and breaks it into lines for one design font, independently of the device that will
// draw it, so that the PDF, the printer and a preview image break a text at the same places. Value
// type; throws nothing.
#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QTransform;

class ReportTextLayout {
public:
    struct Line {
        QString text;
        double width = 0; // report units
        bool endsParagraph =
            true; // false for a line the wrap ended (justified text stretches those)
    };

    explicit ReportTextLayout(const QFont &designFont);

    double lineHeight() const { return m_lineHeight; }
    double ascent() const { return m_ascent; }
    double width(const QString &text) const;

    // Splits at line breaks ("\n", "\r\n", "\r") and, with `wrap`, at blanks so that no line is
    // wider than `maxWidth`; a word wider than that is cut between characters. Without `wrap` only
    // line breaks split.
    std::vector<Line> lines(const QString &text, double maxWidth, bool wrap) const;

    // Draws one line with its baseline's left end at `baseline` (report units). The text is shaped
    // at the same enlarged size it was measured at, so that it is exactly as wide on every device
    // as width() said. Leaves the painter's font set to the one drawn with.
    void draw(QPainter &painter, double deviceDpiY, const QPointF &baseline,
              const QString &text) const;
    // The same for several texts, with one change of the painter's transform for all of them.
    struct Placed {
        QPointF baseline;
        QString text;
    };
    void draw(QPainter &painter, double deviceDpiY, const std::vector<Placed> &texts) const;
    // The texts shaped for the painter's device as draw() draws them: each glyph run with the point
    // its baseline's left end goes to (in the enlarged coordinates of the measuring size), and the
    // rectangle (report units) that holds every glyph's outline, null when nothing is drawn. Sets
    // the painter's font as draw() does.
    struct Prepared {
        std::vector<std::pair<QGlyphRun, QPointF>> runs;
        QRectF ink;
    };
    Prepared prepare(QPainter &painter, double deviceDpiY, const std::vector<Placed> &texts) const;

    // Shared by every layout of the same design font on this thread: the font, its metrics and the
    // widths measured so far.
    struct Measurer;

private:
    friend class ReportTextBatch;
    static QTransform enlarged(const QTransform &transform);
    void wrapParagraph(const QString &paragraph, double maxWidth, std::vector<Line> &out) const;

    std::shared_ptr<Measurer> m_measurer;
    double m_lineHeight = 0;
    double m_ascent = 0;
};
