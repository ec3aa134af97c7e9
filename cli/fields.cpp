#include "cli/fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>

#include "cli/names.h"
#include "core/calendar.h"
#include "core/datetext.h"
#include "core/stepping.h"
#include "files/text.h"

namespace dorvanta::cli {

namespace {

using namespace std::chrono;

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) noexcept {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

struct Name {
    std::string_view word;
    WeekdaySet days;
};

constexpr Name kDayWords[] = {
    {"pazartesi", {Monday}},  {"pzt", {Monday}},          {"monday", {Monday}},
    {"mon", {Monday}},        {"sali", {Tuesday}},        {"sal", {Tuesday}},
    {"tuesday", {Tuesday}},   {"tue", {Tuesday}},         {"carsamba", {Wednesday}},
    {"car", {Wednesday}},     {"wednesday", {Wednesday}}, {"wed", {Wednesday}},
    {"persembe", {Thursday}}, {"per", {Thursday}},        {"thursday", {Thursday}},
    {"thu", {Thursday}},      {"cuma", {Friday}},         {"cum", {Friday}},
    {"friday", {Friday}},     {"fri", {Friday}},          {"cumartesi", {Saturday}},
    {"cmt", {Saturday}},      {"saturday", {Saturday}},   {"sat", {Saturday}},
    {"pazar", {Sunday}},      {"paz", {Sunday}},          {"sunday", {Sunday}},
    {"sun", {Sunday}},
};

// The window's presets name the days that are counted; the set kept is the
// days they skip.
constexpr Name kCountWords[] = {
    {"isgunleri", kWorkdaysOnly}, {"workdays", kWorkdaysOnly}, {"haftasonu", kWeekendOnly},
    {"weekend", kWeekendOnly},    {"hepsi", kEveryDay},        {"all", kEveryDay},
};

const Name* FindCountWord(std::string_view text) noexcept {
    const FoldedWord f = FoldWord(Trim(text));
    if (f.overflow) return nullptr;
    for (const Name& n : kCountWords)
        if (n.word == f.view()) return &n;
    return nullptr;
}

struct UnitWord {
    std::string_view word;
    StepUnit unit;
};
constexpr StepUnit kDay = StepUnit::Day, kWeek = StepUnit::Week;
constexpr StepUnit kMonth = StepUnit::Month, kYear = StepUnit::Year;
constexpr UnitWord kUnitWords[] = {
    {"day", kDay},    {"days", kDay},   {"gun", kDay},     {"week", kWeek},
    {"weeks", kWeek}, {"hafta", kWeek}, {"month", kMonth}, {"months", kMonth},
    {"ay", kMonth},   {"year", kYear},  {"years", kYear},  {"yil", kYear},
};

// "today" and "bugün" in any case, as date(1) and dateutils take "today".
bool IsTodayWord(std::string_view text) noexcept {
    if (text.size() > 8) return false;
    const FoldedWord f = FoldWord(text);
    return f.view() == "today" || f.view() == "bugun";
}

}  // namespace

year_month_day Today() noexcept {
    // The local calendar day, as the window's calendars open on it.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return year_month_day{sys_days{}};
    return year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday;
}

DateStatus ReadDate(std::string_view text, Date& out) noexcept {
    DateStatus status = ReadDateText(text, out.ymd);
    if (status == DateStatus::NotADate && IsTodayWord(text)) {
        out.ymd = Today();
        status = DateStatus::Ok;
    }
    if (status == DateStatus::Ok) out.day = sys_days{out.ymd};
    return status;
}

AmountStatus ReadAmount(std::string_view text, int& out) noexcept {
    // from_chars takes a minus sign but not a plus sign; the step field takes both.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || !(IsDigit(text.front()) || (text.front() == '-' && text.size() > 1)))
        return AmountStatus::NotANumber;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::invalid_argument) return AmountStatus::NotANumber;
    if (ec == std::errc::result_out_of_range) {
        // Only digits left: the number is well formed, just too large.
        for (const char* p = end; p != text.data() + text.size(); ++p)
            if (!IsDigit(*p)) return AmountStatus::NotANumber;
        return AmountStatus::TooLarge;
    }
    if (end != text.data() + text.size()) return AmountStatus::NotANumber;
    out = value;
    return AmountStatus::Ok;
}

bool ReadUnit(std::string_view text, StepUnit& unit) noexcept {
    const FoldedWord f = FoldWord(text);
    if (f.overflow) return false;
    for (const UnitWord& w : kUnitWords) {
        if (w.word == f.view()) {
            unit = w.unit;
            return true;
        }
    }
    return false;
}

bool IsWord(std::string_view text, std::string_view word) noexcept {
    const FoldedWord f = FoldWord(Trim(text));
    return !f.overflow && f.view() == word;
}

