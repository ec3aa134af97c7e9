#include "core/legaldays.h"

namespace dorvanta {

LegalCalendar::LegalCalendar()
    : m_withHalf(UserHolidays{}, true),
      m_whole(static_cast<std::size_t>(kDays / 64 + 2)),
      m_half(static_cast<std::size_t>(kDays / 64 + 2)),
      m_recess(static_cast<std::size_t>(kDays / 64 + 2)) {
    for (int y = kFirstHolidayYear; y <= kLastHolidayYear; ++y) {
        const std::chrono::sys_days from{std::chrono::year{y} / std::chrono::July / 20};
        const std::chrono::sys_days to{std::chrono::year{y} / std::chrono::August / 31};
        for (long long i = (from - kFirstDay).count(); i <= (to - kFirstDay).count(); ++i)
            m_recess[static_cast<std::size_t>(i >> 6)] |= std::uint64_t{1} << (i & 63);
        for (const Holiday& h : OfficialHolidays(y)) {
            const long long i = (h.day - kFirstDay).count();
            auto& bits = h.kind == HolidayKind::WholeDay ? m_whole : m_half;
            bits[static_cast<std::size_t>(i >> 6)] |= std::uint64_t{1} << (i & 63);
        }
    }
}

const LegalCalendar& LegalCalendar::Official() {
    static const LegalCalendar calendar;
    return calendar;
}

std::string_view LegalCalendar::HolidayName(std::chrono::sys_days day) const {
    const Holiday* h = m_withHalf.Find(day);
    return h != nullptr ? std::string_view(h->name) : std::string_view{};
}

}  // namespace dorvanta
