// The main window as a user meets it: how it opens, keys, menu, tab order,
// closing, the About box and what a screen reader is told.
#include "window/shell.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "dialog/launch.h"
#include "support/dlg_fixture.h"
#include "support/window_wait.h"
#include "window/aboutdlg.h"
#include "window/dorvantaapp.h"
#include "window/mainlayout.h"
#include "window/mainmenu.h"

namespace {

// Records every command number the window receives; the handler runs only
// when asked to.
class RecordingDlg : public CDorvantaDlg {
   public:
    bool OnCommand(int nID) override {
        commands.push_back(nID);
        return passOn ? CDorvantaDlg::OnCommand(nID) : true;
    }
    std::vector<int> commands;
    bool passOn = false;
};

// The window with its application object, so that keys go through the
// accelerator table, and with launches recorded instead of made.
class ShellTest : public DlgTest {
   protected:
    std::unique_ptr<CDorvantaDlg> makeWindow() override {
        auto window = std::make_unique<RecordingDlg>();
        rec = window.get();
        return window;
    }

    void SetUp() override {
        SetLaunchHook([this](const QUrl& url) {
            launches.push_back(url);
            return true;
        });
        DlgTest::SetUp();
        app.Attach(dlg.get(), &AcceleratorTable());
    }

    void TearDown() override {
        app.Detach();
        DlgTest::TearDown();
        SetLaunchHook({});
    }

    int focusedId() {
        for (const auto& c : dlg->Controls())
            if (c.widget == QApplication::focusWidget() ||
                (c.widget->isAncestorOf(QApplication::focusWidget()) && c.id > 0))
                return c.id;
        return -1;
    }

    CDorvantaApp app;
    RecordingDlg* rec = nullptr;
    std::vector<QUrl> launches;
};

TEST_F(ShellTest, every_accelerator_reaches_its_command_before_the_focused_control) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int command;
    } keys[] = {
        {Qt::Key_F1, Qt::NoModifier, 32776},      {Qt::Key_F1, Qt::ControlModifier, 32776},
        {Qt::Key_X, Qt::ControlModifier, 32775},  {Qt::Key_L, Qt::ControlModifier, 32834},
        {Qt::Key_S, Qt::ControlModifier, 32786},  {Qt::Key_F2, Qt::ControlModifier, 32780},
        {Qt::Key_F3, Qt::ControlModifier, 32781}, {Qt::Key_F8, Qt::NoModifier, 1016},
        {Qt::Key_F3, Qt::NoModifier, 1079},       {Qt::Key_F4, Qt::NoModifier, 1080},
        {Qt::Key_F6, Qt::NoModifier, 1011},       {Qt::Key_F2, Qt::NoModifier, 1078},
        {Qt::Key_F7, Qt::NoModifier, 1010},       {Qt::Key_F9, Qt::NoModifier, 32812},
        {Qt::Key_1, Qt::ControlModifier, 1012},   {Qt::Key_2, Qt::ControlModifier, 1013},
        {Qt::Key_3, Qt::ControlModifier, 1015},   {Qt::Key_A, Qt::ControlModifier, 32828},
        {Qt::Key_G, Qt::ControlModifier, 32826},  {Qt::Key_H, Qt::ControlModifier, 32827},
        {Qt::Key_Y, Qt::ControlModifier, 32829},  {Qt::Key_F5, Qt::NoModifier, 32841},
    };
    // From a line edit, which claims several of these keys for itself.
    for (int focus : {IDC_STEP, IDC_MONTH1, IDC_SKIP_FRIDAY}) {
        for (const auto& k : keys) {
            item(focus)->setFocus();
            rec->commands.clear();
            QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
            EXPECT_EQ(rec->commands, std::vector<int>{k.command})
                << "key " << k.key << " with focus on " << focus;
        }
    }
}

