// "Süre ve İzin Hesabı" driven through the real dialog: opened by its key
// and its menu item from the first calendar's day, its two pages worked
// through their controls, read back through the accessibility tree, and its
// result handed to the calendars.
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "support/dlg_fixture.h"
#include "window/dorvantaapp.h"
#include "window/legaldlg.h"
#include "window/mainmenu.h"

namespace {

class LegalWindowTest : public DlgTest {
   protected:
    // The keys reach the window through the application's accelerator
    // table, as in the program.
    void SetUp() override {
        DlgTest::SetUp();
        app.Attach(dlg.get(), &AcceleratorTable());
    }
    void TearDown() override {
        app.Detach();
        DlgTest::TearDown();
    }

    // Opens the box with `open` (a key or a menu item) and runs `drive` on it
    // while it is the modal window; a box left open is cancelled. True when
    // the box was accepted (the transfer).
    bool runBox(const std::function<void()>& open, const std::function<void(CLegalDlg&)>& drive) {
        bool opened = false, accepted = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<CLegalDlg*>(QApplication::activeModalWidget());
            if (opened || !box || !box->isVisible()) return;
            opened = true;
            poll.stop();
            EXPECT_TRUE(WaitForWindowActive(box));
            QObject::connect(box, &QDialog::finished, box,
                             [&accepted](int r) { accepted = r == QDialog::Accepted; });
            drive(*box);
            if (box->isVisible()) {
                ADD_FAILURE() << "the box is still open";
                box->OnCancel();
            }
        });
        poll.start(1);
        open();
        poll.stop();
        EXPECT_TRUE(opened) << "the box never opened";
        return accepted;
    }

    bool runByKey(const std::function<void(CLegalDlg&)>& drive) {
        return runBox(
            [this] {
                // After a box the main window takes the keyboard back.
                dlg->activateWindow();
                EXPECT_TRUE(WaitForWindowActive(dlg.get()));
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus != nullptr ? focus : dlg.get(), Qt::Key_F5);
            },
            drive);
    }

    CDorvantaApp app;

    template <typename W>
    static W* find(CLegalDlg& box, const char* name) {
        W* w = box.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

// The accessible object of a widget's subtree with this name. On Linux a
// combo box's name is its current text, and its label is a relation, so
// the name its widget carries counts too.
QAccessibleInterface* Named(QAccessibleInterface* root, const QString& name) {
    if (root == nullptr) return nullptr;
    if (root->text(QAccessible::Name) == name) return root;
    if (auto* w = qobject_cast<QComboBox*>(root->object()); w && w->accessibleName() == name)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* found = Named(root->child(i), name)) return found;
    return nullptr;
}

QString FirstLine(const QString& text) { return text.section(u'\n', 0, 0); }

