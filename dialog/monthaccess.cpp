#include "dialog/monthaccess.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>
#include <algorithm>
#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dialog/controls.h"

void NameCalendarNavigation(QCalendarWidget* calendar) {
    const QAbstractItemView* days = calendar->findChild<QAbstractItemView*>();
    const auto inBar = [days](const QWidget* w) { return !days || !days->isAncestorOf(w); };
    // The bar's tool buttons: the two page buttons repeat while held, the
    // month button opens the month menu, the year button opens the year
    // field.
    std::vector<QToolButton*> pages;
    std::vector<QToolButton*> months;
    std::vector<QToolButton*> years;
    for (QToolButton* button : calendar->findChildren<QToolButton*>()) {
        if (!inBar(button)) continue;
        if (button->autoRepeat())
            pages.push_back(button);
        else if (button->menu())
            months.push_back(button);
        else
            years.push_back(button);
    }
    // The month and year buttons are read by what they show; the
    // description says what that is.
    if (months.size() == 1) months[0]->setAccessibleDescription(QStringLiteral("Ay"));
    if (years.size() == 1) years[0]->setAccessibleDescription(QStringLiteral("Yıl"));
    for (QSpinBox* field : calendar->findChildren<QSpinBox*>())
        if (inBar(field)) field->setAccessibleName(QStringLiteral("Yıl"));
    if (pages.size() != 2) return;

    // Which button turns back: one is pressed and the page it shows is
    // looked at, then the page is put back. At an end of the calendar's
    // range one of them does nothing, and the other tells. Nobody outside
    // hears of the pages turned here.
    const QSignalBlocker quiet(calendar);
    const int year = calendar->yearShown();
    const int month = calendar->monthShown();
    const int shown = year * 12 + month;
    QToolButton* back = nullptr;
    for (int i = 0; i < 2 && back == nullptr; ++i) {
        pages[i]->click();
        const int now = calendar->yearShown() * 12 + calendar->monthShown();
        if (now < shown)
            back = pages[i];
        else if (now > shown)
            back = pages[1 - i];
        calendar->setCurrentPage(year, month);
    }
    if (back == nullptr) return;  // a range of one month: neither turns
    QToolButton* forward = back == pages[0] ? pages[1] : pages[0];
    for (auto [button, name] : {std::pair{back, QStringLiteral("Önceki ay")},
                                std::pair{forward, QStringLiteral("Sonraki ay")}}) {
        button->setAccessibleName(name);
        // The mouse's tip says the same, in place of an English one.
        button->setToolTip(name);
    }
}

namespace {

// What a place of the grid shows.
enum class Place { Corner, Weekday, Week, Day };

// A place of the grid and what it shows there: a day by its Julian day, a
// week by its Monday's, a weekday by its number. A cell's interface is made
// for one key, so a screen reader that read a cell before never hears the
// old day's name for the new day when the page turns.
struct CellKey {
    int row = -1;
    int column = -1;
    Place place = Place::Corner;
    qint64 shown = 0;
    auto operator<=>(const CellKey&) const = default;
};

const QString kWeekColumnName = QStringLiteral("Hafta");

class MonthGridAccessible;

class MonthCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
   public:
    MonthCellAccessible(const MonthGridAccessible* grid, CellKey key) : m_grid(grid), m_key(key) {}

    const MonthGridAccessible* grid() const { return m_grid; }
    const CellKey& key() const { return m_key; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return m_key.column; }
    int rowIndex() const override { return m_key.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    // Tells assistive technology of a name or description that changed
    // since it last read them (a holiday marked or unmarked).
    void TellChanges();

   private:
    QString TextNow(QAccessible::Text t) const;
    QDate Date() const { return QDate::fromJulianDay(m_key.shown); }

    const MonthGridAccessible* m_grid;
    const CellKey m_key;
    mutable std::optional<QString> m_saidName;
    mutable std::optional<QString> m_saidDescription;
};

// Follows the day grid for its interface: the focus coming and going, the
// repaints, and the turns of the interface to settle after a change.
class GridWatch : public QObject {
   public:
    explicit GridWatch(MonthGridAccessible* grid) : m_grid(grid) {}

    // Asks for the grid to settle once the change under way is over.
    void PostSettle();

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

