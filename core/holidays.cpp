#include "core/holidays.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iterator>
#include <utility>

#include "core/calendar.h"
#include "core/daycount.h"
#include "core/feasts_data.h"
#include "core/stepping.h"
#include "core/text.h"

namespace dorvanta {

namespace {

namespace chr = std::chrono;
using feasts::Feast;
using feasts::FeastStart;
using feasts::kFeastStarts;

constexpr bool FeastsInOrder() {
    const auto key = [](const FeastStart& f) { return (f.year * 100 + f.month) * 100 + f.day; };
    for (std::size_t i = 0; i < std::size(kFeastStarts); ++i) {
        const FeastStart& f = kFeastStarts[i];
        if (f.year < kFirstHolidayYear || f.year > kLastHolidayYear) return false;
        if (i > 0 && key(kFeastStarts[i - 1]) >= key(f)) return false;
    }
    return true;
}
// A row out of order or outside the known years can only be a copying slip.
static_assert(FeastsInOrder(), "feast dates must be sorted and lie in the known years");

long long Day(int y, unsigned m, unsigned d) {
    return DayNumberOf(chr::year{y} / chr::month{m} / chr::day{d});
}

// The national holidays of Law 2739 (1935) and, from 1981, of Law 2429 with
// its amendments. 1 May was "Bahar Bayramı" under the 1935 law, was dropped
// in 1981 and came back in 2009 (Law 5892). 19 May was added by Law 3466,
// published on 4 July 1938, so its first holiday was in 1939.
void AddNational(int y, std::vector<Holiday>& out) {
    const auto whole = [&](unsigned m, unsigned d, const char* name) {
        out.push_back({Day(y, m, d), HolidayKind::WholeDay, name});
    };
    // The 1981 law gave 23 April and 19 May the names they have today.
    const bool law1981 = y >= 1981;
    whole(1, 1, "Yılbaşı");
    whole(4, 23, law1981 ? "Ulusal Egemenlik ve Çocuk Bayramı" : "Ulusal Egemenlik Bayramı");
    if (!law1981) whole(5, 1, "Bahar Bayramı");
    if (y >= 2009) whole(5, 1, "Emek ve Dayanışma Günü");
    if (y >= 1939)
        whole(5, 19,
              law1981 ? "Atatürk'ü Anma, Gençlik ve Spor Bayramı" : "Gençlik ve Spor Bayramı");
    if (y >= 1963 && y <= 1980) whole(5, 27, "Hürriyet ve Anayasa Bayramı");
    if (y >= 2017) whole(7, 15, "Demokrasi ve Millî Birlik Günü");
    whole(8, 30, "Zafer Bayramı");
    out.push_back({Day(y, 10, 28), HolidayKind::HalfDay, "Cumhuriyet Bayramı arifesi"});
    whole(10, 29, "Cumhuriyet Bayramı");
    if (y <= 1980) whole(10, 30, "Cumhuriyet Bayramı 2. gün");
    if (y == 1999) whole(12, 31, "Yılbaşı ek tatili");
}

void AddFeast(const FeastStart& f, std::vector<Holiday>& out) {
    const long long first = Day(f.year, f.month, f.day);
    const bool ramazan = f.feast == Feast::Ramazan;
    const std::string feast = ramazan ? "Ramazan Bayramı" : "Kurban Bayramı";
    out.push_back({first - 1, HolidayKind::HalfDay, feast + " arifesi"});
    for (int i = 0; i < (ramazan ? 3 : 4); ++i)
        out.push_back(
            {first + i, HolidayKind::WholeDay, feast + " " + std::to_string(i + 1) + ". gün"});
}

// Sorts by day and folds the entries of each day into one: whole if any of
// them is whole, the names of that kind first, each name once.
std::vector<Holiday> Merged(std::vector<Holiday> raw) {
    std::stable_sort(raw.begin(), raw.end(),
                     [](const Holiday& a, const Holiday& b) { return a.day < b.day; });
    std::vector<Holiday> out;
    for (auto it = raw.begin(); it != raw.end();) {
        const auto end =
            std::find_if(it, raw.end(), [&](const Holiday& h) { return h.day != it->day; });
        if (end - it == 1) {
            out.push_back(std::move(*it++));
            continue;
        }
        const bool whole =
            std::any_of(it, end, [](const Holiday& h) { return h.kind == HolidayKind::WholeDay; });
        Holiday merged{it->day, whole ? HolidayKind::WholeDay : HolidayKind::HalfDay, {}};
        std::vector<std::string_view> names;
        const auto collect = [&](HolidayKind kind) {
            for (auto h = it; h != end; ++h) {
                if (h->kind != kind || h->name.empty()) continue;
                if (std::find(names.begin(), names.end(), h->name) != names.end()) continue;
                names.push_back(h->name);
            }
        };
        collect(merged.kind);
        if (whole) collect(HolidayKind::HalfDay);
        for (std::string_view name : names) {
            if (!merged.name.empty()) merged.name += ", ";
            merged.name += name;
        }
        out.push_back(std::move(merged));
        it = end;
    }
    return out;
}

const std::vector<Holiday>& AllOfficialHolidays() {
    static const std::vector<Holiday> all = [] {
        std::vector<Holiday> raw;
        for (int y = kFirstHolidayYear; y <= kLastHolidayYear; ++y) AddNational(y, raw);
        for (const FeastStart& f : kFeastStarts) AddFeast(f, raw);
        // An eve on 31 December 1935 would still be outside the known years.
        const long long first = JanFirstDayNumber(kFirstHolidayYear);
        const long long end = JanFirstDayNumber(kLastHolidayYear + 1);
        std::erase_if(raw, [&](const Holiday& h) { return h.day < first || h.day >= end; });
        return Merged(std::move(raw));
    }();
    return all;
}

// --- tatiller.txt ---

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kFormatFault = "tarih YYYY-AA-GG biçiminde değil";
constexpr std::string_view kYearFault = "yıl 100 ile 9999 arasında değil";

std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Number(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// "YYYY-MM-DD" anywhere in the text.
bool HoldsDate(std::string_view s) {
    for (std::size_t i = 0; i + 10 <= s.size(); ++i) {
        const std::string_view d = s.substr(i, 10);
        if (IsDigit(d[0]) && IsDigit(d[1]) && IsDigit(d[2]) && IsDigit(d[3]) && d[4] == '-' &&
            IsDigit(d[5]) && IsDigit(d[6]) && d[7] == '-' && IsDigit(d[8]) && IsDigit(d[9]))
            return true;
    }
    return false;
}

bool HasControlCharacter(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t') || u == 0x7F;
    });
}

// Reads one line (its end already cut off) into `out`.
void ParseLine(std::string_view line, int number, UserHolidays& out) {
    const auto fail = [&](std::string fault) { out.errors.push_back({number, std::move(fault)}); };
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') return;
    const bool removal = line.front() == '-';
    if (removal) line.remove_prefix(1);

    // The year's digits are read as a run, so that "10000-01-01" is named a
    // year out of range rather than a bad shape.
    std::size_t y = 0;
    while (y < line.size() && IsDigit(line[y])) ++y;
    const bool shaped = y > 0 && line.size() >= y + 6 && line[y] == '-' && IsDigit(line[y + 1]) &&
                        IsDigit(line[y + 2]) && line[y + 3] == '-' && IsDigit(line[y + 4]) &&
                        IsDigit(line[y + 5]);
    if (!shaped) return fail(std::string(kFormatFault));
    if (y != 4) {
        const std::size_t lead = line.substr(0, y).find_first_not_of('0');
        const std::size_t significant = lead == std::string_view::npos ? 0 : y - lead;
        return fail(std::string(significant > 4 ? kYearFault : kFormatFault));
    }
    const int year = Number(line.substr(0, 4));
    if (year < kFirstUserHolidayYear || year > kLastUserHolidayYear)
        return fail(std::string(kYearFault));
    const chr::year_month_day date{chr::year{year},
                                   chr::month{static_cast<unsigned>(Number(line.substr(5, 2)))},
                                   chr::day{static_cast<unsigned>(Number(line.substr(8, 2)))}};
    if (!date.ok()) return fail("tarih geçersiz: " + std::string(line.substr(0, 10)));

    std::string_view rest = line.substr(10);
    if (!rest.empty() && rest.front() != '#' &&
        kBlanks.find(rest.front()) == std::string_view::npos)
        return fail("tarihten sonra beklenmeyen karakter");
    const std::string_view name = Trimmed(rest.substr(0, rest.find('#')));
    if (removal) {
        out.removed.push_back(DayNumberOf(date));
        return;
    }
    if (!IsUtf8(name)) return fail("ad geçerli bir UTF-8 metni değil");
    if (HoldsDate(name))
        return fail("adın içinde ikinci bir tarih var (iki satır birleşmiş olabilir)");
    if (HasControlCharacter(name)) return fail("adda denetim karakteri var");
    out.added.push_back({DayNumberOf(date), HolidayKind::WholeDay, std::string(name)});
}

}  // namespace

