// The month view paints its cells from pictures of cells painted before;
// what reaches the screen must be what Qt's own calendar paints, whichever
// month, day, font and focus, on the first paint and on later ones.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTextCharFormat>
#include <vector>

#include "dialog/controls.h"
#include "dialog/monthcells.h"
#include "support/window_wait.h"

namespace {

struct MonthCase {
    const char* name;
    QDate selected;
    bool focused;
    int headerPointSize;  // 0: the calendar's own header format
    // Dates given a format of their own, as the window marks holidays, and
    // Fridays given a colour: the cells' looks then come from these.
    std::vector<QDate> marked = {};
    bool fridays = false;
    bool boldOnly = false;  // the marks change the font alone, not the colours
};

void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }

const MonthCase kMonths[] = {
    {"december_2026", QDate(2026, 12, 16), false, 0},
    // 1 January 2024 was a Monday: a whole week of December comes first.
    {"month_starting_in_the_first_column", QDate(2024, 1, 1), false, 0},
    {"leap_february", QDate(2024, 2, 29), true, 0},
    // The days before the range have the window's background.
    {"first_month_of_the_range", QDate(100, 1, 5), false, 0},
    // The days after 31 December 9999 are no dates and stay empty.
    {"last_month_of_the_range", QDate(9999, 12, 31), true, 0},
    // 16 April 2024 is a Tuesday, as 16 January was: the same cell as one
    // kept from January, but selected.
    {"day_kept_unselected_then_selected", QDate(2024, 4, 16), false, 0},
    // The main window's fonts: a point less in the view, 7 in the header.
    {"smaller_fonts", QDate(1752, 10, 1), true, 7},
    // Marks in the shown month and in the days shown of the months around
    // it, a mark on the selected day, and one on the first day of the range.
    {"marked_days_around_the_month",
     QDate(2024, 3, 15),
     false,
     0,
     {QDate(2024, 2, 26), QDate(2024, 3, 1), QDate(2024, 3, 15), QDate(2024, 3, 29),
      QDate(2024, 4, 2), QDate(2024, 4, 7)},
     true},
    {"marked_first_days_of_the_range", QDate(100, 1, 1), true, 7, {QDate(100, 1, 1)}, true},
    // Days of January, kept plain at the opening, marked in bold alone: the
    // same number in the same colours, in another font.
    {"bold_marks_on_kept_days",
     QDate(2024, 1, 10),
     false,
     0,
     {QDate(2024, 1, 15), QDate(2024, 1, 16), QDate(2024, 1, 30)},
     false,
     true},
};

// A month view and a plain calendar set up alike, shown in turn at the same
// place of one active window.
class MonthViewTest : public ::testing::TestWithParam<MonthCase> {
   protected:
    void SetUp() override {
        host.resize(300, 220);
        elsewhere = new QLineEdit(&host);
        elsewhere->setGeometry(10, 190, 100, 20);
        month = new MonthView(&host);
        plain = new QCalendarWidget(&host);
        plain->setLocale(month->locale());
        plain->setDateRange(month->minimumDate(), month->maximumDate());
        plain->setVerticalHeaderFormat(month->verticalHeaderFormat());
        plain->setSelectionMode(month->selectionMode());
        plain->setGridVisible(month->isGridVisible());
        plain->setAutoFillBackground(month->autoFillBackground());
        ColourWeekend(plain);  // the weekend red the view sets for itself
        for (QCalendarWidget* c : {static_cast<QCalendarWidget*>(month), plain})
            c->setGeometry(10, 10, 245, 175);
        plain->hide();
        host.show();
        host.activateWindow();  // no window manager does it on a bare X server
        ASSERT_TRUE(WaitForWindowActive(&host));
        cache =
            dynamic_cast<MonthCellCache*>(month->findChild<QAbstractItemView*>()->itemDelegate());
        ASSERT_NE(cache, nullptr);
        // January 2024 painted again after the view's first paint, which
        // keeps nothing: pictures of its cells are kept, and the months below
        // draw from them.
        month->setSelectedDate(kOpening);
        plain->setSelectedDate(kOpening);
        elsewhere->setFocus();
        for (int i = 0; i < 3; ++i) onScreen(month);
    }

