// "Zamanda Yolculuk" through the window: the amount typed into the step field,
// the unit, the calendar selection, the cross box and the weekday filter, and
// what Previous and Next make of them.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QRadioButton>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <random>
#include <string>

#include "support/dlg_fixture.h"

namespace {

const QString kRange = QStringLiteral("Tarih 1752 ile 9999 arasında değil.");

const QString kIntegerMessage = QStringLiteral("Please enter an integer.");

class TravelTest : public DlgTest {
   protected:
    // Types an amount as a user does: clicking into the field empties it.
    void typeStep(const QString& amount) {
        click(IDC_STEP);
        ASSERT_TRUE(item(IDC_STEP)->hasFocus());
        ASSERT_EQ(text(IDC_STEP), QString());
        QTest::keyClicks(item(IDC_STEP), amount);
    }

    // The amount the window holds, as a push that takes nothing from the
    // controls first shows it: the every-day preset's push. It also clears
    // the weekday boxes.
    QString heldAmount() {
        dlg->OnCommand(IDC_INCLUDE_ALL);
        return text(IDC_STEP);
    }

    QDate picker(int id) { return item<QDateEdit>(id)->date(); }

    // A command as a user gives it: the dates, then the weekday boxes, the
    // calendar, the cross box, the unit and the amount, then the button.
    // Returns the boxes it showed.
    std::vector<RecordedBox> command(const COleDateTime& first, const COleDateTime& second,
                                     int calendar, bool cross, int unit,
                                     const std::vector<int>& skipped, int button,
                                     const char* amount) {
        setDates(first, second);
        for (int box : skipped) click(box);
        click(calendar);
        if (cross) click(IDC_CROSS);
        click(unit);
        typeStep(QString::fromLatin1(amount));
        click(button);
        return takeBoxes();
    }
};

struct TravelCase {
    const char* name;
    QDate first, second;
    int calendar;  // IDC_CALENDAR1, IDC_CALENDAR2 or IDC_CALENDAR_BOTH
    bool cross;
    int unit;                  // IDC_UNIT_DAY .. IDC_UNIT_YEAR
    std::vector<int> skipped;  // weekday boxes to tick
    int command;               // IDC_PREVIOUS or IDC_NEXT
    const char* amount;
    QDate wantFirst, wantSecond;
    int warnings;
};

void PrintTo(const TravelCase& c, std::ostream* os) { *os << c.name; }

COleDateTime FromQDate(QDate d) { return Date(d.year(), d.month(), d.day()); }

const int kSat = IDC_SKIP_SATURDAY, kSun = IDC_SKIP_SUNDAY;
const std::vector<int> kWeekend{kSat, kSun};
const std::vector<int> kAllDays{IDC_SKIP_MONDAY,
                                IDC_SKIP_TUESDAY,
                                IDC_SKIP_WEDNESDAY,
                                IDC_SKIP_THURSDAY,
                                IDC_SKIP_FRIDAY,
                                kSat,
                                kSun};
constexpr int C1 = IDC_CALENDAR1, C2 = IDC_CALENDAR2, CB = IDC_CALENDAR_BOTH;
constexpr int DAY = IDC_UNIT_DAY, WEEK = IDC_UNIT_WEEK, MONTH = IDC_UNIT_MONTH,
              YEAR = IDC_UNIT_YEAR;
constexpr int PREV = IDC_PREVIOUS, NEXT = IDC_NEXT;

QDate D(int y, int m, int d) { return QDate(y, m, d); }

const TravelCase kCases[] = {
    {"plain_days_forward",
     D(2024, 3, 1),
     D(2024, 3, 1),
     C1,
     false,
     DAY,
     {},
     NEXT,
     "10",
     D(2024, 3, 11),
     D(2024, 3, 1),
     0},
    {"plain_days_back",
     D(2024, 3, 1),
     D(2024, 3, 1),
     C1,
     false,
     DAY,
     {},
     PREV,
     "10",
     D(2024, 2, 20),
     D(2024, 3, 1),
     0},
    {"friday_plus_one_workday", D(2024, 3, 1), D(2024, 3, 1), C1, false, DAY, kWeekend, NEXT, "1",
     D(2024, 3, 4), D(2024, 3, 1), 0},
    {"monday_plus_five_workdays", D(2024, 3, 4), D(2024, 3, 4), C1, false, DAY, kWeekend, NEXT, "5",
     D(2024, 3, 11), D(2024, 3, 4), 0},
    {"saturday_plus_one_workday", D(2024, 3, 2), D(2024, 3, 2), C1, false, DAY, kWeekend, NEXT, "1",
     D(2024, 3, 4), D(2024, 3, 2), 0},
    {"monday_minus_one_workday", D(2024, 3, 4), D(2024, 3, 4), C1, false, DAY, kWeekend, PREV, "1",
     D(2024, 3, 1), D(2024, 3, 4), 0},
    {"weeks_ignore_the_filter", D(2024, 3, 2), D(2024, 3, 6), CB, false, WEEK, kWeekend, NEXT, "3",
     D(2024, 3, 23), D(2024, 3, 27), 0},
    {"weeks_back_second_calendar", D(2024, 3, 2), D(2024, 3, 6), C2, false, WEEK, kWeekend, PREV,
     "2", D(2024, 3, 2), D(2024, 2, 21), 0},
    {"both_calendars_with_cross_box",
     D(2024, 3, 1),
     D(2024, 4, 1),
     CB,
     true,
     DAY,
     {},
     NEXT,
     "10",
     D(2024, 3, 11),
     D(2024, 4, 11),
     0},
    {"cross_box_first_calendar_result_in_the_second",
     D(2024, 3, 1),
     D(2000, 1, 1),
     C1,
     true,
     DAY,
     {},
     NEXT,
     "10",
     D(2024, 3, 1),
     D(2024, 3, 11),
     0},
    {"cross_box_second_calendar_result_in_the_first",
     D(2000, 1, 1),
     D(2024, 3, 1),
     C2,
     true,
     MONTH,
     {},
     PREV,
     "1",
     D(2024, 2, 1),
     D(2024, 3, 1),
     0},
    {"months_clamp_the_day",
     D(2024, 1, 31),
     D(2024, 1, 31),
     C1,
     false,
     MONTH,
     {},
     NEXT,
     "1",
     D(2024, 2, 29),
     D(2024, 1, 31),
     0},
    {"years_from_a_leap_day",
     D(2024, 2, 29),
     D(2024, 2, 29),
     C2,
     false,
     YEAR,
     {},
     NEXT,
     "1",
     D(2024, 2, 29),
     D(2025, 2, 28),
     0},
    {"amount_0_moves_nothing",
     D(2024, 3, 1),
     D(2024, 5, 1),
     CB,
     false,
     DAY,
     {},
     NEXT,
     "0",
     D(2024, 3, 1),
     D(2024, 5, 1),
     0},
    {"empty_amount_moves_nothing",
     D(2024, 3, 1),
     D(2024, 5, 1),
     CB,
     false,
     DAY,
     {},
     NEXT,
     "",
     D(2024, 3, 1),
     D(2024, 5, 1),
     0},
    {"all_days_skipped_previous_refuses", D(2024, 3, 1), D(2024, 5, 1), C1, false, MONTH, kAllDays,
     PREV, "1", D(2024, 3, 1), D(2024, 5, 1), 1},
    {"all_days_skipped_next_by_days_moves_nothing", D(2024, 3, 1), D(2024, 5, 1), C1, false, DAY,
     kAllDays, NEXT, "3", D(2024, 3, 1), D(2024, 5, 1), 0},
    {"all_days_skipped_next_by_weeks_moves", D(2024, 3, 1), D(2024, 5, 1), C1, false, WEEK,
     kAllDays, NEXT, "1", D(2024, 3, 8), D(2024, 5, 1), 0},
    {"negative_plain_days_go_the_other_way",
     D(2024, 3, 1),
     D(2024, 3, 1),
     C1,
     false,
     DAY,
     {},
     PREV,
     "-3",
     D(2024, 3, 4),
     D(2024, 3, 1),
     0},
    {"negative_filtered_days_move_nothing", D(2024, 3, 1), D(2024, 3, 1), C1, false, DAY, kWeekend,
     NEXT, "-3", D(2024, 3, 1), D(2024, 3, 1), 0},
    {"negative_months_move_nothing",
     D(2024, 3, 1),
     D(2024, 3, 1),
     C1,
     false,
     MONTH,
     {},
     NEXT,
     "-3",
     D(2024, 3, 1),
     D(2024, 3, 1),
     0},
    {"next_from_the_last_day_is_refused",
     D(9999, 12, 31),
     D(2000, 1, 1),
     C2,
     false,
     DAY,
     {},
     NEXT,
     "1",
     D(9999, 12, 31),
     D(2000, 1, 1),
     1},
    {"previous_to_the_first_day",
     D(1752, 10, 8),
     D(1752, 10, 8),
     C1,
     false,
     DAY,
     {},
     PREV,
     "7",
     D(1752, 10, 1),
     D(1752, 10, 8),
     0},
    {"previous_one_past_the_first_day",
     D(1752, 10, 8),
     D(1752, 10, 8),
     C1,
     false,
     DAY,
     {},
     PREV,
     "8",
     D(1752, 10, 8),
     D(1752, 10, 8),
     1},
    // 15 October 1752 was a Sunday: two whole weeks of room, ten workdays.
    {"previous_counts_the_workdays_of_the_whole_weeks", D(1752, 10, 15), D(1752, 10, 15), C1, false,
     DAY, kWeekend, PREV, "10", D(1752, 10, 2), D(1752, 10, 15), 0},
    {"previous_past_those_workdays", D(1752, 10, 15), D(1752, 10, 15), C1, false, DAY, kWeekend,
     PREV, "11", D(1752, 10, 15), D(1752, 10, 15), 1},
    {"previous_without_a_whole_week_of_room",
     D(1752, 10, 7),
     D(1752, 10, 7),
     C1,
     false,
     DAY,
     {},
     PREV,
     "1",
     D(1752, 10, 7),
     D(1752, 10, 7),
     1},
    {"one_date_refused_the_other_moves",
     D(9998, 5, 5),
     D(2020, 5, 5),
     CB,
     false,
     MONTH,
     {},
     NEXT,
     "12",
     D(9998, 5, 5),
     D(2021, 5, 5),
     1},
    {"both_dates_refused_warn_twice",
     D(9998, 5, 5),
     D(9998, 6, 5),
     CB,
     false,
     YEAR,
     {},
     NEXT,
     "2",
     D(9998, 5, 5),
     D(9998, 6, 5),
     2},
    // The check measures from the later date only: the earlier one is held
    // at the limit by the move itself.
    {"earlier_date_held_at_the_lower_limit",
     D(1752, 10, 10),
     D(2000, 1, 1),
     C1,
     false,
     DAY,
     {},
     PREV,
     "100",
     D(1752, 10, 10),
     D(2000, 1, 1),
     1},
    {"filtered_step_held_at_the_upper_limit", D(9999, 12, 20), D(9999, 12, 20), C1, false, DAY,
     kWeekend, NEXT, "11", D(9999, 12, 20), D(9999, 12, 20), 1},
    {"weeks_compared_as_a_number_held_by_the_move",
     D(9999, 1, 1),
     D(9999, 1, 1),
     C1,
     false,
     WEEK,
     {},
     NEXT,
     "100",
     D(9999, 1, 1),
     D(9999, 1, 1),
     1},
    // Amounts at the ends of int: refused or held, never wrapped.
    {"largest_weeks_amount",
     D(2024, 3, 1),
     D(2024, 3, 1),
     CB,
     false,
     WEEK,
     {},
     NEXT,
     "2147483647",
     D(2024, 3, 1),
     D(2024, 3, 1),
     1},
    {"smallest_weeks_amount",
     D(2024, 3, 1),
     D(2024, 3, 1),
     CB,
     false,
     WEEK,
     {},
     NEXT,
     "-2147483648",
     D(2024, 3, 1),
     D(2024, 3, 1),
     2},
    {"smallest_days_amount_back",
     D(2024, 3, 1),
     D(2024, 3, 1),
     C1,
     false,
     DAY,
     {},
     PREV,
     "-2147483648",
     D(2024, 3, 1),
     D(2024, 3, 1),
     1},
    {"smallest_years_amount_back",
     D(2024, 3, 1),
     D(2024, 3, 1),
     C1,
     false,
     YEAR,
     {},
     PREV,
     "-2147483648",
     D(2024, 3, 1),
     D(2024, 3, 1),
     0},
};

class Travel : public TravelTest, public ::testing::WithParamInterface<TravelCase> {};

TEST_P(Travel, previous_and_next_move_the_selected_dates) {
    const TravelCase& c = GetParam();
    const std::vector<RecordedBox> shown =
        command(FromQDate(c.first), FromQDate(c.second), c.calendar, c.cross, c.unit, c.skipped,
                c.command, c.amount);
    EXPECT_EQ(BoxTexts(shown), QStringList(c.warnings, kRange));
    for (const RecordedBox& b : shown) EXPECT_EQ(b.type & 0xF0, MB_ICONEXCLAMATION);
    // Both controls of each calendar, the pickers still at midnight.
    EXPECT_TRUE(calendarShows(0, FromQDate(c.wantFirst)));
    EXPECT_TRUE(calendarShows(1, FromQDate(c.wantSecond)));
    EXPECT_TRUE(item(c.command)->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Moves, Travel, ::testing::ValuesIn(kCases), RowName());

// Dates with a time of day: day and week steps keep it, month and year steps
// land at midnight, and the range check counts only whole days of room from
// the later date, its time of day included.
struct TimedCase {
    const char* name;
    COleDateTime first, second;
    int calendar;
    int unit;
    std::vector<int> skipped;
    int command;
    const char* amount;
    COleDateTime wantFirst, wantSecond;
    int warnings;
};

void PrintTo(const TimedCase& c, std::ostream* os) { *os << c.name; }

COleDateTime At(int y, int m, int d, int h, int mi) { return COleDateTime(y, m, d, h, mi, 0); }

const TimedCase kTimedCases[] = {
    {"month_steps_land_at_midnight",
     At(2024, 1, 31, 15, 45),
     At(2024, 1, 31, 15, 45),
     C1,
     MONTH,
     {},
     NEXT,
     "1",
     Date(2024, 2, 29),
     At(2024, 1, 31, 15, 45),
     0},
    {"a_refused_month_step_keeps_the_time_of_day",
     At(9998, 12, 1, 8, 0),
     Date(2000, 1, 1),
     C1,
     MONTH,
     {},
     NEXT,
     "1",
     At(9998, 12, 1, 8, 0),
     Date(2000, 1, 1),
     1},
    {"day_steps_across_day_zero_keep_the_time",
     At(1899, 12, 29, 6, 0),
     Date(2024, 3, 1),
     C1,
     DAY,
     {},
     NEXT,
     "2",
     At(1899, 12, 31, 6, 0),
     Date(2024, 3, 1),
     0},
    {"workdays_back_across_day_zero_keep_the_time", At(1900, 1, 1, 18, 0), Date(2024, 3, 1), C1,
     DAY, kWeekend, PREV, "2", At(1899, 12, 28, 18, 0), Date(2024, 3, 1), 0},
    {"weeks_keep_the_time",
     At(2024, 3, 1, 9, 15),
     At(2024, 3, 1, 9, 15),
     C2,
     WEEK,
     {},
     PREV,
     "2",
     At(2024, 3, 1, 9, 15),
     At(2024, 2, 16, 9, 15),
     0},
    {"at_midnight_the_day_before_the_last_one_day_fits",
     Date(9999, 12, 30),
     Date(9999, 12, 30),
     C1,
     DAY,
     {},
     NEXT,
     "1",
     Date(9999, 12, 31),
     Date(9999, 12, 30),
     0},
    {"a_time_of_day_leaves_under_a_day_of_room",
     At(9999, 12, 30, 10, 30),
     At(9999, 12, 30, 10, 30),
     C1,
     DAY,
     {},
     NEXT,
     "1",
     At(9999, 12, 30, 10, 30),
     At(9999, 12, 30, 10, 30),
     1},
    {"the_second_date_is_the_later_by_its_time_alone",
     Date(9999, 12, 30),
     At(9999, 12, 30, 10, 30),
     C1,
     DAY,
     {},
     NEXT,
     "1",
     Date(9999, 12, 30),
     At(9999, 12, 30, 10, 30),
     1},
    {"the_first_date_is_the_later_by_its_time_alone",
     At(9999, 12, 30, 10, 30),
     Date(9999, 12, 30),
     C2,
     DAY,
     {},
     NEXT,
     "1",
     At(9999, 12, 30, 10, 30),
     Date(9999, 12, 30),
     1},
    {"a_time_of_day_past_the_lower_limit_keeps_the_week",
     At(1752, 10, 8, 12, 0),
     At(1752, 10, 8, 12, 0),
     C1,
     DAY,
     {},
     PREV,
     "7",
     At(1752, 10, 1, 12, 0),
     At(1752, 10, 8, 12, 0),
     0},
};

class TimedTravel : public TravelTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedTravel, the_time_of_day_and_the_room_it_leaves) {
    const TimedCase& c = GetParam();
    const std::vector<RecordedBox> shown =
        command(c.first, c.second, c.calendar, false, c.unit, c.skipped, c.command, c.amount);
    EXPECT_EQ(BoxTexts(shown), QStringList(c.warnings, kRange));
    EXPECT_TRUE(calendarShows(0, c.wantFirst));
    EXPECT_TRUE(calendarShows(1, c.wantSecond));
}

INSTANTIATE_TEST_SUITE_P(Moves, TimedTravel, ::testing::ValuesIn(kTimedCases), RowName());

TEST_F(TravelTest, a_move_recalculates_even_with_automatic_calculation_off) {
    item<QDateEdit>(IDC_PICKER1)->setDate(QDate(2024, 3, 1));
    item<QDateEdit>(IDC_PICKER2)->setDate(QDate(2024, 3, 1));
    ASSERT_EQ(text(IDC_TOTALDAYS), QStringLiteral("0"));
    click(IDC_AUTOCALC);
    ASSERT_FALSE(checked(IDC_AUTOCALC));
    click(IDC_CALENDAR1);
    click(IDC_CROSS);
    typeStep(QStringLiteral("10"));
    click(IDC_NEXT);
    // The first calendar keeps its date, the second shows the reached one.
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("10"));
    EXPECT_EQ(picker(IDC_PICKER1), QDate(2024, 3, 1));
    EXPECT_EQ(picker(IDC_PICKER2), QDate(2024, 3, 11));
    EXPECT_EQ(label(IDC_DAYOFYEAR2).toInt(), QDate(2024, 3, 11).dayOfYear());
}

