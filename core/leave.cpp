#include "core/leave.h"

#include <chrono>

namespace dorvanta {

namespace {

namespace chr = std::chrono;
using chr::sys_days;
constexpr chr::days kOneDay{1};

// The next day and its weekday. Not std::chrono::weekday's ++: GCC may
// compile its modulo to a division where it judges the code cold, as it
// does the day-by-day walk of a leave with a holiday in it, which then
// costs half as much again.
void Advance(sys_days& day, chr::weekday& wd) noexcept {
    day += kOneDay;
    const unsigned c = wd.c_encoding();
    wd = chr::weekday{c == 6 ? 0u : c + 1};
}

int HalfDayHalves(HalfDayCost cost) noexcept {
    switch (cost) {
        case HalfDayCost::Free:
            return 0;
        case HalfDayCost::Half:
            return 1;
        case HalfDayCost::Whole:
            break;
    }
    return 2;
}

// The charge of a day whose weekday the caller knows: a walk over days
// steps the weekday along instead of dividing for it every day.
[[gnu::always_inline]] inline int Charge(sys_days day, std::chrono::weekday wd,
                                         const LeaveRules& rules,
                                         const LegalCalendar& calendar) noexcept {
    if (rules.companyDays != nullptr && rules.companyDays->Contains(day)) return 0;
    const bool rest = rules.restDays.Skips(wd);
    const bool whole = calendar.IsWholeHoliday(day);
    const bool half = !whole && calendar.IsHalfDay(day);
    if (!rules.civilServant) {
        if (rest || whole) return 0;
        return half ? HalfDayHalves(rules.halfDay) : 2;
    }
    // A civil servant's weekend is charged, and a holiday on it unless the
    // option says otherwise.
    if (rest && !rules.weekendHolidaysFree) return 2;
    if (whole) return 0;
    return half ? HalfDayHalves(rules.halfDay) : 2;
}

}  // namespace

int LeaveDayCharge(sys_days day, const LeaveRules& rules, const LegalCalendar& calendar) noexcept {
    return Charge(day, WeekdayOf(day), rules, calendar);
}

namespace {

[[gnu::always_inline]] inline bool Working(sys_days day, std::chrono::weekday wd,
                                           const LeaveRules& rules,
                                           const LegalCalendar& calendar) noexcept {
    if (rules.restDays.Skips(wd)) return false;
    if (calendar.IsWholeHoliday(day)) return false;
    if (rules.companyDays != nullptr && rules.companyDays->Contains(day)) return false;
    return !(calendar.IsHalfDay(day) && rules.halfDay == HalfDayCost::Free);
}

}  // namespace

bool IsLeaveWorkingDay(sys_days day, const LeaveRules& rules,
                       const LegalCalendar& calendar) noexcept {
    return Working(day, WeekdayOf(day), rules, calendar);
}

LeaveResult LeaveEnd(sys_days first, long long halves, const LeaveRules& rules,
                     const LegalCalendar& calendar) noexcept {
    LeaveResult r;
    r.last = first;
    long long charged = 0;
    sys_days day = first;
    if (!LegalCalendar::KnowsYear(day)) return {LeaveStatus::UnknownYears, day, day, 0, 0};
    std::chrono::weekday wd = WeekdayOf(day);
    // A week without a holiday costs the same every time: such weeks are
    // taken whole, and only the weeks with a holiday and the last days are
    // walked. The user's days are walked, as the list has no such bits.
    int weekHalves = 0;
    int lastOffset = 0;  // the week's last charged day, from its first
    for (int k = 0; k < 7; ++k) {
        if (rules.civilServant || !rules.restDays.Skips(wd + std::chrono::days{k})) {
            weekHalves += 2;
            lastOffset = k;
        }
    }
    if (rules.companyDays == nullptr && weekHalves > 0) {
        while (halves - charged >= weekHalves && !calendar.AnyHolidayIn(day, 7) &&
               LegalCalendar::KnowsYear(day + chr::days{6})) {
            charged += weekHalves;
            r.last = day + chr::days{lastOffset};
            day += chr::weeks{1};
        }
    }
    // The rest of a leave, at most a week, and the way back to work, at
    // most another, without a holiday or a day of the user's: the weekdays
    // alone decide.
    if (rules.companyDays == nullptr && weekHalves > 0 && !calendar.AnyHolidayIn(day, 14) &&
        LegalCalendar::KnowsYear(day + chr::days{13})) {
        for (; charged < halves; Advance(day, wd)) {
            if (!rules.civilServant && rules.restDays.Skips(wd)) continue;
            if (charged + 2 > halves) break;
            charged += 2;
            r.last = day;
        }
        r.chargedHalves = charged;
        r.leftOverHalves = halves - charged;
        day = r.last + kOneDay;
        wd = WeekdayOf(day);
        while (rules.restDays.Skips(wd)) Advance(day, wd);
        r.returnDay = day;
        return r;
    }
    for (; charged < halves; Advance(day, wd)) {
        if (!LegalCalendar::KnowsYear(day)) return {LeaveStatus::UnknownYears, day, day, 0, 0};
        const int cost = Charge(day, wd, rules, calendar);
        if (cost == 0) continue;
        // A whole day when only half of one is left: the half stays over.
        if (charged + cost > halves) break;
        charged += cost;
        r.last = day;
    }
    r.chargedHalves = charged;
    r.leftOverHalves = halves - charged;
    day = r.last + kOneDay;
    wd = WeekdayOf(day);
    for (; !Working(day, wd, rules, calendar); Advance(day, wd))
        if (!LegalCalendar::KnowsYear(day)) return {LeaveStatus::UnknownYears, day, day, 0, 0};
    if (!LegalCalendar::KnowsYear(day)) return {LeaveStatus::UnknownYears, day, day, 0, 0};
    r.returnDay = day;
    return r;
}

LeaveCharge LeaveRangeCharge(sys_days first, sys_days last, const LeaveRules& rules,
                             const LegalCalendar& calendar) noexcept {
    if (!LegalCalendar::KnowsYear(first) || !LegalCalendar::KnowsYear(last))
        return {LeaveStatus::UnknownYears, 0};
    long long charged = 0;
    for (sys_days day = first; day <= last; day += kOneDay)
        charged += LeaveDayCharge(day, rules, calendar);
    return {LeaveStatus::Ok, charged};
}

}  // namespace dorvanta
