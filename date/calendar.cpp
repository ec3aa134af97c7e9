#include "date/calendar.h"

#include <chrono>

namespace dorvanta {

namespace {
// 30 December 1899 relative to the Unix epoch of std::chrono::sys_days.
constexpr long long kSerialEpoch = -25569;
}  // namespace

long long JanFirstDayNumber(int y) noexcept {
    using namespace std::chrono;
    const sys_days d{year{y} / January / 1};
    return d.time_since_epoch().count() - kSerialEpoch;
}

long long DaysInYears(int from, int to) noexcept {
    if (to <= from) return 0;
    return JanFirstDayNumber(to) - JanFirstDayNumber(from);
}

long long CountUnskippedDays(long long first, long long last, const int skip[8]) noexcept {
    if (last <= first) return 0;
    int perWeek = 0;
    for (int d = 1; d <= 7; ++d) perWeek += skip[d] ? 0 : 1;
    const long long span = last - first;
    long long count = (span / 7) * perWeek;
    // The leftover days after whole weeks: at most six weekday lookups.
    for (long long n = first + (span / 7) * 7; n < last; ++n)
        if (!skip[WeekdayOfDayNumber(n)]) ++count;
    return count;
}

}  // namespace dorvanta