TEST_F(TravelTest, a_refused_amount_leaves_the_results_alone) {
    item<QDateEdit>(IDC_PICKER1)->setDate(QDate(2024, 3, 1));
    item<QDateEdit>(IDC_PICKER2)->setDate(QDate(2024, 3, 5));
    ASSERT_EQ(text(IDC_TOTALDAYS), QStringLiteral("4"));
    // New dates without a calculation: a refused command must not count them.
    setDates(Date(2024, 3, 1), Date(2024, 3, 25));
    typeStep(QStringLiteral("99999999"));
    click(IDC_NEXT);
    expectBox(kRange, MB_ICONEXCLAMATION);
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("4"));
    EXPECT_EQ(picker(IDC_PICKER1), QDate(2024, 3, 1));
    // The refused amount was still taken.
    EXPECT_EQ(heldAmount(), QStringLiteral("99999999"));
}

TEST_F(TravelTest, a_time_of_day_survives_a_day_step) {
    setDates(COleDateTime(2024, 3, 1, 14, 30, 0), Date(2024, 3, 1));
    typeStep(QStringLiteral("2"));
    click(IDC_NEXT);
    EXPECT_TRUE(calendarShows(0, COleDateTime(2024, 3, 3, 14, 30, 0)));
}

TEST_F(TravelTest, step_field_empties_on_focus_and_reads_zero_when_left_empty) {
    auto* step = item<QLineEdit>(IDC_STEP);
    typeStep(QStringLiteral("5"));
    QTest::keyClick(step, Qt::Key_Tab);
    ASSERT_EQ(step->text(), QStringLiteral("5"));

    click(IDC_STEP);
    EXPECT_EQ(step->text(), QString());
    // Emptying the field took nothing: the window still holds 5.
    EXPECT_EQ(heldAmount(), QStringLiteral("5"));
    EXPECT_TRUE(step->hasFocus());

    step->clear();
    QTest::keyClick(step, Qt::Key_Tab);
    EXPECT_FALSE(step->hasFocus());
    EXPECT_EQ(step->text(), QStringLiteral("0"));
    EXPECT_EQ(heldAmount(), QStringLiteral("0"));

    // F9's command from another control: the focus moves and the field empties.
    item(IDC_TODAY)->setFocus();
    dlg->OnCommand(ID_EDIT_ENTERDIFFERENCE);
    EXPECT_TRUE(step->hasFocus());
    EXPECT_EQ(step->text(), QString());
}

