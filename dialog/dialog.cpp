#include "dialog/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "dialog/fontsetup.h"
#include "dialog/winapp.h"

namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

// Counts the boxes shown, so that a focus move can tell whether its
// handlers showed one.
int g_nBoxesShown = 0;

const QString kParseIntMessage = QStringLiteral("Please enter an integer.");

// The exchanges read at most this many characters of a control's text.
constexpr int kMaxTextLength = 63;

// Replaces a control's text only when it differs, without notifying anyone.
void SetControlText(QWidget* w, const QString& text) {
    if (WindowTextOf(w) == text) return;
    const QSignalBlocker blocker(w);
    SetWindowTextOf(w, text);
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

}  // namespace

int AfxMessageBox(const QString& text, UINT nType) {
    ++g_nBoxesShown;
    NeedQtTexts();
    if (const MessageBoxHook& hook = Hook()) return hook(text, nType);
    const QMessageBox::Icon icon =
        (nType & MB_ICONMASK) == MB_ICONSTOP ? QMessageBox::Critical : QMessageBox::Warning;
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = QApplication::activeWindow();
    QMessageBox box(icon, AfxGetAppName(), text, QMessageBox::Ok, owner);
    box.exec();
    // Without a window manager nothing gives the owner its keyboard back.
    if (owner && !owner->isActiveWindow()) owner->activateWindow();
    return IDOK;
}

int AfxQuestionBox(const QString& text, const QString& yes, const QString& no) {
    ++g_nBoxesShown;
    NeedQtTexts();
    if (const MessageBoxHook& hook = Hook()) {
        const int answer = hook(text, MB_YESNOCANCEL | MB_ICONQUESTION);
        return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
    }
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Question, AfxGetAppName(), text, QMessageBox::NoButton, owner);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::YesRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (owner && !owner->isActiveWindow()) owner->activateWindow();
    return box.clickedButton() == yesButton  ? IDYES
           : box.clickedButton() == noButton ? IDNO
                                             : IDCANCEL;
}

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

QString AfxGetAppName() {
    const QString path = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(path).completeBaseName();
    return name.isEmpty() ? QStringLiteral("dorvanta") : name;
}

bool ParseDialogInt(const QString& text, int& value) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= n || text[i] < u'0' || text[i] > u'9') return false;
    // The magnitude in 64 bits, stopped once it passes INT_MIN's: INT_MIN
    // itself fits, and no run of digits can overflow.
    long long acc = 0;
    constexpr long long kLimit = -static_cast<long long>(std::numeric_limits<int>::min());
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        acc = acc * 10 + (text[i].unicode() - u'0');
        if (acc > kLimit) return false;
    }
    if (!negative && acc > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(negative ? -acc : acc);
    return true;
}

QWidget* CDataExchange::PrepareCtrl(int nIDC) {
    QWidget* w = m_pDlgWnd->GetDlgItem(nIDC);
    m_pLastControl = w;
    return w;
}

