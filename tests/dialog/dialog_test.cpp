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
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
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

#include "dialog/canvas.h"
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

// What the screen shows of a widget of the host, read back as it is.
QImage OnServer(QWidget* host, QWidget* w) {
    const QPoint at = w->mapTo(host, QPoint(0, 0));
    return host->screen()
        ->grabWindow(host->winId(), at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What a widget of the host shows on the screen after its repaint.
QImage OnScreen(QWidget* host, QWidget* w) {
    QTest::qWait(10);
    w->repaint();
    return OnServer(host, w);
}

// The largest difference of one colour channel between two pictures of the
// same size; -1 when their sizes differ.
int LargestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// A group box drawn from its picture shows what Qt's group box shows, also
// after each change of what it shows; only the frame's soft edges may blend
// a level of grey apart.
TEST(GroupBoxPicture, shows_what_qt_s_group_box_shows_after_every_change) {
    QWidget host;
    host.resize(260, 160);
    auto* picture = new GroupBox(QStringLiteral("Gün Atla"), &host);
    auto* plain = new QGroupBox(QStringLiteral("Gün Atla"), &host);
    for (QGroupBox* g : {static_cast<QGroupBox*>(picture), plain}) {
        g->setAlignment(Qt::AlignHCenter);
        g->setGeometry(10, 10, 200, 120);
    }
    host.show();
    host.activateWindow();
    ASSERT_TRUE(WaitForWindowActive(&host));

    const struct {
        const char* name;
        std::function<void(QGroupBox*)> change;
    } changes[] = {
        {"first paint", [](QGroupBox*) {}},
        {"title", [](QGroupBox* g) { g->setTitle(QStringLiteral("Zaman Farkı")); }},
        {"disabled", [](QGroupBox* g) { g->setEnabled(false); }},
        {"palette",
         [](QGroupBox* g) {
             QPalette p = g->palette();
             p.setColor(QPalette::Window, QColor(0x30, 0x30, 0x38));
             p.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
             g->setPalette(p);
         }},
        {"bold font",
         [](QGroupBox* g) {
             QFont f = g->font();
             f.setBold(true);
             g->setFont(f);
         }},
        {"size", [](QGroupBox* g) { g->resize(150, 90); }},
    };
    for (const auto& c : changes) {
        for (QGroupBox* g : {static_cast<QGroupBox*>(picture), plain}) c.change(g);
        picture->hide();
        plain->show();
        const QImage want = OnScreen(&host, plain);
        plain->hide();
        picture->show();
        for (int paint = 1; paint <= 2; ++paint) {
            const int difference = LargestDifference(OnScreen(&host, picture), want);
            EXPECT_GE(difference, 0) << c.name;
            EXPECT_LE(difference, 1) << c.name << ", paint " << paint;
        }
    }
}

// The window's style keeps pictures of Fusion's edit frames, check boxes and
// radio buttons for each size, state and palette, and draws edits' and item
// views' panels as Qt's common style does, without Fusion's detour. Drawn one
// after another on one style, so that a picture kept for one row would show
// in a later row that differs only in what the picture ignored, each element
// shows what Fusion draws itself. A picture is blended with an alpha channel
// and the window without one, so translucent lines and soft edges may round
// two levels apart.
TEST(WindowStylePictures, show_what_fusion_draws_for_each_size_state_and_palette) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    std::unique_ptr<QStyle> window(NewWindowStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    // Widgets share their palette, as a window's do.
    const QPalette light = fusion->standardPalette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x38));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Active, QPalette::Highlight, QColor(0xd0, 0x60, 0x20));
    dark.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x50, 0x90, 0x40));
    dark.setColor(QPalette::AlternateBase, QColor(0x28, 0x30, 0x28));
    using S = QStyle;
    const S::State on = S::State_Enabled, down = S::State_Sunken;
    const S::State focus = S::State_HasFocus | S::State_KeyboardFocusChange;
    const S::State checked = S::State_On, unchecked = S::State_Off;
    constexpr QPalette::ColorGroup active = QPalette::Active, inactive = QPalette::Inactive;
    enum Kind { Edit, Check, Radio, Row };
    const struct {
        const char* name;
        Kind kind;
        QSize size;
        S::State state;
        bool darkPalette;
        QPalette::ColorGroup group;
        bool alternate;
    } rows[] = {
        {"edit", Edit, {66, 24}, on | down, false, active, false},
        {"edit, focused", Edit, {66, 24}, on | focus, false, active, false},
        {"edit, disabled", Edit, {66, 24}, down, false, QPalette::Disabled, false},
        {"edit, other palette", Edit, {66, 24}, on | focus, true, active, false},
        {"edit, other palette, inactive", Edit, {66, 24}, on | focus, true, inactive, false},
        {"edit, wider", Edit, {120, 24}, on, false, active, false},
        {"edit, taller", Edit, {120, 40}, on | focus, false, active, false},
        {"edit again", Edit, {66, 24}, on | down, false, active, false},
        {"check box", Check, {13, 13}, on | unchecked, false, active, false},
        {"check box, checked", Check, {13, 13}, on | checked, false, active, false},
        {"check box, pressed", Check, {13, 13}, on | checked | down, false, active, false},
        {"check box, partly", Check, {13, 13}, on | S::State_NoChange, false, active, false},
        {"check box, focused", Check, {13, 13}, on | checked | focus, false, active, false},
        {"check box, other palette", Check, {13, 13}, on | checked, true, active, false},
        {"check box, larger", Check, {16, 16}, on | checked, false, active, false},
        {"radio button", Radio, {13, 13}, on | unchecked, false, active, false},
        {"radio button, on", Radio, {13, 13}, on | checked, false, active, false},
        {"radio button, pressed", Radio, {13, 13}, on | checked | down, false, active, false},
        {"radio button, focused", Radio, {13, 13}, on | checked | focus, true, active, false},
        {"row", Row, {30, 18}, on, false, active, false},
        {"row, alternate", Row, {30, 18}, on, true, active, true},
        {"row, selected", Row, {30, 18}, on | S::State_Selected, false, active, false},
        {"row, selected, inactive", Row, {30, 18}, on | S::State_Selected, true, inactive, false},
    };
    for (const auto& r : rows) {
        QStyleOptionFrame edit;
        QStyleOptionButton button;
        QStyleOptionViewItem row;
        QStyleOption* option = r.kind == Edit  ? static_cast<QStyleOption*>(&edit)
                               : r.kind == Row ? static_cast<QStyleOption*>(&row)
                                               : &button;
        option->palette = r.darkPalette ? dark : light;
        option->palette.setCurrentColorGroup(r.group);
        option->state = r.state;
        option->rect = QRect(QPoint(3, 2), r.size);
        edit.lineWidth = 1;
        if (r.alternate) row.features |= QStyleOptionViewItem::Alternate;
        const S::PrimitiveElement element = r.kind == Edit    ? S::PE_PanelLineEdit
                                            : r.kind == Check ? S::PE_IndicatorCheckBox
                                            : r.kind == Radio ? S::PE_IndicatorRadioButton
                                                              : S::PE_PanelItemViewRow;
        const QColor ground = option->palette.color(QPalette::Window);
        auto draw = [&](const QStyle* style) {
            QImage picture(r.size + QSize(6, 4), QImage::Format_RGB32);
            picture.fill(ground);
            QPainter p(&picture);
            style->drawPrimitive(element, option, &p);
            return picture;
        };
        const QImage want = draw(fusion.get());
        for (int paint = 1; paint <= 2; ++paint) {
            const int difference = LargestDifference(draw(window.get()), want);
            EXPECT_GE(difference, 0) << r.name;
            EXPECT_LE(difference, r.kind == Row ? 0 : 2) << r.name << ", paint " << paint;
        }
    }
}

