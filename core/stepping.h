#pragma once

// Moving a day by days, weeks, months or years, within the days and years
// the window's "Zamanda Yolculuk" accepts, and the range check that command
// makes before it moves anything. Which dates a command moves and where
// they are shown belongs to the window (window/prevnext.cpp); the command
// line moves its one day with the same two functions. Nothing here
// overflows for any int amount.
//
// Adding a month to 31 January: the day is clamped to the length of the
// month reached, so 31 January 2023 + 1 month is 28 February 2023 and
// 31 January 2024 + 1 month is 29 February 2024; one more month from there
// gives 29 March, not 31 March, since each command starts from the date shown.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "core/calendar.h"
#include "core/holidays.h"
#include "core/weekdays.h"

namespace dorvanta {

// Years a step may reach: month steps refuse 9999 and 1752, year steps
// refuse only beyond 9999 and below 1752.
inline constexpr int kLastYearStepYear = kLastDateYear;
inline constexpr int kFirstYearStepYear = 1752;
inline constexpr int kLastMonthStepYear = kLastYearStepYear - 1;
inline constexpr int kFirstMonthStepYear = kFirstYearStepYear + 1;

// The warning of a refused move: "Tarih 1752 ile 9999 arasında değil.", in
// the window's box and on the command line alike.
std::string RangeWarning();

// Day and week steps keep days between these two.
inline constexpr std::chrono::sys_days kLowerLimit{std::chrono::year{kFirstYearStepYear} /
                                                   std::chrono::October / 1};
inline constexpr std::chrono::sys_days kUpperLimit{std::chrono::year{kLastYearStepYear} /
                                                   std::chrono::December / 31};

// The step units, as the window's radio buttons number them.
enum class StepUnit { Day = 0, Week = 1, Month = 2, Year = 3 };

// A radio button's index as a unit; empty for an index no button has.
constexpr std::optional<StepUnit> StepUnitOfIndex(int index) noexcept {
    if (index < 0 || index > static_cast<int>(StepUnit::Year)) return std::nullopt;
    return static_cast<StepUnit>(index);
}

// Next moves forward, Previous back.
enum class StepDirection : std::int8_t { Back = -1, Forward = 1 };

// `from` moved by `amount` units in `direction`; empty when the step is
// refused, which the caller reports with RangeWarning().
//  - Day: `amount` days that `filter` does not leave out, passing over those
//    it does and landing on one it does not. Without a filter (or with an
//    empty one) these are calendar days and a negative amount moves the
//    other way; with one, an amount of 0 or less moves nothing, and a
//    filter that skips every weekday has no day to reach and stays, never
//    refused.
//  - Week: 7 × `amount` calendar days, whatever the filter.
//    Day and week steps are refused when the day reached lies outside
//    kLowerLimit..kUpperLimit, the start too when nothing moved.
//  - Month, Year: the day of the month clamped to the month reached; an
//    amount of 0 or less moves nothing. Refused when the year reached lies
//    beyond the years of the direction (forward: months up to
//    kLastMonthStepYear, years up to kLastYearStepYear; back: months from
//    kFirstMonthStepYear, years from kFirstYearStepYear); the year is tested
//    even when nothing moved, and only at the end the step moves toward.
std::optional<std::chrono::sys_days> Step(std::chrono::sys_days from, int amount, StepUnit unit,
                                          StepDirection direction,
                                          const DayFilter& filter = DayFilter()) noexcept;

// The range check a command makes before it moves anything, from `later`,
// the later of the dates it starts from (a moment: its time of day leaves a
// part day that is not counted): the amount as typed, in its own unit,
// against the whole days of room up to kUpperLimit (forward) or, back,
// against the whole weeks of room down to kLowerLimit times the weekdays
// `skip` counts. So a number of weeks, months or years is compared with a
// number of days, and back with every weekday skipped nothing fits; Step
// still holds each day within its limits.
bool StepFitsRange(std::chrono::sys_seconds later, int amount, StepDirection direction,
                   WeekdaySet skip) noexcept;

// The day reached from `day` after `count` days whose weekday is not
// skipped, moving forward (direction +1) or back (-1) and passing over
// skipped days; it always lands on a day that is not skipped. At least one
// weekday must be counted. A count of 0 or less stays at `day`.
std::chrono::sys_days StepUnskippedDays(std::chrono::sys_days day, long long count, int direction,
                                        WeekdaySet skip) noexcept;

}  // namespace dorvanta
