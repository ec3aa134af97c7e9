#pragma once

// The days the law looks at when it counts a legal period or a leave: the
// official holidays as the laws list them, whole days and half days apart,
// and the weekday of any day. The user's own list has no place here: a day
// the government or a company gives off is a working day for the courts.

#include "core/calendar.h"
#include "core/holidays.h"

namespace dorvanta {

class LegalCalendar {
   public:
    // The official holidays of 1936-2032, made once and shared.
    static const LegalCalendar& Official();

    bool IsWholeHoliday(long long day) const noexcept { return m_whole.Contains(day); }
    // 28 October and each feast's eve: a holiday from 13:00.
    bool IsHalfDay(long long day) const noexcept {
        return m_withHalf.Contains(day) && !m_whole.Contains(day);
    }
    // The official name of a holiday ("Kurban Bayramı 2. gün"); empty for
    // any other day.
    std::string_view HolidayName(long long day) const;

    // Whether a day lies in the years whose holidays are known.
    static bool KnowsYear(long long day) noexcept {
        return day >= JanFirstDayNumber(kFirstHolidayYear) &&
               day < JanFirstDayNumber(kLastHolidayYear + 1);
    }

   private:
    LegalCalendar();
    HolidaySet m_whole;
    HolidaySet m_withHalf;
};

}  // namespace dorvanta
