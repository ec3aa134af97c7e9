// Arbitrary bytes as the user's holiday list tatiller.txt: decoded line by
// line and read as the window and the command line read it, made into the
// set of days a filter leaves out, then the filter's count and day steps
// checked against a plain walk, one day at a time, over the set's days. The
// skipped weekdays, the half days and the days looked at come from a hash
// of the input, so that a real list in the corpus stays a real list.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/holidays.h"
#include "files/holidaylist.h"
#include "files/text.h"
#include "fuzz_check.h"

namespace {

namespace chr = std::chrono;

// Day numbers as the program counts them, 0 on 30 December 1899, from the
// standard library's calendar.
long long DayNo(chr::year_month_day ymd) {
    return (chr::sys_days{ymd} - chr::sys_days{chr::year{1899} / 12 / 30}).count();
}

// The core's day of a day number, and back.
chr::sys_days Core(long long n) { return chr::sys_days{chr::year{1899} / 12 / 30} + chr::days{n}; }
long long No(chr::sys_days day) { return (day - chr::sys_days{chr::year{1899} / 12 / 30}).count(); }

// 30 December 1899 was a Saturday; weekday by c_encoding, 0 Sunday.
unsigned WeekdayOf(long long day) { return static_cast<unsigned>(((day + 6) % 7 + 7) % 7); }

std::uint64_t Hash(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// Takes `bits` bits off the hash, which mixes again when it runs low.
struct Bits {
    std::uint64_t h;
    int left = 64;
    unsigned Take(int bits) {
        if (left < bits) {
            h = h * 6364136223846793005ull + 1442695040888963407ull;
            left = 64;
        }
        const auto v = static_cast<unsigned>(h & ((1ull << bits) - 1));
        h >>= bits;
        left -= bits;
        return v;
    }
};

// The official days of every known year, sorted, with or without the half days.
const std::vector<long long>& OfficialDays(bool halfDays) {
    static const auto make = [](bool half) {
        std::vector<long long> days;
        for (int y = dorvanta::kFirstHolidayYear; y <= dorvanta::kLastHolidayYear; ++y)
            for (const dorvanta::Holiday& h : dorvanta::OfficialHolidays(y))
                if (half || h.kind == dorvanta::HolidayKind::WholeDay) days.push_back(No(h.day));
        std::sort(days.begin(), days.end());
        return days;
    };
    static const std::vector<long long> whole = make(false), withHalf = make(true);
    return halfDays ? withHalf : whole;
}

// The filter walked one day at a time over a sorted list of days.
struct Walk {
    unsigned skipMask;  // bit n: weekday with c_encoding n
    const std::vector<long long>& days;

    bool Kept(long long n) const {
        return !(skipMask >> WeekdayOf(n) & 1u) && !std::binary_search(days.begin(), days.end(), n);
    }
    long long Count(long long first, long long last) const {
        long long count = 0;
        for (long long n = first; n < last; ++n) count += Kept(n) ? 1 : 0;
        return count;
    }
    long long HolidaysIn(long long first, long long last) const {
        long long count = 0;
        for (long long n = first; n < last; ++n)
            if (!(skipMask >> WeekdayOf(n) & 1u) && std::binary_search(days.begin(), days.end(), n))
                ++count;
        return count;
    }
    long long Step(long long from, long long count, int direction) const {
        if (count <= 0 || skipMask == 0x7f) return from;
        long long n = from;
        while (count > 0) {
            n += direction;
            if (Kept(n)) --count;
        }
        return n;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const dorvanta::files::HolidayList read = dorvanta::files::ParseHolidayList(text);
    const dorvanta::UserHolidays& list = read.days;

    // Bad lines are named by their number, in order, each with a reason.
    const long long lines = std::count(text.begin(), text.end(), '\n') + 1;
    int previous = 0;
    for (const dorvanta::files::HolidayLineError& e : read.errors) {
        FUZZ_CHECK(e.line > previous && e.line <= lines && !e.fault.empty());
        previous = e.line;
    }
    // A line the text cannot hold is a bad line.
    for (const int line : read.unshown)
        FUZZ_CHECK(std::any_of(read.errors.begin(), read.errors.end(),
                               [line](const auto& e) { return e.line == line; }));
    // The editor's text is UTF-8 with a line for every line of the file
    // (a list known as UTF-16 is not read at all), and nothing that prints
    // nothing reaches it or a name that the outputs carry.
    const std::string_view shown = read.text;
    FUZZ_CHECK(dorvanta::files::IsUtf8(shown));
    if (read.state == dorvanta::files::HolidayList::State::read) {
        const std::string_view body = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
        FUZZ_CHECK(std::count(shown.begin(), shown.end(), '\n') ==
                   std::count(body.begin(), body.end(), '\n'));
    }
    for (std::size_t at = 0; at <= shown.size();) {
        const std::size_t end = std::min(shown.find('\n', at), shown.size());
        FUZZ_CHECK(!dorvanta::files::FirstHiddenCharacter(shown.substr(at, end - at)));
        at = end + 1;
    }
    for (const dorvanta::Holiday& h : list.added)
        FUZZ_CHECK(dorvanta::files::IsUtf8(h.name) &&
                   !dorvanta::files::FirstHiddenCharacter(h.name));
    const long long firstUserDay = DayNo(chr::year{dorvanta::kFirstUserHolidayYear} / 1 / 1);
    const long long lastUserDay = DayNo(chr::year{dorvanta::kLastUserHolidayYear} / 12 / 31);
    for (const dorvanta::Holiday& h : list.added) {
        FUZZ_CHECK(No(h.day) >= firstUserDay && No(h.day) <= lastUserDay);
        FUZZ_CHECK(h.kind == dorvanta::HolidayKind::WholeDay);
    }
    for (const chr::sys_days day : list.removed)
        FUZZ_CHECK(No(day) >= firstUserDay && No(day) <= lastUserDay);

    Bits bits{Hash(data, size)};
    const bool halfDays = bits.Take(1) != 0;
    const unsigned skipMask = bits.Take(7);
    dorvanta::WeekdaySet skip;
    for (unsigned wd = 0; wd < 7; ++wd)
        if (skipMask >> wd & 1u) skip.Set(chr::weekday{wd}, true);

    const dorvanta::HolidaySet set(list, halfDays);
    // The set holds the official days less the removed ones, plus the
    // list's own, which no removal takes away.
    std::vector<long long> removed, added;
    for (const chr::sys_days day : list.removed) removed.push_back(No(day));
    for (const dorvanta::Holiday& h : list.added) added.push_back(No(h.day));
    std::sort(removed.begin(), removed.end());
    std::sort(added.begin(), added.end());
    added.erase(std::unique(added.begin(), added.end()), added.end());
    std::vector<long long> kept;
    std::set_difference(OfficialDays(halfDays).begin(), OfficialDays(halfDays).end(),
                        removed.begin(), removed.end(), std::back_inserter(kept));
    std::vector<long long> want;
    std::set_union(kept.begin(), kept.end(), added.begin(), added.end(), std::back_inserter(want));
    FUZZ_CHECK(set.Empty() == want.empty());
    // The list of entries with their names is put together apart from the
    // days the count uses, and costs a hundred times more: one input in
    // thirty-two checks it whole, which leaves most of a campaign's time to
    // the parser and the counts.
    if (bits.Take(5) == 0) {
        std::vector<long long> got;
        for (const dorvanta::Holiday& h : set.Entries()) got.push_back(No(h.day));
        FUZZ_CHECK(got == want);
        for (const dorvanta::Holiday& h : list.added) {
            const dorvanta::Holiday* entry = set.Find(h.day);
            FUZZ_CHECK(entry != nullptr && entry->kind == dorvanta::HolidayKind::WholeDay);
            FUZZ_CHECK(entry->name.find(h.name) != std::string::npos);
        }
    }

    // Where to look: around the list's own days and somewhere in the years
    // the official holidays are known.
    std::vector<long long> starts;
    for (std::size_t i = 0; i < added.size() && i < 3; ++i)
        starts.push_back(added[bits.Take(16) % added.size()]);
    for (std::size_t i = 0; i < removed.size() && i < 2; ++i)
        starts.push_back(removed[bits.Take(16) % removed.size()]);
    const long long known = DayNo(chr::year{dorvanta::kFirstHolidayYear - 2} / 1 / 1);
    starts.push_back(known + bits.Take(16) % 36000);

    const Walk walk{skipMask, want};
    const dorvanta::DayFilter filter(skip, &set);
    for (long long start : starts) {
        const long long other = start + static_cast<long long>(bits.Take(10)) - 400;
        const long long first = std::min(start, other), last = std::max(start, other);
        FUZZ_CHECK(filter.Count(Core(first), Core(last)) == walk.Count(first, last));
        FUZZ_CHECK(filter.Count(Core(last), Core(first)) == 0);
        FUZZ_CHECK(set.CountIn(Core(first), Core(last), skip) == walk.HolidaysIn(first, last));
        FUZZ_CHECK(set.Contains(Core(start)) ==
                   std::binary_search(want.begin(), want.end(), start));
        FUZZ_CHECK(set.Contains(Core(other)) ==
                   std::binary_search(want.begin(), want.end(), other));
        FUZZ_CHECK(filter.LeavesOut(Core(start)) == !walk.Kept(start));
        const long long count = bits.Take(6);
        for (int direction : {+1, -1}) {
            const long long reached = No(filter.Step(Core(start), count, direction));
            FUZZ_CHECK(reached == walk.Step(start, count, direction));
            if (count > 0 && skipMask != 0x7f) FUZZ_CHECK(!filter.LeavesOut(Core(reached)));
        }
    }
    return 0;
}
