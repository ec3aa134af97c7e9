// Draws the program's pictures into a resource folder:
//   bitmaps/copy12.png, swap.png, copy21.png  the copy and swap buttons
//   icons/dorvanta-32.png, -48.png, -256.png  the program icon
//   dorvanta.svg                              the same icon, scalable
// Usage: drawimages <res folder>
//
// The button bitmaps are 24-bit pictures on pure white, which the button
// turns transparent; they are drawn pixel by pixel without smoothing so that
// no near-white fringe shows on the button face.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// ---- Button bitmaps -------------------------------------------------------

using Shape = std::function<bool(int x, int y)>;

const QColor kOutline(20, 52, 112);
const QColor kFillTop(96, 156, 238);
const QColor kFillBottom(28, 88, 190);

QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Fills the shape with a top-to-bottom gradient and rings it with a one-pixel
// outline wherever an outside pixel touches it, diagonals included, so that
// slanted edges stay closed.
QImage DrawShape(int w, int h, const Shape& inside) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(Qt::white);
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    for (int y = 0; y < h; ++y) {
        const double t = bottom > top ? double(y - top) / (bottom - top) : 0.0;
        const QColor fill = Mix(kFillTop, kFillBottom, t);
        for (int x = 0; x < w; ++x) {
            if (inside(x, y)) {
                img.setPixelColor(x, y, fill);
                continue;
            }
            bool touches = false;
            for (int dy = -1; dy <= 1 && !touches; ++dy)
                for (int dx = -1; dx <= 1 && !touches; ++dx) touches = inside(x + dx, y + dy);
            if (touches) img.setPixelColor(x, y, kOutline);
        }
    }
    return img;
}

// Whether a pixel dy rows off the middle, d pixels back from an arrow's tip,
// lies in a head that widens to halfHeight over length pixels.
bool InHead(int d, int length, int halfHeight, int dy) {
    if (d < 0 || d > length) return false;
    return std::abs(dy) * length <= d * halfHeight;
}

constexpr int kMid = 9;        // middle row of a 19-pixel bitmap
constexpr int kShaftHalf = 2;  // the shaft is 5 pixels high
constexpr int kHeadLength = 9;
constexpr int kHeadHalf = 7;

QImage ArrowRight() {
    return DrawShape(25, 19, [](int x, int y) {
        const int dy = y - kMid;
        const int tip = 21;
        if (x >= 3 && x <= tip - kHeadLength && std::abs(dy) <= kShaftHalf) return true;
        return InHead(tip - x, kHeadLength, kHeadHalf, dy);
    });
}

QImage DoubleArrow() {
    return DrawShape(32, 19, [](int x, int y) {
        const int dy = y - kMid;
        const int left = 2, right = 29, length = 8;
        if (x >= left + length && x <= right - length && std::abs(dy) <= kShaftHalf) return true;
        return InHead(x - left, length, kHeadHalf, dy) || InHead(right - x, length, kHeadHalf, dy);
    });
}

// ---- Program icon ---------------------------------------------------------
//
// A calendar page: a red header with two binding rings and a grid of days
// in which two days, the two dates being compared, are marked. Geometry is
// laid out in a 32-unit square and rounded to whole pixels for each size so
// that the small icons stay sharp.

struct IconGeometry {
    int size = 0;
    int stroke = 1;
    QRectF page;  // outer edge of the page, border included
    qreal radius = 0;
    QRectF header;  // the red band, clipped by the page
    QRectF rings[2];
    qreal ringRadius = 0;
    std::vector<QRectF> cells;
    int marked[2] = {0, 11};
};

const QColor kPageTop(255, 255, 255);
const QColor kPageBottom(230, 235, 243);
const QColor kHeaderTop(232, 90, 79);
const QColor kHeaderBottom(190, 52, 42);
const QColor kBorder(70, 80, 96);
const QColor kRing(70, 80, 96);
const QColor kCell(202, 210, 222);
const QColor kMarked(40, 104, 210);

IconGeometry Geometry(int size) {
    IconGeometry g;
    g.size = size;
    const double u = size / 32.0;
    auto px = [u](double units) { return double(std::lround(units * u)); };
    g.stroke = std::max(1, int(std::lround(u)));
    g.page = QRectF(QPointF(px(3), px(5)), QPointF(px(29), px(29)));
    g.radius = std::max(1.5, 2.5 * u);
    g.header = QRectF(QPointF(g.page.left(), g.page.top()), QPointF(g.page.right(), px(12)));
    const double ringW = std::max(2.0, px(2.5));
    for (int i = 0; i < 2; ++i) {
        const double centre = px(i == 0 ? 10 : 22);
        g.rings[i] = QRectF(QPointF(centre - std::floor(ringW / 2), px(2)),
                            QPointF(centre - std::floor(ringW / 2) + ringW, px(8.5)));
    }
    g.ringRadius = ringW / 2.5;

    // Four columns and three rows of days, centred under the header.
    const int gap = std::max(1, int(std::lround(u)));
    const int cellW = int((px(20) - 3 * gap) / 4);
    const int cellH = int((px(11) - 2 * gap) / 3);
    const double gridW = 4 * cellW + 3 * gap;
    const double gridH = 3 * cellH + 2 * gap;
    const double x0 = std::floor(g.page.center().x() - gridW / 2);
    const double y0 = std::floor((g.header.bottom() + g.page.bottom() - gridH) / 2);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            g.cells.emplace_back(x0 + col * (cellW + gap), y0 + row * (cellH + gap), cellW, cellH);
    return g;
}

