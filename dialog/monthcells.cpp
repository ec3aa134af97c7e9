#include "dialog/monthcells.h"

#include <QEvent>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace {

// About three months of cells of every kind a view shows.
constexpr qsizetype kPictureBytes = 512 * 1024;

// The states a cell's look depends on; the rest (such as the row's place in
// a selection) is the same for every cell of a month view.
constexpr int kStateBits = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected |
                           QStyle::State_HasFocus | QStyle::State_MouseOver |
                           QStyle::State_Editing | QStyle::State_Sunken;

}  // namespace

size_t qHash(const MonthCellCache::Key& key, size_t seed) {
    return qHashMulti(seed, key.text, key.foreground, key.background, key.font, key.state,
                      key.size.width(), key.size.height(), key.dpr, key.palette,
                      reinterpret_cast<quintptr>(key.style));
}

MonthCellCache::MonthCellCache(QAbstractItemDelegate* painter, QWidget* viewport, QObject* parent)
    : QStyledItemDelegate(parent), m_painter(painter), m_cells(kPictureBytes) {
    viewport->installEventFilter(this);
}

bool MonthCellCache::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) ++m_viewPaints;
    return false;
}

QSize MonthCellCache::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return m_painter->sizeHint(option, index);
}

void MonthCellCache::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    if (m_viewPaints < 2) {
        m_painter->paint(painter, option, index);
        return;
    }
    Key key;
    key.text = index.data(Qt::DisplayRole).toString();
    key.foreground = index.data(Qt::ForegroundRole).value<QColor>().rgba();
    key.background = index.data(Qt::BackgroundRole).value<QColor>().rgba();
    key.font = index.data(Qt::FontRole).value<QFont>();
    key.state = int(option.state) & kStateBits;
    key.size = option.rect.size();
    key.dpr = painter->device()->devicePixelRatio();
    key.palette = option.palette.cacheKey();
    key.style = option.widget ? option.widget->style() : nullptr;

    if (const QImage* picture = m_cells.object(key)) {
        ++m_hits;
        painter->drawImage(option.rect.topLeft(), *picture);
        return;
    }
    // A cell that does not cover its place (a see-through background) is
    // never kept: its picture would lack what lies below it. Nor is the
    // cell with the focus or under the pointer, which the style may paint
    // with a gradient whose rounding depends on where it is painted.
    if (qAlpha(key.background) != 255 ||
        (option.state & (QStyle::State_HasFocus | QStyle::State_MouseOver))) {
        m_painter->paint(painter, option, index);
        return;
    }
    auto* picture = new QImage(key.size * key.dpr, QImage::Format_RGB32);
    picture->setDevicePixelRatio(key.dpr);
    picture->fill(QColor::fromRgba(key.background));
    QPainter p(picture);
    QStyleOptionViewItem at(option);
    at.rect = QRect(QPoint(0, 0), key.size);
    m_painter->paint(&p, at, index);
    p.end();
    painter->drawImage(option.rect.topLeft(), *picture);
    m_cells.insert(key, picture, picture->sizeInBytes());
}
