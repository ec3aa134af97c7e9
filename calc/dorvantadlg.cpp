#include "calc/dorvantadlg.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QFont>
#include <QTextCharFormat>

#include "ui/mainlayout.h"
#include "ui/resource.h"

CDorvantaDlg::CDorvantaDlg(QWidget* parent) : CDialog(parent) {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_dtToday = now;
    m_dtPicker1 = now;
    m_dtPicker2 = now;
    m_dtMonth1 = now;
    m_dtMonth2 = now;
    m_dtStepResult = now;
    setWindowTitle(QString::fromUtf8(kMainDialogCaption));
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
}

void CDorvantaDlg::CreateControls() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(9);
    SetDialogFont(font);
    SetClientSize(kMainDialogWidthDu, kMainDialogHeightDu);
    CreateFromTemplate(MainDialogTemplate());
    // Seven day columns and the week numbers must fit in 140 dialog units,
    // so the month views use a point less than the dialog.
    QFont small = font;
    small.setPointSize(8);
    QTextCharFormat header;
    header.setFontPointSize(7);
    for (int id : {IDC_MONTH1, IDC_MONTH2}) {
        auto* view = static_cast<QCalendarWidget*>(GetDlgItem(id));
        view->setFont(small);
        view->setHeaderTextFormat(header);
    }
    ConnectHandlers();
}

BOOL CDorvantaDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    m_nSkipCount = 0;
    m_nCalendar = 0;
    m_nInterval = 0;
    m_nDayCount = 0;
    m_nStep = 0;
    m_bAutoCalc = 1;
    m_btnCalc.ShowWindow(SW_HIDE);
    m_ctlProgress.ShowWindow(SW_HIDE);
    m_strStatus.clear();
    UpdateData(FALSE);
    UpdateData(FALSE);
    return FALSE;
}

void CDorvantaDlg::ConnectHandlers() {
    const struct {
        int id;
        void (CDorvantaDlg::*handler)();
    } clicks[] = {
        {IDC_SKIP_MONDAY, &CDorvantaDlg::OnSkipMonday},
        {IDC_SKIP_TUESDAY, &CDorvantaDlg::OnSkipTuesday},
        {IDC_SKIP_WEDNESDAY, &CDorvantaDlg::OnSkipWednesday},
        {IDC_SKIP_THURSDAY, &CDorvantaDlg::OnSkipThursday},
        {IDC_SKIP_FRIDAY, &CDorvantaDlg::OnSkipFriday},
        {IDC_SKIP_SATURDAY, &CDorvantaDlg::OnSkipSaturday},
        {IDC_SKIP_SUNDAY, &CDorvantaDlg::OnSkipSunday},
        {IDC_INCLUDE_WEEKEND, &CDorvantaDlg::OnIncludeWeekend},
        {IDC_INCLUDE_WORKDAYS, &CDorvantaDlg::OnIncludeWorkdays},
        {IDC_INCLUDE_ALL, &CDorvantaDlg::OnIncludeAll},
        {IDC_CALCULATE, &CDorvantaDlg::OnCalculate},
        {IDC_AUTOCALC, &CDorvantaDlg::OnAutoCalc},
    };
    for (const auto& c : clicks) {
        auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(c.id));
        if (!button) continue;
        connect(button, &QAbstractButton::clicked, this, [this, h = c.handler] { (this->*h)(); });
    }
}