QPainterPath PagePath(const IconGeometry& g) {
    // The border is stroked on the path, so the path runs through the middle
    // of the border's width.
    const qreal half = g.stroke / 2.0;
    QPainterPath path;
    path.addRoundedRect(g.page.adjusted(half, half, -half, -half), g.radius, g.radius);
    return path;
}

QLinearGradient Vertical(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    grad.setColorAt(0, top);
    grad.setColorAt(1, bottom);
    return grad;
}

QImage DrawIcon(int size) {
    const IconGeometry g = Geometry(size);
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath page = PagePath(g);
    p.fillPath(page, Vertical(g.page, kPageTop, kPageBottom));
    p.save();
    p.setClipPath(page);
    p.fillRect(g.header, Vertical(g.header, kHeaderTop, kHeaderBottom));
    p.restore();
    p.strokePath(page, QPen(kBorder, g.stroke));
    for (int i = 0; i < int(g.cells.size()); ++i) {
        const bool marked = i == g.marked[0] || i == g.marked[1];
        p.fillRect(g.cells[i], marked ? kMarked : kCell);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kRing);
    for (const QRectF& ring : g.rings) p.drawRoundedRect(ring, g.ringRadius, g.ringRadius);
    p.end();
    return img;
}

QString Hex(const QColor& c) { return c.name(QColor::HexRgb); }

QString Num(double v) { return QString::number(v, 'g', 6); }

QString RectAttrs(const QRectF& r) {
    return QStringLiteral("x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
        .arg(Num(r.x()), Num(r.y()), Num(r.width()), Num(r.height()));
}

// The same drawing as DrawIcon at 256 pixels, written as SVG.
QString IconSvg() {
    const IconGeometry g = Geometry(256);
    const qreal half = g.stroke / 2.0;
    const QRectF inner = g.page.adjusted(half, half, -half, -half);
    QString s;
    QTextStream out(&s);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n"
        << "  <defs>\n"
        << "    <linearGradient id=\"page\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << Hex(kPageTop) << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << Hex(kPageBottom) << "\"/>\n"
        << "    </linearGradient>\n"
        << "    <linearGradient id=\"header\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << Hex(kHeaderTop) << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << Hex(kHeaderBottom) << "\"/>\n"
        << "    </linearGradient>\n"
        << "    <clipPath id=\"pageClip\">\n"
        << "      <rect " << RectAttrs(inner) << " rx=\"" << Num(g.radius) << "\"/>\n"
        << "    </clipPath>\n"
        << "  </defs>\n"
        << "  <rect " << RectAttrs(inner) << " rx=\"" << Num(g.radius)
        << "\" fill=\"url(#page)\"/>\n"
        << "  <rect " << RectAttrs(g.header)
        << " fill=\"url(#header)\" clip-path=\"url(#pageClip)\"/>\n"
        << "  <rect " << RectAttrs(inner) << " rx=\"" << Num(g.radius)
        << "\" fill=\"none\" stroke=\"" << Hex(kBorder) << "\" stroke-width=\"" << g.stroke
        << "\"/>\n";
    for (int i = 0; i < int(g.cells.size()); ++i) {
        const bool marked = i == g.marked[0] || i == g.marked[1];
        out << "  <rect " << RectAttrs(g.cells[i]) << " fill=\"" << Hex(marked ? kMarked : kCell)
            << "\"/>\n";
    }
    for (const QRectF& ring : g.rings)
        out << "  <rect " << RectAttrs(ring) << " rx=\"" << Num(g.ringRadius) << "\" fill=\""
            << Hex(kRing) << "\"/>\n";
    out << "</svg>\n";
    return s;
}

bool Save(const QImage& img, const QString& path) {
    if (img.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawimages <res folder>\n");
        return 2;
    }
    const QDir res(QString::fromLocal8Bit(argv[1]));
    if (!res.mkpath(QStringLiteral("bitmaps")) || !res.mkpath(QStringLiteral("icons"))) return 1;

    auto path = [&res](const QString& name) { return res.filePath(name); };
    const QImage right = ArrowRight();
    bool ok = Save(right, path(QStringLiteral("bitmaps/copy12.png")));
    ok = Save(DoubleArrow(), path(QStringLiteral("bitmaps/swap.png"))) && ok;
    ok = Save(right.mirrored(true, false), path(QStringLiteral("bitmaps/copy21.png"))) && ok;
    for (int size : {32, 48, 256})
        ok = Save(DrawIcon(size), path(QStringLiteral("icons/dorvanta-%1.png").arg(size))) && ok;

    QFile svg(path(QStringLiteral("dorvanta.svg")));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(IconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}
