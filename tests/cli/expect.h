#pragma once

// Expected output lines built from the core's results, and the date
// helpers the tests share.

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "core/calendar.h"
#include "core/daycount.h"

namespace clitest {

namespace chr = std::chrono;

using chr::sys_days;

inline sys_days DayOf(int y, unsigned m, unsigned d) { return sys_days{chr::year{y} / m / d}; }

// Days as numbers for random distributions, and back.
inline long long NumberOf(sys_days day) { return day.time_since_epoch().count(); }
inline sys_days DayOfNumber(long long n) { return sys_days{chr::days{n}}; }

inline std::string Iso(sys_days day) {
    const chr::year_month_day ymd{day};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

// The --tsv line of diff, in the order the issue lists the fields.
inline std::string TsvLine(const dorvanta::Difference& d) {
    const auto& r = d.rows;
    const auto& b = d.breakdown;
    std::string s;
    for (const int v : {r.totalDays, r.weeks, r.weekRest, b.TotalMonths(), b.days, b.years,
                        b.months, b.days, d.dayOfYear1})
        s += std::to_string(v) + "\t";
    return s + std::to_string(d.dayOfYear2);
}

// The --json object of diff, in the program's key order; the holiday count
// comes last, only with --holidays.
inline std::string JsonLine(sys_days a, sys_days b, const dorvanta::Difference& d,
                            std::optional<long long> holidays) {
    const auto& r = d.rows;
    const auto& bd = d.breakdown;
    std::string s = "{\"date1\":\"" + Iso(a) + "\",\"date2\":\"" + Iso(b) + "\"";
    const std::pair<const char*, long long> fields[] = {
        {"total_days", r.totalDays},    {"weeks", r.weeks},
        {"week_days", r.weekRest},      {"total_months", bd.TotalMonths()},
        {"month_days", bd.days},        {"years", bd.years},
        {"months", bd.months},          {"days", bd.days},
        {"day_of_year1", d.dayOfYear1}, {"day_of_year2", d.dayOfYear2}};
    for (const auto& [key, value] : fields)
        s += std::string(",\"") + key + "\":" + std::to_string(value);
    if (holidays) s += ",\"holidays\":" + std::to_string(*holidays);
    return s + "}";
}

// The number after "key": in a JSON line; -1 when the key is absent.
inline long long JsonNumber(const std::string& json, const char* key) {
    const std::string needle = std::string("\"") + key + "\":";
    const std::size_t at = json.find(needle);
    if (at == std::string::npos) return -1;
    return std::stoll(json.substr(at + needle.size()));
}

}  // namespace clitest
