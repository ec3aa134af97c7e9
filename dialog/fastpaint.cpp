#include "dialog/fastpaint.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QtMath>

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

// `font` as the calendar hands it to a cell: through a text format, which
// keeps its size in points.
QFont AsFormatFont(const QFont& font) {
    QTextCharFormat format;
    format.setFont(font);
    return format.font();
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
    auto* view = calendar->findChild<QAbstractItemView*>(QString(), Qt::FindDirectChildrenOnly);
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
    // Inside the margins, centred and cut short with an ellipsis as the
    // style lays out an item's text: across to a fraction of a pixel, down
    // to whole pixels.
    const int margin =
        m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
    const QRect room = rect.adjusted(margin, 0, -margin, 0);
    auto& laid = layouts->texts[{text, room.width()}];
    if (!laid) {
        const QFontMetrics metrics(font);
        const QString shown = metrics.horizontalAdvance(text) > room.width()
                                  ? metrics.elidedText(text, Qt::ElideRight, room.width())
                                  : text;
        laid = std::make_shared<QTextLayout>(shown, font);
        // Keeps the shaped glyphs: without it each draw shapes the text anew.
        laid->setCacheEnabled(true);
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::NoWrap);
        laid->setTextOption(option);
        laid->beginLayout();
        laid->createLine().setLineWidth(room.width());
        laid->endLayout();
    }
    const QRect box = QStyle::alignedRect(m_view->layoutDirection(), Qt::AlignVCenter,
                                          QSize(room.width(), int(laid->lineAt(0).height())), room);
    laid->draw(painter, QPointF(room.x(), box.top()));
}

const QFont& MonthCells::CellFont() const {
    // Made through a text format, which costs as much as painting the cell.
    const QFont& font = m_view->font();
    if (!(font == m_viewFont)) {
        m_viewFont = font;
        m_cellFont = AsFormatFont(font);
    }
    return m_cellFont;
}

bool MonthCells::PaintDay(QPainter* painter, const QRect& rect, QDate date) const {
    const QCalendarWidget& c = *m_calendar;
    const QPalette& palette = m_view->palette();
    const QPalette::ColorGroup group = ColourGroup(m_view);
    Look look{palette.color(group, QPalette::Base), palette.color(group, QPalette::Text),
              CellFont()};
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
              CellFont()};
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
