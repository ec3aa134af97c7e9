// The step of one day by days, weeks, months and years, and the range check
// of the whole Previous/Next command, checked against a model of their own:
// std::chrono's calendar arithmetic with the day clamped to the month
// reached, a day-by-day walk over sys_days, and the limits and the room
// stated on seconds since the epoch.
#include "core/stepping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/oledatetime.h"

namespace {

using namespace dorvanta;
namespace chr = std::chrono;
using chr::sys_days;
using chr::year_month_day;
using OptionalYmd = std::optional<year_month_day>;
constexpr StepDirection kForward = StepDirection::Forward, kBack = StepDirection::Back;
constexpr StepUnit kDay = StepUnit::Day, kWeek = StepUnit::Week;
constexpr StepUnit kMonth = StepUnit::Month, kYear = StepUnit::Year;

year_month_day Ymd(int y, unsigned m, unsigned d) {
    return year_month_day{chr::year{y}, chr::month{m}, chr::day{d}};
}

std::string ShowYmd(const OptionalYmd& ymd) {
    if (!ymd) return "refused";
    return std::to_string(static_cast<int>(ymd->year())) + "-" +
           std::to_string(static_cast<unsigned>(ymd->month())) + "-" +
           std::to_string(static_cast<unsigned>(ymd->day()));
}

WeekdaySet SetOfMask(unsigned mask) {
    WeekdaySet skip;
    for (unsigned wd = 0; wd < 7; ++wd) skip.Set(chr::weekday{wd}, (mask >> wd & 1u) != 0);
    return skip;
}

const WeekdaySet kNoSkip{};
const WeekdaySet kWeekend{chr::Saturday, chr::Sunday};
const WeekdaySet kAllDays = SetOfMask(0x7f);

// ---- The model of month and year steps ----------------------------------
//
// Years a step may not reach: a month step forward may not reach 9999 and
// one back may not reach 1752; a year step may reach both but go no
// further. Each direction tests only its own end, and a count of 0 or less
// moves nothing while the test still runs. The distances are chrono's, so
// no year is formed before the count is known to fit.

constexpr chr::year_month kFirstMonthRefusedForward = chr::year{9999} / chr::January;
constexpr chr::year_month kLastMonthRefusedBack = chr::year{1752} / chr::December;
constexpr chr::year kLastYearStep{9999};
constexpr chr::year kFirstYearStep{1752};

year_month_day ClampedDay(chr::year_month ym, chr::day d) {
    const chr::year_month_day_last last{ym.year(), chr::month_day_last{ym.month()}};
    return year_month_day{ym.year(), ym.month(), std::min(d, last.day())};
}

OptionalYmd ModelMonths(year_month_day from, long long count, bool forward) {
    const long long n = std::max(count, 0LL);
    const chr::year_month ym = from.year() / from.month();
    const chr::months room = forward ? kFirstMonthRefusedForward - ym : ym - kLastMonthRefusedBack;
    if (n >= room.count()) return std::nullopt;
    return ClampedDay(forward ? ym + chr::months{n} : ym - chr::months{n}, from.day());
}

OptionalYmd ModelYears(year_month_day from, long long count, bool forward) {
    const long long n = std::max(count, 0LL);
    const chr::years room = forward ? kLastYearStep - from.year() : from.year() - kFirstYearStep;
    if (n > room.count()) return std::nullopt;
    const chr::year to = forward ? from.year() + chr::years{n} : from.year() - chr::years{n};
    return ClampedDay(to / from.month(), from.day());
}

OptionalYmd ModelStep(year_month_day from, long long count, bool months, bool forward) {
    return months ? ModelMonths(from, count, forward) : ModelYears(from, count, forward);
}

enum Op { AddM, SubM, AddY, SubY };

// A month or year step as the window's four operations name them.
OptionalYmd Apply(Op op, year_month_day from, int count) {
    const bool months = op == AddM || op == SubM;
    const bool forward = op == AddM || op == AddY;
    const std::optional<sys_days> to =
        Step(sys_days{from}, count, months ? kMonth : kYear, forward ? kForward : kBack);
    if (!to) return std::nullopt;
    return year_month_day{*to};
}

TEST(MonthYearSteps, known_steps) {
    const OptionalYmd refused;
    struct Row {
        const char* name;
        Op op;
        year_month_day from;
        int count;
        OptionalYmd want;
    };
    const Row rows[] = {
        {"31 January clamps to 28 February", AddM, Ymd(2023, 1, 31), 1, Ymd(2023, 2, 28)},
        {"31 January clamps to a leap 29 February", AddM, Ymd(2024, 1, 31), 1, Ymd(2024, 2, 29)},
        {"2100 is no leap year", AddM, Ymd(2100, 1, 31), 1, Ymd(2100, 2, 28)},
        {"2000 is a leap year", AddM, Ymd(2000, 1, 31), 1, Ymd(2000, 2, 29)},
        {"back from 31 March clamps", SubM, Ymd(2023, 3, 31), 1, Ymd(2023, 2, 28)},
        {"back from 31 May to 30 April", SubM, Ymd(2023, 5, 31), 1, Ymd(2023, 4, 30)},
        {"December to January of the next year", AddM, Ymd(2023, 12, 15), 1, Ymd(2024, 1, 15)},
        {"twelve months are a year", AddM, Ymd(2023, 12, 15), 12, Ymd(2024, 12, 15)},
        {"twenty-five months", AddM, Ymd(2023, 12, 15), 25, Ymd(2026, 1, 15)},
        {"leap day plus a year clamps", AddY, Ymd(2024, 2, 29), 1, Ymd(2025, 2, 28)},
        {"leap day plus four years stays", AddY, Ymd(2024, 2, 29), 4, Ymd(2028, 2, 29)},
        {"leap day to a century year clamps", AddY, Ymd(2024, 2, 29), 76, Ymd(2100, 2, 28)},
        {"month step into 9999 refused", AddM, Ymd(9998, 1, 10), 12, refused},
        {"month step to December 9998 accepted", AddM, Ymd(9998, 1, 10), 11, Ymd(9998, 12, 10)},
        {"year step into 9999 accepted", AddY, Ymd(9998, 1, 10), 1, Ymd(9999, 1, 10)},
        {"year step past 9999 refused", AddY, Ymd(9998, 1, 10), 2, refused},
        {"month step back into 1752 refused", SubM, Ymd(1753, 1, 10), 12, refused},
        {"month step back within 1753 accepted", SubM, Ymd(1753, 2, 10), 1, Ymd(1753, 1, 10)},
        {"year step back into 1752 accepted", SubY, Ymd(1753, 1, 10), 1, Ymd(1752, 1, 10)},
        {"year step back before 1752 refused", SubY, Ymd(1753, 1, 10), 2, refused},
        // A count of 0 or less moves nothing, but the year test still runs.
        {"count 0 moves nothing", AddM, Ymd(2024, 5, 10), 0, Ymd(2024, 5, 10)},
        {"negative count moves nothing", SubY, Ymd(2024, 5, 10), -3, Ymd(2024, 5, 10)},
        {"count 0 in 9999 still refused forward", AddM, Ymd(9999, 3, 1), 0, refused},
        {"count 0 in 1752 still refused back", SubM, Ymd(1752, 12, 31), 0, refused},
        {"count 0 in 9999 accepted for years", AddY, Ymd(9999, 12, 31), 0, Ymd(9999, 12, 31)},
        // Forward steps test only the upper year, backward steps only the lower.
        {"forward months from before 1752 only test the upper year", AddM, Ymd(1700, 5, 31), 1,
         Ymd(1700, 6, 30)},
        {"forward years from before 1752 only test the upper year", AddY, Ymd(1600, 2, 29), 1,
         Ymd(1601, 2, 28)},
        {"back months from 9999 only test the lower year", SubM, Ymd(9999, 12, 31), 1,
         Ymd(9999, 11, 30)},
        {"back years from 9999 only test the lower year", SubY, Ymd(9999, 12, 31), 1,
         Ymd(9998, 12, 31)},
        // Amounts at the ends of int move no further than the arithmetic allows.
        {"INT_MAX months refused", AddM, Ymd(2000, 1, 1), INT_MAX, refused},
        {"INT_MAX months back refused", SubM, Ymd(2000, 1, 1), INT_MAX, refused},
        {"INT_MAX years refused", AddY, Ymd(2000, 1, 1), INT_MAX, refused},
        {"INT_MAX years back refused", SubY, Ymd(2000, 1, 1), INT_MAX, refused},
        {"INT_MIN months move nothing", AddM, Ymd(2000, 1, 1), INT_MIN, Ymd(2000, 1, 1)},
        {"INT_MIN years back move nothing", SubY, Ymd(2000, 1, 1), INT_MIN, Ymd(2000, 1, 1)},
        {"90000 months from year 1", AddM, Ymd(1, 1, 1), 90000, Ymd(7501, 1, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShowYmd(Apply(row.op, row.from, row.count)), ShowYmd(row.want));
    }
}

TEST(MonthYearSteps, agree_with_chrono_arithmetic_and_the_clamp) {
    // Month ends, leap days and the years next to every limit.
    const year_month_day starts[] = {
        Ymd(1752, 1, 31), Ymd(1753, 3, 31),  Ymd(1899, 12, 30), Ymd(1900, 2, 28), Ymd(2000, 2, 29),
        Ymd(2024, 8, 31), Ymd(9997, 12, 31), Ymd(9998, 11, 30), Ymd(9999, 1, 1),  Ymd(1700, 5, 15)};
    const Op ops[] = {AddM, SubM, AddY, SubY};
    for (const year_month_day& s : starts)
        for (int count : {-1, 0, 1, 2, 11, 12, 13, 23, 24, 25, 47, 48, 400, 4801, 99000})
            for (Op op : ops) {
                const bool months = op == AddM || op == SubM;
                const bool forward = op == AddM || op == AddY;
                ASSERT_EQ(ShowYmd(Apply(op, s, count)),
                          ShowYmd(ModelStep(s, count, months, forward)))
                    << "operation " << op << " from " << ShowYmd(s) << " by " << count;
            }
}

// Day numbers count from 30 December 1899, day 0.
constexpr chr::sys_days kDayZero{chr::year{1899} / chr::December / 30};

chr::sys_days SysDaysOf(long long day) { return kDayZero + chr::days{day}; }
long long DayNumberOfSysDays(chr::sys_days d) { return (d - kDayZero).count(); }
chr::weekday WeekdayOfDay(long long day) { return chr::weekday{SysDaysOf(day)}; }

// One day per iteration, counting the days whose weekday is not skipped.
long long WalkUnskipped(long long day, long long count, int direction, WeekdaySet skip) {
    chr::sys_days d = SysDaysOf(day);
    while (count > 0) {
        d += chr::days{direction};
        if (!skip.Skips(chr::weekday{d})) --count;
    }
    return DayNumberOfSysDays(d);
}

TEST(FilteredDaySteps, agree_with_the_walk_for_every_weekday_mask) {
    // Every mask with one to six weekdays skipped.
    for (unsigned mask = 1; mask < 127; ++mask) {
        const WeekdaySet skip = SetOfMask(mask);
        for (long long start : {-53797LL, -1LL, 0LL, 1LL, 45446LL, 45447LL, 45448LL, 45449LL,
                                45450LL, 45451LL, 45452LL})
            for (long long count : {-4LL, 0LL, 1LL, 2LL, 5LL, 6LL, 7LL, 8LL, 13LL, 30LL, 365LL})
                for (int direction : {1, -1}) {
                    const long long got = DayNumberOfSysDays(
                        StepUnskippedDays(SysDaysOf(start), count, direction, skip));
                    ASSERT_EQ(got, WalkUnskipped(start, count, direction, skip))
                        << "mask " << mask << " start " << start << " count " << count << " dir "
                        << direction;
                    if (count > 0) {
                        EXPECT_FALSE(skip.Skips(WeekdayOfDay(got)));
                    }
                }
    }
}

// The partial week is a table look-up: every weekday set, start weekday
// (on both sides of day 0) and number of days left after the whole weeks,
// in both directions, against the walk.
TEST(FilteredDaySteps, every_weekday_set_start_and_remainder_matches_the_walk) {
    for (unsigned mask = 0; mask < 127; ++mask) {
        const WeekdaySet skip = SetOfMask(mask);
        const int perWeek = skip.CountedPerWeek();
        for (long long start = -7; start < 7; ++start)
            for (long long count = 1; count <= 2 * perWeek + 1; ++count)
                for (int direction : {1, -1})
                    ASSERT_EQ(DayNumberOfSysDays(
                                  StepUnskippedDays(SysDaysOf(start), count, direction, skip)),
                              WalkUnskipped(start, count, direction, skip))
                        << "mask " << mask << " start " << start << " count " << count << " dir "
                        << direction;
    }
}

TEST(FilteredDaySteps, large_counts_jump_whole_weeks) {
    const long long friday = 45352;  // 1 March 2024
    ASSERT_EQ(WeekdayOfDay(friday), chr::Friday);
    // Two million working days are 400,000 weeks exactly: Friday to Friday.
    EXPECT_EQ(DayNumberOfSysDays(StepUnskippedDays(SysDaysOf(friday), 2000000, 1, kWeekend)),
              friday + 2800000);
    EXPECT_EQ(DayNumberOfSysDays(StepUnskippedDays(SysDaysOf(friday), 2000000, -1, kWeekend)),
              friday - 2800000);
    // The largest int amount is 7/5 of itself in days, well inside 64 bits.
    const long long far =
        DayNumberOfSysDays(StepUnskippedDays(SysDaysOf(friday), INT_MAX, 1, kWeekend));
    EXPECT_EQ(far - friday, 7LL * ((INT_MAX - 1LL) / 5) + 4);  // then Mon, Tue
}

// ---- Day and week steps -------------------------------------------------

std::string ShowDay(const std::optional<sys_days>& day) {
    return day ? ShowYmd(year_month_day{*day}) : "refused";
}

sys_days D(int y, unsigned m, unsigned d) { return sys_days{Ymd(y, m, d)}; }

TEST(DayAndWeekSteps, known_steps_and_refusals_at_the_limits) {
    const std::optional<sys_days> refused;
    const HolidaySet official({}, false);
    struct Row {
        const char* name;
        sys_days from;
        int amount;
        StepUnit unit;
        StepDirection direction;
        WeekdaySet skip;
        const HolidaySet* holidays;
        std::optional<sys_days> want;
    };
    // 1 March 2024 was a Friday, 20 December 9999 a Monday and 31 December
    // 9999 a Friday; 1 May 2024, a Wednesday, was a holiday.
    const Row rows[] = {
        {"plain days forward", D(2024, 3, 1), 10, kDay, kForward, kNoSkip, nullptr, D(2024, 3, 11)},
        {"plain days back", D(2024, 3, 1), 10, kDay, kBack, kNoSkip, nullptr, D(2024, 2, 20)},
        {"Friday plus one workday is Monday", D(2024, 3, 1), 1, kDay, kForward, kWeekend, nullptr,
         D(2024, 3, 4)},
        {"Monday plus five workdays is the next Monday", D(2024, 3, 4), 5, kDay, kForward, kWeekend,
         nullptr, D(2024, 3, 11)},
        {"Saturday plus one workday is Monday", D(2024, 3, 2), 1, kDay, kForward, kWeekend, nullptr,
         D(2024, 3, 4)},
        {"Monday minus one workday is Friday", D(2024, 3, 4), 1, kDay, kBack, kWeekend, nullptr,
         D(2024, 3, 1)},
        {"workdays back across 1 January 1970", D(1970, 1, 2), 2, kDay, kBack, kWeekend, nullptr,
         D(1969, 12, 31)},
        {"weeks ignore the filter", D(2024, 3, 2), 3, kWeek, kForward, kWeekend, nullptr,
         D(2024, 3, 23)},
        {"weeks back ignore the filter", D(2024, 3, 6), 2, kWeek, kBack, kWeekend, nullptr,
         D(2024, 2, 21)},
        {"every weekday skipped: a day step stays", D(2024, 3, 1), 3, kDay, kForward, kAllDays,
         nullptr, D(2024, 3, 1)},
        {"every weekday skipped: it stays outside the limits too", D(1700, 1, 1), 3, kDay, kForward,
         kAllDays, nullptr, D(1700, 1, 1)},
        {"every weekday skipped: weeks still move", D(2024, 3, 1), 1, kWeek, kForward, kAllDays,
         nullptr, D(2024, 3, 8)},
        {"amount 0 stays", D(2024, 3, 1), 0, kDay, kForward, kNoSkip, nullptr, D(2024, 3, 1)},
        {"negative plain days forward go back", D(2024, 3, 4), -3, kDay, kForward, kNoSkip, nullptr,
         D(2024, 3, 1)},
        {"negative plain days back go forward", D(2024, 3, 1), -3, kDay, kBack, kNoSkip, nullptr,
         D(2024, 3, 4)},
        {"negative filtered days move nothing", D(2024, 3, 1), -3, kDay, kForward, kWeekend,
         nullptr, D(2024, 3, 1)},
        {"holidays alone filter a day step", D(2024, 4, 30), 1, kDay, kForward, kNoSkip, &official,
         D(2024, 5, 2)},
        {"with holidays a negative amount moves nothing", D(2024, 5, 2), -1, kDay, kForward,
         kNoSkip, &official, D(2024, 5, 2)},
        {"weeks land on a holiday", D(2024, 4, 24), 1, kWeek, kForward, kNoSkip, &official,
         D(2024, 5, 1)},
        {"onto the last day", D(9999, 12, 30), 1, kDay, kForward, kNoSkip, nullptr,
         D(9999, 12, 31)},
        {"past the last day refused", D(9999, 12, 31), 1, kDay, kForward, kNoSkip, nullptr,
         refused},
        {"onto the first day", D(1752, 10, 8), 7, kDay, kBack, kNoSkip, nullptr, D(1752, 10, 1)},
        {"before the first day refused", D(1752, 10, 1), 1, kDay, kBack, kNoSkip, nullptr, refused},
        {"a negative amount past the first day refused", D(1752, 10, 1), -1, kDay, kForward,
         kNoSkip, nullptr, refused},
        {"from outside the limits even 0 is refused", D(1700, 1, 1), 0, kDay, kForward, kNoSkip,
         nullptr, refused},
        {"a filtered step from outside that moves nothing is refused", D(1700, 1, 1), -2, kDay,
         kForward, kWeekend, nullptr, refused},
        {"from outside the limits into them", D(1752, 9, 30), 1, kDay, kForward, kNoSkip, nullptr,
         D(1752, 10, 1)},
        {"workdays onto the last day", D(9999, 12, 20), 9, kDay, kForward, kWeekend, nullptr,
         D(9999, 12, 31)},
        {"workdays past the last day refused", D(9999, 12, 20), 10, kDay, kForward, kWeekend,
         nullptr, refused},
        {"weeks past the last day refused", D(9999, 1, 1), 100, kWeek, kForward, kNoSkip, nullptr,
         refused},
        {"INT_MAX weeks refused", D(2024, 3, 1), INT_MAX, kWeek, kForward, kNoSkip, nullptr,
         refused},
        {"INT_MIN weeks refused", D(2024, 3, 1), INT_MIN, kWeek, kForward, kNoSkip, nullptr,
         refused},
        {"INT_MIN days back refused", D(2024, 3, 1), INT_MIN, kDay, kBack, kNoSkip, nullptr,
         refused},
        {"INT_MAX workdays refused", D(2024, 3, 1), INT_MAX, kDay, kForward, kWeekend, nullptr,
         refused},
        {"INT_MAX days with holidays refused", D(2024, 3, 1), INT_MAX, kDay, kBack, kNoSkip,
         &official, refused},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ShowDay(Step(row.from, row.amount, row.unit, row.direction,
                               DayFilter(row.skip, row.holidays))),
                  ShowDay(row.want));
    }
}

// ---- The model of one step ----------------------------------------------

// Day and week steps must land between these two days.
constexpr sys_days kFirstDay{chr::year{1752} / chr::October / 1};
constexpr sys_days kLastDay{chr::year{9999} / chr::December / 31};

bool WithinLimits(sys_days d) { return kFirstDay <= d && d <= kLastDay; }

int CountedWeekdays(WeekdaySet skip) {
    int counted = 0;
    for (unsigned wd = 0; wd < 7; ++wd) counted += skip.Skips(chr::weekday{wd}) ? 0 : 1;
    return counted;
}

// Plain days go forward or back, a negative amount the other way. A
// filtered step walks day by day over the skipped weekdays and a negative
// amount moves it nowhere; each counted day lies at least a day further, so
// an amount beyond the days left before the limit ahead cannot land inside.
std::optional<sys_days> ModelDays(sys_days from, long long amount, bool forward, WeekdaySet skip,
                                  bool filtered) {
    const chr::days one{forward ? 1 : -1};
    sys_days to = from + one * amount;
    if (filtered) {
        const long long ahead = forward ? (kLastDay - from).count() : (from - kFirstDay).count();
        if (amount > ahead) return std::nullopt;
        to = from;
        for (long long left = amount; left > 0; --left) {
            do {
                to += one;
            } while (skip.Skips(chr::weekday{to}));
        }
    }
    if (!WithinLimits(to)) return std::nullopt;
    return to;
}

std::optional<sys_days> ModelMove(sys_days from, int amount, StepUnit unit, bool forward,
                                  WeekdaySet skip) {
    if (unit == kMonth || unit == kYear) {
        const OptionalYmd to = ModelStep(year_month_day{from}, amount, unit == kMonth, forward);
        if (!to) return std::nullopt;
        return sys_days{*to};
    }
    const bool filtered = unit == kDay && CountedWeekdays(skip) < 7;
    // With every weekday skipped a day step has nowhere to go: it stays.
    if (filtered && CountedWeekdays(skip) == 0) return from;
    return ModelDays(from, unit == kWeek ? 7LL * amount : amount, forward, skip, filtered);
}

// Every day within about two months of either limit, in every unit and
// direction, with amounts around the room left and at the ends of int:
// where a step is refused or not is decided at these days.
TEST(Step, agrees_with_the_model_on_every_day_near_each_limit) {
    const WeekdaySet skips[] = {kNoSkip,         kWeekend,        kAllDays,
                                SetOfMask(0x2A), SetOfMask(0x3F), SetOfMask(0x08)};
    std::vector<int> amounts;
    for (int a = -25; a <= 25; ++a) amounts.push_back(a);
    for (int a : {-400, 400, -3000, 3000, 3'652'000, INT_MAX, INT_MIN}) amounts.push_back(a);
    for (const sys_days limit : {kFirstDay, kLastDay})
        for (int offset = -60; offset <= 60; ++offset) {
            const sys_days from = limit + chr::days{offset};
            if (from > kLastDay) continue;  // no date value lies there
            for (const WeekdaySet skip : skips)
                for (const int amount : amounts)
                    for (const StepUnit unit : {kDay, kWeek, kMonth, kYear})
                        for (const bool forward : {true, false}) {
                            const std::optional<sys_days> got = Step(
                                from, amount, unit, forward ? kForward : kBack, DayFilter(skip));
                            ASSERT_EQ(ShowDay(got),
                                      ShowDay(ModelMove(from, amount, unit, forward, skip)))
                                << (forward ? "forward " : "back ") << amount << " unit "
                                << static_cast<int>(unit) << " from "
                                << ShowYmd(year_month_day{from});
                        }
        }
}

// ---- The range check ----------------------------------------------------

COleDateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return COleDateTime(y, m, d, h, mi, s);
}

