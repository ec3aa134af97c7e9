// The window as users meet it beyond the mouse: commands after a real modal
// box (which leaves the window inactive for a while, and without a window
// manager for good), assistive technology acting on the controls and reading
// them, launches that the desktop refuses, and Qt's own texts in Turkish.
#include <QAccessible>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <map>

#include "dialog/launch.h"
#include "dialog/winapp.h"
#include "support/dlg_fixture.h"
#include "support/real_box.h"
#include "window/aboutdlg.h"
#include "window/dorvantaapp.h"
#include "window/mainmenu.h"

namespace {

const QString kIntegerMessage = QStringLiteral("Please enter an integer.");

// Counts the commands that reach the window, then runs them.
class CountingDlg : public CDorvantaDlg {
   public:
    bool OnCommand(int nID) override {
        ++commands[nID];
        return CDorvantaDlg::OnCommand(nID);
    }
    std::map<int, int> commands;
};

// The window with its application object, so that keys go through the
// accelerator table as they do for a user.
class DisplayTest : public ::testing::Test {
   protected:
    void SetUp() override {
        ASSERT_TRUE(workDir.isValid());
        oldCwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(workDir.path()));
        COleDateTime::SetClock([] { return COleDateTime(2026, 12, 15, 10, 30, 15); });
        dlg = std::make_unique<CountingDlg>();
        dlg->Create();
        app.Attach(dlg.get(), &AcceleratorTable());
        dlg->show();
        ASSERT_TRUE(WaitForWindowActive(dlg.get()));
    }

    void TearDown() override {
        app.Detach();
        AnswerCompositor();
        dlg.reset();
        SetMessageBoxHook({});
        SetLaunchHook({});
        COleDateTime::SetClock({});
        QDir::setCurrent(oldCwd);
    }

    QWidget* item(int id) const { return dlg->GetDlgItem(id); }
    QString text(int id) const { return qobject_cast<QLineEdit*>(item(id))->text(); }
    QDate picker(int id) const { return qobject_cast<QDateEdit*>(item(id))->date(); }

    // A key as the user types it: to whatever has the keyboard focus, or to
    // the window when the focus is nowhere.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : dlg.get(), k, mods);
    }
    void type(const QString& s) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClicks(target ? target : dlg.get(), s);
    }

    QAccessibleInterface* accessible(QObject* o) const {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
        EXPECT_NE(iface, nullptr);
        return iface;
    }

    QTemporaryDir workDir;
    QString oldCwd;
    CDorvantaApp app;
    std::unique_ptr<CountingDlg> dlg;
};

// F9, an amount, F7: the first calendar moves by the amount. Then F9, a
// text that is no amount, F7, Enter on the real box: the command must not
// move by the amount before.
struct BadAmountCase {
    const char* name;
    const char* bad;
    Qt::Key command;
    int move;  // days the good amount moves the first date
};

class BadAmountAfterMove : public DisplayTest,
                           public ::testing::WithParamInterface<BadAmountCase> {};

TEST_P(BadAmountAfterMove, moves_nothing_more_and_leaves_zero_in_the_field) {
    const BadAmountCase& c = GetParam();
    RealBoxCloser boxes;
    const QDate start = picker(IDC_PICKER1);
    key(Qt::Key_F9);
    type(QStringLiteral("5"));
    key(c.command);
    ASSERT_EQ(picker(IDC_PICKER1), start.addDays(c.move));
    ASSERT_TRUE(boxes.seen.empty());

    key(Qt::Key_F9);
    EXPECT_EQ(text(IDC_STEP), QString()) << "F9 asks for a fresh amount";
    type(QString::fromLatin1(c.bad));
    key(c.command);

    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, kIntegerMessage);
    EXPECT_EQ(picker(IDC_PICKER1), start.addDays(c.move)) << "moved again by a stale amount";
    EXPECT_EQ(text(IDC_STEP), QStringLiteral("0"));

    // Nothing bad is left behind for the next command to trip over.
    QTest::mouseClick(item(IDC_SKIP_SATURDAY), Qt::LeftButton);
    key(c.command);
    EXPECT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(picker(IDC_PICKER1), start.addDays(c.move));
}

