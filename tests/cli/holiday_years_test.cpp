// The holidays command through the binary: a year's list, every known year
// against the core's, the user's list with --mine, the refusals and their
// exit statuses, and --ics read back by Debian's calendar parser
// (python3-icalendar) with the zone's hours checked against the system's
// tz database.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "cli_process.h"
#include "core/holidays.h"
#include "expect.h"
#include "files/text.h"

namespace clitest {
namespace {

constexpr const char* kTurkishWeekdays[] = {"Pazar",    "Pazartesi", "Salı",     "Çarşamba",
                                            "Perşembe", "Cuma",      "Cumartesi"};

const char* WeekdayOf(sys_days day) { return kTurkishWeekdays[chr::weekday{day}.c_encoding()]; }

// No user list unless a test gives one, and no fixed stamp from outside.
Outcome RunYears(const std::vector<std::string>& args, const std::string& configHome = "/dev/null",
                 std::vector<std::string> env = {}) {
    const bool fixedStamp = std::any_of(env.begin(), env.end(), [](const std::string& e) {
        return e.starts_with("SOURCE_DATE_EPOCH=");
    });
    if (!fixedStamp) env.push_back("SOURCE_DATE_EPOCH");
    env.push_back("XDG_CONFIG_HOME=" + configHome);
    return RunProgram(CliPath(), args, {}, env);
}

TEST(HolidayYears, lists_a_year_one_day_a_line) {
    const Outcome o = RunYears({"holidays", "2024"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out,
              "2024-01-01  Pazartesi  tam gün    Yılbaşı\n"
              "2024-04-09  Salı       yarım gün  Ramazan Bayramı arifesi\n"
              "2024-04-10  Çarşamba   tam gün    Ramazan Bayramı 1. gün\n"
              "2024-04-11  Perşembe   tam gün    Ramazan Bayramı 2. gün\n"
              "2024-04-12  Cuma       tam gün    Ramazan Bayramı 3. gün\n"
              "2024-04-23  Salı       tam gün    Ulusal Egemenlik ve Çocuk Bayramı\n"
              "2024-05-01  Çarşamba   tam gün    Emek ve Dayanışma Günü\n"
              "2024-05-19  Pazar      tam gün    Atatürk'ü Anma, Gençlik ve Spor Bayramı\n"
              "2024-06-15  Cumartesi  yarım gün  Kurban Bayramı arifesi\n"
              "2024-06-16  Pazar      tam gün    Kurban Bayramı 1. gün\n"
              "2024-06-17  Pazartesi  tam gün    Kurban Bayramı 2. gün\n"
              "2024-06-18  Salı       tam gün    Kurban Bayramı 3. gün\n"
              "2024-06-19  Çarşamba   tam gün    Kurban Bayramı 4. gün\n"
              "2024-07-15  Pazartesi  tam gün    Demokrasi ve Millî Birlik Günü\n"
              "2024-08-30  Cuma       tam gün    Zafer Bayramı\n"
              "2024-10-28  Pazartesi  yarım gün  Cumhuriyet Bayramı arifesi\n"
              "2024-10-29  Salı       tam gün    Cumhuriyet Bayramı\n");
}

// Every known year in one run, in TSV, day for day as the core has them:
// the years follow one another without a gap or a repeat, and a feast that
// crosses New Year lies in both.
TEST(HolidayYears, every_known_year_as_the_core_has_it) {
    const Outcome o = RunYears({"holidays", std::to_string(dorvanta::kFirstHolidayYear),
                                std::to_string(dorvanta::kLastHolidayYear), "--tsv"});
    ASSERT_EQ(o.status, 0) << o.err;
    std::vector<std::string> expected;
    for (int y = dorvanta::kFirstHolidayYear; y <= dorvanta::kLastHolidayYear; ++y)
        for (const dorvanta::Holiday& h : dorvanta::OfficialHolidays(y))
            expected.push_back(
                Iso(h.day) + "\t" + WeekdayOf(h.day) + "\t" +
                (h.kind == dorvanta::HolidayKind::WholeDay ? "tam gün" : "yarım gün") + "\t" +
                h.name);
    EXPECT_EQ(Lines(o.out), expected);
}

// --- The user's list ---

// Applied to 2024: a day added, an official day given back, a day added on
// an official half day (which makes it whole), one on an official whole day,
// a nameless one, one next year; names with a tab, quotes and a backslash.
constexpr const char* kCompanyList =
    "2024-04-22 Köprü günü\n"
    "-2024-04-23 çalışılıyor\n"
    "2024-10-28 Cumhuriyet köprüsü\n"
    "2025-01-02 Yeni yıl izni\n"
    "2024-12-31 Yıl\tsonu\n"
    "2024-05-01 \"Tırnak\" \\ ters\n"
    "2024-06-01\n";

TEST(HolidayYearsMine, marks_the_users_days_and_leaves_out_the_given_back) {
    ConfigHome home;
    home.WriteList(kCompanyList);
    const Outcome o = RunYears({"holidays", "2024", "--mine"}, home.Path());
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out,
              "2024-01-01  Pazartesi  tam gün    Yılbaşı\n"
              "2024-04-09  Salı       yarım gün  Ramazan Bayramı arifesi\n"
              "2024-04-10  Çarşamba   tam gün    Ramazan Bayramı 1. gün\n"
              "2024-04-11  Perşembe   tam gün    Ramazan Bayramı 2. gün\n"
              "2024-04-12  Cuma       tam gün    Ramazan Bayramı 3. gün\n"
              "2024-04-22  Pazartesi  tam gün    Köprü günü (kendi listeniz)\n"
              "2024-05-01  Çarşamba   tam gün    Emek ve Dayanışma Günü, \"Tırnak\" \\ ters "
              "(kendi listeniz)\n"
              "2024-05-19  Pazar      tam gün    Atatürk'ü Anma, Gençlik ve Spor Bayramı\n"
              "2024-06-01  Cumartesi  tam gün    (kendi listeniz)\n"
              "2024-06-15  Cumartesi  yarım gün  Kurban Bayramı arifesi\n"
              "2024-06-16  Pazar      tam gün    Kurban Bayramı 1. gün\n"
              "2024-06-17  Pazartesi  tam gün    Kurban Bayramı 2. gün\n"
              "2024-06-18  Salı       tam gün    Kurban Bayramı 3. gün\n"
              "2024-06-19  Çarşamba   tam gün    Kurban Bayramı 4. gün\n"
              "2024-07-15  Pazartesi  tam gün    Demokrasi ve Millî Birlik Günü\n"
              "2024-08-30  Cuma       tam gün    Zafer Bayramı\n"
              "2024-10-28  Pazartesi  tam gün    Cumhuriyet köprüsü, Cumhuriyet Bayramı arifesi "
              "(kendi listeniz)\n"
              "2024-10-29  Salı       tam gün    Cumhuriyet Bayramı\n"
              "2024-12-31  Salı       tam gün    Yıl sonu (kendi listeniz)\n");

    // Without --mine the list is not read.
    EXPECT_EQ(RunYears({"holidays", "2024"}, home.Path()).out, RunYears({"holidays", "2024"}).out);
}

// The TSV line keeps its four fields and adds the mark as a fifth: the tab
// in a name cannot shift them.
TEST(HolidayYearsMine, tsv_marks_in_a_fifth_field) {
    ConfigHome home;
    home.WriteList(kCompanyList);
    const Outcome o = RunYears({"holidays", "2024", "2025", "--mine", "--tsv"}, home.Path());
    ASSERT_EQ(o.status, 0) << o.err;
    std::set<std::string> marked;
    for (const std::string& line : Lines(o.out)) {
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == '\t')
                fields.emplace_back();
            else
                fields.back().push_back(c);
        }
        ASSERT_EQ(fields.size(), 5u) << line;
        if (fields[4] == "kendi listeniz")
            marked.insert(fields[0] + " " + fields[3]);
        else
            EXPECT_EQ(fields[4], "") << line;
        EXPECT_NE(fields[0], "2024-04-23");
    }
    EXPECT_EQ(marked, (std::set<std::string>{
                          "2024-04-22 Köprü günü",
                          "2024-05-01 Emek ve Dayanışma Günü, \"Tırnak\" \\ ters",
                          "2024-06-01 ",
                          "2024-10-28 Cumhuriyet köprüsü, Cumhuriyet Bayramı arifesi",
                          "2024-12-31 Yıl sonu",
                          "2025-01-02 Yeni yıl izni",
                      }));
}