std::string TooLargeHolidayListReason() {
    return std::to_string(kMaxHolidayListBytes >> 20) + " MiB'tan büyük";
}

std::string UnreadableHolidayListWarning(std::string_view path, std::string_view why) {
    return std::string(path) + " okunamadı: " + std::string(why) +
           "; yalnızca resmî tatiller kullanılıyor";
}

bool ReachesUnknownHolidayYears(long long first, long long last) noexcept {
    if (last <= first) return false;
    return first < JanFirstDayNumber(kFirstHolidayYear) ||
           last > JanFirstDayNumber(kLastHolidayYear + 1);
}

std::string KnownHolidayYearsNote() {
    return "Resmî tatiller yalnızca " + std::to_string(kFirstHolidayYear) + " ile " +
           std::to_string(kLastHolidayYear) + " arası biliniyor.";
}

std::string HolidayStatusLine(long long leftOut, long long first, long long last) {
    std::string line = std::to_string(leftOut) + " resmî tatil sayılmadı.";
    if (ReachesUnknownHolidayYears(first, last)) line += " " + KnownHolidayYearsNote();
    return line;
}

std::vector<Holiday> OfficialHolidays(int year) {
    if (year < kFirstHolidayYear || year > kLastHolidayYear) return {};
    const std::vector<Holiday>& all = AllOfficialHolidays();
    const auto before = [](const Holiday& h, long long day) { return h.day < day; };
    const auto first = std::lower_bound(all.begin(), all.end(), JanFirstDayNumber(year), before);
    const auto end = std::lower_bound(first, all.end(), JanFirstDayNumber(year + 1), before);
    return {first, end};
}

