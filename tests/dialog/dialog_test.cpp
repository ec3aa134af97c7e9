// The dialog layer: pulls and pushes between the controls and the members,
// the main window's controls and its start-up state.
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "support/dlg_fixture.h"
#include "window/mainlayout.h"

namespace {

TEST(ParseDialogInt, reads_a_leading_number_and_refuses_the_rest) {
    const struct {
        const char* name;
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"plain", "42", true, 42},
        {"trailing letters ignored", "12abc", true, 12},
        {"leading blanks and sign", " \t-7x", true, -7},
        {"plus sign", "+5", true, 5},
        {"largest int", "2147483647", true, 2147483647},
        {"smallest int", "-2147483648", true, -2147483647 - 1},
        {"empty", "", false, 0},
        {"letters first", "abc", false, 0},
        {"sign alone", "-", false, 0},
        {"blank between sign and digits", "- 5", false, 0},
        {"one past the largest int", "2147483648", false, 0},
        {"one below the smallest int", "-2147483649", false, 0},
        {"far beyond 32 bits", "99999999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseDialogInt(QString::fromUtf8(c.text), value), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.name;
        }
    }
}

using DataExchangeTest = DlgTest;

TEST_F(DataExchangeTest, failed_pull_keeps_earlier_members_and_leaves_later_ones) {
    item<QCheckBox>(IDC_SKIP_MONDAY)->setChecked(true);   // bound before the step field
    item<QRadioButton>(IDC_CALENDAR2)->setChecked(true);  // bound before the step field
    item<QRadioButton>(IDC_CALENDAR1)->setChecked(false);
    item<QCheckBox>(IDC_CROSS)->setChecked(true);         // bound after it
    item<QRadioButton>(IDC_UNIT_YEAR)->setChecked(true);  // bound after it
    item<QRadioButton>(IDC_UNIT_DAY)->setChecked(false);
    dlg->m_nStep = 3;
    item<QLineEdit>(IDC_STEP)->setText(QStringLiteral("abc"));

    EXPECT_EQ(dlg->UpdateData(TRUE), FALSE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Please enter an integer."));
    EXPECT_EQ(boxes[0].type & 0xF0, MB_ICONEXCLAMATION);
    EXPECT_EQ(dlg->m_bMonday, 1);
    EXPECT_EQ(dlg->m_nCalendar, 1);
    EXPECT_EQ(dlg->m_nStep, 3);
    EXPECT_EQ(dlg->m_bCross, 0);
    EXPECT_EQ(dlg->m_nInterval, 0);

    // The focus goes back to the field, whose focus handler empties it for a
    // fresh amount.
    auto* step = item<QLineEdit>(IDC_STEP);
    EXPECT_TRUE(step->hasFocus());
    EXPECT_EQ(step->text(), QString());
}

TEST_F(DataExchangeTest, number_followed_by_letters_is_read_as_the_number) {
    item<QLineEdit>(IDC_STEP)->setText(QStringLiteral("12abc"));
    EXPECT_EQ(dlg->UpdateData(TRUE), TRUE);
    EXPECT_EQ(dlg->m_nStep, 12);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DataExchangeTest, number_beyond_32_bits_is_refused_rather_than_wrapped) {
    dlg->m_nStep = 7;
    item<QLineEdit>(IDC_STEP)->setText(QStringLiteral("4294967297"));
    EXPECT_EQ(dlg->UpdateData(TRUE), FALSE);
    EXPECT_EQ(dlg->m_nStep, 7);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Please enter an integer."));
}

TEST_F(DataExchangeTest, push_leaves_an_unchanged_text_alone_and_runs_no_handler) {
    auto* step = item<QLineEdit>(IDC_STEP);
    step->selectAll();
    dlg->m_bMonday = 1;
    dlg->UpdateData(FALSE);
    // Replacing the text would have dropped the selection.
    EXPECT_EQ(step->selectedText(), QStringLiteral("0"));
    EXPECT_TRUE(item<QCheckBox>(IDC_SKIP_MONDAY)->isChecked());
    EXPECT_FALSE(dlg->m_aSkipDay.Skips(std::chrono::Monday));  // the box's handler did not run

    dlg->m_nStep = -15;
    dlg->UpdateData(FALSE);
    EXPECT_EQ(step->text(), QStringLiteral("-15"));
}

TEST_F(DataExchangeTest, radio_groups_follow_the_group_marks) {
    dlg->m_nCalendar = 2;
    dlg->m_nInterval = 3;
    dlg->UpdateData(FALSE);
    EXPECT_TRUE(item<QRadioButton>(IDC_CALENDAR_BOTH)->isChecked());
    EXPECT_TRUE(item<QRadioButton>(IDC_UNIT_YEAR)->isChecked());

    // A click checks its button and clears only the others of its group.
    click(IDC_UNIT_WEEK);
    click(IDC_UNIT_WEEK);
    EXPECT_TRUE(item<QRadioButton>(IDC_UNIT_WEEK)->isChecked());
    EXPECT_FALSE(item<QRadioButton>(IDC_UNIT_YEAR)->isChecked());
    EXPECT_TRUE(item<QRadioButton>(IDC_CALENDAR_BOTH)->isChecked());
    dlg->UpdateData(TRUE);
    EXPECT_EQ(dlg->m_nInterval, 1);
    EXPECT_EQ(dlg->m_nCalendar, 2);

    dlg->m_nCalendar = -1;
    dlg->UpdateData(FALSE);
    for (int id : {IDC_CALENDAR1, IDC_CALENDAR2, IDC_CALENDAR_BOTH})
        EXPECT_FALSE(item<QRadioButton>(id)->isChecked()) << id;
    dlg->m_nCalendar = 0;
    dlg->UpdateData(TRUE);
    EXPECT_EQ(dlg->m_nCalendar, -1);
}

TEST_F(DataExchangeTest, check_value_outside_its_range_is_pushed_as_clear) {
    dlg->m_bCross = 5;
    dlg->UpdateData(FALSE);
    EXPECT_EQ(dlg->m_bCross, 0);
    EXPECT_FALSE(item<QCheckBox>(IDC_CROSS)->isChecked());
}

TEST_F(DataExchangeTest, dates_cross_the_controls_with_their_time_of_day) {
    dlg->m_dtPicker1 = COleDateTime(1899, 12, 29, 6, 0, 0);
    dlg->m_dtMonth2.SetDate(100, 1, 1);
    dlg->m_dtPicker2.SetDate(9999, 12, 31);
    dlg->UpdateData(FALSE);
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->date(), QDate(1899, 12, 29));
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER2)->date(), QDate(9999, 12, 31));
    EXPECT_EQ(item<QCalendarWidget>(IDC_MONTH2)->selectedDate(), QDate(100, 1, 1));

    dlg->m_dtPicker1 = 0.0;
    dlg->m_dtMonth2 = 0.0;
    dlg->UpdateData(TRUE);
    EXPECT_EQ(static_cast<double>(dlg->m_dtPicker1), -1.25);
    EXPECT_EQ(dlg->m_dtMonth2, Date(100, 1, 1));  // a month view's day is at midnight

    // A date that is not valid leaves the controls as they are.
    dlg->m_dtPicker1.SetDate(2023, 4, 31);
    dlg->UpdateData(FALSE);
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->date(), QDate(1899, 12, 29));
}

