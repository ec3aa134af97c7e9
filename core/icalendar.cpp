#include "core/icalendar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "core/calendar.h"
#include "core/istanbul_zone.h"

namespace dorvanta {

namespace {

namespace chr = std::chrono;

constexpr std::string_view kZone = "Europe/Istanbul";
// A content line longer than this many octets goes on in a continuation
// line, which starts with a space.
constexpr std::size_t kLineOctets = 75;
constexpr std::int64_t kDaySeconds = 86400;

// Appends one content line with its CRLF, folded where it is too long. A
// fold never falls inside a UTF-8 character: calendar programs that decode
// each physical line would otherwise show broken letters in Turkish names.
void PutLine(std::string& out, std::string_view line) {
    std::size_t room = kLineOctets;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0u) == 0x80u) --cut;
        if (cut == 0) cut = room;  // no character starts here: not UTF-8 anyway
        out.append(line.substr(0, cut)).append("\r\n ");
        line.remove_prefix(cut);
        room = kLineOctets - 1;
    }
    out.append(line).append("\r\n");
}

// A TEXT value: the separators and the backslash escaped, a line break as
// \n, other control characters (which the format does not allow) left out.
std::string Text(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == ';' || c == ',') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n' || (c == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))) {
            out.append("\\n");
        } else if ((u >= 0x20 && u != 0x7F) || c == '\t') {
            out.push_back(c);
        }
    }
    return out;
}

// YYYYMMDD.
std::string Date(chr::sys_days day) {
    const chr::year_month_day ymd{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

// YYYYMMDDThhmmss of a count of seconds since 1970, without a zone.
std::string DateTime(std::int64_t seconds) {
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - (kDaySeconds - 1)) / kDaySeconds;
    const std::int64_t rest = seconds - days * kDaySeconds;
    char text[24];
    std::snprintf(text, sizeof text, "%sT%02d%02d%02d",
                  Date(chr::sys_days{chr::days{days}}).c_str(), static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return text;
}

// +hhmm of an offset in minutes.
std::string Offset(int minutes) {
    char text[16];
    const int size = minutes < 0 ? -minutes : minutes;
    std::snprintf(text, sizeof text, "%c%02d%02d", minutes < 0 ? '-' : '+', size / 60, size % 60);
    return text;
}

std::int64_t MidnightUtc(chr::sys_days day) { return day.time_since_epoch().count() * kDaySeconds; }

// Europe/Istanbul as the events between the days `first` and `last`
// need it: the observance in force before the first event and every change
// up to the last, each with the local time of its onset on the old clock.
// Importers that know the zone by its name use their own rules; the others
// get the same hours from these.
void PutZone(std::string& out, chr::sys_days first, chr::sys_days last) {
    using istanbul::kClockChanges;
    const auto at = [](std::int64_t t) {
        return std::upper_bound(
            std::begin(kClockChanges), std::end(kClockChanges), t,
            [](std::int64_t v, const istanbul::ClockChange& c) { return v < c.utc; });
    };
    // A day either side covers any offset the zone had.
    auto from = at(MidnightUtc(first) - kDaySeconds);
    if (from != std::begin(kClockChanges)) --from;
    const auto to = at(MidnightUtc(last + chr::days{1}) + kDaySeconds);

    PutLine(out, "BEGIN:VTIMEZONE");
    PutLine(out, std::string("TZID:").append(kZone));
    for (auto c = from; c != to; ++c) {
        const int before =
            c == std::begin(kClockChanges) ? istanbul::kOffsetBeforeFirstChange : (c - 1)->offset;
        const std::string_view kind = c->daylight ? "DAYLIGHT" : "STANDARD";
        PutLine(out, std::string("BEGIN:").append(kind));
        PutLine(out, "DTSTART:" + DateTime(c->utc + before * 60));
        PutLine(out, "TZOFFSETFROM:" + Offset(before));
        PutLine(out, "TZOFFSETTO:" + Offset(c->offset));
        PutLine(out, std::string("TZNAME:").append(c->abbreviation));
        PutLine(out, std::string("END:").append(kind));
    }
    PutLine(out, "END:VTIMEZONE");
}

}  // namespace

std::string HolidayCalendar(std::span<const Holiday> holidays, std::int64_t stamp) {
    std::string out;
    PutLine(out, "BEGIN:VCALENDAR");
    PutLine(out, "VERSION:2.0");
    PutLine(out, "PRODID:-//Dorvanta//Tatiller//TR");
    PutLine(out, "CALSCALE:GREGORIAN");

    chr::sys_days firstHalf{}, lastHalf{};
    bool anyHalf = false;
    for (const Holiday& h : holidays) {
        if (h.kind != HolidayKind::HalfDay) continue;
        firstHalf = anyHalf ? std::min(firstHalf, h.day) : h.day;
        lastHalf = anyHalf ? std::max(lastHalf, h.day) : h.day;
        anyHalf = true;
    }
    if (anyHalf) PutZone(out, firstHalf, lastHalf);

    const std::string dtstamp = "DTSTAMP:" + DateTime(stamp) + "Z";
    const std::string zoned = std::string(";TZID=").append(kZone).append(":");
    for (const Holiday& h : holidays) {
        const bool whole = h.kind == HolidayKind::WholeDay;
        const std::string day = Date(h.day), next = Date(h.day + chr::days{1});
        PutLine(out, "BEGIN:VEVENT");
        PutLine(out, "UID:" + day + (whole ? "-tam" : "-yarim") + "@dorvanta");
        PutLine(out, dtstamp);
        if (whole) {
            PutLine(out, "DTSTART;VALUE=DATE:" + day);
            PutLine(out, "DTEND;VALUE=DATE:" + next);
        } else {
            // The afternoon off: from 13:00 to the end of the day.
            PutLine(out, "DTSTART" + zoned + day + "T130000");
            PutLine(out, "DTEND" + zoned + next + "T000000");
        }
        const std::string name = Text(h.name);
        PutLine(out, "SUMMARY:" + (name.empty() ? std::string("Tatil") : name));
        // A holiday does not make its day busy.
        PutLine(out, "TRANSP:TRANSPARENT");
        PutLine(out, "END:VEVENT");
    }
    PutLine(out, "END:VCALENDAR");
    return out;
}

}  // namespace dorvanta
