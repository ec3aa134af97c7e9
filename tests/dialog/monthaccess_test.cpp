// The month views as a screen reader meets them: read through Qt's
// accessibility interfaces and walked child by child, as assistive
// technology walks them, and, where the platform runs accessibility (the
// test_monthaccess_atspi runs, under scripts/with-atspi.sh), heard through
// the notices a screen reader gets when the keys move the selection.
#include "dialog/monthaccess.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>
#include <map>
#include <vector>

#include "dialog/controls.h"
#include "support/window_wait.h"

// Texts in a failure as text, not as UTF-16 units.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

QString Name(QAccessibleInterface* iface) {
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
}

// Every interface below one, in the order a screen reader walks them.
void Walk(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>* out) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child == nullptr) continue;
        out->push_back(child);
        Walk(child, out);
    }
}

std::vector<QAccessibleInterface*> Below(QWidget* widget) {
    std::vector<QAccessibleInterface*> all;
    Walk(QAccessible::queryAccessibleInterface(widget), &all);
    return all;
}

// The calendar's table of days, as found in its accessibility tree.
QAccessibleInterface* DayGrid(QCalendarWidget* calendar) {
    for (QAccessibleInterface* iface : Below(calendar))
        if (iface->role() == QAccessible::Table && iface->tableInterface()) return iface;
    return nullptr;
}

// A day as the grid must name it: "20 Mayıs 2026 Çarşamba".
QString DayName(QDate date) {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return QStringLiteral("%1 %2 %3 %4")
        .arg(date.day())
        .arg(turkish.monthName(date.month()))
        .arg(date.year())
        .arg(turkish.dayName(date.dayOfWeek()));
}

QAbstractItemView* DaysOf(QCalendarWidget* calendar) {
    return calendar->findChild<QAbstractItemView*>();
}

// The date of each place of the days as Qt's own model shows it: the first
// "1" of the first two weeks is the first of the month shown, and the days
// follow it in reading order. Read from what Qt shows, not worked out as the
// grid works it out.
std::map<std::pair<int, int>, QDate> ShownDates(QCalendarWidget* calendar) {
    const QAbstractItemModel* model = DaysOf(calendar)->model();
    const int row0 =
        calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int column0 =
        calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    std::vector<std::pair<int, int>> places;
    int first = -1;
    for (int row = row0; row < model->rowCount(); ++row)
        for (int column = column0; column < model->columnCount(); ++column) {
            if (first < 0 && places.size() < 14 &&
                model->data(model->index(row, column)).toString() == QLatin1String("1"))
                first = int(places.size());
            places.emplace_back(row, column);
        }
    std::map<std::pair<int, int>, QDate> dates;
    const QDate firstDay(calendar->yearShown(), calendar->monthShown(), 1);
    for (int i = 0; i < int(places.size()); ++i) dates[places[i]] = firstDay.addDays(i - first);
    return dates;
}

class MonthAccessTest : public ::testing::Test {
   protected:
    void SetUp() override {
        InstallControlAccessibility();
        host.resize(320, 260);
        elsewhere = new QLineEdit(&host);
        elsewhere->setGeometry(10, 225, 100, 20);
    }

    // A month view as the window makes it, named as the window names it.
    void Show(QCalendarWidget* calendar) {
        this->calendar = calendar;
        calendar->setAccessibleName(QStringLiteral("1. Takvim"));
        calendar->setGeometry(10, 10, 290, 205);
        host.show();
        host.activateWindow();  // no window manager does it on a bare X server
        ASSERT_TRUE(WaitForWindowActive(&host));
        elsewhere->setFocus();
    }

    QWidget host;
    QLineEdit* elsewhere = nullptr;
    QCalendarWidget* calendar = nullptr;
};

// --- the navigation bar ---

