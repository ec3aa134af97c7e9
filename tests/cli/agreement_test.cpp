// The window and the command line agree: the same random cases go through
// the core, called the way the window's handlers call it, and through the
// binary, for every one of the 128 weekday filters, without and with
// holidays (a random user list in a temporary configuration folder, half
// days or not).
#include <gtest/gtest.h>

#include <random>

#include "cli_process.h"
#include "core/daycount.h"
#include "core/holidays.h"
#include "core/oledatetime.h"
#include "core/stepping.h"
#include "expect.h"
#include "files/holidaylist.h"
#include "holiday_lists.h"

namespace clitest {
namespace {

using dorvanta::WeekdaySet;

// Spellings by c_encoding, so each filter is also typed in a different way.
constexpr const char* kSpellings[][3] = {
    {"pazar", "sun", "Paz"},          {"pazartesi", "monday", "pzt"}, {"salı", "tue", "SAL"},
    {"çarşamba", "Wednesday", "car"}, {"perşembe", "thu", "per"},     {"cuma", "friday", "Cum"},
    {"cumartesi", "sat", "cmt"},
};

WeekdaySet SetOf(unsigned bits) {
    WeekdaySet set;
    for (unsigned wd = 0; wd < 7; ++wd)
        if (bits >> wd & 1u) set.Set(chr::weekday{wd}, true);
    return set;
}

std::vector<std::string> SkipArgs(unsigned bits, std::mt19937_64& rng) {
    std::string list;
    for (unsigned wd = 0; wd < 7; ++wd) {
        if (!(bits >> wd & 1u)) continue;
        if (!list.empty()) list += ",";
        list += kSpellings[wd][rng() % 3];
    }
    if (list.empty()) return {};
    return {"--skip", list};
}

COleDateTime Midnight(sys_days day) {
    const chr::year_month_day ymd{day};
    COleDateTime dt;
    dt.SetDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day())));
    return dt;
}

// Calculate and the breakdown as the window runs them for two calendars.
dorvanta::Difference WindowDiff(sys_days a, sys_days b, const dorvanta::DayFilter& filter) {
    const long long plain = dorvanta::PlainDayCount(a, b);
    const long long counted = filter.Empty() ? plain : filter.Count(std::min(a, b), std::max(a, b));
    dorvanta::Difference d;
    d.rows = dorvanta::MakeDayRows(plain, counted, filter);
    d.breakdown = dorvanta::BreakDown(a, b, filter);
    d.dayOfYear1 = Midnight(a).GetDayOfYear();
    d.dayOfYear2 = Midnight(b).GetDayOfYear();
    return d;
}

// The holiday box as the window sets it up: the list parsed, bad lines and
// all, then the set built from it.
struct WindowHolidays {
    WindowHolidays(const std::string& text, bool halfDays)
        : set(dorvanta::files::ParseHolidayList(text).days, halfDays) {}
    dorvanta::HolidaySet set;
};

TEST(Agreement, diff_matches_the_window_for_every_filter) {
    std::mt19937_64 rng(2006);
    const sys_days first = DayOf(100, 1, 1), last = DayOf(9999, 12, 31);
    std::uniform_int_distribution<long long> anyDay(NumberOf(first), NumberOf(last));
    std::uniform_int_distribution<long long> near(-800, 800);
    for (unsigned bits = 0; bits < 128; ++bits) {
        const WeekdaySet skip = SetOf(bits);
        std::string input;
        std::vector<std::string> expected;
        for (int i = 0; i < 150; ++i) {
            const sys_days a = DayOfNumber(anyDay(rng));
            const sys_days b = i % 3 == 0 ? DayOfNumber(anyDay(rng))
                                          : std::clamp(a + chr::days{near(rng)}, first, last);
            input += Iso(a) + " " + Iso(b) + "\n";
            expected.push_back(TsvLine(WindowDiff(a, b, dorvanta::DayFilter(skip))));
        }
        std::vector<std::string> args = {"diff", "--batch", "--tsv"};
        const auto skipArgs = SkipArgs(bits, rng);
        args.insert(args.end(), skipArgs.begin(), skipArgs.end());
        const Outcome o = RunCli(args, input);
        ASSERT_EQ(o.status, 0) << o.err;
        const auto lines = Lines(o.out);
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], expected[i]) << "filter " << bits << ", line " << i + 1;
    }
}

