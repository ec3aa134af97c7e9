// What dialog/fastpaint.h relies on in Qt, one test per reliance, each
// failing when Qt changes that behaviour; what the settle must leave out;
// and the switch that turns it all off.
#include "dialog/fastpaint.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractItemView>
#include <QBackingStore>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "dialog/controls.h"
#include "dialog/dialog.h"

namespace {

// Paints through the delegate it replaces, and notes every cell it paints.
class NotingDelegate : public QStyledItemDelegate {
   public:
    explicit NotingDelegate(QAbstractItemDelegate* inner) : m_inner(inner) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painted.insert({index.row(), index.column()});
        m_inner->paint(painter, option, index);
    }
    mutable std::set<std::pair<int, int>> painted;

   private:
    QAbstractItemDelegate* m_inner;
};

// A calendar that notes which dates its paintCell is asked for, and where.
class NotingCalendar : public QCalendarWidget {
   public:
    NotingCalendar() {
        setLocale(TurkishLocale());
        setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        setGridVisible(false);
        resize(245, 175);
    }
    mutable std::map<QDate, QRect> cells;

   protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override {
        cells[date] = rect;
        QCalendarWidget::paintCell(painter, rect, date);
    }
};

void ShowAndRepaint(QWidget* w) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->repaint();
    QCoreApplication::processEvents();
}

// Reliance 1: every cell of the month goes through the delegate of the
// calendar's one item view, and a delegate set there is used.
TEST(MonthCellsRelyOn, every_cell_painted_through_the_view_s_delegate) {
    NotingCalendar calendar;
    const QList<QAbstractItemView*> views =
        calendar.findChildren<QAbstractItemView*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(views.size(), 1);
    QAbstractItemView* view = views.front();
    auto* noting = new NotingDelegate(view->itemDelegate());
    view->setItemDelegate(noting);
    calendar.setSelectedDate(QDate(2024, 3, 15));
    ShowAndRepaint(&calendar);
    view->viewport()->repaint();
    const QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 7);     // the day names and six weeks
    ASSERT_EQ(model->columnCount(), 8);  // the week numbers and seven days
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            EXPECT_TRUE(noting->painted.count({row, column})) << row << ", " << column;
    // The dates of the cells, handed on to paintCell.
    EXPECT_EQ(calendar.cells.size(), 42u);
}

// Reliance 2: the day names fill the first row, the week numbers the first
// column, and a cell's display role is what it shows. Each date paintCell
// paints lies under the name of its weekday and beside its week's number.
TEST(MonthCellsRelyOn, day_names_in_the_first_row_and_week_numbers_in_the_first_column) {
    struct Case {
        const char* name;
        QDate shown;
        Qt::DayOfWeek firstDay;
    };
    const Case cases[] = {
        {"march_2024_from_monday", QDate(2024, 3, 15), Qt::Monday},
        // 1 January 2024 is a Monday: a whole week of December comes first.
        {"january_2024_from_monday", QDate(2024, 1, 1), Qt::Monday},
        {"december_2026_from_sunday", QDate(2026, 12, 16), Qt::Sunday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotingCalendar calendar;
        calendar.setFirstDayOfWeek(c.firstDay);
        calendar.setSelectedDate(c.shown);
        ShowAndRepaint(&calendar);
        QAbstractItemView* view = calendar.findChild<QAbstractItemView*>();
        ASSERT_EQ(calendar.cells.size(), 42u);
        const QLocale tr = TurkishLocale();
        for (const auto& [date, rect] : calendar.cells) {
            const QModelIndex cell = view->indexAt(rect.center());
            ASSERT_TRUE(cell.isValid()) << date.toString(Qt::ISODate).toStdString();
            EXPECT_GE(cell.row(), 1);
            EXPECT_GE(cell.column(), 1);
            const QModelIndex dayName = cell.siblingAtRow(0);
            const QModelIndex weekNumber = cell.siblingAtColumn(0);
            EXPECT_EQ(dayName.data(Qt::DisplayRole).toString(),
                      tr.dayName(date.dayOfWeek(), QLocale::ShortFormat))
                << date.toString(Qt::ISODate).toStdString();
            // A week's number is that of the Monday in its row.
            const QDate monday = c.firstDay == Qt::Sunday && date.dayOfWeek() == Qt::Sunday
                                     ? date.addDays(1)
                                     : date.addDays(1 - date.dayOfWeek());
            EXPECT_EQ(weekNumber.data(Qt::DisplayRole).toInt(), monday.weekNumber())
                << date.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(cell.data(Qt::DisplayRole).toInt(), date.day());
        }
    }
}

// Reliance 3, that the cells look as Qt's calendar paints them, is checked
// cell by cell against Qt's own calendar in monthview_test.cpp.

// The number of requests the program sends the X server while `run` runs.
int RequestsDuring(const std::function<void()>& run) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const unsigned before = xcb_no_operation(connection).sequence;
    run();
    const unsigned after = xcb_no_operation(connection).sequence;
    return int(after - before) - 1;
}