TEST_F(LegalWindowTest, f5_opens_the_box_on_the_first_calendars_day_and_escape_closes_it) {
    setDates(Date(2025, 1, 31), Date(2025, 6, 1));
    const bool accepted = runByKey([&](CLegalDlg& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Süre ve İzin Hesabı"));
        EXPECT_EQ(find<QDateEdit>(box, "periodServed")->date(), QDate(2025, 1, 31));
        EXPECT_EQ(find<QDateEdit>(box, "leaveFirst")->date(), QDate(2025, 1, 31));
        auto* tabs = find<QTabWidget>(box, "tabs");
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("&Yasal Süre"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Yıllık İ&zin"));
        // One month, typed: 31 January reaches the end of February.
        auto* amount = find<QSpinBox>(box, "periodAmount");
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("1"));
        find<QComboBox>(box, "periodUnit")->setCurrentIndex(2);
        EXPECT_EQ(FirstLine(box.PeriodText()), QStringLiteral("Son gün: 28 Şubat 2025 Cuma"));
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(calendarShows(1, Date(2025, 6, 1)));  // nothing moved
}

TEST_F(LegalWindowTest, the_menu_item_sits_in_duzenle_with_its_key) {
    QAction* found = nullptr;
    for (QMenuBar* bar : dlg->findChildren<QMenuBar*>())
        for (QAction* top : bar->actions())
            if (top->menu() && top->text().remove(u'&') == QStringLiteral("Düzenle"))
                for (QAction* a : top->menu()->actions())
                    if (a->text().startsWith(QStringLiteral("Süre ve İzin Hesabı"))) found = a;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_FALSE(runBox([found] { found->trigger(); }, [](CLegalDlg& box) { box.OnCancel(); }));
}

TEST_F(LegalWindowTest, period_page_gives_each_rules_last_day_and_the_other_reading) {
    const struct Row {
        const char* name;
        QDate served;
        int amount, unit, law;
        bool electronic, exempt;
        QString last, alternative;  // first two lines of the result
    } rows[] = {
        {"HMK two weeks into the recess",
         {2026, 7, 30},
         2,
         1,
         0,
         false,
         false,
         "Son gün: 7 Eylül 2026 Pazartesi",
         "Süre biter: elektronik ortamda (UYAP)"},
        {"HMK ending on 1 September",
         {2025, 8, 18},
         2,
         1,
         0,
         false,
         false,
         "Son gün: 1 Eylül 2025 Pazartesi",
         "Süre biter: elektronik ortamda (UYAP)"},
        {"28 October and the other reading",
         {2025, 10, 18},
         10,
         0,
         0,
         false,
         false,
         "Son gün: 28 Ekim 2025 Salı",
         "Diğer görüşe göre: 30 Ekim 2025 Perşembe (yarım günü tatil sayan görüş)"},
        {"CMK served in the recess",
         {2027, 8, 12},
         10,
         0,
         1,
         false,
         false,
         "Son gün: 10 Eylül 2027 Cuma",
         "Süre biter: elektronik ortamda (UYAP)"},
        {"exempt matter ends in the recess",
         {2025, 7, 25},
         10,
         0,
         0,
         false,
         true,
         "Son gün: 4 Ağustos 2025 Pazartesi",
         "Süre biter: elektronik ortamda (UYAP)"},
        {"e-tebligat's fifth day on a Sunday",
         {2025, 3, 4},
         1,
         1,
         0,
         true,
         false,
         "Son gün: 17 Mart 2025 Pazartesi",
         "Süre biter: elektronik ortamda (UYAP)"},
        {"TBK keeps a Saturday",
         {2025, 3, 5},
         10,
         0,
         3,
         false,
         false,
         "Son gün: 15 Mart 2025 Cumartesi",
         "Süre biter: son gün içinde (TBK md. 92)"},
        {"before HMK is refused",
         {2011, 9, 30},
         10,
         0,
         0,
         false,
         false,
         "Süreler HMK'nın yürürlüğe girdiği 1 Ekim 2011'den önceki tebliğler için hesaplanmıyor.",
         ""},
    };
    runByKey([&](CLegalDlg& box) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            find<QComboBox>(box, "periodLaw")->setCurrentIndex(row.law);
            find<QDateEdit>(box, "periodServed")->setDate(row.served);
            find<QSpinBox>(box, "periodAmount")->setValue(row.amount);
            find<QComboBox>(box, "periodUnit")->setCurrentIndex(row.unit);
            find<QCheckBox>(box, "periodElectronic")->setChecked(row.electronic);
            find<QCheckBox>(box, "periodExempt")->setChecked(row.exempt);
            const QStringList lines = box.PeriodText().split(u'\n');
            EXPECT_EQ(lines.value(0), row.last);
            if (row.alternative.isEmpty())
                EXPECT_EQ(lines.size(), 1);
            else
                EXPECT_TRUE(lines.value(1).startsWith(row.alternative))
                    << lines.value(1).toStdString();
            EXPECT_EQ(find<QPushButton>(box, "transfer")->isEnabled(), !row.alternative.isEmpty());
        }
        box.OnCancel();
    });
}

