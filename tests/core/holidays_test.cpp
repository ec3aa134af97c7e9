// The official holidays by year, the user's days added and removed, and the
// count and day steps with holidays, checked against a day-by-day walk over
// a plain sorted list of the days left out. The user's days are written as
// the lines of a list and read by the files module, as the program reads
// them.
#include "core/holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/daycount.h"
#include "core/stepping.h"
#include "files/holidaylist.h"
#include "support/days.h"

namespace {

using namespace dorvanta;
namespace chr = std::chrono;

using chr::sys_days;
using testdays::Day;
using testdays::ShowDay;
constexpr chr::days kOneDay{1};

// Days as numbers for the random distributions, and back.
constexpr long long Number(sys_days d) { return d.time_since_epoch().count(); }
constexpr sys_days DayOf(long long n) { return sys_days{chr::days{n}}; }

WeekdaySet SetOfMask(unsigned mask) {
    WeekdaySet skip;
    for (unsigned wd = 0; wd < 7; ++wd) skip.Set(chr::weekday{wd}, (mask >> wd & 1u) != 0);
    return skip;
}

// The days of a list's good lines; a bad line fails the test.
UserHolidays Parsed(std::string_view text) {
    const files::HolidayList list = files::ParseHolidayList(text);
    EXPECT_TRUE(list.errors.empty())
        << list.errors.front().line << ": " << list.errors.front().fault;
    return list.days;
}

const Holiday* FindIn(const std::vector<Holiday>& list, sys_days day) {
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const Holiday& h) { return h.day == day; });
    return it == list.end() ? nullptr : &*it;
}

enum class Expect { Absent, Whole, Half };