TEST_F(TravelTest, switching_windows_keeps_the_amount_being_typed) {
    setDates(Date(2024, 3, 1), Date(2024, 3, 1));
    typeStep(QStringLiteral("15"));
    auto* step = item<QLineEdit>(IDC_STEP);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(step, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(step, &in);
    EXPECT_EQ(step->text(), QStringLiteral("15"));
    click(IDC_NEXT);
    EXPECT_EQ(picker(IDC_PICKER1), QDate(2024, 3, 16));
}

TEST_F(TravelTest, an_unreadable_amount_warns_once_and_the_command_runs_with_zero) {
    setDates(Date(2024, 3, 1), Date(2024, 3, 1));
    typeStep(QStringLiteral("4"));
    QTest::keyClick(item(IDC_STEP), Qt::Key_Tab);
    ASSERT_EQ(heldAmount(), QStringLiteral("4"));
    typeStep(QStringLiteral("abc"));
    click(IDC_NEXT);
    expectBox(kIntegerMessage, MB_ICONEXCLAMATION);
    EXPECT_EQ(text(IDC_STEP), QStringLiteral("0"));
    EXPECT_EQ(heldAmount(), QStringLiteral("0"));
    EXPECT_EQ(picker(IDC_PICKER1), QDate(2024, 3, 1));
}

// The box of a failed pull hands the focus back to the step field, whose
// focus handler empties it for a fresh amount.
TEST_F(TravelTest, a_failed_pull_returns_the_focus_to_the_emptied_step_field) {
    auto* step = item<QLineEdit>(IDC_STEP);
    step->setText(QStringLiteral("abc"));
    EXPECT_EQ(dlg->UpdateData(TRUE), FALSE);
    expectBox(kIntegerMessage, MB_ICONEXCLAMATION);
    EXPECT_TRUE(step->hasFocus());
    EXPECT_EQ(step->text(), QString());
}

TEST_F(TravelTest, unit_radio_buttons_and_menu_commands_set_the_unit_and_its_label) {
    const struct {
        int radio, command;
        const char* word;
    } units[] = {
        {IDC_UNIT_MONTH, ID_INTERVAL_MONTH, "Ay"},
        {IDC_UNIT_YEAR, ID_INTERVAL_YEAR, "Yıl"},
        {IDC_UNIT_WEEK, ID_INTERVAL_WEEK, "Hafta"},
        {IDC_UNIT_DAY, ID_INTERVAL_DAY, "Gün"},
    };
    auto expectOnly = [this](int radio) {
        for (int id : {IDC_UNIT_DAY, IDC_UNIT_WEEK, IDC_UNIT_MONTH, IDC_UNIT_YEAR})
            EXPECT_EQ(checked(id), id == radio) << id;
    };
    for (const auto& u : units) {
        SCOPED_TRACE(u.word);
        // By the radio button...
        click(u.radio);
        EXPECT_EQ(label(IDC_UNIT_LABEL), QString::fromUtf8(u.word));
        expectOnly(u.radio);
    }
    for (const auto& u : units) {
        SCOPED_TRACE(u.word);
        // ...and by its menu command, which also moves the focus to the button
        // and takes an amount still being typed.
        typeStep(QStringLiteral("6"));
        dlg->OnCommand(u.command);
        EXPECT_EQ(label(IDC_UNIT_LABEL), QString::fromUtf8(u.word));
        expectOnly(u.radio);
        EXPECT_TRUE(item(u.radio)->hasFocus());
        EXPECT_EQ(heldAmount(), QStringLiteral("6"));
    }
}

// The box is read at each command: on, a move of the first calendar shows in
// the second; off again, in the first.
TEST_F(TravelTest, cross_box_follows_its_check_mark) {
    setDates(Date(2024, 3, 1), Date(2000, 1, 1));
    typeStep(QStringLiteral("1"));
    click(IDC_CROSS);
    EXPECT_TRUE(checked(IDC_CROSS));
    click(IDC_NEXT);
    EXPECT_EQ(picker(IDC_PICKER1), QDate(2024, 3, 1));
    EXPECT_EQ(picker(IDC_PICKER2), QDate(2024, 3, 2));

    click(IDC_CROSS);
    EXPECT_FALSE(checked(IDC_CROSS));
    click(IDC_NEXT);
    EXPECT_EQ(picker(IDC_PICKER1), QDate(2024, 3, 2));
    EXPECT_EQ(picker(IDC_PICKER2), QDate(2024, 3, 2));
}

// ---- The whole command against a model of its own -------------------------
//
// A date is a point in time to the second, read from the fields the window
// shows; the model never touches the serial. It states the rules apart from
// the core: the range check on the later date, each selected date moved on
// its own (chrono's month arithmetic with the day clamped, a day-by-day walk
// over the skipped weekdays), a refused date kept with a warning of its own,
// and the cross box.

namespace chr = std::chrono;
using Instant = chr::sys_seconds;

// Day and week steps must land between these two days.
constexpr chr::sys_days kFirstDay{chr::year{1752} / chr::October / 1};
constexpr chr::sys_days kLastDay{chr::year{9999} / chr::December / 31};

Instant InstantOf(const COleDateTime& dt) {
    const chr::sys_days day{chr::year{dt.GetYear()} /
                            chr::month{static_cast<unsigned>(dt.GetMonth())} /
                            chr::day{static_cast<unsigned>(dt.GetDay())}};
    return day + chr::hours{dt.GetHour()} + chr::minutes{dt.GetMinute()} +
           chr::seconds{dt.GetSecond()};
}

std::string ShowInstant(const Instant& t) {
    const chr::sys_days day = chr::floor<chr::days>(t);
    const chr::year_month_day ymd{day};
    const long long secs = (t - day).count();
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), secs / 3600, secs / 60 % 60, secs % 60);
    return text;
}