TEST_F(ShellTest, ctrl_x_in_the_step_field_closes_the_window_and_cuts_nothing) {
    rec->passOn = true;
    auto* step = static_cast<QLineEdit*>(item(IDC_STEP));
    step->setFocus();
    step->setText(QStringLiteral("42"));
    step->selectAll();
    QTest::keyClick(step, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(step->text(), QStringLiteral("42"));
    EXPECT_FALSE(QFileInfo::exists(workDir.filePath(QStringLiteral("tarih.dat"))));
}

TEST_F(ShellTest, escape_closes_without_saving) {
    rec->passOn = true;
    item<QDateEdit>(IDC_PICKER1)->setDate(QDate(2001, 2, 3));
    QTest::keyClick(item(IDC_PICKER2), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(QFileInfo::exists(workDir.filePath(QStringLiteral("tarih.dat"))));
}

// The controls Tab stops at, as the live widgets say: those that take focus
// from the keyboard and are shown and enabled now, in the order the window
// made them.
std::vector<int> TabStops(const CDorvantaDlg& dlg) {
    std::vector<int> stops;
    for (const auto& c : dlg.Controls())
        if ((c.widget->focusPolicy() & Qt::TabFocus) && c.widget->isVisible() &&
            c.widget->isEnabled())
            stops.push_back(c.id);
    return stops;
}

TEST_F(ShellTest, tab_and_enter_visit_the_controls_in_template_order) {
    // "Yarım Günler" is disabled until "Resmî Tatiller" is ticked, and
    // "Hesapla" hidden while the count is automatic: both are passed over.
    ASSERT_FALSE(item(IDC_SKIP_HALFDAYS)->isEnabled());
    ASSERT_FALSE(item(IDC_CALCULATE)->isVisible());
    std::vector<int> want = TabStops(*dlg);
    ASSERT_GE(want.size(), 2u);
    EXPECT_EQ(std::count(want.begin(), want.end(), IDC_SKIP_HALFDAYS), 0);
    EXPECT_EQ(std::count(want.begin(), want.end(), IDC_CALCULATE), 0);
    want.push_back(want.front());  // and round to the first again
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        item(want.front())->setFocus();
        std::vector<int> seen = {focusedId()};
        for (size_t i = 1; i < want.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            seen.push_back(focusedId());
        }
        EXPECT_EQ(seen, want) << "key " << key;
    }
}

// Whatever a user presses, types into or picks from can be reached with Tab.
TEST_F(ShellTest, every_button_field_and_calendar_is_a_tab_stop) {
    for (const auto& c : dlg->Controls()) {
        QWidget* w = c.widget;
        auto* edit = qobject_cast<QLineEdit*>(w);
        const bool actedOn = qobject_cast<QPushButton*>(w) || qobject_cast<QDateEdit*>(w) ||
                             qobject_cast<QCalendarWidget*>(w) || (edit && !edit->isReadOnly());
        if (actedOn) {
            EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << "control " << c.id;
        }
    }
}

TEST_F(ShellTest, shift_enter_goes_back_and_the_hidden_calculate_button_joins_when_shown) {
    item(IDC_PICKER2)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(focusedId(), IDC_PICKER1);

    rec->passOn = true;
    QTest::mouseClick(item(IDC_AUTOCALC), Qt::LeftButton);
    item(IDC_INCLUDE_ALL)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedId(), IDC_CALCULATE);
}

TEST_F(ShellTest, enter_never_presses_today) {
    rec->passOn = true;
    item<QDateEdit>(IDC_PICKER1)->setDate(QDate(2001, 2, 3));
    item(IDC_NEXT)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusedId(), IDC_TODAY);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusedId(), IDC_SKIP_MONDAY);
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->date(), QDate(2001, 2, 3));
    EXPECT_TRUE(std::find(rec->commands.begin(), rec->commands.end(), IDC_TODAY) ==
                rec->commands.end());
}

