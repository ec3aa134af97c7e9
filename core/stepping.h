#pragma once

// Moving dates: month and year steps of a civil date, day steps that pass
// over skipped weekdays, and the whole "Zamanda Yolculuk" command (range
// check, moves, limits) as one function of its inputs. Nothing here
// overflows for any int amount.
//
// Adding a month to 31 January: the day is clamped to the length of the
// month reached, so 31 January 2023 + 1 month is 28 February 2023 and
// 31 January 2024 + 1 month is 29 February 2024; one more month from there
// gives 29 March, not 31 March, since each command starts from the date shown.

#include <chrono>
#include <optional>
#include <string>

#include "core/holidays.h"
#include "core/oledatetime.h"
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

// Day and week steps keep dates between these two days.
inline constexpr std::chrono::year_month_day kLowerLimit{std::chrono::year{kFirstYearStepYear},
                                                         std::chrono::October, std::chrono::day{1}};
inline constexpr std::chrono::year_month_day kUpperLimit{
    std::chrono::year{kLastYearStepYear}, std::chrono::December, std::chrono::day{31}};

// Forward and back by count months or years, the day clamped to the length of
// the month reached; empty when the year reached is refused. A count of 0 or
// less moves nothing, but the year test still runs.
std::optional<std::chrono::year_month_day> AddMonths(std::chrono::year_month_day from,
                                                     long long count) noexcept;
std::optional<std::chrono::year_month_day> SubtractMonths(std::chrono::year_month_day from,
                                                          long long count) noexcept;
std::optional<std::chrono::year_month_day> AddYears(std::chrono::year_month_day from,
                                                    long long count) noexcept;
std::optional<std::chrono::year_month_day> SubtractYears(std::chrono::year_month_day from,
                                                         long long count) noexcept;

// The day number reached from `day` after `count` days whose weekday is not
// skipped, moving forward (direction +1) or back (-1) and passing over
// skipped days; it always lands on a day that is not skipped. At least one
// weekday must be counted. A count of 0 or less stays at `day`.
long long StepUnskippedDays(long long day, long long count, int direction,
                            WeekdaySet skip) noexcept;

// The step units, as the window's radio buttons number them.
enum class StepUnit { Day = 0, Week = 1, Month = 2, Year = 3 };
// Which calendars move, as the window's radio buttons number them.
enum class Calendars { First = 0, Second = 1, Both = 2, None = 3 };

// A radio button's index as a unit; empty for an index no button has.
constexpr std::optional<StepUnit> StepUnitOfIndex(int index) noexcept {
    if (index < 0 || index > static_cast<int>(StepUnit::Year)) return std::nullopt;
    return static_cast<StepUnit>(index);
}
// A radio button's index as the calendars to move; an index no button has
// moves none.
constexpr Calendars CalendarsOfIndex(int index) noexcept {
    return index >= 0 && index <= static_cast<int>(Calendars::Both) ? static_cast<Calendars>(index)
                                                                    : Calendars::None;
}

// The range check that comes before any move: the typed amount, in its own
// unit, against the room in days from the later of the two dates (the first
// when they are equal) to the upper limit (forward) or, back, against the
// whole weeks of room down to the lower limit times the counted weekdays.
bool StepFitsRange(const COleDateTime& first, const COleDateTime& second, int amount, bool forward,
                   WeekdaySet skip) noexcept;

struct TravelRequest {
    COleDateTime first;  // the two calendars' dates
    COleDateTime second;
    int amount = 0;  // as typed, in the unit
    StepUnit unit = StepUnit::Day;
    Calendars calendar = Calendars::First;
    bool cross = false;  // show a single moved date in the other calendar
    WeekdaySet skip;
    bool forward = true;
    // Holidays that day steps pass over too; none when null.
    const HolidaySet* holidays = nullptr;
};

struct TravelOutcome {
    // False when the range check refused the command: nothing moves.
    bool fitsRange = true;
    // Dates that the limits refused, each kept at its value; one warning each.
    int refusedDates = 0;
    // The dates to show in each calendar; empty where a calendar keeps its own.
    std::optional<COleDateTime> first;
    std::optional<COleDateTime> second;
};

// Previous (forward false) or Next: the range check, then each selected date
// moved by the amount (day steps pass over skipped weekdays and holidays; month and year
// steps clamp the day and start at midnight; day and week steps keep the
// time of day), then where each moved date is shown.
TravelOutcome TravelInTime(const TravelRequest& request) noexcept;

}  // namespace dorvanta