struct BarCase {
    const char* name;
    Qt::LayoutDirection direction;
    // A plain calendar with this range, named by NameCalendarNavigation
    // while it shows its first or last month; none: a month view.
    QDate first = {};
    QDate last = {};
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

const BarCase kBars[] = {
    {"month_view", Qt::LeftToRight},
    // The previous month's button sits on the right and points right.
    {"month_view_right_to_left", Qt::RightToLeft},
    // One page button does nothing here: the other one tells them apart.
    {"at_the_first_month_of_the_range", Qt::LeftToRight, QDate(2026, 5, 1), QDate(2027, 2, 1)},
    {"at_the_last_month_of_the_range", Qt::LeftToRight, QDate(2025, 9, 1), QDate(2026, 5, 31)},
};

class NavigationBarTest : public MonthAccessTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(NavigationBarTest, buttons_have_turkish_names_that_say_what_they_do) {
    const BarCase& c = GetParam();
    host.setLayoutDirection(c.direction);
    if (c.first.isValid()) {
        auto* plain = new QCalendarWidget(&host);
        plain->setLocale(TurkishLocale());
        plain->setDateRange(c.first, c.last);
        plain->setSelectedDate(QDate(2026, 5, 20));
        QSignalSpy pages(plain, &QCalendarWidget::currentPageChanged);
        QSignalSpy selection(plain, &QCalendarWidget::selectionChanged);
        NameCalendarNavigation(plain);
        // Telling the buttons apart leaves the calendar as it was.
        EXPECT_EQ(plain->yearShown() * 100 + plain->monthShown(), 202605);
        EXPECT_EQ(plain->selectedDate(), QDate(2026, 5, 20));
        EXPECT_EQ(pages.count(), 0);
        EXPECT_EQ(selection.count(), 0);
        Show(plain);
        plain->setCurrentPage(2026, 1 + (c.first.month() == 5 ? 7 : 0));
    } else {
        Show(new MonthView(&host));
        calendar->setSelectedDate(QDate(2026, 5, 20));
    }

    std::map<QString, QAccessibleInterface*> byName;
    for (QAccessibleInterface* iface : Below(calendar))
        if (iface->role() == QAccessible::Button || iface->role() == QAccessible::ButtonMenu ||
            iface->role() == QAccessible::SpinBox)
            byName[Name(iface)] = iface;

    // The month and year buttons say what they show, and what that is.
    const QString month = TurkishLocale().standaloneMonthName(calendar->monthShown());
    ASSERT_TRUE(byName.count(month)) << month.toStdString();
    EXPECT_EQ(byName[month]->text(QAccessible::Description), QStringLiteral("Ay"));
    const QString year = QString::number(calendar->yearShown());
    ASSERT_TRUE(byName.count(year));
    EXPECT_EQ(byName[year]->text(QAccessible::Description), QStringLiteral("Yıl"));
    EXPECT_TRUE(byName.count(QStringLiteral("Yıl")));  // the field the year button opens

    // Pressed as a screen reader presses them, each turns the page its own
    // way; their tips say the same as their names.
    for (auto [name, step] :
         {std::pair{QStringLiteral("Önceki ay"), -1}, std::pair{QStringLiteral("Sonraki ay"), 1}}) {
        ASSERT_TRUE(byName.count(name)) << name.toStdString();
        QAccessibleInterface* button = byName[name];
        EXPECT_EQ(button->text(QAccessible::Description), name);
        const QDate shown(calendar->yearShown(), calendar->monthShown(), 1);
        const QDate want = shown.addMonths(step);
        ASSERT_NE(button->actionInterface(), nullptr);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return calendar->yearShown() == want.year() && calendar->monthShown() == want.month();
        })) << name.toStdString()
            << " showed " << calendar->yearShown() << "-" << calendar->monthShown();
    }
}

