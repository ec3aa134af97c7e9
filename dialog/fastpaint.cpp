#include "dialog/fastpaint.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextCharFormat>

namespace fastpaint {

bool Enabled() {
    static const bool enabled = [] {
        const QByteArray plain = qgetenv("DORVANTA_PLAIN_PAINT");
        return plain.isEmpty() || plain == "0";
    }();
    return enabled;
}

namespace {

// A cell's colours and font, as the calendar's formats give them.
struct Look {
    QColor ground, ink;
    QFont font;
};

// `format` over `look`, as the calendar merges its formats.
void Merge(Look& look, const QTextCharFormat& format) {
    if (format.propertyCount() == 0) return;
    if (format.hasProperty(QTextFormat::BackgroundBrush)) look.ground = format.background().color();
    if (format.hasProperty(QTextFormat::ForegroundBrush)) look.ink = format.foreground().color();
    const QFont font = format.font();
    if (font.resolveMask() != 0) look.font = font.resolve(look.font);
}

QPalette::ColorGroup ColourGroup(const QWidget* view) {
    return !view->isEnabled()        ? QPalette::Disabled
           : !view->isActiveWindow() ? QPalette::Inactive
                                     : QPalette::Active;
}

// A view's fonts: a day in the plain font, in bold, in bold italic, the
// header's font.
constexpr size_t kMaxFonts = 8;

}  // namespace

MonthCells* MonthCells::Install(QCalendarWidget* calendar) {
    if (!Enabled()) return nullptr;
    auto* view = calendar->findChild<QAbstractItemView*>();
    return view ? new MonthCells(calendar, view) : nullptr;
}

MonthCells::MonthCells(QCalendarWidget* calendar, QAbstractItemView* view)
    : QStyledItemDelegate(calendar),
      m_calendar(calendar),
      m_view(view),
      m_qtCells(view->itemDelegate()) {
    view->setItemDelegate(this);
}

QSize MonthCells::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return m_qtCells->sizeHint(option, index);
}

void MonthCells::PaintText(QPainter* painter, const QRect& rect, const QString& text,
                           const QFont& font) const {
    auto layouts = m_layouts.begin();
    while (layouts != m_layouts.end() && !(layouts->font == font)) ++layouts;
    if (layouts == m_layouts.end()) {
        if (m_layouts.size() >= kMaxFonts) m_layouts.clear();
        m_layouts.push_back({font, {}});
        layouts = m_layouts.end() - 1;
    }
    auto laid = layouts->texts.find(text);
    if (laid == layouts->texts.end()) {
        QStaticText fresh(text);
        fresh.setTextFormat(Qt::PlainText);
        fresh.prepare(QTransform(), font);
        laid = layouts->texts.insert(text, fresh);
    }
    // Centred as the style centres an item's text.
    const QSizeF size = laid->size();
    painter->setFont(font);
    painter->drawStaticText(QPointF(rect.x() + (rect.width() - size.width()) / 2,
                                    rect.y() + (rect.height() - size.height()) / 2),
                            *laid);
}

bool MonthCells::PaintDay(QPainter* painter, const QRect& rect, QDate date) const {
    const QCalendarWidget& c = *m_calendar;
    const QPalette& palette = m_view->palette();
    const QPalette::ColorGroup group = ColourGroup(m_view);
    Look look{palette.color(group, QPalette::Base), palette.color(group, QPalette::Text),
              m_view->font()};
    Merge(look, c.weekdayTextFormat(Qt::DayOfWeek(date.dayOfWeek())));
    Merge(look, c.dateTextFormat(date));
    if (date < c.minimumDate() || date > c.maximumDate())
        look.ground = palette.color(group, QPalette::Window);
    const QCalendar calendar = c.calendar();
    if (date.month(calendar) != c.monthShown())
        look.ink = palette.color(QPalette::Disabled, QPalette::Text);
    const bool selected =
        c.selectionMode() != QCalendarWidget::NoSelection && date == c.selectedDate();
    if (selected) {
        look.ground = palette.color(group, QPalette::Highlight);
        look.ink = palette.color(group, QPalette::HighlightedText);
    }
    painter->fillRect(rect, look.ground);
    painter->setPen(look.ink);
    PaintText(painter, rect, displayText(date.day(calendar), c.locale()), look.font);
    if (selected && (m_view->hasFocus() || m_view->viewport()->hasFocus())) {
        QStyleOptionFocusRect focus;
        focus.initFrom(m_view);
        focus.rect = rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item |
                       QStyle::State_HasFocus | QStyle::State_Selected;
        focus.backgroundColor = look.ground;
        m_view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_view);
    }
    return true;
}

void MonthCells::paint(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
    const QCalendarWidget& c = *m_calendar;
    const bool dayNames = c.horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader;
    const bool weekNumbers = c.verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader;
    const int row = index.row(), column = index.column();
    const bool dayName = dayNames && row == 0;
    if (!dayName && !(weekNumbers && column == 0)) {
        // A day: the view's delegate hands it to the calendar's paintCell.
        m_qtCells->paint(painter, option, index);
        return;
    }
    const QPalette& palette = m_view->palette();
    const QPalette::ColorGroup group = ColourGroup(m_view);
    Look look{palette.color(group, QPalette::AlternateBase), palette.color(group, QPalette::Text),
              m_view->font()};
    Merge(look, c.headerTextFormat());
    const int firstDayColumn = weekNumbers ? 1 : 0;
    if (dayName && column >= firstDayColumn) {
        const int weekday = (int(c.firstDayOfWeek()) - 1 + column - firstDayColumn) % 7 + 1;
        Merge(look, c.weekdayTextFormat(Qt::DayOfWeek(weekday)));
    }
    painter->fillRect(option.rect, look.ground);
    const QString text = displayText(index.data(Qt::DisplayRole), c.locale());
    if (text.isEmpty()) return;
    painter->setPen(look.ink);
    PaintText(painter, option.rect, text, look.font);
}

}  // namespace fastpaint
