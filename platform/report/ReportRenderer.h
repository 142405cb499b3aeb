#pragma once
// Draws the pages of a ReportLayout: onto any painter whose origin is the paper's top-left corner
// (PDF writer, printer, preview), or into a QImage for tests and thumbnails. Stateless; throws
// nothing.
#include "ReportLayout.h"

#include <QImage>

class QPainter;

class ReportRenderer {
public:
    // Paints page `index` (0-based). The painter's device resolution decides how units map to
    // device pixels.
    static void paintPage(QPainter &painter, const ReportLayout &layout, int index);
    // The page as an image at `dotsPerInch` on white paper.
    static QImage renderPage(const ReportLayout &layout, int index, double dotsPerInch = 96);
};
