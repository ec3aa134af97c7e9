#pragma once

// Pictures of the cells of a month view. A day number with its colours, font
// and state looks the same in every month, and painting it anew (the model's
// formats for every role, text layout, the style's item drawing) for the 56
// cells of a view is most of what a month view's repaint costs. The view's
// first paint, part of the window's first frame, is Qt's own and keeps
// nothing; from its second paint on, a cell is kept as a picture when it is
// painted and drawn from the picture after that, within a fixed size.

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

class MonthCellCache : public QStyledItemDelegate {
   public:
    // Paints through `painter`, the view's own delegate, which must outlive
    // this one; `viewport` is where the view paints.
    MonthCellCache(QAbstractItemDelegate* painter, QWidget* viewport, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Cells drawn from a picture since the view was made.
    int hits() const { return m_hits; }

    // Everything the view's delegate paints a cell from.
    struct Key {
        QString text;
        QRgb foreground = 0, background = 0;
        QFont font;
        int state = 0;
        QSize size;
        qreal dpr = 1;
        qint64 palette = 0;
        const void* style = nullptr;
        bool operator==(const Key& o) const {
            return text == o.text && foreground == o.foreground && background == o.background &&
                   state == o.state && size == o.size && dpr == o.dpr && palette == o.palette &&
                   style == o.style && font == o.font;
        }
    };

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    QAbstractItemDelegate* m_painter;
    mutable QCache<Key, QImage> m_cells;
    int m_viewPaints = 0;
    mutable int m_hits = 0;
};

size_t qHash(const MonthCellCache::Key& key, size_t seed = 0);
