#pragma once
// A picture in a band (a logo): stretched to its box, centred at its natural size (one image pixel
// per unit), or scaled to the box keeping its proportions; optionally translucent. A failed load
// leaves it empty and is reported by the return value, as a missing logo must not stop a print.
// Throws nothing.
#include "ReportElement.h"

#include <QImage>

class ReportImage : public ReportElement {
public:
    enum class Mode { Stretch, Center, Proportional };

    ReportImage(double left, double top, double width, double height,
                Mode mode = Mode::Proportional);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    bool loadFile(const QString &fileName);
    bool loadData(const QByteArray &data);
    void clear() { m_image = QImage(); }
    bool isEmpty() const { return m_image.isNull(); }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    // 1 is opaque; a watermark uses less.
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity) { m_opacity = opacity; }

    // Where the picture lands inside `box` by the mode.
    static QRectF placement(const QSizeF &imageSize, const QRectF &box, Mode mode);

    std::unique_ptr<ReportElement> clone() const override;
    void paint(QPainter &painter, const ReportPaintContext &context) const override;
    QRectF paintedRect() const override { return geometry(); }

    // Draws `image` into `box` by `mode` with `opacity`; shared with the page watermark.
    static void drawImage(QPainter &painter, const QImage &image, const QRectF &box, Mode mode,
                          double opacity);

private:
    QImage m_image;
    Mode m_mode;
    double m_opacity = 1;
};
