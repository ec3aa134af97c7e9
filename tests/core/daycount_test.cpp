// The day count, the weeks row and the breakdown, against a literal
// day-by-day reading of the rules: a walk from the later date back to the
// earlier one, and the breakdown worked out separately for either order.
#include "core/daycount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "core/calendar.h"

namespace {

using namespace dorvanta;
namespace chr = std::chrono;

chr::sys_days Day(int y, unsigned m, unsigned d) { return chr::sys_days{chr::year{y} / m / d}; }

constexpr long long kFirstDay = -657434;  // 1 January 100
constexpr long long kLastDay = 2958465;   // 31 December 9999

// The walk: the later date steps back a day at a time to the earlier one,
// counting the days it reaches that are not skipped; the counter of the
// weeks row wraps at the number of counted weekdays.
struct Walked {
    long long counted = 0;
    int rest = 0;
};
Walked Walk(long long a, long long b, WeekdaySet skip) {
    Walked w;
    long long moving = std::max(a, b);
    const long long fixed = std::min(a, b);
    while (moving != fixed) {
        --moving;
        if (skip.Skips(chr::weekday{DayFromNumber(moving)})) continue;
        ++w.counted;
        if (++w.rest % skip.CountedPerWeek() == 0) w.rest = 0;
    }
    return w;
}

struct Ymd {
    int y, m, d;
};
Ymd Civil(long long n) {
    const chr::year_month_day c = CivilOfDayNumber(n);
    return {static_cast<int>(c.year()), static_cast<int>(static_cast<unsigned>(c.month())),
            static_cast<int>(static_cast<unsigned>(c.day()))};
}

// The breakdown with its two mirrored branches, as the window once ran it:
// differences of the second date's fields minus the first's, then the
// recount of the remaining days just before the date whose day of the month
// is the larger.
Breakdown Reference(long long first, long long second, WeekdaySet skip) {
    const Ymd a = Civil(first), b = Civil(second);
    int years = std::abs(a.y - b.y), months = b.m - a.m, days = 0;
    const int dayDiff = b.d - a.d;
    if (first < second) {
        if (months < 0) {
            months += 12;
            --years;
        }
        if (dayDiff < 0) {
            days = MonthLength(a.y, a.m) + b.d - a.d;
            --months;
        } else
            days = dayDiff;
        if (months == -1) {
            --years;
            months += 12;
        }
    } else if (first > second) {
        if (months < 0)
            months = -months;
        else if (months > 0) {
            months = 12 - months;
            --years;
        }
        if (dayDiff > 0) {
            days = MonthLength(b.y, b.m) + a.d - b.d;
            --months;
        } else
            days = -dayDiff;
        if (months == -1) {
            --years;
            months += 12;
        }
    }
    if (!skip.Empty()) {
        const long long anchor = dayDiff > 0 ? second : first;
        int counted = 0;
        if (dayDiff != 0)
            for (long long n = anchor - days; n < anchor; ++n)
                counted += skip.Skips(chr::weekday{DayFromNumber(n)}) ? 0 : 1;
        days = counted;
    }
    return {years, months, days};
}

Difference ReferenceDiff(long long first, long long second, WeekdaySet skip) {
    const long long plain = std::llabs(second - first);
    Difference d;
    d.breakdown = Reference(first, second, skip);
    d.dayOfYear1 = static_cast<int>(first - NumberOfDay(JanFirst(Civil(first).y))) + 1;
    d.dayOfYear2 = static_cast<int>(second - NumberOfDay(JanFirst(Civil(second).y))) + 1;
    d.rows.weeks = static_cast<int>(plain / 7);
    if (skip.Empty()) {
        d.rows.totalDays = static_cast<int>(plain);
        d.rows.weekRest = static_cast<int>(plain % 7);
    } else {
        const Walked w = Walk(first, second, skip);
        d.rows.totalDays = static_cast<int>(w.counted);
        d.rows.weekRest = w.rest;
    }
    return d;
}

std::string Describe(const Difference& d) {
    return "days " + std::to_string(d.rows.totalDays) + ", weeks " + std::to_string(d.rows.weeks) +
           "+" + std::to_string(d.rows.weekRest) + ", " + std::to_string(d.breakdown.years) + "y " +
           std::to_string(d.breakdown.months) + "m " + std::to_string(d.breakdown.days) + "d";
}

const WeekdaySet kNoSkip{};
const WeekdaySet kWeekend{chr::Saturday, chr::Sunday};
const WeekdaySet kSundays{chr::Sunday};
const WeekdaySet kSaturdays{chr::Saturday};
const WeekdaySet kAll{chr::Sunday,   chr::Monday, chr::Tuesday, chr::Wednesday,
                      chr::Thursday, chr::Friday, chr::Saturday};

TEST(Diff, known_spans_give_their_results_in_either_order) {
    struct Row {
        const char* name;
        chr::sys_days first, second;
        WeekdaySet skip;
        int totalDays, weeks, weekRest, years, months, days;
    };
    const Row rows[] = {
        {"equal dates", Day(2024, 5, 1), Day(2024, 5, 1), kNoSkip, 0, 0, 0, 0, 0, 0},
        {"equal dates filtered", Day(2024, 5, 1), Day(2024, 5, 1), kWeekend, 0, 0, 0, 0, 0, 0},
        {"leap year 2000", Day(2000, 1, 1), Day(2001, 1, 1), kNoSkip, 366, 52, 2, 1, 0, 0},
        {"century common year 1900", Day(1900, 1, 1), Day(1901, 1, 1), kNoSkip, 365, 52, 1, 1, 0,
         0},
        {"across two year ends", Day(1999, 12, 31), Day(2001, 1, 1), kNoSkip, 367, 52, 3, 1, 0, 1},
        {"31 January to 1 March", Day(2007, 1, 31), Day(2007, 3, 1), kNoSkip, 29, 4, 1, 0, 1, 1},
        {"borrow from the earlier month", Day(2006, 3, 20), Day(2007, 3, 10), kNoSkip, 355, 50, 5,
         0, 11, 21},
        {"whole years and months", Day(2007, 1, 15), Day(2009, 3, 15), kNoSkip, 790, 112, 6, 2, 2,
         0},
        {"February 2000", Day(2000, 2, 15), Day(2000, 3, 10), kNoSkip, 24, 3, 3, 0, 0, 24},
        {"February 1900", Day(1900, 2, 15), Day(1900, 3, 10), kNoSkip, 23, 3, 2, 0, 0, 23},
        // 1 January 2024 was a Monday.
        {"weekend skipped, Monday to Monday", Day(2024, 1, 1), Day(2024, 1, 8), kWeekend, 5, 1, 0,
         0, 0, 5},
        {"weekend skipped, counter wraps at five", Day(2024, 1, 1), Day(2024, 1, 6), kWeekend, 5, 0,
         0, 0, 0, 5},
        {"Sundays skipped, Monday to Thursday", Day(2024, 1, 1), Day(2024, 1, 4), kSundays, 3, 0, 3,
         0, 0, 3},
        {"Saturday counts when Sundays are skipped", Day(2024, 1, 6), Day(2024, 1, 7), kSundays, 1,
         0, 1, 0, 0, 1},
        {"Saturday skipped", Day(2024, 1, 6), Day(2024, 1, 7), kSaturdays, 0, 0, 0, 0, 0, 0},
        {"every weekday skipped", Day(2024, 1, 1), Day(2024, 3, 20), kAll, 0, 11, 0, 0, 2, 0},
        {"weekend skipped, remaining days after the months", Day(2007, 1, 10), Day(2007, 3, 15),
         kWeekend, 46, 9, 1, 0, 2, 3},
        {"weekend skipped, remaining days of a borrowed month", Day(2007, 1, 30), Day(2007, 3, 3),
         kWeekend, 24, 4, 4, 0, 1, 2},
    };
    for (const Row& r : rows) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (swapped ? " swapped" : ""));
            const Difference d =
                swapped ? Diff(r.second, r.first, r.skip) : Diff(r.first, r.second, r.skip);
            EXPECT_EQ(d.rows, (DayRows{r.totalDays, r.weeks, r.weekRest}));
            EXPECT_EQ(d.breakdown, (Breakdown{r.years, r.months, r.days}));
            EXPECT_EQ(d.breakdown.TotalMonths(), r.years * 12 + r.months);
        }
    }
}

