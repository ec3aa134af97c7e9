// The "Gün Atla" boxes, the presets of "Dahil Et", "Hesapla" and
// "Otomatik Hesapla".
#include "window/dorvantadlg.h"

namespace {

// The seven weekday flags and the weekday each box leaves out.
struct WeekdayBox {
    int CDorvantaDlg::*flag;
    std::chrono::weekday day;
};
constexpr WeekdayBox kWeekdayBoxes[] = {
    {&CDorvantaDlg::m_bMonday, std::chrono::Monday},
    {&CDorvantaDlg::m_bTuesday, std::chrono::Tuesday},
    {&CDorvantaDlg::m_bWednesday, std::chrono::Wednesday},
    {&CDorvantaDlg::m_bThursday, std::chrono::Thursday},
    {&CDorvantaDlg::m_bFriday, std::chrono::Friday},
    {&CDorvantaDlg::m_bSaturday, std::chrono::Saturday},
    {&CDorvantaDlg::m_bSunday, std::chrono::Sunday},
};

}  // namespace

// The box's flag is pulled before it is used.
void CDorvantaDlg::OnSkipDay(std::chrono::weekday day) {
    UpdateData(TRUE);
    for (const WeekdayBox& box : kWeekdayBoxes)
        if (box.day == day) m_aSkipDay.Set(day, this->*box.flag == 1);
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::ApplyPreset(dorvanta::WeekdaySet skip) {
    for (const WeekdayBox& box : kWeekdayBoxes) this->*box.flag = skip.Skips(box.day) ? 1 : 0;
    UpdateData(FALSE);
    m_aSkipDay = skip;
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::OnIncludeWorkdays() {
    UpdateData(TRUE);
    ApplyPreset(dorvanta::kWorkdaysOnly);
}

void CDorvantaDlg::OnIncludeWeekend() {
    UpdateData(TRUE);
    ApplyPreset(dorvanta::kWeekendOnly);
}

// Deliberately no pull: the boxes are set from the members as they stand.
void CDorvantaDlg::OnIncludeAll() { ApplyPreset(dorvanta::kEveryDay); }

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