TEST(Agreement, diff_with_holidays_matches_the_window_for_every_filter) {
    std::mt19937_64 rng(1936);
    const sys_days first = DayOf(100, 1, 1), last = DayOf(9999, 12, 31);
    std::uniform_int_distribution<long long> anyDay(NumberOf(first), NumberOf(last));
    std::uniform_int_distribution<long long> holidayEra(NumberOf(DayOf(1930, 1, 1)),
                                                        NumberOf(DayOf(2040, 12, 31)));
    std::uniform_int_distribution<long long> near(-800, 800);
    int leftOut = 0;
    for (unsigned bits = 0; bits < 128; ++bits) {
        const WeekdaySet skip = SetOf(bits);
        const bool halfDays = rng() % 2 == 0;
        const RandomList list = MakeRandomList(rng, true);
        const WindowHolidays window(list.text, halfDays);
        const dorvanta::DayFilter filter(skip, &window.set);
        ConfigHome home;
        home.WriteList(list.text);
        std::string input;
        std::vector<std::string> expected;
        for (int i = 0; i < 60; ++i) {
            const sys_days a = DayOfNumber(i % 4 == 0 ? anyDay(rng) : holidayEra(rng));
            const sys_days b = i % 4 == 1 ? DayOfNumber(holidayEra(rng))
                                          : std::clamp(a + chr::days{near(rng)}, first, last);
            input += Iso(a) + " " + Iso(b) + "\n";
            const long long holidays = window.set.CountIn(std::min(a, b), std::max(a, b), skip);
            leftOut += holidays > 0;
            expected.push_back(JsonLine(a, b, WindowDiff(a, b, filter), holidays));
        }
        std::vector<std::string> args = {"diff", "--batch", "--json", "--holidays"};
        if (halfDays) args.push_back("--half-days");
        const auto skipArgs = SkipArgs(bits, rng);
        args.insert(args.end(), skipArgs.begin(), skipArgs.end());
        const Outcome o = RunCliWith(home, args, input);
        ASSERT_EQ(o.status, 0) << o.err;
        // The window warns about the first bad line; so does the binary, once.
        if (list.badLines > 0) {
            EXPECT_NE(o.err.find(" dosyasının " + std::to_string(list.firstBadLine) + ". satırı"),
                      std::string::npos)
                << o.err;
        }
        EXPECT_EQ(Lines(o.err).size(), list.badLines > 0 ? 1u : 0u) << o.err;
        const auto lines = Lines(o.out);
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], expected[i]) << "filter " << bits << ", line " << i + 1;
    }
    // Most cases must actually leave holidays out for the comparison to count.
    EXPECT_GT(leftOut, 128 * 60 / 2);
}

// Amounts near zero, across the range, at the 32-bit ends and negative;
// dates across the whole calendar, so that the range check and the limits
// refuse some of the moves.
int RandomAmount(std::mt19937_64& rng) {
    switch (rng() % 5) {
        case 0:
            return static_cast<int>(rng() % 40);
        case 1:
            return static_cast<int>(rng() % 5000);
        case 2:
            return static_cast<int>(rng() % 3'000'000);
        case 3:
            return static_cast<int>(rng() % 2) ? std::numeric_limits<int>::max()
                                               : std::numeric_limits<int>::min();
        default:
            return -static_cast<int>(rng() % 5000);
    }
}