// Each item shows its text and, apart from it, its key; a screen reader
// names the item by the text alone and announces the key separately.
TEST_F(ShellTest, menu_holds_every_item_with_its_key_and_command) {
    const struct {
        const char* path;
        const char* key;
        int command;
    } expected[] = {
        {"Dosya/Tarihleri Kaydet", "Ctrl+S", 32786},
        {"Dosya/Tarihleri Yükle", "Ctrl+L", 32834},
        {"Dosya/-", "", 0},
        {"Dosya/Çık", "Ctrl+X", 32775},
        {"Düzenle/1. Takvimden 2.'ye Kopyala", "F2", 1078},
        {"Düzenle/Tarihlerin Yerini Değiştir", "F3", 1079},
        {"Düzenle/2. Takvimden 1.'ye Kopyala", "F4", 1080},
        {"Düzenle/-", "", 0},
        {"Düzenle/Önce", "F6", 1011},
        {"Düzenle/Sonra", "F7", 1010},
        {"Düzenle/-", "", 0},
        {"Düzenle/Bugün", "F8", 1016},
        {"Düzenle/-", "", 0},
        {"Düzenle/Zaman Aralığı Seç/Gün", "Ctrl+G", 32826},
        {"Düzenle/Zaman Aralığı Seç/Hafta", "Ctrl+H", 32827},
        {"Düzenle/Zaman Aralığı Seç/Ay", "Ctrl+A", 32828},
        {"Düzenle/Zaman Aralığı Seç/Yıl", "Ctrl+Y", 32829},
        {"Düzenle/Takvim Seç/1. Takvim", "Ctrl+1", 1012},
        {"Düzenle/Takvim Seç/2. Takvim", "Ctrl+2", 1013},
        {"Düzenle/Takvim Seç/Her iki Takvim", "Ctrl+3", 1015},
        {"Düzenle/-", "", 0},
        {"Düzenle/Zaman Farkını Gir", "F9", 32812},
        {"Düzenle/-", "", 0},
        {"Düzenle/Tatil Listesi...", "", 32840},
        {"Düzenle/Süre ve İzin Hesabı...", "F5", 32841},
        {"Yardım/Benioku", "Ctrl+F1", 32776},
        {"Yardım/Güncellemeleri Kontrol Edin", "Ctrl+F2", 32780},
        {"Yardım/-", "", 0},
        {"Yardım/Bağışta Bulunun", "Ctrl+F3", 32781},
        {"Yardım/-", "", 0},
        {"Yardım/Dorvanta Hakkında", "", 32778},
    };
    struct Found {
        QString path;
        QString key;
        int command;
        QString spokenName;
        QString spokenKey;
    };
    std::vector<Found> found;
    std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& path) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(spoken, nullptr);
        const QList<QAction*> actions = menu->actions();
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QAction* a = actions[i];
            if (a->menu()) {
                walk(a->menu(), path + a->text() + u'/');
            } else if (a->isSeparator()) {
                found.push_back({path + u'-', {}, 0, {}, {}});
            } else {
                QAccessibleInterface* item = spoken->child(static_cast<int>(i));
                ASSERT_NE(item, nullptr) << a->text().toStdString();
                found.push_back({path + a->text(),
                                 a->shortcut().toString(QKeySequence::PortableText),
                                 a->data().toInt(), item->text(QAccessible::Name),
                                 item->text(QAccessible::Accelerator)});
            }
            EXPECT_TRUE(a->isEnabled());
            EXPECT_FALSE(a->isChecked());
        }
    };
    auto* bar = dlg->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    for (QAction* top : bar->actions()) walk(top->menu(), top->text() + u'/');
    ASSERT_EQ(found.size(), std::size(expected));
    for (size_t i = 0; i < found.size(); ++i) {
        const QString path = QString::fromUtf8(expected[i].path);
        const QString key = QString::fromUtf8(expected[i].key);
        EXPECT_EQ(found[i].path, path) << i;
        EXPECT_EQ(found[i].key, key) << i;
        EXPECT_EQ(found[i].command, expected[i].command) << i;
        if (expected[i].command == 0) continue;
        EXPECT_EQ(found[i].spokenName, path.section(u'/', -1)) << i;
        EXPECT_EQ(found[i].spokenKey, key) << i;
    }
}

