#include "core/stepping.h"

#include <algorithm>
#include <limits>

namespace dorvanta {

namespace {

namespace chr = std::chrono;
using chr::sys_days;
using chr::year_month_day;

long long FloorDiv(long long a, long long b) noexcept {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

sys_days Clamped(long long year, int month, unsigned day) noexcept {
    const chr::year_month_day_last last{chr::year{static_cast<int>(year)} /
                                        chr::month{static_cast<unsigned>(month)} / chr::last};
    return sys_days{year_month_day{last.year(), last.month(), std::min(chr::day{day}, last.day())}};
}

// Months counted from year 0, in 64 bits so that no amount overflows.
long long MonthIndex(year_month_day ymd) noexcept {
    return static_cast<long long>(static_cast<int>(ymd.year())) * 12 +
           static_cast<unsigned>(ymd.month()) - 1;
}

std::optional<sys_days> ToMonthIndex(long long index, unsigned day, int firstYear,
                                     int lastYear) noexcept {
    const long long y = FloorDiv(index, 12);
    if (y < firstYear || y > lastYear) return std::nullopt;
    return Clamped(y, static_cast<int>(index - y * 12) + 1, day);
}

std::optional<sys_days> ToYear(long long y, year_month_day from, int firstYear,
                               int lastYear) noexcept {
    if (y < firstYear || y > lastYear) return std::nullopt;
    return Clamped(y, static_cast<int>(static_cast<unsigned>(from.month())),
                   static_cast<unsigned>(from.day()));
}

// Whole months or years; a count of 0 or less moves nothing, and each
// direction tests only the end it moves toward.
std::optional<sys_days> StepMonths(sys_days day, int amount, bool years, bool forward) noexcept {
    const year_month_day from{day};
    const long long count = std::max(amount, 0);
    constexpr int kNoLimitBack = std::numeric_limits<int>::min();
    constexpr int kNoLimitAhead = std::numeric_limits<int>::max();
    if (years) {
        const long long y = static_cast<int>(from.year());
        return forward ? ToYear(y + count, from, kNoLimitBack, kLastYearStepYear)
                       : ToYear(y - count, from, kFirstYearStepYear, kNoLimitAhead);
    }
    const auto dayOfMonth = static_cast<unsigned>(from.day());
    return forward ? ToMonthIndex(MonthIndex(from) + count, dayOfMonth, kNoLimitBack,
                                  kLastMonthStepYear)
                   : ToMonthIndex(MonthIndex(from) - count, dayOfMonth, kFirstMonthStepYear,
                                  kNoLimitAhead);
}

}  // namespace

sys_days StepUnskippedDays(sys_days day, long long count, int direction, WeekdaySet skip) noexcept {
    const int perWeek = skip.CountedPerWeek();
    if (count <= 0 || perWeek == 0) return day;
    // Any seven days in a row hold each weekday once, so whole weeks are
    // jumped at once; the last, partial week is a look-up: the position of
    // the left-th counted day among the seven after (or before) `day`.
    const unsigned long long weeks =
        DivideByWeekdays(static_cast<unsigned long long>(count - 1), perWeek);
    const auto left =
        static_cast<unsigned>(static_cast<unsigned long long>(count) - weeks * perWeek);
    const unsigned wd = WeekdayOf(day).c_encoding();
    unsigned ahead = 0;  // bit i: the (i+1)-th day in the direction is counted
    if (direction >= 0) {
        const unsigned counted = skip.CountedBits();
        ahead = (counted | counted << 7) >> (wd == 6 ? 0 : wd + 1);
    } else {
        // Mirrored, bit 6 - n for weekday n, the days back read the same way.
        const unsigned mirrored = weekbits::kReversed[skip.CountedBits()];
        ahead = (mirrored | mirrored << 7) >> (wd == 0 ? 0 : 7 - wd);
    }
    const chr::days days{
        static_cast<long long>(weeks * 7 + weekbits::kNth[ahead & 0x7Fu][left - 1] + 1)};
    return direction >= 0 ? day + days : day - days;
}

std::optional<sys_days> Step(sys_days from, int amount, StepUnit unit, StepDirection direction,
                             const DayFilter& filter) noexcept {
    const bool forward = direction == StepDirection::Forward;
    if (unit == StepUnit::Month || unit == StepUnit::Year)
        return StepMonths(from, amount, unit == StepUnit::Year, forward);

    const bool filtered = unit == StepUnit::Day && !filter.Empty();
    // The day unit with every weekday skipped has no day to reach.
    if (filtered && filter.Skip().SkipsAll()) return from;
    // Weeks are counted in days; 64 bits hold seven times any int.
    const long long days = unit == StepUnit::Week ? 7LL * amount : amount;
    const int dir = static_cast<int>(direction);
    const sys_days reached = filtered ? filter.Step(from, days, dir) : from + chr::days{dir * days};
    if (reached < kLowerLimit || reached > kUpperLimit) return std::nullopt;
    return reached;
}

bool StepFitsRange(chr::sys_seconds later, int amount, StepDirection direction,
                   WeekdaySet skip) noexcept {
    // Whole days, a part day left out, whichever side of the limit `later`
    // lies: duration_cast cuts toward zero.
    long long allowed = 0;
    if (direction == StepDirection::Forward) {
        allowed = chr::duration_cast<chr::days>(chr::sys_seconds{kUpperLimit} - later).count();
    } else {
        const long long room =
            chr::duration_cast<chr::days>(later - chr::sys_seconds{kLowerLimit}).count();
        allowed = room / 7 * skip.CountedPerWeek();
    }
    return amount <= allowed;
}

std::string RangeWarning() {
    return "Tarih " + std::to_string(kFirstYearStepYear) + " ile " +
           std::to_string(kLastYearStepYear) + " arasında değil.";
}

}  // namespace dorvanta
