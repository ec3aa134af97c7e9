#pragma once

// The days the law looks at when it counts a legal period or a leave: the
// official holidays as the laws list them, whole days and half days apart,
// and the weekday of any day. The user's own list has no place here: a day
// the government or a company gives off is a working day for the courts.

#include <chrono>
#include <cstdint>
#include <vector>

#include "core/calendar.h"
#include "core/holidays.h"

namespace dorvanta {

class LegalCalendar {
   public:
    // The official holidays of 1936-2032, made once and shared.
    static const LegalCalendar& Official();

    bool IsWholeHoliday(std::chrono::sys_days day) const noexcept { return Bit(m_whole, day); }
    // 28 October and each feast's eve: a holiday from 13:00.
    bool IsHalfDay(std::chrono::sys_days day) const noexcept { return Bit(m_half, day); }
    // 20 July to 31 August of a known year: the judicial recess.
    bool InRecess(std::chrono::sys_days day) const noexcept { return Bit(m_recess, day); }

    // Whether any of the `count` days (1 to 57) from `day` is a holiday, whole
    // or half; false outside the known years.
    bool AnyHolidayIn(std::chrono::sys_days day, int count) const noexcept {
        const long long i = (day - kFirstDay).count();
        if (i < 0 || i + count > kDays) return false;
        const auto word = static_cast<std::size_t>(i >> 6);
        const auto shift = static_cast<unsigned>(i & 63);
        std::uint64_t bits = (m_whole[word] | m_half[word]) >> shift;
        // The last word has a spare one after it, so the next word is there.
        if (shift != 0) bits |= (m_whole[word + 1] | m_half[word + 1]) << (64 - shift);
        return (bits & ((std::uint64_t{1} << count) - 1)) != 0;
    }

    // The official name of a holiday ("Kurban Bayramı 2. gün"); empty for
    // any other day.
    std::string_view HolidayName(std::chrono::sys_days day) const;

    // Whether a day lies in the years whose holidays are known.
    static constexpr bool KnowsYear(std::chrono::sys_days day) noexcept {
        return day >= kFirstDay && day < kEnd;
    }

   private:
    LegalCalendar();
    // A leave walks its days one by one: a bit a day over the known years
    // answers in a load and a shift, where the holiday set's general
    // look-up, made for counts over any range, costs several times that.
    static bool Bit(const std::vector<std::uint64_t>& bits, std::chrono::sys_days day) noexcept {
        const long long i = (day - kFirstDay).count();
        if (i < 0 || i >= kDays) return false;
        return (bits[static_cast<std::size_t>(i >> 6)] >> (i & 63) & 1u) != 0;
    }
    static constexpr std::chrono::sys_days kFirstDay = JanFirst(kFirstHolidayYear);
    static constexpr std::chrono::sys_days kEnd = JanFirst(kLastHolidayYear + 1);
    static constexpr long long kDays = (kEnd - kFirstDay).count();

    HolidaySet m_withHalf;  // for the names
    std::vector<std::uint64_t> m_whole;
    std::vector<std::uint64_t> m_half;  // half days that are no whole day
    std::vector<std::uint64_t> m_recess;
};

}  // namespace dorvanta
