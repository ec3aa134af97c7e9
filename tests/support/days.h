#pragma once

// Days written as in the test tables, and shown as ISO dates in a failure:
// for the tests of the core and the files module, which link no Qt.
#include <chrono>
#include <cstdio>
#include <string>

namespace testdays {

constexpr std::chrono::sys_days Day(int y, unsigned m, unsigned d) {
    return std::chrono::sys_days{std::chrono::year{y} / m / d};
}

inline std::string ShowDay(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

}  // namespace testdays