// A picture painted on a kept canvas is what the same painting gives on a
// picture of its own: of its size, scale and format, with nothing left over
// from the pictures painted before it on the same canvas, and untouched by
// those painted after it. A picture may be painted while another one of the
// same size is (a cell's painter drawing a kept check mark), and more sizes
// than there are canvases must not take away the canvas being painted on.
TEST(PictureCanvas, paints_what_a_picture_of_its_own_shows) {
    auto drawing = [](QPainter* p, QSize size, QColor ink) {
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(ink, 1.5));
        p->drawEllipse(QRectF(QPointF(1.5, 1.5), size - QSizeF(3, 3)));
        p->drawText(QRect(QPoint(), size), Qt::AlignCenter, QStringLiteral("29"));
    };
    auto alone = [&](QSize size, qreal dpr, QImage::Format format, QColor fill, QColor ink) {
        QImage picture(size * dpr, format);
        picture.setDevicePixelRatio(dpr);
        picture.fill(fill);
        QPainter p(&picture);
        drawing(&p, size, ink);
        return picture;
    };
    constexpr auto rgb = QImage::Format_RGB32, argb = QImage::Format_ARGB32_Premultiplied;
    const QColor white(Qt::white), black(Qt::black), clear(Qt::transparent);
    const struct {
        const char* name;
        QSize size;
        qreal dpr;
        QImage::Format format;
        QColor fill, ink;
    } rows[] = {
        {"cell", {36, 20}, 1, rgb, white, black},
        {"same cell, other colours", {36, 20}, 1, rgb, QColor(0x30, 0x60, 0x90), white},
        {"same cell, nothing left over", {36, 20}, 1, rgb, white, clear},
        {"see-through", {36, 20}, 1, argb, clear, QColor(0x20, 0x80, 0x20, 0xa0)},
        {"see-through again", {36, 20}, 1, argb, clear, clear},
        {"two pixels a pixel", {36, 20}, 2, rgb, white, black},
        {"one and a half", {36, 20}, 1.5, argb, clear, black},
        {"wide", {240, 24}, 1, argb, clear, black},
    };
    std::vector<std::pair<QImage, QImage>> painted;  // each picture, with what it should be
    for (const auto& r : rows) {
        PictureCanvas canvas(r.size, r.dpr, r.format, r.fill);
        drawing(canvas.painter(), r.size, r.ink);
        painted.emplace_back(canvas.Take(), alone(r.size, r.dpr, r.format, r.fill, r.ink));
        const auto& [got, want] = painted.back();
        EXPECT_EQ(got, want) << r.name;
        EXPECT_EQ(got.devicePixelRatio(), r.dpr) << r.name;
    }
    for (size_t i = 0; i < painted.size(); ++i)
        EXPECT_EQ(painted[i].first, painted[i].second) << rows[i].name << ", after the others";

    const QSize cell(36, 20);
    PictureCanvas outer(cell, 1, rgb, white);
    drawing(outer.painter(), cell, black);
    {
        PictureCanvas inner(cell, 1, rgb, QColor(0x30, 0x60, 0x90));
        drawing(inner.painter(), cell, white);
        EXPECT_EQ(inner.Take(), alone(cell, 1, rgb, QColor(0x30, 0x60, 0x90), white)) << "inner";
    }
    for (int width = 1; width <= 12; ++width) {
        PictureCanvas other(QSize(width, 3), 1, rgb, black);
        EXPECT_EQ(other.Take(), alone(QSize(width, 3), 1, rgb, black, clear)) << width;
    }
    drawing(outer.painter(), cell, QColor(0x90, 0x20, 0x20, 0x80));
    QImage want = alone(cell, 1, rgb, white, black);
    QPainter p(&want);
    drawing(&p, cell, QColor(0x90, 0x20, 0x20, 0x80));
    p.end();
    EXPECT_EQ(outer.Take(), want) << "outer, after the inner one and twelve other sizes";
}

