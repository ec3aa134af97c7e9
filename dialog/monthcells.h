#pragma once

// Pictures of the cells of a month view. A day number with its colours, font
// and state looks the same in every month, and painting it anew (the model's
// formats for every role, text layout, the style's item drawing) for the 56
// cells of a view is most of what a month view's repaint costs. The view's
// first paint, part of the window's first frame, is Qt's own and keeps
// nothing; from its second paint on, a cell painted in a look it was
// painted in before is kept as a picture and drawn from the picture after
// that, within a fixed size.

#include <QCache>
#include <QCalendarWidget>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextCharFormat>
#include <utility>
#include <vector>

class MonthCellCache : public QStyledItemDelegate {
   public:
    // Paints through `painter`, the view's own delegate, which must outlive
    // this one, the cells of `calendar`, whose days `viewport` shows.
    MonthCellCache(QAbstractItemDelegate* painter, QCalendarWidget* calendar, QWidget* viewport);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Cells drawn from a picture since the view was made.
    int hits() const { return m_hits; }

    // Everything the view's delegate paints a cell from. The font is one of
    // the few a view uses, by its number among them.
    struct Key {
        QString text;
        QRgb foreground = 0, background = 0;
        int font = 0;
        int state = 0;
        QSize size;
        qreal dpr = 1;
        qint64 palette = 0;
        const void* style = nullptr;
        bool operator==(const Key& o) const {
            return text == o.text && foreground == o.foreground && background == o.background &&
                   font == o.font && state == o.state && size == o.size && dpr == o.dpr &&
                   palette == o.palette && style == o.style;
        }
    };

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    // A cell's colours and font as the calendar's model gives them.
    struct Look {
        QRgb foreground = 0, background = 0;
        int font = 0;  // in m_fonts
    };
    // Everything the model makes a cell's look from: the kind of cell and
    // its weekday, the text formats of its date, weekday and the headers,
    // whether the date lies in the shown month and in the range, and the
    // view's palette, colour group and font. The model merges the formats
    // anew for every role it is asked, which costs more than the picture
    // saves; a look is asked once for each set of these.
    struct LookInputs {
        int kind = 0;
        int weekday = 0;
        QTextCharFormat date, weekdayFormat, header;
        bool inMonth = true, inRange = true;
        int colourGroup = 0;
        qint64 palette = 0;
        QFont font;
        bool operator==(const LookInputs&) const = default;
    };
    Look LookOf(const QModelIndex& index, const QString& text) const;
    // What every cell of one paint of the view shares among the inputs of
    // its look, read once for the paint.
    struct PaintInputs {
        int paint = -1;
        int firstRow = 0, firstColumn = 0, firstDayOfWeek = 1;
        int colourGroup = 0;
        qint64 palette = 0;
        QFont font;
        QTextCharFormat header;
        QTextCharFormat weekdays[8];
        QDate monthShown, minimum, maximum;
    };
    const PaintInputs& InputsOfThisPaint() const;

    QAbstractItemDelegate* m_painter;
    QCalendarWidget* m_calendar;
    QWidget* m_view;  // the calendar's table, whose palette and font the model uses
    mutable std::vector<std::pair<LookInputs, Look>> m_looks;
    mutable std::vector<QFont> m_fonts;
    mutable PaintInputs m_paintInputs;
    mutable QCache<Key, QImage> m_cells;
    mutable QSet<size_t> m_seenOnce;  // the hashes of the keys painted once
    int m_viewPaints = 0;
    mutable int m_hits = 0;
};

size_t qHash(const MonthCellCache::Key& key, size_t seed = 0);
