// Month, year and filtered day steps and the whole Previous/Next command,
// checked against a model of their own: std::chrono's calendar arithmetic
// with the day clamped to the month reached, a day-by-day walk over
// sys_days and the rules of the command stated on seconds since the epoch.
#include "core/stepping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

namespace {

using namespace dorvanta;
namespace chr = std::chrono;
using chr::year_month_day;
using OptionalYmd = std::optional<year_month_day>;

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

OptionalYmd Apply(Op op, year_month_day from, long long count) {
    switch (op) {
        case AddM:
            return AddMonths(from, count);
        case SubM:
            return SubtractMonths(from, count);
        case AddY:
            return AddYears(from, count);
        case SubY:
            return SubtractYears(from, count);
    }
    return std::nullopt;
}

TEST(MonthYearSteps, known_steps) {
    const OptionalYmd refused;
    struct Row {
        const char* name;
        Op op;
        year_month_day from;
        long long count;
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
        {"LLONG_MAX years back refused", SubY, Ymd(2000, 1, 1), LLONG_MAX, refused},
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
        for (long long count : {-1, 0, 1, 2, 11, 12, 13, 23, 24, 25, 47, 48, 400, 4801, 99000})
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
                    const long long got = StepUnskippedDays(start, count, direction, skip);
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
                    ASSERT_EQ(StepUnskippedDays(start, count, direction, skip),
                              WalkUnskipped(start, count, direction, skip))
                        << "mask " << mask << " start " << start << " count " << count << " dir "
                        << direction;
    }
}

TEST(FilteredDaySteps, large_counts_jump_whole_weeks) {
    const long long friday = 45352;  // 1 March 2024
    ASSERT_EQ(WeekdayOfDay(friday), chr::Friday);
    // Two million working days are 400,000 weeks exactly: Friday to Friday.
    EXPECT_EQ(StepUnskippedDays(friday, 2000000, 1, kWeekend), friday + 2800000);
    EXPECT_EQ(StepUnskippedDays(friday, 2000000, -1, kWeekend), friday - 2800000);
    // The largest int amount is 7/5 of itself in days, well inside 64 bits.
    const long long far = StepUnskippedDays(friday, INT_MAX, 1, kWeekend);
    EXPECT_EQ(far - friday, 7LL * ((INT_MAX - 1LL) / 5) + 4);  // then Mon, Tue
}

// ---- The whole command -------------------------------------------------

COleDateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return COleDateTime(y, m, d, h, mi, s);
}

std::string ShowFields(int y, int m, int d, int secs) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, secs / 3600,
                  secs / 60 % 60, secs % 60);
    return text;
}

// A date as the window shows it; "kept" where a calendar keeps its own.
std::string ShowDate(const std::optional<COleDateTime>& dt) {
    if (!dt) return "kept";
    std::string text = ShowFields(dt->GetYear(), dt->GetMonth(), dt->GetDay(),
                                  dt->GetHour() * 3600 + dt->GetMinute() * 60 + dt->GetSecond());
    if (dt->GetStatus() != COleDateTime::valid)
        text += " status " + std::to_string(dt->GetStatus());
    return text;
}

std::string Describe(const TravelRequest& r) {
    std::string mask;
    for (unsigned wd = 0; wd < 7; ++wd) mask += r.skip.Skips(chr::weekday{wd}) ? '1' : '0';
    return (r.forward ? "Next " : "Previous ") + std::to_string(r.amount) + " unit " +
           std::to_string(static_cast<int>(r.unit)) + " calendar " +
           std::to_string(static_cast<int>(r.calendar)) + (r.cross ? " cross" : "") +
           " skip Sun..Sat " + mask + " from " + ShowDate(r.first) + " / " + ShowDate(r.second);
}

void ExpectOutcome(const TravelOutcome& got, bool fitsRange, int refused, const std::string& first,
                   const std::string& second) {
    EXPECT_EQ(got.fitsRange, fitsRange);
    EXPECT_EQ(got.refusedDates, refused);
    EXPECT_EQ(ShowDate(got.first), first);
    EXPECT_EQ(ShowDate(got.second), second);
}