TEST_F(ShellTest, menu_item_sends_the_same_command_as_its_control) {
    auto* bar = dlg->findChild<QMenuBar*>();
    std::vector<QAction*> actions;
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (!a->isSeparator())
                actions.push_back(a);
        }
    };
    for (QAction* top : bar->actions()) walk(top->menu());
    int withControl = 0;
    for (QAction* a : actions) {
        const int id = a->data().toInt();
        // Commands without a control (the File and Help items) have no button.
        auto* button = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(id));
        if (!button) continue;
        ++withControl;
        rec->commands.clear();
        a->trigger();
        button->click();
        EXPECT_EQ(rec->commands, (std::vector<int>{id, id})) << id;
    }
    EXPECT_EQ(withControl, 9);  // copy, swap, copy, Önce, Sonra, Bugün, three calendars
}

TEST_F(ShellTest, help_commands_open_the_readme_and_pages_without_a_word) {
    QFile readme(workDir.filePath(QStringLiteral("benioku.rtf")));
    ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
    readme.close();
    rec->passOn = true;
    for (Qt::Key key : {Qt::Key_F1}) QTest::keyClick(item(IDC_STEP), key);
    QTest::keyClick(item(IDC_STEP), Qt::Key_F2, Qt::ControlModifier);
    QTest::keyClick(item(IDC_STEP), Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_EQ(launches[0], QUrl::fromLocalFile(readme.fileName()));
    EXPECT_EQ(launches[1], QUrl(QStringLiteral("https://dorvanta.github.io/")));
    EXPECT_EQ(launches[2], QUrl(QStringLiteral("https://dorvanta.github.io/bagis")));
    EXPECT_TRUE(takeBoxes().empty());
    EXPECT_TRUE(dlg->isVisible());
}

// Without the hook the desktop itself is asked: the call returns, the window
// stays open, and whatever the desktop refuses is named in a warning. The
// readme is missing here, so that one is refused before any desktop is asked.
TEST_F(ShellTest, launch_without_a_desktop_handler_returns_and_keeps_the_window) {
    SetLaunchHook({});
    rec->passOn = true;
    rec->OnCheckUpdates();
    for (const RecordedBox& b : takeBoxes())
        EXPECT_EQ(b.text, QStringLiteral("Web sayfası açılamadı: https://dorvanta.github.io/"));
    rec->OnReadme();
    expectBox(QStringLiteral("Benioku dosyası açılamadı: ") +
                  QDir::toNativeSeparators(QDir::current().absoluteFilePath("benioku.rtf")),
              MB_ICONEXCLAMATION);
    EXPECT_TRUE(dlg->isVisible());
}

// One key, one command: no key of the table sends two commands, and each menu
// item shows a key that the accelerator table sends to that item's command.
TEST_F(ShellTest, every_key_sends_one_command_and_menus_show_keys_that_work) {
    std::map<std::pair<int, int>, int> sent;
    for (const Accelerator& a : AcceleratorTable())
        EXPECT_TRUE(sent.emplace(std::pair{a.key, a.modifiers}, a.command).second)
            << "key " << a.key << " bound twice";
    QMenuBar* bar = dlg->findChild<QMenuBar*>();
    int shown = 0;
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu()) walk(a->menu());
            if (a->shortcut().isEmpty()) continue;
            ++shown;
            const QKeyCombination k = a->shortcut()[0];
            const auto it = sent.find({k.key(), static_cast<int>(k.keyboardModifiers())});
            ASSERT_NE(it, sent.end()) << a->text().toStdString();
            EXPECT_EQ(it->second, a->data().toInt()) << a->text().toStdString();
        }
    };
    for (QAction* top : bar->actions()) walk(top->menu());
    EXPECT_GT(shown, 0);
}

