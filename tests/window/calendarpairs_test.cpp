// The two controls of each calendar stay on one day, the calendar the user
// works in becomes the selected one, and Today, copy and swap fill them.
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QRadioButton>
#include <utility>

#include "support/dlg_fixture.h"

namespace {

class CalendarPairsTest : public DlgTest {
   protected:
    void SetUp() override {
        DlgTest::SetUp();
        // Picked as a user picks them; automatic calculation counts them.
        picker(IDC_PICKER1)->setDate(QDate(2024, 3, 1));
        picker(IDC_PICKER2)->setDate(QDate(2024, 3, 11));
        ASSERT_EQ(total(), 10);
    }

    QCalendarWidget* month(int id) { return item<QCalendarWidget>(id); }
    DatePicker* picker(int id) { return item<DatePicker>(id); }
    int total() { return text(IDC_TOTALDAYS).toInt(); }

    // Which calendars the selection names, as Today shows it: the pickers of
    // the selected calendars jump to today. Then puts the two dates back.
    std::pair<bool, bool> todayFills() {
        const QDate today(2026, 12, 15), before1 = picker(IDC_PICKER1)->date(),
                                         before2 = picker(IDC_PICKER2)->date();
        dlg->OnCommand(IDC_TODAY);
        const std::pair<bool, bool> filled{picker(IDC_PICKER1)->date() == today,
                                           picker(IDC_PICKER2)->date() == today};
        setDates(Date(before1.year(), before1.month(), before1.day()),
                 Date(before2.year(), before2.month(), before2.day()));
        return filled;
    }

    // Clicks a day cell in the middle of the month view's grid.
    void clickDayCell(int id) {
        auto* view = month(id)->findChild<QAbstractItemView*>();
        const QRect cell = view->visualRect(view->model()->index(3, 3));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(CalendarPairsTest, clicking_a_day_moves_the_picker_selects_the_calendar_and_recalculates) {
    click(IDC_CALENDAR2);
    clickDayCell(IDC_MONTH1);
    const QDate chosen = month(IDC_MONTH1)->selectedDate();
    EXPECT_NE(chosen, QDate(2024, 3, 1));
    EXPECT_TRUE(calendarShows(0, Date(chosen.year(), chosen.month(), chosen.day())));
    EXPECT_TRUE(checked(IDC_CALENDAR1));
    EXPECT_EQ(total(), std::abs(chosen.daysTo(QDate(2024, 3, 11))));
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR1)->text().toInt(), chosen.dayOfYear());
}

// Keyboard selections used to recalculate only every second time; each one
// now leaves results that belong to the dates on screen.
TEST_F(CalendarPairsTest, every_keyboard_selection_recalculates) {
    month(IDC_MONTH2)->setFocus();
    for (int step = 1; step <= 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(month(IDC_MONTH2)->selectedDate(), QDate(2024, 3, 11 + step));
        EXPECT_EQ(picker(IDC_PICKER2)->date(), QDate(2024, 3, 11 + step));
        EXPECT_EQ(total(), 10 + step) << "after " << step << " key presses";
    }
}

TEST_F(CalendarPairsTest, picker_change_moves_the_month_view_and_recalculates) {
    picker(IDC_PICKER2)->setDate(QDate(2000, 1, 1));
    EXPECT_EQ(month(IDC_MONTH2)->selectedDate(), QDate(2000, 1, 1));
    EXPECT_EQ(month(IDC_MONTH2)->yearShown(), 2000);
    EXPECT_EQ(total(), QDate(2000, 1, 1).daysTo(QDate(2024, 3, 1)));
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR2)->text(), QStringLiteral("1"));
}

TEST_F(CalendarPairsTest, without_automatic_calculation_date_changes_wait_for_hesapla) {
    click(IDC_AUTOCALC);
    picker(IDC_PICKER1)->setDate(QDate(2024, 2, 1));
    month(IDC_MONTH2)->setSelectedDate(QDate(2024, 4, 1));
    EXPECT_EQ(total(), 10);
    EXPECT_EQ(picker(IDC_PICKER2)->date(), QDate(2024, 4, 1));
    click(IDC_CALCULATE);
    EXPECT_EQ(total(), 60);
}