// On an X server, a dialog settles each frame's pixels with the server as
// soon as the frame is out. A list scrolled by the user has its pixels moved
// on the server, and the program's copy of them is stale until they are
// painted again: once the dialog is covered and uncovered, which Qt answers
// from that copy without painting, the list must still show where it was
// scrolled to, also after frames of other controls.
TEST(FrameSettle, keeps_a_scrolled_list_right_when_the_window_is_uncovered) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "only the X11 backing store shares its pixels with the server";
    CDialog dlg;
    dlg.resize(240, 260);
    dlg.ClientArea()->setGeometry(0, 0, 240, 260);
    auto* list = new QListWidget(dlg.ClientArea());
    for (int i = 0; i < 200; ++i) list->addItem(QStringLiteral("Satır %1").arg(i));
    list->setGeometry(10, 10, 200, 200);
    auto* edit = new QLineEdit(dlg.ClientArea());
    edit->setGeometry(10, 220, 200, 24);
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(WaitForWindowActive(&dlg));
    QTest::qWait(50);
    const QImage top = OnServer(&dlg, list->viewport());
    list->verticalScrollBar()->setValue(3);
    QTest::qWait(50);
    edit->setText(QStringLiteral("başka bir kare"));
    QTest::qWait(50);
    const QImage scrolled = OnServer(&dlg, list->viewport()), typed = OnServer(&dlg, edit);
    ASSERT_NE(scrolled, top) << "the list did not scroll";

    QWidget cover(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    cover.setGeometry(dlg.frameGeometry().adjusted(-10, -10, 10, 10));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    QTest::qWait(50);
    cover.hide();
    QTest::qWait(100);
    EXPECT_EQ(OnServer(&dlg, list->viewport()), scrolled);
    EXPECT_EQ(OnServer(&dlg, edit), typed);
}