struct Command {
    Instant first, second;
    int amount;
    int unit;      // m_nInterval
    int calendar;  // m_nCalendar; 3: none of the buttons
    bool cross;
    unsigned skipped;  // bit n: the weekday with c_encoding n
    bool forward;
};

bool Skips(unsigned skipped, chr::weekday wd) { return (skipped >> wd.c_encoding() & 1u) != 0; }

int Counted(unsigned skipped) {
    int counted = 0;
    for (unsigned wd = 0; wd < 7; ++wd) counted += Skips(skipped, chr::weekday{wd}) ? 0 : 1;
    return counted;
}

// The amount as typed, in its own unit, against the whole days of room from
// the later date to the last day or, back, the whole weeks down to the first
// day times the counted weekdays. Whole units are cut toward zero.
bool ModelFits(const Command& c) {
    const Instant later = std::max(c.first, c.second);
    const long long allowed =
        c.forward ? chr::duration_cast<chr::days>(Instant{kLastDay} - later).count()
                  : chr::duration_cast<chr::weeks>(later - Instant{kFirstDay}).count() *
                        Counted(c.skipped);
    return c.amount <= allowed;
}

// Month steps forward may not reach 9999 nor back 1752; year steps may reach
// both but go no further. Each direction tests only its own end, and an
// amount of 0 or less moves nothing while the test still runs.
std::optional<chr::sys_days> ModelMonths(chr::sys_days from, long long amount, bool years,
                                         bool forward) {
    const long long n = std::max(amount, 0LL);
    const chr::year_month_day ymd{from};
    const chr::year_month ym = ymd.year() / ymd.month();
    chr::year_month to = ym;
    if (years) {
        const chr::years room =
            forward ? chr::year{9999} - ymd.year() : ymd.year() - chr::year{1752};
        if (n > room.count()) return std::nullopt;
        to = forward ? ym + chr::years{n} : ym - chr::years{n};
    } else {
        const chr::months room =
            forward ? chr::year{9999} / chr::January - ym : ym - chr::year{1752} / chr::December;
        if (n >= room.count()) return std::nullopt;
        to = forward ? ym + chr::months{n} : ym - chr::months{n};
    }
    const chr::year_month_day_last last{to.year(), chr::month_day_last{to.month()}};
    return chr::sys_days{to.year() / to.month() / std::min(ymd.day(), last.day())};
}