bool ReadWeekdays(std::string_view text, WeekdaySet& out, std::string_view& bad) noexcept {
    WeekdaySet set;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view word = Trim(text.substr(0, comma));
        const FoldedWord f = FoldWord(word);
        bool known = false;
        for (const Name& n : kDayWords) {
            if (f.overflow || n.word != f.view()) continue;
            set |= n.days;
            known = true;
            break;
        }
        if (!known) {
            bad = word;
            return false;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = set;
    return true;
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::size_t shown = std::min(text.size(), kLongest);
    // Cut before a whole UTF-8 character, not inside one.
    while (shown < text.size() && shown > 0 &&
           (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
        --shown;
    std::string out = "'";
    const auto escape = [&out](unsigned char c) {
        constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xFu];
    };
    // Control bytes would act on the terminal and bytes that are not UTF-8
    // would garble the line: each is written as \xHH, and a backslash
    // doubled so that the escapes read back unambiguously.
    for (std::size_t i = 0; i < shown;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f)
                escape(c);
            else if (c == '\\')
                out += "\\\\";
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        const std::string_view seq = text.substr(i, std::min(length, shown - i));
        // A character that prints nothing is shown by its bytes: the C1
        // controls are terminal commands too, and a byte-order mark, a line
        // separator or a bidirectional override would hide what was typed.
        if (length > 1 && seq.size() == length && files::IsUtf8(seq) &&
            !files::FirstHiddenCharacter(seq)) {
            out += seq;
            i += length;
        } else {
            escape(c);
            ++i;
        }
    }
    if (shown < text.size()) out += "...";
    out += "'";
    return out;
}

std::string DescribeDate(DateStatus status, std::string_view text) {
    const std::string q = Quoted(text);
    switch (status) {
        case DateStatus::Ok:
            break;
        case DateStatus::NotADate:
            return q + " bir tarih değil; YYYY-AA-GG, GG.AA.YYYY ya da bugün yazın";
        case DateStatus::ShortYear: {
            DateTextFields f;
            ReadDateText(text, f);
            // Both centuries a two-digit year is usually meant in.
            const auto yy = static_cast<int>(f.year);
            return q + ": yıl dört basamakla yazılmalı (örneğin " + std::to_string(1900 + yy) +
                   " ya da " + std::to_string(2000 + yy) + ")";
        }
        case DateStatus::YearOutOfRange:
            return q + ": yıl " + std::to_string(kFirstDateYear) + " ile " +
                   std::to_string(kLastDateYear) + " arasında olmalı";
        case DateStatus::MonthOutOfRange:
            return q + ": ay 1 ile 12 arasında olmalı";
        case DateStatus::NoSuchDay: {
            DateTextFields f;
            ReadDateText(text, f);
            const int y = static_cast<int>(f.year), m = static_cast<int>(f.month);
            return q + " diye bir gün yok (" +
                   std::string(MonthName(month{static_cast<unsigned>(m)})) + " " +
                   std::to_string(y) + " " + std::to_string(MonthLength(y, m)) + " gün)";
        }
    }
    return q;
}

std::string DescribeAmount(AmountStatus status, std::string_view text) {
    if (status == AmountStatus::TooLarge)
        return Quoted(text) + ": 32 bite sığmıyor (" +
               std::to_string(std::numeric_limits<int>::min()) + " ile " +
               std::to_string(std::numeric_limits<int>::max()) + " arası)";
    return Quoted(text) + " bir tam sayı değil";
}

std::string DescribeUnit(std::string_view text) {
    return Quoted(text) +
           " bilinmeyen birim; day, week, month ya da year (gün, hafta, ay, yıl) yazın";
}

bool ReadCountPreset(std::string_view text, WeekdaySet& skipped) noexcept {
    const Name* n = FindCountWord(text);
    if (!n) return false;
    skipped = n->days;
    return true;
}

std::string DescribeWeekday(std::string_view word) {
    if (word.empty()) return "gün listesinde boş ad var; örnek: cmt,paz ya da sat,sun";
    // Read as English, "--skip weekend" would skip the weekend; the presets
    // name what is counted, so they belong to --count only.
    if (const Name* preset = FindCountWord(word))
        return Quoted(word) +
               " bir gün adı değil; --skip yalnızca atlanacak günlerin adlarını alır, "
               "sayılacak günler için --count " +
               std::string(preset->word) + " yazın";
    return Quoted(word) + " bilinmeyen gün adı; örnek: cmt,paz ya da sat,sun";
}

std::string DescribeCountPreset(std::string_view text) {
    return Quoted(text) +
           " bilinmeyen seçim; isgunleri/workdays, haftasonu/weekend ya da hepsi/all yazın";
}

std::string_view UnitName(StepUnit unit) noexcept {
    switch (unit) {
        case StepUnit::Day:
            return "day";
        case StepUnit::Week:
            return "week";
        case StepUnit::Month:
            return "month";
        case StepUnit::Year:
            return "year";
    }
    return {};
}

}  // namespace dorvanta::cli
