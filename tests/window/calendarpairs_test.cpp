// The two controls of each calendar stay on one day, the calendar the user
// works in becomes the selected one, and Today, copy and swap fill them.
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QRadioButton>

#include "support/dlg_fixture.h"

namespace {

class CalendarPairsTest : public DlgTest {
   protected:
    void SetUp() override {
        DlgTest::SetUp();
        setDates(Date(2024, 3, 1), Date(2024, 3, 11));
        dlg->Calculate();
    }

    QCalendarWidget* month(int id) { return item<QCalendarWidget>(id); }
    QDateEdit* picker(int id) { return item<QDateEdit>(id); }
    int total() { return text(IDC_TOTALDAYS).toInt(); }
    bool checked(int id) { return item<QRadioButton>(id)->isChecked(); }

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
    EXPECT_EQ(picker(IDC_PICKER1)->date(), chosen);
    EXPECT_EQ(dlg->m_dtPicker1, Date(chosen.year(), chosen.month(), chosen.day()));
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
    EXPECT_EQ(dlg->m_nCalendar, 1);
    EXPECT_EQ(picker(IDC_PICKER2)->date(), QDate(2024, 3, 11));
    EXPECT_EQ(total(), 10);
}

TEST_F(CalendarPairsTest, calendar_commands_move_the_focus_and_select) {
    const struct {
        int command;
        int focused;
        int calendar;
    } cases[] = {
        {IDC_CALENDAR2, IDC_PICKER2, 1},
        {IDC_CALENDAR_BOTH, IDC_CALENDAR_BOTH, 2},
        {IDC_CALENDAR1, IDC_PICKER1, 0},
    };
    for (const auto& c : cases) {
        dlg->OnCommand(c.command);
        EXPECT_TRUE(item(c.focused)->hasFocus()) << c.command;
        EXPECT_EQ(dlg->m_nCalendar, c.calendar) << c.command;
        EXPECT_TRUE(checked(c.command)) << c.command;
    }
}

TEST_F(CalendarPairsTest, today_fills_the_selected_calendars) {
    const QDate today(2026, 12, 15);
    dlg->OnCommand(IDC_TODAY);  // first calendar selected at start-up
    EXPECT_EQ(picker(IDC_PICKER1)->date(), today);
    EXPECT_EQ(picker(IDC_PICKER2)->date(), QDate(2024, 3, 11));
    EXPECT_EQ(dlg->m_dtPicker1, Date(2026, 12, 15));  // at midnight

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

    dlg->m_dtPicker2 = dlg->m_dtMonth2 = Date(2025, 1, 1);
    dlg->UpdateData(FALSE);
    click(IDC_COPY21);
    EXPECT_EQ(picker(IDC_PICKER1)->date(), QDate(2025, 1, 1));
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
