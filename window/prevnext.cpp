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
    const dorvanta::TravelOutcome out = dorvanta::TravelInTime(
        {m_dtPicker1, m_dtPicker2, m_nStep, *unit, dorvanta::CalendarsOfIndex(m_nCalendar),
         m_bCross == 1, m_aSkipDay, bForward, m_bHolidays == 1 ? &Holidays() : nullptr});
    if (!out.fitsRange) {
        ShowRangeWarning();
        return;
    }
    // A refused date keeps its value; the other one may still have moved.
    for (int i = 0; i < out.refusedDates; ++i) ShowRangeWarning();
    if (out.first) m_dtMonth1 = m_dtPicker1 = *out.first;
    if (out.second) m_dtMonth2 = m_dtPicker2 = *out.second;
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
