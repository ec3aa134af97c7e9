// The calendar rules against a calendar kept by hand: a walk over every day
// from 1 January 100 to 31 December 9999 that counts days of the month with
// its own leap-year rule and turns the weekday over by itself.
#include "core/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

namespace chr = std::chrono;
using namespace dorvanta;

constexpr long long kFirstDay = -657434;  // 1 January 100
constexpr long long kLastDay = 2958465;   // 31 December 9999

bool HandLeap(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int HandMonthLength(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && HandLeap(y) ? 29 : kDays[m - 1];
}

// 1 Sunday .. 7 Saturday; day 0 was a Saturday and the week repeats every seven days.
int HandWeekday(long long n) { return static_cast<int>((n % 7 + 7) % 7 + 6) % 7 + 1; }

std::string Civil(int y, int m, int d) {
    return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}

std::string Civil(chr::year_month_day ymd) {
    return Civil(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                 static_cast<int>(static_cast<unsigned>(ymd.day())));
}

TEST(Gregorian, leap_years_and_month_lengths) {
    struct Row {
        const char* name;
        int year, month;
        bool leap;
        int monthLength;
    };
    const Row rows[] = {
        {"century year 1900 is common", 1900, 2, false, 28},
        {"2000 is leap, divisible by 400", 2000, 2, true, 29},
        {"century year 2100 is common", 2100, 2, false, 28},
        {"2024 is leap, divisible by 4", 2024, 2, true, 29},
        {"2023 is common", 2023, 2, false, 28},
        {"year 100 is common", 100, 2, false, 28},
        {"year 400 is leap", 400, 2, true, 29},
        {"April has 30 days", 2024, 4, true, 30},
        {"December has 31 days", 9999, 12, false, 31},
        {"month 0 has no days", 2024, 0, true, 0},
        {"month 13 has no days", 2024, 13, true, 0},
        {"a negative month has no days", 2024, -1, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsLeapYear(row.year), row.leap);
        EXPECT_EQ(YearLength(row.year), row.leap ? 366 : 365);
        EXPECT_EQ(MonthLength(row.year, row.month), row.monthLength);
    }
}

TEST(Gregorian, known_day_numbers) {
    struct Row {
        const char* name;
        int y, m, d;
        long long day;
        int weekday;  // 1 Sunday .. 7 Saturday
    };
    const Row rows[] = {
        {"day 0 is a Saturday", 1899, 12, 30, 0, 7},
        {"the day after day 0 is a Sunday", 1899, 12, 31, 1, 1},
        {"negative days count back, Friday", 1899, 12, 29, -1, 6},
        {"1 January 1899", 1899, 1, 1, -363, 1},
        {"1 January 1900", 1900, 1, 1, 2, 2},
        {"Unix epoch, a Thursday", 1970, 1, 1, 25569, 5},
        {"1 January 2024 was a Monday", 2024, 1, 1, 45292, 2},
        {"14 September 1752", 1752, 9, 14, -53797, 5},
        {"first day of the range", 100, 1, 1, kFirstDay, 6},
        {"last day of the range", 9999, 12, 31, kLastDay, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const chr::year_month_day ymd{chr::year{row.y}, chr::month{static_cast<unsigned>(row.m)},
                                      chr::day{static_cast<unsigned>(row.d)}};
        EXPECT_EQ(DayNumberOf(ymd), row.day);
        EXPECT_EQ(Civil(CivilOfDayNumber(row.day)), Civil(row.y, row.m, row.d));
        EXPECT_EQ(DayOfWeek(DayFromNumber(row.day)), row.weekday);
        EXPECT_EQ(NumberOfDay(chr::sys_days{ymd}), row.day);
    }
}

// Every day of the range, one at a time: the civil date, the day number both
// ways, the weekday, the day of the year, 1 January and the month lengths.
TEST(Gregorian, every_day_of_the_range_matches_a_hand_kept_calendar) {
    int y = 100, m = 1, d = 1, weekday = HandWeekday(kFirstDay), dayOfYear = 1;
    bool sawDayZero = false;
    for (long long n = kFirstDay; n <= kLastDay; ++n) {
        const chr::year_month_day ymd = CivilOfDayNumber(n);
        const bool fieldsAgree = static_cast<int>(ymd.year()) == y &&
                                 static_cast<unsigned>(ymd.month()) == static_cast<unsigned>(m) &&
                                 static_cast<unsigned>(ymd.day()) == static_cast<unsigned>(d);
        ASSERT_TRUE(fieldsAgree) << "day " << n << ": " << Civil(ymd) << ", walk "
                                 << Civil(y, m, d);
        ASSERT_EQ(DayNumberOf(ymd), n) << Civil(y, m, d);
        ASSERT_EQ(DayOfWeek(DayFromNumber(n)), weekday) << Civil(y, m, d);
        ASSERT_EQ(DayOfYear(DayFromNumber(n)), dayOfYear) << Civil(y, m, d);
        ASSERT_EQ(DayOfYear(ymd), dayOfYear) << Civil(y, m, d);
        if (m == 1 && d == 1) {
            ASSERT_EQ(NumberOfDay(JanFirst(y)), n) << y;
        }
        if (n == 0) {
            EXPECT_EQ(Civil(y, m, d), "1899-12-30");
            sawDayZero = true;
        }

        weekday = weekday % 7 + 1;
        ++dayOfYear;
        if (d < HandMonthLength(y, m)) {
            ++d;
            continue;
        }
        ASSERT_EQ(MonthLength(y, m), d) << y << "-" << m;
        d = 1;
        if (++m > 12) {
            ASSERT_EQ(YearLength(y), dayOfYear - 1) << y;
            m = 1;
            ++y;
            dayOfYear = 1;
        }
    }
    EXPECT_TRUE(sawDayZero);
    EXPECT_EQ(Civil(y, m, d), "10000-1-1");
    EXPECT_EQ(NumberOfDay(JanFirst(10000)), kLastDay + 1);
}

TEST(Gregorian, days_in_years_sums_the_year_lengths_and_is_zero_for_empty_ranges) {
    std::mt19937 rng(1900);
    std::uniform_int_distribution<int> years(-500, 11000);
    for (int i = 0; i < 400; ++i) {
        const int from = years(rng);
        const int to = years(rng);
        long long expected = 0;
        for (int y = from; y < to; ++y) expected += HandLeap(y) ? 366 : 365;
        ASSERT_EQ(DaysInYears(from, to), expected) << "from " << from << " to " << to;
    }
    EXPECT_EQ(DaysInYears(2024, 2024), 0);
    EXPECT_EQ(DaysInYears(2025, 2024), 0);
    EXPECT_EQ(DaysInYears(2024, 2025), 366);
}

TEST(Gregorian, weekdays_far_from_the_range_keep_the_seven_day_cycle) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<long long> far(-100'000'000, 100'000'000);
    for (int i = 0; i < 10000; ++i) {
        const long long n = far(rng);
        ASSERT_EQ(DayOfWeek(DayFromNumber(n)), HandWeekday(n)) << n;
        // The branch-free weekday against the standard's own.
        ASSERT_EQ(WeekdayOf(DayFromNumber(n)), chr::weekday{DayFromNumber(n)}) << n;
    }
}

}  // namespace
