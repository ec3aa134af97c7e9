// "Zamanda Yolculuk": Previous and Next move the selected dates by the typed
// amount in the chosen unit, then show them and recalculate. The unit radio
// buttons, the step field's focus handlers and the cross box belong here too.
#include <QLineEdit>

#include <limits>

#include "calc/dorvantadlg.h"
#include "date/calendar.h"
#include "nav/stepping.h"
#include "ui/resource.h"

namespace {

// No moved date goes below or above these.
COleDateTime LowerLimit() { return COleDateTime(1752, 10, 1, 0, 0, 0); }
COleDateTime UpperLimit() { return COleDateTime(9999, 12, 31, 0, 0, 0); }

long long DayNumberOf(const COleDateTime& dt) {
    long long day = 0;
    dt.GetDayNumber(day);
    return day;
}

int SaturatedInt(long long v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

void CDorvantaDlg::OnPrevious() { TravelInTime(false); }
void CDorvantaDlg::OnNext() { TravelInTime(true); }

void CDorvantaDlg::TravelInTime(bool bForward) {
    CheckStepField();
    SetFocusTo(bForward ? IDC_NEXT : IDC_PREVIOUS);

    m_nSkipCount = 0;
    for (int flag : {m_bMonday, m_bTuesday, m_bWednesday, m_bThursday, m_bFriday, m_bSaturday, m_bSunday})
        if (flag == 1) ++m_nSkipCount;

    // Weeks are counted in days; 64 bits hold seven times any int.
    const long long amount = m_nInterval == 1 ? 7LL * m_nStep : m_nStep;
    m_nDayCount = SaturatedInt(amount);

    // Both commands measure the room from the later date. Previous counts only
    // whole weeks of room, and in them only the days that are not skipped.
    const COleDateTime& reference = m_dtPicker2 > m_dtPicker1 ? m_dtPicker2 : m_dtPicker1;
    long long allowed = 0;
    if (bForward) {
        allowed = (UpperLimit() - reference).GetDays();
    } else {
        const long long room = (reference - LowerLimit()).GetDays();
        allowed = room / 7 * (7 - m_nSkipCount);
    }
    if (m_nStep > allowed) {
        ShowRangeWarning();
        return;
    }

    m_dtFirst = m_dtPicker1;
    m_dtSecond = m_dtPicker2;
    const bool moveFirst = m_nCalendar == 0 || m_nCalendar == 2;
    const bool moveSecond = m_nCalendar == 1 || m_nCalendar == 2;

    if (m_nInterval == 2 || m_nInterval == 3) {
        BOOL (CDorvantaDlg::*step)(COleDateTime);
        if (m_nInterval == 2) step = bForward ? &CDorvantaDlg::AddMonths : &CDorvantaDlg::SubtractMonths;
        else step = bForward ? &CDorvantaDlg::AddYears : &CDorvantaDlg::SubtractYears;
        // A refused date keeps its value and the other one may still move.
        if (moveFirst && (this->*step)(m_dtFirst)) m_dtFirst = m_dtStepResult;
        if (moveSecond && (this->*step)(m_dtSecond)) m_dtSecond = m_dtStepResult;
    } else if (m_nInterval == 0 || m_nInterval == 1) {
        const bool filtered = m_nInterval == 0 && m_nSkipCount > 0;
        if (!(filtered && m_nSkipCount == 7)) {
            if (!filtered) m_span.SetDateTimeSpan(m_nDayCount, 0, 0, 0);
            if (moveFirst) MoveByDays(m_dtFirst, amount, filtered, bForward);
            if (moveSecond) MoveByDays(m_dtSecond, amount, filtered, bForward);
        }
    }

    if (m_bCross != 1 || m_nCalendar == 2) {
        m_dtMonth1 = m_dtPicker1 = m_dtFirst;
        m_dtMonth2 = m_dtPicker2 = m_dtSecond;
    } else if (m_nCalendar == 0) {
        m_dtMonth2 = m_dtPicker2 = m_dtFirst;
    } else if (m_nCalendar == 1) {
        m_dtMonth1 = m_dtPicker1 = m_dtSecond;
    }

    UpdateData(FALSE);
    UpdateDayOfYear1();
    UpdateDayOfYear2();
    Calculate();
}

// Moves one date by whole days, passing over skipped weekdays when filtered;
// the time of day stays. A date that would leave the limits keeps its value.
void CDorvantaDlg::MoveByDays(COleDateTime& dt, long long nDays, bool bFiltered, bool bForward) {
    const long long start = DayNumberOf(dt);
    const int direction = bForward ? 1 : -1;
    const long long target = bFiltered ? dorvanta::StepUnskippedDays(start, nDays, direction, m_aSkipDay)
                                       : start + direction * nDays;
    if (target < DayNumberOf(LowerLimit()) || target > DayNumberOf(UpperLimit())) {
        ShowRangeWarning();
        return;
    }
    dt += COleDateTimeSpan(static_cast<long>(target - start), 0, 0, 0);
}

void CDorvantaDlg::ShowUnit(const QString& word) {
    m_strUnit = word;
    m_stcUnit.SetWindowText(m_strUnit);
}

void CDorvantaDlg::OnIntervalUnit(int nInterval, const QString& word) {
    ShowUnit(word);
    UpdateData(TRUE);
    if (m_nInterval != nInterval) {
        m_nInterval = nInterval;
        UpdateData(FALSE);
    }
}

void CDorvantaDlg::OnSelectIntervalUnit(int nInterval, int nRadioID, const QString& word) {
    CheckStepField();
    SetFocusTo(nRadioID);
    ShowUnit(word);
    if (m_nInterval != nInterval) {
        m_nInterval = nInterval;
        UpdateData(FALSE);
    }
}

void CDorvantaDlg::OnIntervalDay() { OnIntervalUnit(0, QStringLiteral("Gün")); }
void CDorvantaDlg::OnIntervalWeek() { OnIntervalUnit(1, QStringLiteral("Hafta")); }
void CDorvantaDlg::OnIntervalMonth() { OnIntervalUnit(2, QStringLiteral("Ay")); }
void CDorvantaDlg::OnIntervalYear() { OnIntervalUnit(3, QStringLiteral("Yıl")); }

void CDorvantaDlg::OnSelectIntervalDay() { OnSelectIntervalUnit(0, IDC_UNIT_DAY, QStringLiteral("Gün")); }
void CDorvantaDlg::OnSelectIntervalWeek() { OnSelectIntervalUnit(1, IDC_UNIT_WEEK, QStringLiteral("Hafta")); }
void CDorvantaDlg::OnSelectIntervalMonth() { OnSelectIntervalUnit(2, IDC_UNIT_MONTH, QStringLiteral("Ay")); }
void CDorvantaDlg::OnSelectIntervalYear() { OnSelectIntervalUnit(3, IDC_UNIT_YEAR, QStringLiteral("Yıl")); }

// Leaving the step field: an empty field means 0, anything else is read.
// After an unreadable amount the focus is back in the field, and the field is
// emptied for a fresh amount whether or not the message box took the focus.
void CDorvantaDlg::CheckStepField() {
    if (m_bInStepCheck) return;  // the message box of a failed pull moves the focus too
    m_bInStepCheck = true;
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_STEP));
    if (edit && edit->text().isEmpty()) {
        m_nStep = 0;
        UpdateData(FALSE);
    }
    const BOOL ok = UpdateData(TRUE);
    m_bInStepCheck = false;
    if (!ok) OnEnterDifference();
}

// Gaining the focus empties the step field so that the user always types a
// fresh amount; m_nStep keeps its value until the next pull.
void CDorvantaDlg::OnEnterDifference() {
    if (m_bInEnterDifference) return;  // moving the focus here reports it again
    m_bInEnterDifference = true;
    SetFocusTo(IDC_STEP);
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_STEP))) edit->setText(QString());
    m_bInEnterDifference = false;
}

void CDorvantaDlg::OnCrossBox() { UpdateData(TRUE); }
