#pragma once

// Turkish month and weekday names as the window's date fields write them.

#include <chrono>
#include <string_view>

namespace dorvanta::cli {

inline constexpr std::string_view kMonthNames[] = {"Ocak",  "Şubat",   "Mart",   "Nisan",
                                                   "Mayıs", "Haziran", "Temmuz", "Ağustos",
                                                   "Eylül", "Ekim",    "Kasım",  "Aralık"};

// By c_encoding: 0 Sunday.
inline constexpr std::string_view kWeekdayNames[] = {
    "Pazar", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi"};

inline std::string_view MonthName(std::chrono::month m) noexcept {
    return kMonthNames[static_cast<unsigned>(m) - 1];
}

inline std::string_view WeekdayName(std::chrono::weekday wd) noexcept {
    return kWeekdayNames[wd.c_encoding()];
}

}  // namespace dorvanta::cli
