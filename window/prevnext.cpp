// "Zamanda Yolculuk": Previous and Next move the selected dates by the typed
// amount in the chosen unit, then show them and recalculate. The unit radio
// buttons, the step field's focus handlers and the cross box belong here too.
#include <QLineEdit>

#include "core/stepping.h"
#include "window/dorvantadlg.h"
#include "window/resource.h"

namespace {

struct Unit {
    int radioId;
    const char* word;
};
// By m_nInterval: 0 day, 1 week, 2 month, 3 year.
constexpr Unit kUnits[] = {
    {IDC_UNIT_DAY, "Gün"},
    {IDC_UNIT_WEEK, "Hafta"},
    {IDC_UNIT_MONTH, "Ay"},
    {IDC_UNIT_YEAR, "Yıl"},
};

// One date moved by the core's step: day and week steps keep its time of
// day, month and year steps land at midnight. False, with the date kept,
// when the step is refused. A date that is not valid (a picker left
// without one) has no day to move and stays as it is.
bool MoveDate(COleDateTime& dt, int amount, dorvanta::StepUnit unit,
              dorvanta::StepDirection direction, const dorvanta::DayFilter& filter) {
    if (dt.GetStatus() != COleDateTime::valid) return true;
    const std::chrono::sys_days from = dorvanta::DayOfDate(dt);
    const std::optional<std::chrono::sys_days> to =
        dorvanta::Step(from, amount, unit, direction, filter);
    if (!to) return false;
    if (unit == dorvanta::StepUnit::Month || unit == dorvanta::StepUnit::Year)
        dt = dorvanta::AtMidnight(*to);
    else
        dt += COleDateTimeSpan(static_cast<long>((*to - from).count()), 0, 0, 0);
    return true;
}

}  // namespace

void CDorvantaDlg::ShowRangeWarning() {
    m_strMessage = QString::fromStdString(dorvanta::RangeWarning());
    AfxMessageBox(m_strMessage);
}

void CDorvantaDlg::TravelInTime(bool bForward) {
    CheckStepField();
    SetFocusTo(bForward ? IDC_NEXT : IDC_PREVIOUS);
    m_nSkipCount = m_aSkipDay.SkippedCount();
    m_nDayCount = m_nStep;

    // The radio buttons always hold a unit; an index none has moves nothing.
    const std::optional<dorvanta::StepUnit> unit = dorvanta::StepUnitOfIndex(m_nInterval);
    if (!unit) return;
    const dorvanta::StepDirection direction =
        bForward ? dorvanta::StepDirection::Forward : dorvanta::StepDirection::Back;
    // Measured from the later date, the first when they are equal; with its
    // time of day, which leaves a part day that is no room.
    const COleDateTime& later = m_dtPicker2 > m_dtPicker1 ? m_dtPicker2 : m_dtPicker1;
    if (!dorvanta::StepFitsRange(dorvanta::MomentOfDate(later), m_nStep, direction, m_aSkipDay)) {
        ShowRangeWarning();
        return;
    }

    m_dtFirst = m_dtPicker1;
    m_dtSecond = m_dtPicker2;
    const dorvanta::DayFilter filter = Filter();
    const Calendars calendars = CalendarsOfIndex(m_nCalendar);
    // Each date moves on its own: a refused one keeps its value with a
    // warning of its own, and the other may still move.
    if (calendars == Calendars::First || calendars == Calendars::Both)
        if (!MoveDate(m_dtFirst, m_nStep, *unit, direction, filter)) ShowRangeWarning();
    if (calendars == Calendars::Second || calendars == Calendars::Both)
        if (!MoveDate(m_dtSecond, m_nStep, *unit, direction, filter)) ShowRangeWarning();

    // The cross box shows a single moved date in the other calendar, whose
    // own calendar keeps the starting date; with both moving, each stays in
    // its own calendar.
    if (m_bCross != 1 || calendars == Calendars::Both) {
        m_dtMonth1 = m_dtPicker1 = m_dtFirst;
        m_dtMonth2 = m_dtPicker2 = m_dtSecond;
    } else if (calendars == Calendars::First) {
        m_dtMonth2 = m_dtPicker2 = m_dtFirst;
    } else if (calendars == Calendars::Second) {
        m_dtMonth1 = m_dtPicker1 = m_dtSecond;
    }
    m_dtFirst = m_dtPicker1;
    m_dtSecond = m_dtPicker2;

    UpdateData(FALSE);
    UpdateDayOfYear1();
    UpdateDayOfYear2();
    Calculate();
}

// A click on a unit's radio button.
void CDorvantaDlg::OnIntervalUnit(int nInterval) {
    m_strUnit = QString::fromUtf8(kUnits[nInterval].word);
    m_stcUnit.SetWindowText(m_strUnit);
    UpdateData(TRUE);
    if (m_nInterval != nInterval) {
        m_nInterval = nInterval;
        UpdateData(FALSE);
    }
}

// A unit's menu command or key.
void CDorvantaDlg::OnSelectIntervalUnit(int nInterval) {
    CheckStepField();
    SetFocusTo(kUnits[nInterval].radioId);
    m_strUnit = QString::fromUtf8(kUnits[nInterval].word);
    m_stcUnit.SetWindowText(m_strUnit);
    if (m_nInterval != nInterval) {
        m_nInterval = nInterval;
        UpdateData(FALSE);
    }
}

// Leaving the step field: an empty field means 0, anything else is read.
// After an unreadable amount the focus comes back to the field, whose focus
// handler empties it for a fresh amount.
void CDorvantaDlg::CheckStepField() {
    if (m_bInStepCheck) return;  // the failed pull's focus move must not check again
    m_bInStepCheck = true;
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(IDC_STEP));
    if (edit && edit->text().isEmpty()) {
        m_nStep = 0;
        UpdateData(FALSE);
    }
    UpdateData(TRUE);
    m_bInStepCheck = false;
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