// One date moved; empty when the limits refuse it.
std::optional<Instant> ModelMove(Instant at, const Command& c) {
    const chr::sys_days day = chr::floor<chr::days>(at);
    if (c.unit >= 2) {
        const std::optional<chr::sys_days> to = ModelMonths(day, c.amount, c.unit == 3, c.forward);
        if (!to) return std::nullopt;
        return Instant{*to};  // at midnight
    }
    const chr::days one{c.forward ? 1 : -1};
    const bool filtered = c.unit == 0 && c.skipped != 0;
    chr::sys_days to = day;
    if (!filtered) {
        to = day + one * (c.unit == 1 ? 7LL * c.amount : c.amount);
    } else if (Counted(c.skipped) == 0) {
        return at;  // no day to reach: it stays
    } else {
        // A walk over the skipped weekdays; past the limit ahead it can only
        // go further out, so it stops there.
        for (long long left = c.amount; left > 0; --left) {
            do {
                to += one;
            } while (Skips(c.skipped, chr::weekday{to}));
            if (c.forward ? to > kLastDay : to < kFirstDay) break;
        }
    }
    if (to < kFirstDay || to > kLastDay) return std::nullopt;
    return at + (to - day);  // the time of day stays
}

struct Outcome {
    int warnings = 0;
    Instant first, second;
};

