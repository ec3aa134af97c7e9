// The official-holiday boxes of "Gün Atla", the status line they fill, the
// user's list tatiller.txt and its editor "Tatil Listesi", driven through the
// real widgets. Results are checked against the core's Diff and against a
// day-by-day walk over the official dates, which shares nothing with the
// core's counting and stepping.
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextCursor>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "core/daycount.h"
#include "core/holidays.h"
#include "files/holidaylist.h"
#include "holiday_fixture.h"
#include "support/contrast.h"
#include "support/dlg_fixture.h"
#include "support/real_box.h"
#include "window/dorvantaapp.h"
#include "window/holidaydlg.h"
#include "window/mainmenu.h"

namespace {

namespace chr = std::chrono;
using namespace holidaytest;
using dorvanta::WeekdaySet;

const QString kHolidaysText = QStringLiteral("Resmî Tatiller");
const QString kHalfDaysText = QStringLiteral("Yarım Günler");

// Whether a control shows its whole text in the place it was given: a
// wrapping label on its lines, any other label and a button on one line.
::testing::AssertionResult ShowsWholeText(const QWidget* w) {
    QString text;
    bool fits = true;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        text = l->text();
        const QRect r = l->contentsRect();
        fits = l->wordWrap() ? l->heightForWidth(r.width()) <= r.height()
                             : l->fontMetrics().horizontalAdvance(text) <= r.width();
    } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        text = b->text();
        fits = b->sizeHint().width() <= b->width();
    }
    if (fits) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" is cut off";
}

QString NameOf(const QWidget* w) {
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return QString::fromLatin1(w->metaObject()->className());
}

// The visible controls of a dialog that lie over one of `watched`; group
// boxes frame others and are left out.
QStringList Overlapping(const CDialog& dialog, const std::vector<const QWidget*>& watched) {
    QStringList found;
    for (const QWidget* w : watched)
        for (const CDialog::ControlInfo& c : dialog.Controls())
            if (c.widget != w && c.widget->isVisible() &&
                !qobject_cast<const QGroupBox*>(c.widget) &&
                c.widget->geometry().intersects(w->geometry()))
                found << NameOf(w) + QStringLiteral(" / ") + NameOf(c.widget);
    return found;
}

// --- the two boxes ---

TEST_F(HolidayWindowTest, boxes_carry_their_texts_and_half_days_wait_for_the_holiday_box) {
    auto* holidays = item<QCheckBox>(IDC_SKIP_HOLIDAYS);
    auto* half = item<QCheckBox>(IDC_SKIP_HALFDAYS);
    ASSERT_TRUE(holidays && half);
    for (auto [box, name] : {std::pair{holidays, kHolidaysText}, std::pair{half, kHalfDaysText}}) {
        EXPECT_EQ(box->text(), name);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Name), name);
        EXPECT_FALSE(box->isChecked()) << name.toStdString();
    }
    EXPECT_FALSE(half->isEnabled());
    click(IDC_SKIP_HALFDAYS);
    EXPECT_FALSE(half->isChecked()) << "a click on the disabled box ticked it";

    click(IDC_SKIP_HOLIDAYS);
    EXPECT_TRUE(half->isEnabled());
    click(IDC_SKIP_HALFDAYS);
    EXPECT_TRUE(half->isChecked());
    click(IDC_SKIP_HOLIDAYS);
    EXPECT_FALSE(half->isEnabled());

    // Ticked but disabled, the half-day box leaves nothing out: 9 April 2024
    // is the eve of Ramazan Bayramı, a half day.
    pick(D(2024, 4, 9), D(2024, 4, 10));
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("1"));
    EXPECT_EQ(status(), QString());
    click(IDC_SKIP_HOLIDAYS);
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("0"));
    EXPECT_EQ(status(), CountSentence(1));
}

TEST_F(HolidayWindowTest, tab_reaches_the_boxes_after_sunday_and_space_ticks_them) {
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto tab = [&](Qt::Key k = Qt::Key_Tab) {
        QTest::keyClick(focused(), k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    };
    pick(D(2024, 4, 1), D(2024, 5, 1));
    item(IDC_SKIP_SUNDAY)->setFocus();
    ASSERT_EQ(focused(), item(IDC_SKIP_SUNDAY));
    tab();
    EXPECT_EQ(focused(), item(IDC_SKIP_HOLIDAYS));
    tab();
    EXPECT_EQ(focused(), item(IDC_INCLUDE_WORKDAYS)) << "Tab stopped on the disabled half-day box";

    item(IDC_SKIP_SUNDAY)->setFocus();
    tab();
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_TRUE(checked(IDC_SKIP_HOLIDAYS));
    // April 2024 holds 10-12 April (Ramazan Bayramı) and 23 April.
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("26"));
    tab();
    EXPECT_EQ(focused(), item(IDC_SKIP_HALFDAYS));
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_TRUE(checked(IDC_SKIP_HALFDAYS));
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("25"));
    tab();
    EXPECT_EQ(focused(), item(IDC_INCLUDE_WORKDAYS));
    tab(Qt::Key_Backtab);
    tab(Qt::Key_Backtab);
    EXPECT_EQ(focused(), item(IDC_SKIP_HOLIDAYS));
}

struct PresetCase {
    const char* name;
    int button;
    WeekdaySet skip;  // what the preset ticks
    bool holidays, halfDays;
};

void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

class PresetWithHolidays : public HolidayWindowTest,
                           public ::testing::WithParamInterface<PresetCase> {};

