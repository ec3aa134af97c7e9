#pragma once

// Gregorian calendar rules and the day type every calculation speaks.
//
// A day of the core is a std::chrono::sys_days, in every public function.
// Not a type of our own over the date values' day number: sys_days already
// is "a day" with its civil date (year_month_day), its weekday and its
// arithmetic in days and weeks, so a caller or a test reaches the core
// without converting, and a mix-up with a count of days or a year does not
// compile. Underneath it is one 64-bit count of days since 1 January 1970,
// so the bit tables and look-ups of the hot paths still index by a plain
// integer at no cost.
//
// The date values (oledatetime.h) count their serials from 30 December 1899:
// the whole part of a serial is a "day number", and DayFromNumber and
// NumberOfDay are the one way between the two, at the edge where a date
// value or a dialog control meets the core.

#include <chrono>

namespace dorvanta {

// The years a date value can hold: 1 January 100 to 31 December 9999.
inline constexpr int kFirstDateYear = 100;
inline constexpr int kLastDateYear = 9999;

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

// The day of a date value's day number, and back.
constexpr std::chrono::sys_days DayFromNumber(long long n) noexcept {
    return kSerialEpoch + std::chrono::days{n};
}

constexpr long long NumberOfDay(std::chrono::sys_days d) noexcept {
    return (d - kSerialEpoch).count();
}

// The civil date of a day number, and the day number of a civil date, which
// must exist: for the window's own date controls, which keep day numbers.
constexpr std::chrono::year_month_day CivilOfDayNumber(long long n) noexcept {
    return std::chrono::year_month_day{DayFromNumber(n)};
}

constexpr long long DayNumberOf(std::chrono::year_month_day ymd) noexcept {
    return NumberOfDay(std::chrono::sys_days{ymd});
}

// 1 January of year y.
constexpr std::chrono::sys_days JanFirst(int y) noexcept {
    return std::chrono::sys_days{std::chrono::year{y} / std::chrono::January / 1};
}

// Sum of the year lengths of the years from..to-1 (0 when to <= from).
constexpr long long DaysInYears(int from, int to) noexcept {
    return to <= from ? 0 : (JanFirst(to) - JanFirst(from)).count();
}

// Day of the year, 1 (1 January) to 366.
constexpr int DayOfYear(std::chrono::sys_days d) noexcept {
    const std::chrono::year y = std::chrono::year_month_day{d}.year();
    return static_cast<int>((d - std::chrono::sys_days{y / std::chrono::January / 1}).count()) + 1;
}

// Days of a common year before the first of each month.
inline constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The same from the civil date, which must exist: no day needed.
constexpr int DayOfYear(std::chrono::year_month_day ymd) noexcept {
    const auto m = static_cast<unsigned>(ymd.month());
    return kDaysBeforeMonth[(m - 1) % 12] + static_cast<int>(static_cast<unsigned>(ymd.day())) +
           (m > 2 && ymd.year().is_leap() ? 1 : 0);
}

// 1 January 1970 was a Thursday (c_encoding 4). n % 7 lies in -6..6, so 11
// more keeps it positive: no branch for the days before 1970, which the
// count and the steps meet at random (std::chrono::weekday's own
// constructor takes one).
constexpr std::chrono::weekday WeekdayOf(std::chrono::sys_days d) noexcept {
    const long long n = d.time_since_epoch().count();
    return std::chrono::weekday{static_cast<unsigned>((n % 7 + 11) % 7)};
}

// The weekday as the date values number it: 1 Sunday .. 7 Saturday.
constexpr int DayOfWeek(std::chrono::sys_days d) noexcept {
    return static_cast<int>(WeekdayOf(d).c_encoding()) + 1;
}

static_assert(DayOfWeek(kSerialEpoch) == 7, "30 December 1899 was a Saturday");
static_assert(NumberOfDay(JanFirst(1970)) == 25569);

}  // namespace dorvanta