Outcome ModelCommand(const Command& c) {
    Outcome out{0, c.first, c.second};
    if (!ModelFits(c)) {
        out.warnings = 1;
        return out;
    }
    const bool selected[] = {c.calendar == 0 || c.calendar == 2,
                             c.calendar == 1 || c.calendar == 2};
    Instant moved[] = {c.first, c.second};
    for (int i = 0; i < 2; ++i) {
        if (!selected[i]) continue;
        if (const std::optional<Instant> to = ModelMove(moved[i], c))
            moved[i] = *to;
        else
            ++out.warnings;
    }
    // The cross box shows a single moved date in the other calendar, whose
    // own keeps its date; without it, or with both, each shows its own.
    if (c.cross && c.calendar == 0) {
        out.second = moved[0];
    } else if (c.cross && c.calendar == 1) {
        out.first = moved[1];
    } else if (!c.cross || c.calendar == 2) {
        out.first = moved[0];
        out.second = moved[1];
    }
    return out;
}

std::string Describe(const Command& c) {
    return std::string(c.forward ? "Next " : "Previous ") + std::to_string(c.amount) + " unit " +
           std::to_string(c.unit) + " calendar " + std::to_string(c.calendar) +
           (c.cross ? " cross" : "") + " skipped " + std::to_string(c.skipped) + " from " +
           ShowInstant(c.first) + " / " + ShowInstant(c.second);
}

