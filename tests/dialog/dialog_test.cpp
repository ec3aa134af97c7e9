// The dialog layer's data exchange, on a small dialog of its own: integer
// fields, check boxes, radio groups, date pickers and month views between the
// controls and the members, and what a failed pull leaves behind.
#include "dialog/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "dialog/winapp.h"
#include "support/window_wait.h"

// Failure messages show Qt's strings and days as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate& d, std::ostream* os) {
    *os << d.toString(Qt::ISODate).toStdString();
}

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

// The test dialog's controls, in exchange order: a check box and a radio
// group before the integer field, another check box and radio group after
// it, then the dates.
enum : int {
    IDC_BEFORE = 101,
    IDC_PLACE_A,
    IDC_PLACE_B,
    IDC_PLACE_C,
    IDC_AMOUNT,
    IDC_AFTER,
    IDC_UNIT_A,
    IDC_UNIT_B,
    IDC_UNIT_C,
    IDC_UNIT_D,
    IDC_PICKER_A,
    IDC_PICKER_B,
    IDC_MONTH,
};

using T = ControlTemplate;
// Every control sits in the same client area; only the group marks tell
// the two radio groups apart.
const std::vector<ControlTemplate> kTemplate = {
    {IDC_BEFORE, T::CheckBox, "Önce", 5, 5, 60, 10, true, true},
    {IDC_PLACE_A, T::Radio, "A", 5, 20, 30, 10, true, true},
    {IDC_PLACE_B, T::Radio, "B", 40, 20, 30, 10, false, false},
    {IDC_PLACE_C, T::Radio, "C", 75, 20, 30, 10, false, false},
    {IDC_AMOUNT, T::Edit, nullptr, 5, 35, 50, 14, true, true},
    {IDC_AFTER, T::CheckBox, "Sonra", 5, 55, 60, 10, true, true},
    {IDC_UNIT_A, T::Radio, "Gün", 5, 70, 30, 10, true, true},
    {IDC_UNIT_B, T::Radio, "Hafta", 40, 70, 30, 10, false, false},
    {IDC_UNIT_C, T::Radio, "Ay", 75, 70, 30, 10, false, false},
    {IDC_UNIT_D, T::Radio, "Yıl", 110, 70, 30, 10, false, false},
    {IDC_PICKER_A, T::DatePicker, nullptr, 5, 85, 120, 14, true, true},
    {IDC_PICKER_B, T::DatePicker, nullptr, 130, 85, 120, 14, true, false},
    {IDC_MONTH, T::MonthCal, nullptr, 5, 105, 140, 100, true, false},
};

class ExchangeDlg : public CDialog {
   public:
    ExchangeDlg() {
        m_dtPickerA.SetDate(2024, 5, 1);
        m_dtPickerB.SetDate(2024, 5, 1);
        m_dtMonth.SetDate(2024, 5, 1);
    }

    int m_bBefore = 0;
    int m_nPlace = 0;
    int m_nAmount = 0;
    int m_bAfter = 0;
    int m_nUnit = 0;
    COleDateTime m_dtPickerA;
    COleDateTime m_dtPickerB;
    COleDateTime m_dtMonth;

   protected:
    void CreateControls() override {
        SetClientSize(260, 210);
        CreateFromTemplate(kTemplate);
    }

    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Check(pDX, IDC_BEFORE, m_bBefore);
        DDX_Radio(pDX, IDC_PLACE_A, m_nPlace);
        DDX_Text(pDX, IDC_AMOUNT, m_nAmount);
        DDX_Check(pDX, IDC_AFTER, m_bAfter);
        DDX_Radio(pDX, IDC_UNIT_A, m_nUnit);
        DDX_DateTimeCtrl(pDX, IDC_PICKER_A, m_dtPickerA);
        DDX_DateTimeCtrl(pDX, IDC_PICKER_B, m_dtPickerB);
        DDX_MonthCalCtrl(pDX, IDC_MONTH, m_dtMonth);
    }
};

const QString kParseIntMessage = QStringLiteral("Please enter an integer.");

struct Box {
    QString text;
    UINT type;
};