// A bad list warns as with --holidays, and its good lines still apply.
TEST(HolidayYearsMine, bad_line_warns_and_the_good_lines_apply) {
    ConfigHome home;
    home.WriteList("2024-04-22 Köprü günü\nbayram\n");
    const Outcome o = RunYears({"holidays", "2024", "--mine", "--tsv"}, home.Path());
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(
        o.err,
        "dorvanta-cli: " + home.ListPath() +
            " dosyasının 2. satırı okunamadı: tarih YYYY-AA-GG ya da GG.AA.YYYY biçiminde değil; "
            "dosyanın geçerli satırları kullanılıyor\n");
    EXPECT_NE(o.out.find("2024-04-22\tPazartesi\ttam gün\tKöprü günü\tkendi listeniz\n"),
              std::string::npos)
        << o.out;
}

// A list whose names hold characters that print nothing (C1 controls,
// which a terminal takes as commands, separators, a bidirectional override)
// and bytes of no encoding: such a line is a bad line, and none of it
// reaches any output form; the good names do, in UTF-8.
TEST(HolidayYearsMine, no_output_form_carries_a_character_that_prints_nothing) {
    ConfigHome home;
    home.WriteList(
        "2024-04-22 K\xC3\xB6pr\xC3\xBC\n"
        "2024-03-04 a\xC2\x85"
        "b\n"
        "2024-03-05 c\xC2\x9B"
        "31m\n"
        "2024-03-06 d\xE2\x80\xA8"
        "e\n"
        "2024-03-07 \xE2\x80\xAE"
        "fed\n"
        "2024-03-08 \xDE\x81\x8D\n");
    for (const char* form : {"", "--tsv", "--json", "--ics"}) {
        SCOPED_TRACE(form);
        std::vector<std::string> args = {"holidays", "2024", "--mine"};
        if (*form != '\0') args.push_back(form);
        const Outcome o = RunYears(args, home.Path(), {"SOURCE_DATE_EPOCH=1735689600"});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_TRUE(dorvanta::files::IsUtf8(o.out));
        EXPECT_NE(o.out.find("Köprü"), std::string::npos);
        for (std::size_t at = 0; at < o.out.size();) {
            const std::size_t end = std::min(o.out.find('\n', at), o.out.size());
            // Calendar lines end in CR LF and TSV fields are tab-separated.
            std::string line = o.out.substr(at, end - at);
            if (line.ends_with('\r')) line.pop_back();
            EXPECT_FALSE(dorvanta::files::FirstHiddenCharacter(line)) << line;
            at = end + 1;
        }
        for (const char* refused : {"2024-03-0", "2024030"})
            EXPECT_EQ(o.out.find(refused), std::string::npos) << refused;
        EXPECT_NE(o.err.find("2. satırı okunamadı: satırda denetim karakteri var (U+0085)"),
                  std::string::npos)
            << o.err;
        EXPECT_NE(o.err.find("(5 hatalı satır)"), std::string::npos) << o.err;
    }
}

