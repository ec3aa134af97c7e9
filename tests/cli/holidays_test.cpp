// --holidays and --half-days through the binary: worked examples with the
// official holidays and a user list in a temporary configuration folder,
// where the list is looked for, what a bad or odd list does, then random
// counts and day steps against a day-by-day walk over a plain holiday set.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "cli_process.h"
#include "expect.h"
#include "holiday_lists.h"

namespace clitest {
namespace {

// 2024: 22 April is a Monday; 23 April (Ulusal Egemenlik) a Tuesday; the
// Ramazan feast's eve (half day) is Tuesday 9 April, the feast 10-12 April;
// 28 October (half day) a Monday, 29 October a Tuesday; 15 June a Saturday.
constexpr const char* kCompanyList =
    "# Şirketin kendi günleri\n"
    "2024-04-22 Köprü günü\n"
    "\n"
    "2024-12-31   Yıl sonu kapanışı  # bütün gün\n"
    "-2024-04-23 çalışılıyor\n"
    "2024-06-15 Cumartesi, zaten atlanıyor\n";

// Where the list of a row is written.
enum class Where {
    None,          // no list at all
    ConfigHome,    // $XDG_CONFIG_HOME/dorvanta/tatiller.txt
    HomeEmptyXdg,  // $HOME/.config/dorvanta/tatiller.txt, XDG_CONFIG_HOME=""
    HomeNoXdg,     // the same with XDG_CONFIG_HOME unset
    WrongFolder,   // $XDG_CONFIG_HOME/tatiller.txt: not where the window looks
};

struct HolidayRow {
    const char* name;
    Where where;
    const char* list;
    std::vector<std::string> args;
    const char* out;
    const char* warning;  // a part of the one line on standard error; "" for none
};
void PrintTo(const HolidayRow& row, std::ostream* os) { *os << row.name; }

class HolidayExamples : public ::testing::TestWithParam<HolidayRow> {};

TEST_P(HolidayExamples, give_the_windows_results) {
    const HolidayRow& row = GetParam();
    ConfigHome home;
    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + home.Path()};
    switch (row.where) {
        case Where::None:
            break;
        case Where::ConfigHome:
            home.WriteList(row.list);
            break;
        case Where::HomeEmptyXdg:
        case Where::HomeNoXdg:
            // The temporary folder stands for the user's home here.
            WriteFile(home.Path() + "/.config/dorvanta/tatiller.txt", row.list);
            env = {"HOME=" + home.Path(),
                   row.where == Where::HomeEmptyXdg ? "XDG_CONFIG_HOME=" : "XDG_CONFIG_HOME"};
            break;
        case Where::WrongFolder:
            WriteFile(home.Path() + "/tatiller.txt", row.list);
            break;
    }
    const Outcome o = RunProgram(CliPath(), row.args, {}, env);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, row.out);
    if (*row.warning == '\0') {
        EXPECT_EQ(o.err, "");
    } else {
        ASSERT_EQ(Lines(o.err).size(), 1u) << o.err;
        EXPECT_TRUE(o.err.starts_with("dorvanta-cli: ")) << o.err;
        EXPECT_NE(o.err.find(row.warning), std::string::npos) << o.err;
    }
}