// The test dialog, shown and active, with message boxes recorded; a box the
// test did not take fails it.
class ExchangeTest : public ::testing::Test {
   protected:
    void SetUp() override {
        SetMessageBoxHook([this](const QString& text, UINT type) {
            boxes.push_back({text, type});
            return IDOK;
        });
        dlg.Create();
        dlg.show();
        ASSERT_TRUE(WaitForWindowActive(&dlg));
    }

    void TearDown() override {
        SetMessageBoxHook({});
        if (!boxes.empty()) ADD_FAILURE() << "message boxes no test expected: " << texts();
    }

    std::string texts() const {
        QStringList all;
        for (const Box& b : boxes) all << b.text;
        return all.join(QStringLiteral(" | ")).toStdString();
    }

    std::vector<Box> takeBoxes() { return std::exchange(boxes, {}); }

    template <typename W = QWidget>
    W* item(int id) const {
        auto* w = qobject_cast<W*>(dlg.GetDlgItem(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    bool checked(int id) const { return item<QAbstractButton>(id)->isChecked(); }

    ExchangeDlg dlg;
    std::vector<Box> boxes;
};

TEST_F(ExchangeTest, failed_pull_keeps_earlier_members_and_leaves_later_ones) {
    item<QCheckBox>(IDC_BEFORE)->setChecked(true);
    item<QRadioButton>(IDC_PLACE_B)->setChecked(true);
    item<QRadioButton>(IDC_PLACE_A)->setChecked(false);
    item<QCheckBox>(IDC_AFTER)->setChecked(true);
    item<QRadioButton>(IDC_UNIT_D)->setChecked(true);
    item<QRadioButton>(IDC_UNIT_A)->setChecked(false);
    item<QDateEdit>(IDC_PICKER_A)->setDate(QDate(2030, 1, 1));
    dlg.m_nAmount = 3;
    item<QLineEdit>(IDC_AMOUNT)->setText(QStringLiteral("abc"));

    EXPECT_EQ(dlg.UpdateData(TRUE), FALSE);
    const std::vector<Box> shown = takeBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kParseIntMessage);
    EXPECT_EQ(shown[0].type & 0xF0, MB_ICONEXCLAMATION);
    EXPECT_EQ(dlg.m_bBefore, 1);
    EXPECT_EQ(dlg.m_nPlace, 1);
    EXPECT_EQ(dlg.m_nAmount, 3);
    EXPECT_EQ(dlg.m_bAfter, 0);
    EXPECT_EQ(dlg.m_nUnit, 0);
    EXPECT_EQ(dlg.m_dtPickerA, COleDateTime(2024, 5, 1, 0, 0, 0));
}

// The focus comes back from the box to the field at fault with its text
// selected, and the field's focus handler runs as for a return from the box,
// also when the field held the focus before.
TEST_F(ExchangeTest, failed_pull_returns_the_focus_to_the_field_with_its_text_selected) {
    int focusRuns = 0;
    dlg.SetFocusHandlers(IDC_AMOUNT, [&focusRuns] { ++focusRuns; }, {});
    auto* amount = item<QLineEdit>(IDC_AMOUNT);
    for (bool fieldHadFocus : {false, true}) {
        SCOPED_TRACE(fieldHadFocus ? "field had the focus" : "another control had the focus");
        dlg.GotoDlgCtrl(item(fieldHadFocus ? IDC_AMOUNT : IDC_AFTER));
        focusRuns = 0;
        amount->setText(QStringLiteral("x1"));
        amount->deselect();

        EXPECT_EQ(dlg.UpdateData(TRUE), FALSE);
        EXPECT_EQ(takeBoxes().size(), 1u);
        EXPECT_TRUE(amount->hasFocus());
        EXPECT_EQ(dlg.FocusOwner(), amount);
        EXPECT_EQ(amount->selectedText(), QStringLiteral("x1"));
        EXPECT_EQ(focusRuns, 1);
    }
}

struct PullCase {
    const char* name;
    QString text;
    bool ok;
    int value;
};

void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }

const PullCase kPullCases[] = {
    {"number_followed_by_letters", QStringLiteral("12abc"), true, 12},
    {"blanks_and_sign", QStringLiteral("  -7"), true, -7},
    {"empty", QString(), false, 0},
    {"beyond_32_bits_refused_not_wrapped", QStringLiteral("4294967297"), false, 0},
    // The exchange reads 63 characters at most.
    {"digit_as_63rd_character", QString(62, u' ') + u'5', true, 5},
    {"digit_as_64th_character", QString(63, u' ') + u'5', false, 0},
};

class PullAmount : public ExchangeTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PullAmount, takes_a_readable_number_and_refuses_the_rest_with_one_box) {
    const PullCase& c = GetParam();
    dlg.m_nAmount = 77;
    item<QLineEdit>(IDC_AMOUNT)->setText(c.text);
    EXPECT_EQ(dlg.UpdateData(TRUE), c.ok ? TRUE : FALSE);
    EXPECT_EQ(dlg.m_nAmount, c.ok ? c.value : 77);
    const std::vector<Box> shown = takeBoxes();
    if (c.ok) {
        EXPECT_TRUE(shown.empty());
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, kParseIntMessage);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PullAmount, ::testing::ValuesIn(kPullCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, push_leaves_an_unchanged_text_alone_and_notifies_no_one) {
    auto* amount = item<QLineEdit>(IDC_AMOUNT);
    auto* before = item<QCheckBox>(IDC_BEFORE);
    ASSERT_EQ(amount->text(), QStringLiteral("0"));
    QSignalSpy edited(amount, &QLineEdit::textChanged);
    QSignalSpy toggled(before, &QCheckBox::toggled);
    amount->selectAll();
    dlg.m_bBefore = 1;
    dlg.UpdateData(FALSE);
    // Replacing the text would have dropped the selection.
    EXPECT_EQ(amount->selectedText(), QStringLiteral("0"));
    EXPECT_TRUE(before->isChecked());
    EXPECT_EQ(toggled.count(), 0);

    dlg.m_nAmount = -15;
    dlg.UpdateData(FALSE);
    EXPECT_EQ(amount->text(), QStringLiteral("-15"));
    EXPECT_EQ(edited.count(), 0);
}

TEST_F(ExchangeTest, radio_groups_follow_the_group_marks) {
    dlg.m_nPlace = 2;
    dlg.m_nUnit = 3;
    dlg.UpdateData(FALSE);
    EXPECT_TRUE(checked(IDC_PLACE_C));
    EXPECT_TRUE(checked(IDC_UNIT_D));

    // A click checks its button and clears only the others of its group;
    // a second click leaves it checked.
    QTest::mouseClick(item(IDC_UNIT_B), Qt::LeftButton);
    QTest::mouseClick(item(IDC_UNIT_B), Qt::LeftButton);
    EXPECT_TRUE(checked(IDC_UNIT_B));
    EXPECT_FALSE(checked(IDC_UNIT_D));
    EXPECT_TRUE(checked(IDC_PLACE_C));
    EXPECT_EQ(dlg.UpdateData(TRUE), TRUE);
    EXPECT_EQ(dlg.m_nUnit, 1);
    EXPECT_EQ(dlg.m_nPlace, 2);

    // A value that names no button clears the group, and a group without a
    // checked button reads as -1.
    dlg.m_nPlace = -1;
    dlg.UpdateData(FALSE);
    for (int id : {IDC_PLACE_A, IDC_PLACE_B, IDC_PLACE_C}) EXPECT_FALSE(checked(id)) << id;
    EXPECT_TRUE(checked(IDC_UNIT_B));
    dlg.m_nPlace = 0;
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_nPlace, -1);
}