   private:
    static QEvent::Type SettleEvent() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    MonthGridAccessible* m_grid;
};

// The day grid of a calendar: a table with a row of weekday names over the
// days and a column of week numbers before them, as the calendar shows
// them. Its children are its cells in rows, each row from left to right.
class MonthGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
   public:
    MonthGridAccessible(QAbstractItemView* days, QCalendarWidget* calendar)
        : QAccessibleWidget(days, QAccessible::Table),
          m_calendar(calendar),
          m_watch(std::make_unique<GridWatch>(this)) {
        days->installEventFilter(m_watch.get());
        // The calendar repaints the days when a day's format changes, and
        // says nothing else of it.
        days->viewport()->installEventFilter(m_watch.get());
        const auto changed = [this] { MarkChanged(); };
        const auto shown = [this] { ScheduleSettle(); };
        if (QItemSelectionModel* selection = days->selectionModel()) {
            QObject::connect(selection, &QItemSelectionModel::selectionChanged, m_watch.get(),
                             changed);
            QObject::connect(selection, &QItemSelectionModel::currentChanged, m_watch.get(),
                             changed);
        }
        if (QAbstractItemModel* model = days->model()) {
            // The calendar tells its view of a new page or new formats of
            // days as a change of the model's data.
            QObject::connect(model, &QAbstractItemModel::dataChanged, m_watch.get(), shown);
            QObject::connect(model, &QAbstractItemModel::modelReset, m_watch.get(), shown);
            QObject::connect(model, &QAbstractItemModel::layoutChanged, m_watch.get(), shown);
            QObject::connect(model, &QAbstractItemModel::rowsInserted, m_watch.get(), shown);
            QObject::connect(model, &QAbstractItemModel::rowsRemoved, m_watch.get(), shown);
            QObject::connect(model, &QAbstractItemModel::columnsInserted, m_watch.get(), shown);
            QObject::connect(model, &QAbstractItemModel::columnsRemoved, m_watch.get(), shown);
        }
        QObject::connect(calendar, &QCalendarWidget::currentPageChanged, m_watch.get(), shown);
        m_seen = SeenNow();
    }

    ~MonthGridAccessible() override {
        for (const auto& [key, id] : m_cells) QAccessible::deleteAccessibleInterface(id);
    }

    QAbstractItemView* days() const { return static_cast<QAbstractItemView*>(widget()); }
    // The view and its calendar are there; the cells read them then.
    bool Alive() const { return QAccessibleWidget::isValid() && !m_calendar.isNull(); }
    const QCalendarWidget* calendar() const { return m_calendar; }

    // --- the calendar's layout, read through its public functions ---

    int FirstDayRow() const {
        return m_calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    }
    int FirstDayColumn() const {
        return m_calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    }

    // The date at a place of the days: six weeks from the week of the first
    // day of the month shown, or from the week before it when the month
    // begins a week, so that every page shows days of the month before.
    QDate DateAt(int row, int column) const {
        const QDate first(m_calendar->yearShown(), m_calendar->monthShown(), 1);
        const int lead = (first.dayOfWeek() - m_calendar->firstDayOfWeek() + 7) % 7;
        const int before = lead == 0 ? 7 : lead;
        return first.addDays(qint64(row - FirstDayRow()) * 7 + (column - FirstDayColumn()) -
                             before);
    }

    int DayOfWeekAt(int column) const {
        return (m_calendar->firstDayOfWeek() - 1 + column - FirstDayColumn()) % 7 + 1;
    }

    CellKey KeyAt(int row, int column) const {
        const bool headerRow = row < FirstDayRow();
        const bool weekColumn = column < FirstDayColumn();
        if (headerRow && weekColumn) return {row, column, Place::Corner, 0};
        if (headerRow) return {row, column, Place::Weekday, DayOfWeekAt(column)};
        if (weekColumn) {
            const QDate start = DateAt(row, FirstDayColumn());
            const QDate monday = start.addDays((8 - start.dayOfWeek()) % 7);
            return {row, column, Place::Week, monday.toJulianDay()};
        }
        return {row, column, Place::Day, DateAt(row, column).toJulianDay()};
    }

    bool InRange(QDate date) const {
        return date >= m_calendar->minimumDate() && date <= m_calendar->maximumDate();
    }