// From Monday ticked by hand, so that every preset changes some weekday box.
TEST_P(PresetWithHolidays, leaves_the_holiday_boxes_as_they_are) {
    const PresetCase& c = GetParam();
    const QDate a = D(2024, 4, 1), b = D(2024, 7, 1);
    pick(a, b);
    setBox(IDC_SKIP_MONDAY, true);
    setBox(IDC_SKIP_HOLIDAYS, c.holidays);
    if (c.holidays) setBox(IDC_SKIP_HALFDAYS, c.halfDays);

    click(c.button);

    EXPECT_EQ(checked(IDC_SKIP_HOLIDAYS), c.holidays);
    EXPECT_EQ(checked(IDC_SKIP_HALFDAYS), c.halfDays);
    EXPECT_EQ(item(IDC_SKIP_HALFDAYS)->isEnabled(), c.holidays);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(checked(IDC_SKIP_MONDAY + i), c.skip.Skips(kBoxDays[i]));
    if (c.holidays) {
        EXPECT_EQ(shown(), coreWith(a, b, c.skip, {}, c.halfDays));
        const Walk walk{c.skip, OfficialDays(c.halfDays)};
        EXPECT_EQ(text(IDC_TOTALDAYS).toLongLong(), walk.Count(a, b));
        EXPECT_EQ(status(), CountSentence(walk.HolidaysIn(a, b)));
    } else {
        EXPECT_EQ(shown(), FromCore(dorvanta::Diff(CoreDay(a), CoreDay(b), c.skip)));
        EXPECT_EQ(status(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presets, PresetWithHolidays,
    ::testing::Values(PresetCase{"working_days_keeps_both_ticked", IDC_INCLUDE_WORKDAYS, kWorkdays,
                                 true, true},
                      PresetCase{"weekend_keeps_both_ticked", IDC_INCLUDE_WEEKEND,
                                 dorvanta::kWeekendOnly, true, true},
                      PresetCase{"every_day_keeps_both_ticked", IDC_INCLUDE_ALL, kNone, true, true},
                      PresetCase{"every_day_keeps_holidays_without_half_days", IDC_INCLUDE_ALL,
                                 kNone, true, false},
                      PresetCase{"working_days_keeps_the_boxes_clear", IDC_INCLUDE_WORKDAYS,
                                 kWorkdays, false, false}),
    RowName());

// The longest status line: a four-digit count and the note on the known years.
TEST_F(HolidayWindowTest, boxes_and_the_longest_note_fit_their_places) {
    pick(D(1800, 1, 1), D(2100, 1, 1));
    click(IDC_SKIP_HOLIDAYS);
    ASSERT_TRUE(status().contains(QStringLiteral("1936 ile 2032")));
    ASSERT_GE(text(IDC_TOTALDAYS).size(), 5);
    std::vector<const QWidget*> watched;
    for (int id : {IDC_SKIP_HOLIDAYS, IDC_SKIP_HALFDAYS, IDC_STATUS}) {
        EXPECT_TRUE(ShowsWholeText(item(id)));
        watched.push_back(item(id));
    }
    EXPECT_EQ(Overlapping(*dlg, watched), QStringList());
    const QGroupBox* group = nullptr;
    for (const QGroupBox* g : dlg->findChildren<QGroupBox*>())
        if (g->title() == QStringLiteral("Gün Atla")) group = g;
    ASSERT_NE(group, nullptr);
    for (int id : {IDC_SKIP_HOLIDAYS, IDC_SKIP_HALFDAYS})
        EXPECT_TRUE(group->geometry().contains(item(id)->geometry())) << id;
}

// --- counting with the holiday box ---

TEST_F(HolidayWindowTest, year_2024_has_262_weekdays_and_250_working_days) {
    const QDate a = D(2024, 1, 1), b = D(2025, 1, 1);
    pick(a, b);
    skipWeekdays(kWorkdays);
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("262"));
    EXPECT_EQ(status(), QString());

    click(IDC_SKIP_HOLIDAYS);
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("250"));
    const Walk whole{kWorkdays, OfficialDays(false)};
    EXPECT_EQ(whole.Count(a, b), 250);
    EXPECT_EQ(status(), CountSentence(12));

    // The half days of 2024 on weekdays: 9 April and 28 October.
    click(IDC_SKIP_HALFDAYS);
    const Walk half{kWorkdays, OfficialDays(true)};
    EXPECT_EQ(text(IDC_TOTALDAYS).toLongLong(), half.Count(a, b));
    EXPECT_EQ(half.Count(a, b), 248);
    EXPECT_EQ(status(), CountSentence(half.HolidaysIn(a, b)));

    click(IDC_SKIP_HALFDAYS);
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("250"));
}