TEST_F(ShellTest, window_menu_ends_with_the_about_item) {
    QMenu menu;
    dlg->BuildWindowMenu(menu);
    const QList<QAction*> actions = menu.actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    EXPECT_EQ(actions.back()->text(), QStringLiteral("&Dorvanta Hakkında"));
    EXPECT_EQ(actions.back()->data().toInt(), IDM_ABOUTBOX);
}

TEST_F(ShellTest, screen_readers_hear_what_each_field_holds) {
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {IDC_TOTALDAYS, "Gün Farkı"},
        {IDC_WEEKS, "Hafta Farkı: Hafta"},
        {IDC_WEEKREST, "Hafta Farkı: Gün"},
        {IDC_TOTALMONTHS, "Ay Farkı: Ay"},
        {IDC_MONTHRESTDAYS, "Ay Farkı: Gün"},
        {IDC_YEARS, "Yıl Farkı: Yıl"},
        {IDC_MONTHS, "Yıl Farkı: Ay"},
        {IDC_DAYS, "Yıl Farkı: Gün"},
        {IDC_PICKER1, "1. Takvim tarihi"},
        {IDC_MONTH2, "2. Takvim"},
        {IDC_SWAP, "Tarihlerin Yerini Değiştir"},
        {IDC_SKIP_WEDNESDAY, "Çarşamba"},
        {IDC_PREVIOUS, "<< Önce"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item(c.id));
        ASSERT_NE(iface, nullptr) << c.id;
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.id;
    }
}

using MainWindowTest = DlgTest;

TEST_F(MainWindowTest, opens_at_today_with_every_result_zero) {
    EXPECT_TRUE(calendarShows(0, FixedNow()));
    EXPECT_TRUE(calendarShows(1, FixedNow()));
    for (int id : {IDC_TOTALDAYS, IDC_WEEKS, IDC_WEEKREST, IDC_YEARS, IDC_MONTHS, IDC_DAYS,
                   IDC_TOTALMONTHS, IDC_MONTHRESTDAYS})
        EXPECT_EQ(text(id), QStringLiteral("0")) << id;
    EXPECT_TRUE(checked(IDC_CALENDAR1));
    EXPECT_TRUE(checked(IDC_UNIT_DAY));
    EXPECT_EQ(text(IDC_STEP), QStringLiteral("0"));
    EXPECT_FALSE(item(IDC_CALCULATE)->isVisible());
    EXPECT_FALSE(item(IDC_PROGRESS)->isVisible());
    EXPECT_EQ(label(IDC_STATUS), QString());
    // The start-up load sets the days of the year even without a file.
    EXPECT_EQ(label(IDC_DAYOFYEAR1), QStringLiteral("349"));
    EXPECT_EQ(label(IDC_DAYOFYEAR2), QStringLiteral("349"));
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

// A control's place in the client area, in pixels.
QRect PlaceOf(const CDorvantaDlg& dlg, const QWidget* w) {
    return QRect(w->mapTo(dlg.ClientArea(), QPoint(0, 0)), w->size());
}

// Dialog units are rounded to pixels one by one, so neighbours that touch
// in the template may share a pixel row or column.
bool Overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.width() > 1 && both.height() > 1;
}

bool IsFrame(const QWidget* w) { return qobject_cast<const QGroupBox*>(w) != nullptr; }

