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
#include "core/stepping.h"
#include "files/text.h"

namespace dorvanta::cli {

namespace {

using namespace std::chrono;

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Reads at most `maxDigits` digits at text[pos]; a longer run of digits
// saturates `value` above any year instead of overflowing.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits,
                long long& value) noexcept {
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        if (value < 1000000000) value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    const std::size_t digits = pos - start;
    return digits > 0 && digits <= maxDigits;
}

constexpr std::size_t kAnyLength = static_cast<std::size_t>(-1);

// Turkish letters folded to their ASCII base and ASCII folded to lower case,
// so that "Salı", "SALI" and "sali" are one word. Longer words than the
// buffer match nothing.
struct Folded {
    std::array<char, 24> text{};
    std::size_t size = 0;
    bool overflow = false;
    std::string_view view() const noexcept { return {text.data(), size}; }
};

// The UTF-8 bytes of the Turkish letters and the ASCII letter each folds to.
struct TurkishLetter {
    unsigned char lead, trail;
    char ascii;
};
constexpr TurkishLetter kTurkishLetters[] = {
    {0xC3, 0xA7, 'c'}, {0xC3, 0x87, 'c'},  // ç Ç
    {0xC5, 0x9F, 's'}, {0xC5, 0x9E, 's'},  // ş Ş
    {0xC4, 0xB1, 'i'}, {0xC4, 0xB0, 'i'},  // ı İ
    {0xC4, 0x9F, 'g'}, {0xC4, 0x9E, 'g'},  // ğ Ğ
    {0xC3, 0xBC, 'u'}, {0xC3, 0x9C, 'u'},  // ü Ü
    {0xC3, 0xB6, 'o'}, {0xC3, 0x96, 'o'},  // ö Ö
};

// The Turkish letters that decompose: the folded base and the second byte of
// the combining mark (U+0306 breve, U+0307 dot above, U+0308 diaeresis,
// U+0327 cedilla, all 0xCC xx). Dotless ı has no decomposed form.
struct Decomposed {
    char base;
    unsigned char mark;
};
constexpr Decomposed kDecomposed[] = {
    {'c', 0xA7}, {'s', 0xA7}, {'g', 0x86}, {'u', 0x88}, {'o', 0x88}, {'i', 0x87},
};

Folded Fold(std::string_view word) noexcept {
    Folded out;
    auto put = [&out](char c) {
        if (out.size == out.text.size()) {
            out.overflow = true;
            return;
        }
        out.text[out.size++] = c;
    };
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x80) {
            put(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c));
            continue;
        }
        const auto next = i + 1 < word.size() ? static_cast<unsigned char>(word[i + 1]) : 0u;
        // A letter typed or pasted in decomposed form (NFD, as macOS file
        // names and some input methods give it) is its base letter, already
        // folded, and a combining mark: the mark is dropped where the pair is
        // one of the Turkish letters.
        const bool afterAscii = i > 0 && static_cast<unsigned char>(word[i - 1]) < 0x80;
        if (c == 0xCC && afterAscii && out.size > 0 && !out.overflow) {
            const char base = out.text[out.size - 1];
            if (std::any_of(
                    std::begin(kDecomposed), std::end(kDecomposed),
                    [&](const Decomposed& d) { return d.mark == next && d.base == base; })) {
                ++i;
                continue;
            }
        }
        char ascii = '\x7f';  // any other byte matches no name
        for (const TurkishLetter& t : kTurkishLetters) {
            if (t.lead == c && t.trail == next) {
                ascii = t.ascii;
                ++i;
                break;
            }
        }
        put(ascii);
    }
    return out;
}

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
    const Folded f = Fold(Trim(text));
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

struct DateFields {
    long long y = 0, m = 0, d = 0;
    std::size_t yearDigits = 4;
};

DateStatus CheckDate(const DateFields& f) noexcept;

// Most input is yyyy-mm-dd, read here without the general loop: the first
// eight bytes in one word, the last two in another. Each byte XOR its
// expected character ('0' for a digit, '-' for a dash) is a digit's value
// when the byte is right, 0 for a dash, and 10 or more otherwise; a byte of
// 10 or more sets its top bit when 0x76 is added (or has it already). False
// when the text is not of that shape.
bool ReadPlainIso(std::string_view t, DateFields& f) noexcept {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    } else {
        if (t.size() != 10) return false;
        std::uint64_t head = 0;
        std::uint16_t tail = 0;
        std::memcpy(&head, t.data(), 8);
        std::memcpy(&tail, t.data() + 8, 2);
        head ^= 0x2D30302D30303030u;  // "0000-00-", lowest byte first
        tail ^= 0x3030u;
        const bool digits = (((head + 0x7676767676767676u) | head) & 0x8080808080808080u) == 0 &&
                            (((tail + 0x7676u) | tail) & 0x8080u) == 0;
        if (!digits || (head & 0xFF0000FF00000000u) != 0) return false;
        // The year's four digits: pairs, then the two pairs.
        std::uint64_t year = head & 0xFFFFFFFFu;
        year = (year * 10 + (year >> 8)) & 0x00FF00FFu;
        year = (year * 100 + (year >> 16)) & 0xFFFFu;
        f.y = static_cast<long long>(year);
        f.m = static_cast<long long>((head >> 40 & 0xF) * 10 + (head >> 48 & 0xF));
        f.d = static_cast<long long>((tail & 0xF) * 10 + (tail >> 8));
        return true;
    }
}

