// Moving one date by whole months or years. The arithmetic is done on a
// month or year count in one step rather than one repetition per month, in
// 64 bits so that no amount a user can type overflows.
#include "calc/dorvantadlg.h"
#include "date/calendar.h"
#include "nav/stepping.h"

namespace dorvanta {

namespace {

long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

StepOutcome Clamped(long long year, int month, int day) {
    const int y = static_cast<int>(year);
    const int last = MonthLength(y, month);
    return {true, y, month, day > last ? last : day};
}

}  // namespace

StepOutcome StepMonths(int year, int month, int day, long long count) {
    if (count < 0) count = 0;  // a count of 0 or less moves nothing
    const long long total = static_cast<long long>(year) * 12 + (month - 1) + count;
    const long long y = FloorDiv(total, 12);
    if (y >= kLastMonthStepYear + 1) return {false, 0, 0, 0};
    return Clamped(y, static_cast<int>(total - y * 12) + 1, day);
}

StepOutcome StepMonthsBack(int year, int month, int day, long long count) {
    if (count < 0) count = 0;
    const long long total = static_cast<long long>(year) * 12 + (month - 1) - count;
    const long long y = FloorDiv(total, 12);
    if (y <= kFirstMonthStepYear - 1) return {false, 0, 0, 0};
    return Clamped(y, static_cast<int>(total - y * 12) + 1, day);
}

StepOutcome StepYears(int year, int month, int day, long long count) {
    if (count < 0) count = 0;
    const long long y = year + count;
    if (y > kLastYearStepYear) return {false, 0, 0, 0};
    return Clamped(y, month, day);
}

StepOutcome StepYearsBack(int year, int month, int day, long long count) {
    if (count < 0) count = 0;
    const long long y = year - count;
    if (y < kFirstYearStepYear) return {false, 0, 0, 0};
    return Clamped(y, month, day);
}

long long StepUnskippedDays(long long day, long long count, int direction, const int skip[8]) noexcept {
    if (count <= 0) return day;
    int counted = 0;
    for (int d = 1; d <= 7; ++d) counted += skip[d] == 1 ? 0 : 1;
    if (counted == 0) return day;
    // Any seven days in a row hold each weekday once, so whole weeks are
    // jumped at once and only the last, partial week is walked.
    const long long weeks = (count - 1) / counted;
    day += direction * 7 * weeks;
    long long left = count - weeks * counted;
    while (left > 0) {
        day += direction;
        if (skip[WeekdayOfDayNumber(day)] != 1) --left;
    }
    return day;
}

}  // namespace dorvanta

void CDorvantaDlg::ShowRangeWarning() {
    m_strMessage = QStringLiteral("Tarih 1752 ile 9999 arasında değil.");
    AfxMessageBox(m_strMessage);
}

// Takes year, month and day of the date into the scratch fields and steps
// them: an accepted date goes to m_dtStepResult at midnight, a refused one
// leaves it alone and warns once.
using StepFn = dorvanta::StepOutcome (*)(int, int, int, long long);

static BOOL StepDate(CDorvantaDlg& dlg, const COleDateTime& dt, StepFn step) {
    dlg.m_nYear1 = dt.GetYear();
    dlg.m_nMonth1 = dt.GetMonth();
    dlg.m_nDay1 = dt.GetDay();
    const dorvanta::StepOutcome out = step(dlg.m_nYear1, dlg.m_nMonth1, dlg.m_nDay1, dlg.m_nDayCount);
    if (!out.accepted) {
        dlg.ShowRangeWarning();
        return FALSE;
    }
    dlg.m_nYear1 = out.year;
    dlg.m_nMonth1 = out.month;
    dlg.m_nDay1 = out.day;
    dlg.m_dtStepResult.SetDate(out.year, out.month, out.day);
    return TRUE;
}

BOOL CDorvantaDlg::AddMonths(COleDateTime dt) { return StepDate(*this, dt, dorvanta::StepMonths); }
BOOL CDorvantaDlg::SubtractMonths(COleDateTime dt) { return StepDate(*this, dt, dorvanta::StepMonthsBack); }
BOOL CDorvantaDlg::AddYears(COleDateTime dt) { return StepDate(*this, dt, dorvanta::StepYears); }
BOOL CDorvantaDlg::SubtractYears(COleDateTime dt) { return StepDate(*this, dt, dorvanta::StepYearsBack); }