TEST_F(CalendarPairsTest, clicking_into_a_picker_selects_its_calendar_only) {
    QTest::mouseClick(picker(IDC_PICKER2), Qt::LeftButton, {},
                      QPoint(10, picker(IDC_PICKER2)->height() / 2));
    EXPECT_TRUE(checked(IDC_CALENDAR2));
    EXPECT_FALSE(checked(IDC_CALENDAR1));
    EXPECT_EQ(picker(IDC_PICKER2)->date(), QDate(2024, 3, 11));
    EXPECT_EQ(total(), 10);
    EXPECT_EQ(todayFills(), std::make_pair(false, true));
}

TEST_F(CalendarPairsTest, calendar_commands_move_the_focus_and_select) {
    const struct {
        int command;
        int focused;
        std::pair<bool, bool> todayFills;
    } cases[] = {
        {IDC_CALENDAR2, IDC_PICKER2, {false, true}},
        {IDC_CALENDAR_BOTH, IDC_CALENDAR_BOTH, {true, true}},
        {IDC_CALENDAR1, IDC_PICKER1, {true, false}},
    };
    for (const auto& c : cases) {
        dlg->OnCommand(c.command);
        EXPECT_TRUE(item(c.focused)->hasFocus()) << c.command;
        for (int id : {IDC_CALENDAR1, IDC_CALENDAR2, IDC_CALENDAR_BOTH})
            EXPECT_EQ(checked(id), id == c.command) << c.command << " " << id;
        EXPECT_EQ(todayFills(), c.todayFills) << c.command;
    }
}

TEST_F(CalendarPairsTest, today_fills_the_selected_calendars) {
    const QDate today(2026, 12, 15);
    dlg->OnCommand(IDC_TODAY);                          // first calendar selected at start-up
    EXPECT_TRUE(calendarShows(0, Date(2026, 12, 15)));  // at midnight
    EXPECT_EQ(picker(IDC_PICKER2)->date(), QDate(2024, 3, 11));

    dlg->OnCommand(IDC_CALENDAR_BOTH);
    dlg->OnCommand(IDC_TODAY);
    for (int id : {IDC_PICKER1, IDC_PICKER2}) EXPECT_EQ(picker(id)->date(), today);
    for (int id : {IDC_MONTH1, IDC_MONTH2}) EXPECT_EQ(month(id)->selectedDate(), today);
    for (int id : {IDC_DAYOFYEAR1, IDC_DAYOFYEAR2})
        EXPECT_EQ(item<QLabel>(id)->text(), QStringLiteral("349"));
    EXPECT_EQ(total(), 0);
    EXPECT_TRUE(item(IDC_TODAY)->hasFocus());
}

TEST_F(CalendarPairsTest, copy_recalculates_even_without_automatic_calculation) {
    click(IDC_AUTOCALC);
    click(IDC_COPY12);
    EXPECT_EQ(picker(IDC_PICKER2)->date(), QDate(2024, 3, 1));
    EXPECT_EQ(month(IDC_MONTH2)->selectedDate(), QDate(2024, 3, 1));
    EXPECT_EQ(total(), 0);

    picker(IDC_PICKER2)->setDate(QDate(2025, 1, 1));
    ASSERT_EQ(month(IDC_MONTH2)->selectedDate(), QDate(2025, 1, 1));
    click(IDC_CALCULATE);
    ASSERT_EQ(total(), QDate(2024, 3, 1).daysTo(QDate(2025, 1, 1)));
    click(IDC_COPY21);
    EXPECT_EQ(picker(IDC_PICKER1)->date(), QDate(2025, 1, 1));
    EXPECT_EQ(month(IDC_MONTH1)->selectedDate(), QDate(2025, 1, 1));
    EXPECT_EQ(total(), 0);
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR1)->text(), QStringLiteral("1"));
}

TEST_F(CalendarPairsTest, swap_exchanges_the_dates_and_keeps_the_results) {
    click(IDC_SWAP);
    EXPECT_EQ(picker(IDC_PICKER1)->date(), QDate(2024, 3, 11));
    EXPECT_EQ(picker(IDC_PICKER2)->date(), QDate(2024, 3, 1));
    EXPECT_EQ(month(IDC_MONTH1)->selectedDate(), QDate(2024, 3, 11));
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR1)->text(), QStringLiteral("71"));
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR2)->text(), QStringLiteral("61"));
    EXPECT_EQ(total(), 10);
    EXPECT_TRUE(item(IDC_SWAP)->hasFocus());
}

}  // namespace