struct CountCase {
    const char* name;
    QDate first, second;
    WeekdaySet skip;
    bool halfDays;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class HolidayCount : public HolidayWindowTest, public ::testing::WithParamInterface<CountCase> {};

// Every row: the results and the status line with the holiday box ticked,
// then with it cleared again.
TEST_P(HolidayCount, shows_the_filtered_results_and_the_holidays_left_out) {
    const CountCase& c = GetParam();
    pick(c.first, c.second);
    skipWeekdays(c.skip);
    setBox(IDC_SKIP_HOLIDAYS, true);
    setBox(IDC_SKIP_HALFDAYS, c.halfDays);

    EXPECT_EQ(shown(), coreWith(c.first, c.second, c.skip, {}, c.halfDays));
    const Walk walk{c.skip, OfficialDays(c.halfDays)};
    const long long counted = walk.Count(c.first, c.second);
    const long long plain = std::abs(DayNo(c.second) - DayNo(c.first));
    const int perWeek = c.skip.CountedPerWeek();
    EXPECT_EQ(text(IDC_TOTALDAYS).toLongLong(), counted);
    // Whole weeks of the plain count; the counted days modulo the weekdays counted.
    EXPECT_EQ(text(IDC_WEEKS).toLongLong(), plain / 7);
    EXPECT_EQ(text(IDC_WEEKREST).toLongLong(), perWeek > 0 ? counted % perWeek : 0);

    const QString sentence = CountSentence(walk.HolidaysIn(c.first, c.second));
    if (OutsideKnownYears(c.first) || OutsideKnownYears(c.second)) {
        EXPECT_TRUE(status().startsWith(sentence + u' ')) << status().toStdString();
        EXPECT_TRUE(status().contains(QStringLiteral("1936 ile 2032"))) << status().toStdString();
    } else {
        EXPECT_EQ(status(), sentence);
    }

    click(IDC_SKIP_HOLIDAYS);
    EXPECT_EQ(shown(), FromCore(dorvanta::Diff(CoreDay(c.first), CoreDay(c.second), c.skip)));
    EXPECT_EQ(status(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, HolidayCount,
    ::testing::Values(
        CountCase{"holidays_alone_with_no_weekday_skipped", D(2024, 1, 1), D(2025, 1, 1), kNone,
                  false},
        CountCase{"half_days_with_no_weekday_skipped", D(2024, 1, 1), D(2025, 1, 1), kNone, true},
        CountCase{"dates_in_reverse_order", D(2025, 1, 1), D(2024, 1, 1), kWorkdays, true},
        CountCase{"extra_new_year_holiday_and_ramazan_across_the_turn_of_2000", D(1999, 12, 20),
                  D(2000, 1, 20), kWorkdays, true},
        CountCase{"kurban_eve_on_a_skipped_saturday_is_not_left_out_twice", D(2024, 6, 10),
                  D(2024, 6, 24), kWorkdays, true},
        CountCase{"tuesday_and_thursday_skipped",
                  D(2023, 1, 1),
                  D(2024, 12, 31),
                  {chr::Tuesday, chr::Thursday},
                  true},
        CountCase{"every_weekday_skipped", D(2024, 1, 1), D(2024, 2, 1), kAll, false},
        CountCase{"same_day_twice", D(2024, 4, 23), D(2024, 4, 23), kNone, false},
        CountCase{"dates_from_before_1936_get_the_note", D(1935, 6, 1), D(1936, 6, 1), kWorkdays,
                  false},
        CountCase{"dates_after_2032_get_the_note", D(2032, 6, 1), D(2033, 2, 1), kWorkdays, false},
        CountCase{"first_and_last_known_days_need_no_note", D(1936, 1, 1), D(2032, 12, 31), kNone,
                  true},
        CountCase{"centuries_with_the_progress_display", D(1800, 1, 1), D(2100, 1, 1), kWorkdays,
                  true}),
    RowName());

struct MonthsCase {
    const char* name;
    QDate first, second;
    WeekdaySet skip;
    bool halfDays;
    int years, months;
    QDate restFrom, restTo;  // the days the remaining-days fields count
};

void PrintTo(const MonthsCase& c, std::ostream* os) { *os << c.name; }

class HolidayMonths : public HolidayWindowTest, public ::testing::WithParamInterface<MonthsCase> {};

TEST_P(HolidayMonths, remaining_days_leave_the_holidays_out) {
    const MonthsCase& c = GetParam();
    pick(c.first, c.second);
    skipWeekdays(c.skip);
    setBox(IDC_SKIP_HOLIDAYS, true);
    setBox(IDC_SKIP_HALFDAYS, c.halfDays);

    const Walk walk{c.skip, OfficialDays(c.halfDays)};
    const long long rest = walk.Count(c.restFrom, c.restTo);
    // A row whose remaining days hold no holiday could not tell.
    ASSERT_LT(rest, (Walk{c.skip, {}}.Count(c.restFrom, c.restTo))) << "no holiday in the rest";
    EXPECT_EQ(text(IDC_YEARS).toInt(), c.years);
    EXPECT_EQ(text(IDC_MONTHS).toInt(), c.months);
    EXPECT_EQ(text(IDC_TOTALMONTHS).toInt(), c.years * 12 + c.months);
    EXPECT_EQ(text(IDC_MONTHRESTDAYS).toLongLong(), rest);
    EXPECT_EQ(text(IDC_DAYS).toLongLong(), rest);
    EXPECT_EQ(shown(), coreWith(c.first, c.second, c.skip, {}, c.halfDays));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HolidayMonths,
    ::testing::Values(MonthsCase{"rest_before_the_later_date", D(2024, 1, 1), D(2024, 4, 25),
                                 kWorkdays, false, 0, 3, D(2024, 4, 1), D(2024, 4, 25)},
                      MonthsCase{"borrowed_month_counts_the_days_before_the_earlier_date",
                                 D(2024, 4, 25), D(2024, 6, 5), kWorkdays, false, 0, 1,
                                 D(2024, 4, 15), D(2024, 4, 25)},
                      MonthsCase{"a_year_with_kurban_and_its_eve_in_the_rest", D(2023, 6, 10),
                                 D(2024, 6, 20), kWorkdays, true, 1, 0, D(2024, 6, 10),
                                 D(2024, 6, 20)},
                      MonthsCase{"holidays_alone_in_the_rest", D(2024, 3, 5), D(2024, 4, 15), kNone,
                                 false, 0, 1, D(2024, 4, 5), D(2024, 4, 15)}),
    RowName());

// --- day steps ---

enum class Trigger { F7, NextButton, F6, PreviousButton };

struct StepCase {
    const char* name;
    QDate start;
    int amount;
    Trigger trigger;
    WeekdaySet skip;
    bool halfDays;
    QDate want;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class HolidayStep : public HolidayWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(HolidayStep, passes_over_holidays_like_skipped_weekdays) {
    const StepCase& c = GetParam();
    const QDate second = D(2024, 6, 3);
    pick(c.start, second);
    skipWeekdays(c.skip);
    setBox(IDC_SKIP_HOLIDAYS, true);
    setBox(IDC_SKIP_HALFDAYS, c.halfDays);
    click(IDC_STEP);
    ASSERT_EQ(text(IDC_STEP), QString());
    QTest::keyClicks(item(IDC_STEP), QString::number(c.amount));

    const bool forward = c.trigger == Trigger::F7 || c.trigger == Trigger::NextButton;
    switch (c.trigger) {
        case Trigger::F7:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
            break;
        case Trigger::F6:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
            break;
        case Trigger::NextButton:
            click(IDC_NEXT);
            break;
        case Trigger::PreviousButton:
            click(IDC_PREVIOUS);
            break;
    }

    const Walk walk{c.skip, OfficialDays(c.halfDays)};
    const QDate walked = walk.Step(c.start, c.amount, forward ? 1 : -1);
    EXPECT_EQ(walked, c.want);
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->date(), walked);
    EXPECT_EQ(item<QCalendarWidget>(IDC_MONTH1)->selectedDate(), walked);
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER2)->date(), second);
    EXPECT_EQ(text(IDC_TOTALDAYS).toLongLong(), walk.Count(walked, second));
    EXPECT_EQ(status(), CountSentence(walk.HolidaysIn(walked, second)));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HolidayStep,
    ::testing::Values(StepCase{"f7_passes_ramazan_and_23_april", D(2024, 4, 8), 10, Trigger::F7,
                               kWorkdays, false, D(2024, 4, 26)},
                      StepCase{"sonra_button_the_same", D(2024, 4, 8), 10, Trigger::NextButton,
                               kWorkdays, false, D(2024, 4, 26)},
                      StepCase{"half_days_passed_too", D(2024, 4, 8), 10, Trigger::F7, kWorkdays,
                               true, D(2024, 4, 29)},
                      StepCase{"f6_back_over_the_same_holidays", D(2024, 4, 26), 10, Trigger::F6,
                               kWorkdays, false, D(2024, 4, 8)},
                      StepCase{"once_button_back_with_half_days", D(2024, 4, 29), 10,
                               Trigger::PreviousButton, kWorkdays, true, D(2024, 4, 8)},
                      StepCase{"holidays_alone_with_no_weekday_skipped", D(2024, 4, 8), 3,
                               Trigger::F7, kNone, false, D(2024, 4, 14)},
                      StepCase{"from_a_holiday_to_the_next_working_day", D(2024, 4, 23), 1,
                               Trigger::F7, kWorkdays, false, D(2024, 4, 24)},
                      StepCase{"across_the_turn_of_1999", D(1999, 12, 30), 2, Trigger::F7,
                               kWorkdays, false, D(2000, 1, 4)}),
    RowName());

// --- with the boxes clear ---

// Ticked and cleared again first, so that what the boxes leave behind is
// tested too.
TEST_F(HolidayWindowTest, with_the_boxes_clear_every_result_is_the_weekday_filters) {
    click(IDC_SKIP_HOLIDAYS);
    click(IDC_SKIP_HALFDAYS);
    click(IDC_SKIP_HALFDAYS);
    click(IDC_SKIP_HOLIDAYS);
    ASSERT_FALSE(checked(IDC_SKIP_HOLIDAYS));
    ASSERT_FALSE(checked(IDC_SKIP_HALFDAYS));

    std::mt19937 rng(20240408);
    std::uniform_int_distribution<long long> day(DayNo(D(1800, 1, 1)), DayNo(D(2200, 12, 31)));
    std::uniform_int_distribution<int> mask(0, 127);
    for (int i = 0; i < 30; ++i) {
        const QDate a = FromDayNo(day(rng)), b = FromDayNo(day(rng));
        const int bits = mask(rng);
        WeekdaySet skip;
        for (int k = 0; k < 7; ++k) skip.Set(kBoxDays[k], (bits >> k & 1) != 0);
        SCOPED_TRACE(a.toString(Qt::ISODate).toStdString() + " to " +
                     b.toString(Qt::ISODate).toStdString() + ", weekday bits " +
                     std::to_string(bits));
        pick(a, b);
        skipWeekdays(skip);
        EXPECT_EQ(shown(), FromCore(dorvanta::Diff(CoreDay(a), CoreDay(b), skip)));
        EXPECT_EQ(status(), QString());
    }
}

// --- the user's list ---

// 15 and 16 April 2024 added, 23 April worked: April 2024 counts 17
// working days instead of 18.
const QByteArray kCompanyList = Utf8(
    "# Şirketin günleri\n"
    "2024-04-15 Şirket günü\n"
    "2024-04-16\n"
    "-2024-04-23 çalışılıyor\n");
const std::vector<QDate> kCompanyAdded{D(2024, 4, 15), D(2024, 4, 16)};
const std::vector<QDate> kCompanyRemoved{D(2024, 4, 23)};

TEST_F(HolidayWindowTest, list_read_at_start_adds_and_removes_days) {
    writeList(kCompanyList);
    restart();
    const QDate a = D(2024, 4, 1), b = D(2024, 5, 1);
    pick(a, b);
    skipWeekdays(kWorkdays);
    click(IDC_SKIP_HOLIDAYS);

    const Walk walk{kWorkdays, WithList(OfficialDays(false), kCompanyAdded, kCompanyRemoved)};
    ASSERT_NE(walk.Count(a, b), (Walk{kWorkdays, OfficialDays(false)}.Count(a, b)));
    EXPECT_EQ(text(IDC_TOTALDAYS).toLongLong(), walk.Count(a, b));
    EXPECT_EQ(status(), CountSentence(walk.HolidaysIn(a, b)));
    EXPECT_EQ(shown(),
              coreWith(a, b, kWorkdays,
                       dorvanta::files::ParseHolidayList(kCompanyList.toStdString()).days, false));

    // A day step: the worked 23 April is a working day, the added days are not.
    pick(D(2024, 4, 12), b);
    click(IDC_STEP);
    QTest::keyClicks(item(IDC_STEP), QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->date(), walk.Step(D(2024, 4, 12), 2, 1));
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->date(), D(2024, 4, 18));
}

