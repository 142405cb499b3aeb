/*
 * Loads a picture from a file or from bytes, works out where it lands in its box, and draws it
 * there clipped and with an opacity. The placement is pure geometry without a painter, and the
 * drawing is static, so it also works for a picture that belongs to no element.
 */
#include "ReportImage.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>

ReportImage::ReportImage(double left, double top, double width, double height, Mode mode)
    : ReportElement(left, top, width, height), m_mode(mode) {}

bool ReportImage::loadFile(const QString &fileName) {
    QImage image;
    if (!QFileInfo(fileName).isFile() || !image.load(fileName)) {
        // A failed load drops the earlier picture too, so isEmpty() is true afterwards.
        m_image = QImage();
        return false;
    }
    m_image = image;
    return true;
}

bool ReportImage::loadData(const QByteArray &data) {
    m_image = QImage::fromData(data);
    return !m_image.isNull();
}

QRectF ReportImage::placement(const QSizeF &imageSize, const QRectF &box, Mode mode) {
    // Also keeps the divisions by width and height below from dividing by zero.
    if (imageSize.isEmpty())
        return {};
    switch (mode) {
    case Mode::Stretch:
        return box;
    case Mode::Center: {
        QRectF r(QPointF(0, 0), imageSize);
        r.moveCenter(box.center());
        return r;
    }
    case Mode::Proportional: {
        // The smaller ratio makes both sides fit: a 200 by 100 picture in a 100 by 100 box gets
        // min(0.5, 1) = 0.5 and is drawn 100 by 50, with 25 free above and below.
        const double factor =
            std::min(box.width() / imageSize.width(), box.height() / imageSize.height());
        QRectF r(QPointF(0, 0), imageSize * factor);
        r.moveCenter(box.center());
        return r;
    }
    }
    return box;
}

std::unique_ptr<ReportElement> ReportImage::clone() const {
    return std::make_unique<ReportImage>(*this);
}

void ReportImage::paint(QPainter &painter, const ReportPaintContext &) const {
    drawImage(painter, m_image, geometry(), m_mode, m_opacity);
}

void ReportImage::drawImage(QPainter &painter, const QImage &image, const QRectF &box, Mode mode,
                            double opacity) {
    if (image.isNull() || opacity <= 0)
        return;
    painter.save();
    // A centred picture larger than its box is cut at the box, as the box is all the layout
    // reserved.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setOpacity(opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placement(image.size(), box, mode), image);
    painter.restore();
}
