// "Zamanda Yolculuk" through the window: the amount typed into the step field,
// the unit, the calendar selection, the cross box and the weekday filter, and
// what Previous and Next make of them.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QRadioButton>

#include "support/dlg_fixture.h"

namespace {

const QString kRange = QStringLiteral("Tarih 1752 ile 9999 arasında değil.");

class TravelTest : public DlgTest {
   protected:
    int rangeWarnings() const {
        int n = 0;
        for (const auto& b : boxes) n += b.text == kRange ? 1 : 0;
        return n;
    }

    // Types an amount as a user does: clicking into the field empties it.
    void typeStep(const QString& amount) {
        click(IDC_STEP);
        ASSERT_TRUE(item(IDC_STEP)->hasFocus());
        ASSERT_EQ(text(IDC_STEP), QString());
        QTest::keyClicks(item(IDC_STEP), amount);
    }

    QDate shown(int monthId) { return item<QCalendarWidget>(monthId)->selectedDate(); }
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
    {"plain days forward",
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
    {"plain days back",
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
    {"Friday plus one workday", D(2024, 3, 1), D(2024, 3, 1), C1, false, DAY, kWeekend, NEXT, "1",
     D(2024, 3, 4), D(2024, 3, 1), 0},
    {"Monday plus five workdays", D(2024, 3, 4), D(2024, 3, 4), C1, false, DAY, kWeekend, NEXT, "5",
     D(2024, 3, 11), D(2024, 3, 4), 0},
    {"Saturday plus one workday", D(2024, 3, 2), D(2024, 3, 2), C1, false, DAY, kWeekend, NEXT, "1",
     D(2024, 3, 4), D(2024, 3, 2), 0},
    {"Monday minus one workday", D(2024, 3, 4), D(2024, 3, 4), C1, false, DAY, kWeekend, PREV, "1",
     D(2024, 3, 1), D(2024, 3, 4), 0},
    {"weeks ignore the filter", D(2024, 3, 2), D(2024, 3, 6), CB, false, WEEK, kWeekend, NEXT, "3",
     D(2024, 3, 23), D(2024, 3, 27), 0},
    {"weeks back, second calendar", D(2024, 3, 2), D(2024, 3, 6), C2, false, WEEK, kWeekend, PREV,
     "2", D(2024, 3, 2), D(2024, 2, 21), 0},
    {"both calendars with cross box",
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
    {"cross box: first calendar result in the second",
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
    {"cross box: second calendar result in the first",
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
    {"months clamp the day",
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
    {"years from a leap day",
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
    {"amount 0 moves nothing",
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
    {"empty amount moves nothing",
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
    {"all days skipped: Previous refuses", D(2024, 3, 1), D(2024, 5, 1), C1, false, MONTH, kAllDays,
     PREV, "1", D(2024, 3, 1), D(2024, 5, 1), 1},
    {"all days skipped: Next by days moves nothing", D(2024, 3, 1), D(2024, 5, 1), C1, false, DAY,
     kAllDays, NEXT, "3", D(2024, 3, 1), D(2024, 5, 1), 0},
    {"all days skipped: Next by weeks moves", D(2024, 3, 1), D(2024, 5, 1), C1, false, WEEK,
     kAllDays, NEXT, "1", D(2024, 3, 8), D(2024, 5, 1), 0},
    {"negative plain days go the other way",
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
    {"negative filtered days move nothing", D(2024, 3, 1), D(2024, 3, 1), C1, false, DAY, kWeekend,
     NEXT, "-3", D(2024, 3, 1), D(2024, 3, 1), 0},
    {"negative months move nothing",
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
    {"Next from the last day is refused",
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
    {"Previous to the first day",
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
    {"Previous one past the first day",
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
    {"Previous without a whole week of room",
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
    {"one date refused, the other moves",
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
    {"both dates refused warn twice",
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
    {"earlier date held at the lower limit",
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
    {"filtered step held at the upper limit", D(9999, 12, 20), D(9999, 12, 20), C1, false, DAY,
     kWeekend, NEXT, "11", D(9999, 12, 20), D(9999, 12, 20), 1},
    {"weeks compared as a number, held by the move",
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
    {"largest weeks amount",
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
    {"smallest weeks amount",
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
    {"smallest days amount back",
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
    {"smallest years amount back",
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

TEST_F(TravelTest, previous_and_next_move_the_selected_dates) {
    for (const TravelCase& c : kCases) {
        SCOPED_TRACE(c.name);
        dlg.reset();
        boxes.clear();
        SetUp();
        setDates(FromQDate(c.first), FromQDate(c.second));
        for (int box : c.skipped) click(box);
        click(c.calendar);
        if (c.cross) click(IDC_CROSS);
        click(c.unit);
        typeStep(QString::fromLatin1(c.amount));
        boxes.clear();
        click(c.command);

        EXPECT_EQ(rangeWarnings(), c.warnings);
        EXPECT_EQ(boxes.size(), static_cast<size_t>(c.warnings));
        EXPECT_EQ(picker(IDC_PICKER1), c.wantFirst);
        EXPECT_EQ(shown(IDC_MONTH1), c.wantFirst);
        EXPECT_EQ(picker(IDC_PICKER2), c.wantSecond);
        EXPECT_EQ(shown(IDC_MONTH2), c.wantSecond);
        EXPECT_EQ(dlg->m_dtPicker1, FromQDate(c.wantFirst));
        EXPECT_EQ(dlg->m_dtPicker2, FromQDate(c.wantSecond));
        EXPECT_TRUE(item(c.command)->hasFocus());
    }
}

TEST_F(TravelTest, a_move_recalculates_even_with_automatic_calculation_off) {
    setDates(Date(2024, 3, 1), Date(2024, 3, 1));
    dlg->Calculate();
    click(IDC_AUTOCALC);
    ASSERT_EQ(dlg->m_bAutoCalc, 0);
    click(IDC_CALENDAR1);
    click(IDC_CROSS);
    typeStep(QStringLiteral("10"));
    click(IDC_NEXT);
    // The first calendar keeps its date, the second shows the reached one.
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("10"));
    EXPECT_EQ(picker(IDC_PICKER1), QDate(2024, 3, 1));
    EXPECT_EQ(picker(IDC_PICKER2), QDate(2024, 3, 11));
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR2)->text().toInt(), QDate(2024, 3, 11).dayOfYear());
}

TEST_F(TravelTest, a_refused_amount_leaves_the_results_alone) {
    setDates(Date(2024, 3, 1), Date(2024, 3, 5));
    dlg->Calculate();
    ASSERT_EQ(text(IDC_TOTALDAYS), QStringLiteral("4"));
    // New dates without a calculation: a refused command must not count them.
    setDates(Date(2024, 3, 1), Date(2024, 3, 25));
    typeStep(QStringLiteral("99999999"));
    click(IDC_NEXT);
    EXPECT_EQ(rangeWarnings(), 1);
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("4"));
    EXPECT_EQ(dlg->m_nStep, 99999999);
    EXPECT_EQ(picker(IDC_PICKER1), QDate(2024, 3, 1));
}

TEST_F(TravelTest, a_time_of_day_survives_a_day_step) {
    setDates(COleDateTime(2024, 3, 1, 14, 30, 0), Date(2024, 3, 1));
    typeStep(QStringLiteral("2"));
    click(IDC_NEXT);
    EXPECT_EQ(dlg->m_dtPicker1, COleDateTime(2024, 3, 3, 14, 30, 0));
}

TEST_F(TravelTest, step_field_empties_on_focus_and_reads_zero_when_left_empty) {
    auto* step = item<QLineEdit>(IDC_STEP);
    dlg->m_nStep = 5;
    dlg->UpdateData(FALSE);
    ASSERT_EQ(step->text(), QStringLiteral("5"));

    click(IDC_STEP);
    EXPECT_EQ(step->text(), QString());
    EXPECT_EQ(dlg->m_nStep, 5);  // nothing is pulled yet

    QTest::keyClick(step, Qt::Key_Tab);
    EXPECT_FALSE(step->hasFocus());
    EXPECT_EQ(step->text(), QStringLiteral("0"));
    EXPECT_EQ(dlg->m_nStep, 0);

    // F9's command from another control: the focus moves and the field empties.
    item(IDC_TODAY)->setFocus();
    dlg->OnCommand(ID_EDIT_ENTERDIFFERENCE);
    EXPECT_TRUE(step->hasFocus());
    EXPECT_EQ(step->text(), QString());
    EXPECT_TRUE(boxes.empty());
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
    dlg->m_nStep = 4;
    dlg->UpdateData(FALSE);
    typeStep(QStringLiteral("abc"));
    click(IDC_NEXT);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Please enter an integer."));
    EXPECT_EQ(text(IDC_STEP), QStringLiteral("0"));
    EXPECT_EQ(dlg->m_nStep, 0);
    EXPECT_EQ(picker(IDC_PICKER1), QDate(2024, 3, 1));
}

TEST_F(TravelTest, unit_radio_buttons_and_menu_commands_set_the_unit_and_its_label) {
    const struct {
        int radio, command, interval;
        const char* word;
    } units[] = {
        {IDC_UNIT_MONTH, ID_INTERVAL_MONTH, 2, "Ay"},
        {IDC_UNIT_YEAR, ID_INTERVAL_YEAR, 3, "Yıl"},
        {IDC_UNIT_WEEK, ID_INTERVAL_WEEK, 1, "Hafta"},
        {IDC_UNIT_DAY, ID_INTERVAL_DAY, 0, "Gün"},
    };
    for (const auto& u : units) {
        SCOPED_TRACE(u.word);
        // By the radio button...
        click(u.radio);
        EXPECT_EQ(item<QLabel>(IDC_UNIT_LABEL)->text(), QString::fromUtf8(u.word));
        EXPECT_EQ(dlg->m_nInterval, u.interval);
        EXPECT_EQ(dlg->m_strUnit, QString::fromUtf8(u.word));
    }
    for (const auto& u : units) {
        SCOPED_TRACE(u.word);
        // ...and by its menu command, which also moves the focus to the button
        // and reads an amount still being typed.
        typeStep(QStringLiteral("6"));
        dlg->OnCommand(u.command);
        EXPECT_EQ(item<QLabel>(IDC_UNIT_LABEL)->text(), QString::fromUtf8(u.word));
        EXPECT_EQ(dlg->m_nInterval, u.interval);
        EXPECT_TRUE(item<QRadioButton>(u.radio)->isChecked());
        EXPECT_TRUE(item(u.radio)->hasFocus());
        EXPECT_EQ(dlg->m_nStep, 6);
        for (int other : {IDC_UNIT_DAY, IDC_UNIT_WEEK, IDC_UNIT_MONTH, IDC_UNIT_YEAR})
            if (other != u.radio) {
                EXPECT_FALSE(item<QRadioButton>(other)->isChecked()) << other;
            }
    }
}

TEST_F(TravelTest, cross_box_follows_its_check_mark) {
    click(IDC_CROSS);
    EXPECT_EQ(dlg->m_bCross, 1);
    click(IDC_CROSS);
    EXPECT_EQ(dlg->m_bCross, 0);
}

}  // namespace