    QRect CellRect(int row, int column) const {
        const QAbstractItemModel* model = days()->model();
        const QRect r = days()->visualRect(model->index(row, column));
        if (r.isEmpty()) return {};
        return QRect(days()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    bool IsCurrent(int row, int column) const {
        const QModelIndex current = days()->currentIndex();
        return current.isValid() && current.row() == row && current.column() == column;
    }

    // --- QAccessibleInterface ---

    // Qt's table view tells of its current and selected cells by a child
    // number of its own interface's, which counts header views that this
    // table does not have; read against this table such a number names
    // another day. While the view's selection, current cell or focus
    // changed and this table has not caught up, it answers as not valid,
    // which makes Qt drop those notices; the table then tells of the change
    // itself, by its own cells, once the change is over.
    bool isValid() const override {
        if (!Alive()) return false;
        if (m_bChanged) return false;
        if (!SamePlaces(SeenNow(), m_seen)) {
            MarkChanged();
            return false;
        }
        return true;
    }

    QString text(QAccessible::Text t) const override {
        if (!Alive()) return {};
        switch (t) {
            case QAccessible::Name: {
                QString name = widget()->accessibleName();
                if (name.isEmpty()) name = m_calendar->accessibleName();
                return name.isEmpty() ? QStringLiteral("Takvim") : name;
            }
            case QAccessible::Description: {
                const QString description = widget()->accessibleDescription();
                if (!description.isEmpty()) return description;
                // The page shown, as the navigation bar shows it.
                const QLocale turkish = TurkishLocale();
                m_saidDescription = QStringLiteral("%1 %2").arg(
                    turkish.standaloneMonthName(m_calendar->monthShown()),
                    QString::number(m_calendar->yearShown()));
                return *m_saidDescription;
            }
            default:
                return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return rowCount() * columnCount(); }

    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
        return cellAt(index / columns, index % columns);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const MonthCellAccessible*>(child);
        if (cell == nullptr || cell->grid() != this || !cell->isValid()) return -1;
        return cell->key().row * columnCount() + cell->key().column;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        if (!Alive()) return nullptr;
        const QModelIndex index = days()->indexAt(days()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        if (!Alive()) return nullptr;
        const QModelIndex current = days()->currentIndex();
        if (days()->hasFocus() && current.isValid()) return cellAt(current.row(), current.column());
        return QAccessibleWidget::focusChild();
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // --- QAccessibleTableInterface ---

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }

    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        return Cell(KeyAt(row, column));
    }

    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (!Alive()) return cells;
        if (const QItemSelectionModel* selection = days()->selectionModel())
            for (const QModelIndex& index : selection->selectedIndexes())
                if (QAccessibleInterface* cell = cellAt(index.row(), index.column()))
                    cells.append(cell);
        return cells;
    }

    QString columnDescription(int column) const override {
        if (column < 0 || column >= columnCount()) return {};
        if (column < FirstDayColumn()) return kWeekColumnName;
        return TurkishLocale().dayName(DayOfWeekAt(column));
    }
    QString rowDescription(int row) const override {
        if (row < 0 || row >= rowCount() || row < FirstDayRow() || FirstDayColumn() == 0) return {};
        return WeekName(QDate::fromJulianDay(KeyAt(row, 0).shown));
    }

    int columnCount() const override { return Alive() ? days()->model()->columnCount() : 0; }
    int rowCount() const override { return Alive() ? days()->model()->rowCount() : 0; }

    // Days are selected one at a time, never a whole row or column.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // The grid follows the calendar's and the model's signals instead.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    static QString WeekName(QDate monday) {
        return QStringLiteral("%1. hafta").arg(monday.weekNumber());
    }

    // The view's selection, current cell or focus changed: Qt's own
    // notices of it are dropped until the grid settles.
    void MarkChanged() const {
        m_bChanged = true;
        ScheduleSettle();
    }

    // What the cells show may have changed (another page, a day's format).
    void ScheduleSettle() const {
        if (m_bSettleQueued) return;
        m_bSettleQueued = true;
        m_watch->PostSettle();
    }

   private:
    // What the table last told of.
    struct Seen {
        std::optional<CellKey> current;
        std::vector<CellKey> selected;
        bool focused = false;
        bool operator==(const Seen&) const = default;
    };

