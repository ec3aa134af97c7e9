#pragma once

// Painting the window does its own way because a measurement on varied
// inputs showed that it pays (bench/keytopixels; the figures are in
// docs/benchmarks.md). DORVANTA_PLAIN_PAINT=1 turns all of it off and leaves
// the painting to Qt: the window then shows the same and is slower.
//
// What it relies on in Qt beyond the documentation, each checked by a test
// in tests/dialog/fastpaint_test.cpp or monthview_test.cpp that fails when
// Qt changes it:
//  1. A QCalendarWidget paints every cell of its month through the item
//     delegate of the one QAbstractItemView among its direct children, and
//     a delegate set there is used.
//  2. In that view, the day names fill the first row and the week numbers
//     the first column, when the calendar shows them, and a cell's display
//     role is what the cell shows.
//  3. The calendar's own cells look as the calendar's text formats say: a
//     day on the base colour, in the text colour, merged with its weekday's
//     and its date's formats; a day out of the calendar's range on the
//     window colour; a day of the months around in the disabled text
//     colour; the selected day in the highlight colours; the day names and
//     week numbers on the alternate base colour, merged with the header's
//     format (and the day names with their weekday's). These cells draw the
//     same, so that turning this off changes nothing on screen.
//  4. The calendar's delegate lays a cell's text out as the style lays out
//     an item's text: inside the focus frame's margin and a pixel more,
//     centred across to a fraction of a pixel and down to whole pixels, cut
//     short with an ellipsis on the right. Checked with 3 in
//     monthview_test.cpp, to the pixel.
// And on what the documentation says: QCalendarWidget::paintCell paints
// each date the calendar shows.
//
// Why: a month view turned to another month repaints its 56 cells, and Qt
// makes each cell's look by merging text formats anew for every colour and
// the font it asks for, then lays its text out, which is most of what a
// changed date costs. Here a cell's colours and font are read from the
// calendar's formats once, the view's font is made into a cell's font once,
// and a cell's text, one of the few day numbers and day names, is laid out
// and shaped once per font and width (the layout keeps its glyphs, so that
// painting a month is blitting them).

#include <QCalendarWidget>
#include <QFont>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QAbstractItemView;

namespace fastpaint {

// False when DORVANTA_PLAIN_PAINT is set (to anything but 0).
bool Enabled();

// Paints the cells of a calendar's month. The calendar's paintCell calls
// PaintDay; the day names and week numbers are painted as the calendar's
// view asks its delegate.
class MonthCells : public QStyledItemDelegate {
   public:
    // Takes over the cells of `calendar`; null when this is turned off or
    // the calendar has no item view.
    static MonthCells* Install(QCalendarWidget* calendar);

    // Paints the cell of `date`; false when the calendar paints it itself.
    bool PaintDay(QPainter* painter, const QRect& rect, QDate date) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

   private:
    MonthCells(QCalendarWidget* calendar, QAbstractItemView* view);
    void PaintText(QPainter* painter, const QRect& rect, const QString& text,
                   const QFont& font) const;

    // The view's font as the calendar hands it to a cell.
    const QFont& CellFont() const;

    QCalendarWidget* m_calendar;
    QAbstractItemView* m_view;
    QAbstractItemDelegate* m_qtCells;  // the view's own delegate, for the days
    // The texts laid out, for each of the few fonts a view shows.
    struct Layouts {
        QFont font;
        // By text and the width it is centred in.
        std::map<std::pair<QString, int>, std::shared_ptr<QTextLayout>> texts;
    };
    mutable std::vector<Layouts> m_layouts;
    mutable QFont m_viewFont, m_cellFont;  // CellFont of m_viewFont
};

}  // namespace fastpaint
