#pragma once

// Paints the pictures the window keeps of its looks (month cells, edit
// frames, check marks). A QImage keeps the raster engine it was painted
// with until the image dies, a few KiB each, more than a cell's picture
// itself, and making that engine is a good part of painting a small
// picture. So the pictures are painted on a few canvases kept for the
// purpose, and what is kept is an exact copy of the canvas without one.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>

class PictureCanvas {
   public:
    // A canvas of `size` (device-independent pixels, at `dpr`) in `format`,
    // filled with `fill`, with a painter begun on it.
    PictureCanvas(QSize size, qreal dpr, QImage::Format format, QColor fill);
    PictureCanvas(const PictureCanvas&) = delete;
    PictureCanvas& operator=(const PictureCanvas&) = delete;

    QPainter* painter() { return &m_painter; }

    // Ends the painting; the picture painted, the size of the canvas.
    QImage Take();

   private:
    QImage* m_canvas;
    QPainter m_painter;
};