// --- Refusals ---

struct RefusalRow {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;  // a part of the one line on standard error
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }

class HolidayYearsRefused : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(HolidayYearsRefused, one_line_nothing_out_and_its_status) {
    const RefusalRow& row = GetParam();
    const Outcome o = RunYears(row.args);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, row.status);
    EXPECT_EQ(o.out, "");
    ASSERT_EQ(Lines(o.err).size(), 1u) << o.err;
    EXPECT_TRUE(o.err.ends_with("\n"));
    EXPECT_NE(o.err.find(row.says), std::string::npos) << o.err;
    // Usage errors name the program, as the other commands' do; the unknown
    // years get the window's note alone, as a refused move its warning.
    EXPECT_EQ(o.err.starts_with("dorvanta-cli: "), row.status == 2) << o.err;
}

constexpr const char* kKnownYears = "Resmî tatiller yalnızca 1936 ile 2032 arası biliniyor.\n";

const RefusalRow kRefusalRows[] = {
    {"YearBeforeTheLaw", {"holidays", "1935"}, 1, kKnownYears},
    {"YearAfterTheFeastTable", {"holidays", "2033"}, 1, kKnownYears},
    {"RunThatEndsPastTheKnownYears", {"holidays", "2030", "2033"}, 1, kKnownYears},
    {"RunThatStartsBeforeThem", {"holidays", "1935", "1936"}, 1, kKnownYears},
    {"YearTooLargeForAnyNumber", {"holidays", "99999999999999999999999"}, 1, kKnownYears},
    {"CalendarFileOfAnUnknownYear", {"holidays", "1900", "--ics"}, 1, kKnownYears},
    {"UnknownYearWithTheUsersList", {"holidays", "2040", "--mine"}, 1, kKnownYears},
    {"YearsInReverse", {"holidays", "2024", "2023"}, 2, "2. yıl '2023' 1. yıldan '2024' önce"},
    {"WordForAYear", {"holidays", "iki bin"}, 2, "yıl: 'iki bin' bir yıl değil"},
    {"SignedYear", {"holidays", "-2024"}, 2, "'-2024' bir yıl değil"},
    {"DateForAYear", {"holidays", "2024-01-01"}, 2, "'2024-01-01' bir yıl değil"},
    {"SecondYearNotANumber", {"holidays", "2024", "2025x"}, 2, "2. yıl: '2025x' bir yıl değil"},
    {"NoYear", {"holidays"}, 2, "yıl eksik"},
    {"ThreeYears", {"holidays", "2023", "2024", "2025"}, 2, "fazla argüman '2025'"},
    {"CalendarFileAndTsv",
     {"holidays", "2024", "--ics", "--tsv"},
     2,
     "--ics ile --tsv birlikte kullanılamaz"},
    {"CalendarFileAndJson",
     {"holidays", "2024", "--json", "--ics"},
     2,
     "--ics ile --json birlikte kullanılamaz"},
    {"SkipMeansNothingToAList",
     {"holidays", "2024", "--skip", "sat"},
     2,
     "--skip holidays komutuyla kullanılmaz"},
    {"HolidaysOptionPointsToMine", {"holidays", "2024", "--holidays"}, 2, "--mine"},
    {"CountMeansNothingToAList",
     {"holidays", "2024", "--count", "hepsi"},
     2,
     "--count holidays komutuyla kullanılmaz"},
    {"BatchMeansNothingToAList", {"holidays", "--batch"}, 2, "--batch holidays komutuyla"},
    {"MineBelongsToTheListAlone",
     {"diff", "2024-01-01", "2025-01-01", "--mine"},
     2,
     "--mine yalnızca holidays, leave ve deadline komutlarıyla kullanılır"},
    {"CalendarFileBelongsToTheListAlone",
     {"next", "2024-01-01", "1", "--ics"},
     2,
     "--ics yalnızca holidays komutuyla kullanılır"},
};

