#include "core/datetext.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/calendar.h"

namespace dorvanta {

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

// The year, month and day as read.
struct DateFields {
    long long y = 0, m = 0, d = 0;
};

DateTextStatus CheckDate(const DateFields& f) noexcept {
    if (f.y < kFirstDateYear || f.y > kLastDateYear) return DateTextStatus::YearOutOfRange;
    if (f.m < 1 || f.m > 12) return DateTextStatus::MonthOutOfRange;
    if (f.d < 1 || f.d > MonthLength(static_cast<int>(f.y), static_cast<int>(f.m)))
        return DateTextStatus::NoSuchDay;
    return DateTextStatus::Ok;
}

// A year with one or two digits names no century.
DateTextStatus CheckYearDigits(std::size_t digits, const DateFields& f) noexcept {
    return digits <= 2 ? DateTextStatus::ShortYear : CheckDate(f);
}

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

// Three numbers: year-month-day, day.month.year, or in a date field also
// day/month/year.
DateTextStatus ReadNumbers(std::string_view text, DateFields& f, DateForms forms) noexcept {
    std::size_t pos = 0;
    long long first = 0, last = 0;
    if (!ReadNumber(text, pos, kAnyLength, first) || pos >= text.size())
        return DateTextStatus::NotADate;
    const std::size_t firstDigits = pos;
    const char sep = text[pos];
    if (sep != '-' && sep != '.' && !(sep == '/' && forms == DateForms::Typed))
        return DateTextStatus::NotADate;
    const bool isoOrder = sep == '-';
    if (!isoOrder && pos > 2) return DateTextStatus::NotADate;  // the day has one or two digits
    ++pos;
    if (!ReadNumber(text, pos, 2, f.m) || pos >= text.size() || text[pos] != sep)
        return DateTextStatus::NotADate;
    ++pos;
    const std::size_t lastStart = pos;
    if (!ReadNumber(text, pos, isoOrder ? 2 : kAnyLength, last) || pos != text.size())
        return DateTextStatus::NotADate;
    f.y = isoOrder ? first : last;
    f.d = isoOrder ? last : first;
    return CheckYearDigits(isoOrder ? firstDigits : pos - lastStart, f);
}

struct NameOf {
    std::string_view word;
    unsigned number;
};

// The months in full and short, as Qt's Turkish calendar shows them, folded.
constexpr NameOf kMonthWords[] = {
    {"ocak", 1},   {"oca", 1},  {"subat", 2},   {"sub", 2},  {"mart", 3},    {"mar", 3},
    {"nisan", 4},  {"nis", 4},  {"mayis", 5},   {"may", 5},  {"haziran", 6}, {"haz", 6},
    {"temmuz", 7}, {"tem", 7},  {"agustos", 8}, {"agu", 8},  {"eylul", 9},   {"eyl", 9},
    {"ekim", 10},  {"eki", 10}, {"kasim", 11},  {"kas", 11}, {"aralik", 12}, {"ara", 12},
};

// The weekdays in full and short, Sunday as 0 as std::chrono numbers them.
constexpr NameOf kWeekdayWords[] = {
    {"pazar", 0}, {"paz", 0},      {"pazartesi", 1}, {"pzt", 1},      {"sali", 2},
    {"sal", 2},   {"carsamba", 3}, {"car", 3},       {"persembe", 4}, {"per", 4},
    {"cuma", 5},  {"cum", 5},      {"cumartesi", 6}, {"cmt", 6},
};

template <std::size_t N>
const NameOf* FindName(const NameOf (&names)[N], std::string_view word) noexcept {
    const FoldedWord folded = FoldWord(word);
    if (folded.overflow) return nullptr;
    for (const NameOf& n : names)
        if (n.word == folded.view()) return &n;
    return nullptr;
}

// The next blank-separated word of `text` from `pos`.
std::string_view NextWord(std::string_view text, std::size_t& pos) noexcept {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    return text.substr(start, pos - start);
}

// "20 Mayıs 2026", with "Çarşamba" after it as the field shows it; a
// weekday that is not the date's makes it no date, as the two disagree.
DateTextStatus ReadNamedMonth(std::string_view text, DateFields& f) noexcept {
    std::size_t pos = 0;
    const std::string_view dayWord = NextWord(text, pos);
    const std::string_view monthWord = NextWord(text, pos);
    const std::string_view yearWord = NextWord(text, pos);
    const std::string_view weekdayWord = NextWord(text, pos);
    if (!NextWord(text, pos).empty() || yearWord.empty()) return DateTextStatus::NotADate;
    std::size_t at = 0;
    if (!ReadNumber(dayWord, at, 2, f.d) || at != dayWord.size()) return DateTextStatus::NotADate;
    const NameOf* monthName = FindName(kMonthWords, monthWord);
    if (!monthName) return DateTextStatus::NotADate;
    f.m = monthName->number;
    at = 0;
    if (!ReadNumber(yearWord, at, kAnyLength, f.y) || at != yearWord.size())
        return DateTextStatus::NotADate;
    const DateTextStatus status = CheckYearDigits(yearWord.size(), f);
    if (status != DateTextStatus::Ok || weekdayWord.empty()) return status;
    const NameOf* weekdayName = FindName(kWeekdayWords, weekdayWord);
    const year_month_day ymd{year{static_cast<int>(f.y)}, month{static_cast<unsigned>(f.m)},
                             day{static_cast<unsigned>(f.d)}};
    if (!weekdayName || weekday{sys_days{ymd}}.c_encoding() != weekdayName->number)
        return DateTextStatus::NotADate;
    return status;
}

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

}  // namespace

FoldedWord FoldWord(std::string_view word) noexcept {
    FoldedWord out;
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

DateTextStatus ReadDateText(std::string_view text, DateTextFields& fields,
                            DateForms forms) noexcept {
    DateFields f;
    DateTextStatus status = DateTextStatus::Ok;
    if (ReadPlainIso(text, f)) {
        status = CheckDate(f);
    } else {
        status = ReadNumbers(text, f, forms);
        if (status == DateTextStatus::NotADate && forms == DateForms::Typed) {
            f = {};
            status = ReadNamedMonth(text, f);
        }
    }
    fields = {f.y, f.m, f.d};
    return status;
}

DateTextStatus ReadDateText(std::string_view text, year_month_day& out, DateForms forms) noexcept {
    DateTextFields f;
    const DateTextStatus status = ReadDateText(text, f, forms);
    if (status == DateTextStatus::Ok)
        out = year_month_day{year{static_cast<int>(f.year)}, month{static_cast<unsigned>(f.month)},
                             day{static_cast<unsigned>(f.day)}};
    return status;
}

}  // namespace dorvanta
