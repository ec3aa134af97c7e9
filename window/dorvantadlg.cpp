#include "window/dorvantadlg.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTextCharFormat>

#include "dialog/imagebutton.h"
#include "window/commands.h"
#include "window/mainlayout.h"
#include "window/mainmenu.h"
#include "window/resource.h"
#include "window/shell.h"

CDorvantaDlg::CDorvantaDlg(QWidget* parent) : CDialog(parent) {
    InitProgramResources();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_dtToday = now;
    m_dtPicker1 = now;
    m_dtPicker2 = now;
    m_dtMonth1 = now;
    m_dtMonth2 = now;
    m_dtStepResult = now;
    setWindowTitle(QString::fromUtf8(kMainDialogCaption));
    m_hIcon = ProgramIcon();
}

void CDorvantaDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SKIP_MONDAY, m_bMonday);
    DDX_Check(pDX, IDC_SKIP_TUESDAY, m_bTuesday);
    DDX_Check(pDX, IDC_SKIP_WEDNESDAY, m_bWednesday);
    DDX_Check(pDX, IDC_SKIP_THURSDAY, m_bThursday);
    DDX_Check(pDX, IDC_SKIP_FRIDAY, m_bFriday);
    DDX_Check(pDX, IDC_SKIP_SATURDAY, m_bSaturday);
    DDX_Check(pDX, IDC_SKIP_SUNDAY, m_bSunday);
    DDX_Check(pDX, IDC_AUTOCALC, m_bAutoCalc);
    // Read before the step field, like the weekday boxes, so that a step
    // field that holds no number cannot keep a holiday box's handler from
    // reading its box.
    DDX_Check(pDX, IDC_SKIP_HOLIDAYS, m_bHolidays);
    DDX_Check(pDX, IDC_SKIP_HALFDAYS, m_bHalfDays);
    DDX_Control(pDX, IDC_PROGRESS, m_ctlProgress);
    DDX_Text(pDX, IDC_YEARS, m_nYears);
    DDX_Text(pDX, IDC_MONTHS, m_nMonths);
    DDX_Text(pDX, IDC_DAYS, m_nDays);
    DDX_Text(pDX, IDC_TOTALMONTHS, m_nTotalMonths);
    DDX_Text(pDX, IDC_MONTHRESTDAYS, m_nMonthRestDays);
    DDX_Text(pDX, IDC_TOTALDAYS, m_nTotalDays);
    DDX_Text(pDX, IDC_WEEKS, m_nWeeks);
    DDX_Text(pDX, IDC_WEEKREST, m_nWeekRest);
    DDX_Radio(pDX, IDC_CALENDAR1, m_nCalendar);
    DDX_Text(pDX, IDC_STEP, m_nStep);
    DDX_Text(pDX, IDC_DAYOFYEAR1, m_nDayOfYear1);
    DDX_Text(pDX, IDC_DAYOFYEAR2, m_nDayOfYear2);
    DDX_DateTimeCtrl(pDX, IDC_PICKER1, m_dtPicker1);
    DDX_DateTimeCtrl(pDX, IDC_PICKER2, m_dtPicker2);
    DDX_MonthCalCtrl(pDX, IDC_MONTH1, m_dtMonth1);
    DDX_MonthCalCtrl(pDX, IDC_MONTH2, m_dtMonth2);
    DDX_Radio(pDX, IDC_UNIT_DAY, m_nInterval);
    DDX_Text(pDX, IDC_STATUS, m_strStatus);
    DDX_Control(pDX, IDC_CALCULATE, m_btnCalc);
    DDX_Control(pDX, IDC_TOTALDAYS, m_editTotalDays);
    DDX_Control(pDX, IDC_UNIT_LABEL, m_stcUnit);
    DDX_Check(pDX, IDC_CROSS, m_bCross);
    DDX_Control(pDX, IDC_COPY12, m_btnCopy12);
    DDX_Control(pDX, IDC_SWAP, m_btnSwap);
    DDX_Control(pDX, IDC_COPY21, m_btnCopy21);
    // A push may have turned a view to another month.
    if (!pDX->m_bSaveAndValidate) MarkHolidays();
}

void CDorvantaDlg::CreateControls() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(9);
    SetDialogFont(font);
    SetClientSize(kMainDialogWidthDu, kMainDialogHeightDu);
    SetMenuBar(CreateMainMenu(this));
    CreateFromTemplate(MainDialogTemplate());
    for (const AccessibleName& a : MainDialogAccessibleNames())
        GetDlgItem(a.id)->setAccessibleName(QString::fromUtf8(a.name));
    // Seven day columns and the week numbers must fit in 140 dialog units,
    // so the month views use a point less than the dialog.
    QFont small = this->font();  // the family the dialog font resolved to
    small.setPointSize(8);
    QTextCharFormat header;
    header.setFontPointSize(7);
    for (int id : {IDC_MONTH1, IDC_MONTH2}) {
        auto* view = static_cast<QCalendarWidget*>(GetDlgItem(id));
        view->setFont(small);
        view->setHeaderTextFormat(header);
    }
    // The status line also says how many holidays a count left out, on up to
    // three lines; a single line sits where the progress caption always did.
    auto* status = static_cast<QLabel*>(GetDlgItem(IDC_STATUS));
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    CreateResultsPane();
    ConnectHandlers();
}

