#pragma once
// Texts of several elements drawn one after another with one change of the painter's transform for
// all of them. Value type; throws nothing.
//
// A PDF writes the whole graphics state out again at each change of transform or pen: a band that
// alternates rules and texts (every row of a grid) pays that twice per cell. A band's texts are
// therefore gathered here and drawn together, after the elements painted in between; what they
// overlap still follows them (see overlaps()).
#include "ReportTextLayout.h"

#include <QPen>
#include <QRectF>
#include <vector>

class QPainter;

class ReportTextBatch {
public:
    // Texts prepared for the painter (its current coordinates), to be drawn with `pen`.
    void add(ReportTextLayout::Prepared texts, const QPen &pen);
    bool isEmpty() const { return m_entries.empty(); }

    // Whether painting `area` now, before the batch, could change what the batch's texts look
    // like: it comes near one of them (within a unit, a screen pixel, so that no pixel of one
    // takes a shade from the other). A null area is unknown and overlaps everything.
    bool overlaps(const QRectF &area) const;

    // Draws the texts in the order they were added and empties the batch. Leaves the painter's pen
    // set to the last text's.
    void draw(QPainter &painter);

private:
    struct Entry {
        ReportTextLayout::Prepared texts;
        QPen pen;
    };
    std::vector<Entry> m_entries;
};
