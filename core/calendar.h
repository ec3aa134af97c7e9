#pragma once

// Gregorian calendar rules and the day numbers every calculation speaks: a
// day number counts days from 30 December 1899 (day 0), the epoch of the
// date values' serials, so a date's whole serial is its day number.

#include <chrono>

namespace dorvanta {

// The day numbered 0.
inline constexpr std::chrono::sys_days kSerialEpoch =
    std::chrono::sys_days{std::chrono::year{1899} / std::chrono::December / 30};

constexpr bool IsLeapYear(int y) noexcept { return std::chrono::year{y}.is_leap(); }

constexpr int YearLength(int y) noexcept { return IsLeapYear(y) ? 366 : 365; }

// Days of month m (1..12) of year y; 0 for a month outside 1..12.
constexpr int MonthLength(int y, int m) noexcept {
    if (m < 1 || m > 12) return 0;
    using namespace std::chrono;
    const year_month_day_last last{year{y} / month{static_cast<unsigned>(m)} / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

constexpr std::chrono::sys_days DayFromNumber(long long n) noexcept {
    return kSerialEpoch + std::chrono::days{n};
}

constexpr long long NumberOfDay(std::chrono::sys_days d) noexcept {
    return (d - kSerialEpoch).count();
}

constexpr std::chrono::year_month_day CivilOfDayNumber(long long n) noexcept {
    return std::chrono::year_month_day{DayFromNumber(n)};
}

// Day number of a civil date; the date must exist.
constexpr long long DayNumberOf(std::chrono::year_month_day ymd) noexcept {
    return NumberOfDay(std::chrono::sys_days{ymd});
}

// Day number of 1 January of year y. Valid for |y| < 32767.
constexpr long long JanFirstDayNumber(int y) noexcept {
    return DayNumberOf(std::chrono::year{y} / std::chrono::January / 1);
}

// Sum of the year lengths of the years from..to-1 (0 when to <= from).
constexpr long long DaysInYears(int from, int to) noexcept {
    return to <= from ? 0 : JanFirstDayNumber(to) - JanFirstDayNumber(from);
}

// Day of the year, 1 (1 January) to 366.
constexpr int DayOfYear(long long n) noexcept {
    const int y = static_cast<int>(CivilOfDayNumber(n).year());
    return static_cast<int>(n - JanFirstDayNumber(y)) + 1;
}

// Days of a common year before the first of each month.
inline constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The same from the civil date, which must exist: no day number needed.
constexpr int DayOfYear(std::chrono::year_month_day ymd) noexcept {
    const auto m = static_cast<unsigned>(ymd.month());
    return kDaysBeforeMonth[(m - 1) % 12] + static_cast<int>(static_cast<unsigned>(ymd.day())) +
           (m > 2 && ymd.year().is_leap() ? 1 : 0);
}

// Day 0 was a Saturday (c_encoding 6). n % 7 lies in -6..6, so 13 more keeps
// it positive: no branch for the days before day 0, which the count and the
// steps meet at random.
constexpr std::chrono::weekday WeekdayOf(long long n) noexcept {
    return std::chrono::weekday{static_cast<unsigned>((n % 7 + 13) % 7)};
}

// Weekday of a day number as the date values number it: 1 Sunday .. 7 Saturday.
constexpr int WeekdayOfDayNumber(long long n) noexcept {
    return static_cast<int>(WeekdayOf(n).c_encoding()) + 1;
}

static_assert(WeekdayOfDayNumber(0) == 7, "30 December 1899 was a Saturday");
static_assert(DayNumberOf(std::chrono::year{1970} / 1 / 1) == 25569);

}  // namespace dorvanta