void CDataExchange::Fail() {
    m_bFailed = true;
    if (!m_bSaveAndValidate || !m_pLastControl) return;
    // The focus comes back from the message box to the control at fault.
    m_pDlgWnd->GotoDlgCtrl(m_pLastControl, true);
    if (auto* edit = qobject_cast<QLineEdit*>(m_pLastControl)) edit->selectAll();
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed) return;
    QWidget* w = pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate) {
        int parsed = 0;
        if (!ParseDialogInt(WindowTextOf(w).left(kMaxTextLength), parsed)) {
            AfxMessageBox(kParseIntMessage);
            pDX->Fail();
            return;
        }
        value = parsed;
    } else {
        SetControlText(w, QString::number(value));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, QString& value) {
    if (pDX->m_bFailed) return;
    QWidget* w = pDX->PrepareCtrl(nIDC);
    if (!w) return;
    if (pDX->m_bSaveAndValidate)
        value = WindowTextOf(w);
    else
        SetControlText(w, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed) return;
    auto* box = qobject_cast<QCheckBox*>(pDX->PrepareCtrl(nIDC));
    if (!box) return;
    if (pDX->m_bSaveAndValidate) {
        switch (box->checkState()) {
            case Qt::Checked:
                value = 1;
                break;
            case Qt::PartiallyChecked:
                value = 2;
                break;
            default:
                value = 0;
                break;
        }
    } else {
        if (value < 0 || value > 2) value = 0;
        const Qt::CheckState state = value == 1   ? Qt::Checked
                                     : value == 2 ? Qt::PartiallyChecked
                                                  : Qt::Unchecked;
        // A control whose value did not change is left alone: touching it
        // would repaint it.
        if (box->checkState() == state) return;
        const QSignalBlocker blocker(box);
        box->setCheckState(state);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed) return;
    auto* first = qobject_cast<RadioButton*>(pDX->PrepareCtrl(nIDC));
    if (!first) return;
    const std::vector<QRadioButton*>& group = first->group();
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->isChecked()) {
                value = static_cast<int>(i);
                break;
            }
    } else {
        for (size_t i = 0; i < group.size(); ++i) {
            const bool checked = static_cast<int>(i) == value;
            if (group[i]->isChecked() == checked) continue;
            const QSignalBlocker blocker(group[i]);
            group[i]->setChecked(checked);
        }
    }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value) {
    if (pDX->m_bFailed) return;
    auto* picker = qobject_cast<DatePicker*>(pDX->PrepareCtrl(nIDC));
    if (!picker) return;
    if (pDX->m_bSaveAndValidate) {
        const QDate d = picker->date();
        const QTime t = picker->timeOfDay();
        if (!d.isValid()) {
            value.SetStatus(COleDateTime::null);
            return;
        }
        value.SetDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    } else {
        const int y = value.GetYear();
        if (y < 0) return;  // not a valid date: the picker keeps what it shows
        picker->setTimeOfDay(QTime(value.GetHour(), value.GetMinute(), value.GetSecond()));
        const QDate d(y, value.GetMonth(), value.GetDay());
        if (picker->date() == d) return;
        const QSignalBlocker blocker(picker);
        picker->setDate(d);
    }
}

void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value) {
    if (pDX->m_bFailed) return;
    auto* view = qobject_cast<QCalendarWidget*>(pDX->PrepareCtrl(nIDC));
    if (!view) return;
    if (pDX->m_bSaveAndValidate) {
        const QDate d = view->selectedDate();
        if (d.isValid()) value.SetDate(d.year(), d.month(), d.day());
    } else {
        const int y = value.GetYear();
        if (y < 0) return;
        const QDate d(y, value.GetMonth(), value.GetDay());
        if (view->selectedDate() == d) return;
        const QSignalBlocker blocker(view);
        view->setSelectedDate(d);
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
    if (pDX->m_bFailed || control.m_hWnd) return;
    if (QWidget* w = pDX->m_pDlgWnd->GetDlgItem(nIDC)) control.Attach(w);
}

class CDialog::PressFilter : public QObject {
   public:
    explicit PressFilter(CDialog* dlg) : m_dlg(dlg) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::MouseButtonPress &&
               m_dlg->OnMousePress(qobject_cast<QWidget*>(watched));
    }

   private:
    CDialog* m_dlg;
};

CDialog::CDialog(QWidget* parent) : QDialog(parent), m_client(new QWidget(this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    InstallControlAccessibility();
    // Focus moves inside the active window, by the user or by Qt.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (m_bMovingFocus) return;
        QWidget* control = ControlOf(now);
        if (control && OnFocusMoved(control, false) &&
            QGuiApplication::mouseButtons() != Qt::NoButton)
            m_bCancelPress = true;
    });
    m_pressFilter = std::make_unique<PressFilter>(this);
    qApp->installEventFilter(m_pressFilter.get());
}