TEST(Diff, agrees_with_the_day_by_day_rules_on_random_dates_and_filters) {
    std::mt19937_64 rng(20261216);
    std::uniform_int_distribution<long long> anyDay(kFirstDay, kLastDay);
    std::uniform_int_distribution<int> nearby(-800, 800);
    std::uniform_int_distribution<unsigned> anyMask(0, 127);
    for (int i = 0; i < 2000; ++i) {
        const long long a = anyDay(rng);
        // Most pairs lie close together, where the breakdown's borrowing
        // matters; the rest span the whole range.
        long long b = i % 40 == 0 ? anyDay(rng) : a + nearby(rng);
        b = std::clamp(b, kFirstDay, kLastDay);
        WeekdaySet skip;
        const unsigned mask = anyMask(rng);
        for (unsigned wd = 0; wd < 7; ++wd) skip.Set(chr::weekday{wd}, (mask >> wd & 1u) != 0);
        const chr::sys_days dayA = DayFromNumber(a), dayB = DayFromNumber(b);
        const Difference got = Diff(dayA, dayB, skip), want = ReferenceDiff(a, b, skip);
        ASSERT_EQ(got, want) << "from day " << a << " to " << b << ", mask " << mask << ": got "
                             << Describe(got) << ", want " << Describe(want);
        // The command line hands over the civil dates it has read.
        ASSERT_EQ(Diff(dayA, CivilOfDayNumber(a), dayB, CivilOfDayNumber(b), DayFilter(skip)), want)
            << "from day " << a << " to " << b << ", mask " << mask << ", with civil dates";
        // The window counts a long span in chunks between steps of its bar.
        const long long chunk = 1 + i % 97;
        long long steps = 0;
        ASSERT_EQ(Diff(dayA, dayB, DayFilter(skip), CountProgress{chunk, [&steps] { ++steps; }}),
                  want)
            << "from day " << a << " to " << b << ", mask " << mask << ", in chunks of " << chunk;
        // Without a filter there is nothing to count day by day.
        EXPECT_EQ(steps, skip.Empty() ? 0 : std::llabs(b - a) / chunk);
    }
}

TEST(CountUnskippedDays, every_start_weekday_and_short_span_matches_a_day_by_day_count) {
    for (unsigned mask = 0; mask < 128; ++mask) {
        WeekdaySet skip;
        for (unsigned wd = 0; wd < 7; ++wd) skip.Set(chr::weekday{wd}, (mask >> wd & 1u) != 0);
        for (long long first = -7; first < 7; ++first)
            for (long long span = 0; span < 30; ++span) {
                long long want = 0;
                for (long long n = first; n < first + span; ++n)
                    want += skip.Skips(chr::weekday{DayFromNumber(n)}) ? 0 : 1;
                ASSERT_EQ(
                    CountUnskippedDays(DayFromNumber(first), DayFromNumber(first + span), skip),
                    want)
                    << "mask " << mask << " from " << first << " for " << span;
            }
        EXPECT_EQ(CountUnskippedDays(DayFromNumber(10), DayFromNumber(3), skip), 0)
            << "an empty range";
    }
}

}  // namespace
