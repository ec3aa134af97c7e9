#pragma once

// Random user holiday lists in every form tatiller.txt takes (names,
// comments, blank lines, CRLF, a byte order mark, removals of official days,
// bad lines), with what their good lines say kept beside the text, and a
// plain lookup of the days --holidays leaves out built straight from the
// official lists of each year.

#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/holidays.h"
#include "expect.h"

namespace clitest {

struct RandomList {
    std::string text;  // the file as written
    // What its good lines say.
    std::set<sys_days> added;
    std::set<sys_days> removed;
    int badLines = 0;
    int firstBadLine = 0;  // 1-based; 0 when there is none
};

// Dates mostly in the years with official holidays, some far outside them;
// removals name official days, so they matter.
inline RandomList MakeRandomList(std::mt19937_64& rng, bool withBadLines) {
    RandomList list;
    std::vector<std::string> lines;
    const auto add = [&](std::string line) { lines.push_back(std::move(line)); };
    if (rng() % 4 == 0) list.text = "\xEF\xBB\xBF";
    std::uniform_int_distribution<long long> nearDay(NumberOf(DayOf(1930, 1, 1)),
                                                     NumberOf(DayOf(2040, 12, 31)));
    std::uniform_int_distribution<long long> anyDay(NumberOf(DayOf(100, 1, 1)),
                                                    NumberOf(DayOf(9999, 12, 31)));
    std::uniform_int_distribution<int> officialYear(dorvanta::kFirstHolidayYear,
                                                    dorvanta::kLastHolidayYear);
    const int entries = static_cast<int>(rng() % 60);
    for (int i = 0; i < entries; ++i) {
        switch (rng() % 8) {
            case 0:
            case 1:
            case 2: {
                const sys_days day = DayOfNumber(rng() % 10 == 0 ? anyDay(rng) : nearDay(rng));
                list.added.insert(day);
                add(Iso(day) + (rng() % 2 ? "  Şirket tatili" : ""));
                break;
            }
            case 3:
            case 4: {
                const std::vector<dorvanta::Holiday> year =
                    dorvanta::OfficialHolidays(officialYear(rng));
                const sys_days day = year[rng() % year.size()].day;
                list.removed.insert(day);
                add("-" + Iso(day) + (rng() % 2 ? " çalışılıyor" : ""));
                break;
            }
            case 5:
                add(rng() % 2 ? "# yorum" : "   ");
                break;
            case 6: {
                const sys_days day = DayOfNumber(nearDay(rng));
                list.added.insert(day);
                add("\t" + Iso(day) + "\t# yalnızca tarih\r");
                break;
            }
            default:
                if (!withBadLines) break;
                // Each is refused whole, whatever its date would have been.
                constexpr const char* kBad[] = {"2023-02-29 yok", "20.03.06",    "2024-1-32",
                                                "2024-04-22x",    "10000-01-01", "bayram"};
                add(kBad[rng() % std::size(kBad)]);
                ++list.badLines;
                if (list.firstBadLine == 0) list.firstBadLine = static_cast<int>(lines.size());
                break;
        }
    }
    for (const std::string& line : lines) list.text += line + "\n";
    return list;
}

// The days --holidays leaves out with this list, built from the official
// lists of each year and the list's own sets rather than the core's set.
class PlainHolidays {
   public:
    PlainHolidays(const RandomList& list, bool halfDays) : m_days(list.added) {
        for (int y = dorvanta::kFirstHolidayYear; y <= dorvanta::kLastHolidayYear; ++y)
            for (const dorvanta::Holiday& h : dorvanta::OfficialHolidays(y))
                if ((halfDays || h.kind == dorvanta::HolidayKind::WholeDay) &&
                    !list.removed.contains(h.day))
                    m_days.insert(h.day);
    }
    bool Contains(sys_days day) const { return m_days.contains(day); }

   private:
    std::set<sys_days> m_days;
};

}  // namespace clitest