UserHolidays ParseHolidayFile(std::string_view text) {
    UserHolidays out;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        ParseLine(line, number, out);
    }
    return out;
}

HolidaySet::HolidaySet(const UserHolidays& user, bool halfDays) {
    std::vector<long long> removed = user.removed;
    std::sort(removed.begin(), removed.end());
    std::vector<Holiday> raw;
    for (const Holiday& h : AllOfficialHolidays())
        if (!std::binary_search(removed.begin(), removed.end(), h.day)) raw.push_back(h);
    // After the official ones, so that on a shared day their names come first.
    raw.insert(raw.end(), user.added.begin(), user.added.end());
    m_entries = Merged(std::move(raw));
    if (!halfDays)
        std::erase_if(m_entries, [](const Holiday& h) { return h.kind == HolidayKind::HalfDay; });

    m_days.reserve(m_entries.size());
    m_before.resize(m_entries.size() + 1);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_days.push_back(m_entries[i].day);
        m_before[i + 1] = m_before[i];
        ++m_before[i + 1][WeekdayOf(m_entries[i].day).c_encoding()];
    }
}

bool HolidaySet::Contains(long long day) const noexcept {
    return std::binary_search(m_days.begin(), m_days.end(), day);
}

const Holiday* HolidaySet::Find(long long day) const noexcept {
    const std::size_t i = IndexOf(day);
    return i < m_days.size() && m_days[i] == day ? &m_entries[i] : nullptr;
}

long long HolidaySet::CountIn(long long first, long long last, WeekdaySet skip) const noexcept {
    if (last <= first) return 0;
    return CountBetween(IndexOf(first), IndexOf(last), skip);
}

std::size_t HolidaySet::IndexOf(long long day) const noexcept {
    return static_cast<std::size_t>(std::lower_bound(m_days.begin(), m_days.end(), day) -
                                    m_days.begin());
}

long long HolidaySet::CountBetween(std::size_t from, std::size_t to,
                                   WeekdaySet skip) const noexcept {
    long long count = 0;
    for (unsigned wd = 0; wd < 7; ++wd)
        if (!skip.Skips(chr::weekday{wd})) count += m_before[to][wd] - m_before[from][wd];
    return count;
}

bool DayFilter::LeavesOut(long long day) const noexcept {
    return m_skip.Skips(WeekdayOf(day)) || (m_holidays != nullptr && m_holidays->Contains(day));
}

long long DayFilter::Count(long long first, long long last) const noexcept {
    const long long weekdays = CountUnskippedDays(first, last, m_skip);
    return m_holidays == nullptr ? weekdays : weekdays - m_holidays->CountIn(first, last, m_skip);
}

// The day reached is the (count + k)-th day of a counted weekday, where k is
// the number of holidays on counted weekdays passed on the way. A holiday is
// passed exactly when fewer than `count` kept days lie between `day` and it,
// and that number only grows with the distance from `day`: the holidays
// passed are the nearest ones up to a bound that bisection finds.
long long DayFilter::Step(long long day, long long count, int direction) const noexcept {
    if (count <= 0 || m_skip.SkipsAll()) return day;
    if (m_holidays == nullptr || m_holidays->Empty())
        return StepUnskippedDays(day, count, direction, m_skip);
    const HolidaySet& set = *m_holidays;
    const std::vector<long long>& days = set.m_days;
    if (direction >= 0) {
        const std::size_t near = set.IndexOf(day + 1);  // the first holiday ahead
        std::size_t lo = near, hi = days.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            const long long kept = CountUnskippedDays(day + 1, days[mid], m_skip) -
                                   set.CountBetween(near, mid, m_skip);
            if (kept < count)
                lo = mid + 1;
            else
                hi = mid;
        }
        return StepUnskippedDays(day, count + set.CountBetween(near, lo, m_skip), 1, m_skip);
    }
    const std::size_t end = set.IndexOf(day);  // holidays behind are [0, end)
    std::size_t lo = 0, hi = end;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const long long kept =
            CountUnskippedDays(days[mid] + 1, day, m_skip) - set.CountBetween(mid + 1, end, m_skip);
        if (kept < count)
            hi = mid;
        else
            lo = mid + 1;
    }
    return StepUnskippedDays(day, count + set.CountBetween(lo, end, m_skip), -1, m_skip);
}

}  // namespace dorvanta
