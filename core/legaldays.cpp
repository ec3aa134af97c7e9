#include "core/legaldays.h"

namespace dorvanta {

LegalCalendar::LegalCalendar() : m_whole(UserHolidays{}, false), m_withHalf(UserHolidays{}, true) {}

const LegalCalendar& LegalCalendar::Official() {
    static const LegalCalendar calendar;
    return calendar;
}

std::string_view LegalCalendar::HolidayName(long long day) const {
    const Holiday* h = m_withHalf.Find(day);
    return h != nullptr ? std::string_view(h->name) : std::string_view{};
}

}  // namespace dorvanta