TEST(StepFitsRange, whole_days_of_room_from_the_later_moment) {
    // The last day but one with under a day to go, and a hair either side
    // of the half second that a date value's time of day is rounded by.
    const COleDateTime almostDay = COleDateTime(2958464.0 + 0.4 / 86400.0);
    const COleDateTime notQuiteDay = COleDateTime(2958464.0 + 0.6 / 86400.0);
    struct Row {
        const char* name;
        COleDateTime later;
        int amount;
        StepDirection direction;
        WeekdaySet skip;
        bool fits;
    };
    // 15 October 1752 was a Sunday: two whole weeks of room down to the
    // first day, ten workdays.
    const Row rows[] = {
        {"forward: the days up to the last day fit", At(9999, 12, 21), 10, kForward, kNoSkip, true},
        {"forward: one more is refused", At(9999, 12, 21), 11, kForward, kNoSkip, false},
        {"forward counts every day, skipped or not", At(9999, 12, 21), 10, kForward, kAllDays,
         true},
        {"from the last day forward only 0 fits", At(9999, 12, 31), 0, kForward, kNoSkip, true},
        {"from the last day forward 1 is refused", At(9999, 12, 31), 1, kForward, kNoSkip, false},
        {"back to the first day", At(1752, 10, 8), 7, kBack, kNoSkip, true},
        {"back one past the first day", At(1752, 10, 8), 8, kBack, kNoSkip, false},
        {"back without a whole week of room", At(1752, 10, 7), 1, kBack, kNoSkip, false},
        {"back counts the workdays of the whole weeks", At(1752, 10, 15), 10, kBack, kWeekend,
         true},
        {"back past those workdays", At(1752, 10, 15), 11, kBack, kWeekend, false},
        {"back with every weekday skipped takes nothing", At(2024, 3, 1), 1, kBack, kAllDays,
         false},
        {"back with every weekday skipped takes 0", At(2024, 3, 1), 0, kBack, kAllDays, true},
        {"a negative amount fits from inside the limits", At(2024, 3, 1), INT_MIN, kForward,
         kNoSkip, true},
        {"the largest amount never fits", At(1752, 10, 1), INT_MAX, kForward, kNoSkip, false},
        {"a month before the first day, back, refuses even 0", At(1752, 9, 1), 0, kBack, kNoSkip,
         false},
        {"within a week before the first day, back, 0 fits", At(1752, 9, 28), 0, kBack, kNoSkip,
         true},
        // Whole days only: a time of day leaves a part day that is no room.
        {"at midnight the day before the last, one day fits", At(9999, 12, 30), 1, kForward,
         kNoSkip, true},
        {"a time of day leaves under a day of room", At(9999, 12, 30, 10, 30, 0), 1, kForward,
         kNoSkip, false},
        {"a time of day past the lower limit keeps the week", At(1752, 10, 8, 12, 0, 0), 7, kBack,
         kNoSkip, true},
        {"half a day before the first day, back, 0 fits", At(1752, 9, 30, 12, 0, 0), 0, kBack,
         kNoSkip, true},
        {"a week and a half before the first day, back, 0 is refused", At(1752, 9, 23, 12, 0, 0), 0,
         kBack, kNoSkip, false},
        {"0.4 second short of a day rounds to the day", almostDay, 1, kForward, kNoSkip, true},
        {"0.6 second short of a day is no whole day", notQuiteDay, 1, kForward, kNoSkip, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StepFitsRange(MomentOfDate(row.later), row.amount, row.direction, row.skip),
                  row.fits);
    }
}

// The command line checks a day at midnight; the window the same day as a
// date value at midnight: both give the same answer.
TEST(StepFitsRange, a_day_and_its_midnight_agree) {
    for (const sys_days day : {kFirstDay, kFirstDay + chr::days{6}, kFirstDay + chr::days{7},
                               D(2024, 3, 1), kLastDay - chr::days{1}, kLastDay})
        for (const int amount : {0, 1, 6, 7, 8, 1000})
            for (const StepDirection direction : {kForward, kBack})
                for (const WeekdaySet skip : {kNoSkip, kWeekend, kAllDays})
                    ASSERT_EQ(StepFitsRange(day, amount, direction, skip),
                              StepFitsRange(MomentOfDate(AtMidnight(day)), amount, direction, skip))
                        << ShowYmd(year_month_day{day}) << " " << amount;
}

}  // namespace