TEST(OfficialHolidays, days_by_year) {
    struct Row {
        const char* name;
        int y;
        unsigned m, d;
        Expect expect;
        const char* holiday;
    };
    const Row rows[] = {
        {"New Year", 2024, 1, 1, Expect::Whole, "Yılbaşı"},
        {"19 May not yet in 1938, the year of its law", 1938, 5, 19, Expect::Absent, nullptr},
        {"19 May from 1939, under its name of the time", 1939, 5, 19, Expect::Whole,
         "Gençlik ve Spor Bayramı"},
        {"19 May from 1981", 1981, 5, 19, Expect::Whole, "Atatürk'ü Anma, Gençlik ve Spor Bayramı"},
        {"23 April before 1981", 1980, 4, 23, Expect::Whole, "Ulusal Egemenlik Bayramı"},
        {"23 April", 1990, 4, 23, Expect::Whole, "Ulusal Egemenlik ve Çocuk Bayramı"},
        {"30 August", 2024, 8, 30, Expect::Whole, "Zafer Bayramı"},
        {"1 May in the first year", 1936, 5, 1, Expect::Whole, "Bahar Bayramı"},
        {"1 May up to 1980", 1980, 5, 1, Expect::Whole, "Bahar Bayramı"},
        {"1 May gone from 1981", 1981, 5, 1, Expect::Absent, nullptr},
        {"1 May is a working day before 2009", 2008, 5, 1, Expect::Absent, nullptr},
        {"1 May from 2009", 2009, 5, 1, Expect::Whole, "Emek ve Dayanışma Günü"},
        {"15 July is a working day in 2016", 2016, 7, 15, Expect::Absent, nullptr},
        {"15 July from 2017", 2017, 7, 15, Expect::Whole, "Demokrasi ve Millî Birlik Günü"},
        {"31 December 1999 once", 1999, 12, 31, Expect::Whole, "Yılbaşı ek tatili"},
        {"31 December of another year", 1998, 12, 31, Expect::Absent, nullptr},
        {"27 May not before 1963", 1962, 5, 27, Expect::Absent, nullptr},
        {"27 May from 1963", 1963, 5, 27, Expect::Whole, "Hürriyet ve Anayasa Bayramı"},
        {"27 May up to 1980", 1980, 5, 27, Expect::Whole, "Hürriyet ve Anayasa Bayramı"},
        {"27 May gone from 1981", 1981, 5, 27, Expect::Absent, nullptr},
        {"30 October up to 1980", 1980, 10, 30, Expect::Whole, "Cumhuriyet Bayramı 2. gün"},
        {"30 October gone from 1981", 1981, 10, 30, Expect::Absent, nullptr},
        {"28 October is a half day", 2024, 10, 28, Expect::Half, "Cumhuriyet Bayramı arifesi"},
        {"29 October", 2024, 10, 29, Expect::Whole, "Cumhuriyet Bayramı"},
        {"first Ramazan of 2000, eve", 2000, 1, 7, Expect::Half, "Ramazan Bayramı arifesi"},
        {"first Ramazan of 2000, day 1", 2000, 1, 8, Expect::Whole, "Ramazan Bayramı 1. gün"},
        {"second Ramazan of 2000, eve", 2000, 12, 26, Expect::Half, "Ramazan Bayramı arifesi"},
        {"second Ramazan of 2000, day 3", 2000, 12, 29, Expect::Whole, "Ramazan Bayramı 3. gün"},
        {"Ramazan has no fourth day", 2000, 12, 30, Expect::Absent, nullptr},
        {"Kurban eve", 2024, 6, 15, Expect::Half, "Kurban Bayramı arifesi"},
        {"Kurban into August", 2020, 8, 3, Expect::Whole, "Kurban Bayramı 4. gün"},
        {"Kurban ends after four days", 2020, 8, 4, Expect::Absent, nullptr},
        {"Ramazan into July", 1984, 7, 2, Expect::Whole, "Ramazan Bayramı 3. gün"},
        {"Kurban 2006 eve", 2006, 12, 30, Expect::Half, "Kurban Bayramı arifesi"},
        {"Kurban 2006 day 1 on 31 December", 2006, 12, 31, Expect::Whole, "Kurban Bayramı 1. gün"},
        {"Kurban 2006 day 2 on New Year, one entry", 2007, 1, 1, Expect::Whole,
         "Yılbaşı, Kurban Bayramı 2. gün"},
        {"Kurban 2006 day 4 in the next year", 2007, 1, 3, Expect::Whole, "Kurban Bayramı 4. gün"},
        {"Kurban 1941 ends on New Year 1942", 1942, 1, 1, Expect::Whole,
         "Yılbaşı, Kurban Bayramı 4. gün"},
        {"eve of a Ramazan on New Year lies in the year before", 1967, 12, 31, Expect::Half,
         "Ramazan Bayramı arifesi"},
        {"feast day over the 28 October half day is whole", 1973, 10, 28, Expect::Whole,
         "Ramazan Bayramı 1. gün, Cumhuriyet Bayramı arifesi"},
        {"feast day on 29 October", 1973, 10, 29, Expect::Whole,
         "Cumhuriyet Bayramı, Ramazan Bayramı 2. gün"},
        {"feast eve on a national day is whole", 1979, 10, 30, Expect::Whole,
         "Cumhuriyet Bayramı 2. gün, Kurban Bayramı arifesi"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<Holiday> year = OfficialHolidays(r.y);
        const Holiday* h = FindIn(year, Day(r.y, r.m, r.d));
        if (r.expect == Expect::Absent) {
            EXPECT_EQ(h, nullptr) << (h != nullptr ? h->name : "");
            continue;
        }
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->kind,
                  r.expect == Expect::Whole ? HolidayKind::WholeDay : HolidayKind::HalfDay);
        EXPECT_EQ(h->name, r.holiday);
    }
}

