#include "core/stepping.h"

#include <limits>

#include "core/calendar.h"

namespace dorvanta {

namespace {

using std::chrono::year_month_day;

long long FloorDiv(long long a, long long b) noexcept {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

year_month_day Clamped(long long year, int month, unsigned day) noexcept {
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{static_cast<int>(year)} /
                                   std::chrono::month{static_cast<unsigned>(month)} /
                                   std::chrono::last};
    return {last.year(), last.month(), std::min(std::chrono::day{day}, last.day())};
}

// Months counted from year 0, in 64 bits so that no amount overflows.
long long MonthIndex(year_month_day ymd) noexcept {
    return static_cast<long long>(static_cast<int>(ymd.year())) * 12 +
           static_cast<unsigned>(ymd.month()) - 1;
}

std::optional<year_month_day> ToMonthIndex(long long index, unsigned day, int firstYear,
                                           int lastYear) noexcept {
    const long long y = FloorDiv(index, 12);
    if (y < firstYear || y > lastYear) return std::nullopt;
    return Clamped(y, static_cast<int>(index - y * 12) + 1, day);
}

std::optional<year_month_day> ToYear(long long y, year_month_day from, int firstYear,
                                     int lastYear) noexcept {
    if (y < firstYear || y > lastYear) return std::nullopt;
    return Clamped(y, static_cast<int>(static_cast<unsigned>(from.month())),
                   static_cast<unsigned>(from.day()));
}

long long Clamp0(long long count) noexcept { return count < 0 ? 0 : count; }

// Moves one date by whole days, keeping its time of day; false, with the
// date unchanged, when the day reached lies outside the limits.
// With a filter, the days it leaves out are passed over.
bool MoveByDays(COleDateTime& dt, long long days, const DayFilter* filter, bool forward) noexcept {
    const long long start = DayNumberOfDate(dt);
    const int direction = forward ? 1 : -1;
    const long long target =
        filter ? filter->Step(start, days, direction) : start + direction * days;
    if (target < DayNumberOf(kLowerLimit) || target > DayNumberOf(kUpperLimit)) return false;
    dt += COleDateTimeSpan(static_cast<long>(target - start), 0, 0, 0);
    return true;
}

// Moves one date by whole months or years; the result lies at midnight.
bool MoveByMonths(COleDateTime& dt, long long count, bool years, bool forward) noexcept {
    const year_month_day from{std::chrono::year{dt.GetYear()},
                              std::chrono::month{static_cast<unsigned>(dt.GetMonth())},
                              std::chrono::day{static_cast<unsigned>(dt.GetDay())}};
    const std::optional<year_month_day> to =
        years ? (forward ? AddYears(from, count) : SubtractYears(from, count))
              : (forward ? AddMonths(from, count) : SubtractMonths(from, count));
    if (!to) return false;
    dt = AtMidnight(*to);
    return true;
}

}  // namespace

std::optional<year_month_day> AddMonths(year_month_day from, long long count) noexcept {
    return ToMonthIndex(MonthIndex(from) + Clamp0(count), static_cast<unsigned>(from.day()),
                        std::numeric_limits<int>::min(), kLastMonthStepYear);
}

std::optional<year_month_day> SubtractMonths(year_month_day from, long long count) noexcept {
    return ToMonthIndex(MonthIndex(from) - Clamp0(count), static_cast<unsigned>(from.day()),
                        kFirstMonthStepYear, std::numeric_limits<int>::max());
}

std::optional<year_month_day> AddYears(year_month_day from, long long count) noexcept {
    return ToYear(static_cast<int>(from.year()) + Clamp0(count), from,
                  std::numeric_limits<int>::min(), kLastYearStepYear);
}

std::optional<year_month_day> SubtractYears(year_month_day from, long long count) noexcept {
    return ToYear(static_cast<int>(from.year()) - Clamp0(count), from, kFirstYearStepYear,
                  std::numeric_limits<int>::max());
}

long long StepUnskippedDays(long long day, long long count, int direction,
                            WeekdaySet skip) noexcept {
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
    const auto days =
        static_cast<long long>(weeks * 7 + weekbits::kNth[ahead & 0x7Fu][left - 1] + 1);
    return direction >= 0 ? day + days : day - days;
}

bool StepFitsRange(const COleDateTime& first, const COleDateTime& second, int amount, bool forward,
                   WeekdaySet skip) noexcept {
    const COleDateTime& reference = second > first ? second : first;
    const COleDateTime lower = AtMidnight(kLowerLimit);
    const COleDateTime upper = AtMidnight(kUpperLimit);
    long long allowed = 0;
    if (forward) {
        allowed = (upper - reference).GetDays();
    } else {
        const long long room = (reference - lower).GetDays();
        allowed = room / 7 * skip.CountedPerWeek();
    }
    return amount <= allowed;
}

std::string RangeWarning() {
    return "Tarih " + std::to_string(kFirstYearStepYear) + " ile " +
           std::to_string(kLastYearStepYear) + " arasında değil.";
}

TravelOutcome TravelInTime(const TravelRequest& r) noexcept {
    TravelOutcome out;
    if (!StepFitsRange(r.first, r.second, r.amount, r.forward, r.skip)) {
        out.fitsRange = false;
        return out;
    }
    COleDateTime first = r.first;
    COleDateTime second = r.second;
    const DayFilter filter(r.skip, r.holidays);
    const bool moveFirst = r.calendar == Calendars::First || r.calendar == Calendars::Both;
    const bool moveSecond = r.calendar == Calendars::Second || r.calendar == Calendars::Both;
    const StepUnit unit = r.unit;

    auto move = [&](COleDateTime& dt) {
        bool moved = true;
        switch (unit) {
            case StepUnit::Month:
            case StepUnit::Year:
                moved = MoveByMonths(dt, r.amount, unit == StepUnit::Year, r.forward);
                break;
            case StepUnit::Day:
            case StepUnit::Week: {
                const bool filtered = unit == StepUnit::Day && !filter.Empty();
                // The day unit with every weekday skipped has no day to reach.
                if (filtered && r.skip.SkipsAll()) break;
                // Weeks are counted in days; 64 bits hold seven times any int.
                const long long days = unit == StepUnit::Week ? 7LL * r.amount : r.amount;
                moved = MoveByDays(dt, days, filtered ? &filter : nullptr, r.forward);
                break;
            }
        }
        if (!moved) ++out.refusedDates;
    };
    if (moveFirst) move(first);
    if (moveSecond) move(second);

    if (!r.cross || r.calendar == Calendars::Both) {
        out.first = first;
        out.second = second;
    } else if (r.calendar == Calendars::First) {
        out.second = first;
    } else if (r.calendar == Calendars::Second) {
        out.first = second;
    }
    return out;
}

}  // namespace dorvanta
