#include "dialog/controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextCharFormat>
#include <QWidget>
#include <chrono>
#include <vector>

#include "core/calendar.h"
#include "core/datetext.h"
#include "dialog/monthaccess.h"
#include "dialog/monthcells.h"

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_hWnd) return FALSE;
    const BOOL wasVisible = m_hWnd->isVisibleTo(m_hWnd->parentWidget()) ? TRUE : FALSE;
    m_hWnd->setVisible(nCmdShow != SW_HIDE);
    return wasVisible;
}

QString WindowTextOf(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
    return w ? w->windowTitle() : QString();
}

void SetWindowTextOf(QWidget* w, const QString& text) {
    if (auto* status = qobject_cast<StatusLine*>(w))
        status->SetStatus(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else if (w)
        w->setWindowTitle(text);
}

void CWnd::SetWindowText(const QString& text) { SetWindowTextOf(m_hWnd, text); }

QString CWnd::GetWindowText() const { return WindowTextOf(m_hWnd); }

int CProgressCtrl::StepIt() {
    const int previous = m_nPos;
    m_nPos += m_nStep;
    if (m_nPos > m_nUpper) m_nPos = m_nLower + (m_nPos - m_nUpper - 1) % (m_nUpper - m_nLower + 1);
    if (auto* bar = qobject_cast<QProgressBar*>(m_hWnd)) bar->setValue(m_nPos);
    return previous;
}

void PressWithoutRepaint(QWidget* button, const std::function<void()>& press) {
    if (!button->updatesEnabled()) {
        press();
        return;
    }
    button->setUpdatesEnabled(false);
    press();
    button->setUpdatesEnabled(true);
}

void ReleaseWithoutRepaint(QAbstractButton* button, const std::function<void()>& release) {
    if (!button->updatesEnabled()) {
        release();
        return;
    }
    button->setUpdatesEnabled(false);
    // The handlers of the click, after the release, see the updates on.
    const QMetaObject::Connection released = QObject::connect(
        button, &QAbstractButton::released, button, [button] { button->setUpdatesEnabled(true); });
    release();
    QObject::disconnect(released);
    if (!button->updatesEnabled()) button->setUpdatesEnabled(true);
}

GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GroupBox::paintEvent(QPaintEvent*) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The box lies on the background of the nearest widget below it that
    // paints one, the window at the latest.
    const QWidget* below = parentWidget();
    while (below && !below->isWindow() && !below->autoFillBackground())
        below = below->parentWidget();
    const QColor ground =
        below ? below->palette().color(below->backgroundRole()) : palette().color(QPalette::Window);
    const Look look{size(),
                    devicePixelRatioF(),
                    int(option.state),
                    option.text,
                    palette().cacheKey(),
                    ground.rgba(),
                    font(),
                    style()};
    QPainter p(this);
    if (!(look == m_look)) {
        m_look = look;
        FindInside(option, ground);
        for (QImage& edge : m_edges) edge = QImage();
        // The first paint after a change goes straight onto the window: a
        // window's first frame would pay for pictures it does not need yet.
        if (!m_inside.isEmpty()) p.fillRect(m_inside, m_insideColour);
        DrawFrame(&p, option, ground);
        return;
    }
    if (m_edges[0].isNull()) KeepEdges(option, ground);
    if (!m_inside.isEmpty()) p.fillRect(m_inside, m_insideColour);
    for (int i = 0; i < 4; ++i)
        if (!m_edges[i].isNull()) p.drawImage(m_edgeAt[i], m_edges[i]);
}

namespace {

// The box drawn as QGroupBox draws itself, on what lies below it.
void DrawGroupBox(QPainter* p, const QStyleOptionGroupBox& option, const QColor& ground,
                  const QGroupBox* box) {
    p->fillRect(option.rect, ground);
    p->setFont(box->font());
    p->setPen(box->palette().color(box->foregroundRole()));
    box->style()->drawComplexControl(QStyle::CC_GroupBox, &option, p, box);
}

}  // namespace

