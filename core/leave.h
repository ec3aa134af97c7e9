#pragma once

// Annual leave as Turkish law charges it: the last leave day, the day back
// at work and the days charged, for a worker (İş Kanunu md. 53-56) or a
// civil servant (Devlet Memurları Kanunu md. 102-103). Amounts are kept in
// half days, so 13.5 days is 27.
//
// A worker is charged for the workplace's working days only: the weekly
// rest days and the official whole-day holidays inside the leave are not
// charged (İş Kanunu md. 56/5). Whether Saturday is a working day depends on
// the workplace; the Court of Cassation charges it unless the contract makes
// it a rest day. A civil servant is charged in calendar days, weekends
// included, except the official holidays on working days and, by the
// Ombudsman's 2025 recommendation, optionally those on a weekend too. A
// half day (28 October, a feast's eve) costs half a day, a whole day or
// nothing, as the workplace decides. Days off from the user's own list are
// never charged.

#include <chrono>

#include "core/legaldays.h"
#include "core/weekdays.h"

namespace dorvanta {

enum class HalfDayCost : std::uint8_t { Free, Half, Whole };

struct LeaveRules {
    // The workplace's rest days; Sunday alone is a Monday-Saturday week.
    WeekdaySet restDays{std::chrono::Sunday};
    HalfDayCost halfDay = HalfDayCost::Half;
    bool civilServant = false;
    // Civil servants: a holiday on a rest day is not charged either.
    bool weekendHolidaysFree = false;
    // Days off beyond the official holidays (the user's list); none when null.
    const HolidaySet* companyDays = nullptr;
};

// What one day costs, in half days: 0, 1 or 2.
int LeaveDayCharge(std::chrono::sys_days day, const LeaveRules& rules,
                   const LegalCalendar& calendar = LegalCalendar::Official()) noexcept;

// A day on which the employee is expected at work: a working day of the
// week that is no holiday, a half day unless it costs nothing.
bool IsLeaveWorkingDay(std::chrono::sys_days day, const LeaveRules& rules,
                       const LegalCalendar& calendar = LegalCalendar::Official()) noexcept;

enum class LeaveStatus : std::uint8_t {
    Ok,
    // A day the leave needs lies outside 1936-2032, whose holidays are known.
    UnknownYears,
};

struct LeaveResult {
    LeaveStatus status = LeaveStatus::Ok;
    std::chrono::sys_days last{};       // the last day charged
    std::chrono::sys_days returnDay{};  // the first working day after it
    long long chargedHalves = 0;
    // Half a day that the days ahead cannot take: a whole day would cost
    // more than is left, so the leave ends before it.
    long long leftOverHalves = 0;
};

// A leave of `halves` half days (2 or more) from `first`, which is counted
// if it is charged at all. The rest days must leave at least one working
// day in the week.
LeaveResult LeaveEnd(std::chrono::sys_days first, long long halves, const LeaveRules& rules,
                     const LegalCalendar& calendar = LegalCalendar::Official()) noexcept;

struct LeaveCharge {
    LeaveStatus status = LeaveStatus::Ok;
    long long chargedHalves = 0;
};

// The half days that the leave from `first` to `last`, both included, costs.
LeaveCharge LeaveRangeCharge(std::chrono::sys_days first, std::chrono::sys_days last,
                             const LeaveRules& rules,
                             const LegalCalendar& calendar = LegalCalendar::Official()) noexcept;

}  // namespace dorvanta
