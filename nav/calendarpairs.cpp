// Each calendar is a month view over a date picker that show the same day;
// these handlers keep the pairs in step, choose the calendar the commands act
// on, and put today, a copy or the other calendar's date into them.
#include "calc/dorvantadlg.h"
#include "ui/resource.h"

void CDorvantaDlg::OnPicker1Change() {
    UpdateData(TRUE);
    m_dtFirst = m_dtPicker1;
    m_dtMonth1 = m_dtFirst;
    UpdateData(FALSE);
    UpdateDayOfYear1();
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::OnPicker2Change() {
    UpdateData(TRUE);
    m_dtSecond = m_dtPicker2;
    m_dtMonth2 = m_dtSecond;
    UpdateData(FALSE);
    UpdateDayOfYear2();
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::OnPicker1Focus() {
    m_nCalendar = 0;
    UpdateData(FALSE);
}

void CDorvantaDlg::OnPicker2Focus() {
    m_nCalendar = 1;
    UpdateData(FALSE);
}

void CDorvantaDlg::OnMonth1Released() {
    m_wMonth1Armed = 1;
    CheckStepField();
    SetFocusTo(IDC_MONTH1);
    m_nCalendar = 0;
    UpdateData(FALSE);
}

void CDorvantaDlg::OnMonth2Released() {
    m_wMonth2Armed = 1;
    CheckStepField();
    SetFocusTo(IDC_MONTH2);
    m_nCalendar = 1;
    UpdateData(FALSE);
}

// Every selection the user makes recalculates once with automatic
// calculation on, by mouse or keyboard alike, so the results always belong to
// the dates on screen. The interaction flag only stays set while the
// calculation for a selection is still owed.
void CDorvantaDlg::OnMonth1SelChange() {
    UpdateData(TRUE);
    m_dtFirst.SetDate(m_dtMonth1.GetYear(), m_dtMonth1.GetMonth(), m_dtMonth1.GetDay());
    m_dtPicker1 = m_dtFirst;
    UpdateData(FALSE);
    m_wMonth1Armed = 1;
    if (m_bAutoCalc == 1) {
        UpdateDayOfYear1();
        m_wMonth1Armed = 0;
        Calculate();
    }
}

void CDorvantaDlg::OnMonth2SelChange() {
    UpdateData(TRUE);
    m_dtSecond.SetDate(m_dtMonth2.GetYear(), m_dtMonth2.GetMonth(), m_dtMonth2.GetDay());
    m_dtPicker2 = m_dtSecond;
    UpdateData(FALSE);
    m_wMonth2Armed = 1;
    if (m_bAutoCalc == 1) {
        UpdateDayOfYear2();
        m_wMonth2Armed = 0;
        Calculate();
    }
}

void CDorvantaDlg::OnMonth1Select() {
    CheckStepField();
    SetFocusTo(IDC_MONTH1);
    m_wMonth1Armed = 1;
}

void CDorvantaDlg::OnMonth2Select() {
    CheckStepField();
    SetFocusTo(IDC_MONTH2);
    m_wMonth2Armed = 1;
}

void CDorvantaDlg::OnSelectCalendar1() {
    SetFocusTo(IDC_PICKER1);
    UpdateData(TRUE);
    if (m_nCalendar != 0) {
        m_nCalendar = 0;
        UpdateData(FALSE);
    }
}

void CDorvantaDlg::OnSelectCalendar2() {
    SetFocusTo(IDC_PICKER2);
    UpdateData(TRUE);
    if (m_nCalendar != 1) {
        m_nCalendar = 1;
        UpdateData(FALSE);
    }
}

void CDorvantaDlg::OnSelectBothCalendars() {
    SetFocusTo(IDC_CALENDAR_BOTH);
    UpdateData(TRUE);
    if (m_nCalendar != 2) {
        m_nCalendar = 2;
        UpdateData(FALSE);
    }
}

void CDorvantaDlg::OnToday() {
    CheckStepField();
    SetFocusTo(IDC_TODAY);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_dtToday.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    switch (m_nCalendar) {
    case 0:
        m_dtMonth1 = m_dtPicker1 = m_dtToday;
        UpdateData(FALSE);
        UpdateDayOfYear1();
        break;
    case 1:
        m_dtMonth2 = m_dtPicker2 = m_dtToday;
        UpdateData(FALSE);
        UpdateDayOfYear2();
        break;
    case 2:
        m_dtMonth1 = m_dtPicker1 = m_dtMonth2 = m_dtPicker2 = m_dtToday;
        UpdateData(FALSE);
        UpdateDayOfYear1();
        UpdateDayOfYear2();
        break;
    default:
        break;
    }
    UpdateData(FALSE);
    m_nDayCount = 0;
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::OnCopy12() {
    CheckStepField();
    SetFocusTo(IDC_COPY12);
    m_dtMonth2 = m_dtMonth1;
    m_dtPicker2 = m_dtPicker1;
    UpdateData(FALSE);
    UpdateDayOfYear1();
    UpdateDayOfYear2();
    Calculate();
}

void CDorvantaDlg::OnCopy21() {
    CheckStepField();
    SetFocusTo(IDC_COPY21);
    m_dtMonth1 = m_dtMonth2;
    m_dtPicker1 = m_dtPicker2;
    UpdateData(FALSE);
    UpdateDayOfYear1();
    UpdateDayOfYear2();
    Calculate();
}

// No calculation: no result depends on which calendar holds the earlier date.
void CDorvantaDlg::OnSwap() {
    CheckStepField();
    SetFocusTo(IDC_SWAP);
    m_dtFirst = m_dtMonth1;
    m_dtSecond = m_dtMonth2;
    m_dtMonth1 = m_dtPicker1 = m_dtSecond;
    m_dtMonth2 = m_dtPicker2 = m_dtFirst;
    UpdateData(FALSE);
    UpdateDayOfYear1();
    UpdateDayOfYear2();
    UpdateData(FALSE);
}
