#pragma once

// The weekday filter: the days of the week left out of the day count and
// passed over by day steps. One set serves the count, the steps and the
// window's seven boxes, so "skipped" has one meaning everywhere.

#include <bit>
#include <chrono>
#include <cstdint>
#include <initializer_list>

namespace dorvanta {

class WeekdaySet {
   public:
    constexpr WeekdaySet() noexcept = default;
    constexpr WeekdaySet(std::initializer_list<std::chrono::weekday> skipped) noexcept {
        for (std::chrono::weekday wd : skipped) Set(wd, true);
    }

    constexpr bool Skips(std::chrono::weekday wd) const noexcept {
        return (m_bits >> wd.c_encoding() & 1u) != 0;
    }
    // dayOfWeek as the date values give it: 1 Sunday .. 7 Saturday.
    constexpr bool Skips(int dayOfWeek) const noexcept {
        return dayOfWeek >= 1 && dayOfWeek <= 7 &&
               Skips(std::chrono::weekday{static_cast<unsigned>(dayOfWeek - 1)});
    }
    constexpr void Set(std::chrono::weekday wd, bool skipped) noexcept {
        const auto bit = static_cast<std::uint8_t>(1u << wd.c_encoding());
        m_bits = static_cast<std::uint8_t>(skipped ? (m_bits | bit) : (m_bits & ~bit));
    }

    constexpr int SkippedCount() const noexcept { return std::popcount(m_bits); }
    constexpr int CountedPerWeek() const noexcept { return 7 - SkippedCount(); }
    constexpr bool Empty() const noexcept { return m_bits == 0; }
    constexpr bool SkipsAll() const noexcept { return SkippedCount() == 7; }

    friend constexpr bool operator==(WeekdaySet, WeekdaySet) noexcept = default;

   private:
    std::uint8_t m_bits = 0;  // bit n: weekday with c_encoding n (0 Sunday)
};

// The window's presets: "İşgünleri" counts Monday to Friday, "Hafta sonu"
// Saturday and Sunday, "Hepsi" every day.
inline constexpr WeekdaySet kWorkdaysOnly{std::chrono::Saturday, std::chrono::Sunday};
inline constexpr WeekdaySet kWeekendOnly{std::chrono::Monday, std::chrono::Tuesday,
                                         std::chrono::Wednesday, std::chrono::Thursday,
                                         std::chrono::Friday};
inline constexpr WeekdaySet kEveryDay{};

}  // namespace dorvanta