constexpr Calendars C1 = Calendars::First, C2 = Calendars::Second, CB = Calendars::Both;
constexpr StepUnit kDay = StepUnit::Day, kWeek = StepUnit::Week;
constexpr StepUnit kMonth = StepUnit::Month, kYear = StepUnit::Year;
constexpr bool kNext = true, kPrev = false;

TEST(TravelInTime, known_commands) {
    const std::optional<COleDateTime> kept;
    // The last day but one with under a day to go, and a hair either side
    // of the half second that whole days are rounded by.
    const COleDateTime almostDay = COleDateTime(2958464.0 + 0.4 / 86400.0);
    const COleDateTime notQuiteDay = COleDateTime(2958464.0 + 0.6 / 86400.0);
    struct Row {
        const char* name;
        COleDateTime first, second;
        int amount;
        StepUnit unit;
        Calendars calendar;
        bool cross;
        WeekdaySet skip;
        bool forward;
        bool fitsRange;
        int refused;
        std::optional<COleDateTime> wantFirst, wantSecond;
    };
    // 1 January 2024 was a Monday, so 1 March 2024 was a Friday.
    const Row rows[] = {
        {"plain days forward", At(2024, 3, 1), At(2024, 3, 1), 10, kDay, C1, false, kNoSkip, kNext,
         true, 0, At(2024, 3, 11), At(2024, 3, 1)},
        {"plain days back", At(2024, 3, 1), At(2024, 3, 1), 10, kDay, C1, false, kNoSkip, kPrev,
         true, 0, At(2024, 2, 20), At(2024, 3, 1)},
        {"Friday plus one workday is Monday", At(2024, 3, 1), At(2024, 3, 1), 1, kDay, C1, false,
         kWeekend, kNext, true, 0, At(2024, 3, 4), At(2024, 3, 1)},
        {"Monday plus five workdays is the next Monday", At(2024, 3, 4), At(2024, 3, 4), 5, kDay,
         C1, false, kWeekend, kNext, true, 0, At(2024, 3, 11), At(2024, 3, 4)},
        {"Saturday plus one workday is Monday", At(2024, 3, 2), At(2024, 3, 2), 1, kDay, C1, false,
         kWeekend, kNext, true, 0, At(2024, 3, 4), At(2024, 3, 2)},
        {"Monday minus one workday is Friday", At(2024, 3, 4), At(2024, 3, 4), 1, kDay, C1, false,
         kWeekend, kPrev, true, 0, At(2024, 3, 1), At(2024, 3, 4)},
        {"weeks ignore the filter", At(2024, 3, 2), At(2024, 3, 6), 3, kWeek, CB, false, kWeekend,
         kNext, true, 0, At(2024, 3, 23), At(2024, 3, 27)},
        {"weeks back ignore the filter", At(2024, 3, 2), At(2024, 3, 6), 2, kWeek, C2, false,
         kWeekend, kPrev, true, 0, At(2024, 3, 2), At(2024, 2, 21)},
        {"all days skipped: Previous by days refuses", At(2024, 3, 1), At(2024, 5, 1), 1, kDay, C1,
         false, kAllDays, kPrev, false, 0, kept, kept},
        {"all days skipped: Previous by months refuses", At(2024, 3, 1), At(2024, 5, 1), 1, kMonth,
         C1, false, kAllDays, kPrev, false, 0, kept, kept},
        {"all days skipped: Next by days moves nothing", At(2024, 3, 1), At(2024, 5, 1), 3, kDay,
         C1, false, kAllDays, kNext, true, 0, At(2024, 3, 1), At(2024, 5, 1)},
        {"all days skipped: Next by weeks still moves", At(2024, 3, 1), At(2024, 5, 1), 1, kWeek,
         C1, false, kAllDays, kNext, true, 0, At(2024, 3, 8), At(2024, 5, 1)},
        {"both calendars with the cross box stay in their own", At(2024, 3, 1), At(2024, 4, 1), 10,
         kDay, CB, true, kNoSkip, kNext, true, 0, At(2024, 3, 11), At(2024, 4, 11)},
        {"cross box: the first calendar's result shows in the second", At(2024, 3, 1),
         At(2000, 1, 1), 10, kDay, C1, true, kNoSkip, kNext, true, 0, kept, At(2024, 3, 11)},
        {"cross box: the second calendar's result shows in the first", At(2000, 1, 1),
         At(2024, 3, 1), 1, kMonth, C2, true, kNoSkip, kPrev, true, 0, At(2024, 2, 1), kept},
        {"amount 0 moves nothing and shows both", At(2024, 3, 1), At(2024, 5, 1), 0, kDay, CB,
         false, kNoSkip, kNext, true, 0, At(2024, 3, 1), At(2024, 5, 1)},
        {"a calendar value outside the three moves none", At(2024, 3, 1), At(2024, 5, 1), 4, kDay,
         Calendars::None, false, kNoSkip, kNext, true, 0, At(2024, 3, 1), At(2024, 5, 1)},
        {"negative plain days forward go back", At(2024, 3, 4), At(2024, 3, 4), -3, kDay, C1, false,
         kNoSkip, kNext, true, 0, At(2024, 3, 1), At(2024, 3, 4)},
        {"negative plain days back go forward", At(2024, 3, 1), At(2024, 3, 1), -3, kDay, C1, false,
         kNoSkip, kPrev, true, 0, At(2024, 3, 4), At(2024, 3, 1)},
        {"negative filtered days move nothing", At(2024, 3, 1), At(2024, 3, 1), -3, kDay, C1, false,
         kWeekend, kNext, true, 0, At(2024, 3, 1), At(2024, 3, 1)},
        {"negative months move nothing", At(2024, 3, 1), At(2024, 3, 1), -3, kMonth, C1, false,
         kNoSkip, kNext, true, 0, At(2024, 3, 1), At(2024, 3, 1)},
        {"negative years back move nothing", At(2024, 3, 1), At(2024, 3, 1), -3, kYear, C1, false,
         kNoSkip, kPrev, true, 0, At(2024, 3, 1), At(2024, 3, 1)},
        {"Next from the last day is refused, measured from the later date", At(2000, 1, 1),
         At(9999, 12, 31), 1, kDay, C1, false, kNoSkip, kNext, false, 0, kept, kept},
        {"Previous to the first day of the range", At(1752, 10, 8), At(1752, 10, 8), 7, kDay, C1,
         false, kNoSkip, kPrev, true, 0, At(1752, 10, 1), At(1752, 10, 8)},
        {"Previous one past the first day is refused", At(1752, 10, 8), At(1752, 10, 8), 8, kDay,
         C1, false, kNoSkip, kPrev, false, 0, kept, kept},
        {"Previous without a whole week of room is refused", At(1752, 10, 7), At(1752, 10, 7), 1,
         kDay, C1, false, kNoSkip, kPrev, false, 0, kept, kept},
        // 15 October 1752, a Sunday: two whole weeks of room, ten workdays.
        {"Previous counts the workdays of the whole weeks", At(1752, 10, 15), At(1752, 10, 15), 10,
         kDay, C1, false, kWeekend, kPrev, true, 0, At(1752, 10, 2), At(1752, 10, 15)},
        {"Previous past the workdays of the whole weeks is refused", At(1752, 10, 15),
         At(1752, 10, 15), 11, kDay, C1, false, kWeekend, kPrev, false, 0, kept, kept},
        {"one date refused by its year, the other moves", At(9998, 5, 5), At(2020, 5, 5), 12,
         kMonth, CB, false, kNoSkip, kNext, true, 1, At(9998, 5, 5), At(2021, 5, 5)},
        {"both dates refused by their year count twice", At(9998, 5, 5), At(9998, 6, 5), 2, kYear,
         CB, false, kNoSkip, kNext, true, 2, At(9998, 5, 5), At(9998, 6, 5)},
        {"the earlier date is held at the lower limit by the move", At(1752, 10, 10),
         At(2000, 1, 1), 100, kDay, C1, false, kNoSkip, kPrev, true, 1, At(1752, 10, 10),
         At(2000, 1, 1)},
        {"a filtered step is held at the upper limit", At(9999, 12, 20), At(9999, 12, 20), 11, kDay,
         C1, false, kWeekend, kNext, true, 1, At(9999, 12, 20), At(9999, 12, 20)},
        {"weeks are checked as typed, then held by the move", At(9999, 1, 1), At(9999, 1, 1), 100,
         kWeek, C1, false, kNoSkip, kNext, true, 1, At(9999, 1, 1), At(9999, 1, 1)},
        {"the largest weeks amount is refused", At(2024, 3, 1), At(2024, 3, 1), INT_MAX, kWeek, CB,
         false, kNoSkip, kNext, false, 0, kept, kept},
        {"the smallest weeks amount is held for each date", At(2024, 3, 1), At(2024, 3, 1), INT_MIN,
         kWeek, CB, false, kNoSkip, kNext, true, 2, At(2024, 3, 1), At(2024, 3, 1)},
        {"the smallest days amount back is held", At(2024, 3, 1), At(2024, 3, 1), INT_MIN, kDay, C1,
         false, kNoSkip, kPrev, true, 1, At(2024, 3, 1), At(2024, 3, 1)},
        {"the smallest years amount back moves nothing", At(2024, 3, 1), At(2024, 3, 1), INT_MIN,
         kYear, C1, false, kNoSkip, kPrev, true, 0, At(2024, 3, 1), At(2024, 3, 1)},
        {"months clamp the day and land at midnight", At(2024, 1, 31, 15, 45, 0),
         At(2024, 1, 31, 15, 45, 0), 1, kMonth, C1, false, kNoSkip, kNext, true, 0, At(2024, 2, 29),
         At(2024, 1, 31, 15, 45, 0)},
        {"years from a leap day clamp", At(2024, 2, 29), At(2024, 2, 29), 1, kYear, C2, false,
         kNoSkip, kNext, true, 0, At(2024, 2, 29), At(2025, 2, 28)},
        {"a refused month step keeps the time of day", At(9998, 12, 1, 8, 0, 0), At(2000, 1, 1), 1,
         kMonth, C1, false, kNoSkip, kNext, true, 1, At(9998, 12, 1, 8, 0, 0), At(2000, 1, 1)},
        {"day steps keep the time of day", At(2024, 3, 1, 10, 30, 15), At(2024, 3, 1), 10, kDay, C1,
         false, kNoSkip, kNext, true, 0, At(2024, 3, 11, 10, 30, 15), At(2024, 3, 1)},
        {"day steps across day 0 keep the time of day", At(1899, 12, 29, 6, 0, 0), At(2024, 3, 1),
         2, kDay, C1, false, kNoSkip, kNext, true, 0, At(1899, 12, 31, 6, 0, 0), At(2024, 3, 1)},
        {"workday steps back across day 0 keep the time of day", At(1900, 1, 1, 18, 0, 0),
         At(2024, 3, 1), 2, kDay, C1, false, kWeekend, kPrev, true, 0, At(1899, 12, 28, 18, 0, 0),
         At(2024, 3, 1)},
        // The room is measured from the later date with its time of day, and
        // whole days are counted after rounding half a second.
        {"at midnight the day before the last, one day fits", At(9999, 12, 30), At(9999, 12, 30), 1,
         kDay, C1, false, kNoSkip, kNext, true, 0, At(9999, 12, 31), At(9999, 12, 30)},
        {"a time of day leaves under a day of room", At(9999, 12, 30, 10, 30, 0),
         At(9999, 12, 30, 10, 30, 0), 1, kDay, C1, false, kNoSkip, kNext, false, 0, kept, kept},
        {"the second date is the later one by its time of day alone", At(9999, 12, 30),
         At(9999, 12, 30, 10, 30, 0), 1, kDay, C1, false, kNoSkip, kNext, false, 0, kept, kept},
        {"the first date is the later one by its time of day alone", At(9999, 12, 30, 10, 30, 0),
         At(9999, 12, 30), 1, kDay, C2, false, kNoSkip, kNext, false, 0, kept, kept},
        {"0.4 second short of a day rounds up to a day", almostDay, At(2000, 1, 1), 1, kDay, C1,
         false, kNoSkip, kNext, true, 0, At(9999, 12, 31), At(2000, 1, 1)},
        {"0.6 second short of a day is no whole day", notQuiteDay, At(2000, 1, 1), 1, kDay, C1,
         false, kNoSkip, kNext, false, 0, kept, kept},
        {"a time of day past the lower limit keeps the week", At(1752, 10, 8, 12, 0, 0),
         At(1752, 10, 8, 12, 0, 0), 7, kDay, C1, false, kNoSkip, kPrev, true, 0,
         At(1752, 10, 1, 12, 0, 0), At(1752, 10, 8, 12, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TravelRequest request{row.first,    row.second, row.amount, row.unit,
                                    row.calendar, row.cross,  row.skip,   row.forward};
        ExpectOutcome(TravelInTime(request), row.fitsRange, row.refused, ShowDate(row.wantFirst),
                      ShowDate(row.wantSecond));
    }
}

// ---- The model of the command -------------------------------------------
//
// A date is a point in time to the second, read from the fields the window
// shows; the model never touches the serial.

using Instant = chr::sys_seconds;

Instant InstantOf(const COleDateTime& dt) {
    const chr::sys_days day{Ymd(dt.GetYear(), static_cast<unsigned>(dt.GetMonth()),
                                static_cast<unsigned>(dt.GetDay()))};
    return day + chr::hours{dt.GetHour()} + chr::minutes{dt.GetMinute()} +
           chr::seconds{dt.GetSecond()};
}

std::string ShowInstant(const std::optional<Instant>& t) {
    if (!t) return "kept";
    const chr::sys_days day = chr::floor<chr::days>(*t);
    const year_month_day ymd{day};
    return ShowFields(
        static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
        static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>((*t - day).count()));
}

// Day and week steps must land between these two days.
constexpr chr::sys_days kFirstDay{chr::year{1752} / chr::October / 1};
constexpr chr::sys_days kLastDay{chr::year{9999} / chr::December / 31};

bool WithinLimits(chr::sys_days d) { return kFirstDay <= d && d <= kLastDay; }

int CountedWeekdays(WeekdaySet skip) {
    int counted = 0;
    for (unsigned wd = 0; wd < 7; ++wd) counted += skip.Skips(chr::weekday{wd}) ? 0 : 1;
    return counted;
}

// The command accepts an amount up to the whole days from the later date to
// the last day (forward) or, back, up to the days counted in the whole weeks
// from the first day to the later date. Whole units are cut toward zero.
bool ModelFits(Instant first, Instant second, int amount, bool forward, WeekdaySet skip) {
    const Instant later = std::max(first, second);
    const long long allowed =
        forward ? chr::duration_cast<chr::days>(Instant{kLastDay} - later).count()
                : chr::duration_cast<chr::weeks>(later - Instant{kFirstDay}).count() *
                      CountedWeekdays(skip);
    return amount <= allowed;
}

// Plain days go forward or back, a negative amount the other way. A
// filtered step walks day by day over the skipped weekdays and a negative
// amount moves it nowhere; past the limit ahead the walk can only go further
// out, so it stops there.
chr::sys_days ModelDaySteps(chr::sys_days from, long long amount, bool forward, WeekdaySet skip,
                            bool filtered) {
    const chr::days one{forward ? 1 : -1};
    if (!filtered) return from + one * amount;
    chr::sys_days d = from;
    for (long long left = amount; left > 0; --left) {
        do {
            d += one;
        } while (skip.Skips(chr::weekday{d}));
        if (forward ? d > kLastDay : d < kFirstDay) break;
    }
    return d;
}

// One date moved as the unit says; empty when the limits refuse it.
std::optional<Instant> ModelMove(Instant at, const TravelRequest& r) {
    const chr::sys_days day = chr::floor<chr::days>(at);
    if (r.unit == kMonth || r.unit == kYear) {
        // The day clamped to the month reached, at midnight.
        const OptionalYmd to =
            ModelStep(year_month_day{day}, r.amount, r.unit == kMonth, r.forward);
        if (!to) return std::nullopt;
        return Instant{chr::sys_days{*to}};
    }
    const bool filtered = r.unit == kDay && CountedWeekdays(r.skip) < 7;
    // With every weekday skipped a day step has nowhere to go: it stays.
    if (filtered && CountedWeekdays(r.skip) == 0) return at;
    const long long amount = r.unit == kWeek ? 7LL * r.amount : r.amount;
    const chr::sys_days to = ModelDaySteps(day, amount, r.forward, r.skip, filtered);
    if (!WithinLimits(to)) return std::nullopt;
    return at + (to - day);  // the time of day stays
}

struct ModelOutcome {
    bool fitsRange = true;
    int refused = 0;
    std::optional<Instant> first, second;
};

ModelOutcome ModelTravel(const TravelRequest& r) {
    ModelOutcome out;
    const Instant first = InstantOf(r.first), second = InstantOf(r.second);
    if (!ModelFits(first, second, r.amount, r.forward, r.skip)) {
        out.fitsRange = false;
        return out;
    }
    // Each selected calendar's date moves; a refused one keeps its value.
    const bool selected[] = {r.calendar == C1 || r.calendar == CB,
                             r.calendar == C2 || r.calendar == CB};
    Instant moved[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        if (!selected[i]) continue;
        if (const std::optional<Instant> to = ModelMove(moved[i], r))
            moved[i] = *to;
        else
            ++out.refused;
    }
    // The cross box shows the single moved date in the other calendar and
    // leaves its own alone; with no single date moved it shows nothing new.
    // Without it, or with both calendars, each shows its own.
    if (r.cross && r.calendar != CB) {
        if (r.calendar == C1) out.second = moved[0];
        if (r.calendar == C2) out.first = moved[1];
    } else {
        out.first = moved[0];
        out.second = moved[1];
    }
    return out;
}

TEST(TravelInTime, agrees_with_the_model_on_random_commands) {
    std::mt19937_64 rng(20240101);
    auto pick = [&](long long lo, long long hi) {
        return std::uniform_int_distribution<long long>(lo, hi)(rng);
    };
    const chr::sys_days kYear100{chr::year{100} / chr::January / 1};
    auto pickDay = [&](chr::sys_days lo, chr::sys_days hi) {
        return lo + chr::days{pick(0, (hi - lo).count())};
    };
    auto randomDate = [&]() {
        chr::sys_days day;
        switch (pick(0, 9)) {
            case 0:
                day = pickDay(kFirstDay - chr::days{20}, kFirstDay + chr::days{120});
                break;
            case 1:
                day = pickDay(kLastDay - chr::days{120}, kLastDay);
                break;
            case 2:
                day = pickDay(kYear100, kLastDay);
                break;
            default:
                day = pickDay(kFirstDay, kLastDay);
                break;
        }
        const int second = pick(0, 1) == 0 ? 0 : static_cast<int>(pick(0, 86399));
        const year_month_day ymd{day};
        return At(static_cast<int>(ymd.year()),
                  static_cast<int>(static_cast<unsigned>(ymd.month())),
                  static_cast<int>(static_cast<unsigned>(ymd.day())), second / 3600,
                  second / 60 % 60, second % 60);
    };
    auto randomAmount = [&]() -> int {
        switch (pick(0, 19)) {
            case 0:
                return static_cast<int>(pick(0, 3'500'000));
            case 1:
                return static_cast<int>(pick(-3'500'000, 0));
            case 2:
                return INT_MAX;
            case 3:
                return INT_MIN;
            case 4:
            case 5:
            case 6:
                return static_cast<int>(pick(-3000, 40000));
            default:
                return static_cast<int>(pick(-30, 400));
        }
    };
    auto randomSkip = [&]() {
        switch (pick(0, 9)) {
            case 0:
            case 1:
            case 2:
                return WeekdaySet{};
            case 3:
                return kAllDays;
            case 4:
                return kWeekend;
            default:
                return SetOfMask(static_cast<unsigned>(pick(0, 127)));
        }
    };
    for (int i = 0; i < 4000; ++i) {
        TravelRequest r;
        r.first = randomDate();
        r.second = pick(0, 4) == 0 ? r.first : randomDate();
        r.amount = randomAmount();
        r.unit = static_cast<StepUnit>(pick(0, 3));
        r.calendar = pick(0, 19) == 0 ? Calendars::None : static_cast<Calendars>(pick(0, 2));
        r.cross = pick(0, 1) == 1;
        r.skip = randomSkip();
        r.forward = pick(0, 1) == 1;

        const ModelOutcome want = ModelTravel(r);
        const TravelOutcome got = TravelInTime(r);
        SCOPED_TRACE(Describe(r));
        ExpectOutcome(got, want.fitsRange, want.refused, ShowInstant(want.first),
                      ShowInstant(want.second));
        if (HasFailure()) break;
    }
}

}  // namespace