TEST(OfficialHolidays, size_of_years) {
    struct Row {
        const char* name;
        int year;
        int wholeDays, halfDays;
    };
    const Row rows[] = {
        {"nothing before 1936", 1935, 0, 0},
        {"first year: 1 May and 30 October, no 19 May yet", 1936, 13, 3},
        {"19 May from 1939", 1939, 14, 3},
        {"last year of 1 May and 27 May under the 1935 law", 1980, 15, 3},
        {"neither 1 May nor 27 May", 1981, 12, 3},
        {"1 May, 27 May and a Ramazan over 28-30 October", 1973, 13, 2},
        {"31 December 1999", 1999, 13, 3},
        {"two Ramazan feasts", 2000, 15, 4},
        {"Kurban starts on 31 December", 2006, 13, 4},
        {"Kurban from the year before on New Year", 2007, 14, 3},
        {"without 15 July", 2016, 13, 3},
        {"with 15 July", 2017, 14, 3},
        {"2024", 2024, 14, 3},
        {"last year", 2032, 14, 3},
        {"nothing after 2032", 2033, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<Holiday> year = OfficialHolidays(r.year);
        const auto whole = std::count_if(year.begin(), year.end(), [](const Holiday& h) {
            return h.kind == HolidayKind::WholeDay;
        });
        EXPECT_EQ(whole, r.wholeDays);
        EXPECT_EQ(static_cast<long>(year.size()) - whole, r.halfDays);
    }
}

TEST(OfficialHolidays, each_year_sorted_inside_its_year_and_named) {
    for (int y = kFirstHolidayYear; y <= kLastHolidayYear; ++y) {
        SCOPED_TRACE(y);
        const std::vector<Holiday> year = OfficialHolidays(y);
        ASSERT_FALSE(year.empty());
        EXPECT_GE(year.front().day, JanFirst(y));
        EXPECT_LT(year.back().day, JanFirst(y + 1));
        for (std::size_t i = 0; i < year.size(); ++i)
            EXPECT_FALSE(year[i].name.empty()) << ShowDay(year[i].day);
        for (std::size_t i = 1; i < year.size(); ++i) EXPECT_LT(year[i - 1].day, year[i].day);
    }
}

// The two examples worked by hand: 2024 has 262 days Monday to Friday, 12 of
// them official whole-day holidays and 2 more half days (9 April, 28
// October; the Kurban eve is a Saturday).
TEST(DayFilter, worked_examples_2024) {
    const HolidaySet whole({}, false);
    const HolidaySet withHalf({}, true);
    const sys_days jan1 = Day(2024, 1, 1), nextJan1 = Day(2025, 1, 1);
    EXPECT_EQ(DayFilter(kWorkdaysOnly).Count(jan1, nextJan1), 262);
    EXPECT_EQ(DayFilter(kWorkdaysOnly, &whole).Count(jan1, nextJan1), 250);
    EXPECT_EQ(DayFilter(kWorkdaysOnly, &withHalf).Count(jan1, nextJan1), 248);

    struct Row {
        const char* name;
        const HolidaySet* set;
        sys_days from;
        long long count;
        int direction;
        sys_days want;
    };
    const Row rows[] = {
        {"8 April + 10 passes Ramazan and 23 April", &whole, Day(2024, 4, 8), 10, 1,
         Day(2024, 4, 26)},
        {"and back again", &whole, Day(2024, 4, 26), 10, -1, Day(2024, 4, 8)},
        {"back with the Ramazan eve left out too", &withHalf, Day(2024, 4, 26), 10, -1,
         Day(2024, 4, 5)},
        {"a step from a holiday lands on a working day", &whole, Day(2024, 4, 10), 1, 1,
         Day(2024, 4, 15)},
        {"1 May on a Wednesday is passed", &whole, Day(2024, 4, 30), 1, 1, Day(2024, 5, 2)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ShowDay(DayFilter(kWorkdaysOnly, r.set).Step(r.from, r.count, r.direction)),
                  ShowDay(r.want));
    }
}

TEST(DayFilter, holiday_on_skipped_weekday_is_left_out_once) {
    const HolidaySet set({}, false);
    // May 2024: 23 weekdays; 1 May is a Wednesday, 19 May a Sunday.
    EXPECT_EQ(DayFilter(kWorkdaysOnly, &set).Count(Day(2024, 5, 1), Day(2024, 6, 1)), 22);
    EXPECT_EQ(DayFilter(kEveryDay, &set).Count(Day(2024, 5, 1), Day(2024, 6, 1)), 29);
    EXPECT_EQ(set.CountIn(Day(2024, 5, 1), Day(2024, 6, 1), kWorkdaysOnly), 1);
}

TEST(DayFilter, without_holidays_is_the_weekday_filter) {
    const HolidaySet none;
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<long long> day(Number(Day(1752, 10, 1)),
                                                 Number(Day(9999, 12, 31)));
    std::uniform_int_distribution<long long> count(0, 100000);
    std::uniform_int_distribution<unsigned> mask(0, 126);
    for (int i = 0; i < 2000; ++i) {
        const WeekdaySet skip = SetOfMask(mask(rng));
        const sys_days a = DayOf(day(rng)), b = DayOf(day(rng));
        const long long n = count(rng);
        const int direction = i % 2 == 0 ? 1 : -1;
        for (const DayFilter& f : {DayFilter(skip), DayFilter(skip, &none)}) {
            EXPECT_EQ(f.Count(a, b), CountUnskippedDays(a, b, skip));
            EXPECT_EQ(f.Step(a, n, direction), StepUnskippedDays(a, n, direction, skip));
        }
    }
}

// The reference: a flag for every day from year 100 to 9999, set from the
// yearly lists and the user's file by hand, and a walk over the flags.
constexpr sys_days kFirstUserDay = Day(kFirstUserHolidayYear, 1, 1);
constexpr sys_days kLastUserDay = Day(kLastUserHolidayYear, 12, 31);

struct Reference {
    std::vector<char> off =
        std::vector<char>(static_cast<std::size_t>((kLastUserDay - kFirstUserDay).count() + 1), 0);
    static std::size_t Index(sys_days day) {
        return static_cast<std::size_t>((day - kFirstUserDay).count());
    }
    void Set(sys_days day) { off[Index(day)] = 1; }
    bool IsHoliday(sys_days day) const {
        return day >= kFirstUserDay && day <= kLastUserDay && off[Index(day)] != 0;
    }
    bool LeavesOut(sys_days day, WeekdaySet skip) const {
        return skip.Skips(chr::weekday{day}) || IsHoliday(day);
    }
    long long Count(sys_days first, sys_days last, WeekdaySet skip) const {
        long long n = 0;
        for (sys_days d = first; d < last; d += kOneDay) n += LeavesOut(d, skip) ? 0 : 1;
        return n;
    }
    sys_days Step(sys_days day, long long count, int direction, WeekdaySet skip) const {
        while (count > 0) {
            day += chr::days{direction};
            if (!LeavesOut(day, skip)) --count;
        }
        return day;
    }
    std::size_t Size() const {
        return static_cast<std::size_t>(std::count(off.begin(), off.end(), 1));
    }
};

Reference MakeReference(const UserHolidays& user, bool halfDays) {
    Reference ref;
    for (int y = kFirstHolidayYear; y <= kLastHolidayYear; ++y)
        for (const Holiday& h : OfficialHolidays(y))
            if ((halfDays || h.kind == HolidayKind::WholeDay) &&
                std::find(user.removed.begin(), user.removed.end(), h.day) == user.removed.end())
                ref.Set(h.day);
    for (const Holiday& h : user.added) ref.Set(h.day);
    return ref;
}

// A user list that removes official whole and half days and days that are
// not official, adds days on and off official ones, far from the official
// years, and a block of 40 days in a row that a step must cross at once.
std::string RandomUserFile(std::mt19937_64& rng) {
    std::string text = "# şirket takvimi\n";
    std::vector<sys_days> official;
    for (int y = kFirstHolidayYear; y <= kLastHolidayYear; ++y)
        for (const Holiday& h : OfficialHolidays(y)) official.push_back(h.day);
    std::uniform_int_distribution<std::size_t> pick(0, official.size() - 1);
    std::uniform_int_distribution<long long> era(Number(Day(1930, 1, 1)),
                                                 Number(Day(2040, 12, 31)));
    std::uniform_int_distribution<long long> anywhere(Number(kFirstUserDay), Number(kLastUserDay));
    for (int i = 0; i < 60; ++i) text += "-" + ShowDay(official[pick(rng)]) + "\n";
    for (int i = 0; i < 10; ++i) text += "-" + ShowDay(DayOf(era(rng))) + "\n";
    for (int i = 0; i < 20; ++i) text += ShowDay(official[pick(rng)]) + " ek\n";
    for (int i = 0; i < 60; ++i) text += ShowDay(DayOf(era(rng))) + " kendi tatilimiz\n";
    for (int i = 0; i < 20; ++i) text += ShowDay(DayOf(anywhere(rng))) + "\n";
    for (sys_days d = Day(2035, 3, 1); d < Day(2035, 3, 1) + chr::days{40}; d += kOneDay)
        text += ShowDay(d) + "\n";
    return text;
}

TEST(DayFilter, agrees_with_day_by_day_walk) {
    std::mt19937_64 rng(2024);
    std::uniform_int_distribution<unsigned> mask(0, 127);
    std::uniform_int_distribution<long long> start(Number(Day(1925, 1, 1)),
                                                   Number(Day(2045, 12, 31)));
    std::uniform_int_distribution<long long> length(-20, 3000);
    std::uniform_int_distribution<long long> steps(1, 1500);
    const std::string files[] = {"", RandomUserFile(rng)};
    for (const std::string& file : files) {
        for (const bool halfDays : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "user list " << file.size() << " bytes, half days " << halfDays);
            const UserHolidays user = Parsed(file);
            const HolidaySet set(user, halfDays);
            const Reference ref = MakeReference(user, halfDays);
            EXPECT_EQ(set.Entries().size(), ref.Size());

            for (sys_days d = Day(1934, 1, 1); d < Day(2041, 1, 1); d += kOneDay)
                ASSERT_EQ(set.Contains(d), ref.IsHoliday(d)) << ShowDay(d);
            for (const Holiday& h : user.added) ASSERT_TRUE(set.Contains(h.day)) << ShowDay(h.day);

            for (int i = 0; i < 400; ++i) {
                const unsigned skipped = mask(rng);
                const WeekdaySet skip = SetOfMask(skipped);
                const DayFilter filter(skip, &set);
                const sys_days first = DayOf(start(rng)), last = first + chr::days{length(rng)};
                SCOPED_TRACE(ShowDay(first) + " to " + ShowDay(last) + ", mask " +
                             std::to_string(skipped));
                EXPECT_EQ(filter.Count(first, last), ref.Count(first, last, skip));
                EXPECT_EQ(filter.LeavesOut(first), ref.LeavesOut(first, skip));
                if (skip.SkipsAll()) {
                    EXPECT_EQ(filter.Step(first, 5, 1), first);
                    continue;
                }
                const long long n = steps(rng);
                const int direction = i % 2 == 0 ? 1 : -1;
                EXPECT_EQ(ShowDay(filter.Step(first, n, direction)),
                          ShowDay(ref.Step(first, n, direction, skip)))
                    << n << " days, direction " << direction;
            }
        }
    }
}