TEST_F(LegalWindowTest, leave_page_follows_the_week_the_half_day_cost_and_the_civil_servant) {
    runByKey([&](CLegalDlg& box) {
        find<QTabWidget>(box, "tabs")->setCurrentIndex(1);
        find<QDateEdit>(box, "leaveFirst")->setDate(QDate(2025, 2, 3));
        find<QComboBox>(box, "leaveWeek")->setCurrentIndex(1);  // Monday to Friday
        EXPECT_FALSE(find<QCheckBox>(box, "leaveWorkday6")->isChecked());
        EXPECT_EQ(box.LeaveText(), QStringLiteral("Son izin günü: 20 Şubat 2025 Perşembe\n"
                                                  "İşe dönüş: 21 Şubat 2025 Cuma\n"
                                                  "Kullanılan izin: 14 gün"));
        // Ticking Saturday as a working day is the Monday-Saturday preset.
        find<QCheckBox>(box, "leaveWorkday6")->setChecked(true);
        EXPECT_EQ(find<QComboBox>(box, "leaveWeek")->currentIndex(), 0);
        EXPECT_EQ(FirstLine(box.LeaveText()), QStringLiteral("Son izin günü: 18 Şubat 2025 Salı"));
        find<QComboBox>(box, "leaveWeek")->setCurrentIndex(1);

        // Across the Ramazan feast of 2026, five days, each cost of the eve.
        find<QDateEdit>(box, "leaveFirst")->setDate(QDate(2026, 3, 16));
        find<QDoubleSpinBox>(box, "leaveDays")->setValue(5);
        const struct {
            int cost;
            QString text;
        } costs[] = {
            {0,
             "Son izin günü: 23 Mart 2026 Pazartesi\nİşe dönüş: 24 Mart 2026 Salı\n"
             "Kullanılan izin: 4,5 gün\nArtan: 0,5 gün (bir tam gün bu kadarla "
             "karşılanamıyor)"},
            {1,
             "Son izin günü: 23 Mart 2026 Pazartesi\nİşe dönüş: 24 Mart 2026 Salı\n"
             "Kullanılan izin: 5 gün"},
            {2,
             "Son izin günü: 24 Mart 2026 Salı\nİşe dönüş: 25 Mart 2026 Çarşamba\n"
             "Kullanılan izin: 5 gün"},
        };
        for (const auto& c : costs) {
            find<QComboBox>(box, "leaveHalfDay")->setCurrentIndex(c.cost);
            EXPECT_EQ(box.LeaveText(), c.text);
        }

        // A civil servant's weekend counts; the option frees the feast's.
        find<QComboBox>(box, "leaveHalfDay")->setCurrentIndex(1);
        find<QDateEdit>(box, "leaveFirst")->setDate(QDate(2025, 6, 2));
        find<QDoubleSpinBox>(box, "leaveDays")->setValue(10);
        auto* weekendFree = find<QCheckBox>(box, "leaveWeekendFree");
        EXPECT_FALSE(weekendFree->isEnabled());
        find<QComboBox>(box, "leaveWeek")->setCurrentIndex(0);
        QTest::mouseClick(find<QRadioButton>(box, "leaveCivil"), Qt::LeftButton);
        EXPECT_TRUE(weekendFree->isEnabled());
        // A civil servant's week is Monday to Friday.
        EXPECT_EQ(find<QComboBox>(box, "leaveWeek")->currentIndex(), 1);
        EXPECT_EQ(FirstLine(box.LeaveText()),
                  QStringLiteral("Son izin günü: 13 Haziran 2025 Cuma"));
        weekendFree->setChecked(true);
        EXPECT_EQ(FirstLine(box.LeaveText()),
                  QStringLiteral("Son izin günü: 15 Haziran 2025 Pazar"));

        // A range: what 16 to 24 March 2026 costs a worker, Monday to Friday.
        QTest::mouseClick(find<QRadioButton>(box, "leaveWorker"), Qt::LeftButton);
        EXPECT_EQ(find<QComboBox>(box, "leaveWeek")->currentIndex(), 0);
        find<QComboBox>(box, "leaveWeek")->setCurrentIndex(1);
        find<QComboBox>(box, "leaveHalfDay")->setCurrentIndex(0);
        find<QDateEdit>(box, "leaveFirst")->setDate(QDate(2026, 3, 16));
        find<QCheckBox>(box, "leaveRange")->setChecked(true);
        find<QDateEdit>(box, "leaveLast")->setDate(QDate(2026, 3, 24));
        EXPECT_EQ(box.LeaveText(), QStringLiteral("Kullanılan izin: 5,5 gün\n"
                                                  "İşe dönüş: 25 Mart 2026 Çarşamba"));
        box.OnCancel();
    });
}

TEST_F(LegalWindowTest, the_result_goes_into_the_calendars_and_the_window_counts_the_span) {
    setDates(Date(2026, 7, 30), Date(2026, 7, 30));
    const bool accepted = runByKey([&](CLegalDlg& box) {
        // The box starts with two weeks: 13 August, in the recess.
        EXPECT_EQ(FirstLine(box.PeriodText()), QStringLiteral("Son gün: 7 Eylül 2026 Pazartesi"));
        // By keyboard: the button takes the focus and Space presses it.
        auto* transfer = find<QPushButton>(box, "transfer");
        transfer->setFocus();
        QTest::keyClick(transfer, Qt::Key_Space);
    });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(calendarShows(0, Date(2026, 7, 30)));
    EXPECT_TRUE(calendarShows(1, Date(2026, 9, 7)));
    EXPECT_EQ(text(IDC_TOTALDAYS), QStringLiteral("39"));

    // The leave page hands over the first day and the return date.
    const bool leave = runByKey([&](CLegalDlg& box) {
        find<QTabWidget>(box, "tabs")->setCurrentIndex(1);
        find<QDateEdit>(box, "leaveFirst")->setDate(QDate(2025, 2, 3));
        find<QComboBox>(box, "leaveWeek")->setCurrentIndex(1);
        QTest::mouseClick(find<QPushButton>(box, "transfer"), Qt::LeftButton);
    });
    EXPECT_TRUE(leave);
    EXPECT_TRUE(calendarShows(0, Date(2025, 2, 3)));
    EXPECT_TRUE(calendarShows(1, Date(2025, 2, 21)));
}

