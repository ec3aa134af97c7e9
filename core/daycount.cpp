#include "core/daycount.h"

#include <algorithm>
#include <cstdlib>

#include "core/calendar.h"

namespace dorvanta {

using std::chrono::sys_days;

long long CountUnskippedDays(sys_days first, sys_days last, WeekdaySet skip) noexcept {
    if (last <= first) return 0;
    const auto span = static_cast<unsigned long long>((last - first).count());
    const unsigned long long weeks = span / 7;
    const auto rest = static_cast<unsigned>(span - weeks * 7);
    // Any seven days in a row hold each weekday once. The days after the
    // whole weeks are the bits of the counted weekdays from the first day's
    // weekday on, in a pattern doubled so that a shift never runs out.
    const unsigned counted = skip.CountedBits();
    const unsigned fromFirst = (counted | counted << 7) >> WeekdayOf(first).c_encoding();
    const unsigned leftover = fromFirst & ((1u << rest) - 1);
    return static_cast<long long>(weeks * weekbits::kCount[counted] + weekbits::kCount[leftover]);
}

long long PlainDayCount(sys_days day1, sys_days day2) noexcept {
    return std::llabs((day2 - day1).count());
}

DayRows MakeDayRows(long long plain, long long counted, const DayFilter& filter) noexcept {
    DayRows rows;
    rows.weeks = static_cast<int>(plain / 7);
    if (filter.Empty()) {
        rows.totalDays = static_cast<int>(plain);
        rows.weekRest = static_cast<int>(plain % 7);
    } else {
        const int perWeek = filter.Skip().CountedPerWeek();
        rows.totalDays = static_cast<int>(counted);
        if (perWeek > 0 && counted >= 0) {
            // Divided by a constant of its own branch, not by a 64-bit division.
            const auto weeks = DivideByWeekdays(static_cast<unsigned long long>(counted), perWeek);
            rows.weekRest = static_cast<int>(counted - perWeek * static_cast<long long>(weeks));
        } else {
            rows.weekRest = perWeek > 0 ? static_cast<int>(counted % perWeek) : 0;
        }
    }
    return rows;
}

namespace {

// The breakdown of two days in order, with their civil dates.
Breakdown BreakDownOrdered(sys_days earlierDay, std::chrono::year_month_day e, sys_days laterDay,
                           std::chrono::year_month_day l, const DayFilter& filter) noexcept {
    const int ye = static_cast<int>(e.year()), yl = static_cast<int>(l.year());
    const int me = static_cast<int>(static_cast<unsigned>(e.month()));
    const int ml = static_cast<int>(static_cast<unsigned>(l.month()));
    const int de = static_cast<int>(static_cast<unsigned>(e.day()));
    const int dl = static_cast<int>(static_cast<unsigned>(l.day()));

    Breakdown out;
    out.years = yl - ye;
    out.months = ml - me;
    if (out.months < 0) {
        out.months += 12;
        --out.years;
    }
    sys_days anchor = laterDay;  // the remaining days lie just before it
    if (dl < de) {
        out.days = MonthLength(ye, me) - de + dl;
        anchor = earlierDay;
        if (--out.months < 0) {
            out.months += 12;
            --out.years;
        }
    } else {
        out.days = dl - de;
    }
    if (!filter.Empty())
        out.days = static_cast<int>(filter.Count(anchor - std::chrono::days{out.days}, anchor));
    return out;
}

// The rows, the breakdown and the days of the year, the filtered count given.
Difference Assemble(sys_days day1, std::chrono::year_month_day ymd1, sys_days day2,
                    std::chrono::year_month_day ymd2, long long counted,
                    const DayFilter& filter) noexcept {
    const Breakdown breakdown = day1 <= day2 ? BreakDownOrdered(day1, ymd1, day2, ymd2, filter)
                                             : BreakDownOrdered(day2, ymd2, day1, ymd1, filter);
    return {MakeDayRows(PlainDayCount(day1, day2), counted, filter), breakdown, DayOfYear(ymd1),
            DayOfYear(ymd2)};
}

}  // namespace

Breakdown BreakDown(sys_days day1, sys_days day2, const DayFilter& filter) noexcept {
    const sys_days earlierDay = std::min(day1, day2);
    const sys_days laterDay = std::max(day1, day2);
    return BreakDownOrdered(earlierDay, std::chrono::year_month_day{earlierDay}, laterDay,
                            std::chrono::year_month_day{laterDay}, filter);
}

Difference Diff(sys_days day1, sys_days day2, const DayFilter& filter) noexcept {
    return Diff(day1, std::chrono::year_month_day{day1}, day2, std::chrono::year_month_day{day2},
                filter);
}

Difference Diff(sys_days day1, std::chrono::year_month_day ymd1, sys_days day2,
                std::chrono::year_month_day ymd2, const DayFilter& filter) noexcept {
    const long long counted = filter.Empty()
                                  ? PlainDayCount(day1, day2)
                                  : filter.Count(std::min(day1, day2), std::max(day1, day2));
    return Assemble(day1, ymd1, day2, ymd2, counted, filter);
}

Difference Diff(sys_days day1, sys_days day2, const DayFilter& filter,
                const CountProgress& progress) {
    if (filter.Empty() || progress.chunk <= 0 || !progress.step) return Diff(day1, day2, filter);
    const sys_days earlier = std::min(day1, day2);
    sys_days day = std::max(day1, day2);
    const std::chrono::days chunk{progress.chunk};
    long long counted = 0;
    while (day - earlier >= chunk) {
        counted += filter.Count(day - chunk, day);
        day -= chunk;
        progress.step();
    }
    counted += filter.Count(earlier, day);
    return Assemble(day1, std::chrono::year_month_day{day1}, day2,
                    std::chrono::year_month_day{day2}, counted, filter);
}

}  // namespace dorvanta