INSTANTIATE_TEST_SUITE_P(
    RealBox, BadAmountAfterMove,
    ::testing::Values(BadAmountCase{"letters_then_next", "abc", Qt::Key_F7, 5},
                      BadAmountCase{"beyond_32_bits_then_next", "9999999999", Qt::Key_F7, 5},
                      BadAmountCase{"letters_then_previous", "abc", Qt::Key_F6, -5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, after_the_integer_box_the_focus_is_back_in_the_field_without_the_bad_text) {
    RealBoxCloser boxes;
    key(Qt::Key_F9);
    type(QStringLiteral("abc"));
    // A weekday box pulls the controls while the step field holds no number;
    // the box's own handler then goes on and pushes the amount it has.
    accessible(item(IDC_SKIP_MONDAY))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, kIntegerMessage);
    EXPECT_EQ(text(IDC_STEP), QStringLiteral("0"));
    EXPECT_EQ(dlg->FocusOwner(), item(IDC_STEP));
    EXPECT_EQ(dlg->focusWidget(), item(IDC_STEP));
    // Leaving it empty makes the amount 0.
    key(Qt::Key_Tab);
    EXPECT_EQ(text(IDC_STEP), QStringLiteral("0"));
    EXPECT_EQ(boxes.seen.size(), 1u);
}

// Every user change of a box or radio button runs its handler once, also
// when it comes from assistive technology; the program's pushes run none.
struct AssistiveCase {
    const char* name;
    int id;
    bool toggle;  // the toggle action, else press
};

class AssistiveInput : public DisplayTest, public ::testing::WithParamInterface<AssistiveCase> {};

TEST_P(AssistiveInput, runs_the_handler_exactly_once) {
    const AssistiveCase& c = GetParam();
    auto* button = qobject_cast<QAbstractButton*>(item(c.id));
    ASSERT_NE(button, nullptr);
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const bool before = button->isChecked();
    QAccessibleActionInterface* actions = accessible(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QString action = c.toggle ? QAccessibleActionInterface::toggleAction()
                                    : QAccessibleActionInterface::pressAction();
    ASSERT_TRUE(actions->actionNames().contains(action));
    dlg->commands.clear();
    actions->doAction(action);
    EXPECT_EQ(dlg->commands[c.id], 1);
    EXPECT_EQ(button->isChecked(), radio ? true : !before);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, AssistiveInput,
    ::testing::Values(AssistiveCase{"monday_toggled", IDC_SKIP_MONDAY, true},
                      AssistiveCase{"saturday_pressed", IDC_SKIP_SATURDAY, false},
                      AssistiveCase{"sunday_toggled", IDC_SKIP_SUNDAY, true},
                      AssistiveCase{"cross_box_toggled", IDC_CROSS, true},
                      AssistiveCase{"automatic_calculation_toggled", IDC_AUTOCALC, true},
                      AssistiveCase{"second_calendar_toggled", IDC_CALENDAR2, true},
                      AssistiveCase{"both_calendars_pressed", IDC_CALENDAR_BOTH, false},
                      AssistiveCase{"month_unit_toggled", IDC_UNIT_MONTH, true},
                      AssistiveCase{"checked_day_unit_pressed", IDC_UNIT_DAY, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, a_weekday_box_toggled_by_assistive_technology_changes_the_results) {
    // Monday 1 January 2024 to Monday 8 January 2024.
    dlg->m_dtPicker1 = dlg->m_dtMonth1 = Date(2024, 1, 1);
    dlg->m_dtPicker2 = dlg->m_dtMonth2 = Date(2024, 1, 8);
    dlg->UpdateData(FALSE);
    dlg->Calculate();
    ASSERT_EQ(text(IDC_TOTALDAYS), QStringLiteral("7"));
    const QString toggle = QAccessibleActionInterface::toggleAction();
    accessible(item(IDC_SKIP_SATURDAY))->actionInterface()->doAction(toggle);
    accessible(item(IDC_SKIP_SUNDAY))->actionInterface()->doAction(toggle);
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("5"));
    accessible(item(IDC_SKIP_SUNDAY))->actionInterface()->doAction(toggle);
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("6"));
}

TEST_F(DisplayTest, pushes_from_the_program_run_no_handler) {
    dlg->commands.clear();
    dlg->m_bMonday = dlg->m_bCross = 1;
    dlg->m_nCalendar = 2;
    dlg->m_nInterval = 3;
    dlg->UpdateData(FALSE);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(item(IDC_SKIP_MONDAY))->isChecked());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(item(IDC_UNIT_YEAR))->isChecked());
    EXPECT_TRUE(dlg->commands.empty());
}

TEST_F(DisplayTest, screen_readers_meet_radio_buttons_as_radio_buttons) {
    for (int id : {IDC_CALENDAR1, IDC_CALENDAR2, IDC_CALENDAR_BOTH, IDC_UNIT_DAY, IDC_UNIT_WEEK,
                   IDC_UNIT_MONTH, IDC_UNIT_YEAR}) {
        QAccessibleInterface* iface = accessible(item(id));
        EXPECT_EQ(iface->role(), QAccessible::RadioButton) << id;
        EXPECT_TRUE(iface->state().checkable) << id;
        EXPECT_EQ(iface->state().checked, qobject_cast<QRadioButton*>(item(id))->isChecked()) << id;
    }
    QAccessibleInterface* monday = accessible(item(IDC_SKIP_MONDAY));
    EXPECT_EQ(monday->role(), QAccessible::CheckBox);
    EXPECT_EQ(monday->text(QAccessible::Name), QStringLiteral("Pazartesi"));
    EXPECT_EQ(accessible(item(IDC_CALENDAR1))->text(QAccessible::Name),
              QStringLiteral("1. Takvim"));
}

