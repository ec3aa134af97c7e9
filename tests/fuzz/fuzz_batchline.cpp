// Arbitrary bytes as one --batch line of dorvanta-cli, run in-process by the
// program's own Run() with standard input, output and error in memory. The
// first two bytes choose the command and its options; the rest, up to a
// newline, is the line. The line is also read here, by a reading of the
// documented forms written apart from the program's, and computed with the
// core: every line the program answers must be one this reading takes, with
// the core's result; every line it refuses as bad must be one this reading
// refuses, or one of the few forms whose treatment may change (below).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/run.h"
#include "cli_run.h"
#include "core/daycount.h"
#include "core/holidays.h"
#include "core/oledatetime.h"
#include "core/stepping.h"

namespace {

namespace chr = std::chrono;

[[noreturn]] void Fail(const char* what, std::string_view line, int status, const std::string& out,
                       const std::string& err, const std::string& want) {
    std::fprintf(stderr, "mismatch: %s\nline:", what);
    for (unsigned char c : line) std::fprintf(stderr, " %02x", c);
    std::fprintf(stderr, "\nstatus %d\nstdout: %s\nstderr: %s\nexpected: %s\n", status, out.c_str(),
                 err.c_str(), want.c_str());
    std::abort();
}

enum class Command { Diff, Next, Prev };

// Byte 0: bits 0-1 the command (0 diff, 1 next, 2 prev, 3 diff), bit 2
// --holidays, bit 3 --half-days (with --holidays only), bit 4 no newline
// after the line. Byte 1: the skipped weekdays, bit n the weekday with
// c_encoding n (0 Sunday).
struct Settings {
    Command command;
    bool holidays, halfDays, newline;
    unsigned skipMask;
};

Settings SettingsOf(std::uint8_t a, std::uint8_t b) {
    constexpr Command kCommands[] = {Command::Diff, Command::Next, Command::Prev, Command::Diff};
    const bool holidays = (a & 4u) != 0;
    return {kCommands[a & 3u], holidays, holidays && (a & 8u) != 0, (a & 16u) == 0, b & 0x7fu};
}

// ---- The reading of a line --------------------------------------------------

enum class Verdict {
    Reject,  // bad input
    Accept,  // answered, or refused by the range check
    Either,  // a form whose treatment may change: refused as bad, or answered right
};

Verdict Weaker(Verdict v, bool unsure) {
    return unsure && v == Verdict::Accept ? Verdict::Either : v;
}

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The value of a run of digits, or -1 when it has more than nine significant ones.
long long Value(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    if (digits.size() > 9) return -1;
    long long v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

struct RefDate {
    chr::year_month_day ymd;
    bool unusualYear;  // not written with four digits
};

std::optional<std::string> Folded(std::string_view word);

// yyyy-mm-dd or dd.mm.yyyy; month and day one or two digits, from 1 January
// 100 to 31 December 9999; or the word for today.
std::optional<RefDate> ReadRefDate(std::string_view field) {
    if (const std::optional<std::string> word = Folded(field);
        word && (*word == "today" || *word == "bugun")) {
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        return RefDate{chr::year{t.tm_year + 1900} / (t.tm_mon + 1) / t.tm_mday, false};
    }
    std::vector<std::string_view> parts;
    const char sep = field.find('-') != std::string_view::npos ? '-' : '.';
    std::size_t start = 0;
    while (true) {
        const std::size_t at = field.find(sep, start);
        parts.push_back(field.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    if (parts.size() != 3) return std::nullopt;
    for (std::string_view p : parts)
        if (!AllDigits(p)) return std::nullopt;
    const std::string_view y = sep == '-' ? parts[0] : parts[2];
    const std::string_view d = sep == '-' ? parts[2] : parts[0];
    const std::string_view m = parts[1];
    if (m.size() > 2 || d.size() > 2) return std::nullopt;
    const long long year = Value(y);
    if (year < 100 || year > 9999) return std::nullopt;
    const chr::year_month_day ymd{chr::year{static_cast<int>(year)},
                                  chr::month{static_cast<unsigned>(Value(m))},
                                  chr::day{static_cast<unsigned>(Value(d))}};
    if (!ymd.ok()) return std::nullopt;
    return RefDate{ymd, y.size() != 4};
}

// A whole number with one optional sign that fits 32 bits.
std::optional<int> ReadRefAmount(std::string_view field) {
    bool negative = false;
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    if (!AllDigits(field)) return std::nullopt;
    while (field.size() > 1 && field.front() == '0') field.remove_prefix(1);
    if (field.size() > 10) return std::nullopt;
    long long v = 0;
    for (char c : field) v = v * 10 + (c - '0');
    if (v > (negative ? 2147483648LL : 2147483647LL)) return std::nullopt;
    return static_cast<int>(negative ? -v : v);
}

// Turkish letters to their ASCII base, ASCII to lower case; nothing for any
// other byte.
std::optional<std::string> Folded(std::string_view word) {
    // Composed, then decomposed (NFD: base letter and combining mark).
    static constexpr std::pair<std::string_view, char> kTurkish[] = {
        {"ç", 'c'},       {"Ç", 'c'},       {"ş", 's'},       {"Ş", 's'},       {"ı", 'i'},
        {"İ", 'i'},       {"ğ", 'g'},       {"Ğ", 'g'},       {"ü", 'u'},       {"Ü", 'u'},
        {"ö", 'o'},       {"Ö", 'o'},       {"c\u0327", 'c'}, {"C\u0327", 'c'}, {"s\u0327", 's'},
        {"S\u0327", 's'}, {"I\u0307", 'i'}, {"i\u0307", 'i'}, {"g\u0306", 'g'}, {"G\u0306", 'g'},
        {"u\u0308", 'u'}, {"U\u0308", 'u'}, {"o\u0308", 'o'}, {"O\u0308", 'o'}};
    std::string out;
    for (std::size_t i = 0; i < word.size();) {
        const auto c = static_cast<unsigned char>(word[i]);
        bool decomposed = false;
        for (const auto& [letter, ascii] : std::span(kTurkish).subspan(12)) {
            if (word.substr(i, letter.size()) == letter) {
                out += ascii;
                i += letter.size();
                decomposed = true;
                break;
            }
        }
        if (decomposed) continue;
        if (c < 0x80) {
            out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
            ++i;
            continue;
        }
        bool known = false;
        for (const auto& [letter, ascii] : kTurkish) {
            if (word.substr(i, letter.size()) == letter) {
                out += ascii;
                i += letter.size();
                known = true;
                break;
            }
        }
        if (!known) return std::nullopt;
    }
    return out;
}

std::optional<dorvanta::StepUnit> ReadRefUnit(std::string_view field) {
    using dorvanta::StepUnit;
    static constexpr std::pair<std::string_view, StepUnit> kUnits[] = {
        {"day", StepUnit::Day},     {"days", StepUnit::Day},     {"gun", StepUnit::Day},
        {"week", StepUnit::Week},   {"weeks", StepUnit::Week},   {"hafta", StepUnit::Week},
        {"month", StepUnit::Month}, {"months", StepUnit::Month}, {"ay", StepUnit::Month},
        {"year", StepUnit::Year},   {"years", StepUnit::Year},   {"yil", StepUnit::Year}};
    const std::optional<std::string> word = Folded(field);
    if (!word) return std::nullopt;
    for (const auto& [name, unit] : kUnits)
        if (*word == name) return unit;
    return std::nullopt;
}

std::string Iso(int y, int m, int d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

const dorvanta::HolidaySet* HolidaysOf(const Settings& s) {
    // Official days only: the run's holiday list folder is empty.
    static const dorvanta::HolidaySet whole(dorvanta::UserHolidays{}, false);
    static const dorvanta::HolidaySet withHalf(dorvanta::UserHolidays{}, true);
    if (!s.holidays) return nullptr;
    return s.halfDays ? &withHalf : &whole;
}

struct Expectation {
    Verdict verdict = Verdict::Reject;
    bool refused = false;  // the range warning instead of a result
    std::string output;    // the TSV line of an answer
};

Expectation Expect(const Settings& s, std::string_view line) {
    Expectation e;
    // Lines this long are bad whatever they hold.
    if (line.size() > 4096) return e;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A byte order mark from a file saved on Windows: may be skipped.
    bool unsure = false;
    if (line.starts_with("\xEF\xBB\xBF")) {
        line.remove_prefix(3);
        unsure = true;
    }
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }

    dorvanta::WeekdaySet skip;
    for (unsigned wd = 0; wd < 7; ++wd)
        if (s.skipMask >> wd & 1u) skip.Set(chr::weekday{wd}, true);
    const dorvanta::HolidaySet* holidays = HolidaysOf(s);

    if (s.command == Command::Diff) {
        if (fields.size() != 2) return e;
        const std::optional<RefDate> a = ReadRefDate(fields[0]), b = ReadRefDate(fields[1]);
        if (!a || !b) return e;
        const dorvanta::Difference d = dorvanta::Diff(chr::sys_days{a->ymd}, chr::sys_days{b->ymd},
                                                      dorvanta::DayFilter(skip, holidays));
        e.verdict = Weaker(Verdict::Accept, unsure || a->unusualYear || b->unusualYear);
        for (int v : {d.rows.totalDays, d.rows.weeks, d.rows.weekRest, d.breakdown.TotalMonths(),
                      d.breakdown.days, d.breakdown.years, d.breakdown.months, d.breakdown.days,
                      d.dayOfYear1})
            e.output += std::to_string(v) + '\t';
        e.output += std::to_string(d.dayOfYear2) + '\n';
        return e;
    }

    if (fields.size() < 2 || fields.size() > 3) return e;
    const std::optional<RefDate> from = ReadRefDate(fields[0]);
    const std::optional<int> amount = ReadRefAmount(fields[1]);
    const std::optional<dorvanta::StepUnit> unit =
        fields.size() == 3 ? ReadRefUnit(fields[2]) : dorvanta::StepUnit::Day;
    if (!from || !amount || !unit) return e;
    const bool forward = s.command == Command::Next;
    const bool dayUnit = *unit == dorvanta::StepUnit::Day || *unit == dorvanta::StepUnit::Week;
    // A negative amount, and a day step with no weekday counted, move no
    // way the command names: the command line may refuse them as bad.
    unsure = unsure || from->unusualYear || *amount < 0 || (dayUnit && skip.SkipsAll());

    // As the window's handler moves its first calendar from the date at
    // midnight: the range check from that date value, then the step.
    COleDateTime date;
    date.SetDate(static_cast<int>(from->ymd.year()), static_cast<int>(unsigned(from->ymd.month())),
                 static_cast<int>(unsigned(from->ymd.day())));
    const auto direction =
        forward ? dorvanta::StepDirection::Forward : dorvanta::StepDirection::Back;
    const bool fits =
        dorvanta::StepFitsRange(dorvanta::MomentOfDate(date), *amount, direction, skip);
    const std::optional<chr::sys_days> reached = dorvanta::Step(
        dorvanta::DayOfDate(date), *amount, *unit, direction, dorvanta::DayFilter(skip, holidays));
    e.verdict = Weaker(Verdict::Accept, unsure);
    e.refused = !fits || !reached;
    if (e.refused) return e;
    const COleDateTime to = dorvanta::AtMidnight(*reached);
    e.output = Iso(to.GetYear(), to.GetMonth(), to.GetDay()) + '\n';
    // A day step lands where the filter's own step does.
    if (*unit == dorvanta::StepUnit::Day && *amount > 0 && !skip.SkipsAll()) {
        const chr::year_month_day want{
            dorvanta::DayFilter(skip, holidays)
                .Step(chr::sys_days{from->ymd}, *amount, forward ? 1 : -1)};
        if (e.output !=
            Iso(int(want.year()), int(unsigned(want.month())), int(unsigned(want.day()))) + '\n')
            Fail("the travel's day step and the filter's differ", line, -1, "", "", e.output);
    }
    return e;
}

// ---- The program's run ------------------------------------------------------

int RunProgram(const Settings& s, std::string_view line, std::string& out, std::string& err) {
    std::string input(line);
    if (s.newline) input += '\n';
    static constexpr const char* kDays[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    std::string skip;
    for (unsigned wd = 0; wd < 7; ++wd)
        if (s.skipMask >> wd & 1u) skip += std::string(skip.empty() ? "" : ",") + kDays[wd];
    std::vector<const char*> argv = {"dorvanta-cli",
                                     s.command == Command::Diff   ? "diff"
                                     : s.command == Command::Next ? "next"
                                                                  : "prev",
                                     "--batch"};
    if (!skip.empty()) {
        argv.push_back("--skip");
        argv.push_back(skip.c_str());
    }
    if (s.holidays) argv.push_back("--holidays");
    if (s.halfDays) argv.push_back("--half-days");
    argv.push_back(nullptr);
    return fuzzcli::Run(argv, input, out, err);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Settings settings = SettingsOf(data[0], data[1]);
    std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);
    line = line.substr(0, line.find('\n'));

    Expectation want = Expect(settings, line);
    // No bytes at all are no line: nothing to answer, and nothing wrong.
    if (line.empty() && !settings.newline) want = {Verdict::Accept, false, ""};
    std::string out, err;
    const int status = RunProgram(settings, line, out, err);
    const std::string wanted = want.verdict == Verdict::Reject ? "bad input"
                               : want.refused                  ? "the range warning"
                                                               : want.output;
    switch (status) {
        case dorvanta::cli::kExitOk:
            if (want.verdict == Verdict::Reject)
                Fail("answered a bad line", line, status, out, err, wanted);
            if (want.refused || out != want.output)
                Fail("answered other than the core", line, status, out, err, wanted);
            if (!err.empty()) Fail("a message with an answer", line, status, out, err, wanted);
            break;
        case dorvanta::cli::kExitRefused:
            if (want.verdict == Verdict::Reject || !want.refused)
                Fail("refused a move the core makes", line, status, out, err, wanted);
            if (err.empty()) Fail("refused without a word", line, status, out, err, wanted);
            break;
        case dorvanta::cli::kExitBadInput:
            if (want.verdict == Verdict::Accept)
                Fail("a good line called bad", line, status, out, err, wanted);
            if (err.empty()) Fail("bad without a word", line, status, out, err, wanted);
            break;
        default:
            Fail("an exit status of its own", line, status, out, err, wanted);
    }
    return 0;
}
