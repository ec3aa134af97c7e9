// Month, year and filtered day steps as plain functions, checked against the
// one-step-at-a-time definitions they replace.
#include <gtest/gtest.h>

#include <climits>

#include "date/calendar.h"
#include "nav/stepping.h"

namespace {

using namespace dorvanta;

struct Civil {
    int y, m, d;
    bool operator==(const Civil&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Civil& c) {
    return os << c.y << '-' << c.m << '-' << c.d;
}

// The definitions: one month or one year per repetition, then the year test
// and the day clamp.
StepOutcome ByRepetition(int y, int m, int d, int count, bool months, bool forward) {
    bool refused = false;
    for (int i = 0; i < count; ++i) {
        if (months) {
            if (forward) { if (m == 12) { m = 1; ++y; } else ++m; }
            else { if (m == 1) { m = 12; --y; } else --m; }
        } else {
            y += forward ? 1 : -1;
            if (forward ? y > 9999 : y < 1752) { refused = true; break; }
        }
    }
    if (months) refused = forward ? y >= 9999 : y <= 1752;
    else refused = refused || (forward ? y > 9999 : y < 1752);
    if (refused) return {false, 0, 0, 0};
    const int last = MonthLength(y, m);
    return {true, y, m, d > last ? last : d};
}

Civil Of(const StepOutcome& o) { return {o.year, o.month, o.day}; }

TEST(MonthYearSteps, cases_from_the_calendar) {
    enum Op { AddM, SubM, AddY, SubY };
    const struct {
        Op op;
        Civil from;
        long long count;
        bool accepted;
        Civil to;
    } cases[] = {
        {AddM, {2023, 1, 31}, 1, true, {2023, 2, 28}},
        {AddM, {2024, 1, 31}, 1, true, {2024, 2, 29}},
        {AddM, {2100, 1, 31}, 1, true, {2100, 2, 28}},
        {AddM, {2000, 1, 31}, 1, true, {2000, 2, 29}},
        {SubM, {2023, 3, 31}, 1, true, {2023, 2, 28}},
        {SubM, {2023, 5, 31}, 1, true, {2023, 4, 30}},
        {AddM, {2023, 12, 15}, 1, true, {2024, 1, 15}},
        {AddM, {2023, 12, 15}, 12, true, {2024, 12, 15}},
        {AddM, {2023, 12, 15}, 25, true, {2026, 1, 15}},
        {AddY, {2024, 2, 29}, 1, true, {2025, 2, 28}},
        {AddY, {2024, 2, 29}, 4, true, {2028, 2, 29}},
        {AddY, {2024, 2, 29}, 76, true, {2100, 2, 28}},
        {AddM, {9998, 1, 10}, 12, false, {}},
        {AddM, {9998, 1, 10}, 11, true, {9998, 12, 10}},
        {AddY, {9998, 1, 10}, 1, true, {9999, 1, 10}},
        {AddY, {9998, 1, 10}, 2, false, {}},
        {SubM, {1753, 1, 10}, 12, false, {}},
        {SubM, {1753, 2, 10}, 1, true, {1753, 1, 10}},
        {SubY, {1753, 1, 10}, 1, true, {1752, 1, 10}},
        {SubY, {1753, 1, 10}, 2, false, {}},
        // A count of 0 or less moves nothing, but the year test still runs.
        {AddM, {2024, 5, 10}, 0, true, {2024, 5, 10}},
        {SubY, {2024, 5, 10}, -3, true, {2024, 5, 10}},
        {AddM, {9999, 3, 1}, 0, false, {}},
        {SubM, {1752, 12, 31}, 0, false, {}},
        {AddY, {9999, 12, 31}, 0, true, {9999, 12, 31}},
        // Amounts at the ends of int move no further than the arithmetic allows.
        {AddM, {2000, 1, 1}, INT_MAX, false, {}},
        {SubM, {2000, 1, 1}, INT_MAX, false, {}},
        {AddY, {2000, 1, 1}, INT_MAX, false, {}},
        {SubY, {2000, 1, 1}, INT_MAX, false, {}},
        {AddM, {2000, 1, 1}, INT_MIN, true, {2000, 1, 1}},
        {AddM, {1, 1, 1}, 90000, true, {7501, 1, 1}},
    };
    for (const auto& c : cases) {
        StepOutcome out{};
        switch (c.op) {
        case AddM: out = StepMonths(c.from.y, c.from.m, c.from.d, c.count); break;
        case SubM: out = StepMonthsBack(c.from.y, c.from.m, c.from.d, c.count); break;
        case AddY: out = StepYears(c.from.y, c.from.m, c.from.d, c.count); break;
        case SubY: out = StepYearsBack(c.from.y, c.from.m, c.from.d, c.count); break;
        }
        SCOPED_TRACE(testing::Message() << "op " << c.op << " from " << c.from << " by " << c.count);
        EXPECT_EQ(out.accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(Of(out), c.to);
        }
    }
}

TEST(MonthYearSteps, agree_with_one_step_per_repetition) {
    // Month ends, leap days and the years next to every limit.
    const Civil starts[] = {{1752, 1, 31}, {1753, 3, 31}, {1899, 12, 30}, {1900, 2, 28}, {2000, 2, 29},
                            {2024, 8, 31}, {9997, 12, 31}, {9998, 11, 30}, {9999, 1, 1}, {1700, 5, 15}};
    for (const Civil& s : starts)
        for (int count : {-1, 0, 1, 2, 11, 12, 13, 23, 24, 25, 47, 48, 400, 4801, 99000}) {
            SCOPED_TRACE(testing::Message() << s << " by " << count);
            const StepOutcome got[] = {StepMonths(s.y, s.m, s.d, count), StepMonthsBack(s.y, s.m, s.d, count),
                                       StepYears(s.y, s.m, s.d, count), StepYearsBack(s.y, s.m, s.d, count)};
            const StepOutcome want[] = {ByRepetition(s.y, s.m, s.d, count, true, true),
                                        ByRepetition(s.y, s.m, s.d, count, true, false),
                                        ByRepetition(s.y, s.m, s.d, count, false, true),
                                        ByRepetition(s.y, s.m, s.d, count, false, false)};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(got[i].accepted, want[i].accepted) << "operation " << i;
                if (got[i].accepted && want[i].accepted) {
                    EXPECT_EQ(Of(got[i]), Of(want[i])) << "operation " << i;
                }
            }
        }
}

// One day per iteration, counting the days that are not skipped.
long long WalkUnskipped(long long day, long long count, int direction, const int skip[8]) {
    while (count > 0) {
        day += direction;
        if (skip[WeekdayOfDayNumber(day)] != 1) --count;
    }
    return day;
}

TEST(FilteredDaySteps, agree_with_the_walk_for_every_weekday_mask) {
    // Every mask with one to six weekdays skipped.
    for (int mask = 1; mask < 127; ++mask) {
        int skip[8] = {};
        for (int d = 1; d <= 7; ++d) skip[d] = (mask >> (d - 1)) & 1;
        for (long long start : {-53797LL, -1LL, 0LL, 1LL, 45446LL, 45447LL, 45448LL, 45449LL, 45450LL, 45451LL, 45452LL})
            for (long long count : {0LL, 1LL, 2LL, 5LL, 6LL, 7LL, 8LL, 13LL, 30LL, 365LL})
                for (int direction : {1, -1}) {
                    const long long got = StepUnskippedDays(start, count, direction, skip);
                    ASSERT_EQ(got, WalkUnskipped(start, count, direction, skip))
                        << "mask " << mask << " start " << start << " count " << count << " dir " << direction;
                    if (count > 0) {
                        EXPECT_NE(skip[WeekdayOfDayNumber(got)], 1);
                    }
                }
    }
}

TEST(FilteredDaySteps, weekends_skipped_land_on_workdays) {
    int skip[8] = {};
    skip[1] = skip[7] = 1;  // Sunday, Saturday
    const long long friday = 45352;  // 1 March 2024
    ASSERT_EQ(WeekdayOfDayNumber(friday), 6);
    EXPECT_EQ(StepUnskippedDays(friday, 1, 1, skip), friday + 3);      // Monday
    EXPECT_EQ(StepUnskippedDays(friday + 3, 5, 1, skip), friday + 10);  // next Monday
    EXPECT_EQ(StepUnskippedDays(friday + 1, 1, 1, skip), friday + 3);  // from Saturday
    EXPECT_EQ(StepUnskippedDays(friday + 3, 1, -1, skip), friday);     // Monday back to Friday
    // Two million working days are 400,000 weeks exactly: Friday to Friday.
    EXPECT_EQ(StepUnskippedDays(friday, 2000000, 1, skip), friday + 2800000);
    // The largest int amount is 7/5 of itself in days, well inside 64 bits.
    const long long far = StepUnskippedDays(friday, INT_MAX, 1, skip);
    EXPECT_EQ(far - friday, 7LL * ((INT_MAX - 1LL) / 5) + 4);  // then Mon, Tue
}

}  // namespace