INSTANTIATE_TEST_SUITE_P(Cli, HolidayYearsRefused, ::testing::ValuesIn(kRefusalRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HolidayYears, help_names_the_command_and_its_options) {
    const Outcome help = RunCli({"--help"});
    for (const char* word : {"holidays YIL [YIL2]", "--mine", "--ics"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

// --- JSON Lines and the iCalendar file, read by Debian's parsers ---

// Runs Debian's python3, whose modules another python3 earlier in PATH
// would not see, with a script on standard input's data.
Outcome Python(const std::string& script, const std::string& input) {
    return RunProgram(DORVANTA_PYTHON3, {"-c", script}, input, {"PYTHONPATH", "PYTHONHOME"});
}

// Each line one JSON value, printed back field by field.
constexpr const char* kReadJsonLines = R"(
import json, sys
sys.stdout.reconfigure(encoding="utf-8")
for line in sys.stdin.buffer.read().decode("utf-8").split("\n")[:-1]:
    o = json.loads(line)
    print("|".join([o["date"], o["weekday"], o["kind"], repr(o["name"]), str(o.get("own"))]))
)";

TEST(HolidayYearsJson, every_line_is_a_json_object) {
    ConfigHome home;
    home.WriteList(kCompanyList);
    const Outcome o = RunYears({"holidays", "2023", "2024", "--json", "--mine"}, home.Path());
    ASSERT_EQ(o.status, 0) << o.err;
    const Outcome read = Python(kReadJsonLines, o.out);
    ASSERT_EQ(read.status, 0) << read.err;
    const std::vector<std::string> lines = Lines(read.out);
    ASSERT_EQ(lines.size(), Lines(o.out).size());
    EXPECT_EQ(lines.front(), "2023-01-01|Pazar|whole|'Yılbaşı'|False");
    const std::set<std::string> got(lines.begin(), lines.end());
    for (const char* line : {
             "2023-04-20|Perşembe|half|'Ramazan Bayramı arifesi'|False",
             "2024-05-01|Çarşamba|whole|'Emek ve Dayanışma Günü, \"Tırnak\" \\\\ ters'|True",
             "2024-06-01|Cumartesi|whole|''|True",
             "2024-12-31|Salı|whole|'Yıl\\tsonu'|True",
         })
        EXPECT_TRUE(got.contains(line)) << line << "\n" << read.out;
    // Without --mine the key is not there.
    EXPECT_EQ(
        Lines(Python(kReadJsonLines, RunYears({"holidays", "2023", "--json"}).out).out).front(),
        "2023-01-01|Pazar|whole|'Yılbaşı'|None");
}

// Each physical line must be UTF-8 by itself, as for a program that decodes
// before unfolding. Then one line per event: UID, DTSTAMP, start, end, for a
// timed start the UTC
// offset its own VTIMEZONE gives and the one the system's tz database gives,
// then the summary; first a line with the calendar's own properties.
constexpr const char* kReadCalendar = R"(
import datetime, sys, zoneinfo
import icalendar
sys.stdout.reconfigure(encoding="utf-8")
raw = sys.stdin.buffer.read()
for line in raw.split(b"\r\n"):
    line.decode("utf-8")  # a fold inside a character fails here
cal = icalendar.Calendar.from_ical(raw)
print(cal["VERSION"], cal["CALSCALE"], bool(str(cal["PRODID"])))
def own_zone(z):
    # icalendar 6 looks the TZID up in the system's database unless told
    # not to; the zone must be the one the file itself describes.
    try:
        return z.to_tz(lookup_tzid=False)
    except TypeError:
        return z.to_tz()
def offset(zone, local):
    # A pytz zone (icalendar 4 and 5) places a local time by localize().
    if hasattr(zone, "localize"):
        return zone.localize(local).utcoffset()
    return local.replace(tzinfo=zone).utcoffset()
zones = {str(z["TZID"]): own_zone(z) for z in cal.walk("VTIMEZONE")}
real = zoneinfo.ZoneInfo("Europe/Istanbul")
for e in cal.walk("VEVENT"):
    start, end = e["DTSTART"].dt, e["DTEND"].dt
    offsets = "-"
    if isinstance(start, datetime.datetime):
        tzid = e["DTSTART"].params["TZID"]
        local = start.replace(tzinfo=None)
        own = offset(zones[tzid], local).total_seconds()
        offsets = "%d/%d" % (own, local.replace(tzinfo=real).utcoffset().total_seconds())
        start, end = tzid + " " + local.isoformat(), end.replace(tzinfo=None).isoformat()
    else:
        start, end = start.isoformat(), end.isoformat()
    stamp = e["DTSTAMP"].dt.astimezone(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")
    print("|".join([str(e["UID"]), stamp, start, end, offsets, str(e["SUMMARY"])]))
)";

class HolidayYearsCalendar : public ::testing::Test {
   protected:
    void SetUp() override {
        const Outcome o = Python("import icalendar", "");
        ASSERT_EQ(o.status, 0) << DORVANTA_PYTHON3
                               << " cannot import icalendar: apt-get install python3-icalendar\n"
                               << o.err;
    }

    // The events as the parser read them, after checking the file's lines:
    // CRLF ends only, no line over 75 octets.
    static std::vector<std::string> Events(const std::string& ics) {
        std::size_t start = 0;
        while (start < ics.size()) {
            const std::size_t lf = ics.find('\n', start);
            EXPECT_NE(lf, std::string::npos) << "the file does not end with a line end";
            if (lf == std::string::npos) break;
            EXPECT_TRUE(lf > start && ics[lf - 1] == '\r') << ics.substr(start, lf - start);
            EXPECT_LE(lf - 1 - start, 75u) << ics.substr(start, lf - start);
            start = lf + 1;
        }
        const Outcome read = Python(kReadCalendar, ics);
        EXPECT_EQ(read.status, 0) << read.err;
        std::vector<std::string> lines = Lines(read.out);
        EXPECT_FALSE(lines.empty());
        if (lines.empty()) return lines;
        EXPECT_EQ(lines.front(), "2.0 GREGORIAN True");
        lines.erase(lines.begin());
        return lines;
    }

    // The event line expected for an official holiday.
    static std::string Expected(const dorvanta::Holiday& h, const std::string& stamp,
                                const std::string& offsets) {
        const auto compact = [](sys_days day) {
            std::string iso = Iso(day);
            std::erase(iso, '-');
            return iso;
        };
        const bool whole = h.kind == dorvanta::HolidayKind::WholeDay;
        return compact(h.day) + (whole ? "-tam" : "-yarim") + "@dorvanta|" + stamp + "|" +
               (whole ? Iso(h.day) + "|" + Iso(h.day + chr::days{1}) + "|-"
                      : "Europe/Istanbul " + Iso(h.day) + "T13:00:00|" + Iso(h.day + chr::days{1}) +
                            "T00:00:00|" + offsets) +
               "|" + h.name;
    }
};

TEST_F(HolidayYearsCalendar, a_year_reads_back_day_for_day) {
    const Outcome o =
        RunYears({"holidays", "2024", "--ics"}, "/dev/null", {"SOURCE_DATE_EPOCH=1735689600"});
    ASSERT_EQ(o.status, 0) << o.err;
    std::vector<std::string> expected;
    for (const dorvanta::Holiday& h : dorvanta::OfficialHolidays(2024))
        expected.push_back(Expected(h, "20250101T000000Z", "10800/10800"));
    EXPECT_EQ(Events(o.out), expected);
    // Made again, the same bytes.
    EXPECT_EQ(
        RunYears({"holidays", "2024", "--ics"}, "/dev/null", {"SOURCE_DATE_EPOCH=1735689600"}).out,
        o.out);
}

// All the known years in one file: one event each with its own UID, and
// every half day at 13:00 on the clock of its year, summer time and the
// +04 of the early 1980s included, by the file's own time zone.
TEST_F(HolidayYearsCalendar, every_known_year_with_the_clock_of_its_time) {
    const Outcome o =
        RunYears({"holidays", "1936", "2032", "--ics"}, "/dev/null", {"SOURCE_DATE_EPOCH=0"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> events = Events(o.out);
    std::vector<dorvanta::Holiday> all;
    for (int y = dorvanta::kFirstHolidayYear; y <= dorvanta::kLastHolidayYear; ++y)
        for (dorvanta::Holiday& h : dorvanta::OfficialHolidays(y)) all.push_back(std::move(h));
    ASSERT_EQ(events.size(), all.size());
    std::set<int> offsetsSeen;
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::string offsets = "-";
        if (all[i].kind == dorvanta::HolidayKind::HalfDay) {
            // The two offsets must agree; which one it is comes from the file.
            const std::string& e = events[i];
            const std::size_t end = e.rfind('|'), begin = e.rfind('|', end - 1) + 1;
            const std::string own = e.substr(begin, e.find('/', begin) - begin);
            offsets = own + "/" + own;
            offsetsSeen.insert(std::stoi(own));
        }
        EXPECT_EQ(events[i], Expected(all[i], "19700101T000000Z", offsets));
    }
    EXPECT_EQ(offsetsSeen, (std::set<int>{7200, 10800, 14400}));
}

// The user's names come back as written, escaped and folded on the way: a
// long Turkish name whose second fold point falls inside a letter,
// separators, a backslash; a nameless day gets a name.
TEST_F(HolidayYearsCalendar, users_names_read_back_whole) {
    ConfigHome home;
    const std::string longName =
        "Şirketimizin bütün çalışanlarına özel güz şenliği; İğdır, Muğla ve Çanakkale şubeleri "
        "için ayrıca köprü günü \\ ödül töreni";
    home.WriteList("-2024-01-01\n2024-04-22 " + longName + "\n2024-06-01\n");
    const Outcome o = RunYears({"holidays", "2024", "--mine", "--ics"}, home.Path(),
                               {"SOURCE_DATE_EPOCH=1735689600"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<std::string> events = Events(o.out);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().find("20240101"), std::string::npos) << events.front();
    const std::set<std::string> got(events.begin(), events.end());
    EXPECT_TRUE(
        got.contains("20240422-tam@dorvanta|20250101T000000Z|2024-04-22|2024-04-23|-|" + longName));
    EXPECT_TRUE(
        got.contains("20240601-tam@dorvanta|20250101T000000Z|2024-06-01|2024-06-02|-|Tatil"));
}

// Without SOURCE_DATE_EPOCH the stamp is the time of the run.
TEST_F(HolidayYearsCalendar, stamp_is_the_time_of_the_run) {
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const auto format = [](long long t) {
        const auto day = t / 86400, rest = t % 86400;
        char text[24];
        std::snprintf(text, sizeof text, "%sT%02lld%02lld%02lldZ", Iso(DayOfNumber(day)).c_str(),
                      rest / 3600, rest / 60 % 60, rest % 60);
        std::string s = text;
        std::erase(s, '-');
        return s;
    };
    const long long before = now();
    const Outcome o = RunYears({"holidays", "2024", "--ics"});
    const long long after = now();
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string first = Events(o.out).front();
    const std::string stamp = first.substr(first.find('|') + 1, 16);
    EXPECT_GE(stamp, format(before));
    EXPECT_LE(stamp, format(after));

    const Outcome bad =
        RunYears({"holidays", "2024", "--ics"}, "/dev/null", {"SOURCE_DATE_EPOCH=gestern"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("SOURCE_DATE_EPOCH: 'gestern'"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace clitest