// Moves for every filter and both directions; with `holidays`, each filter
// gets its own random list and half days or not. Counts the moves refused
// and the moves that reached a date.
void CompareMoves(std::mt19937_64& rng, bool holidays, int& refused, int& moved) {
    const auto between = [](sys_days a, sys_days b) {
        return std::uniform_int_distribution<long long>(NumberOf(a), NumberOf(b));
    };
    auto anyDay = between(DayOf(100, 1, 1), DayOf(9999, 12, 31));
    auto nearLimits = between(DayOf(1740, 1, 1), DayOf(1770, 1, 1));
    auto nearEnd = between(DayOf(9980, 1, 1), DayOf(9999, 12, 31));
    auto holidayEra = between(DayOf(1930, 1, 1), DayOf(2040, 12, 31));
    constexpr const char* kUnits[] = {"day", "week", "month", "year"};
    for (unsigned bits = 0; bits < 128; ++bits) {
        const WeekdaySet skip = SetOf(bits);
        const bool halfDays = holidays && rng() % 2 == 0;
        const RandomList list = holidays ? MakeRandomList(rng, true) : RandomList{};
        const WindowHolidays window(list.text, halfDays);
        ConfigHome home;
        home.WriteList(list.text);
        for (const bool forward : {true, false}) {
            std::string input;
            std::vector<std::string> expected;
            bool anyRefused = false;
            bool anyBad = false;
            for (int i = 0; i < 60; ++i) {
                sys_days day = DayOfNumber(i % 3 == 0   ? anyDay(rng)
                                           : i % 3 == 1 ? nearLimits(rng)
                                                        : nearEnd(rng));
                // With holidays, most moves start where there are some.
                if (holidays && i % 4 != 0) day = DayOfNumber(holidayEra(rng));
                const int amount = RandomAmount(rng);
                const int unit = static_cast<int>(rng() % 4);
                input += Iso(day) + " " + std::to_string(amount) + " " + kUnits[unit] + "\n";

                // The window's handler with the date at midnight in its
                // calendars: the range check from it, then its step.
                const COleDateTime date = Midnight(day);
                const auto direction =
                    forward ? dorvanta::StepDirection::Forward : dorvanta::StepDirection::Back;
                const bool fits =
                    dorvanta::StepFitsRange(dorvanta::MomentOfDate(date), amount, direction, skip);
                const std::optional<sys_days> reached = dorvanta::Step(
                    dorvanta::DayOfDate(date), amount, static_cast<dorvanta::StepUnit>(unit),
                    direction, dorvanta::DayFilter(skip, holidays ? &window.set : nullptr));
                // The command line refuses what the window's step field
                // would take: a negative amount, a day step with no day
                // counted. Such a line is bad input.
                if (amount < 0 || (unit == 0 && skip.SkipsAll())) {
                    expected.emplace_back();
                    anyBad = true;
                } else if (!fits || !reached) {
                    expected.emplace_back();
                    anyRefused = true;
                    ++refused;
                } else {
                    expected.push_back(Iso(*reached));
                    ++moved;
                }
            }
            std::vector<std::string> args = {forward ? "next" : "prev", "--batch", "--tsv"};
            if (holidays) args.push_back("--holidays");
            if (halfDays) args.push_back("--half-days");
            const auto skipArgs = SkipArgs(bits, rng);
            args.insert(args.end(), skipArgs.begin(), skipArgs.end());
            const Outcome o = RunCliWith(home, args, input);
            EXPECT_EQ(o.status, anyBad ? 2 : anyRefused ? 1 : 0) << o.err;
            const auto lines = Lines(o.out);
            ASSERT_EQ(lines.size(), expected.size());
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_EQ(lines[i], expected[i])
                    << args[0] << " filter " << bits << ", line " << i + 1;
        }
    }
}

TEST(Agreement, moves_match_the_window_for_every_filter) {
    std::mt19937_64 rng(1752);
    int refused = 0, moved = 0;
    CompareMoves(rng, false, refused, moved);
    // Both outcomes must be exercised for the comparison to mean anything.
    EXPECT_GT(refused, 1000);
    EXPECT_GT(moved, 1000);
}

TEST(Agreement, moves_with_holidays_match_the_window_for_every_filter) {
    std::mt19937_64 rng(2032);
    int refused = 0, moved = 0;
    CompareMoves(rng, true, refused, moved);
    EXPECT_GT(refused, 500);
    EXPECT_GT(moved, 3000);
}

}  // namespace
}  // namespace clitest