// The style stretches its frame image over the whole inside of the box,
// which costs most of a box's paint, and a box of the window is mostly
// inside. The frame leaves the inside one colour: it is read from a box a
// few pixels wide, and filled.
void GroupBox::FindInside(const QStyleOptionGroupBox& option, const QColor& ground) {
    const QRect all = rect();
    const QRect contents =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    // The frame's line may reach into the contents; a margin keeps it out.
    constexpr int kMargin = 3;
    m_inside = contents.adjusted(kMargin, kMargin, -kMargin, -kMargin) & all;
    if (m_inside.isEmpty()) return;
    // Boxes of one look have one colour inside, whatever their size or title.
    struct Known {
        Look look;
        QColor colour;
    };
    static std::vector<Known> known;
    Look alike = m_look;
    alike.size = QSize();
    alike.text.clear();
    for (const Known& k : known)
        if (k.look == alike) {
            m_insideColour = k.colour;
            return;
        }
    constexpr int kSmallInside = 8;
    QStyleOptionGroupBox small = option;
    small.text.clear();
    small.rect = QRect(0, 0, all.width() - m_inside.width() + kSmallInside,
                       all.height() - m_inside.height() + kSmallInside);
    QImage tiny(small.rect.size() * m_look.dpr, QImage::Format_RGB32);
    tiny.setDevicePixelRatio(m_look.dpr);
    QPainter p(&tiny);
    DrawGroupBox(&p, small, ground, this);
    p.end();
    const QPoint middle = m_inside.topLeft() + QPoint(kSmallInside / 2, kSmallInside / 2);
    m_insideColour = tiny.pixelColor(middle * m_look.dpr);
    constexpr size_t kMaxKnown = 16;
    if (known.size() >= kMaxKnown) known.clear();
    known.push_back({alike, m_insideColour});
}

// The box around its inside. The frame's soft edges may blend a level of
// grey apart from a paint straight onto the window, as Qt's own paints do
// under different clips.
void GroupBox::DrawFrame(QPainter* p, const QStyleOptionGroupBox& option, const QColor& ground) {
    p->save();
    if (!m_inside.isEmpty()) p->setClipRegion(QRegion(rect()).subtracted(m_inside));
    DrawGroupBox(p, option, ground, this);
    p->restore();
}

// Keeps pictures of the frame and title around the inside.
void GroupBox::KeepEdges(const QStyleOptionGroupBox& option, const QColor& ground) {
    const qreal dpr = m_look.dpr;
    const QRect all = rect();
    const QRect inside = m_inside;
    QImage picture(all.size() * dpr, QImage::Format_RGB32);
    picture.setDevicePixelRatio(dpr);
    QPainter p(&picture);
    DrawFrame(&p, option, ground);
    p.end();
    // Above, below, left and right of the inside; the whole picture above
    // when there is no inside.
    const QRect parts[4] = {
        inside.isEmpty() ? all : QRect(0, 0, all.width(), inside.top()),
        inside.isEmpty()
            ? QRect()
            : QRect(0, inside.bottom() + 1, all.width(), all.bottom() - inside.bottom()),
        inside.isEmpty() ? QRect() : QRect(0, inside.top(), inside.left(), inside.height()),
        inside.isEmpty() ? QRect()
                         : QRect(inside.right() + 1, inside.top(), all.right() - inside.right(),
                                 inside.height()),
    };
    for (int i = 0; i < 4; ++i) {
        m_edgeAt[i] = parts[i].topLeft();
        m_edges[i] = parts[i].isEmpty()
                         ? QImage()
                         : picture.copy(QRect(parts[i].topLeft() * dpr, parts[i].size() * dpr));
        m_edges[i].setDevicePixelRatio(dpr);
    }
}

void RadioButton::nextCheckState() {
    for (QRadioButton* other : m_group)
        if (other != this) other->setChecked(false);
    setChecked(true);
}

QLocale TurkishLocale() { return QLocale(QLocale::Turkish, QLocale::Turkey); }

namespace {
const QDate kFirstDate(dorvanta::kFirstDateYear, 1, 1);
const QDate kLastDate(dorvanta::kLastDateYear, 12, 31);
}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    const QLocale tr = TurkishLocale();
    setLocale(tr);
    setDisplayFormat(tr.dateFormat(QLocale::LongFormat));
    setDateRange(kFirstDate, kLastDate);
    setCalendarPopup(true);
    // The field has a drop-down calendar, not step buttons; with them, a
    // click into the text could step the date.
    setButtonSymbols(QAbstractSpinBox::NoButtons);
}