BOOL CDorvantaDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // The icon of the title bar and the task bar; the window menu with its
    // About item is built when it opens (ShowWindowMenu).
    setWindowIcon(m_hIcon);

    // Image centred, caption beside it and the focus rectangle around the
    // caption area; the buttons carry no caption, so only the image shows.
    constexpr int kButtonLayout = IBS_TEXT | IBS_VCENTER | IBS_HCENTER | IBS_FOCUSTEXT;
    const QColor white(255, 255, 255);
    m_btnCopy12.SetLayoutFlags(kButtonLayout);
    m_btnCopy12.SetBitmap(IDB_COPY12, white);
    m_btnSwap.SetLayoutFlags(kButtonLayout);
    m_btnSwap.SetBitmap(IDB_SWAP, white);
    m_btnCopy21.SetLayoutFlags(kButtonLayout);
    m_btnCopy21.SetBitmap(IDB_COPY21, white);

    m_nSkipCount = 0;
    m_nCalendar = 0;
    m_nInterval = 0;
    m_nDayCount = 0;
    m_nStep = 0;
    m_bAutoCalc = 1;
    m_btnCalc.ShowWindow(SW_HIDE);
    m_ctlProgress.ShowWindow(SW_HIDE);
    GetDlgItem(IDC_SKIP_HALFDAYS)->setEnabled(false);
    LoadHolidayList();
    m_strStatus.clear();
    UpdateData(FALSE);
    // A file error while loading ends the initialisation here, leaving the
    // window as the push above made it.
    if (!LoadDates()) return FALSE;
    UpdateData(FALSE);
    return FALSE;
}

// The base class destroys the controls after this part of the window is
// gone; a signal or focus event they send then must not reach a handler.
CDorvantaDlg::~CDorvantaDlg() {
    for (QObject* child : findChildren<QObject*>()) {
        QObject::disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
}

// A click on a control, its menu item and its key all deliver the same
// number and reach the same handler.
bool CDorvantaDlg::OnCommand(int nID) {
    const auto handler = HandlerOf(nID);
    if (!handler) return false;
    (this->*handler)();
    return true;
}

void CDorvantaDlg::ConnectHandlers() {
    for (const ControlInfo& c : Controls()) {
        auto* button = qobject_cast<QAbstractButton*>(c.widget);
        if (!button || c.id < 0) continue;
        connect(button, &QAbstractButton::clicked, this, [this, id = c.id] { OnCommand(id); });
    }

    auto* picker1 = static_cast<DatePicker*>(GetDlgItem(IDC_PICKER1));
    auto* picker2 = static_cast<DatePicker*>(GetDlgItem(IDC_PICKER2));
    connect(picker1, &QDateEdit::dateChanged, this, [this] {
        m_bPicker1Typed = false;
        OnPicker1Change();
    });
    connect(picker2, &QDateEdit::dateChanged, this, [this] { OnPicker2Change(); });
    // A date typed into the first picker and confirmed is reported once more,
    // as the user string of a date field is.
    connect(picker1, &QDateEdit::editingFinished, this, [this] {
        if (!m_bPicker1Typed) return;
        m_bPicker1Typed = false;
        OnPicker1Change();
    });

    for (int nCal : {0, 1}) {
        auto* month =
            static_cast<QCalendarWidget*>(GetDlgItem(nCal == 0 ? IDC_MONTH1 : IDC_MONTH2));
        void (CDorvantaDlg::*selChange)() =
            nCal == 0 ? &CDorvantaDlg::OnMonth1SelChange : &CDorvantaDlg::OnMonth2SelChange;
        void (CDorvantaDlg::*select)() =
            nCal == 0 ? &CDorvantaDlg::OnMonth1Select : &CDorvantaDlg::OnMonth2Select;
        connect(month, &QCalendarWidget::selectionChanged, this, selChange);
        connect(month, &QCalendarWidget::clicked, this, select);
        connect(month, &QCalendarWidget::activated, this, select);
        connect(month, &QCalendarWidget::currentPageChanged, this, [this] { MarkHolidays(); });
    }

    WatchControls();
}

// Released mouse buttons and typed keys arrive as events, not signals; the
// dialog runs the focus handlers.
void CDorvantaDlg::WatchControls() {
    const auto enterStep = [this] { OnEnterDifference(); };
    SetFocusHandlers(IDC_STEP, enterStep, [this] { CheckStepField(); });
    SetFocusHandlers(IDC_PICKER1, [this] { OnPicker1Focus(); }, {});
    SetFocusHandlers(IDC_PICKER2, [this] { OnPicker2Focus(); }, {});
    for (int id : {IDC_MONTH1, IDC_MONTH2}) {
        auto* view = GetDlgItem(id)->findChild<QAbstractItemView*>();
        if (view) view->viewport()->installEventFilter(this);
    }
    if (QLineEdit* edit = GetDlgItem(IDC_PICKER1)->findChild<QLineEdit*>())
        edit->installEventFilter(this);
}

bool CDorvantaDlg::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease) {
        QWidget* month1 = GetDlgItem(IDC_MONTH1);
        QWidget* month2 = GetDlgItem(IDC_MONTH2);
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && month1->isAncestorOf(w))
            OnMonth1Released();
        else if (w && month2->isAncestorOf(w))
            OnMonth2Released();
        return false;
    }
    if (type == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) m_bPicker1Typed = true;
    return CDialog::eventFilter(watched, event);
}

void CDorvantaDlg::SetFocusTo(int nID) {
    if (QWidget* w = GetDlgItem(nID)) GotoDlgCtrl(w);
}