// What the screen shows of a widget of the host, read back as it is.
QImage OnServer(QWidget* host, QWidget* w) {
    const QPoint at = w->mapTo(host, QPoint(0, 0));
    return host->screen()
        ->grabWindow(host->winId(), at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The settle's reliances on X11: the first paint after a frame went out
// makes one round trip to the server, which the settle takes over, so that
// the next paint makes none; and a region declared painted with nothing
// painted keeps its pixels.
TEST(FrameSettleRelyOn, the_paint_after_a_frame_waits_for_the_server_and_keeps_unpainted_pixels) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "only the X11 backing store shares its pixels with the server";
    QWidget window;
    window.resize(240, 80);
    auto* label = new QLabel(&window);
    label->setGeometry(10, 10, 220, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    QBackingStore* store = window.backingStore();
    const auto paintNothing = [&] {
        store->beginPaint(QRegion(window.rect()));
        store->endPaint();
    };
    int frame = 0;
    const auto sendFrame = [&] {
        label->setText(QStringLiteral("kare %1").arg(++frame));
        label->repaint();  // painted and sent at once
    };

    sendFrame();
    const QImage sent = OnServer(&window, label);
    EXPECT_EQ(RequestsDuring(paintNothing), 1) << "the first paint after a frame";
    EXPECT_EQ(RequestsDuring(paintNothing), 0) << "a second paint";
    store->flush(QRegion(window.rect()));
    QTest::qWait(20);
    EXPECT_EQ(OnServer(&window, label), sent) << "a region declared painted lost its pixels";

    sendFrame();
    fastpaint::SettleFrame(&window);
    EXPECT_EQ(RequestsDuring(paintNothing), 0) << "the paint after a settled frame";
}

// On an X server, a dialog settles each frame's pixels with the server as
// soon as the frame is out, leaving its scroll areas out. A list scrolled by the user has its
// pixels moved on the server, and the program's copy of them is stale until they are painted again:
// once the dialog is covered and uncovered, which Qt answers from that copy without painting, the
// list must still show where it was scrolled to, also after frames of other controls.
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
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

// DORVANTA_PLAIN_PAINT=1 leaves a month view's cells to Qt (ctest runs this
// binary once more with it set).
TEST(PlainPaint, leaves_the_month_view_s_cells_to_qt) {
    MonthView month;
    const bool cellsOurs = dynamic_cast<fastpaint::MonthCells*>(
                               month.findChild<QAbstractItemView*>()->itemDelegate()) != nullptr;
    if (qEnvironmentVariableIsSet("DORVANTA_PLAIN_PAINT")) {
        EXPECT_FALSE(fastpaint::Enabled());
        EXPECT_FALSE(cellsOurs);
    } else {
        EXPECT_TRUE(fastpaint::Enabled());
        EXPECT_TRUE(cellsOurs);
    }
}

}  // namespace
