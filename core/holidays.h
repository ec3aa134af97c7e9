#pragma once

// Turkey's official holidays, the days of the user's own holiday list and
// the day filter that leaves out skipped weekdays and holidays alike. The
// count answers in constant time and the day steps nearly so, so a range of
// thousands of years costs no more than a week.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/weekdays.h"

namespace dorvanta {

enum class HolidayKind : std::uint8_t {
    WholeDay,
    HalfDay,  // from 13:00: 28 October and the eve (arife) of each feast
};

struct Holiday {
    std::chrono::sys_days day{};
    HolidayKind kind = HolidayKind::WholeDay;
    // Turkish; the names of everything that falls on the day, joined by ", ",
    // those of the kind kept first. A user's date may have an empty name.
    std::string name;
    friend bool operator==(const Holiday&, const Holiday&) = default;
};

// The years whose official holidays are known: nothing was official before
// 1936, and the feast dates are fixed only up to 2032.
inline constexpr int kFirstHolidayYear = 1936;
inline constexpr int kLastHolidayYear = 2032;

// Whether the days [first, last) include one whose official holidays are
// not known; false when the range is empty.
bool ReachesUnknownHolidayYears(std::chrono::sys_days first, std::chrono::sys_days last) noexcept;

// The status line after a count that left holidays out: "N resmî tatil
// sayılmadı.", and when the days counted reach unknown years the note
// "Resmî tatiller yalnızca 1936 ile 2032 arası biliniyor." after it.
std::string HolidayStatusLine(long long leftOut, std::chrono::sys_days first,
                              std::chrono::sys_days last);
// The note alone.
std::string KnownHolidayYearsNote();

// The years a date of the user's list may take.
inline constexpr int kFirstUserHolidayYear = kFirstDateYear;
inline constexpr int kLastUserHolidayYear = kLastDateYear;

// The official holidays that fall in `year`, sorted by day, one entry a day
// (a whole day wins over a half day on the same day); empty outside
// kFirstHolidayYear..kLastHolidayYear. A feast that crosses New Year lies
// partly in each year.
std::vector<Holiday> OfficialHolidays(int year);

// The user's own days, as read from their holiday list: `added` holds whole
// days in the order of the list; `removed` the days whose official holiday
// the user works on.
struct UserHolidays {
    std::vector<Holiday> added;
    std::vector<std::chrono::sys_days> removed;
};

// The days a filter leaves out besides skipped weekdays: the official
// holidays of every known year, less the user's removals, plus the user's
// own dates (which a removal of the same day does not touch). Half days are
// left out only when asked for.
class HolidaySet {
   public:
    // Leaves no day out.
    HolidaySet() = default;
    HolidaySet(const UserHolidays& user, bool halfDays);

    bool Empty() const noexcept { return m_size == 0; }
    bool Contains(std::chrono::sys_days day) const noexcept;
    // The entry of a day left out; nullptr for any other day.
    const Holiday* Find(std::chrono::sys_days day) const;
    // Sorted by day, one a day. The names are put together on the first
    // call: the count and the steps need only the days.
    const std::vector<Holiday>& Entries() const;

    // Holidays in [first, last) whose weekday `skip` does not skip; 0 when
    // last <= first.
    long long CountIn(std::chrono::sys_days first, std::chrono::sys_days last,
                      WeekdaySet skip) const noexcept;

   private:
    friend class DayFilter;
    // Days left out before `day` whose weekday is counted (bit n of
    // `counted`: the weekday with c_encoding n).
    long long CountBefore(std::chrono::sys_days day, unsigned counted) const noexcept;

    // The days of the official years, eight weeks to a block from a Sunday,
    // so that bit i of a block's word is a day of the weekday i % 7, and the
    // days left out in the blocks before, by weekday: 16 bits each, Sunday to
    // Wednesday in before[0] from the low end, Thursday to Saturday in
    // before[1]. One block more, with no days, holds the totals.
    struct Block {
        std::uint64_t days = 0;
        std::array<std::uint64_t, 2> before{};
    };
    std::vector<Block> m_blocks;  // empty when the set is
    // The user's days outside those blocks, sorted, and the days before each
    // by weekday.
    std::vector<std::chrono::sys_days> m_outside;
    std::vector<std::array<std::int32_t, 7>> m_outsideBefore{{}};
    std::size_t m_size = 0;

    struct Names;
    std::shared_ptr<Names> m_names;  // what Entries() is made from
};

// What the count and the day steps leave out: the skipped weekdays and, when
// a set is given, its holidays. A holiday on a skipped weekday is left out
// once. The filter only points at the set, which must outlive it.
class DayFilter {
   public:
    constexpr DayFilter() noexcept = default;
    constexpr explicit DayFilter(WeekdaySet skip, const HolidaySet* holidays = nullptr) noexcept
        : m_skip(skip), m_holidays(holidays) {}

    constexpr WeekdaySet Skip() const noexcept { return m_skip; }
    constexpr const HolidaySet* Holidays() const noexcept { return m_holidays; }
    // True when the filter leaves no day out.
    bool Empty() const noexcept {
        return m_skip.Empty() && (m_holidays == nullptr || m_holidays->Empty());
    }

    bool LeavesOut(std::chrono::sys_days day) const noexcept;
    // Days in [first, last) that are not left out; 0 when last <= first.
    long long Count(std::chrono::sys_days first, std::chrono::sys_days last) const noexcept;
    // The day reached from `day` after `count` days that are not left out,
    // moving forward (direction +1) or back (-1); it is never a day left
    // out. A count of 0 or less, or every weekday skipped, stays at `day`.
    std::chrono::sys_days Step(std::chrono::sys_days day, long long count,
                               int direction) const noexcept;

   private:
    WeekdaySet m_skip;
    const HolidaySet* m_holidays = nullptr;
};

}  // namespace dorvanta
