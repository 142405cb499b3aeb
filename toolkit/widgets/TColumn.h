#pragma once
// The look of one grid column, as the focus colours paint it; a grid's delegate draws its cells
// with it. A plain value; nothing throws.
#include <QColor>
#include <QFont>

struct TColumn {
    QColor Color = Qt::white;
    QColor FontColor = Qt::black;
    QFont Font;
};