// Ranges as long as the window allows, and steps that cross every holiday.
TEST(DayFilter, agrees_with_walk_over_the_whole_range) {
    std::mt19937_64 rng(7);
    const UserHolidays user = Parsed(RandomUserFile(rng));
    const HolidaySet set(user, true);
    const Reference ref = MakeReference(user, true);
    const sys_days first = Day(1752, 10, 1), last = Day(9999, 12, 31) + kOneDay;
    for (const WeekdaySet skip : {kWorkdaysOnly, kWeekendOnly, kEveryDay}) {
        const DayFilter filter(skip, &set);
        const long long all = ref.Count(first, last, skip);
        EXPECT_EQ(filter.Count(first, last), all);
        EXPECT_EQ(filter.Step(first, all, 1), ref.Step(first, all, 1, skip));
        EXPECT_EQ(filter.Step(last, all, -1), ref.Step(last, all, -1, skip));
    }
}

// The set keeps the days of the official years in blocks of eight weeks and
// the user's days beyond them in a list. Every day from 1930 to 2040 (the
// first and last blocks, the list on both sides, the 40 days in a row of
// 2035) is counted against a running count, for every weekday set.
TEST(HolidaySet, count_in_matches_a_running_count_on_every_day) {
    std::mt19937_64 rng(56);
    const UserHolidays user = Parsed(RandomUserFile(rng));
    for (const bool halfDays : {false, true}) {
        const HolidaySet set(user, halfDays);
        const Reference ref = MakeReference(user, halfDays);
        const sys_days from = Day(1930, 1, 1), to = Day(2041, 1, 1);
        for (unsigned mask = 0; mask < 128; ++mask) {
            const WeekdaySet skip = SetOfMask(mask);
            long long running = 0;
            for (sys_days d = from; d < to; d += kOneDay) {
                if (ref.IsHoliday(d) && !skip.Skips(chr::weekday{d})) ++running;
                ASSERT_EQ(set.CountIn(from, d + kOneDay, skip), running)
                    << "to " << ShowDay(d) << ", mask " << mask << ", half days " << halfDays;
            }
        }
    }
}

