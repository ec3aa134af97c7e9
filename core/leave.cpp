#include "core/leave.h"

namespace dorvanta {

namespace {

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

}  // namespace

int LeaveDayCharge(long long day, const LeaveRules& rules, const LegalCalendar& calendar) noexcept {
    if (rules.companyDays != nullptr && rules.companyDays->Contains(day)) return 0;
    const bool rest = rules.restDays.Skips(WeekdayOf(day));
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

bool IsLeaveWorkingDay(long long day, const LeaveRules& rules,
                       const LegalCalendar& calendar) noexcept {
    if (rules.restDays.Skips(WeekdayOf(day))) return false;
    if (calendar.IsWholeHoliday(day)) return false;
    if (rules.companyDays != nullptr && rules.companyDays->Contains(day)) return false;
    return !(calendar.IsHalfDay(day) && rules.halfDay == HalfDayCost::Free);
}

LeaveResult LeaveEnd(long long first, long long halves, const LeaveRules& rules,
                     const LegalCalendar& calendar) noexcept {
    LeaveResult r;
    r.last = first;
    long long charged = 0;
    long long day = first;
    for (;; ++day) {
        if (!LegalCalendar::KnowsYear(day)) return {LeaveStatus::UnknownYears, day, day, 0, 0};
        const int cost = LeaveDayCharge(day, rules, calendar);
        if (cost == 0) continue;
        // A whole day when only half of one is left: the half stays over.
        if (charged + cost > halves) break;
        charged += cost;
        r.last = day;
        if (charged == halves) break;
    }
    r.chargedHalves = charged;
    r.leftOverHalves = halves - charged;
    day = r.last + 1;
    while (!IsLeaveWorkingDay(day, rules, calendar)) {
        if (!LegalCalendar::KnowsYear(day)) return {LeaveStatus::UnknownYears, day, day, 0, 0};
        ++day;
    }
    if (!LegalCalendar::KnowsYear(day)) return {LeaveStatus::UnknownYears, day, day, 0, 0};
    r.returnDay = day;
    return r;
}

LeaveCharge LeaveRangeCharge(long long first, long long last, const LeaveRules& rules,
                             const LegalCalendar& calendar) noexcept {
    if (!LegalCalendar::KnowsYear(first) || !LegalCalendar::KnowsYear(last))
        return {LeaveStatus::UnknownYears, 0};
    long long charged = 0;
    for (long long day = first; day <= last; ++day) charged += LeaveDayCharge(day, rules, calendar);
    return {LeaveStatus::Ok, charged};
}

}  // namespace dorvanta
