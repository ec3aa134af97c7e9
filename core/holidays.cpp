#include "core/holidays.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <iterator>
#include <mutex>
#include <utility>

#include "core/calendar.h"
#include "core/daycount.h"
#include "core/feasts_data.h"
#include "core/stepping.h"

namespace dorvanta {

namespace {

namespace chr = std::chrono;
using chr::sys_days;
using feasts::Feast;
using feasts::FeastStart;
using feasts::kFeastStarts;

// At namespace scope, so that a lambda uses the constant instead of
// capturing a reference to it.
constexpr chr::days kOneDay{1};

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

sys_days Day(int y, unsigned m, unsigned d) {
    return sys_days{chr::year{y} / chr::month{m} / chr::day{d}};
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
    const sys_days first = Day(f.year, f.month, f.day);
    const bool ramazan = f.feast == Feast::Ramazan;
    const std::string feast = ramazan ? "Ramazan Bayramı" : "Kurban Bayramı";
    out.push_back({first - chr::days{1}, HolidayKind::HalfDay, feast + " arifesi"});
    for (int i = 0; i < (ramazan ? 3 : 4); ++i)
        out.push_back({first + chr::days{i}, HolidayKind::WholeDay,
                       feast + " " + std::to_string(i + 1) + ". gün"});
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
        const sys_days first = JanFirst(kFirstHolidayYear);
        const sys_days end = JanFirst(kLastHolidayYear + 1);
        std::erase_if(raw, [&](const Holiday& h) { return h.day < first || h.day >= end; });
        return Merged(std::move(raw));
    }();
    return all;
}

// The blocks of a holiday set: eight weeks each from the Sunday on or before
// 1 January of the first known year, to past the end of the last one.
constexpr long long kBlockDays = 56;
constexpr sys_days kBlocksFirst =
    JanFirst(kFirstHolidayYear) - chr::days{WeekdayOf(JanFirst(kFirstHolidayYear)).c_encoding()};
constexpr std::size_t kBlockCount = static_cast<std::size_t>(
    ((JanFirst(kLastHolidayYear + 1) - kBlocksFirst).count() + kBlockDays - 1) / kBlockDays);
constexpr sys_days kBlocksEnd =
    kBlocksFirst + chr::days{static_cast<long long>(kBlockCount) * kBlockDays};
static_assert(WeekdayOf(kBlocksFirst) == chr::Sunday);
static_assert((kBlocksEnd - kBlocksFirst).count() <= 0xFFFF, "the counts of a block fit 16 bits");

// One bit for each weekday c_encoding 0 in a block: times a weekday's bit
// (or a set of them), the days of that weekday.
constexpr std::uint64_t kSundays = [] {
    std::uint64_t bits = 0;
    for (long long i = 0; i < kBlockDays; i += 7) bits |= std::uint64_t{1} << i;
    return bits;
}();

constexpr bool InBlocks(sys_days day) { return day >= kBlocksFirst && day < kBlocksEnd; }
constexpr std::size_t BlockOf(sys_days day) {
    return static_cast<std::size_t>((day - kBlocksFirst).count() / kBlockDays);
}
constexpr std::uint64_t BitOf(sys_days day) {
    return std::uint64_t{1} << ((day - kBlocksFirst).count() % kBlockDays);
}

// The official days as block bits, whole days and half days apart; a day
// that is both is a whole day.
struct OfficialDays {
    std::array<std::uint64_t, kBlockCount> whole{};
    std::array<std::uint64_t, kBlockCount> half{};
};

template <class Days>
constexpr OfficialDays BitsOf(const Days& days) {
    OfficialDays out;
    for (const auto& h : days)
        (h.kind == HolidayKind::WholeDay ? out.whole : out.half)[BlockOf(h.day)] |= BitOf(h.day);
    return out;
}

#ifdef DORVANTA_OFFICIAL_DAYS
// The days the rules above give, listed at build time by
// official_days_tool.cpp, which runs them, and built into the program: a
// holiday set is then made without naming 1,300 days first.
struct OfficialDay {
    sys_days day;
    HolidayKind kind;
};
inline constexpr OfficialDay kOfficialDays[] = {
#include "official_days.inc"
};

const OfficialDays& OfficialDayBits() {
    static constexpr OfficialDays bits = BitsOf(kOfficialDays);
    return bits;
}
#else
const OfficialDays& OfficialDayBits() {
    static const OfficialDays bits = BitsOf(AllOfficialHolidays());
    return bits;
}
#endif

// Days of the weekdays in `counted` (bit n: c_encoding n) among counts kept
// by weekday.
long long SumCounted(const std::array<std::int32_t, 7>& byWeekday, unsigned counted) noexcept {
    long long sum = 0;
    for (unsigned wd = 0; wd < 7; ++wd) sum += (counted >> wd & 1u) != 0 ? byWeekday[wd] : 0;
    return sum;
}

// The same for the 16-bit counts of a block: kLanes[counted] keeps the lanes
// of the counted weekdays, the two words are added lane by lane and one
// multiplication adds the four lanes into the top one. No lane carries, as
// no count exceeds the days of the blocks.
constexpr std::array<std::array<std::uint64_t, 2>, 128> kLanes = [] {
    std::array<std::array<std::uint64_t, 2>, 128> t{};
    for (unsigned m = 0; m < 128; ++m)
        for (unsigned wd = 0; wd < 7; ++wd)
            if (m >> wd & 1u) t[m][wd / 4] |= std::uint64_t{0xFFFF} << (16 * (wd % 4));
    return t;
}();

long long SumCounted(const std::array<std::uint64_t, 2>& before, unsigned counted) noexcept {
    const std::array<std::uint64_t, 2>& lanes = kLanes[counted];
    return static_cast<long long>(
        ((before[0] & lanes[0]) + (before[1] & lanes[1])) * 0x0001000100010001u >> 48);
}

}  // namespace