TEST_F(MainWindowTest, no_two_controls_overlap_and_each_frame_holds_whole_controls) {
    const auto& controls = dlg->Controls();
    const QRect client = dlg->ClientArea()->rect();
    auto name = [&](size_t i) {
        return "control " + std::to_string(i) + " (" + std::to_string(controls[i].id) + ")";
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect ra = PlaceOf(*dlg, controls[i].widget);
        EXPECT_TRUE(client.contains(ra)) << name(i);
        for (size_t j = i + 1; j < controls.size(); ++j) {
            if (IsFrame(controls[i].widget) != IsFrame(controls[j].widget)) continue;
            EXPECT_FALSE(Overlap(ra, PlaceOf(*dlg, controls[j].widget)))
                << name(i) << " and " << name(j);
        }
    }
    // A control lies wholly inside a frame or wholly outside it, except one
    // that bridges frames where they meet, as the swap button does between
    // the two calendars: it must then lie within them together.
    for (size_t i = 0; i < controls.size(); ++i) {
        if (IsFrame(controls[i].widget)) continue;
        const QRect inner = PlaceOf(*dlg, controls[i].widget);
        QRect frames;
        int crossed = 0;
        for (const auto& f : controls) {
            if (!IsFrame(f.widget)) continue;
            const QRect frame = PlaceOf(*dlg, f.widget);
            if (frame.contains(inner) || !Overlap(frame, inner)) continue;
            frames = frames.united(frame);
            ++crossed;
        }
        if (crossed > 0) {
            EXPECT_GE(crossed, 2) << name(i) << " crosses a frame's edge";
            EXPECT_TRUE(frames.contains(inner)) << name(i);
        }
    }
}

// A caption ("Gün Farkı:") sits just left of its field, on its row; a column
// head ("Hafta") sits just above its field, centred on it. The field found
// there is the one a screen reader names after that caption or head.
TEST_F(MainWindowTest, each_caption_and_column_head_sits_by_the_field_it_names) {
    const int gap = dlg->MapDialogRect(0, 0, 8, 8).width();
    const int slack = dlg->MapDialogRect(0, 0, 2, 2).width();
    std::vector<const QWidget*> named;
    for (const auto& c : dlg->Controls())
        if (!c.widget->accessibleName().isEmpty()) named.push_back(c.widget);

    int captions = 0, heads = 0;
    std::vector<const QWidget*> labelled;
    for (const auto& c : dlg->Controls()) {
        auto* label = qobject_cast<const QLabel*>(c.widget);
        // Labels that show a value carry a name of their own.
        if (!label || !label->accessibleName().isEmpty()) continue;
        const QString text = label->text();
        const QRect at = PlaceOf(*dlg, label);
        const bool caption = text.endsWith(u':');
        const bool head = !caption && (label->alignment() & Qt::AlignHCenter);
        if (!caption && !head) continue;
        (caption ? captions : heads)++;
        std::vector<const QWidget*> found;
        for (const QWidget* field : named) {
            const QRect f = PlaceOf(*dlg, field);
            const bool beside = f.left() > at.right() && f.left() - at.right() <= gap &&
                                std::abs(f.center().y() - at.center().y()) <= slack;
            const bool below = f.top() > at.bottom() && f.top() - at.bottom() <= gap &&
                               std::abs(f.center().x() - at.center().x()) <= slack;
            if (caption ? beside : below) found.push_back(field);
        }
        ASSERT_EQ(found.size(), 1u) << text.toStdString();
        labelled.push_back(found[0]);
        const QString name = found[0]->accessibleName();
        EXPECT_TRUE(name.contains(caption ? text.chopped(1) : text))
            << text.toStdString() << " by " << name.toStdString();
    }
    EXPECT_GT(captions, 0);
    EXPECT_GT(heads, 0);

    // No result goes without a caption or a head.
    for (const auto& c : dlg->Controls()) {
        auto* field = qobject_cast<const QLineEdit*>(c.widget);
        if (field && field->isReadOnly()) {
            EXPECT_NE(std::find(labelled.begin(), labelled.end(), field), labelled.end())
                << "control " << c.id;
        }
    }
}

