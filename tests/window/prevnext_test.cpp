// "Zamanda Yolculuk" through the window: the amount typed into the step field,
// the unit, the calendar selection, the cross box and the weekday filter, and
// what Previous and Next make of them.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QRadioButton>
#include <QStringList>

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
    setDates(FromQDate(c.first), FromQDate(c.second));
    for (int box : c.skipped) click(box);
    click(c.calendar);
    if (c.cross) click(IDC_CROSS);
    click(c.unit);
    typeStep(QString::fromLatin1(c.amount));
    click(c.command);

    const std::vector<RecordedBox> shown = takeBoxes();
    EXPECT_EQ(BoxTexts(shown), QStringList(c.warnings, kRange));
    for (const RecordedBox& b : shown) EXPECT_EQ(b.type & 0xF0, MB_ICONEXCLAMATION);
    // Both controls of each calendar, the pickers still at midnight.
    EXPECT_TRUE(calendarShows(0, FromQDate(c.wantFirst)));
    EXPECT_TRUE(calendarShows(1, FromQDate(c.wantSecond)));
    EXPECT_TRUE(item(c.command)->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Moves, Travel, ::testing::ValuesIn(kCases), RowName());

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

}  // namespace
