// The window looks the same on every Qt it runs on: what its style draws
// itself (the group boxes) leaves the inside of every box to the window's
// background, also where a control over it repainted, and no frame line
// shows above a month view. Read from what the screen shows, offscreen and
// on an X server.
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QStyleOptionGroupBox>
#include <QWindow>

#include "dialog/windowstyle.h"
#include "support/dlg_fixture.h"

namespace {

class LookTest : public DlgTest {
   protected:
    // The program's own style, as the program starts with it.
    static void SetUpTestSuite() { UseWindowStyle(); }

    void SetUp() override {
        // What these tests look for, pixels left from a partial repaint,
        // exists only in what the screen shows, and a Wayland compositor
        // lets no client read the screen.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            GTEST_SKIP() << "Wayland lets no client read the screen";
        DlgTest::SetUp();
    }

    // The window as the screen shows it, in the window's coordinates.
    QImage onScreen() {
        for (int i = 0; i < 3; ++i) QTest::qWait(20);  // every repaint painted
        return dlg->screen()
            ->grabWindow(dlg->winId(), 0, 0, dlg->width(), dlg->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QRect inWindow(const QWidget* w) const {
        return QRect(w->mapTo(dlg.get(), QPoint(0, 0)), w->size());
    }

    // Where a box's inside shows: its contents less the controls over it.
    // The status line, which shows nothing now, is left in.
    QRegion insideOf(const QGroupBox* box) const {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect contents = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                            QStyle::SC_GroupBoxContents, box);
        QRegion inside(contents.translated(inWindow(box).topLeft()));
        for (const CDialog::ControlInfo& c : dlg->Controls())
            if (c.widget->isVisible() && c.widget != box && c.id != IDC_STATUS &&
                !qobject_cast<QGroupBox*>(c.widget))
                inside -= inWindow(c.widget);
        return inside;
    }

    // The pixels of `where` that are not `colour`, and the first of them.
    static int Unlike(const QImage& shot, const QRegion& where, QRgb colour, QPoint* first) {
        int count = 0;
        for (const QRect& r : where)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if ((shot.pixel(x, y) & 0xffffff) != (colour & 0xffffff) && count++ == 0)
                        *first = QPoint(x, y);
        return count;
    }
};

// The status line under the results repaints as the holiday box gives it a
// text and takes it away; the inside of the box around it, and of every
// other box, shows the window's own background, as it does where nothing
// repainted.
TEST_F(LookTest, group_box_insides_show_the_window_background_after_the_status_line_repaints) {
    click(IDC_SKIP_HOLIDAYS);
    ASSERT_FALSE(label(IDC_STATUS).isEmpty()) << "the status line said nothing";
    onScreen();
    click(IDC_SKIP_HOLIDAYS);
    ASSERT_TRUE(label(IDC_STATUS).isEmpty());
    const QImage shot = onScreen();
    const QRgb ground = dlg->palette().color(QPalette::Window).rgb();
    const QList<QGroupBox*> boxes = dlg->findChildren<QGroupBox*>();
    ASSERT_EQ(boxes.size(), 6);
    for (const QGroupBox* box : boxes) {
        const QRegion inside = insideOf(box);
        ASSERT_FALSE(inside.isEmpty()) << box->title().toStdString();
        QPoint first;
        const int unlike = Unlike(shot, inside, ground, &first);
        EXPECT_EQ(unlike, 0) << box->title().toStdString() << ": first at " << first.x() << ", "
                             << first.y() << " is #" << std::hex << (shot.pixel(first) & 0xffffff)
                             << ", the window's #" << (ground & 0xffffff);
    }
}

// Each month view covers the top of its box's frame: the row above the
// view, under the box's title, is the window's background.
TEST_F(LookTest, no_frame_line_shows_above_a_month_view) {
    const QImage shot = onScreen();
    const QRgb ground = dlg->palette().color(QPalette::Window).rgb();
    for (int id : {IDC_MONTH1, IDC_MONTH2}) {
        const QRect view = inWindow(item(id));
        QPoint first;
        EXPECT_EQ(Unlike(shot, QRect(view.left(), view.top() - 1, view.width(), 1), ground, &first),
                  0)
            << "above month view " << id << ", first at " << first.x() << ", " << first.y();
    }
}

}  // namespace