INSTANTIATE_TEST_SUITE_P(Bars, NavigationBarTest, ::testing::ValuesIn(kBars),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the day grid ---

struct Mark {
    QDate date;
    const char* tip;
};

struct PageCase {
    const char* name;
    QDate selected;
    // Days named in full and described as the window marks holidays.
    std::vector<std::pair<QDate, const char*>> named = {};
    std::vector<Mark> marks = {};
    Qt::DayOfWeek firstDay = Qt::Monday;
    bool weekNumbers = true;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

const PageCase kPages[] = {
    {"may_2026",
     QDate(2026, 5, 20),
     {{QDate(2026, 5, 20), "20 Mayıs 2026 Çarşamba"},
      {QDate(2026, 4, 27), "27 Nisan 2026 Pazartesi"}},
     {{QDate(2026, 5, 19), "Atatürk'ü Anma, Gençlik ve Spor Bayramı"},
      {QDate(2026, 5, 26), "Kurban Bayramı arifesi (13:00'ten sonra)"},
      {QDate(2026, 5, 27), "Kurban Bayramı 1. gün"},
      // A day of the next month that the page shows too.
      {QDate(2026, 6, 1), "Tatil listenizdeki gün"}}},
    {"ramazan_2026",
     QDate(2026, 3, 20),
     {{QDate(2026, 3, 20), "20 Mart 2026 Cuma"}},
     {{QDate(2026, 3, 19), "Ramazan Bayramı arifesi (13:00'ten sonra)"},
      {QDate(2026, 3, 20), "Ramazan Bayramı 1. gün"}}},
    // 1 January 2024 was a Monday: a whole week of December comes first.
    {"month_starting_in_the_first_column",
     QDate(2024, 1, 1),
     {{QDate(2023, 12, 25), "25 Aralık 2023 Pazartesi"}}},
    // Its first row is the 53rd week of the year 99.
    {"first_month_of_the_range", QDate(100, 1, 5), {{QDate(100, 1, 1), "1 Ocak 100 Cuma"}}},
    {"last_month_of_the_range",
     QDate(9999, 12, 31),
     {{QDate(9999, 12, 31), "31 Aralık 9999 Cuma"}}},
    {"weeks_from_sunday", QDate(2026, 5, 20), {}, {}, Qt::Sunday},
    {"without_week_numbers", QDate(2026, 5, 20), {}, {}, Qt::Monday, false},
};

class DayGridTest : public MonthAccessTest, public ::testing::WithParamInterface<PageCase> {
   protected:
    void SetUp() override {
        MonthAccessTest::SetUp();
        const PageCase& c = GetParam();
        auto* month = new MonthView(&host);
        month->setFirstDayOfWeek(c.firstDay);
        if (!c.weekNumbers) month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        for (const Mark& m : c.marks) {
            // As the window marks a holiday: a look of its own, and its name
            // as the tip.
            QTextCharFormat format;
            format.setFontWeight(QFont::Bold);
            format.setBackground(QColor(0xff, 0xd6, 0xd6));
            format.setToolTip(QString::fromUtf8(m.tip));
            month->setDateTextFormat(m.date, format);
        }
        month->setSelectedDate(c.selected);
        Show(month);
        grid = DayGrid(calendar);
        ASSERT_NE(grid, nullptr);
        table = grid->tableInterface();
    }

    QAccessibleInterface* grid = nullptr;
    QAccessibleTableInterface* table = nullptr;
};

TEST_P(DayGridTest, days_are_dates_weeks_and_weekdays_are_headers) {
    const PageCase& c = GetParam();
    const QAbstractItemModel* model = DaysOf(calendar)->model();
    const std::map<std::pair<int, int>, QDate> dates = ShownDates(calendar);
    ASSERT_EQ(dates.size(), 42u);
    EXPECT_EQ(Name(grid), QStringLiteral("1. Takvim"));
    EXPECT_EQ(table->rowCount(), model->rowCount());
    EXPECT_EQ(table->columnCount(), model->columnCount());
    ASSERT_EQ(grid->childCount(), table->rowCount() * table->columnCount());

    const QLocale turkish = TurkishLocale();
    int days = 0;
    int weeks = 0;
    int weekdays = 0;
    for (int i = 0; i < grid->childCount(); ++i) {
        QAccessibleInterface* cell = grid->child(i);
        ASSERT_NE(cell, nullptr) << i;
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr) << i;
        const int row = place->rowIndex();
        const int column = place->columnIndex();
        // The same cell whichever way a screen reader comes to it.
        EXPECT_EQ(table->cellAt(row, column), cell);
        EXPECT_EQ(grid->indexOfChild(cell), i);
        EXPECT_EQ(cell->parent(), grid);
        const QString shown = model->data(model->index(row, column)).toString();
        const auto day = dates.find({row, column});
        if (day != dates.end()) {
            ++days;
            const QDate date = day->second;
            EXPECT_EQ(cell->role(), QAccessible::Cell) << i;
            EXPECT_EQ(Name(cell), DayName(date));
            EXPECT_EQ(shown, QString::number(date.day()));
            // Where the day is painted, on the screen.
            const QRect painted = DaysOf(calendar)->visualRect(model->index(row, column));
            EXPECT_EQ(cell->rect(),
                      QRect(DaysOf(calendar)->viewport()->mapToGlobal(painted.topLeft()),
                            painted.size()));
            // Read with its week and its weekday, as a screen reader reads a
            // table's cell with its headers.
            if (c.weekNumbers) {
                ASSERT_EQ(place->rowHeaderCells().size(), 1);
                EXPECT_EQ(place->rowHeaderCells()[0], table->cellAt(row, 0));
            } else {
                EXPECT_TRUE(place->rowHeaderCells().isEmpty());
            }
            ASSERT_EQ(place->columnHeaderCells().size(), 1);
            EXPECT_EQ(Name(place->columnHeaderCells()[0]), turkish.dayName(date.dayOfWeek()));
            // Days out of the calendar's range cannot be chosen, as in Qt's view.
            EXPECT_EQ(cell->state().disabled,
                      !(model->flags(model->index(row, column)) & Qt::ItemIsEnabled));
            continue;
        }
        if (row == 0 && (column > 0 || !c.weekNumbers)) {
            ++weekdays;
            EXPECT_EQ(cell->role(), QAccessible::ColumnHeader);
            // The full name of the weekday Qt shows short.
            const QString name = Name(cell);
            bool found = false;
            for (int d = 1; d <= 7; ++d)
                if (turkish.dayName(d) == name) {
                    found = true;
                    EXPECT_EQ(turkish.dayName(d, QLocale::ShortFormat), shown);
                }
            EXPECT_TRUE(found) << name.toStdString();
            EXPECT_EQ(table->columnDescription(column), name);
            // AT-SPI asks the cell of a column's first row for the column's
            // header, and that cell is the header.
            EXPECT_EQ(place->columnHeaderCells(), QList<QAccessibleInterface*>{cell});
        } else if (row == 0) {
            EXPECT_EQ(cell->role(), QAccessible::ColumnHeader);
            EXPECT_EQ(Name(cell), QStringLiteral("Hafta"));
        } else {
            ++weeks;
            // A week number is a row's header, never a day.
            EXPECT_EQ(cell->role(), QAccessible::RowHeader);
            EXPECT_EQ(Name(cell), shown + QStringLiteral(". hafta"));
            EXPECT_EQ(table->rowDescription(row), Name(cell));
            EXPECT_EQ(place->rowHeaderCells(), QList<QAccessibleInterface*>{cell});
        }
    }
    EXPECT_EQ(days, 42);
    EXPECT_EQ(weekdays, 7);
    EXPECT_EQ(weeks, c.weekNumbers ? 6 : 0);

    // Days named in full, holidays described by their names, and the other
    // days with nothing more.
    std::map<QDate, QString> tips;
    for (const Mark& m : c.marks) tips[m.date] = QString::fromUtf8(m.tip);
    std::map<QDate, QAccessibleInterface*> cells;
    for (const auto& [place, date] : dates) cells[date] = table->cellAt(place.first, place.second);
    for (const auto& [date, name] : c.named) {
        ASSERT_TRUE(cells.count(date));
        EXPECT_EQ(Name(cells[date]), QString::fromUtf8(name));
    }
    for (const auto& [date, cell] : cells)
        EXPECT_EQ(cell->text(QAccessible::Description), tips.count(date) ? tips[date] : QString())
            << date.toString(Qt::ISODate).toStdString();
}

TEST_P(DayGridTest, the_selected_day_is_the_selected_cell_and_has_the_focus_with_the_grid) {
    const PageCase& c = GetParam();
    const auto selectedOnes = [&] {
        std::vector<QAccessibleInterface*> selected;
        for (int i = 0; i < grid->childCount(); ++i)
            if (grid->child(i)->state().selected) selected.push_back(grid->child(i));
        return selected;
    };
    std::vector<QAccessibleInterface*> selected = selectedOnes();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(Name(selected[0]), DayName(c.selected));
    EXPECT_FALSE(selected[0]->state().focused);
    ASSERT_EQ(table->selectedCellCount(), 1);
    EXPECT_EQ(table->selectedCells()[0], selected[0]);

    DaysOf(calendar)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return DaysOf(calendar)->hasFocus(); }));
    EXPECT_TRUE(selected[0]->state().focused);
    EXPECT_EQ(grid->focusChild(), selected[0]);

    // The selection moves with the calendar's.
    const QDate next = c.selected.addDays(c.selected.year() == 9999 ? -1 : 1);
    calendar->setSelectedDate(next);
    QTest::qWait(0);
    selected = selectedOnes();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(Name(selected[0]), DayName(next));
    EXPECT_EQ(Name(grid->focusChild()), DayName(next));
}