TEST_F(MainWindowTest, calendars_speak_turkish_and_show_week_numbers) {
    item<QDateEdit>(IDC_PICKER1)->setDate(QDate(2024, 5, 1));
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER1)->text(), QStringLiteral("1 Mayıs 2024 Çarşamba"));
    auto* month = item<QCalendarWidget>(IDC_MONTH1);
    EXPECT_EQ(month->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    EXPECT_EQ(month->locale().monthName(8), QStringLiteral("Ağustos"));
    EXPECT_EQ(month->minimumDate(), QDate(100, 1, 1));
    EXPECT_EQ(item<QDateEdit>(IDC_PICKER2)->maximumDate(), QDate(9999, 12, 31));
}

TEST(MinimizedIcon, is_centred_with_divisions_toward_zero) {
    EXPECT_EQ(MinimizedIconPosition(36, 40, 32, 32), QPoint(2, 4));
    EXPECT_EQ(MinimizedIconPosition(20, 40, 32, 32), QPoint(-5, 4));
}

class AboutTest : public ::testing::Test {
   protected:
    void SetUp() override {
        SetLaunchHook([this](const QUrl& url) {
            launches.push_back(url);
            return true;
        });
        SetMessageBoxHook([this](const QString& text, UINT) {
            boxes << text;
            return IDOK;
        });
        about.Create();
        about.show();
        ASSERT_TRUE(WaitForWindowActive(&about));
    }
    void TearDown() override {
        SetMessageBoxHook({});
        SetLaunchHook({});
        if (!boxes.isEmpty())
            ADD_FAILURE() << "message boxes no test expected: "
                          << boxes.join(QStringLiteral(" | ")).toStdString();
    }
    CAboutDlg about;
    std::vector<QUrl> launches;
    QStringList boxes;
};

TEST_F(AboutTest, shows_its_texts_and_buttons_at_their_places) {
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Dorvanta Hakkında"));
    const struct {
        int id;
        const char* text;
        int x, y, w, h;
    } buttons[] = {
        {IDOK, "OK", 185, 7, 50, 16},
        {1012, "Programın Sitesi", 43, 46, 92, 14},
        {1013, "Bağışta Bulunun", 43, 64, 92, 14},
        {1015, "E-Posta Gönderin", 43, 82, 92, 14},
        {1016, "Lisanslar", 143, 64, 92, 14},
    };
    for (const auto& b : buttons) {
        auto* button = qobject_cast<QPushButton*>(about.GetDlgItem(b.id));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
        EXPECT_EQ(button->geometry(), about.MapDialogRect(b.x, b.y, b.w, b.h));
    }
    QStringList labels;
    for (QLabel* l : about.findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Dorvanta 1.0.0.3")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Dorvanta Geliştiricileri")));
}

TEST_F(AboutTest, buttons_launch_and_the_box_stays_open) {
    for (int id : {1012, 1013, 1015}) QTest::mouseClick(about.GetDlgItem(id), Qt::LeftButton);
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_EQ(launches[0].host(), QStringLiteral("dorvanta.github.io"));
    EXPECT_EQ(launches[1].path(), QStringLiteral("/bagis"));
    EXPECT_EQ(launches[2].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(about.isVisible());
}

// The feast dates come from a data set whose licence asks for its notice
// with every copy: the box shows it, and closes back to the About box.
TEST_F(AboutTest, licences_button_shows_the_notices_of_the_program_and_the_feast_data) {
    QString details;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        details = box->detailedText();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    poll.start(5);
    QTest::mouseClick(about.GetDlgItem(1016), Qt::LeftButton);
    poll.stop();
    EXPECT_TRUE(details.contains(QStringLiteral("python-holidays"))) << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("Copyright (c) ryanss <ryanssdev@icloud.com>")));
    EXPECT_TRUE(details.contains(QStringLiteral("Permission is hereby granted, free of charge")));
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutTest, enter_presses_ok_and_escape_cancels) {
    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
    about.show();
    ASSERT_TRUE(WaitForWindowActive(&about));
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Rejected);
}

}  // namespace