    // Whether two states have the view's current and selected cells in the
    // same places, and its focus alike: what Qt's notices follow.
    static bool SamePlaces(const Seen& a, const Seen& b) {
        const auto place = [](const CellKey& key) { return std::pair{key.row, key.column}; };
        if (a.focused != b.focused || a.current.has_value() != b.current.has_value()) return false;
        if (a.current && place(*a.current) != place(*b.current)) return false;
        return std::equal(a.selected.begin(), a.selected.end(), b.selected.begin(),
                          b.selected.end(),
                          [&](const CellKey& x, const CellKey& y) { return place(x) == place(y); });
    }

    Seen SeenNow() const {
        Seen seen;
        seen.focused = days()->hasFocus();
        const QItemSelectionModel* selection = days()->selectionModel();
        if (selection == nullptr) return seen;
        const QModelIndex current = selection->currentIndex();
        if (current.isValid()) seen.current = KeyAt(current.row(), current.column());
        for (const QModelIndex& index : selection->selectedIndexes())
            seen.selected.push_back(KeyAt(index.row(), index.column()));
        return seen;
    }

    MonthCellAccessible* Cell(const CellKey& key) const {
        auto it = m_cells.find(key);
        if (it == m_cells.end()) {
            auto* cell = new MonthCellAccessible(this, key);
            it = m_cells.emplace(key, QAccessible::registerAccessibleInterface(cell)).first;
        }
        return static_cast<MonthCellAccessible*>(QAccessible::accessibleInterface(it->second));
    }

    static void Tell(QAccessibleInterface* iface, QAccessible::Event kind) {
        QAccessibleEvent event(iface, kind);
        QAccessible::updateAccessibility(&event);
    }

   public:
    // Catches up with the view after a change, and tells assistive
    // technology what changed, as the view would: the selection, and the
    // new current day when the grid has the keyboard focus.
    void Settle() {
        m_bSettleQueued = false;
        if (!Alive()) return;
        const Seen before = std::exchange(m_seen, SeenNow());
        m_bChanged = false;
        // A cell whose place shows another day now is gone for good.
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            if (KeyAt(it->first.row, it->first.column) == it->first) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(it->second);
            it = m_cells.erase(it);
        }
        if (!QAccessible::isActive()) return;
        if (m_saidDescription && *m_saidDescription != text(QAccessible::Description)) {
            m_saidDescription.reset();
            QAccessibleEvent event(widget(), QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
        for (const auto& [key, id] : m_cells)
            static_cast<MonthCellAccessible*>(QAccessible::accessibleInterface(id))->TellChanges();
        const auto contains = [](const std::vector<CellKey>& keys, const CellKey& key) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        for (const CellKey& key : before.selected)
            if (!contains(m_seen.selected, key) && m_cells.count(key))
                Tell(Cell(key), QAccessible::SelectionRemove);
        for (const CellKey& key : m_seen.selected)
            if (!contains(before.selected, key)) Tell(Cell(key), QAccessible::SelectionAdd);
        if (m_seen.focused && m_seen.current &&
            (!before.focused || before.current != m_seen.current))
            Tell(Cell(*m_seen.current), QAccessible::Focus);
    }

   private:
    QPointer<QCalendarWidget> m_calendar;
    std::unique_ptr<GridWatch> m_watch;
    mutable std::map<CellKey, QAccessible::Id> m_cells;
    Seen m_seen;
    mutable bool m_bChanged = false;
    mutable bool m_bSettleQueued = false;
    mutable std::optional<QString> m_saidDescription;
};

void GridWatch::PostSettle() {
    // Ahead of the events already waiting, among them a screen reader's
    // questions, which the grid answers only once it has settled.
    QCoreApplication::postEvent(this, new QEvent(SettleEvent()), Qt::HighEventPriority);
}

bool GridWatch::event(QEvent* event) {
    if (event->type() != SettleEvent()) return QObject::event(event);
    m_grid->Settle();
    return true;
}

bool GridWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        m_grid->MarkChanged();
    else if (event->type() == QEvent::Paint)
        m_grid->ScheduleSettle();
    return QObject::eventFilter(watched, event);
}

bool MonthCellAccessible::isValid() const {
    return m_grid->Alive() && m_key.row < m_grid->rowCount() &&
           m_key.column < m_grid->columnCount() && m_grid->KeyAt(m_key.row, m_key.column) == m_key;
}

QWindow* MonthCellAccessible::window() const { return m_grid->window(); }

QAccessibleInterface* MonthCellAccessible::parent() const {
    return const_cast<MonthGridAccessible*>(m_grid);
}