TEST_F(DisplayTest, screen_readers_read_the_days_of_the_year) {
    dlg->m_dtPicker1 = dlg->m_dtMonth1 = Date(2024, 12, 31);
    dlg->m_dtPicker2 = dlg->m_dtMonth2 = Date(2023, 3, 1);
    dlg->UpdateDayOfYear1();
    dlg->UpdateDayOfYear2();
    dlg->UpdateData(FALSE);
    const struct {
        int id;
        const char* name;
        int day;
    } labels[] = {{IDC_DAYOFYEAR1, "1. Takvim: Senenin Günü", 366},
                  {IDC_DAYOFYEAR2, "2. Takvim: Senenin Günü", 60}};
    for (const auto& l : labels) {
        QAccessibleInterface* iface = accessible(item(l.id));
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(l.name));
        EXPECT_EQ(iface->text(QAccessible::Value), QString::number(l.day));
        ASSERT_NE(iface->valueInterface(), nullptr);
        EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), l.day);
    }
}

TEST_F(DisplayTest, menu_items_are_named_without_their_keys) {
    auto* bar = dlg->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* file = bar->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    QAccessibleInterface* menu = accessible(file);
    ASSERT_GE(menu->childCount(), 1);
    QAccessibleInterface* save = menu->child(0);
    EXPECT_EQ(save->text(QAccessible::Name), QStringLiteral("Tarihleri Kaydet"));
    EXPECT_EQ(save->text(QAccessible::Accelerator),
              QKeySequence(QStringLiteral("Ctrl+S")).toString());
    for (int i = 0; i < menu->childCount(); ++i)
        EXPECT_FALSE(menu->child(i)->text(QAccessible::Name).contains(u'\t')) << i;
}

// Launches the desktop cannot open end in a warning that names the target.
struct LaunchCase {
    const char* name;
    int command;
    const char* warning;  // the start of the box's text
};

class RefusedLaunch : public DisplayTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(RefusedLaunch, warns_and_names_what_could_not_be_opened) {
    const LaunchCase& c = GetParam();
    std::vector<QUrl> launched;
    SetLaunchHook([&](const QUrl& url) {
        launched.push_back(url);
        return false;
    });
    RealBoxCloser boxes;
    dlg->OnCommand(c.command);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].text.startsWith(QString::fromUtf8(c.warning)))
        << boxes.seen[0].text.toStdString();
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
    if (!launched.empty()) {
        const QUrl& url = launched[0];
        EXPECT_TRUE(
            boxes.seen[0].text.contains(url.isLocalFile() ? url.toLocalFile() : url.toString()));
    }
}

INSTANTIATE_TEST_SUITE_P(Help, RefusedLaunch,
                         ::testing::Values(LaunchCase{"guide_missing", ID_HELP_README,
                                                      "Benioku dosyası açılamadı: "},
                                           LaunchCase{"no_browser_for_updates", ID_HELP_UPDATES,
                                                      "Web sayfası açılamadı: https://"},
                                           LaunchCase{"no_browser_for_donations", ID_HELP_DONATE,
                                                      "Web sayfası açılamadı: https://"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, a_guide_the_desktop_opens_shows_no_warning) {
    QFile guide(QDir(workDir.path()).filePath(QStringLiteral("benioku.rtf")));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.close();
    std::vector<QUrl> launched;
    SetLaunchHook([&](const QUrl& url) {
        launched.push_back(url);
        return true;
    });
    RealBoxCloser boxes;
    key(Qt::Key_F1);
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_F(DisplayTest, qt_texts_are_turkish_once_the_first_one_is_needed) {
    const QString ok = QStringLiteral("OK");
    ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), ok)
        << "translated before the test";
    // As the program starts: the translation waits for the first Qt text.
    DeferQtTranslations();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), ok);
    RealBoxCloser boxes;
    dlg->ShowRangeWarning();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].buttonText, QStringLiteral("Tamam"));

    CAboutDlg about(dlg.get());
    about.Create();
    EXPECT_EQ(qobject_cast<QAbstractButton*>(about.GetDlgItem(IDOK))->text(),
              QStringLiteral("Tamam"));

    std::unique_ptr<QMenu> menu(
        qobject_cast<QLineEdit*>(item(IDC_STEP))->createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    const QString undo = menu->actions().at(0)->text();
    EXPECT_FALSE(undo.startsWith(QStringLiteral("&Undo"))) << undo.toStdString();
    EXPECT_TRUE(undo.startsWith(QCoreApplication::translate("QLineEdit", "&Undo")))
        << undo.toStdString();
}

}  // namespace