QCalendarWidget* DatePicker::popupCalendar() {
    QCalendarWidget* popup = calendarWidget();
    if (!m_bPopupReady && popup) {
        m_bPopupReady = true;
        popup->setLocale(locale());
        popup->setDateRange(minimumDate(), maximumDate());
        popup->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        ColourWeekend(popup);
        popup->installEventFilter(this);
        NameCalendarNavigation(popup);
    }
    return popup;
}

// A press on the field or Alt+Down, Alt+Up or F4 may open the drop-down.
void DatePicker::mousePressEvent(QMouseEvent* event) {
    popupCalendar();
    // A click places the cursor: what is typed next starts a new date.
    m_typed.clear();
    m_bTypedDate = false;
    QDateEdit::mousePressEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->key() == Qt::Key_F4 ||
        (alt && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)))
        popupCalendar();
    const QString text = event->text();
    const bool typed = text.size() == 1 && text[0].isPrint() &&
                       !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (!typed) {
        if (event->key() == Qt::Key_Backspace) {
            m_typed.chop(1);
        } else if (event->key() != Qt::Key_Shift) {
            m_typed.clear();
            m_bTypedDate = false;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    const QChar c = text[0];
    if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-') ||
        c == QLatin1Char(' ')) {
        // A separator moves on to the next of day, month and year, as the
        // field's own blank does, but never out of the field: the rest of
        // the date is typed here, not into the next control.
        const int next = currentSectionIndex() + 1;
        if (next < sectionCount() && sectionAt(next) != QDateTimeEdit::NoSection && next < 3)
            setCurrentSectionIndex(next);
        event->accept();
    } else {
        QDateEdit::keyPressEvent(event);
    }
    TypeIntoDate(text);
}

namespace {

// The date a whole text names in any form a date field takes, within the
// field's range; an invalid date for any other text.
QDate ReadTypedDate(const QString& text, const QDateEdit& field) {
    std::chrono::year_month_day ymd;
    const QByteArray utf8 = text.trimmed().toUtf8();
    if (dorvanta::ReadDateText(std::string_view(utf8.constData(), utf8.size()), ymd,
                               dorvanta::DateForms::Typed) != dorvanta::DateTextStatus::Ok)
        return {};
    const QDate date = ToQDate(dorvanta::DayNumberOf(ymd));
    return date >= field.minimumDate() && date <= field.maximumDate() ? date : QDate();
}

}  // namespace

void DatePicker::TypeIntoDate(const QString& text) {
    m_typed += text;
    QDate date = ReadTypedDate(m_typed, *this);
    // A key that makes a whole date no date begins the next one: a second
    // date typed over the first.
    if (!date.isValid() && m_bTypedDate) {
        m_typed = text;
        date = ReadTypedDate(m_typed, *this);
    }
    m_bTypedDate = date.isValid();
    if (!date.isValid()) return;
    const int section = currentSectionIndex();
    setDate(date);
    setCurrentSectionIndex(section);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    // The drop-down calendar's weekend follows its palette, as the month
    // views' does.
    if (event->type() == QEvent::PaletteChange && watched == calendarWidget())
        ColourWeekend(calendarWidget());
    return QDateEdit::eventFilter(watched, event);
}

void DatePicker::focusInEvent(QFocusEvent* event) {
    m_typed.clear();
    m_bTypedDate = false;
    QDateEdit::focusInEvent(event);
}

QValidator::State DatePicker::validate(QString& input, int& pos) const {
    const QValidator::State own = QDateEdit::validate(input, pos);
    if (own == QValidator::Acceptable) return own;
    const QDate date = ReadTypedDate(input, *this);
    if (!date.isValid()) return own;
    input = locale().toString(date, displayFormat());
    pos = 0;
    return QValidator::Acceptable;
}

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent) {
    setLocale(TurkishLocale());
    setDateRange(kFirstDate, kLastDate);
    setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    ColourWeekend(this);
    setSelectionMode(QCalendarWidget::SingleSelection);
    setGridVisible(false);
    // The view covers what lies below it, the group box and its title
    // among them, with the window's own background: a repaint of the view
    // then stops at the view instead of painting the group box again.
    setAutoFillBackground(true);
    NameCalendarNavigation(this);
    if (auto* view = findChild<QAbstractItemView*>())
        view->setItemDelegate(new MonthCellCache(view->itemDelegate(), this, view->viewport()));
}

