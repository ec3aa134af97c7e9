// Each calendar is a month view over a date picker that show the same day;
// these handlers keep the pairs in step, choose the calendar the commands act
// on, and put today, a copy or the other calendar's date into them.
#include "core/stepping.h"
#include "window/dorvantadlg.h"
#include "window/resource.h"

CDorvantaDlg::CalendarPair CDorvantaDlg::Pair(int nCal) {
    if (nCal == 0)
        return {m_dtPicker1, m_dtMonth1, m_wMonth1Armed, m_nDayOfYear1, IDC_PICKER1, IDC_MONTH1};
    return {m_dtPicker2, m_dtMonth2, m_wMonth2Armed, m_nDayOfYear2, IDC_PICKER2, IDC_MONTH2};
}

void CDorvantaDlg::OnPickerChange(int nCal) {
    UpdateData(TRUE);
    CalendarPair pair = Pair(nCal);
    (nCal == 0 ? m_dtFirst : m_dtSecond) = pair.picker;
    pair.month = pair.picker;
    UpdateData(FALSE);
    UpdateDayOfYear(nCal);
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::OnPickerFocus(int nCal) {
    m_nCalendar = nCal;
    UpdateData(FALSE);
}

void CDorvantaDlg::OnMonthReleased(int nCal) {
    Pair(nCal).armed = 1;
    CheckStepField();
    SetFocusTo(Pair(nCal).monthId);
    m_nCalendar = nCal;
    UpdateData(FALSE);
}

// Every selection the user makes recalculates once with automatic
// calculation on, by mouse or keyboard alike, so the results always belong to
// the dates on screen. The interaction flag only stays set while the
// calculation for a selection is still owed.
void CDorvantaDlg::OnMonthSelChange(int nCal) {
    UpdateData(TRUE);
    CalendarPair pair = Pair(nCal);
    COleDateTime& working = nCal == 0 ? m_dtFirst : m_dtSecond;
    working.SetDate(pair.month.GetYear(), pair.month.GetMonth(), pair.month.GetDay());
    pair.picker = working;
    UpdateData(FALSE);
    pair.armed = 1;
    if (m_bAutoCalc == 1) {
        UpdateDayOfYear(nCal);
        pair.armed = 0;
        Calculate();
    }
}

void CDorvantaDlg::OnMonthSelect(int nCal) {
    CheckStepField();
    SetFocusTo(Pair(nCal).monthId);
    Pair(nCal).armed = 1;
}

// Selecting a calendar by its date picker runs that picker's focus handler,
// which already selects it.
void CDorvantaDlg::OnSelectCalendar(int nCalendar) {
    constexpr int kFocusTarget[] = {IDC_PICKER1, IDC_PICKER2, IDC_CALENDAR_BOTH};
    SetFocusTo(kFocusTarget[nCalendar]);
    UpdateData(TRUE);
    if (m_nCalendar != nCalendar) {
        m_nCalendar = nCalendar;
        UpdateData(FALSE);
    }
}

void CDorvantaDlg::OnToday() {
    CheckStepField();
    SetFocusTo(IDC_TODAY);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_dtToday.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
    const Calendars chosen = CalendarsOfIndex(m_nCalendar);
    for (int nCal : {0, 1}) {
        const Calendars own = nCal == 0 ? Calendars::First : Calendars::Second;
        if (chosen != own && chosen != Calendars::Both) continue;
        CalendarPair pair = Pair(nCal);
        pair.month = pair.picker = m_dtToday;
        UpdateDayOfYear(nCal);
    }
    UpdateData(FALSE);
    m_nDayCount = 0;
    if (m_bAutoCalc == 1) Calculate();
}

// Copies calendar nFrom into the other one, and always recalculates.
void CDorvantaDlg::OnCopy(int nFrom) {
    CheckStepField();
    SetFocusTo(nFrom == 0 ? IDC_COPY12 : IDC_COPY21);
    CalendarPair from = Pair(nFrom);
    CalendarPair to = Pair(1 - nFrom);
    to.month = from.month;
    to.picker = from.picker;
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
    UpdateDayOfYear1();
    UpdateDayOfYear2();
    UpdateData(FALSE);
}