INSTANTIATE_TEST_SUITE_P(Pages, DayGridTest, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

// A page turned by the bar: the grid names the new page's days, never the
// old page's days that stood in the same places.
TEST_F(MonthAccessTest, a_turned_page_is_read_anew) {
    auto* month = new MonthView(&host);
    month->setSelectedDate(QDate(2026, 5, 20));
    Show(month);
    QAccessibleInterface* grid = DayGrid(calendar);
    ASSERT_NE(grid, nullptr);
    QAccessibleTableInterface* table = grid->tableInterface();
    EXPECT_EQ(grid->text(QAccessible::Description), QStringLiteral("Mayıs 2026"));
    EXPECT_EQ(Name(table->cellAt(3, 3)), QStringLiteral("13 Mayıs 2026 Çarşamba"));
    calendar->showNextMonth();
    QTest::qWait(0);
    EXPECT_EQ(grid->text(QAccessible::Description), QStringLiteral("Haziran 2026"));
    // 1 June 2026 is a Monday: the page begins with the last week of May.
    EXPECT_EQ(Name(table->cellAt(3, 3)), QStringLiteral("10 Haziran 2026 Çarşamba"));
    EXPECT_EQ(Name(table->cellAt(3, 0)), QStringLiteral("24. hafta"));
}

// --- what a screen reader hears ---

struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};