void MonthView::changeEvent(QEvent* event) {
    QCalendarWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ColourWeekend(this);
}

void ColourWeekend(QCalendarWidget* calendar) {
    const bool dark = calendar->palette().color(QPalette::Base).lightness() < 128;
    const QColor red = dark ? QColor(0xff, 0x8a, 0x80) : QColor(0xc0, 0x00, 0x00);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        QTextCharFormat format = calendar->weekdayTextFormat(day);
        if (format.foreground().color() == red) continue;
        format.setForeground(red);
        calendar->setWeekdayTextFormat(day, format);
    }
}

namespace {

// Check boxes and radio buttons for assistive technology. Qt's own interface
// toggles such a button without a click, so no handler would hear of it, and
// it calls a radio button whose group is not Qt's a check box.
class CheckableAccessible : public QAccessibleWidget {
   public:
    explicit CheckableAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, qobject_cast<RadioButton*>(button) ? QAccessible::RadioButton
                                                                       : QAccessible::CheckBox) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                const QString name = widget()->accessibleName();
                return name.isEmpty() ? StripMnemonic(button()->text()) : name;
            }
            case QAccessible::Accelerator:
                return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) names << pressAction() << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (!widget()->isEnabled()) return;
        if (actionName == pressAction() || actionName == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override {
        if (actionName == pressAction()) return {text(QAccessible::Accelerator)};
        return {};
    }

   private:
    static QString StripMnemonic(QString text) {
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'&') text.remove(i, 1);  // "&&" keeps one
        return text;
    }
};

// A value label: named by its accessible name, its text is the value.
class ValueLabelAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
   public:
    explicit ValueLabelAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name: {
                const QString name = widget()->accessibleName();
                return name.isEmpty() ? label()->text() : name;
            }
            case QAccessible::Value:
            case QAccessible::Description:
                return label()->text();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QVariant currentValue() const override {
        bool ok = false;
        const int n = label()->text().toInt(&ok);
        return ok ? QVariant(n) : QVariant(label()->text());
    }
    void setCurrentValue(const QVariant&) override {}  // shown, not edited
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }
};

// The status line is read by what it says; its accessible name "Durum"
// stands in only while it says nothing.
class StatusLineAccessible : public ValueLabelAccessible {
   public:
    using ValueLabelAccessible::ValueLabelAccessible;

    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !label()->text().isEmpty()) return label()->text();
        return ValueLabelAccessible::text(t);
    }
};

QAccessibleInterface* ControlAccessibilityFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("CheckBox") || className == QLatin1String("RadioButton"))
        return new CheckableAccessible(static_cast<QAbstractButton*>(object));
    if (className == QLatin1String("ValueLabel"))
        return new ValueLabelAccessible(static_cast<QLabel*>(object));
    if (className == QLatin1String("StatusLine"))
        return new StatusLineAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

}  // namespace

QDate ToQDate(long long day) {
    const std::chrono::year_month_day ymd = dorvanta::CivilOfDayNumber(day);
    return QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day())));
}

long long DayNumberOfQDate(QDate date) {
    return dorvanta::DayNumberOf(std::chrono::year_month_day{
        std::chrono::year{date.year()}, std::chrono::month{static_cast<unsigned>(date.month())},
        std::chrono::day{static_cast<unsigned>(date.day())}});
}

void StatusLine::SetStatus(const QString& text) {
    if (this->text() == text) return;
    setText(text);
    // A screen reader hears what the line now says, as for any live status.
    for (QAccessible::Event kind : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        QAccessibleEvent event(this, kind);
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleValueChangeEvent value(this, text);
    QAccessible::updateAccessibility(&value);
}

void InstallControlAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(ControlAccessibilityFactory);
        QAccessible::installFactory(MonthGridAccessibilityFactory);
        return true;
    }();
    (void)installed;
}
