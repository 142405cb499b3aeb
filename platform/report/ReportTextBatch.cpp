#include "ReportTextBatch.h"

#include <QPainter>

namespace {

// Report units: a pixel on a screen; less on a printer or a PDF rendered any finer.
constexpr double kClearance = 1;

} // namespace

void ReportTextBatch::add(const ReportTextLayout &layout, const QPen &pen,
                          std::vector<ReportTextLayout::Placed> texts, const QRectF &ink) {
    m_entries.push_back({layout, pen, std::move(texts), ink});
}

bool ReportTextBatch::overlaps(const QRectF &area) const {
    if (m_entries.empty())
        return false;
    if (area.isNull())
        return true;
    const QRectF near = area.adjusted(-kClearance, -kClearance, kClearance, kClearance);
    for (const Entry &entry : m_entries)
        if (entry.ink.isNull() || near.intersects(entry.ink))
            return true;
    return false;
}

void ReportTextBatch::draw(QPainter &painter, double deviceDpiY) {
    bool any = false;
    for (const Entry &entry : m_entries)
        for (const ReportTextLayout::Placed &placed : entry.texts)
            any = any || !placed.text.isEmpty();
    if (any) {
        const QTransform transform = painter.worldTransform();
        painter.setWorldTransform(ReportTextLayout::enlarged(transform));
        for (const Entry &entry : m_entries) {
            painter.setPen(entry.pen);
            entry.layout.drawEnlarged(painter, deviceDpiY, entry.texts);
        }
        painter.setWorldTransform(transform);
    }
    m_entries.clear();
}