// Steps that meet the user's 40 days in a row from before, inside and after
// them: a step that passes one holiday after another until the run ends.
TEST(DayFilter, steps_across_a_long_run_of_holidays) {
    std::mt19937_64 rng(7);
    const UserHolidays user = Parsed(RandomUserFile(rng));
    const HolidaySet set(user, false);
    const Reference ref = MakeReference(user, false);
    for (const unsigned mask : {0u, 0b1000001u, 0b0111110u, 0b1011101u}) {
        const WeekdaySet skip = SetOfMask(mask);
        const DayFilter filter(skip, &set);
        for (sys_days start = Day(2035, 1, 15); start < Day(2035, 6, 15); start += kOneDay)
            for (const long long count : {1, 2, 3, 5, 8, 13, 21, 34, 55})
                for (const int direction : {1, -1})
                    ASSERT_EQ(ShowDay(filter.Step(start, count, direction)),
                              ShowDay(ref.Step(start, count, direction, skip)))
                        << ShowDay(start) << ", " << count << " days, direction " << direction
                        << ", mask " << mask;
    }
}

TEST(HolidaySet, user_list_changes_the_official_set) {
    struct Row {
        const char* name;
        const char* file;
        bool halfDays;
        sys_days day;
        bool leftOut;
        const char* holiday;  // nullptr when the day is not left out
        int countChange;      // of the day's year, Monday to Friday
    };
    const Row rows[] = {
        {"a removal makes an official day a working day", "-2024-04-23", false, Day(2024, 4, 23),
         false, nullptr, +1},
        {"a removal takes away a half day", "-2024-10-28", true, Day(2024, 10, 28), false, nullptr,
         +1},
        {"removing an ordinary day changes nothing", "-2024-03-05", false, Day(2024, 3, 5), false,
         nullptr, 0},
        {"an added day is left out", "2024-03-05 Şirket günü", false, Day(2024, 3, 5), true,
         "Şirket günü", -1},
        {"an added official day is not counted twice", "2024-01-01 Kurum yılbaşı", false,
         Day(2024, 1, 1), true, "Yılbaşı, Kurum yılbaşı", 0},
        {"a day added twice is one holiday", "2024-03-05 A\n2024-03-05 A\n2024-03-05 B", false,
         Day(2024, 3, 5), true, "A, B", -1},
        {"an added half day becomes whole", "2024-10-28", false, Day(2024, 10, 28), true,
         "Cumhuriyet Bayramı arifesi", -1},
        {"an added Saturday changes no weekday count", "2024-03-09", false, Day(2024, 3, 9), true,
         "", 0},
        {"an added day outside the official years", "1800-06-02 Eski", false, Day(1800, 6, 2), true,
         "Eski", -1},
        {"adding a day wins over removing it", "-2024-05-01\n2024-05-01 Bizde tatil", false,
         Day(2024, 5, 1), true, "Bizde tatil", 0},
        {"a removal does not remove an added day", "2024-03-05 A\n-2024-03-05", false,
         Day(2024, 3, 5), true, "A", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const UserHolidays user = Parsed(r.file);
        const HolidaySet official({}, r.halfDays);
        const HolidaySet set(user, r.halfDays);
        EXPECT_EQ(set.Contains(r.day), r.leftOut);
        const Holiday* h = set.Find(r.day);
        ASSERT_EQ(h != nullptr, r.leftOut);
        if (h != nullptr) {
            EXPECT_EQ(h->name, r.holiday);
            EXPECT_EQ(h->kind, HolidayKind::WholeDay);
        }
        const int y = static_cast<int>(chr::year_month_day{r.day}.year());
        const sys_days jan1 = JanFirst(y), nextJan1 = JanFirst(y + 1);
        EXPECT_EQ(DayFilter(kWorkdaysOnly, &set).Count(jan1, nextJan1) -
                      DayFilter(kWorkdaysOnly, &official).Count(jan1, nextJan1),
                  r.countChange);
    }
}

}  // namespace
