#include "files/holidaylist.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>

#include "core/calendar.h"
#include "core/datetext.h"
#include "files/text.h"

namespace dorvanta::files {

namespace {

namespace chr = std::chrono;

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kFormatFault = "tarih YYYY-AA-GG ya da GG.AA.YYYY biçiminde değil";
const std::string kYearFault = "yıl " + std::to_string(kFirstUserHolidayYear) + " ile " +
                               std::to_string(kLastUserHolidayYear) + " arasında değil";
const std::string kLongLineFault =
    "satır çok uzun (en çok " + std::to_string(kMaxHolidayLineBytes) + " bayt)";
constexpr std::string_view kNotTextFault = "satır ne UTF-8 ne de Windows-1254 (Türkçe) metni";

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Digits(std::string_view s, std::size_t at, std::size_t count) {
    if (s.size() < at + count) return false;
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(at),
                       s.begin() + static_cast<std::ptrdiff_t>(at + count), IsDigit);
}

// "YYYY-MM-DD" or "DD.MM.YYYY" at `at`.
bool IsDateAt(std::string_view s, std::size_t at) {
    if (s.size() < at + 10) return false;
    const std::string_view d = s.substr(at, 10);
    return (Digits(d, 0, 4) && d[4] == '-' && Digits(d, 5, 2) && d[7] == '-' && Digits(d, 8, 2)) ||
           (Digits(d, 0, 2) && d[2] == '.' && Digits(d, 3, 2) && d[5] == '.' && Digits(d, 6, 4));
}

bool HoldsDate(std::string_view s) {
    for (std::size_t i = 0; i + 10 <= s.size(); ++i)
        if (IsDateAt(s, i)) return true;
    return false;
}

// Reads the date at the start of `line`, as the command line reads a date,
// into `date` and the length it takes into `length`; on a bad date, the
// fault.
std::string ReadLeadingDate(std::string_view line, chr::year_month_day& date, std::size_t& length) {
    length = std::min(line.find_first_of(" \t#"), line.size());
    const std::string_view text = line.substr(0, length);
    const DateTextStatus status = ReadDateText(text, date);
    // A date with something glued to it says so rather than "no date".
    if (status == DateTextStatus::NotADate && IsDateAt(text, 0)) {
        chr::year_month_day glued{};
        if (ReadDateText(text.substr(0, 10), glued) == DateTextStatus::Ok)
            return "tarihten sonra beklenmeyen karakter";
    }
    switch (status) {
        case DateTextStatus::Ok:
            return {};
        case DateTextStatus::YearOutOfRange:
            return kYearFault;
        case DateTextStatus::MonthOutOfRange:
        case DateTextStatus::NoSuchDay:
            return "tarih geçersiz: " + std::string(text);
        case DateTextStatus::NotADate:
        case DateTextStatus::ShortYear:
            break;
    }
    return std::string(kFormatFault);
}

// Reads one decoded line (its end already cut off) into `out`.
void ParseLine(std::string_view line, int number, HolidayList& out) {
    const auto fail = [&](std::string fault) { out.errors.push_back({number, std::move(fault)}); };
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') return;
    const bool removal = line.front() == '-';
    if (removal) line.remove_prefix(1);

    chr::year_month_day date{};
    std::size_t length = 0;
    if (std::string fault = ReadLeadingDate(line, date, length); !fault.empty())
        return fail(std::move(fault));
    std::string_view rest = line.substr(length);
    if (!rest.empty() && rest.front() != '#' &&
        kBlanks.find(rest.front()) == std::string_view::npos)
        return fail("tarihten sonra beklenmeyen karakter");
    if (removal) {
        out.days.removed.push_back(chr::sys_days{date});
        return;
    }
    const std::string_view name = Trimmed(rest.substr(0, rest.find('#')));
    // Most often the next line glued to a list saved without a final newline.
    if (HoldsDate(name))
        return fail("adın içinde ikinci bir tarih var (iki satır birleşmiş olabilir)");
    out.days.added.push_back({chr::sys_days{date}, HolidayKind::WholeDay, std::string(name)});
}

std::string HiddenFault(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    return std::string(control ? "satırda denetim karakteri var ("
                               : "satırda görünmeyen bir karakter var (") +
           CodePointName(c) + ")";
}

// The start of a long line for the text, cut where a UTF-8 character ends.
std::string_view CutShort(std::string_view line) {
    std::size_t end = kMaxHolidayLineBytes;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0u) == 0x80u) --end;
    return line.substr(0, end);
}

}  // namespace