std::vector<Heard> g_heard;

void Hear(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    g_heard.push_back({event->type(), iface ? iface->role() : QAccessible::NoRole, Name(iface)});
}

// Notices reach a handler only where the platform runs accessibility: on
// X11 and Wayland with an accessibility bus (scripts/with-atspi.sh).
class HeardTest : public MonthAccessTest {
   protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            GTEST_SKIP() << "no accessibility bus: run under scripts/with-atspi.sh";
        MonthAccessTest::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "Qt's accessibility bridge did not start";
        g_heard.clear();
        m_previous = QAccessible::installUpdateHandler(Hear);
        m_bHearing = true;
    }
    void TearDown() override {
        if (m_bHearing) QAccessible::installUpdateHandler(m_previous);
    }

    // The notices about cells, that name a day or a header.
    std::vector<Heard> aboutCells() const {
        std::vector<Heard> cells;
        for (const Heard& h : g_heard)
            if (h.role == QAccessible::Cell || h.role == QAccessible::RowHeader ||
                h.role == QAccessible::ColumnHeader)
                cells.push_back(h);
        return cells;
    }

    bool heardFocusOn(const QString& name) const {
        for (const Heard& h : g_heard)
            if (h.type == QAccessible::Focus && h.name == name) return true;
        return false;
    }

    QAccessible::UpdateHandler m_previous = nullptr;
    bool m_bHearing = false;
};