// The three numbers of a date and whether they name a day the calendars hold.
DateStatus SplitDate(std::string_view text, DateFields& f) noexcept {
    std::size_t pos = 0;
    long long first = 0, last = 0;
    if (!ReadNumber(text, pos, kAnyLength, first) || pos >= text.size())
        return DateStatus::NotADate;
    const std::size_t firstDigits = pos;
    const char sep = text[pos];
    if (sep != '-' && sep != '.') return DateStatus::NotADate;
    const bool isoOrder = sep == '-';
    if (!isoOrder && pos > 2) return DateStatus::NotADate;  // the day has one or two digits
    ++pos;
    if (!ReadNumber(text, pos, 2, f.m) || pos >= text.size() || text[pos] != sep)
        return DateStatus::NotADate;
    ++pos;
    const std::size_t lastStart = pos;
    if (!ReadNumber(text, pos, isoOrder ? 2 : kAnyLength, last) || pos != text.size())
        return DateStatus::NotADate;

    f.y = isoOrder ? first : last;
    f.d = isoOrder ? last : first;
    f.yearDigits = isoOrder ? firstDigits : pos - lastStart;
    // "20.03.06" names no century; guessing one would be a silent wrong
    // answer, and the year 6 is outside the calendars anyway.
    if (f.yearDigits <= 2) return DateStatus::ShortYear;
    return CheckDate(f);
}

DateStatus CheckDate(const DateFields& f) noexcept {
    if (f.y < kFirstDateYear || f.y > kLastDateYear) return DateStatus::YearOutOfRange;
    if (f.m < 1 || f.m > 12) return DateStatus::MonthOutOfRange;
    if (f.d < 1 || f.d > MonthLength(static_cast<int>(f.y), static_cast<int>(f.m)))
        return DateStatus::NoSuchDay;
    return DateStatus::Ok;
}

// "today" and "bugün" in any case, as date(1) and dateutils take "today".
bool IsTodayWord(std::string_view text) noexcept {
    if (text.size() > 8) return false;
    const Folded f = Fold(text);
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
    DateFields f;
    DateStatus status = DateStatus::Ok;
    if (ReadPlainIso(text, f)) {
        status = CheckDate(f);
    } else {
        status = SplitDate(text, f);
        if (status == DateStatus::NotADate && IsTodayWord(text)) {
            out.ymd = Today();
            out.day = sys_days{out.ymd};
            return DateStatus::Ok;
        }
    }
    if (status != DateStatus::Ok) return status;
    out.ymd = year_month_day{year{static_cast<int>(f.y)}, month{static_cast<unsigned>(f.m)},
                             day{static_cast<unsigned>(f.d)}};
    out.day = sys_days{out.ymd};
    return DateStatus::Ok;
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
    const Folded f = Fold(text);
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
    const Folded f = Fold(Trim(text));
    return !f.overflow && f.view() == word;
}

bool ReadWeekdays(std::string_view text, WeekdaySet& out, std::string_view& bad) noexcept {
    WeekdaySet set;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view word = Trim(text.substr(0, comma));
        const Folded f = Fold(word);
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
            DateFields f;
            SplitDate(text, f);
            // Both centuries a two-digit year is usually meant in.
            const auto yy = static_cast<int>(f.y);
            return q + ": yıl dört basamakla yazılmalı (örneğin " + std::to_string(1900 + yy) +
                   " ya da " + std::to_string(2000 + yy) + ")";
        }
        case DateStatus::YearOutOfRange:
            return q + ": yıl " + std::to_string(kFirstDateYear) + " ile " +
                   std::to_string(kLastDateYear) + " arasında olmalı";
        case DateStatus::MonthOutOfRange:
            return q + ": ay 1 ile 12 arasında olmalı";
        case DateStatus::NoSuchDay: {
            DateFields f;
            SplitDate(text, f);
            const int y = static_cast<int>(f.y), m = static_cast<int>(f.m);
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