TEST_F(ExchangeTest, check_values_outside_0_to_2_are_pushed_as_clear) {
    const struct {
        const char* name;
        int value;
        Qt::CheckState shown;
        int after;  // the member after the push
    } cases[] = {
        {"clear", 0, Qt::Unchecked, 0},
        {"checked", 1, Qt::Checked, 1},
        {"indeterminate", 2, Qt::PartiallyChecked, 2},
        {"one past indeterminate", 3, Qt::Unchecked, 0},
        {"far above", 5, Qt::Unchecked, 0},
        {"negative", -1, Qt::Unchecked, 0},
    };
    auto* box = item<QCheckBox>(IDC_AFTER);
    for (const auto& c : cases) {
        // Start from a different state, so that a push that does nothing shows.
        box->setCheckState(c.shown == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
        dlg.m_bAfter = c.value;
        dlg.UpdateData(FALSE);
        EXPECT_EQ(box->checkState(), c.shown) << c.name;
        EXPECT_EQ(dlg.m_bAfter, c.after) << c.name;
        dlg.m_bAfter = 9;
        dlg.UpdateData(TRUE);
        EXPECT_EQ(dlg.m_bAfter, c.after) << c.name << ", read back";
    }
}

TEST_F(ExchangeTest, dates_cross_the_controls_with_their_time_of_day) {
    auto* pickerA = item<DatePicker>(IDC_PICKER_A);
    auto* pickerB = item<DatePicker>(IDC_PICKER_B);
    auto* month = item<QCalendarWidget>(IDC_MONTH);
    dlg.m_dtPickerA = COleDateTime(1899, 12, 29, 6, 0, 0);
    dlg.m_dtPickerB.SetDate(9999, 12, 31);
    dlg.m_dtMonth.SetDate(100, 1, 1);
    dlg.UpdateData(FALSE);
    EXPECT_EQ(pickerA->date(), QDate(1899, 12, 29));
    EXPECT_EQ(pickerA->timeOfDay(), QTime(6, 0));
    EXPECT_EQ(pickerB->date(), QDate(9999, 12, 31));
    EXPECT_EQ(month->selectedDate(), QDate(100, 1, 1));

    dlg.m_dtPickerA = 0.0;
    dlg.m_dtPickerB = 0.0;
    dlg.m_dtMonth = COleDateTime(2000, 1, 1, 12, 0, 0);
    dlg.UpdateData(TRUE);
    // Before 30 December 1899 the time of day counts away from zero: 29
    // December 06:00 is -1.25.
    EXPECT_EQ(static_cast<double>(dlg.m_dtPickerA), -1.25);
    EXPECT_EQ(dlg.m_dtPickerB, COleDateTime(9999, 12, 31, 0, 0, 0));
    // A month view's day is at midnight.
    EXPECT_EQ(dlg.m_dtMonth, COleDateTime(100, 1, 1, 0, 0, 0));

    // A date that is not valid leaves the controls as they are.
    dlg.m_dtPickerA.SetDate(2023, 4, 31);
    ASSERT_NE(dlg.m_dtPickerA.GetStatus(), COleDateTime::valid);
    dlg.m_dtMonth = dlg.m_dtPickerA;
    dlg.UpdateData(FALSE);
    EXPECT_EQ(pickerA->date(), QDate(1899, 12, 29));
    EXPECT_EQ(pickerA->timeOfDay(), QTime(6, 0));
    EXPECT_EQ(month->selectedDate(), QDate(100, 1, 1));
}

TEST_F(ExchangeTest, calendars_speak_turkish_show_week_numbers_and_span_100_to_9999) {
    auto* picker = item<DatePicker>(IDC_PICKER_A);
    picker->setDate(QDate(2024, 5, 1));
    EXPECT_EQ(picker->text(), QStringLiteral("1 Mayıs 2024 Çarşamba"));
    QCalendarWidget* popup = picker->popupCalendar();
    ASSERT_NE(popup, nullptr);
    auto* month = item<QCalendarWidget>(IDC_MONTH);
    for (QCalendarWidget* view : {popup, month}) {
        EXPECT_EQ(view->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
        EXPECT_EQ(view->locale().monthName(8), QStringLiteral("Ağustos"));
        EXPECT_EQ(view->minimumDate(), QDate(100, 1, 1));
        EXPECT_EQ(view->maximumDate(), QDate(9999, 12, 31));
    }
    EXPECT_EQ(picker->minimumDate(), QDate(100, 1, 1));
    EXPECT_EQ(picker->maximumDate(), QDate(9999, 12, 31));
}

}  // namespace
