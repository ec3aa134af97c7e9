#include "dialog/canvas.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A view's cells come in a few sizes (the columns and rows share out a
// view's width and height), the style's looks in a few more.
constexpr size_t kMaxCanvases = 8;

std::vector<std::unique_ptr<QImage>>& Canvases() {
    // A canvas's painter goes with the application's fonts and screens.
    static std::vector<std::unique_ptr<QImage>> canvases = [] {
        qAddPostRoutine([] { Canvases().clear(); });
        return std::vector<std::unique_ptr<QImage>>();
    }();
    return canvases;
}

QImage* CanvasFor(QSize deviceSize, qreal dpr, QImage::Format format) {
    auto& canvases = Canvases();
    for (auto c = canvases.begin(); c != canvases.end(); ++c)
        if ((*c)->size() == deviceSize && (*c)->devicePixelRatio() == dpr &&
            (*c)->format() == format && !(*c)->paintingActive()) {
            std::rotate(c, c + 1, canvases.end());  // the last used goes last
            return canvases.back().get();
        }
    // Dropping the canvas used least recently; one being painted on (a
    // picture painted while another is) stays.
    if (canvases.size() >= kMaxCanvases)
        for (auto c = canvases.begin(); c != canvases.end(); ++c)
            if (!(*c)->paintingActive()) {
                canvases.erase(c);
                break;
            }
    canvases.push_back(std::make_unique<QImage>(deviceSize, format));
    canvases.back()->setDevicePixelRatio(dpr);
    return canvases.back().get();
}

}  // namespace

PictureCanvas::PictureCanvas(QSize size, qreal dpr, QImage::Format format, QColor fill)
    : m_canvas(CanvasFor(size * dpr, dpr, format)) {
    m_canvas->fill(fill);
    m_painter.begin(m_canvas);
}

QImage PictureCanvas::Take() {
    m_painter.end();
    return m_canvas->copy();
}