const HolidayRow kHolidayRows[] = {
    // 262 weekdays in 2024, twelve of them official holidays (28 October
    // is a half day and counts).
    {"OfficialHolidaysOf2024LeaveTwelveWorkdaysOut",
     Where::None,
     "",
     {"diff", "2024-01-01", "2025-01-01", "--skip", "sat,sun", "--holidays", "--tsv"},
     "250\t52\t0\t12\t0\t1\t0\t0\t1\t1\n",
     ""},
    {"WithoutTheOptionTheListIsNotRead",
     Where::ConfigHome,
     "2024-04-22\nnot a date\n",
     {"diff", "2024-01-01", "2025-01-01", "--skip", "sat,sun", "--tsv"},
     "262\t52\t2\t12\t0\t1\t0\t0\t1\t1\n",
     ""},
    {"DayStepPassesOverTheRamazanFeast",
     Where::None,
     "",
     {"next", "2024-04-08", "10", "day", "--skip", "sat,sun", "--holidays", "--tsv"},
     "2024-04-26\n",
     ""},
    {"HalfDaysPassOverTheFeastsEveToo",
     Where::None,
     "",
     {"next", "2024-04-08", "10", "day", "--skip", "sat,sun", "--holidays", "--half-days", "--tsv"},
     "2024-04-29\n",
     ""},
    {"BackwardDayStepPassesOverHolidays",
     Where::None,
     "",
     {"prev", "2024-04-26", "10", "--skip", "sat,sun", "--holidays", "--tsv"},
     "2024-04-08\n",
     ""},
    {"WeekStepIgnoresHolidays",
     Where::None,
     "",
     {"next", "2024-04-08", "1", "week", "--holidays", "--tsv"},
     "2024-04-15\n",
     ""},
    {"HalfDayCountsWithoutHalfDays",
     Where::None,
     "",
     {"diff", "2024-10-28", "2024-10-30", "--holidays", "--tsv"},
     "1\t0\t1\t0\t1\t0\t0\t1\t302\t304\n",
     ""},
    {"HalfDaysLeaveTheEveOfTheRepublicDayOut",
     Where::None,
     "",
     {"diff", "2024-10-28", "2024-10-30", "--holidays", "--half-days", "--tsv"},
     "0\t0\t0\t0\t0\t0\t0\t0\t302\t304\n",
     ""},
    {"StepFromBeforeTheEveLandsOnItWithoutHalfDays",
     Where::None,
     "",
     {"next", "2024-10-25", "1", "--skip", "sat,sun", "--holidays", "--tsv"},
     "2024-10-28\n",
     ""},
    {"StepFromBeforeTheEvePassesItWithHalfDays",
     Where::None,
     "",
     {"next", "2024-10-25", "1", "--skip", "sat,sun", "--holidays", "--half-days", "--tsv"},
     "2024-10-30\n",
     ""},
    // Two weekdays added, one official weekday given back, a Saturday that
    // was skipped anyway: 250 - 2 + 1, and 12 + 2 - 1 holidays.
    {"UserListAddsDaysAndGivesOneBack",
     Where::ConfigHome,
     kCompanyList,
     {"diff", "2024-01-01", "2025-01-01", "--skip", "sat,sun", "--holidays", "--json"},
     "{\"date1\":\"2024-01-01\",\"date2\":\"2025-01-01\",\"total_days\":249,\"weeks\":52,"
     "\"week_days\":4,\"total_months\":12,\"month_days\":0,\"years\":1,\"months\":0,\"days\":0,"
     "\"day_of_year1\":1,\"day_of_year2\":1,\"holidays\":13}\n",
     ""},
    {"UserListMovesTheNextWorkday",
     Where::ConfigHome,
     kCompanyList,
     {"next", "2024-04-19", "1", "--skip", "sat,sun", "--holidays", "--tsv"},
     "2024-04-23\n",
     ""},
    {"ListUnderHomeWhenXdgConfigHomeIsEmpty",
     Where::HomeEmptyXdg,
     kCompanyList,
     {"next", "2024-04-19", "1", "--skip", "sat,sun", "--holidays", "--tsv"},
     "2024-04-23\n",
     ""},
    {"ListUnderHomeWhenXdgConfigHomeIsUnset",
     Where::HomeNoXdg,
     kCompanyList,
     {"next", "2024-04-19", "1", "--skip", "sat,sun", "--holidays", "--tsv"},
     "2024-04-23\n",
     ""},
    {"ListOutsideTheProgramsFolderIsNotRead",
     Where::WrongFolder,
     kCompanyList,
     {"next", "2024-04-19", "1", "--skip", "sat,sun", "--holidays", "--tsv"},
     "2024-04-22\n",
     ""},
    // Line 2 is bad; lines 1 and 3 still apply: 22 April is left out and
    // 23 April, whose removal is on the bad line, stays a holiday.
    {"BadLineWarnsAndTheGoodLinesApply",
     Where::ConfigHome,
     "2024-04-22 Köprü günü\n-2024-04-23x\n2024-04-24\n",
     {"next", "2024-04-19", "1", "--skip", "sat,sun", "--holidays", "--tsv"},
     "2024-04-25\n",
     "tatiller.txt dosyasının 2. satırı okunamadı: tarihten sonra beklenmeyen karakter"},
    {"SeveralBadLinesStillOneWarning",
     Where::ConfigHome,
     "2023-02-29\n2024-04-22\n20.03.06\n",
     {"next", "2024-04-19", "1", "--skip", "sat,sun", "--holidays", "--tsv"},
     "2024-04-24\n",
     "1. satırı okunamadı: tarih geçersiz: 2023-02-29 (2 hatalı satır)"},
    {"TurkishBlockEndsWithTheWindowsStatusLine",
     Where::None,
     "",
     {"diff", "2024-01-01", "2025-01-01", "--skip", "sat,sun", "--holidays"},
     "Gün Farkı:     250 gün\n"
     "Hafta Farkı:   52 hafta 0 gün\n"
     "Ay Farkı:      12 ay 0 gün\n"
     "Yıl Farkı:     1 yıl 0 ay 0 gün\n"
     "Senenin Günü:  1 (1. Takvim), 1 (2. Takvim)\n"
     "12 resmî tatil sayılmadı.\n",
     ""},
    {"StatusLineSaysWhenADateIsOutsideTheKnownYears",
     Where::None,
     "",
     {"diff", "1930-01-01", "1931-01-01", "--holidays"},
     "Gün Farkı:     365 gün\n"
     "Hafta Farkı:   52 hafta 1 gün\n"
     "Ay Farkı:      12 ay 0 gün\n"
     "Yıl Farkı:     1 yıl 0 ay 0 gün\n"
     "Senenin Günü:  1 (1. Takvim), 1 (2. Takvim)\n"
     "0 resmî tatil sayılmadı. Resmî tatiller yalnızca 1936 ile 2032 arası biliniyor.\n",
     ""},
    // A user's own date counts in years without official holidays too.
    {"UserDateCountsOutsideTheKnownYears",
     Where::ConfigHome,
     "1930-05-01 Bahar şenliği\n",
     {"diff", "1930-04-01", "1930-06-01", "--holidays", "--json"},
     "{\"date1\":\"1930-04-01\",\"date2\":\"1930-06-01\",\"total_days\":60,\"weeks\":8,"
     "\"week_days\":4,\"total_months\":2,\"month_days\":0,\"years\":0,\"months\":2,\"days\":0,"
     "\"day_of_year1\":91,\"day_of_year2\":152,\"holidays\":1}\n",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cli, HolidayExamples, ::testing::ValuesIn(kHolidayRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A list above the limit is not read at all: one warning naming the limit,
// and the official holidays alone.
TEST(HolidayListFile, above_the_size_limit_is_refused_by_name) {
    ConfigHome home;
    std::string big;
    while (big.size() <= (std::size_t{1} << 20)) big += "2024-01-02 Şirket günü\n";
    home.WriteList(big);
    const Outcome o = RunCliWith(home, {"diff", "2024-01-01", "2024-01-08", "--holidays", "--tsv"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(Lines(o.out).at(0).substr(0, 2), "6\t") << "2 January counted as a holiday";
    EXPECT_NE(o.err.find("1 MiB'tan büyük; yalnızca resmî tatiller kullanılıyor"),
              std::string::npos)
        << o.err;
}

// The note on the known years follows the days counted: the later date is
// not counted, so a count that ends on 1 January 2033 stays inside them.
TEST(HolidayStatusLine, notes_unknown_years_only_when_a_counted_day_is_outside_them) {
    const std::string note = "Resmî tatiller yalnızca 1936 ile 2032 arası biliniyor.";
    const struct {
        const char* name;
        const char* date1;
        const char* date2;
        bool noted;
    } rows[] = {
        {"ends on the first unknown day", "2032-01-01", "2033-01-01", false},
        {"the same span given the other way round", "2033-01-01", "2032-01-01", false},
        {"counts the first unknown day", "2032-01-01", "2033-01-02", true},
        {"starts on the last unknown day", "1935-12-31", "1936-02-01", true},
        {"starts on the first known day", "1936-01-01", "1936-02-01", false},
        {"no day counted, both dates unknown", "1930-05-05", "1930-05-05", false},
        {"entirely before the known years", "1930-01-01", "1931-01-01", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Outcome o = RunCli({"diff", r.date1, r.date2, "--holidays"});
        ASSERT_EQ(o.status, 0) << o.err;
        const std::vector<std::string> lines = Lines(o.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("resmî tatil sayılmadı."), std::string::npos);
        EXPECT_EQ(lines.back().find(note) != std::string::npos, r.noted) << lines.back();
    }
}

// Something other than a regular file where the list belongs: a warning,
// the official holidays alone, and no wait on a pipe that nobody writes to.
TEST(HolidayListFile, not_a_regular_file_warns_and_is_left_alone) {
    const std::vector<std::string> args = {"next",    "2024-04-19", "1",    "--skip",
                                           "sat,sun", "--holidays", "--tsv"};
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        ConfigHome home;
        std::filesystem::create_directories(home.Path() + "/dorvanta");
        if (pipe)
            ASSERT_EQ(mkfifo(home.ListPath().c_str(), 0600), 0);
        else
            std::filesystem::create_directory(home.ListPath());
        const Outcome o = RunCliWith(home, args);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out, "2024-04-22\n");
        EXPECT_EQ(o.err, "dorvanta-cli: " + home.ListPath() +
                             " okunamadı: normal bir dosya değil; yalnızca resmî tatiller "
                             "kullanılıyor\n");
    }
}

// The list is read once per run: a stream with a bad list warns once, before
// any answer, and every line gets the good lines' days.
TEST(HolidayListFile, batch_reads_the_list_once) {
    ConfigHome home;
    home.WriteList("bayram\n2024-04-22\n");
    const Outcome o = RunCliWith(home, {"next", "--batch", "--skip", "sat,sun", "--holidays"},
                                 "2024-04-19 1\n2024-04-19 2\n2024-04-24 2\n");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(Lines(o.out), (std::vector<std::string>{"2024-04-24", "2024-04-25", "2024-04-26"}));
    EXPECT_EQ(
        o.err,
        "dorvanta-cli: " + home.ListPath() +
            " dosyasının 1. satırı okunamadı: tarih YYYY-AA-GG ya da GG.AA.YYYY biçiminde değil; "
            "dosyanın geçerli satırları kullanılıyor\n");
}

struct Filter {
    const char* option;  // nullptr: no filter
    const char* spelling;
    dorvanta::WeekdaySet set;
};
const Filter kFilters[] = {
    {nullptr, nullptr, {}},
    {"--skip", "sat,sun", {chr::Saturday, chr::Sunday}},
    {"--count", "weekend", {chr::Monday, chr::Tuesday, chr::Wednesday, chr::Thursday, chr::Friday}},
    {"--skip", "pzt,per", {chr::Monday, chr::Thursday}},
};

std::vector<std::string> HolidayArgs(const char* command, const Filter& f, bool halfDays) {
    std::vector<std::string> args = {command, "--batch", "--json", "--holidays"};
    if (halfDays) args.push_back("--half-days");
    if (f.option) args.insert(args.end(), {f.option, f.spelling});
    return args;
}

// Counts and the holiday figure of random pairs, each filter with and
// without half days and a fresh random list, against a walk over every day.
TEST(HolidaysIndependent, counts_agree_with_a_walk) {
    std::mt19937_64 rng(19360101);
    const sys_days first = DayOf(1925, 1, 1), last = DayOf(2045, 12, 31);
    std::uniform_int_distribution<long long> day(NumberOf(first), NumberOf(last));
    std::uniform_int_distribution<long long> span(-2500, 2500);
    for (const Filter& f : kFilters) {
        for (const bool halfDays : {false, true}) {
            const RandomList list = MakeRandomList(rng, true);
            const PlainHolidays holidays(list, halfDays);
            ConfigHome home;
            home.WriteList(list.text);
            std::vector<std::pair<sys_days, sys_days>> pairs;
            std::string input;
            for (int i = 0; i < 400; ++i) {
                const sys_days a = DayOfNumber(day(rng));
                const sys_days b = std::clamp(a + chr::days{span(rng)}, first, last);
                pairs.emplace_back(a, b);
                input += Iso(a) + " " + Iso(b) + "\n";
            }
            const Outcome o = RunCliWith(home, HolidayArgs("diff", f, halfDays), input);
            ASSERT_EQ(o.status, 0) << o.err;
            EXPECT_EQ(Lines(o.err).size(), list.badLines > 0 ? 1u : 0u) << o.err;
            const auto lines = Lines(o.out);
            ASSERT_EQ(lines.size(), pairs.size());
            const int perWeek = f.set.CountedPerWeek();
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                const auto [a, b] = pairs[i];
                long long counted = 0, leftOut = 0;
                for (sys_days d = std::min(a, b); d < std::max(a, b); d += chr::days{1}) {
                    if (f.set.Skips(chr::weekday{d})) continue;
                    if (holidays.Contains(d))
                        ++leftOut;
                    else
                        ++counted;
                }
                SCOPED_TRACE(Iso(a) + " " + Iso(b) + (f.spelling ? f.spelling : "") +
                             (halfDays ? " half days" : ""));
                EXPECT_EQ(JsonNumber(lines[i], "total_days"), counted);
                EXPECT_EQ(JsonNumber(lines[i], "week_days"), counted % perWeek);
                EXPECT_EQ(JsonNumber(lines[i], "holidays"), leftOut);
            }
        }
    }
}

// Day steps: a walk one day at a time that counts the days neither skipped
// nor holidays.
TEST(HolidaysIndependent, day_steps_agree_with_a_walk) {
    std::mt19937_64 rng(20240408);
    std::uniform_int_distribution<long long> day(NumberOf(DayOf(1930, 1, 1)),
                                                 NumberOf(DayOf(2040, 1, 1)));
    std::uniform_int_distribution<int> amount(0, 300);
    for (const Filter& f : kFilters) {
        for (const bool halfDays : {false, true}) {
            const RandomList list = MakeRandomList(rng, false);
            const PlainHolidays holidays(list, halfDays);
            ConfigHome home;
            home.WriteList(list.text);
            for (const char* command : {"next", "prev"}) {
                const int dir = std::string(command) == "next" ? 1 : -1;
                std::vector<std::pair<sys_days, int>> steps;
                std::string input;
                for (int i = 0; i < 200; ++i) {
                    steps.emplace_back(DayOfNumber(day(rng)), amount(rng));
                    input += Iso(steps.back().first) + " " + std::to_string(steps.back().second) +
                             " day\n";
                }
                const Outcome o = RunCliWith(home, HolidayArgs(command, f, halfDays), input);
                ASSERT_EQ(o.status, 0) << o.err;
                EXPECT_EQ(o.err, "");
                const auto lines = Lines(o.out);
                ASSERT_EQ(lines.size(), steps.size());
                for (std::size_t i = 0; i < steps.size(); ++i) {
                    sys_days d = steps[i].first;
                    for (int left = steps[i].second; left > 0;) {
                        d += chr::days{dir};
                        if (!f.set.Skips(chr::weekday{d}) && !holidays.Contains(d)) --left;
                    }
                    EXPECT_NE(lines[i].find("\"result\":\"" + Iso(d) + "\""), std::string::npos)
                        << lines[i] << " " << (f.spelling ? f.spelling : "")
                        << (halfDays ? " half days" : "");
                }
            }
        }
    }
}

}  // namespace
}  // namespace clitest