struct DamagedCase {
    const char* name;
    const char* content;
    int badLine;  // the first bad line
    std::vector<QDate> added, removed;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedList : public HolidayWindowTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedList, warns_once_naming_the_file_and_line_and_keeps_the_good_lines) {
    const DamagedCase& c = GetParam();
    const dorvanta::files::HolidayList parsed = dorvanta::files::ParseHolidayList(c.content);
    ASSERT_FALSE(parsed.errors.empty());
    ASSERT_EQ(parsed.errors.front().line, c.badLine);
    writeList(Utf8(c.content));
    restart();

    const std::vector<RecordedBox> shown = takeBoxes();
    ASSERT_EQ(shown.size(), 1u) << BoxTexts(shown).join(u'|').toStdString();
    const QString box = shown[0].text;
    EXPECT_TRUE(box.contains(QDir::toNativeSeparators(listPath))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("%1. satır").arg(c.badLine))) << box.toStdString();
    EXPECT_TRUE(box.contains(QString::fromStdString(parsed.errors.front().fault)))
        << box.toStdString();
    EXPECT_EQ(shown[0].type & 0xF0, MB_ICONEXCLAMATION);

    const QDate a = D(2024, 4, 1), b = D(2024, 5, 1);
    pick(a, b);
    skipWeekdays(kWorkdays);
    click(IDC_SKIP_HOLIDAYS);
    const Walk walk{kWorkdays, WithList(OfficialDays(false), c.added, c.removed)};
    EXPECT_EQ(text(IDC_TOTALDAYS).toLongLong(), walk.Count(a, b));
    EXPECT_EQ(status(), CountSentence(walk.HolidaysIn(a, b)));
    EXPECT_TRUE(takeBoxes().empty()) << "the warning came again";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedList,
    ::testing::Values(
        DamagedCase{"month_13_between_good_lines",
                    "2024-04-15 Şirket günü\n2024-13-01 bozuk\n-2024-04-23\n2024-04-17\n",
                    2,
                    {D(2024, 4, 15), D(2024, 4, 17)},
                    {D(2024, 4, 23)}},
        DamagedCase{"bad_first_line_and_a_control_character_later",
                    "yirmi nisan\n2024-04-15\n2024-04-16 a\x01z\n-2024-04-23\n",
                    1,
                    {D(2024, 4, 15)},
                    {D(2024, 4, 23)}},
        DamagedCase{"crlf_lines_and_a_bad_date",
                    "2024-04-15\r\n\r\n2024-02-30\r\n-2024-04-23\r\n",
                    3,
                    {D(2024, 4, 15)},
                    {D(2024, 4, 23)}}),
    RowName());

// --- the editor ---

