// The forms a user may type: weekday names and presets, date forms, unit
// words and signed amounts, each checked by what the binary does with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

#include "cli_process.h"
#include "expect.h"

namespace clitest {
namespace {

// The weekdays an option leaves out, read back from the binary: seven
// one-day spans starting on each weekday in turn count 0 exactly where the
// starting day is skipped.
std::set<unsigned> SkippedWeekdays(const std::string& spelling,
                                   const std::string& option = "--skip") {
    const sys_days monday = DayOf(2006, 3, 20);
    std::string input;
    for (int k = 0; k < 7; ++k)
        input += Iso(monday + chr::days{k}) + " " + Iso(monday + chr::days{k + 1}) + "\n";
    const Outcome o = RunCli({"diff", "--batch", "--tsv", option, spelling}, input);
    EXPECT_EQ(o.status, 0) << spelling << ": " << o.err;
    std::set<unsigned> skipped;
    const auto lines = Lines(o.out);
    EXPECT_EQ(lines.size(), 7u) << spelling;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].starts_with("0\t"))
            skipped.insert(chr::weekday{monday + chr::days{k}}.c_encoding());
    return skipped;
}

struct SkipRow {
    const char* name;
    const char* spelling;
    std::set<unsigned> days;  // c_encoding: 0 Sunday .. 6 Saturday
};
void PrintTo(const SkipRow& row, std::ostream* os) { *os << row.name; }

class SkipSpellings : public ::testing::TestWithParam<SkipRow> {};

TEST_P(SkipSpellings, skip_exactly_the_named_days) {
    EXPECT_EQ(SkippedWeekdays(GetParam().spelling), GetParam().days);
}

constexpr unsigned Sun = 0, Mon = 1, Tue = 2, Wed = 3, Thu = 4, Fri = 5, Sat = 6;

const SkipRow kSkipRows[] = {
    {"TurkishMonday", "pazartesi", {Mon}},
    {"TurkishMondayShort", "pzt", {Mon}},
    {"TurkishTuesdayWithDotlessI", "salı", {Tue}},
    {"TurkishTuesdayCapitals", "SALI", {Tue}},
    {"TurkishTuesdayShort", "sal", {Tue}},
    {"TurkishWednesdayWithCedillas", "Çarşamba", {Wed}},
    {"TurkishWednesdayAscii", "carsamba", {Wed}},
    {"TurkishWednesdayShort", "çar", {Wed}},
    {"TurkishThursday", "perşembe", {Thu}},
    {"TurkishThursdayShort", "per", {Thu}},
    {"TurkishFriday", "cuma", {Fri}},
    {"TurkishFridayShort", "cum", {Fri}},
    {"TurkishSaturday", "Cumartesi", {Sat}},
    {"TurkishSaturdayShort", "cmt", {Sat}},
    {"TurkishSunday", "pazar", {Sun}},
    {"TurkishSundayShort", "paz", {Sun}},
    {"EnglishMonday", "Monday", {Mon}},
    {"EnglishTuesdayShort", "tue", {Tue}},
    {"EnglishWednesday", "wednesday", {Wed}},
    {"EnglishThursdayShort", "THU", {Thu}},
    {"EnglishFridayShort", "fri", {Fri}},
    {"EnglishSaturday", "saturday", {Sat}},
    {"EnglishSundayShort", "sun", {Sun}},
    {"TurkishWeekendList", "cmt,paz", {Sat, Sun}},
    {"EnglishWeekendList", "sat,sun", {Sat, Sun}},
    {"SpacesAfterCommas", "pzt, sal", {Mon, Tue}},
    {"TurkishWednesdayShortCapital", "Çar", {Wed}},
    {"TurkishShortNamesAsTheCalendarsShowThem",
     "Pzt,Sal,Çar,Per,Cum,Cmt,Paz",
     {Sun, Mon, Tue, Wed, Thu, Fri, Sat}},
    {"EveryDay", "pzt,sal,car,per,cum,cmt,paz", {Sun, Mon, Tue, Wed, Thu, Fri, Sat}},
    // Decomposed letters (NFD), as pasted from some systems: a base letter
    // and a combining cedilla, breve, diaeresis or dot above.
    {"DecomposedWednesday", "C\u0327ars\u0327amba", {Wed}},
    {"DecomposedThursdayShortCapitals", "PERS\u0327EMBE", {Thu}},
    {"DecomposedAndComposedInOneList", "c\u0327ar,perşembe", {Wed, Thu}},
};

