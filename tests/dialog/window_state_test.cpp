// Windows of a fixed size that the desktop maximises all the same. Qt's own
// title bar on Wayland has a maximise button whatever a window's flags and
// size say, and a compositor that maximises a window dictates its size: a
// window that keeps its own loses its connection, and the program ends. The
// button asks the window for the state, as these tests do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "dialog/dialog.h"
#include "support/window_wait.h"

namespace {

class SmallDlg : public CDialog {
   protected:
    void CreateControls() override {
        SetClientSize(120, 60);
        CreateFromTemplate(
            {{1, ControlTemplate::Label, "Gün Farkı:", 10, 10, 60, 8, false, false}});
    }
};

bool IsWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

TEST(FixedSizeWindow, takes_the_maximised_size_and_gets_its_own_back_when_restored) {
    if (!IsWayland()) GTEST_SKIP() << "only a Wayland compositor dictates a maximised size";
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    } windows[] = {
        {"dialog of the program",
         [] {
             auto dlg = std::make_unique<SmallDlg>();
             dlg->Create();
             return std::unique_ptr<QWidget>(std::move(dlg));
         }},
        {"message box of Qt's own",
         [] {
             auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, "Dorvanta",
                                                      "Tarih 1752 ile 9999 arasında değil.");
             return std::unique_ptr<QWidget>(std::move(box));
         }},
    };
    for (const auto& row : windows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QWidget> window = row.make();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        KeepFixedSizeWindowAlive(window.get());
        // A message box fixes its size once it is laid out.
        window->setFixedSize(window->size());
        const QSize own = window->size();

        window->windowHandle()->setWindowStates(Qt::WindowMaximized);
        QTRY_VERIFY_WITH_TIMEOUT(window->width() > own.width(), 5000);
        // Painting at the compositor's size is what it checks.
        window->repaint();
        QTest::qWait(100);
        EXPECT_TRUE(window->isMaximized());

        window->windowHandle()->setWindowStates(Qt::WindowNoState);
        QTRY_COMPARE_WITH_TIMEOUT(window->size(), own, 5000);
        window->repaint();
        QTest::qWait(100);
        EXPECT_EQ(window->maximumSize(), own);
        EXPECT_EQ(window->minimumSize(), own);
        AnswerCompositor();
    }
}

// The controls of a maximised dialog keep their size, in its middle.
TEST(FixedSizeWindow, a_maximised_dialog_shows_its_controls_in_the_middle) {
    if (!IsWayland()) GTEST_SKIP() << "only a Wayland compositor dictates a maximised size";
    SmallDlg dlg;
    dlg.Create();
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QSize client = dlg.ClientArea()->size();
    dlg.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_VERIFY_WITH_TIMEOUT(dlg.width() > client.width() * 2, 5000);
    EXPECT_EQ(dlg.ClientArea()->size(), client);
    EXPECT_NEAR(dlg.ClientArea()->geometry().center().x(), dlg.width() / 2, 1);
    dlg.windowHandle()->setWindowStates(Qt::WindowNoState);
    QTRY_COMPARE_WITH_TIMEOUT(dlg.ClientArea()->pos(), QPoint(0, 0), 5000);
    AnswerCompositor();
}

}  // namespace
