// What dialog/fastpaint.h relies on in Qt, one test per reliance, each
// failing when Qt changes that behaviour, and the switch that turns it all
// off.
#include "dialog/fastpaint.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTest>
#include <map>
#include <set>
#include <utility>

#include "dialog/controls.h"

namespace {

// Paints through the delegate it replaces, and notes every cell it paints.
class NotingDelegate : public QStyledItemDelegate {
   public:
    explicit NotingDelegate(QAbstractItemDelegate* inner) : m_inner(inner) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painted.insert({index.row(), index.column()});
        m_inner->paint(painter, option, index);
    }
    mutable std::set<std::pair<int, int>> painted;

   private:
    QAbstractItemDelegate* m_inner;
};

// A calendar that notes which dates its paintCell is asked for, and where.
class NotingCalendar : public QCalendarWidget {
   public:
    NotingCalendar() {
        setLocale(TurkishLocale());
        setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        setGridVisible(false);
        resize(245, 175);
    }
    mutable std::map<QDate, QRect> cells;

   protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override {
        cells[date] = rect;
        QCalendarWidget::paintCell(painter, rect, date);
    }
};

void ShowAndRepaint(QWidget* w) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->repaint();
    QCoreApplication::processEvents();
}

// Reliance 1: every cell of the month goes through the delegate of the
// calendar's one item view, and a delegate set there is used.
TEST(MonthCellsRelyOn, every_cell_painted_through_the_view_s_delegate) {
    NotingCalendar calendar;
    const QList<QAbstractItemView*> views =
        calendar.findChildren<QAbstractItemView*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(views.size(), 1);
    QAbstractItemView* view = views.front();
    auto* noting = new NotingDelegate(view->itemDelegate());
    view->setItemDelegate(noting);
    calendar.setSelectedDate(QDate(2024, 3, 15));
    ShowAndRepaint(&calendar);
    view->viewport()->repaint();
    const QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 7);     // the day names and six weeks
    ASSERT_EQ(model->columnCount(), 8);  // the week numbers and seven days
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            EXPECT_TRUE(noting->painted.count({row, column})) << row << ", " << column;
    // The dates of the cells, handed on to paintCell.
    EXPECT_EQ(calendar.cells.size(), 42u);
}

// Reliance 2: the day names fill the first row, the week numbers the first
// column, and a cell's display role is what it shows. Each date paintCell
// paints lies under the name of its weekday and beside its week's number.
TEST(MonthCellsRelyOn, day_names_in_the_first_row_and_week_numbers_in_the_first_column) {
    struct Case {
        const char* name;
        QDate shown;
        Qt::DayOfWeek firstDay;
    };
    const Case cases[] = {
        {"march_2024_from_monday", QDate(2024, 3, 15), Qt::Monday},
        // 1 January 2024 is a Monday: a whole week of December comes first.
        {"january_2024_from_monday", QDate(2024, 1, 1), Qt::Monday},
        {"december_2026_from_sunday", QDate(2026, 12, 16), Qt::Sunday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotingCalendar calendar;
        calendar.setFirstDayOfWeek(c.firstDay);
        calendar.setSelectedDate(c.shown);
        ShowAndRepaint(&calendar);
        QAbstractItemView* view = calendar.findChild<QAbstractItemView*>();
        ASSERT_EQ(calendar.cells.size(), 42u);
        const QLocale tr = TurkishLocale();
        for (const auto& [date, rect] : calendar.cells) {
            const QModelIndex cell = view->indexAt(rect.center());
            ASSERT_TRUE(cell.isValid()) << date.toString(Qt::ISODate).toStdString();
            EXPECT_GE(cell.row(), 1);
            EXPECT_GE(cell.column(), 1);
            const QModelIndex dayName = cell.siblingAtRow(0);
            const QModelIndex weekNumber = cell.siblingAtColumn(0);
            EXPECT_EQ(dayName.data(Qt::DisplayRole).toString(),
                      tr.dayName(date.dayOfWeek(), QLocale::ShortFormat))
                << date.toString(Qt::ISODate).toStdString();
            // A week's number is that of the Monday in its row.
            const QDate monday = c.firstDay == Qt::Sunday && date.dayOfWeek() == Qt::Sunday
                                     ? date.addDays(1)
                                     : date.addDays(1 - date.dayOfWeek());
            EXPECT_EQ(weekNumber.data(Qt::DisplayRole).toInt(), monday.weekNumber())
                << date.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(cell.data(Qt::DisplayRole).toInt(), date.day());
        }
    }
}

// Reliance 3, that the cells look as Qt's calendar paints them, is checked
// cell by cell against Qt's own calendar in monthview_test.cpp.

// DORVANTA_PLAIN_PAINT=1 leaves a month view's cells to Qt (ctest runs this
// binary once more with it set).
TEST(PlainPaint, leaves_the_month_view_s_cells_to_qt) {
    MonthView month;
    const bool cellsOurs = dynamic_cast<fastpaint::MonthCells*>(
                               month.findChild<QAbstractItemView*>()->itemDelegate()) != nullptr;
    if (qEnvironmentVariableIsSet("DORVANTA_PLAIN_PAINT")) {
        EXPECT_FALSE(fastpaint::Enabled());
        EXPECT_FALSE(cellsOurs);
    } else {
        EXPECT_TRUE(fastpaint::Enabled());
        EXPECT_TRUE(cellsOurs);
    }
}

}  // namespace