// The controls are destroyed after this part of the dialog; the focus moves
// their destruction causes must not reach a handler.
CDialog::~CDialog() { disconnect(qApp, nullptr, this, nullptr); }

// A dialog that opens takes the keyboard, also where no window manager
// would give it: without one the keys would reach no window.
void CDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (isWindow()) KeepFixedSizeWindowAlive(this);
    if (isWindow() && !event->spontaneous()) activateWindow();
}

QWidget* CDialog::ControlOf(QWidget* w) const {
    for (; w && w != this; w = w->parentWidget()) {
        for (const ControlInfo& c : m_controls)
            if (c.widget == w) return w;
    }
    return nullptr;
}

void CDialog::SetFocusHandlers(int nID, std::function<void()> onSetFocus,
                               std::function<void()> onKillFocus) {
    if (QWidget* w = GetDlgItem(nID))
        m_focusHandlers.push_back({w, std::move(onSetFocus), std::move(onKillFocus)});
}

void CDialog::GotoDlgCtrl(QWidget* control, bool bReturning) {
    {
        // The move is reported below, once, whether or not Qt reports it.
        const QScopedValueRollback<bool> guard(m_bMovingFocus, true);
        control->setFocus(Qt::OtherFocusReason);
    }
    OnFocusMoved(ControlOf(control), bReturning);
}

bool CDialog::OnFocusMoved(QWidget* control, bool bReturning) {
    if (!control || (control == m_pFocusOwner && !bReturning)) return false;
    const int boxesBefore = g_nBoxesShown;
    QWidget* previous = m_pFocusOwner;
    m_pFocusOwner = control;
    auto run = [this](QWidget* w, bool gained) {
        for (const FocusHandlers& h : m_focusHandlers) {
            const std::function<void()>& f = gained ? h.onSetFocus : h.onKillFocus;
            if (h.control == w && f) f();
        }
    };
    if (previous && previous != control) run(previous, false);
    // The losing control's handler may already have sent the focus on.
    if (m_pFocusOwner == control) run(control, true);
    return g_nBoxesShown != boxesBefore;
}

bool CDialog::OnMousePress(QWidget* target) {
    QWidget* control = target && target->window() == this ? ControlOf(target) : nullptr;
    if (!control) return false;
    // A press moves the focus before the control sees it, also while the
    // window is inactive and Qt would move it silently.
    if (control->isEnabled() && (control->focusPolicy() & Qt::ClickFocus) &&
        OnFocusMoved(control, false))
        m_bCancelPress = true;
    return std::exchange(m_bCancelPress, false);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Larger than its own size only while maximised: the controls keep
    // their size in the middle.
    const int top = m_menuBar ? m_menuBar->height() : 0;
    if (m_menuBar) m_menuBar->setGeometry(0, 0, width(), top);
    const QSize room(width() - m_clientSizePx.width(), height() - top - m_clientSizePx.height());
    m_client->move(std::max(0, room.width() / 2), top + std::max(0, room.height() / 2));
}

namespace {

// Follows one fixed-size window through a maximise it did not ask for.
class FixedSizeKeeper : public QObject {
   public:
    explicit FixedSizeKeeper(QWidget* window) : QObject(window), m_window(window) {
        connect(window->windowHandle(), &QWindow::windowStateChanged, this,
                &FixedSizeKeeper::OnStateChanged);
        window->installEventFilter(this);
    }

   private:
    void OnStateChanged(Qt::WindowState state) {
        if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
            if (m_stage != Stage::Normal || m_window->minimumSize() != m_window->maximumSize())
                return;
            m_stage = Stage::Asked;
            m_ownSize = m_window->maximumSize();
            m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else if (state == Qt::WindowNoState && m_stage == Stage::Taken) {
            m_stage = Stage::Restoring;
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A message box fixes its size again whenever its layout is asked
        // for, which would undo the lifted limits.
        if (event->type() == QEvent::LayoutRequest && m_stage != Stage::Normal) return true;
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            if (m_stage == Stage::Asked && size != m_ownSize) {
                m_stage = Stage::Taken;
            } else if (m_stage == Stage::Restoring && size == m_ownSize) {
                m_stage = Stage::Normal;
                m_window->setMaximumSize(m_ownSize);
                QCoreApplication::postEvent(m_window, new QEvent(QEvent::LayoutRequest));
            }
        }
        return QObject::eventFilter(watched, event);
    }