QAccessibleInterface* MonthCellAccessible::table() const { return parent(); }

QString MonthCellAccessible::TextNow(QAccessible::Text t) const {
    const QLocale turkish = TurkishLocale();
    if (t == QAccessible::Name) {
        switch (m_key.place) {
            case Place::Corner:
                return kWeekColumnName;
            case Place::Weekday:
                return turkish.dayName(int(m_key.shown));
            case Place::Week:
                return MonthGridAccessible::WeekName(Date());
            case Place::Day: {
                const QDate date = Date();
                return QStringLiteral("%1 %2 %3 %4")
                    .arg(QString::number(date.day()), turkish.monthName(date.month()),
                         QString::number(date.year()), turkish.dayName(date.dayOfWeek()));
            }
        }
    }
    // A marked day's tip, such as a holiday's name, is read out with it.
    if (t == QAccessible::Description && m_key.place == Place::Day && m_grid->Alive())
        return m_grid->calendar()->dateTextFormat(Date()).toolTip();
    return {};
}

QString MonthCellAccessible::text(QAccessible::Text t) const {
    QString said = TextNow(t);
    if (t == QAccessible::Name) m_saidName = said;
    if (t == QAccessible::Description) m_saidDescription = said;
    return said;
}

void MonthCellAccessible::TellChanges() {
    for (auto [kind, said, event] :
         {std::tuple{QAccessible::Name, &m_saidName, QAccessible::NameChanged},
          std::tuple{QAccessible::Description, &m_saidDescription,
                     QAccessible::DescriptionChanged}}) {
        if (!*said || **said == TextNow(kind)) continue;
        said->reset();
        QAccessibleEvent notice(this, event);
        QAccessible::updateAccessibility(&notice);
    }
}

QRect MonthCellAccessible::rect() const {
    if (!isValid()) return {};
    return m_grid->CellRect(m_key.row, m_key.column);
}

QAccessible::Role MonthCellAccessible::role() const {
    switch (m_key.place) {
        case Place::Corner:
        case Place::Weekday:
            return QAccessible::ColumnHeader;
        case Place::Week:
            return QAccessible::RowHeader;
        case Place::Day:
            break;
    }
    return QAccessible::Cell;
}

QAccessible::State MonthCellAccessible::state() const {
    QAccessible::State s;
    if (!isValid() || !m_grid->days()->isVisible()) {
        s.invisible = true;
        return s;
    }
    if (m_key.place != Place::Day) return s;
    const QDate date = Date();
    if (!m_grid->InRange(date)) {
        s.disabled = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = date == m_grid->calendar()->selectedDate();
    s.focused = m_grid->days()->hasFocus() && m_grid->IsCurrent(m_key.row, m_key.column);
    return s;
}

// The headers lie in the grid's first row and column, so a header is its
// own row's or column's header: a screen reader that asks for the header of
// a row or a column asks the cell of the first column or row for it.
QList<QAccessibleInterface*> MonthCellAccessible::columnHeaderCells() const {
    if (!isValid()) return {};
    if (m_key.place == Place::Weekday || m_key.place == Place::Corner)
        return {const_cast<MonthCellAccessible*>(this)};
    if (m_grid->FirstDayRow() == 0) return {};
    return {m_grid->cellAt(0, m_key.column)};
}

QList<QAccessibleInterface*> MonthCellAccessible::rowHeaderCells() const {
    if (!isValid()) return {};
    if (m_key.place == Place::Week) return {const_cast<MonthCellAccessible*>(this)};
    if (m_key.place != Place::Day || m_grid->FirstDayColumn() == 0) return {};
    return {m_grid->cellAt(m_key.row, 0)};
}

}  // namespace

QAccessibleInterface* MonthGridAccessibilityFactory(const QString&, QObject* object) {
    auto* days = qobject_cast<QAbstractItemView*>(object);
    if (days == nullptr) return nullptr;
    QWidget* above = days->parentWidget();
    while (above != nullptr && qobject_cast<QCalendarWidget*>(above) == nullptr)
        above = above->parentWidget();
    auto* calendar = static_cast<QCalendarWidget*>(above);
    // Only the calendar's own day grid, not a view that lies in it otherwise.
    if (calendar == nullptr || calendar->findChild<QAbstractItemView*>() != days) return nullptr;
    return new MonthGridAccessible(days, calendar);
}