using MainWindowTest = DlgTest;

TEST_F(MainWindowTest, opens_at_today_with_every_result_zero) {
    const QDate today(2026, 12, 15);
    for (int id : {IDC_PICKER1, IDC_PICKER2}) EXPECT_EQ(item<QDateEdit>(id)->date(), today);
    for (int id : {IDC_MONTH1, IDC_MONTH2})
        EXPECT_EQ(item<QCalendarWidget>(id)->selectedDate(), today);
    for (int id : {IDC_TOTALDAYS, IDC_WEEKS, IDC_WEEKREST, IDC_YEARS, IDC_MONTHS, IDC_DAYS,
                   IDC_TOTALMONTHS, IDC_MONTHRESTDAYS})
        EXPECT_EQ(text(id), QStringLiteral("0")) << id;
    EXPECT_TRUE(item<QRadioButton>(IDC_CALENDAR1)->isChecked());
    EXPECT_TRUE(item<QRadioButton>(IDC_UNIT_DAY)->isChecked());
    EXPECT_EQ(text(IDC_STEP), QStringLiteral("0"));
    EXPECT_FALSE(item(IDC_CALCULATE)->isVisible());
    EXPECT_FALSE(item(IDC_PROGRESS)->isVisible());
    EXPECT_EQ(item<QLabel>(IDC_STATUS)->text(), QString());
    // The start-up load sets the days of the year even without a file.
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR1)->text(), QStringLiteral("349"));
    EXPECT_EQ(item<QLabel>(IDC_DAYOFYEAR2)->text(), QStringLiteral("349"));
    EXPECT_EQ(dlg->UpdateData(TRUE), TRUE);
}

TEST_F(MainWindowTest, controls_sit_at_their_template_places_with_their_texts) {
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Dorvanta 1.0"));
    EXPECT_EQ(dlg->ClientArea()->size(), dlg->MapDialogRect(0, 0, 380, 311).size());
    EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
    for (const ControlTemplate& t : MainDialogTemplate()) {
        if (t.id < 0) continue;
        QWidget* w = item(t.id);
        EXPECT_EQ(w->geometry(), dlg->MapDialogRect(t.x, t.y, t.w, t.h)) << t.id;
        if (t.text && t.id != IDC_STATUS && t.id != IDC_DAYOFYEAR1 && t.id != IDC_DAYOFYEAR2) {
            CWnd wnd;
            wnd.Attach(w);
            EXPECT_EQ(wnd.GetWindowText(), QString::fromUtf8(t.text)) << t.id;
        }
    }
    EXPECT_EQ(item<QCheckBox>(IDC_SKIP_WEDNESDAY)->text(), QStringLiteral("&Çarşamba"));
}

TEST_F(MainWindowTest, calendars_speak_turkish_and_show_week_numbers) {
    dlg->m_dtPicker1.SetDate(2024, 5, 1);
    dlg->UpdateData(FALSE);
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->text(), QStringLiteral("1 Mayıs 2024 Çarşamba"));
    auto* month = item<QCalendarWidget>(IDC_MONTH1);
    EXPECT_EQ(month->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    EXPECT_EQ(month->locale().monthName(8), QStringLiteral("Ağustos"));
    EXPECT_EQ(month->minimumDate(), QDate(100, 1, 1));
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER2)->maximumDate(), QDate(9999, 12, 31));
}

}  // namespace