    // Asked: the limits are lifted; Taken: the window has had the
    // compositor's size; Restoring: it was asked back to normal, and the
    // limits return once the compositor has given it its own size again (a
    // window that sizes itself before that answer ends the program too). The
    // state the window was in can come back once before the compositor's
    // answer, so the own size returns only after the maximised one.
    enum class Stage { Normal, Asked, Taken, Restoring };
    QWidget* m_window;
    Stage m_stage = Stage::Normal;
    QSize m_ownSize;
};

}  // namespace

// A dialog's size is fixed, and no maximise button is asked for, but Qt's
// own title bar on Wayland shows one anyway, and a compositor that is told
// to maximise a window dictates its size: a window that keeps its own then
// loses its connection. So the limits are lifted as soon as the window is
// asked to maximise, before the compositor answers, and come back when it
// is restored.
void KeepFixedSizeWindowAlive(QWidget* window) {
    static const char* const kKept = "dorvantaFixedSizeKept";
    if (!window || !window->isWindow() || !window->windowHandle() ||
        window->property(kKept).toBool())
        return;
    window->setProperty(kKept, true);
    new FixedSizeKeeper(window);
}

void CDialog::Create() {
    if (m_bCreated) return;
    m_bCreated = true;
    CreateControls();
    OnInitDialog();
}

