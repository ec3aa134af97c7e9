#pragma once

// The weekday filter: the days of the week left out of the day count and
// passed over by day steps. One set serves the count, the steps and the
// window's seven boxes, so "skipped" has one meaning everywhere.

#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <initializer_list>

namespace dorvanta {

// Bit tables for sets of weekdays, seven bits wide. The x86-64 baseline has
// no popcount instruction, so std::popcount would be a library call; one
// look-up in 128 bytes is cheaper than the call.
namespace weekbits {

inline constexpr std::array<std::uint8_t, 128> kCount = [] {
    std::array<std::uint8_t, 128> t{};
    for (unsigned m = 0; m < 128; ++m) t[m] = static_cast<std::uint8_t>(std::popcount(m));
    return t;
}();

// kNth[m][n]: the position of the (n+1)-th set bit of m, 7 when m has fewer.
inline constexpr std::array<std::array<std::uint8_t, 7>, 128> kNth = [] {
    std::array<std::array<std::uint8_t, 7>, 128> t{};
    for (unsigned m = 0; m < 128; ++m) {
        t[m].fill(7);
        unsigned n = 0;
        for (unsigned bit = 0; bit < 7; ++bit)
            if (m >> bit & 1u) t[m][n++] = static_cast<std::uint8_t>(bit);
    }
    return t;
}();

// kReversed[m]: bit i of m moved to bit 6 - i.
inline constexpr std::array<std::uint8_t, 128> kReversed = [] {
    std::array<std::uint8_t, 128> t{};
    for (unsigned m = 0; m < 128; ++m)
        for (unsigned bit = 0; bit < 7; ++bit)
            if (m >> bit & 1u) t[m] = static_cast<std::uint8_t>(t[m] | 1u << (6 - bit));
    return t;
}();

}  // namespace weekbits

// Set bits of a 64-bit word, with the instruction when the target has it
// and by halving otherwise, never through a library call.
constexpr int BitCount(std::uint64_t x) noexcept {
#if defined(__POPCNT__)
    return std::popcount(x);
#else
    x = x - (x >> 1 & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + (x >> 2 & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
#endif
}

// n / divisor for a divisor of 1 to 7, the counted weekdays of a week: each
// divisor is a constant in its branch, so the compiler multiplies instead of
// running a 64-bit division.
constexpr unsigned long long DivideByWeekdays(unsigned long long n, int divisor) noexcept {
    switch (divisor) {
        case 1:
            return n;
        case 2:
            return n / 2;
        case 3:
            return n / 3;
        case 4:
            return n / 4;
        case 5:
            return n / 5;
        case 6:
            return n / 6;
        case 7:
            return n / 7;
    }
    return n / static_cast<unsigned>(divisor);
}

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

    // Bit n set: the weekday with c_encoding n is counted, not skipped.
    constexpr unsigned CountedBits() const noexcept { return ~m_bits & 0x7Fu; }

    constexpr int SkippedCount() const noexcept { return weekbits::kCount[m_bits & 0x7Fu]; }
    constexpr int CountedPerWeek() const noexcept { return 7 - SkippedCount(); }
    constexpr bool Empty() const noexcept { return m_bits == 0; }
    constexpr bool SkipsAll() const noexcept { return SkippedCount() == 7; }

    // The days either set skips.
    constexpr WeekdaySet& operator|=(WeekdaySet other) noexcept {
        m_bits = static_cast<std::uint8_t>(m_bits | other.m_bits);
        return *this;
    }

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
