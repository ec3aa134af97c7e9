// Calendar rules checked against std::chrono and against day-by-day counts.
#include "date/calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace chr = std::chrono;
using namespace dorvanta;

// Day 0 of the serial.
constexpr chr::sys_days kDayZero{chr::year{1899} / chr::December / 30};
constexpr long long kFirstDay = -657434;  // 1 January 100
constexpr long long kLastDay = 2958465;   // 31 December 9999

int ChronoWeekday(long long n) {
    return static_cast<int>(chr::weekday{kDayZero + chr::days{n}}.c_encoding()) + 1;
}

long long ChronoYearLength(int y) { return chr::year{y}.is_leap() ? 366 : 365; }

TEST(LeapYear, GregorianRules) {
    struct Row {
        const char* name;
        int year;
        bool leap;
    };
    const Row rows[] = {
        {"century leap 1900 is common", 1900, false},
        {"2000 is leap, divisible by 400", 2000, true},
        {"century 2100 is common", 2100, false},
        {"2024 is leap, divisible by 4", 2024, true},
        {"2023 is common", 2023, false},
        {"year 100 is common", 100, false},
        {"year 400 is leap", 400, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsLeapYear(row.year), row.leap);
        EXPECT_EQ(YearLength(row.year), row.leap ? 366 : 365);
        EXPECT_EQ(MonthLength(row.year, 2), row.leap ? 29 : 28);
    }
}

TEST(MonthLength, MatchesTheCivilCalendarForEveryMonthOfTheRange) {
    int mismatches = 0;
    std::string first;
    for (int y = 100; y <= 9999; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const chr::year_month_day_last last{chr::year{y} / chr::month{m} / chr::last};
            const int expected = static_cast<int>(static_cast<unsigned>(last.day()));
            if (MonthLength(y, static_cast<int>(m)) != expected && mismatches++ == 0)
                first = std::to_string(y) + "-" + std::to_string(m);
        }
    }
    EXPECT_EQ(mismatches, 0) << "first mismatch: " << first;
    EXPECT_EQ(MonthLength(2024, 0), 0);
    EXPECT_EQ(MonthLength(2024, 13), 0);
    EXPECT_EQ(MonthLength(2024, -1), 0);
}

TEST(JanFirstDayNumber, KnownDaysAndYearLengths) {
    EXPECT_EQ(JanFirstDayNumber(1899), -363);
    EXPECT_EQ(JanFirstDayNumber(1900), 2);
    EXPECT_EQ(JanFirstDayNumber(1970), 25569);
    EXPECT_EQ(JanFirstDayNumber(100), kFirstDay);
    EXPECT_EQ(JanFirstDayNumber(10000), kLastDay + 1);
    // Consecutive years, including years before 1 and past 9999.
    for (int y = -2000; y <= 12000; ++y) {
        ASSERT_EQ(JanFirstDayNumber(y + 1) - JanFirstDayNumber(y), ChronoYearLength(y))
            << "year " << y;
    }
}

TEST(DaysInYears, SumsTheYearLengthsAndIsZeroForEmptyRanges) {
    std::mt19937 rng(1900);
    std::uniform_int_distribution<int> years(-500, 11000);
    for (int i = 0; i < 400; ++i) {
        const int from = years(rng);
        const int to = years(rng);
        long long expected = 0;
        for (int y = from; y < to; ++y) expected += ChronoYearLength(y);
        ASSERT_EQ(DaysInYears(from, to), expected) << "from " << from << " to " << to;
    }
    EXPECT_EQ(DaysInYears(2024, 2024), 0);
    EXPECT_EQ(DaysInYears(2025, 2024), 0);
    EXPECT_EQ(DaysInYears(2024, 2025), 366);
}

TEST(WeekdayOfDayNumber, DayZeroIsSaturdayAndNegativeDaysWrap) {
    EXPECT_EQ(WeekdayOfDayNumber(0), 7);   // 30 Dec 1899, Saturday
    EXPECT_EQ(WeekdayOfDayNumber(1), 1);   // 31 Dec 1899, Sunday
    EXPECT_EQ(WeekdayOfDayNumber(-1), 6);  // 29 Dec 1899, Friday
    for (long long n = -30; n <= 30; ++n) ASSERT_EQ(WeekdayOfDayNumber(n), ChronoWeekday(n)) << n;
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<long long> far(-100'000'000, 100'000'000);
    for (int i = 0; i < 10000; ++i) {
        const long long n = far(rng);
        ASSERT_EQ(WeekdayOfDayNumber(n), ChronoWeekday(n)) << n;
    }
}

class CountUnskippedDaysTest : public ::testing::Test {
   protected:
    std::mt19937_64 rng{20240229};

    // A skip mask from seven bits; skipped days get assorted non-zero values
    // and index 0 gets noise, since only zero versus non-zero may matter.
    void MakeMask(unsigned bits, int skip[8]) {
        std::uniform_int_distribution<int> noise(-9, 9);
        skip[0] = noise(rng);
        for (int d = 1; d <= 7; ++d) {
            int mark = noise(rng);
            if (mark == 0) mark = 1;
            skip[d] = (bits >> (d - 1)) & 1U ? mark : 0;
        }
    }

    static long long CountDayByDay(long long first, long long last, const int skip[8]) {
        long long count = 0;
        for (long long n = first; n < last; ++n)
            if (skip[ChronoWeekday(n)] == 0) ++count;
        return count;
    }

    static std::string Describe(long long first, long long last, const int skip[8]) {
        std::ostringstream os;
        os << "[" << first << ", " << last << ") skip";
        for (int d = 1; d <= 7; ++d) os << ' ' << skip[d];
        return os.str();
    }
};

TEST_F(CountUnskippedDaysTest, MatchesADayByDayCountOnRandomRanges) {
    std::uniform_int_distribution<long long> start(kFirstDay - 20, kLastDay + 20);
    std::uniform_int_distribution<int> length(-10, 800);
    std::uniform_int_distribution<unsigned> bits(0, 127);
    for (int i = 0; i < 20000; ++i) {
        int skip[8];
        // Every mask, including none and all skipped, before random ones.
        MakeMask(i < 128 ? static_cast<unsigned>(i) : bits(rng), skip);
        const long long first = start(rng);
        const long long last = first + length(rng);
        ASSERT_EQ(CountUnskippedDays(first, last, skip), CountDayByDay(first, last, skip))
            << Describe(first, last, skip);
    }
}

TEST_F(CountUnskippedDaysTest, MatchesADayByDayCountOverTheWholeRange) {
    const unsigned masks[] = {0x00, 0x41 /* weekend */, 0x3e /* weekdays */, 0x7f, 0x15};
    for (unsigned m : masks) {
        int skip[8];
        MakeMask(m, skip);
        ASSERT_EQ(CountUnskippedDays(kFirstDay, kLastDay + 1, skip),
                  CountDayByDay(kFirstDay, kLastDay + 1, skip))
            << Describe(kFirstDay, kLastDay + 1, skip);
    }
}

}  // namespace