bool ReachesUnknownHolidayYears(sys_days first, sys_days last) noexcept {
    if (last <= first) return false;
    return first < JanFirst(kFirstHolidayYear) || last > JanFirst(kLastHolidayYear + 1);
}

std::string KnownHolidayYearsNote() {
    return "Resmî tatiller yalnızca " + std::to_string(kFirstHolidayYear) + " ile " +
           std::to_string(kLastHolidayYear) + " arası biliniyor.";
}

std::string HolidayStatusLine(long long leftOut, sys_days first, sys_days last) {
    std::string line = std::to_string(leftOut) + " resmî tatil sayılmadı.";
    if (ReachesUnknownHolidayYears(first, last)) line += " " + KnownHolidayYearsNote();
    return line;
}

std::vector<Holiday> OfficialHolidays(int year) {
    if (year < kFirstHolidayYear || year > kLastHolidayYear) return {};
    const std::vector<Holiday>& all = AllOfficialHolidays();
    const auto before = [](const Holiday& h, sys_days day) { return h.day < day; };
    const auto first = std::lower_bound(all.begin(), all.end(), JanFirst(year), before);
    const auto end = std::lower_bound(first, all.end(), JanFirst(year + 1), before);
    return {first, end};
}

struct HolidaySet::Names {
    Names(const UserHolidays& user, bool halfDays)
        : added(user.added), removed(user.removed), halfDays(halfDays) {}
    std::vector<Holiday> added;
    std::vector<sys_days> removed;
    bool halfDays;
    std::once_flag made;
    std::vector<Holiday> entries;
};

HolidaySet::HolidaySet(const UserHolidays& user, bool halfDays)
    : m_names(std::make_shared<Names>(user, halfDays)) {
    const OfficialDays& official = OfficialDayBits();
    std::array<std::uint64_t, kBlockCount> days;
    for (std::size_t b = 0; b < kBlockCount; ++b)
        days[b] = official.whole[b] | (halfDays ? official.half[b] : 0);
    // Removals first: they take away official days, never the user's own.
    for (const sys_days day : user.removed)
        if (InBlocks(day)) days[BlockOf(day)] &= ~BitOf(day);
    for (const Holiday& h : user.added) {
        if (InBlocks(h.day))
            days[BlockOf(h.day)] |= BitOf(h.day);
        else
            m_outside.push_back(h.day);
    }

    // The counts by weekday go straight into their lanes.
    m_blocks.resize(kBlockCount + 1);
    std::array<std::uint64_t, 2> before{};
    for (std::size_t b = 0; b < kBlockCount; ++b) {
        m_blocks[b] = {days[b], before};
        for (std::uint64_t bits = days[b]; bits != 0; bits &= bits - 1) {
            const unsigned wd = static_cast<unsigned>(std::countr_zero(bits)) % 7;
            before[wd / 4] += std::uint64_t{1} << (16 * (wd % 4));
        }
    }
    m_blocks[kBlockCount].before = before;

    std::sort(m_outside.begin(), m_outside.end());
    m_outside.erase(std::unique(m_outside.begin(), m_outside.end()), m_outside.end());
    m_outsideBefore.resize(m_outside.size() + 1);
    for (std::size_t i = 0; i < m_outside.size(); ++i) {
        m_outsideBefore[i + 1] = m_outsideBefore[i];
        ++m_outsideBefore[i + 1][WeekdayOf(m_outside[i]).c_encoding()];
    }
    m_size =
        static_cast<std::size_t>(SumCounted(m_blocks[kBlockCount].before, 0x7F)) + m_outside.size();
}

bool HolidaySet::Contains(sys_days day) const noexcept {
    if (InBlocks(day)) return !m_blocks.empty() && (m_blocks[BlockOf(day)].days & BitOf(day)) != 0;
    return std::binary_search(m_outside.begin(), m_outside.end(), day);
}

