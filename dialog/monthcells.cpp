#include "dialog/monthcells.h"

#include <QEvent>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "dialog/canvas.h"

namespace {

// About three months of cells of every kind a view shows.
constexpr qsizetype kPictureBytes = 512 * 1024;

// Cell kinds of the look's inputs.
enum CellKind { Day, DayName, WeekNumber, Other };

// Looks painted once remembered at most, a few months' worth.
constexpr qsizetype kMaxSeen = 1024;

// Looks kept at most; a view shows a handful.
constexpr size_t kMaxLooks = 64;

// The states a cell's look depends on; the rest (such as the row's place in
// a selection) is the same for every cell of a month view.
constexpr int kStateBits = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected |
                           QStyle::State_HasFocus | QStyle::State_MouseOver |
                           QStyle::State_Editing | QStyle::State_Sunken;

}  // namespace

size_t qHash(const MonthCellCache::Key& key, size_t seed) {
    return qHashMulti(seed, key.text, key.foreground, key.background, key.font, key.state,
                      key.size.width(), key.size.height(), key.dpr, key.palette,
                      reinterpret_cast<quintptr>(key.style));
}

MonthCellCache::MonthCellCache(QAbstractItemDelegate* painter, QCalendarWidget* calendar,
                               QWidget* viewport)
    : QStyledItemDelegate(calendar),
      m_painter(painter),
      m_calendar(calendar),
      m_view(viewport->parentWidget()),
      m_cells(kPictureBytes) {
    viewport->installEventFilter(this);
}

bool MonthCellCache::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) ++m_viewPaints;
    return false;
}

QSize MonthCellCache::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return m_painter->sizeHint(option, index);
}

void MonthCellCache::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    if (m_viewPaints < 2) {
        m_painter->paint(painter, option, index);
        return;
    }
    Key key;
    key.text = index.data(Qt::DisplayRole).toString();
    const Look look = LookOf(index, key.text);
    key.foreground = look.foreground;
    key.background = look.background;
    key.font = look.font;
    key.state = int(option.state) & kStateBits;
    key.size = option.rect.size();
    key.dpr = painter->device()->devicePixelRatio();
    key.palette = option.palette.cacheKey();
    key.style = option.widget ? option.widget->style() : nullptr;

    if (const QImage* picture = m_cells.object(key)) {
        ++m_hits;
        painter->drawImage(option.rect.topLeft(), *picture);
        return;
    }
    // A cell that does not cover its place (a see-through background) is
    // never kept: its picture would lack what lies below it. Nor is the
    // cell with the focus or under the pointer, which the style may paint
    // with a gradient whose rounding depends on where it is painted.
    if (qAlpha(key.background) != 255 ||
        (option.state & (QStyle::State_HasFocus | QStyle::State_MouseOver))) {
        m_painter->paint(painter, option, index);
        return;
    }
    // A look is kept when it comes back: many are painted once only (the
    // whole view as the window first turns active, the day a look's marks
    // leave), and a picture of those would only take up memory.
    const size_t seen = qHash(key);
    if (!m_seenOnce.contains(seen)) {
        if (m_seenOnce.size() >= kMaxSeen) m_seenOnce.clear();
        m_seenOnce.insert(seen);
        m_painter->paint(painter, option, index);
        return;
    }
    PictureCanvas canvas(key.size, key.dpr, QImage::Format_RGB32, QColor::fromRgba(key.background));
    QStyleOptionViewItem at(option);
    at.rect = QRect(QPoint(0, 0), key.size);
    m_painter->paint(canvas.painter(), at, index);
    auto* picture = new QImage(canvas.Take());
    painter->drawImage(option.rect.topLeft(), *picture);
    m_cells.insert(key, picture, picture->sizeInBytes());
}

const MonthCellCache::PaintInputs& MonthCellCache::InputsOfThisPaint() const {
    PaintInputs& in = m_paintInputs;
    if (in.paint == m_viewPaints) return in;
    const QCalendarWidget* c = m_calendar;
    in.paint = m_viewPaints;
    in.firstRow = c->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    in.firstColumn = c->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    in.firstDayOfWeek = int(c->firstDayOfWeek());
    in.palette = m_view->palette().cacheKey();
    in.colourGroup = !m_view->isEnabled()        ? QPalette::Disabled
                     : !m_view->isActiveWindow() ? QPalette::Inactive
                                                 : QPalette::Active;
    in.font = m_view->font();
    in.header = c->headerTextFormat();
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
        in.weekdays[d] = c->weekdayTextFormat(Qt::DayOfWeek(d));
    in.monthShown = QDate(c->yearShown(), c->monthShown(), 1);
    in.minimum = c->minimumDate();
    in.maximum = c->maximumDate();
    return in;
}

MonthCellCache::Look MonthCellCache::LookOf(const QModelIndex& index, const QString& text) const {
    const QCalendarWidget* c = m_calendar;
    const PaintInputs& shared = InputsOfThisPaint();
    const int firstRow = shared.firstRow, firstColumn = shared.firstColumn;
    const int row = index.row(), column = index.column();
    LookInputs in;
    in.palette = shared.palette;
    in.colourGroup = shared.colourGroup;
    in.font = shared.font;
    in.header = shared.header;
    if (column >= firstColumn) {
        in.weekday = (shared.firstDayOfWeek - 1 + column - firstColumn) % 7 + 1;
        in.weekdayFormat = shared.weekdays[in.weekday];
    }
    bool ok = false;
    const int day = text.toInt(&ok);
    if (row < firstRow) {
        in.kind = column < firstColumn ? Other : DayName;
    } else if (column < firstColumn) {
        in.kind = WeekNumber;
    } else if (ok && day >= 1 && day <= 31) {
        // Days of the month before lie in the first row, of the month after
        // in the last two; their numbers tell them from the shown month's.
        in.kind = Day;
        QDate first = shared.monthShown;
        if (day > 14 && row - firstRow < 2)
            first = first.addMonths(-1);
        else if (day < 15 && row - firstRow > 2)
            first = first.addMonths(1);
        const QDate date(first.year(), first.month(), day);
        in.inMonth = first == shared.monthShown;
        in.inRange = date >= shared.minimum && date <= shared.maximum;
        in.date = c->dateTextFormat(date);
    } else {
        in.kind = Other;
        in.weekday = row * 8 + column;  // a cell of its own
    }
    for (const auto& [inputs, look] : m_looks)
        if (inputs == in) return look;
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    auto known = std::find(m_fonts.begin(), m_fonts.end(), font);
    if (known == m_fonts.end()) {
        // Looks and pictures keep a font's number: all start anew together.
        if (m_fonts.size() >= kMaxLooks) {
            m_fonts.clear();
            m_looks.clear();
            m_cells.clear();
        }
        m_fonts.push_back(font);
        known = m_fonts.end() - 1;
    }
    Look look{index.data(Qt::ForegroundRole).value<QColor>().rgba(),
              index.data(Qt::BackgroundRole).value<QColor>().rgba(), int(known - m_fonts.begin())};
    if (m_looks.size() >= kMaxLooks) m_looks.clear();
    m_looks.emplace_back(std::move(in), look);
    return look;
}
