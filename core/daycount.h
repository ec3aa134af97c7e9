#pragma once

// The differences the window shows for two calendar days: the day count with
// the weekday filter, whole weeks and the days left over, and the calendar
// breakdown into years, months and days. Plain functions of their inputs.

#include <chrono>
#include <functional>

#include "core/holidays.h"
#include "core/weekdays.h"

namespace dorvanta {

// Days in [first, last) whose weekday is not skipped; 0 when last <= first.
long long CountUnskippedDays(std::chrono::sys_days first, std::chrono::sys_days last,
                             WeekdaySet skip) noexcept;

// Calendar days between two days, whichever comes first; the later day is
// not counted, so the same day twice is 0.
long long PlainDayCount(std::chrono::sys_days day1, std::chrono::sys_days day2) noexcept;

// "Gün Farkı" and "Hafta Farkı". Without a filter: the plain count N, N / 7
// weeks and N mod 7 days. With one (skipped weekdays, holidays or both): the
// counted days F, still the whole weeks of N, and F mod the number of
// counted weekdays.
struct DayRows {
    int totalDays = 0;
    int weeks = 0;
    int weekRest = 0;
    friend bool operator==(const DayRows&, const DayRows&) = default;
};
DayRows MakeDayRows(long long plain, long long counted, const DayFilter& filter) noexcept;

// "Ay Farkı" and "Yıl Farkı". Whole months count from the earlier day's day
// of the month; when the later day's day of the month is smaller, one month
// is borrowed and the remaining days are counted against the earlier day's
// month: 20 March 2006 to 10 March 2007 is 11 months 21 days (31 - 20 + 10),
// 31 January 2007 to 1 March 2007 is 1 month 1 day. With a filter only the
// remaining days it does not leave out are counted; they are the days just
// before whichever of the two has the larger day of the month.
struct Breakdown {
    int years = 0;
    int months = 0;  // 0..11
    int days = 0;
    int TotalMonths() const noexcept { return years * 12 + months; }
    friend bool operator==(const Breakdown&, const Breakdown&) = default;
};
Breakdown BreakDown(std::chrono::sys_days day1, std::chrono::sys_days day2,
                    const DayFilter& filter) noexcept;

// Everything the results group and the two day-of-year labels show.
struct Difference {
    DayRows rows;
    Breakdown breakdown;
    int dayOfYear1 = 0;
    int dayOfYear2 = 0;
    friend bool operator==(const Difference&, const Difference&) = default;
};
Difference Diff(std::chrono::sys_days day1, std::chrono::sys_days day2,
                const DayFilter& filter) noexcept;
// The same for two days whose civil dates the caller holds already (the
// command line reads them): ymd1 and ymd2 must be the dates of day1 and day2.
Difference Diff(std::chrono::sys_days day1, std::chrono::year_month_day ymd1,
                std::chrono::sys_days day2, std::chrono::year_month_day ymd2,
                const DayFilter& filter) noexcept;
inline Difference Diff(std::chrono::sys_days day1, std::chrono::sys_days day2,
                       WeekdaySet skip) noexcept {
    return Diff(day1, day2, DayFilter(skip));
}

// A long filtered count that reports how far it has gone: the days are
// counted from the later day back in chunks of `chunk` days, and `step` is
// called after each whole chunk, as a progress bar steps once an interval.
// The result is the same as without it.
struct CountProgress {
    long long chunk = 0;  // 0: counted in one go
    std::function<void()> step;
};
Difference Diff(std::chrono::sys_days day1, std::chrono::sys_days day2, const DayFilter& filter,
                const CountProgress& progress);

}  // namespace dorvanta