TEST_F(HolidayWindowTest, editor_shows_the_file_and_the_holidays_of_the_programs_year) {
    writeList(kCompanyList);
    restart();
    // The program's own "today", not the system's, picks the first year shown.
    COleDateTime::SetClock([] { return COleDateTime(2011, 8, 30, 9, 0, 0); });
    const int result = runEditor([&](CHolidayDlg& ed) {
        EXPECT_EQ(ed.windowTitle(), QStringLiteral("Tatil Listesi"));
        EXPECT_EQ(QApplication::focusWidget(), ed.Editor()) << "typing does not start in the list";
        EXPECT_EQ(ed.Editor()->toPlainText().toUtf8(), kCompanyList);
        EXPECT_EQ(ed.YearBox()->value(), 2011);
        const std::vector<dorvanta::Holiday> official = dorvanta::OfficialHolidays(2011);
        ASSERT_EQ(static_cast<size_t>(ed.OfficialList()->count()), official.size());
        for (size_t i = 0; i < official.size(); ++i) {
            const QString row = ed.OfficialList()->item(static_cast<int>(i))->text();
            EXPECT_TRUE(row.startsWith(
                FromDayNo(dorvanta::NumberOfDay(official[i].day)).toString(Qt::ISODate)))
                << row.toStdString();
            EXPECT_TRUE(row.contains(QString::fromStdString(official[i].name)))
                << row.toStdString();
            EXPECT_EQ(row.contains(QStringLiteral("yarım gün")),
                      official[i].kind == dorvanta::HolidayKind::HalfDay)
                << row.toStdString();
        }
        QTest::keyClick(ed.Editor(), Qt::Key_Escape);
    });
    COleDateTime::SetClock([] { return FixedNow(); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(readList(), kCompanyList);
}

TEST_F(HolidayWindowTest, editor_shows_its_texts_and_every_holiday_name_whole) {
    const int result = runEditor([&](CHolidayDlg& ed) {
        std::vector<const QWidget*> all;
        for (const CDialog::ControlInfo& c : ed.Controls()) {
            EXPECT_TRUE(ShowsWholeText(c.widget));
            EXPECT_TRUE(ed.ClientArea()->rect().contains(c.widget->geometry()))
                << NameOf(c.widget).toStdString() << " reaches past the window";
            all.push_back(c.widget);
        }
        // Each pair shows up twice, once from each side.
        EXPECT_EQ(Overlapping(ed, all), QStringList());

        // Every name of every known year shows whole: nothing runs past the
        // right edge, and a row is as tall as its wrapped text.
        QListWidget* list = ed.OfficialList();
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        QStringList cut;
        for (int y = dorvanta::kFirstHolidayYear; y <= dorvanta::kLastHolidayYear; ++y) {
            ed.YearBox()->setValue(y);
            QApplication::processEvents();
            const int width = list->viewport()->width();
            for (int i = 0; i < list->count(); ++i) {
                const QRect row = list->visualItemRect(list->item(i));
                const QRect text = list->fontMetrics().boundingRect(
                    QRect(0, 0, width - margin, 10000), Qt::TextWordWrap, list->item(i)->text());
                if (row.right() >= width || text.height() > row.height())
                    cut << list->item(i)->text();
            }
        }
        EXPECT_EQ(cut, QStringList());
        Press(ed, QStringLiteral("İptal"));
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(HolidayWindowTest, editor_lists_the_official_holidays_of_a_typed_year) {
    const int result = runEditor([&](CHolidayDlg& ed) {
        QTest::keyClick(ed.Editor(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), ed.YearBox()) << "Tab leaves the list's text";
        QTest::keyClick(ed.YearBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ed.YearBox(), QStringLiteral("2000"));
        ASSERT_EQ(ed.YearBox()->value(), 2000);

        QStringList rows;
        for (int i = 0; i < ed.OfficialList()->count(); ++i)
            rows << ed.OfficialList()->item(i)->text();
        QStringList wantDates;
        for (const dorvanta::Holiday& h : dorvanta::OfficialHolidays(2000))
            wantDates << FromDayNo(dorvanta::NumberOfDay(h.day)).toString(Qt::ISODate);
        ASSERT_EQ(rows.size(), wantDates.size());
        for (int i = 0; i < rows.size(); ++i) EXPECT_TRUE(rows[i].startsWith(wantDates[i])) << i;
        // Ramazan Bayramı came twice in 2000.
        const QStringList firstDays = rows.filter(QStringLiteral("Ramazan Bayramı 1. gün"));
        ASSERT_EQ(firstDays.size(), 2) << rows.join(u'|').toStdString();
        EXPECT_TRUE(firstDays[0].startsWith(QStringLiteral("2000-01-08")));
        EXPECT_TRUE(firstDays[1].startsWith(QStringLiteral("2000-12-27")));
        Press(ed, QStringLiteral("İptal"));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(QFileInfo::exists(listPath)) << "a cancelled editor wrote the list";
}

TEST_F(HolidayWindowTest, saved_list_is_written_and_the_results_follow_it) {
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(listPath).absolutePath()));
    const QDate a = D(2024, 4, 1), b = D(2024, 5, 1);
    pick(a, b);
    skipWeekdays(kWorkdays);
    click(IDC_SKIP_HOLIDAYS);
    const Walk before{kWorkdays, OfficialDays(false)};
    ASSERT_EQ(text(IDC_TOTALDAYS).toLongLong(), before.Count(a, b));

    const QString typed = QString::fromUtf8(kCompanyList);
    const int result = runEditor([&](CHolidayDlg& ed) {
        EXPECT_EQ(ed.Editor()->toPlainText(), QString());
        Type(ed.Editor(), typed);
        // Enter makes lines; it does not press "Kaydet".
        ASSERT_TRUE(ed.isVisible());
        EXPECT_EQ(ed.Editor()->toPlainText(), typed);
        Press(ed, QStringLiteral("Kaydet"));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(takeBoxes().empty());
    EXPECT_EQ(readList(), kCompanyList);

    const Walk after{kWorkdays, WithList(OfficialDays(false), kCompanyAdded, kCompanyRemoved)};
    ASSERT_NE(after.Count(a, b), before.Count(a, b));
    EXPECT_EQ(text(IDC_TOTALDAYS).toLongLong(), after.Count(a, b));
    EXPECT_EQ(status(), CountSentence(after.HolidaysIn(a, b)));

    // Opened again, it shows what was saved.
    EXPECT_EQ(runEditor([&](CHolidayDlg& ed) {
                  EXPECT_EQ(ed.Editor()->toPlainText(), typed);
                  Press(ed, QStringLiteral("İptal"));
              }),
              IDCANCEL);
}

// Where the focus is when Enter is pressed, and what Enter must do there.
enum class EnterOn { Text, YearBox, List, Cancel, Save };

struct EnterCase {
    const char* name;
    EnterOn where;
    bool closes, saves;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EditorEnter : public HolidayWindowTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EditorEnter, acts_where_the_focus_is) {
    const EnterCase& c = GetParam();
    const QByteArray original = Utf8("2024-01-02 Eski satır\n");
    const QString added = QStringLiteral("2024-04-15 Şirket günü");
    writeList(original);
    restart();
    const int result = runEditor([&](CHolidayDlg& ed) {
        QTest::keyClick(ed.Editor(), Qt::Key_End, Qt::ControlModifier);
        Type(ed.Editor(), added);
        QWidget* target = ed.Editor();
        switch (c.where) {
            case EnterOn::Text:
                break;
            case EnterOn::YearBox:
                target = ed.YearBox();
                break;
            case EnterOn::List:
                target = ed.OfficialList();
                break;
            case EnterOn::Cancel:
                target = ButtonOf(ed, QStringLiteral("İptal"));
                break;
            case EnterOn::Save:
                target = ButtonOf(ed, QStringLiteral("Kaydet"));
                break;
        }
        ASSERT_NE(target, nullptr);
        target->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), target);
        if (c.where == EnterOn::YearBox) {
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(target, QStringLiteral("2000"));
        }
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(!ed.isVisible(), c.closes);
        if (c.where == EnterOn::Text) {
            EXPECT_EQ(ed.Editor()->toPlainText(), QString::fromUtf8(original) + added + u'\n');
        }
        if (c.where == EnterOn::YearBox) {
            EXPECT_EQ(ed.YearBox()->value(), 2000);
        }
        if (ed.isVisible()) Press(ed, QStringLiteral("İptal"));
    });
    EXPECT_EQ(result, c.saves ? IDOK : IDCANCEL);
    // Every saved line ends with a newline, so a line appended later stands alone.
    EXPECT_EQ(readList(), c.saves ? original + added.toUtf8() + '\n' : original);
    EXPECT_TRUE(takeBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditorEnter,
    ::testing::Values(
        EnterCase{"in_the_text_starts_a_new_line", EnterOn::Text, false, false},
        EnterCase{"in_the_year_box_keeps_the_editor_open", EnterOn::YearBox, false, false},
        EnterCase{"in_the_official_list_keeps_the_editor_open", EnterOn::List, false, false},
        EnterCase{"on_iptal_cancels", EnterOn::Cancel, true, false},
        EnterCase{"on_kaydet_saves", EnterOn::Save, true, true}),
    RowName());

struct BadLineCase {
    const char* name;
    const char* typed;
    int badLine;
};

void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.name; }

class EditorBadLine : public HolidayWindowTest,
                      public ::testing::WithParamInterface<BadLineCase> {};

// The real box, so that the editor is seen to stay open behind it.
TEST_P(EditorBadLine, names_the_line_and_fault_and_keeps_the_editor_and_the_file) {
    const BadLineCase& c = GetParam();
    const dorvanta::files::HolidayList parsed = dorvanta::files::ParseHolidayList(c.typed);
    ASSERT_FALSE(parsed.errors.empty());
    ASSERT_EQ(parsed.errors.front().line, c.badLine);
    const QByteArray original = Utf8("2024-01-02 Eski satır\n");
    writeList(original);
    restart();
    const QDate a = D(2024, 1, 1), b = D(2024, 2, 1);
    pick(a, b);
    click(IDC_SKIP_HOLIDAYS);
    const Shown before = shown();

    std::vector<RealBoxCloser::Seen> seen;
    const int result = runEditor([&](CHolidayDlg& ed) {
        RealBoxCloser closer;
        QTest::keyClick(ed.Editor(), Qt::Key_A, Qt::ControlModifier);
        Type(ed.Editor(), QString::fromUtf8(c.typed));
        Press(ed, QStringLiteral("Kaydet"));
        seen = closer.seen;
        EXPECT_TRUE(ed.isVisible());
        // Back from the box, typing goes on in the list at the bad line.
        EXPECT_TRUE(WaitForWindowActive(&ed));
        EXPECT_EQ(QApplication::focusWidget(), ed.Editor());
        EXPECT_EQ(ed.Editor()->textCursor().blockNumber(), c.badLine - 1);
        EXPECT_EQ(ed.Editor()->toPlainText(), QString::fromUtf8(c.typed));
        Press(ed, QStringLiteral("İptal"));
    });
    recordBoxes();
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("%1. satır").arg(c.badLine)))
        << seen[0].text.toStdString();
    EXPECT_TRUE(seen[0].text.contains(QString::fromStdString(parsed.errors.front().fault)))
        << seen[0].text.toStdString();
    EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(readList(), original);
    EXPECT_EQ(shown(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EditorBadLine,
    ::testing::Values(BadLineCase{"month_13_on_the_second_line",
                                  "2024-04-15 Şirket günü\n2024-13-01\n-2024-04-23", 2},
                      BadLineCase{"words_after_a_comment_and_a_blank_line",
                                  "# not\n\nyirmi nisan\n", 3},
                      BadLineCase{"first_of_two_bad_lines", "2024-13-01\n2024-02-30\n", 1},
                      BadLineCase{"name_glued_to_the_date", "2024-04-15 iyi\n2024-04-16Şirket", 2},
                      BadLineCase{"year_beyond_9999", "10000-01-01\n", 1}),
    RowName());

// What stands at tatiller.txt: the program starts with it, and the editor's
// save must leave it as it is.
enum class Target { Fifo, Directory, LinkToFifo };

struct RefusedCase {
    const char* name;
    Target target;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class SaveOverNonRegularList : public HolidayWindowTest,
                               public ::testing::WithParamInterface<RefusedCase> {};

// Makes something other than a regular file where the list belongs.
void MakeNonRegular(Target target, const QString& listPath) {
    const QDir folder = QFileInfo(listPath).absoluteDir();
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    const QByteArray native = QFile::encodeName(listPath);
    switch (target) {
        case Target::Fifo:
            ASSERT_EQ(mkfifo(native.constData(), 0600), 0);
            break;
        case Target::Directory:
            ASSERT_TRUE(QDir().mkdir(listPath));
            break;
        case Target::LinkToFifo:
            ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo"))).constData(),
                             0600),
                      0);
            ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("fifo")), listPath));
            break;
    }
}

// At the start and in the editor a non-regular list is named, once each,
// and the editor does not offer to save over it; nothing hangs on a pipe.
TEST_P(SaveOverNonRegularList, is_named_at_start_and_in_the_editor_which_cannot_save) {
    MakeNonRegular(GetParam().target, listPath);
    const QByteArray native = QFile::encodeName(listPath);
    struct stat before = {};
    ASSERT_EQ(stat(native.constData(), &before), 0);
    restart();
    const QString warning =
        QStringLiteral(
            "%1 okunamadı: normal bir dosya değil; yalnızca resmî tatiller kullanılıyor.")
            .arg(listPath);
    EXPECT_EQ(BoxTexts(takeBoxes()), QStringList{warning});

    std::vector<RecordedBox> shownAtOpen;
    const int result = runEditor([&](CHolidayDlg& ed) {
        shownAtOpen = takeBoxes();
        EXPECT_EQ(ed.Editor()->toPlainText(), QString());
        EXPECT_TRUE(ed.Editor()->isReadOnly());
        EXPECT_FALSE(ButtonOf(ed, QStringLiteral("Kaydet"))->isEnabled());
        Press(ed, QStringLiteral("İptal"));
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(BoxTexts(shownAtOpen),
              QStringList{QStringLiteral("%1 okunamadı: normal bir dosya değil. Liste bu yüzden "
                                         "kaydedilemez.")
                              .arg(listPath)});
    struct stat after = {};
    ASSERT_EQ(stat(native.constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// A pipe or folder that takes the list's place while the editor is open is
// not written through: the save is refused with a box that says why.
TEST_P(SaveOverNonRegularList, appearing_while_the_editor_is_open_is_refused_with_the_access_box) {
    const QDir folder = QFileInfo(listPath).absoluteDir();
    std::vector<RecordedBox> shownWhileOpen;
    QStringList entries;
    struct stat before = {};
    const int result = runEditor([&](CHolidayDlg& ed) {
        MakeNonRegular(GetParam().target, listPath);
        ASSERT_EQ(stat(QFile::encodeName(listPath).constData(), &before), 0);
        entries =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        Type(ed.Editor(), QStringLiteral("2024-04-15 Şirket günü"));
        Press(ed, QStringLiteral("Kaydet"));
        shownWhileOpen = takeBoxes();
        EXPECT_TRUE(ed.isVisible()) << "the editor closed after a refused save";
        Press(ed, QStringLiteral("İptal"));
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(shownWhileOpen.size(), 1u);
    EXPECT_EQ(shownWhileOpen[0].text,
              QStringLiteral("%1 kaydedilemedi: %2.")
                  .arg(listPath, GetParam().target == Target::Directory
                                     ? QStringLiteral("bir klasör")
                                     : QStringLiteral("normal bir dosya değil")));
    EXPECT_EQ(shownWhileOpen[0].type & 0xF0, MB_ICONSTOP);
    struct stat after = {};
    ASSERT_EQ(stat(QFile::encodeName(listPath).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        entries)
        << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveOverNonRegularList,
                         ::testing::Values(RefusedCase{"fifo", Target::Fifo},
                                           RefusedCase{"directory", Target::Directory},
                                           RefusedCase{"link_to_a_fifo", Target::LinkToFifo}),
                         RowName());

// The list is saved as tarih.dat is and follows links by the same rule: a
// link at tatiller.txt that leads nowhere is read as no list, but the save
// does not make the file it points to.
TEST_F(HolidayWindowTest, save_through_a_dangling_link_is_refused_and_writes_nothing) {
    const QDir folder = QFileInfo(listPath).absoluteDir();
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    const QString target = workDir.filePath("missing.txt");
    ASSERT_EQ(
        symlink(QFile::encodeName(target).constData(), QFile::encodeName(listPath).constData()), 0);
    restart();
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    std::vector<RecordedBox> shown;
    EXPECT_EQ(runEditor([&](CHolidayDlg& ed) {
                  Type(ed.Editor(), QStringLiteral("2024-04-15 Şirket günü"));
                  Press(ed, QStringLiteral("Kaydet"));
                  shown = takeBoxes();
                  EXPECT_TRUE(ed.isVisible()) << "the editor closed after a refused save";
                  Press(ed, QStringLiteral("İptal"));
              }),
              IDCANCEL);
    EXPECT_EQ(BoxTexts(shown),
              QStringList{QStringLiteral("%1 kaydedilemedi: erişim izni yok.").arg(listPath)});
    EXPECT_EQ(QFileInfo(listPath).symLinkTarget(), target);
    EXPECT_FALSE(QFileInfo::exists(target)) << "the save made the file the link points to";
    EXPECT_EQ(
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        entries)
        << "a temporary file was left behind";
}

// The year the editor shows, saved as a calendar file where the user
// chooses: one event per holiday, what a calendar program imports.
TEST_F(HolidayWindowTest, editor_saves_the_shown_years_holidays_as_a_calendar_file) {
    const QString path = workDir.filePath(QStringLiteral("tatiller-2024.ics"));
    bool chosen = false;
    EXPECT_EQ(runEditor([&](CHolidayDlg& ed) {
                  ed.YearBox()->setValue(2024);
                  QTimer poll;
                  QObject::connect(&poll, &QTimer::timeout, [&] {
                      auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                      if (!files || chosen) return;
                      chosen = true;
                      files->selectFile(path);
                      QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
                  });
                  poll.start(5);
                  Press(ed, QStringLiteral("Takvim Dosyası..."));
                  poll.stop();
                  EXPECT_TRUE(ed.isVisible());
                  Press(ed, QStringLiteral("İptal"));
              }),
              IDCANCEL);
    ASSERT_TRUE(chosen) << "no file dialog";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString ics = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(ics.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\n")));
    EXPECT_EQ(ics.count(QStringLiteral("BEGIN:VEVENT")),
              static_cast<int>(dorvanta::OfficialHolidays(2024).size()));
    EXPECT_TRUE(ics.contains(QStringLiteral("SUMMARY:Cumhuriyet Bayramı\r\n")));
    EXPECT_TRUE(ics.contains(QStringLiteral("DTSTART;VALUE=DATE:20241029")));
    EXPECT_FALSE(QFileInfo::exists(listPath)) << "the list was written too";
    EXPECT_TRUE(takeBoxes().empty());
}

// --- the holidays seen in the month views ---

// The tip the view's own table gives the cell of a day of the shown month,
// as a user sees it when the mouse rests there.
QString CellTip(QCalendarWidget* view, QDate day) {
    auto* table = view->findChild<QAbstractItemView*>();
    QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            // Days of the neighbouring months are drawn in the grey of the
            // disabled text; the shown month's own cells are the first match.
            if (model->data(cell, Qt::DisplayRole).toInt() == day.day() &&
                !model->data(cell, Qt::ToolTipRole).toString().isEmpty())
                return model->data(cell, Qt::ToolTipRole).toString();
        }
    return {};
}

// Whether a day of a view carries a mark: a ground of its own.
bool Marked(QCalendarWidget* view, QDate day) {
    return view->dateTextFormat(day).hasProperty(QTextFormat::BackgroundBrush);
}

TEST_F(HolidayWindowTest, month_views_mark_the_holidays_they_show_with_their_names) {
    writeList(Utf8("2024-10-21 Şirket günü\n-2024-10-29 nöbet\n2024-04-15\n"));
    restart();
    pick(D(2024, 10, 15), D(2024, 4, 2));
    auto* first = item<QCalendarWidget>(IDC_MONTH1);
    auto* second = item<QCalendarWidget>(IDC_MONTH2);
    EXPECT_TRUE(first->dateTextFormat().isEmpty()) << "marks before the box is ticked";

    click(IDC_SKIP_HOLIDAYS);
    EXPECT_FALSE(Marked(first, D(2024, 10, 29))) << "a removed official day is marked";
    const QTextCharFormat own = first->dateTextFormat(D(2024, 10, 21));
    EXPECT_EQ(own.toolTip(), QStringLiteral("Şirket günü"));
    EXPECT_EQ(own.fontWeight(), QFont::Bold);
    EXPECT_FALSE(Marked(first, D(2024, 10, 28))) << "a half day is marked while half days count";
    EXPECT_EQ(CellTip(first, D(2024, 10, 21)), QStringLiteral("Şirket günü"));
    // The second view shows April: the Ramazan feast and the user's unnamed day.
    EXPECT_EQ(second->dateTextFormat(D(2024, 4, 11)).toolTip(),
              QStringLiteral("Ramazan Bayramı 2. gün"));
    EXPECT_EQ(second->dateTextFormat(D(2024, 4, 15)).toolTip(),
              QStringLiteral("Tatil listenizdeki gün"));

    click(IDC_SKIP_HALFDAYS);
    const QTextCharFormat half = first->dateTextFormat(D(2024, 10, 28));
    EXPECT_EQ(half.toolTip(), QStringLiteral("Cumhuriyet Bayramı arifesi (13:00'ten sonra)"));
    EXPECT_NE(half.background(), own.background()) << "half days look like whole ones";
    EXPECT_EQ(second->dateTextFormat(D(2024, 4, 9)).toolTip(),
              QStringLiteral("Ramazan Bayramı arifesi (13:00'ten sonra)"));

    // Turned to another month by the user, the view marks that month.
    first->showNextMonth();
    ASSERT_EQ(first->monthShown(), 11);
    first->showPreviousMonth();
    first->showPreviousMonth();
    first->showPreviousMonth();
    ASSERT_EQ(first->monthShown(), 8);
    EXPECT_EQ(first->dateTextFormat(D(2024, 8, 30)).toolTip(), QStringLiteral("Zafer Bayramı"));
    // A date set by a command turns the view too.
    pick(D(2025, 1, 10), D(2024, 4, 2));
    EXPECT_EQ(first->dateTextFormat(D(2025, 1, 1)).toolTip(), QStringLiteral("Yılbaşı"));
    EXPECT_FALSE(Marked(first, D(2024, 8, 30))) << "marks of a month not shown";

    click(IDC_SKIP_HOLIDAYS);
    EXPECT_TRUE(first->dateTextFormat().isEmpty());
    EXPECT_TRUE(second->dateTextFormat().isEmpty());
}

// A screen reader meets the same names: each day of a month view, found by
// walking the view's accessibility tree, is described by its holiday.
TEST_F(HolidayWindowTest, month_views_read_out_each_marked_day_with_its_holiday) {
    pick(D(2024, 4, 10), D(2024, 10, 15));
    click(IDC_SKIP_HOLIDAYS);
    click(IDC_SKIP_HALFDAYS);
    std::map<QString, QString> said;  // a day's name, and its description
    for (const auto& [id, name] : {std::pair{IDC_MONTH1, "1. Takvim"}, {IDC_MONTH2, "2. Takvim"}}) {
        std::vector<QAccessibleInterface*> below{
            QAccessible::queryAccessibleInterface(item<QCalendarWidget>(id))};
        QAccessibleInterface* grid = nullptr;
        for (size_t i = 0; i < below.size(); ++i) {
            if (i > 0 && below[i]->role() == QAccessible::Table && below[i]->tableInterface())
                grid = below[i];
            for (int c = 0; c < below[i]->childCount(); ++c) below.push_back(below[i]->child(c));
        }
        ASSERT_NE(grid, nullptr) << name;
        EXPECT_EQ(grid->text(QAccessible::Name), QString::fromUtf8(name));
        for (int c = 0; c < grid->childCount(); ++c)
            if (grid->child(c)->role() == QAccessible::Cell)
                said[grid->child(c)->text(QAccessible::Name)] =
                    grid->child(c)->text(QAccessible::Description);
    }
    const std::pair<const char*, const char*> days[] = {
        {"9 Nisan 2024 Salı", "Ramazan Bayramı arifesi (13:00'ten sonra)"},
        {"10 Nisan 2024 Çarşamba", "Ramazan Bayramı 1. gün"},
        {"23 Nisan 2024 Salı", "Ulusal Egemenlik ve Çocuk Bayramı"},
        {"1 Mayıs 2024 Çarşamba", "Emek ve Dayanışma Günü"},
        {"22 Nisan 2024 Pazartesi", ""},
        {"28 Ekim 2024 Pazartesi", "Cumhuriyet Bayramı arifesi (13:00'ten sonra)"},
        {"29 Ekim 2024 Salı", "Cumhuriyet Bayramı"},
        {"15 Ekim 2024 Salı", ""},
    };
    for (const auto& [day, holiday] : days) {
        ASSERT_TRUE(said.count(QString::fromUtf8(day))) << day;
        EXPECT_EQ(said[QString::fromUtf8(day)], QString::fromUtf8(holiday)) << day;
    }
}

TEST_F(HolidayWindowTest, marks_stay_readable_in_a_light_and_a_dark_palette) {
    pick(D(2024, 10, 15), D(2024, 10, 15));
    click(IDC_SKIP_HOLIDAYS);
    click(IDC_SKIP_HALFDAYS);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        auto* view = item<QCalendarWidget>(IDC_MONTH1);
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, dark ? QColor(0x23, 0x26, 0x29) : Qt::white);
        palette.setColor(QPalette::Text, dark ? QColor(0xee, 0xee, 0xee) : Qt::black);
        view->setPalette(palette);
        // The marks follow the palette when the holidays are marked anew.
        click(IDC_SKIP_HOLIDAYS);
        click(IDC_SKIP_HOLIDAYS);
        ASSERT_TRUE(checked(IDC_SKIP_HALFDAYS));
        for (const QDate day : {D(2024, 10, 29), D(2024, 10, 28)}) {
            ASSERT_TRUE(Marked(view, day)) << day.toString().toStdString();
            const QTextCharFormat f = view->dateTextFormat(day);
            EXPECT_GE(Contrast(f.foreground().color(), f.background().color()), 4.5);
            // The mark stands out from the ground of the other days.
            EXPECT_GE(Contrast(f.background().color(), palette.color(QPalette::Base)), 1.15);
        }
    }
}

// --- the status line, for a screen reader ---

std::vector<std::pair<QObject*, QAccessible::Event>> g_accessibleEvents;

TEST_F(HolidayWindowTest, status_line_is_read_and_announced_through_accessibility) {
    QAccessible::setActive(true);
    QAccessible::installUpdateHandler(
        [](QAccessibleEvent* e) { g_accessibleEvents.emplace_back(e->object(), e->type()); });
    QWidget* line = item(IDC_STATUS);
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->role(), QAccessible::StatusBar);
    EXPECT_EQ(acc->text(QAccessible::Name), QStringLiteral("Durum"));

    pick(D(2024, 1, 1), D(2025, 1, 1));
    skipWeekdays(kWorkdays);
    g_accessibleEvents.clear();
    click(IDC_SKIP_HOLIDAYS);
    const QString said = CountSentence(12);
    ASSERT_EQ(status(), said);
    EXPECT_EQ(acc->text(QAccessible::Name), said);
    EXPECT_EQ(acc->text(QAccessible::Description), said);
    // Events reach a handler only where the platform runs accessibility.
    if (QAccessible::isActive()) {
        const bool announced = std::any_of(
            g_accessibleEvents.begin(), g_accessibleEvents.end(),
            [&](const auto& e) { return e.first == line && e.second == QAccessible::NameChanged; });
        EXPECT_TRUE(announced);
    }
    QAccessible::installUpdateHandler(nullptr);

    click(IDC_SKIP_HOLIDAYS);
    EXPECT_EQ(acc->text(QAccessible::Name), QStringLiteral("Durum"));
}

// --- the user's list, safely ---

TEST_F(HolidayWindowTest, list_in_the_turkish_windows_code_page_is_read_and_saved_as_utf8) {
    // "İşyeri günü" and "Çalışılıyor" as a Turkish Windows editor writes them.
    const QByteArray legacy(
        "2024-04-15 \xDD\xFEyeri g\xFCn\xFC\r\n-2024-04-23 \xC7\x61l\xFD\xFE\xFDl\xFDyor\r\n");
    writeList(legacy);
    restart();
    EXPECT_TRUE(takeBoxes().empty());
    const QDate a = D(2024, 4, 1), b = D(2024, 5, 1);
    pick(a, b);
    skipWeekdays(kWorkdays);
    click(IDC_SKIP_HOLIDAYS);
    const Walk walk{kWorkdays, WithList(OfficialDays(false), {D(2024, 4, 15)}, {D(2024, 4, 23)})};
    EXPECT_EQ(text(IDC_TOTALDAYS).toLongLong(), walk.Count(a, b));
    EXPECT_EQ(item<QCalendarWidget>(IDC_MONTH1)->dateTextFormat(D(2024, 4, 15)).toolTip(),
              QStringLiteral("İşyeri günü"));

    // Cancelled, the editor leaves the bytes alone; saved, it writes them as
    // UTF-8 and never a replacement character.
    const auto open = [&](bool save) {
        return runEditor([&](CHolidayDlg& ed) {
            EXPECT_TRUE(ed.Editor()->toPlainText().startsWith(
                QStringLiteral("2024-04-15 İşyeri günü\n-2024-04-23 Çalışılıyor")));
            QStringList labels;
            for (const QLabel* l : ed.findChildren<QLabel*>())
                if (l->isVisible()) labels << l->text();
            EXPECT_TRUE(labels.join(u'|').contains(QStringLiteral("Windows-1254")))
                << labels.join(u'|').toStdString();
            Press(ed, save ? QStringLiteral("Kaydet") : QStringLiteral("İptal"));
        });
    };
    EXPECT_EQ(open(false), IDCANCEL);
    EXPECT_EQ(readList(), legacy);
    EXPECT_EQ(open(true), IDOK);
    EXPECT_EQ(readList(), Utf8("2024-04-15 İşyeri günü\n-2024-04-23 Çalışılıyor\n"));
    EXPECT_TRUE(takeBoxes().empty());
}

TEST_F(HolidayWindowTest, list_above_the_size_limit_is_refused_by_name_and_never_saved_over) {
    QByteArray big;
    while (static_cast<std::size_t>(big.size()) <= dorvanta::files::kMaxHolidayListBytes)
        big += "2024-04-15 Şirket günü\n";
    writeList(big);
    restart();
    const QString reason = QStringLiteral("1 MiB'tan büyük");
    ASSERT_TRUE(reason.contains(QStringLiteral("1 MiB")));
    EXPECT_EQ(BoxTexts(takeBoxes()),
              QStringList{QStringLiteral("%1 okunamadı: %2; yalnızca resmî tatiller kullanılıyor.")
                              .arg(listPath, reason)});
    std::vector<RecordedBox> shown;
    EXPECT_EQ(runEditor([&](CHolidayDlg& ed) {
                  shown = takeBoxes();
                  EXPECT_FALSE(ButtonOf(ed, QStringLiteral("Kaydet"))->isEnabled());
                  Press(ed, QStringLiteral("İptal"));
              }),
              IDCANCEL);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(reason)) << shown[0].text.toStdString();
    EXPECT_EQ(readList(), big);
}

// Started through a link of another name, the program still reads the list
// dorvanta-cli reads.
TEST_F(HolidayWindowTest, list_path_does_not_follow_the_programs_name) {
    const QString before = CDorvantaDlg::HolidayListPath();
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("tarihler"));
    EXPECT_EQ(CDorvantaDlg::HolidayListPath(), before);
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(before, configHome.path() + QStringLiteral("/dorvanta/tatiller.txt"));
}

}  // namespace