struct KeyCase {
    const char* name;
    QDate from;
    Qt::Key key;
    QDate to;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase kKeys[] = {
    {"right", QDate(2026, 5, 20), Qt::Key_Right, QDate(2026, 5, 21)},
    {"down", QDate(2026, 5, 20), Qt::Key_Down, QDate(2026, 5, 27)},
    {"right_into_the_next_month", QDate(2026, 5, 31), Qt::Key_Right, QDate(2026, 6, 1)},
    {"up_into_the_month_before", QDate(2026, 5, 3), Qt::Key_Up, QDate(2026, 4, 26)},
    // February and March 2026 both begin on a Sunday: the new day stands
    // where the old one stood.
    {"a_month_on_to_the_same_place", QDate(2026, 2, 10), Qt::Key_PageDown, QDate(2026, 3, 10)},
};

class KeysHeardTest : public HeardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysHeardTest, arrow_keys_announce_the_new_day_and_no_other) {
    const KeyCase& c = GetParam();
    auto* month = new MonthView(&host);
    month->setSelectedDate(c.from);
    Show(month);
    QAbstractItemView* days = DaysOf(calendar);
    days->setFocus();
    // Coming into the grid says the selected day.
    EXPECT_TRUE(QTest::qWaitFor([&] { return heardFocusOn(DayName(c.from)); }));
    QTest::qWait(20);
    g_heard.clear();

    QTest::keyClick(days, c.key);
    ASSERT_EQ(calendar->selectedDate(), c.to);
    EXPECT_TRUE(QTest::qWaitFor([&] { return heardFocusOn(DayName(c.to)); }));
    QTest::qWait(20);
    // Every notice about a cell names the new day or the old one; Qt's own
    // notices, numbered for its own table, must not name a third.
    for (const Heard& h : aboutCells()) {
        EXPECT_EQ(h.role, QAccessible::Cell) << h.name.toStdString();
        if (h.type == QAccessible::Focus || h.type == QAccessible::SelectionAdd)
            EXPECT_EQ(h.name, DayName(c.to)) << h.type;
        else
            EXPECT_TRUE(h.name == DayName(c.from) || h.name == DayName(c.to))
                << h.type << " " << h.name.toStdString();
    }
    EXPECT_EQ(Name(DayGrid(calendar)->focusChild()), DayName(c.to));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysHeardTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// A holiday marked while a screen reader looks at its day: the reader is
// told that the day's description changed, so that it does not keep the
// one it read.
TEST_F(HeardTest, a_day_marked_after_it_was_read_is_announced) {
    auto* month = new MonthView(&host);
    month->setSelectedDate(QDate(2026, 5, 20));
    Show(month);
    QAccessibleTableInterface* table = DayGrid(calendar)->tableInterface();
    QAccessibleInterface* cell = table->cellAt(5, 3);  // 27 May
    ASSERT_EQ(Name(cell), QStringLiteral("27 Mayıs 2026 Çarşamba"));
    EXPECT_EQ(cell->text(QAccessible::Description), QString());
    g_heard.clear();
    QTextCharFormat format;
    format.setToolTip(QStringLiteral("Kurban Bayramı 1. gün"));
    calendar->setDateTextFormat(QDate(2026, 5, 27), format);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (const Heard& h : g_heard)
            if (h.type == QAccessible::DescriptionChanged && h.name == Name(cell)) return true;
        return false;
    }));
    EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("Kurban Bayramı 1. gün"));
}

}  // namespace