COleDateTime DateOf(const Instant& t) {
    const chr::sys_days day = chr::floor<chr::days>(t);
    const chr::year_month_day ymd{day};
    const auto secs = static_cast<int>((t - day).count());
    return COleDateTime(static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                        static_cast<int>(unsigned(ymd.day())), secs / 3600, secs / 60 % 60,
                        secs % 60);
}

// Random commands near the limits and across the calendar, with times of
// day, amounts at the ends of int and every weekday set, given to the window
// as its members pushed to the controls and taken back by the command's pull.
TEST_F(TravelTest, agrees_with_the_model_on_random_commands) {
    std::mt19937_64 rng(20240101);
    auto pick = [&](long long lo, long long hi) {
        return std::uniform_int_distribution<long long>(lo, hi)(rng);
    };
    const chr::sys_days kYear100{chr::year{100} / chr::January / 1};
    auto pickDay = [&](chr::sys_days lo, chr::sys_days hi) {
        return lo + chr::days{pick(0, (hi - lo).count())};
    };
    auto randomInstant = [&]() {
        chr::sys_days day;
        switch (pick(0, 9)) {
            case 0:
                day = pickDay(kFirstDay - chr::days{20}, kFirstDay + chr::days{120});
                break;
            case 1:
                day = pickDay(kLastDay - chr::days{120}, kLastDay);
                break;
            case 2:
                day = pickDay(kYear100, kLastDay);
                break;
            default:
                day = pickDay(kFirstDay, kLastDay);
                break;
        }
        return Instant{day} + chr::seconds{pick(0, 1) == 0 ? 0 : pick(0, 86399)};
    };
    auto randomAmount = [&]() -> int {
        switch (pick(0, 19)) {
            case 0:
                return static_cast<int>(pick(0, 3'500'000));
            case 1:
                return static_cast<int>(pick(-3'500'000, 0));
            case 2:
                return INT_MAX;
            case 3:
                return INT_MIN;
            case 4:
            case 5:
            case 6:
                return static_cast<int>(pick(-3000, 40000));
            default:
                return static_cast<int>(pick(-30, 400));
        }
    };
    auto randomSkipped = [&]() -> unsigned {
        switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2:
                return 0;
            case 3:
                return 0x7F;
            case 4:
                return 0x41;  // Saturday and Sunday
            default:
                return static_cast<unsigned>(pick(0, 127));
        }
    };
    using Flag = int CDorvantaDlg::*;
    constexpr Flag kFlags[] = {&CDorvantaDlg::m_bSunday,   &CDorvantaDlg::m_bMonday,
                               &CDorvantaDlg::m_bTuesday,  &CDorvantaDlg::m_bWednesday,
                               &CDorvantaDlg::m_bThursday, &CDorvantaDlg::m_bFriday,
                               &CDorvantaDlg::m_bSaturday};
    for (int i = 0; i < 4000; ++i) {
        Command c;
        c.first = randomInstant();
        c.second = pick(0, 4) == 0 ? c.first : randomInstant();
        c.amount = randomAmount();
        c.unit = static_cast<int>(pick(0, 3));
        c.calendar = pick(0, 19) == 0 ? 3 : static_cast<int>(pick(0, 2));
        c.cross = pick(0, 1) == 1;
        c.skipped = randomSkipped();
        c.forward = pick(0, 1) == 1;
        SCOPED_TRACE(Describe(c));

        dlg->m_dtPicker1 = dlg->m_dtMonth1 = DateOf(c.first);
        dlg->m_dtPicker2 = dlg->m_dtMonth2 = DateOf(c.second);
        dorvanta::WeekdaySet skip;
        for (unsigned wd = 0; wd < 7; ++wd) {
            const bool skipped = Skips(c.skipped, chr::weekday{wd});
            (*dlg).*kFlags[wd] = skipped ? 1 : 0;
            skip.Set(chr::weekday{wd}, skipped);
        }
        dlg->m_aSkipDay = skip;
        dlg->m_nStep = c.amount;
        dlg->m_nInterval = c.unit;
        dlg->m_nCalendar = c.calendar;
        dlg->m_bCross = c.cross ? 1 : 0;
        dlg->UpdateData(FALSE);
        dlg->OnCommand(c.forward ? IDC_NEXT : IDC_PREVIOUS);

        const Outcome want = ModelCommand(c);
        EXPECT_EQ(takeBoxes().size(), static_cast<std::size_t>(want.warnings));
        EXPECT_EQ(ShowInstant(InstantOf(dlg->m_dtPicker1)), ShowInstant(want.first));
        EXPECT_EQ(ShowInstant(InstantOf(dlg->m_dtPicker2)), ShowInstant(want.second));
        if (HasFailure()) break;
    }
}

}  // namespace