INSTANTIATE_TEST_SUITE_P(Cli, SkipSpellings, ::testing::ValuesIn(kSkipRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --count names the days that are counted, as the window's buttons do.
struct CountRow {
    const char* name;
    const char* spelling;
    std::set<unsigned> skipped;
};
void PrintTo(const CountRow& row, std::ostream* os) { *os << row.name; }

class CountPresets : public ::testing::TestWithParam<CountRow> {};

TEST_P(CountPresets, skip_every_day_they_do_not_count) {
    EXPECT_EQ(SkippedWeekdays(GetParam().spelling, "--count"), GetParam().skipped);
}

const CountRow kCountRows[] = {
    {"WorkdaysTurkish", "isgunleri", {Sat, Sun}},
    {"WorkdaysWithTurkishLetters", "İşgünleri", {Sat, Sun}},
    {"WorkdaysEnglish", "workdays", {Sat, Sun}},
    {"WeekendTurkish", "haftasonu", {Mon, Tue, Wed, Thu, Fri}},
    {"WeekendEnglish", "weekend", {Mon, Tue, Wed, Thu, Fri}},
    {"EveryDayTurkish", "hepsi", {}},
    {"EveryDayEnglish", "ALL", {}},
    {"WorkdaysDecomposed", "I\u0307s\u0327gu\u0308nleri", {Sat, Sun}},
};

INSTANTIATE_TEST_SUITE_P(Cli, CountPresets, ::testing::ValuesIn(kCountRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CountOption, adds_to_the_days_skipped) {
    const sys_days monday = DayOf(2006, 3, 20);
    const std::string a = Iso(monday), b = Iso(monday + chr::weeks{1});
    const Outcome o = RunCli({"diff", a, b, "--tsv", "--count", "isgunleri", "--skip", "cuma"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.out.starts_with("4\t")) << o.out;
}

TEST(SkipOption, repeated_options_add_up) {
    const sys_days monday = DayOf(2006, 3, 20);
    const std::string a = Iso(monday), b = Iso(monday + chr::weeks{1});
    const Outcome twice = RunCli({"diff", a, b, "--tsv", "--skip", "sat", "--skip", "sun"});
    const Outcome once = RunCli({"diff", a, b, "--tsv", "--skip", "sat,sun"});
    EXPECT_EQ(twice.status, 0);
    EXPECT_EQ(twice.out, once.out);
    EXPECT_TRUE(once.out.starts_with("5\t")) << once.out;
}

struct DateRow {
    const char* name;
    const char* typed;
    const char* iso;
};
void PrintTo(const DateRow& row, std::ostream* os) { *os << row.name; }

class DateForms : public ::testing::TestWithParam<DateRow> {};

TEST_P(DateForms, name_the_same_day) {
    const Outcome o = RunCli({"diff", GetParam().typed, "2000-01-01", "--json"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.out.starts_with(std::string("{\"date1\":\"") + GetParam().iso + "\"")) << o.out;
}

const DateRow kDateRows[] = {
    {"Iso", "2006-03-20", "2006-03-20"},
    {"TurkishDayMonthYear", "20.03.2006", "2006-03-20"},
    {"TurkishOneDigitDayAndMonth", "1.3.2006", "2006-03-01"},
    {"IsoOneDigitMonthAndDay", "2006-3-1", "2006-03-01"},
    {"FirstDayIso", "0100-01-01", "0100-01-01"},
    {"FirstDayTurkishThreeDigitYear", "1.1.100", "0100-01-01"},
    {"LastDayTurkish", "31.12.9999", "9999-12-31"},
    {"LeapDayInALeapCentury", "29.02.2000", "2000-02-29"},
};

INSTANTIATE_TEST_SUITE_P(Cli, DateForms, ::testing::ValuesIn(kDateRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnitRow {
    const char* name;
    const char* word;
    const char* reached;  // from 20 March 2006, three units forward
};
void PrintTo(const UnitRow& row, std::ostream* os) { *os << row.name; }

class UnitWords : public ::testing::TestWithParam<UnitRow> {};

TEST_P(UnitWords, move_by_their_unit) {
    const Outcome o = RunCli({"next", "2006-03-20", "3", GetParam().word, "--tsv"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, std::string(GetParam().reached) + "\n");
}

const UnitRow kUnitRows[] = {
    {"Day", "day", "2006-03-23"},
    {"Days", "days", "2006-03-23"},
    {"Gun", "gün", "2006-03-23"},
    {"GunAscii", "gun", "2006-03-23"},
    {"GunCapitals", "GÜN", "2006-03-23"},
    {"Week", "week", "2006-04-10"},
    {"Weeks", "weeks", "2006-04-10"},
    {"Hafta", "hafta", "2006-04-10"},
    {"Month", "month", "2006-06-20"},
    {"Months", "months", "2006-06-20"},
    {"Ay", "ay", "2006-06-20"},
    {"Year", "year", "2009-03-20"},
    {"Years", "years", "2009-03-20"},
    {"Yil", "yıl", "2009-03-20"},
    {"YilAscii", "yil", "2009-03-20"},
    {"YilCapitals", "YIL", "2009-03-20"},
    {"GunDecomposed", "gu\u0308n", "2006-03-23"},
};

INSTANTIATE_TEST_SUITE_P(Cli, UnitWords, ::testing::ValuesIn(kUnitRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A mark that is not the one of a Turkish letter is no letter of a name.
TEST(DecomposedLetters, only_the_turkish_pairs_fold) {
    for (const char* word : {"c\u0306ar", "pazar\u0327", "\u0327paz", "sal\u0131\u0307"}) {
        const Outcome o = RunCli({"diff", "2006-03-20", "2006-03-27", "--skip", word});
        EXPECT_EQ(o.status, 2) << word;
        EXPECT_NE(o.err.find("bilinmeyen gün adı"), std::string::npos) << o.err;
    }
}

// "today" and "bugün" are the local date when the program runs; the run is
// bracketed by two readings of the clock so that midnight cannot fail it.
TEST(DateForms, today_is_the_local_date) {
    const auto localToday = [] {
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        return DayOf(t.tm_year + 1900, static_cast<unsigned>(t.tm_mon + 1),
                     static_cast<unsigned>(t.tm_mday));
    };
    const char* const oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    for (const char* word : {"today", "bugün", "BUGÜN", "Today", "bugun"}) {
        for (const char* tz : {"Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
            setenv("TZ", tz, 1);
            tzset();
            const sys_days before = localToday();
            const Outcome o = RunCli({"diff", word, "2000-01-01", "--json"});
            const sys_days after = localToday();
            EXPECT_EQ(o.status, 0) << word << ": " << o.err;
            const std::string head = o.out.substr(0, 21);
            EXPECT_TRUE(head == "{\"date1\":\"" + Iso(before) + "\"" ||
                        head == "{\"date1\":\"" + Iso(after) + "\"")
                << word << " in " << tz << ": " << o.out;
        }
    }
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    // A word is today only whole: nothing after it, no other word.
    for (const char* word : {"today1", "yarın", "todays", "bug"}) {
        const Outcome o = RunCli({"diff", word, "2000-01-01"});
        EXPECT_EQ(o.status, 2) << word;
    }
}

TEST(AmountForms, plus_sign_and_limits_of_32_bits) {
    EXPECT_EQ(RunCli({"next", "2006-03-20", "+5", "--tsv"}).out, "2006-03-25\n");
    // The largest 32-bit amount is read; the range check then refuses it
    // like the window does.
    const Outcome largest = RunCli({"next", "2006-03-20", "2147483647"});
    EXPECT_EQ(largest.status, 1) << largest.err;
    // Week, month and year steps with every weekday skipped still move.
    const Outcome weeks = RunCli(
        {"next", "2006-03-20", "1", "week", "--skip", "pzt,sal,car,per,cum,cmt,paz", "--tsv"});
    EXPECT_EQ(weeks.status, 0) << weeks.err;
    EXPECT_EQ(weeks.out, "2006-03-27\n");
}

}  // namespace
}  // namespace clitest