// A press and a click on a check box, by the mouse or by the space key, show
// the new look without a repaint at once: with the next frame, together with
// what the click's handlers change. Press and release still make one click.
TEST(CheckBoxClick, shows_each_new_look_with_the_next_frame) {
    QWidget host;
    host.resize(200, 60);
    auto* box = new CheckBox(QStringLiteral("Pazartesi"), &host);
    box->setGeometry(10, 10, 120, 24);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(WaitForWindowActive(&host));
    QSignalSpy clicks(box, &QAbstractButton::clicked);
    int paints = 0;
    struct PaintCounter : QObject {
        int* paints;
        explicit PaintCounter(int* p) : paints(p) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*paints;
            return false;
        }
    } counter(&paints);
    // A handler of the click sees the box's updates on, so that what it
    // changes in the box shows too.
    bool updatesInHandler = false;
    QObject::connect(box, &QAbstractButton::clicked,
                     [&] { updatesInHandler = box->updatesEnabled(); });
    const QPoint middle(8, box->height() / 2);
    const struct {
        const char* name;
        std::function<void()> press, release;
        bool checked;
    } steps[] = {
        {"mouse", [&] { QTest::mousePress(box, Qt::LeftButton, {}, middle); },
         [&] { QTest::mouseRelease(box, Qt::LeftButton, {}, middle); }, true},
        {"space key", [&] { QTest::keyPress(box, Qt::Key_Space); },
         [&] { QTest::keyRelease(box, Qt::Key_Space); }, false},
    };
    for (const auto& step : steps) {
        const QImage before = OnScreen(&host, box);
        box->installEventFilter(&counter);
        paints = 0;
        step.press();
        EXPECT_EQ(paints, 0) << step.name << ": the press painted at once";
        EXPECT_TRUE(box->isDown()) << step.name;
        QTest::qWait(30);
        EXPECT_GE(paints, 1) << step.name;
        const QImage pressed = OnScreen(&host, box);
        EXPECT_NE(pressed, before) << step.name << ": the pressed look did not show";
        paints = 0;
        const int clicksBefore = clicks.count();
        step.release();
        EXPECT_EQ(paints, 0) << step.name << ": the click painted at once";
        EXPECT_EQ(clicks.count(), clicksBefore + 1) << step.name;
        EXPECT_TRUE(updatesInHandler) << step.name;
        EXPECT_EQ(box->isChecked(), step.checked) << step.name;
        EXPECT_TRUE(box->updatesEnabled()) << step.name;
        QTest::qWait(30);
        EXPECT_GE(paints, 1) << step.name;
        box->removeEventFilter(&counter);
        EXPECT_NE(OnScreen(&host, box), pressed) << step.name << ": the new look did not show";
    }
}

}  // namespace