std::string HolidayListPath() {
    std::string base = Env("XDG_CONFIG_HOME");
    if (base.empty() || base.front() != '/') {
        base = Env("HOME");
        if (base.empty()) {
            // A session without HOME (a service, su without -l) still has an
            // account with a home folder.
            long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
            std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
            struct passwd entry = {};
            struct passwd* found = nullptr;
            if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
                found != nullptr && found->pw_dir != nullptr)
                base = found->pw_dir;
        }
        while (!base.empty() && base.back() == '/') base.pop_back();
        base += "/.config";
    }
    if (base.back() != '/') base += '/';
    return base + "dorvanta/tatiller.txt";
}

HolidayList ParseHolidayList(std::string_view bytes) {
    HolidayList out;
    out.state = HolidayList::State::read;
    // A list saved as UTF-16 or UTF-32 has a NUL byte in every character;
    // read line by line it would be one bad line after another.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        out.state = HolidayList::State::unreadable;
        out.fault = FileFault::Of(FileFault::Kind::wideText);
        return out;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    out.text.reserve(bytes.size());
    std::string decoded;
    for (int number = 1; !bytes.empty(); ++number) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const auto unshown = [&](std::string fault, std::string_view shown) {
            out.errors.push_back({number, std::move(fault)});
            out.unshown.push_back(number);
            out.text += ShownText(shown);
        };
        const bool utf8 = line.size() <= kMaxHolidayLineBytes && IsUtf8(line);
        if (line.size() > kMaxHolidayLineBytes) {
            unshown(kLongLineFault, CutShort(line));
            out.text += "…";
        } else if (!utf8 && (HoldsBrokenUtf8(line) || !DecodeWindows1254(line, decoded))) {
            unshown(std::string(kNotTextFault), line);
        } else {
            if (!utf8) {
                out.converted.push_back(number);
                line = decoded;
            }
            if (const std::optional<char32_t> hidden = FirstHiddenCharacter(line)) {
                unshown(HiddenFault(*hidden), line);
            } else {
                out.text += line;
                ParseLine(line, number, out);
            }
        }
        if (end != std::string_view::npos) out.text += '\n';
    }
    return out;
}

HolidayList ReadHolidayList(const std::string& path) {
    const ReadResult read = ReadFileSafely(path, kMaxHolidayListBytes, true);
    HolidayList out;
    switch (read.outcome) {
        case ReadResult::Outcome::missing:
            break;
        case ReadResult::Outcome::unreadable:
            out.state = HolidayList::State::unreadable;
            out.fault = read.fault;
            break;
        case ReadResult::Outcome::read:
            out = ParseHolidayList(read.file.content);
            break;
    }
    out.file = read.file;
    return out;
}

std::string UnreadableReason(const HolidayList& list) {
    return FaultText(list.fault, kMaxHolidayListBytes);
}

std::string UnreadableHolidayListWarning(std::string_view path, std::string_view why) {
    return std::string(path) + " okunamadı: " + std::string(why) +
           "; yalnızca resmî tatiller kullanılıyor";
}

FileFault SaveHolidayList(const std::string& path, std::string_view text,
                          const FileStamp* expected) {
    std::string content(text);
    if (!content.empty() && content.back() != '\n') content += '\n';
    if (const FileFault fault = MakeFoldersFor(path)) return fault;
    return WriteFileSafely(path, content, expected);
}

}  // namespace dorvanta::files
