#include "ReportTextBatch.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

namespace {

// Report units: a pixel on a screen; less on a printer or a PDF rendered any finer.
constexpr double kClearance = 1;

} // namespace

void ReportTextBatch::add(ReportTextLayout::Prepared texts, const QPen &pen) {
    m_entries.push_back({std::move(texts), pen});
}

bool ReportTextBatch::overlaps(const QRectF &area) const {
    if (m_entries.empty())
        return false;
    if (area.isNull())
        return true;
    const QRectF near = area.adjusted(-kClearance, -kClearance, kClearance, kClearance);
    for (const Entry &entry : m_entries)
        if (near.intersects(entry.texts.ink))
            return true;
    return false;
}

namespace {

// Glyphs of one font and one pen gathered into one run: the PDF writes a text object, its font and
// its colour once per run drawn, and most of a band's texts share all three.
class MergedRun {
public:
    void add(QPainter &painter, const QGlyphRun &run, const QPointF &origin, const QPen &pen) {
        if (!m_glyphs.isEmpty() && (run.rawFont() != m_font || run.flags() != m_flags ||
                                    pen != m_pen || run.flags() != QGlyphRun::GlyphRunFlags()))
            draw(painter);
        if (m_glyphs.isEmpty()) {
            m_font = run.rawFont();
            m_flags = run.flags();
            m_pen = pen;
        }
        m_glyphs.append(run.glyphIndexes());
        // The same sum QPainter::drawGlyphRun would make for the run drawn at `origin`.
        for (const QPointF &position : run.positions())
            m_positions.append(origin + position);
    }

    void draw(QPainter &painter) {
        if (m_glyphs.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(m_font);
        run.setFlags(m_flags);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        painter.setPen(m_pen);
        painter.drawGlyphRun(QPointF(), run);
        m_glyphs.clear();
        m_positions.clear();
    }

private:
    QRawFont m_font;
    QGlyphRun::GlyphRunFlags m_flags;
    QPen m_pen;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};

} // namespace

void ReportTextBatch::draw(QPainter &painter) {
    bool any = false;
    for (const Entry &entry : m_entries)
        any = any || !entry.texts.runs.empty();
    if (any) {
        const QTransform transform = painter.worldTransform();
        painter.setWorldTransform(ReportTextLayout::enlarged(transform));
        MergedRun merged;
        for (const Entry &entry : m_entries)
            for (const auto &[run, origin] : entry.texts.runs)
                merged.add(painter, run, origin, entry.pen);
        merged.draw(painter);
        painter.setWorldTransform(transform);
    }
    m_entries.clear();
}