const std::vector<Holiday>& HolidaySet::Entries() const {
    static const std::vector<Holiday> none;
    if (!m_names) return none;
    Names& n = *m_names;
    std::call_once(n.made, [&n] {
        std::vector<sys_days> removed = n.removed;
        std::sort(removed.begin(), removed.end());
        std::vector<Holiday> raw;
        for (const Holiday& h : AllOfficialHolidays())
            if (!std::binary_search(removed.begin(), removed.end(), h.day)) raw.push_back(h);
        // After the official ones, so that on a shared day their names come first.
        raw.insert(raw.end(), n.added.begin(), n.added.end());
        n.entries = Merged(std::move(raw));
        if (!n.halfDays)
            std::erase_if(n.entries,
                          [](const Holiday& h) { return h.kind == HolidayKind::HalfDay; });
    });
    return n.entries;
}

const Holiday* HolidaySet::Find(sys_days day) const {
    if (!Contains(day)) return nullptr;
    const std::vector<Holiday>& entries = Entries();
    const auto it = std::lower_bound(entries.begin(), entries.end(), day,
                                     [](const Holiday& h, sys_days d) { return h.day < d; });
    return it != entries.end() && it->day == day ? &*it : nullptr;
}

// Inlined into the count and the steps, which call it at each end.
[[gnu::always_inline]] inline long long HolidaySet::CountBefore(sys_days day,
                                                                unsigned counted) const noexcept {
    long long count = 0;
    if (!m_outside.empty()) {
        const auto i =
            std::lower_bound(m_outside.begin(), m_outside.end(), day) - m_outside.begin();
        count = SumCounted(m_outsideBefore[static_cast<std::size_t>(i)], counted);
    }
    // Most of the calendar lies before or after the blocks.
    if (day <= kBlocksFirst || m_blocks.empty()) return count;
    if (day >= kBlocksEnd) return count + SumCounted(m_blocks.back().before, counted);
    const auto offset = static_cast<std::uint64_t>((day - kBlocksFirst).count());
    const Block& block = m_blocks[offset / kBlockDays];
    const std::uint64_t earlier =
        block.days & ((std::uint64_t{1} << offset % kBlockDays) - 1) & (counted * kSundays);
    return count + SumCounted(block.before, counted) + BitCount(earlier);
}

long long HolidaySet::CountIn(sys_days first, sys_days last, WeekdaySet skip) const noexcept {
    if (last <= first) return 0;
    const unsigned counted = skip.CountedBits();
    return CountBefore(last, counted) - CountBefore(first, counted);
}

bool DayFilter::LeavesOut(sys_days day) const noexcept {
    return m_skip.Skips(WeekdayOf(day)) || (m_holidays != nullptr && m_holidays->Contains(day));
}

long long DayFilter::Count(sys_days first, sys_days last) const noexcept {
    const long long weekdays = CountUnskippedDays(first, last, m_skip);
    if (m_holidays == nullptr || last <= first) return weekdays;
    const unsigned counted = m_skip.CountedBits();
    return weekdays -
           (m_holidays->CountBefore(last, counted) - m_holidays->CountBefore(first, counted));
}

// The day reached is the weekday step of count + k days, where k is the
// number of holidays on counted weekdays passed on the way. A trial k that is
// too small passes no more holidays than the answer does, so k climbs from 0
// to the answer's and never beyond; a few rounds settle the official
// holidays. A long run of the user's days is bisected instead.
sys_days DayFilter::Step(sys_days day, long long count, int direction) const noexcept {
    if (count <= 0 || m_skip.SkipsAll()) return day;
    if (m_holidays == nullptr || m_holidays->Empty())
        return StepUnskippedDays(day, count, direction, m_skip);
    const HolidaySet& set = *m_holidays;
    const unsigned counted = m_skip.CountedBits();
    const bool forward = direction >= 0;
    const int dir = forward ? 1 : -1;
    // Holidays on counted weekdays after `day` up to `to`, `to` included.
    const long long here = set.CountBefore(forward ? day + kOneDay : day, counted);
    const auto passed = [&](sys_days to) {
        return forward ? set.CountBefore(to + kOneDay, counted) - here
                       : here - set.CountBefore(to, counted);
    };

    long long k = 0;
    for (int round = 0; round < 4; ++round) {
        const sys_days reached = StepUnskippedDays(day, count + k, dir, m_skip);
        const long long now = passed(reached);
        if (now == k) return reached;
        k = now;
    }
    // The answer lies between the last trial and the step that passes every
    // holiday ahead: the nearest day with `count` kept days up to it.
    const long long ahead = forward ? set.CountBefore(sys_days::max(), counted) - here : here;
    long long lo = dir * (StepUnskippedDays(day, count + k, dir, m_skip) - day).count();
    long long hi = dir * (StepUnskippedDays(day, count + ahead, dir, m_skip) - day).count();
    while (lo < hi) {
        const long long mid = lo + (hi - lo) / 2;
        const sys_days to = day + chr::days{dir * mid};
        const long long weekdays = forward ? CountUnskippedDays(day + kOneDay, to + kOneDay, m_skip)
                                           : CountUnskippedDays(to, day, m_skip);
        if (weekdays - passed(to) >= count)
            hi = mid;
        else
            lo = mid + 1;
    }
    return day + chr::days{dir * lo};
}

}  // namespace dorvanta