    inline static const QDate kOpening{2024, 1, 17};

    void setUp(QCalendarWidget* c, const MonthCase& m) {
        if (m.headerPointSize) {
            QFont small = host.font();
            small.setPointSize(small.pointSize() - 1);
            c->setFont(small);
            QTextCharFormat header;
            header.setFontPointSize(m.headerPointSize);
            c->setHeaderTextFormat(header);
        }
        QTextCharFormat mark;
        mark.setFontWeight(QFont::Bold);
        if (!m.boldOnly) {
            mark.setBackground(QColor(0xf4, 0xc7, 0xc3));
            mark.setForeground(QColor(0x7a, 0x0c, 0x0c));
        }
        mark.setToolTip(QStringLiteral("tatil"));
        for (QDate d : m.marked) c->setDateTextFormat(d, mark);
        if (m.fridays) {
            QTextCharFormat friday = c->weekdayTextFormat(Qt::Friday);
            friday.setForeground(QColor(0x10, 0x60, 0x20));
            c->setWeekdayTextFormat(Qt::Friday, friday);
        }
        c->setSelectedDate(m.selected);
        if (m.focused)
            c->findChild<QAbstractItemView*>()->setFocus();
        else
            elsewhere->setFocus();
    }

    // The calendar's days as the screen shows them, after a repaint.
    QImage onScreen(QCalendarWidget* c) {
        QTest::qWait(20);  // whatever else the change of month moves
        QWidget* days = c->findChild<QAbstractItemView*>()->viewport();
        days->repaint();
        const QPoint at = days->mapTo(&host, QPoint(0, 0));
        return host.screen()
            ->grabWindow(host.winId(), at.x(), at.y(), days->width(), days->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QWidget host;
    QLineEdit* elsewhere = nullptr;  // holds the focus when no calendar has it
    MonthView* month = nullptr;
    QCalendarWidget* plain = nullptr;
    MonthCellCache* cache = nullptr;
};

TEST_P(MonthViewTest, paints_what_qt_s_calendar_paints_from_the_first_paint_on) {
    const MonthCase& m = GetParam();
    month->hide();
    plain->show();
    setUp(plain, m);
    const QImage want = onScreen(plain);
    plain->hide();
    month->show();
    setUp(month, m);

    // A cell the view has no picture of is painted by Qt; painted again in
    // the same look, it is kept, and drawn from the picture from then on.
    // Some were kept from January.
    for (int paint = 1; paint <= 4; ++paint) {
        const int hitsBefore = cache->hits();
        const QImage got = onScreen(month);
        EXPECT_EQ(got, want) << "paint " << paint;
        if (paint > 2) {
            EXPECT_GE(cache->hits() - hitsBefore, 6 * 7) << "days painted anew, paint " << paint;
        }
    }
}

// Cells whose marks are taken away, or whose weekday's colour changes, look
// as Qt's calendar paints them at once, though pictures of the marked cells
// and of the plain ones were kept before.
TEST_P(MonthViewTest, paints_what_qt_s_calendar_paints_after_the_formats_change) {
    const MonthCase& m = GetParam();
    setUp(month, m);
    for (int paint = 0; paint < 2; ++paint) onScreen(month);
    for (QCalendarWidget* c : {static_cast<QCalendarWidget*>(month), plain}) {
        c->setDateTextFormat(QDate(), QTextCharFormat());
        QTextCharFormat friday = c->weekdayTextFormat(Qt::Friday);
        friday.setForeground(QColor(0x20, 0x20, 0xa0));
        c->setWeekdayTextFormat(Qt::Friday, friday);
    }
    month->hide();
    plain->show();
    setUp(plain, MonthCase{m.name, m.selected, m.focused, m.headerPointSize});
    const QImage want = onScreen(plain);
    plain->hide();
    month->show();
    setUp(month, MonthCase{m.name, m.selected, m.focused, m.headerPointSize});
    EXPECT_EQ(onScreen(month), want);
}

INSTANTIATE_TEST_SUITE_P(Months, MonthViewTest, ::testing::ValuesIn(kMonths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
