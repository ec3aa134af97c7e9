#include "calc/dorvantadlg.h"

namespace {
// m_aSkipDay entries, by day of week: 1 Sunday .. 7 Saturday.
enum Weekday { kSunday = 1, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };
}  // namespace

void CDorvantaDlg::OnSkipDay(int flag, int weekday) {
    m_aSkipDay[weekday] = flag == 1 ? 1 : 0;
    if (m_bAutoCalc == 1) Calculate();
}

// Each box handler pulls first, so its flag is read before it is used.
void CDorvantaDlg::OnSkipMonday() { UpdateData(TRUE); OnSkipDay(m_bMonday, kMonday); }
void CDorvantaDlg::OnSkipTuesday() { UpdateData(TRUE); OnSkipDay(m_bTuesday, kTuesday); }
void CDorvantaDlg::OnSkipWednesday() { UpdateData(TRUE); OnSkipDay(m_bWednesday, kWednesday); }
void CDorvantaDlg::OnSkipThursday() { UpdateData(TRUE); OnSkipDay(m_bThursday, kThursday); }
void CDorvantaDlg::OnSkipFriday() { UpdateData(TRUE); OnSkipDay(m_bFriday, kFriday); }
void CDorvantaDlg::OnSkipSaturday() { UpdateData(TRUE); OnSkipDay(m_bSaturday, kSaturday); }
void CDorvantaDlg::OnSkipSunday() { UpdateData(TRUE); OnSkipDay(m_bSunday, kSunday); }

// skip is indexed by day of week like m_aSkipDay.
void CDorvantaDlg::ApplyPreset(const int (&skip)[8]) {
    m_bMonday = skip[kMonday];
    m_bTuesday = skip[kTuesday];
    m_bWednesday = skip[kWednesday];
    m_bThursday = skip[kThursday];
    m_bFriday = skip[kFriday];
    m_bSaturday = skip[kSaturday];
    m_bSunday = skip[kSunday];
    UpdateData(FALSE);
    for (int d = kSunday; d <= kSaturday; ++d) m_aSkipDay[d] = skip[d];
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::OnIncludeWorkdays() {
    UpdateData(TRUE);
    ApplyPreset({0, 1, 0, 0, 0, 0, 0, 1});
}

void CDorvantaDlg::OnIncludeWeekend() {
    UpdateData(TRUE);
    ApplyPreset({0, 0, 1, 1, 1, 1, 1, 0});
}

// Deliberately no pull: the boxes are set from the members as they stand.
void CDorvantaDlg::OnIncludeAll() { ApplyPreset({0, 0, 0, 0, 0, 0, 0, 0}); }

void CDorvantaDlg::OnCalculate() { Calculate(); }

void CDorvantaDlg::OnAutoCalc() {
    UpdateData(TRUE);
    if (m_bAutoCalc == 1) {
        m_btnCalc.ShowWindow(SW_HIDE);
        Calculate();
    } else {
        m_btnCalc.ShowWindow(SW_SHOW);
    }
}