TEST_F(LegalWindowTest,
       every_control_is_named_and_the_result_reads_through_the_accessibility_tree) {
    setDates(Date(2025, 10, 18), Date(2025, 10, 18));
    runByKey([&](CLegalDlg& box) {
        find<QSpinBox>(box, "periodAmount")->setValue(10);
        find<QComboBox>(box, "periodUnit")->setCurrentIndex(0);
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&box);
        ASSERT_NE(root, nullptr);
        QAccessibleInterface* result = Named(root, QStringLiteral("Yasal süre sonucu"));
        ASSERT_NE(result, nullptr);
        QString read = result->text(QAccessible::Value);
        if (read.isEmpty() && result->textInterface() != nullptr)
            read = result->textInterface()->text(0, result->textInterface()->characterCount());
        EXPECT_TRUE(
            read.startsWith(QStringLiteral("Son gün: 28 Ekim 2025 Salı\nDiğer görüşe "
                                           "göre: 30 Ekim 2025 Perşembe")))
            << read.toStdString();
        for (const char* name :
             {"Tebliğ günü", "Süre miktarı", "Süre birimi", "Kanun", "Cumartesi", "İlk izin günü",
              "İzin günü sayısı", "Çalışma haftası", "Yıllık izin sonucu"})
            EXPECT_NE(Named(root, QString::fromUtf8(name)), nullptr) << name;
        // Every control that takes the keyboard has a name a reader can say.
        for (QWidget* w : box.findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(&box)) continue;
            if (qobject_cast<QTabBar*>(w) || w->parent() == nullptr) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (a == nullptr || a->role() == QAccessible::Client) continue;
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
        box.OnCancel();
    });
}

TEST_F(LegalWindowTest, the_users_list_is_not_charged_to_a_leave_and_never_moves_a_period) {
    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("dorvanta")));
    QFile list(config.filePath(QStringLiteral("dorvanta/tatiller.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("2025-02-05 \xC5\x9Eirket tatili\n2025-03-17 K\xC3\xB6pr\xC3\xBC\n");
    list.close();
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    openWindow();
    app.Attach(dlg.get(), &AcceleratorTable());
    setDates(Date(2025, 3, 5), Date(2025, 3, 5));
    runByKey([&](CLegalDlg& box) {
        // Saturday 15 March moves to Monday 17 March, the list's bridge day.
        find<QSpinBox>(box, "periodAmount")->setValue(10);
        find<QComboBox>(box, "periodUnit")->setCurrentIndex(0);
        EXPECT_EQ(FirstLine(box.PeriodText()), QStringLiteral("Son gün: 17 Mart 2025 Pazartesi"));
        EXPECT_TRUE(box.PeriodText().contains(
            QStringLiteral("Kendi tatil listeniz yasal süreyi değiştirmez")));
        find<QTabWidget>(box, "tabs")->setCurrentIndex(1);
        find<QDateEdit>(box, "leaveFirst")->setDate(QDate(2025, 2, 3));
        find<QComboBox>(box, "leaveWeek")->setCurrentIndex(1);
        EXPECT_EQ(FirstLine(box.LeaveText()),
                  QStringLiteral("Son izin günü: 20 Şubat 2025 Perşembe"));
        find<QCheckBox>(box, "leaveMine")->setChecked(true);
        EXPECT_EQ(FirstLine(box.LeaveText()), QStringLiteral("Son izin günü: 21 Şubat 2025 Cuma"));
        box.OnCancel();
    });
    app.Detach();
    AnswerCompositor();
    dlg.reset();
    qputenv("XDG_CONFIG_HOME", before);
    openWindow();
    app.Attach(dlg.get(), &AcceleratorTable());
}

TEST_F(LegalWindowTest, tab_reaches_every_period_control_in_order) {
    runByKey([&](CLegalDlg& box) {
        EXPECT_EQ(QApplication::focusWidget(), find<QDateEdit>(box, "periodServed"));
        const char* order[] = {"periodAmount",   "periodUnit",       "periodHalfMonth",
                               "periodLaw",      "periodElectronic", "periodExempt",
                               "periodSaturday", "periodResult"};
        // Tab first walks the date's day, month and year, as Qt's date
        // fields do. The half month is greyed out under HMK, so Tab passes it.
        for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (const char* name : order) {
            if (!box.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) continue;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        }
        box.OnCancel();
    });
}

}  // namespace
