// diff through the binary: the rows the window shows for worked examples in
// every output form, and the plain rows against std::chrono and a
// day-by-day walk over random pairs.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "cli_process.h"
#include "expect.h"

namespace clitest {
namespace {

struct DiffRow {
    const char* name;
    std::vector<std::string> args;
    const char* out;
};
void PrintTo(const DiffRow& row, std::ostream* os) { *os << row.name; }

class DiffExamples : public ::testing::TestWithParam<DiffRow> {};

TEST_P(DiffExamples, prints_the_windows_rows) {
    const DiffRow& row = GetParam();
    std::vector<std::string> args = {"diff"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const Outcome o = RunCli(args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, row.out);
}

// 20 March 2006 to 10 March 2007: 355 days, and the remaining days counted
// against March 2006 (31 - 20 + 10 = 21), not February 2007 (18).
const DiffRow kDiffRows[] = {
    {"BorrowCountsAgainstTheEarlierMonth",
     {"2006-03-20", "2007-03-10", "--tsv"},
     "355\t50\t5\t11\t21\t0\t11\t21\t79\t69\n"},
    {"SwappedDatesKeepTheRowsAndSwapTheDaysOfTheYear",
     {"2007-03-10", "2006-03-20", "--tsv"},
     "355\t50\t5\t11\t21\t0\t11\t21\t69\t79\n"},
    {"EndOfJanuaryToFirstOfMarchIsOneMonthOneDay",
     {"2007-01-31", "2007-03-01", "--tsv"},
     "29\t4\t1\t1\t1\t0\t1\t1\t31\t60\n"},
    {"SameDayTwiceIsZero",
     {"2006-03-20", "2006-03-20", "--tsv"},
     "0\t0\t0\t0\t0\t0\t0\t0\t79\t79\n"},
    {"TurkishFormReadsTheDayFirst",
     {"20.03.2006", "10.03.2007", "--tsv"},
     "355\t50\t5\t11\t21\t0\t11\t21\t79\t69\n"},
    // 250 weekdays in the 50 whole weeks, Monday to Friday of the last five
    // days; the 21 remaining days before 20 March hold 15 weekdays.
    {"WorkdaysPresetFiltersTheDayRowsAndTheRemainingDays",
     {"2006-03-20", "2007-03-10", "--count", "isgunleri", "--tsv"},
     "255\t50\t0\t11\t15\t0\t11\t15\t79\t69\n"},
    // Saturday 10 March is the later date and not counted: weekends in
    // [20 Mar 2006, 10 Mar 2007) are 50 * 2 + 0, the remaining days 6.
    {"WeekendPresetCountsOnlySaturdaysAndSundays",
     {"2006-03-20", "2007-03-10", "--count", "haftasonu", "--tsv"},
     "100\t50\t0\t11\t6\t0\t11\t6\t79\t69\n"},
    {"FirstAndLastDayTheCalendarsHold",
     {"0100-01-01", "9999-12-31", "--tsv"},
     "3615899\t516557\t0\t118799\t30\t9899\t11\t30\t1\t365\n"},
    // 29 February 2024 is day 60; 28 < 29 borrows February 2024: 29 - 29 + 28.
    {"LeapDayBorrowsAgainstItsOwnFebruary",
     {"2024-02-29", "2025-02-28", "--tsv"},
     "365\t52\t1\t11\t28\t0\t11\t28\t60\t59\n"},
    {"TurkishBlockWithTheWindowsLabels",
     {"2006-03-20", "2007-03-10"},
     "Gün Farkı:     355 gün\n"
     "Hafta Farkı:   50 hafta 5 gün\n"
     "Ay Farkı:      11 ay 21 gün\n"
     "Yıl Farkı:     0 yıl 11 ay 21 gün\n"
     "Senenin Günü:  79 (1. Takvim), 69 (2. Takvim)\n"},
    {"JsonObjectWithEnglishKeys",
     {"2006-03-20", "2007-03-10", "--json"},
     "{\"date1\":\"2006-03-20\",\"date2\":\"2007-03-10\",\"total_days\":355,\"weeks\":50,"
     "\"week_days\":5,\"total_months\":11,\"month_days\":21,\"years\":0,\"months\":11,"
     "\"days\":21,\"day_of_year1\":79,\"day_of_year2\":69}\n"},
    {"OptionsBeforeTheCommandWork",
     {"--tsv", "--skip=sat,sun", "2006-03-20", "2007-03-10"},
     "255\t50\t0\t11\t15\t0\t11\t15\t79\t69\n"},
};

INSTANTIATE_TEST_SUITE_P(Cli, DiffExamples, ::testing::ValuesIn(kDiffRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Options are placed before the command word in the last row; make sure
// they still reach it in that position.
TEST(DiffOptionPlacement, options_anywhere_give_the_same_line) {
    const Outcome before =
        RunCli({"--skip", "cmt,paz", "--tsv", "diff", "2006-03-20", "2007-03-10"});
    const Outcome after =
        RunCli({"diff", "2006-03-20", "--tsv", "2007-03-10", "--skip", "cmt,paz"});
    EXPECT_EQ(before.status, 0);
    EXPECT_EQ(before.out, after.out);
    EXPECT_EQ(before.out, "255\t50\t0\t11\t15\t0\t11\t15\t79\t69\n");
}

long long Walk(sys_days a, sys_days b, dorvanta::WeekdaySet skip) {
    long long n = 0;
    for (sys_days d = std::min(a, b); d < std::max(a, b); d += chr::days{1})
        if (!skip.Skips(chr::weekday{d})) ++n;
    return n;
}

int ChronoDayOfYear(sys_days d) {
    const chr::year_month_day ymd{d};
    return static_cast<int>((d - chr::sys_days{ymd.year() / chr::January / 1}).count()) + 1;
}

struct DayRowsCheck {
    sys_days a, b;
};

// The day rows and the days of the year of random pairs, with and without
// the weekday filter, against an independent count: std::chrono for the
// plain rows and a walk over every day for the filtered count.
TEST(DiffIndependent, day_rows_agree_with_chrono_and_a_walk) {
    std::mt19937_64 rng(20060320);
    const sys_days first = DayOf(100, 1, 1), last = DayOf(9999, 12, 31);
    std::uniform_int_distribution<long long> anyDay(NumberOf(first), NumberOf(last));
    std::uniform_int_distribution<long long> span(0, 3000);
    std::vector<DayRowsCheck> pairs;
    std::string input;
    for (int i = 0; i < 2000; ++i) {
        const sys_days a = DayOfNumber(anyDay(rng));
        // Half of the pairs far apart, half close enough to walk.
        sys_days b =
            i % 2 ? DayOfNumber(anyDay(rng)) : a + chr::days{span(rng) * (i % 4 == 0 ? 1 : -1)};
        b = std::clamp(b, first, last);
        pairs.push_back({a, b});
        input += Iso(a) + " " + Iso(b) + "\n";
    }

    const Outcome plain = RunCli({"diff", "--batch", "--tsv"}, input);
    const Outcome filtered = RunCli({"diff", "--batch", "--tsv", "--skip", "sat,sun"}, input);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(filtered.status, 0) << filtered.err;
    const auto plainLines = Lines(plain.out), filteredLines = Lines(filtered.out);
    ASSERT_EQ(plainLines.size(), pairs.size());
    ASSERT_EQ(filteredLines.size(), pairs.size());
    const dorvanta::WeekdaySet satSun{chr::Saturday, chr::Sunday};

    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto [a, b] = pairs[i];
        const long long n = std::llabs((b - a).count());
        long long total = 0, weeks = 0, rest = 0, doy1 = 0, doy2 = 0, ignored = 0;
        std::istringstream p(plainLines[i]);
        p >> total >> weeks >> rest >> ignored >> ignored >> ignored >> ignored >> ignored >>
            doy1 >> doy2;
        SCOPED_TRACE(Iso(a) + " " + Iso(b));
        EXPECT_EQ(total, n);
        EXPECT_EQ(weeks, n / 7);
        EXPECT_EQ(rest, n % 7);
        EXPECT_EQ(doy1, ChronoDayOfYear(a));
        EXPECT_EQ(doy2, ChronoDayOfYear(b));

        std::istringstream f(filteredLines[i]);
        f >> total >> weeks >> rest;
        EXPECT_EQ(weeks, n / 7);
        if (n <= 3000) {
            const long long counted = Walk(a, b, satSun);
            EXPECT_EQ(total, counted);
            EXPECT_EQ(rest, counted % 5);
        }
    }
}

// The numbers of a TSV line are written a word at a time: the first day the
// calendars hold against days at every power of ten after it and one day
// short of it, so that the day count takes every length from one digit to
// seven, both ways round, with and without a filter, against the core.
TEST(DiffTsvNumbers, every_length_of_the_counts_agrees_with_the_core) {
    const sys_days first = DayOf(100, 1, 1), last = DayOf(9999, 12, 31);
    std::vector<chr::days> distances = {chr::days{0}, last - first};
    for (long long p = 1; p <= 1000000; p *= 10)
        distances.insert(distances.end(), {chr::days{p - 1}, chr::days{p}});
    for (const dorvanta::WeekdaySet skip : {dorvanta::kEveryDay, dorvanta::kWorkdaysOnly}) {
        std::string input;
        std::vector<std::string> expected;
        for (const chr::days distance : distances)
            for (const auto& [a, b] :
                 {std::pair{first, first + distance},
                  std::pair{last - distance, last - chr::days{distance.count() > 0 ? 1 : 0}},
                  std::pair{first + distance, first}}) {
                input += Iso(a) + " " + Iso(b) + "\n";
                expected.push_back(TsvLine(dorvanta::Diff(a, b, dorvanta::DayFilter(skip))));
            }
        std::vector<std::string> args = {"diff", "--batch", "--tsv"};
        if (!skip.Empty()) args.insert(args.end(), {"--skip", "sat,sun"});
        const Outcome o = RunCli(args, input);
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(Lines(o.out), expected);
    }
}

}  // namespace
}  // namespace clitest
