#pragma once

// Gregorian calendar rules shared by the day count, the breakdown and the
// month stepping. Plain functions so that tests and benchmarks can call them
// without a window.

namespace dorvanta {

constexpr bool IsLeapYear(int y) noexcept {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

constexpr int YearLength(int y) noexcept { return IsLeapYear(y) ? 366 : 365; }

// Days of month m (1..12) of year y; 0 for a month outside 1..12.
constexpr int MonthLength(int y, int m) noexcept {
    switch (m) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return IsLeapYear(y) ? 29 : 28;
    default: return 0;
    }
}

// Day number of 1 January of year y, counted like the serial of a date
// (0 = 30 December 1899). Valid for |y| < 32767.
long long JanFirstDayNumber(int y) noexcept;

// Sum of the year lengths of the years from..to-1 (0 when to <= from).
long long DaysInYears(int from, int to) noexcept;

// Weekday of a day number: 1 Sunday .. 7 Saturday.
constexpr int WeekdayOfDayNumber(long long n) noexcept {
    // Day 0 (30 December 1899) was a Saturday.
    long long r = (n + 6) % 7;
    if (r < 0) r += 7;
    return static_cast<int>(r) + 1;
}

// Number of days in [first, last) whose weekday is not skipped.
// skip[d] for d = 1 (Sunday) .. 7 (Saturday); index 0 is ignored.
long long CountUnskippedDays(long long first, long long last, const int skip[8]) noexcept;

}  // namespace dorvanta