int CDialog::DoModal() {
    Create();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

QWidget* CDialog::GetDlgItem(int nID) const {
    for (const ControlInfo& c : m_controls)
        if (c.id == nID) return c.widget;
    return nullptr;
}

void CDialog::SetDialogFont(const QFont& font) {
    FinishFontSetup();
    // A family the system lacks would be searched for again at every size
    // and weight the window uses. The first search, for the dialog's own
    // size, finds the closest installed family; the dialog then uses that
    // one, and the family asked for is mapped to it for any other use.
    QFont used = font;
    const QString family = font.family();
    const QString closest = QFontInfo(font).family();
    if (closest.compare(family, Qt::CaseInsensitive) != 0) {
        if (QFont::substitutes(family).isEmpty()) QFont::insertSubstitution(family, closest);
        used.setFamily(closest);
    }
    setFont(used);
    const QFontMetrics fm(used);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = (fm.horizontalAdvance(letters) / 26 + 1) / 2;
    m_baseY = fm.height();
}

QRect CDialog::MapDialogRect(int x, int y, int w, int h) const {
    auto mul = [](int v, int base, int div) { return qRound(double(v) * base / div); };
    return QRect(mul(x, m_baseX, 4), mul(y, m_baseY, 8), mul(w, m_baseX, 4), mul(h, m_baseY, 8));
}

void CDialog::SetClientSize(int widthDu, int heightDu) {
    m_clientSizePx = MapDialogRect(0, 0, widthDu, heightDu).size();
    LayoutClient();
}

void CDialog::SetMenuBar(QWidget* menuBar) {
    m_menuBar = menuBar;
    LayoutClient();
}

void CDialog::LayoutClient() {
    int top = 0;
    if (m_menuBar) {
        const int h = m_menuBar->sizeHint().height();
        m_menuBar->setGeometry(0, 0, m_clientSizePx.width(), h);
        top = h;
    }
    m_client->setGeometry(0, top, m_clientSizePx.width(), m_clientSizePx.height());
    setFixedSize(m_clientSizePx.width(), m_clientSizePx.height() + top);
}

void CDialog::AddControl(int id, QWidget* widget, const QRect& rectDu, bool tabStop, bool group) {
    widget->setParent(m_client);
    widget->setGeometry(MapDialogRect(rectDu.x(), rectDu.y(), rectDu.width(), rectDu.height()));
    if (widget->focusPolicy() != Qt::NoFocus)
        widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    if (tabStop) {
        if (m_lastInChain) QWidget::setTabOrder(m_lastInChain, widget);
        m_lastInChain = widget;
    }
    m_controls.push_back({id, widget, tabStop, group});

    // A radio button's group runs from the last group mark to the next one.
    if (qobject_cast<RadioButton*>(widget)) {
        size_t start = m_controls.size() - 1;
        while (start > 0 && !m_controls[start].group) --start;
        std::vector<QRadioButton*> members;
        for (size_t i = start; i < m_controls.size(); ++i)
            if (auto* r = qobject_cast<RadioButton*>(m_controls[i].widget)) members.push_back(r);
        for (QRadioButton* r : members) static_cast<RadioButton*>(r)->setGroup(members);
    }
}

namespace {

Qt::Alignment ToQt(ControlTemplate::Align a) {
    switch (a) {
        case ControlTemplate::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case ControlTemplate::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QWidget* MakeControl(const ControlTemplate& t) {
    const QString text = QString::fromUtf8(t.text ? t.text : "");
    switch (t.kind) {
        case ControlTemplate::DatePicker:
            return new DatePicker;
        case ControlTemplate::ImageButton: {
            auto* b = new QPushButton;
            b->setAutoDefault(false);
            return b;
        }
        case ControlTemplate::Radio: {
            // Groups come from the template's marks, not from the shared parent.
            auto* r = new RadioButton(text);
            r->setAutoExclusive(false);
            return r;
        }
        case ControlTemplate::Edit:
            return new QLineEdit;
        case ControlTemplate::PushButton:
        case ControlTemplate::DefPushButton: {
            auto* b = new QPushButton(text);
            b->setAutoDefault(false);
            b->setDefault(t.kind == ControlTemplate::DefPushButton);
            return b;
        }
        case ControlTemplate::CheckBox:
            return new CheckBox(text);
        case ControlTemplate::MonthCal:
            return new MonthView;
        case ControlTemplate::Label:
        case ControlTemplate::ValueLabel:
        case ControlTemplate::StatusLine: {
            QLabel* l = t.kind == ControlTemplate::ValueLabel   ? new ValueLabel(text)
                        : t.kind == ControlTemplate::StatusLine ? new StatusLine(text)
                                                                : new QLabel(text);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(ToQt(t.align));
            return l;
        }
        case ControlTemplate::ReadOnlyEdit: {
            auto* e = new QLineEdit;
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignCenter);
            return e;
        }
        case ControlTemplate::GroupBox: {
            auto* g = new QGroupBox(text);
            g->setAlignment(Qt::AlignHCenter);
            g->setFocusPolicy(Qt::NoFocus);
            // Drawn behind the controls it frames and never takes their clicks.
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            return g;
        }
        case ControlTemplate::Progress: {
            auto* p = new QProgressBar;
            p->setRange(0, 100);
            p->setValue(0);
            p->setTextVisible(false);
            return p;
        }
        case ControlTemplate::Icon: {
            auto* l = new QLabel;
            return l;
        }
    }
    return new QWidget;
}

}  // namespace

void CDialog::CreateFromTemplate(const std::vector<ControlTemplate>& controls) {
    std::vector<QWidget*> groupBoxes;
    for (const ControlTemplate& t : controls) {
        QWidget* w = MakeControl(t);
        if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) ||
            qobject_cast<QProgressBar*>(w))
            w->setFocusPolicy(Qt::NoFocus);
        AddControl(t.id, w, QRect(t.x, t.y, t.w, t.h), t.tabStop, t.group);
        if (t.kind == ControlTemplate::GroupBox) groupBoxes.push_back(w);
    }
    for (QWidget* g : groupBoxes) g->lower();
}
