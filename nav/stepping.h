#pragma once

// Month and year steps of a civil date and the day steps that pass over
// skipped weekdays, as plain functions that tests and benchmarks call without
// a window. Nothing here overflows for any int amount.

namespace dorvanta {

// Years a step may reach: month steps refuse 9999 and 1752, year steps
// refuse only beyond 9999 and below 1752.
inline constexpr int kLastMonthStepYear = 9998;
inline constexpr int kFirstMonthStepYear = 1753;
inline constexpr int kLastYearStepYear = 9999;
inline constexpr int kFirstYearStepYear = 1752;

struct StepOutcome {
    bool accepted;
    int year, month, day;  // the clamped result when accepted
};

// Forward and back by count months or years; a count of 0 or less moves
// nothing, but the year test still runs. The day is clamped to the length of
// the result's month.
StepOutcome StepMonths(int year, int month, int day, long long count);
StepOutcome StepMonthsBack(int year, int month, int day, long long count);
StepOutcome StepYears(int year, int month, int day, long long count);
StepOutcome StepYearsBack(int year, int month, int day, long long count);

// The day number reached from `day` after `count` days whose weekday is not
// skipped, moving forward (direction +1) or back (-1) and passing over
// skipped days; it always lands on a day that is not skipped. skip[1..7] as
// in CountUnskippedDays; at least one weekday must be counted. A count of 0
// or less stays at `day`.
long long StepUnskippedDays(long long day, long long count, int direction, const int skip[8]) noexcept;

}  // namespace dorvanta
