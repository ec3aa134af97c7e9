// next and prev through the binary: worked examples of the month-end
// clamp, the weekday filter and the limits, then random moves against
// std::chrono and a day-by-day walk.
#include <gtest/gtest.h>

#include <random>

#include "cli_process.h"
#include "expect.h"

namespace clitest {
namespace {

constexpr const char* kRefused = "Tarih 1752 ile 9999 arasında değil.\n";

struct MoveRow {
    const char* name;
    std::vector<std::string> args;
    const char* out;  // empty for a refused move
    int status;
};
void PrintTo(const MoveRow& row, std::ostream* os) { *os << row.name; }

class MoveExamples : public ::testing::TestWithParam<MoveRow> {};

TEST_P(MoveExamples, reaches_the_windows_date) {
    const MoveRow& row = GetParam();
    const Outcome o = RunCli(row.args);
    EXPECT_EQ(o.status, row.status);
    EXPECT_EQ(o.out, row.out);
    EXPECT_EQ(o.err, row.status == 1 ? kRefused : "");
}

// 20 March 2006 was a Monday.
const MoveRow kMoveRows[] = {
    {"MonthStepClampsToTheEndOfFebruary",
     {"next", "2023-01-31", "1", "month", "--tsv"},
     "2023-02-28\n",
     0},
    {"MonthStepReachesTheLeapDay",
     {"next", "2024-01-31", "1", "month", "--tsv"},
     "2024-02-29\n",
     0},
    {"YearStepFromTheLeapDayClamps",
     {"next", "2024-02-29", "1", "year", "--tsv"},
     "2025-02-28\n",
     0},
    {"BackwardMonthStepClampsToo", {"prev", "2023-03-31", "1", "ay", "--tsv"}, "2023-02-28\n", 0},
    {"DayStepPassesOverTheWeekend",
     {"next", "2006-03-24", "1", "day", "--skip", "sat,sun", "--tsv"},
     "2006-03-27\n",
     0},
    {"BackwardDayStepPassesOverTheWeekend",
     {"prev", "2006-03-27", "1", "--count", "isgunleri", "--tsv"},
     "2006-03-24\n",
     0},
    {"TenWorkdaysBackFromAMonday",
     {"prev", "2006-03-20", "10", "--count", "workdays", "--tsv"},
     "2006-03-06\n",
     0},
    {"WeekStepIgnoresTheFilter",
     {"next", "2006-03-20", "2", "week", "--count", "isgunleri", "--tsv"},
     "2006-04-03\n",
     0},
    {"DefaultUnitIsTheDay", {"next", "2006-03-20", "10", "--tsv"}, "2006-03-30\n", 0},
    {"TurkishUnitWord", {"prev", "2006-03-20", "1", "yıl", "--tsv"}, "2005-03-20\n", 0},
    {"ZeroAmountStays", {"next", "2006-03-20", "0", "--tsv"}, "2006-03-20\n", 0},
    {"DayStepOntoTheLastDay", {"next", "9999-12-30", "1", "--tsv"}, "9999-12-31\n", 0},
    {"DayStepOntoTheFirstDay", {"prev", "1752-10-08", "7", "--tsv"}, "1752-10-01\n", 0},
    {"YearStepMayReach1752", {"prev", "1753-06-15", "1", "year", "--tsv"}, "1752-06-15\n", 0},
    {"MonthStepMayReach9998", {"next", "9998-11-30", "1", "month", "--tsv"}, "9998-12-30\n", 0},
    {"TurkishBlock",
     {"next", "2006-03-20", "10"},
     "Tarih:         30 Mart 2006 Perşembe\nSenenin Günü:  89\n",
     0},
    {"JsonObject",
     {"prev", "2006-03-20", "10", "--count", "isgunleri", "--json"},
     "{\"date\":\"2006-03-20\",\"direction\":\"prev\",\"amount\":10,\"unit\":\"day\","
     "\"result\":\"2006-03-06\",\"day_of_year\":65}\n",
     0},

    {"DayStepPastTheLastDay", {"next", "9999-12-31", "1"}, "", 1},
    {"DayStepBeforeTheFirstDay", {"prev", "1752-10-01", "1"}, "", 1},
    {"DayStepFromBeforeTheLowerLimit", {"next", "1700-01-01", "1"}, "", 1},
    {"AmountLargerThanTheRoomLeft", {"next", "2006-03-20", "2147483647"}, "", 1},
    {"MonthStepIntoTheLastYear", {"next", "9998-12-15", "1", "month"}, "", 1},
    {"MonthStepIntoTheYear1752", {"prev", "1753-01-15", "1", "month"}, "", 1},
    {"YearStepPastTheLastYear", {"next", "9999-01-01", "1", "year"}, "", 1},
    {"YearStepBelow1752", {"prev", "1752-12-31", "1", "year"}, "", 1},
};

INSTANTIATE_TEST_SUITE_P(Cli, MoveExamples, ::testing::ValuesIn(kMoveRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct Step {
    sys_days from;
    int amount;
};

// Runs one batch of moves and returns its output lines.
std::vector<std::string> RunMoves(const std::vector<Step>& steps, const char* command,
                                  const char* unit, std::vector<std::string> extra = {}) {
    std::string input;
    for (const Step& s : steps)
        input += Iso(s.from) + " " + std::to_string(s.amount) + " " + unit + "\n";
    std::vector<std::string> args = {command, "--batch"};
    args.insert(args.end(), extra.begin(), extra.end());
    const Outcome o = RunCli(args, input);
    EXPECT_EQ(o.status, 0) << o.err;
    return Lines(o.out);
}

// Dates far enough from both limits that no amount below drawn is refused.
std::vector<Step> RandomSteps(std::mt19937_64& rng, int maxAmount) {
    std::uniform_int_distribution<long long> day(NumberOf(DayOf(1780, 1, 1)),
                                                 NumberOf(DayOf(9970, 1, 1)));
    std::uniform_int_distribution<int> amount(0, maxAmount);
    std::vector<Step> steps;
    for (int i = 0; i < 500; ++i) steps.push_back({DayOfNumber(day(rng)), amount(rng)});
    return steps;
}

TEST(MoveIndependent, plain_day_and_week_steps_agree_with_chrono) {
    std::mt19937_64 rng(1752);
    const std::vector<Step> steps = RandomSteps(rng, 9000);
    std::vector<Step> weekSteps = steps;  // the same reach in weeks
    for (Step& s : weekSteps) s.amount /= 7;
    for (const char* command : {"next", "prev"}) {
        const long long sign = std::string(command) == "next" ? 1 : -1;
        const auto days = RunMoves(steps, command, "day");
        const auto weeks = RunMoves(weekSteps, command, "week");
        ASSERT_EQ(days.size(), steps.size());
        ASSERT_EQ(weeks.size(), steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const sys_days from = steps[i].from;
            const chr::days n{sign * steps[i].amount};
            EXPECT_EQ(days[i], Iso(from + n)) << Iso(from);
            const chr::weeks w{sign * weekSteps[i].amount};
            EXPECT_EQ(weeks[i], Iso(from + w)) << Iso(from);
        }
    }
}

// Month and year steps: std::chrono's month arithmetic, the day clamped to
// the length of the month reached.
TEST(MoveIndependent, month_and_year_steps_agree_with_chrono_and_the_clamp) {
    std::mt19937_64 rng(2023);
    const std::vector<Step> steps = RandomSteps(rng, 150);
    std::vector<Step> yearSteps = steps;  // the same reach in years
    for (Step& s : yearSteps) s.amount /= 12;
    auto clamp = [](chr::year_month ym, chr::day d) {
        const chr::year_month_day_last last{ym.year(), chr::month_day_last{ym.month()}};
        return Iso(sys_days{ym.year() / ym.month() / std::min(d, last.day())});
    };
    for (const char* command : {"next", "prev"}) {
        const int sign = std::string(command) == "next" ? 1 : -1;
        const auto months = RunMoves(steps, command, "month");
        const auto years = RunMoves(yearSteps, command, "year");
        ASSERT_EQ(months.size(), steps.size());
        ASSERT_EQ(years.size(), steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const chr::year_month_day from{steps[i].from};
            const chr::year_month ym = from.year() / from.month();
            EXPECT_EQ(months[i], clamp(ym + chr::months{sign * steps[i].amount}, from.day()))
                << Iso(steps[i].from) << " " << steps[i].amount;
            EXPECT_EQ(years[i], clamp(ym + chr::years{sign * yearSteps[i].amount}, from.day()))
                << Iso(steps[i].from) << " " << yearSteps[i].amount;
        }
    }
}

// Day steps with a filter: a walk that moves one day at a time and counts
// the days whose weekday is not skipped.
TEST(MoveIndependent, filtered_day_steps_agree_with_a_walk) {
    struct Filter {
        const char* option;
        const char* spelling;
        dorvanta::WeekdaySet set;
    };
    const Filter filters[] = {
        {"--skip", "sat,sun", {chr::Saturday, chr::Sunday}},
        {"--count",
         "weekend",
         {chr::Monday, chr::Tuesday, chr::Wednesday, chr::Thursday, chr::Friday}},
        {"--skip", "car,cum,paz", {chr::Wednesday, chr::Friday, chr::Sunday}},
    };
    std::mt19937_64 rng(24);
    const std::vector<Step> steps = RandomSteps(rng, 400);
    for (const Filter& f : filters) {
        for (const char* command : {"next", "prev"}) {
            const int dir = std::string(command) == "next" ? 1 : -1;
            const auto lines = RunMoves(steps, command, "gün", {f.option, f.spelling});
            ASSERT_EQ(lines.size(), steps.size());
            for (std::size_t i = 0; i < steps.size(); ++i) {
                sys_days day = steps[i].from;
                for (int left = steps[i].amount; left > 0;) {
                    day += chr::days{dir};
                    if (!f.set.Skips(chr::weekday{day})) --left;
                }
                EXPECT_EQ(lines[i], Iso(day)) << f.spelling << " " << command << " "
                                              << Iso(steps[i].from) << " " << steps[i].amount;
            }
        }
    }
}

}  // namespace
}  // namespace clitest
