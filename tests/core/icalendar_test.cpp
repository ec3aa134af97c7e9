// The iCalendar file of a list of holidays: its exact bytes for small lists,
// text escaping, line folding with Turkish letters, stable UIDs, and the
// Istanbul time zone it writes checked against the system's tz database.
#include "core/icalendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.h"
#include "core/holidays.h"
#include "core/istanbul_zone.h"

namespace {

using namespace dorvanta;
namespace chr = std::chrono;

using chr::sys_days;

constexpr sys_days Day(int y, unsigned m, unsigned d) { return sys_days{chr::year{y} / m / d}; }

Holiday Whole(sys_days day, std::string name) {
    return {day, HolidayKind::WholeDay, std::move(name)};
}
Holiday Half(sys_days day, std::string name) {
    return {day, HolidayKind::HalfDay, std::move(name)};
}

// The physical lines, each without its CRLF; a line ending in a bare LF or
// without an end is kept with it, so that it shows in a failure.
std::vector<std::string> PhysicalLines(std::string_view file) {
    std::vector<std::string> lines;
    while (!file.empty()) {
        const std::size_t end = file.find("\r\n");
        if (end == std::string_view::npos) {
            lines.emplace_back(file);
            break;
        }
        lines.emplace_back(file.substr(0, end));
        file.remove_prefix(end + 2);
    }
    return lines;
}

// The content lines: a physical line that starts with a space continues the
// one before.
std::vector<std::string> ContentLines(std::string_view file) {
    std::vector<std::string> lines;
    for (const std::string& line : PhysicalLines(file)) {
        if (line.starts_with(' ') && !lines.empty())
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ValuesOf(std::string_view file, std::string_view name) {
    std::vector<std::string> values;
    for (const std::string& line : ContentLines(file))
        if (line.starts_with(name) && line.size() > name.size() &&
            (line[name.size()] == ':' || line[name.size()] == ';'))
            values.push_back(line.substr(line.find(':') + 1));
    return values;
}

// Whether a run of bytes is whole UTF-8 characters: a fold that cut a
// character leaves a broken end on one line and a broken start on the next.
bool IsWholeUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 0;
        if (length == 0 || s.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0u) != 0x80u) return false;
        i += length;
    }
    return true;
}

TEST(HolidayCalendar, whole_days_are_all_day_events_ending_the_next_day) {
    // The second crosses into the next year; no half day, so no time zone.
    const std::vector<Holiday> days = {Whole(Day(1999, 10, 29), "Cumhuriyet Bayramı"),
                                       Whole(Day(1999, 12, 31), "Yılbaşı ek tatili")};
    EXPECT_EQ(HolidayCalendar(days, 1735689600),
              "BEGIN:VCALENDAR\r\n"
              "VERSION:2.0\r\n"
              "PRODID:-//Dorvanta//Tatiller//TR\r\n"
              "CALSCALE:GREGORIAN\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:19991029-tam@dorvanta\r\n"
              "DTSTAMP:20250101T000000Z\r\n"
              "DTSTART;VALUE=DATE:19991029\r\n"
              "DTEND;VALUE=DATE:19991030\r\n"
              "SUMMARY:Cumhuriyet Bayramı\r\n"
              "TRANSP:TRANSPARENT\r\n"
              "END:VEVENT\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:19991231-tam@dorvanta\r\n"
              "DTSTAMP:20250101T000000Z\r\n"
              "DTSTART;VALUE=DATE:19991231\r\n"
              "DTEND;VALUE=DATE:20000101\r\n"
              "SUMMARY:Yılbaşı ek tatili\r\n"
              "TRANSP:TRANSPARENT\r\n"
              "END:VEVENT\r\n"
              "END:VCALENDAR\r\n");
}

TEST(HolidayCalendar, half_day_is_the_afternoon_in_istanbul) {
    // Since September 2016 Istanbul keeps +03 all year: one observance.
    const std::vector<Holiday> days = {Half(Day(2024, 10, 28), "Cumhuriyet Bayramı arifesi")};
    EXPECT_EQ(HolidayCalendar(days, 0),
              "BEGIN:VCALENDAR\r\n"
              "VERSION:2.0\r\n"
              "PRODID:-//Dorvanta//Tatiller//TR\r\n"
              "CALSCALE:GREGORIAN\r\n"
              "BEGIN:VTIMEZONE\r\n"
              "TZID:Europe/Istanbul\r\n"
              "BEGIN:STANDARD\r\n"
              "DTSTART:20160907T000000\r\n"
              "TZOFFSETFROM:+0300\r\n"
              "TZOFFSETTO:+0300\r\n"
              "TZNAME:+03\r\n"
              "END:STANDARD\r\n"
              "END:VTIMEZONE\r\n"
              "BEGIN:VEVENT\r\n"
              "UID:20241028-yarim@dorvanta\r\n"
              "DTSTAMP:19700101T000000Z\r\n"
              "DTSTART;TZID=Europe/Istanbul:20241028T130000\r\n"
              "DTEND;TZID=Europe/Istanbul:20241029T000000\r\n"
              "SUMMARY:Cumhuriyet Bayramı arifesi\r\n"
              "TRANSP:TRANSPARENT\r\n"
              "END:VEVENT\r\n"
              "END:VCALENDAR\r\n");
}

TEST(HolidayCalendar, stamp_is_utc) {
    struct Row {
        const char* name;
        std::int64_t stamp;
        const char* dtstamp;
    };
    const Row rows[] = {
        {"the last second of 2024", 1735689599, "20241231T235959Z"},
        {"a leap day", 951782400 + 3723, "20000229T010203Z"},
        {"before 1970", -1, "19691231T235959Z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ValuesOf(HolidayCalendar(std::vector<Holiday>{Whole(Day(2024, 1, 1), "Yılbaşı")},
                                           row.stamp),
                           "DTSTAMP"),
                  std::vector<std::string>{row.dtstamp});
    }
}

TEST(HolidayCalendar, names_are_escaped_text) {
    struct Row {
        const char* name;
        std::string holiday;
        const char* summary;
    };
    const Row rows[] = {
        // The core joins the names of one day with ", ".
        {"comma", "Cumhuriyet Bayramı, Ramazan Bayramı 1. gün",
         "Cumhuriyet Bayramı\\, Ramazan Bayramı 1. gün"},
        {"semicolon", "Köprü; şirket", "Köprü\\; şirket"},
        {"backslash", "C:\\tatil\\n", "C:\\\\tatil\\\\n"},
        {"colon and quotes stay", "Saat: \"13:00\"", "Saat: \"13:00\""},
        {"line breaks", "bir\nsatır\r\niki\rüç", "bir\\nsatır\\niki\\nüç"},
        {"other control characters go, a tab stays", "a\x01\x7f\tb", "a\tb"},
        {"a day without a name", "", "Tatil"},
        {"nothing but control characters", "\x02\x03", "Tatil"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file =
            HolidayCalendar(std::vector<Holiday>{Whole(Day(2024, 4, 22), row.holiday)}, 0);
        EXPECT_EQ(ValuesOf(file, "SUMMARY"), std::vector<std::string>{row.summary});
        // Only the summary's own escapes: no raw break splits the line.
        EXPECT_EQ(ContentLines(file).size(), 13u);
    }
}

TEST(HolidayCalendar, long_names_fold_at_75_octets_between_characters) {
    // Two-, three- and four-byte characters; each prefix moves them across
    // the fold points, so that some fall right on one.
    const std::string name =
        "Şirketin çalışanlarına özel güz şenliği: İğdır Muğla Çanakkale Şırnak Ödemiş ve "
        "Üsküdar şubeleri… 🎉 ğüşıöç ĞÜŞİÖÇ";
    bool shortened = false;
    for (int shift = 0; shift < 4; ++shift) {
        const std::string holiday = std::string(static_cast<std::size_t>(shift), 'x') + name;
        SCOPED_TRACE(holiday);
        const std::string file =
            HolidayCalendar(std::vector<Holiday>{Whole(Day(2024, 4, 22), holiday)}, 0);
        // Every line ends in CRLF: no LF stands alone.
        ASSERT_TRUE(file.ends_with("\r\n"));
        std::size_t lf = 0, crlf = 0;
        for (std::size_t i = 0; i < file.size(); ++i)
            if (file[i] == '\n') ++lf, crlf += i > 0 && file[i - 1] == '\r';
        EXPECT_EQ(lf, crlf);

        const std::vector<std::string> lines = PhysicalLines(file);
        std::size_t continuations = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 75u) << lines[i];
            EXPECT_TRUE(IsWholeUtf8(lines[i])) << lines[i];
            if (!lines[i].starts_with(' ')) continue;
            ++continuations;
            // A fold moves on only what did not fit: at most the three bytes
            // of a character that would have been cut.
            EXPECT_GE(lines[i - 1].size(), 72u) << lines[i - 1];
            shortened = shortened || lines[i - 1].size() < 75;
        }
        EXPECT_GE(continuations, 2u);
        EXPECT_EQ(ValuesOf(file, "SUMMARY"), std::vector<std::string>{holiday});
    }
    // At least one shift put a character across a fold point.
    EXPECT_TRUE(shortened);
}

TEST(HolidayCalendar, uid_depends_on_date_and_kind_alone) {
    const sys_days day = Day(2024, 4, 9);
    const std::string alone =
        HolidayCalendar(std::vector<Holiday>{Half(day, "Ramazan Bayramı arifesi")}, 0);
    const std::string among = HolidayCalendar(
        std::vector<Holiday>{Whole(Day(2024, 1, 1), "Yılbaşı"), Half(day, "başka bir ad")}, 99);
    EXPECT_EQ(ValuesOf(alone, "UID"), std::vector<std::string>{"20240409-yarim@dorvanta"});
    EXPECT_EQ(ValuesOf(among, "UID"),
              (std::vector<std::string>{"20240101-tam@dorvanta", "20240409-yarim@dorvanta"}));
    // The same date as a whole day is another event.
    EXPECT_EQ(ValuesOf(HolidayCalendar(std::vector<Holiday>{Whole(day, "Köprü")}, 0), "UID"),
              std::vector<std::string>{"20240409-tam@dorvanta"});

    // Every official holiday gets its own.
    std::vector<Holiday> all;
    for (int y = kFirstHolidayYear; y <= kLastHolidayYear; ++y)
        for (Holiday& h : OfficialHolidays(y)) all.push_back(std::move(h));
    const std::vector<std::string> uids = ValuesOf(HolidayCalendar(all, 0), "UID");
    ASSERT_EQ(uids.size(), all.size());
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
}

// --- The time zone, against the system's tz database ---

class IstanbulTime : public ::testing::Test {
   protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(setenv("TZ", "Europe/Istanbul", 1), 0);
        tzset();
    }

    // The system's offset from UTC in minutes at an instant.
    static int SystemOffset(std::int64_t utc) {
        const std::time_t t = static_cast<std::time_t>(utc);
        std::tm local{};
        localtime_r(&t, &local);
        return static_cast<int>(local.tm_gmtoff / 60);
    }

    // The instant of a local wall-clock time by the system's rules.
    static std::int64_t SystemInstant(sys_days day, int hour) {
        const chr::year_month_day ymd{day};
        std::tm local{};
        local.tm_year = static_cast<int>(ymd.year()) - 1900;
        local.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
        local.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
        local.tm_hour = hour;
        local.tm_isdst = -1;
        return std::mktime(&local);
    }
};

// Seconds since 1970 of a YYYYMMDDThhmmss value read as UTC.
std::int64_t Seconds(const std::string& v) {
    const auto n = [&](std::size_t at, std::size_t size) { return std::stoi(v.substr(at, size)); };
    const sys_days day{chr::year{n(0, 4)} / static_cast<unsigned>(n(4, 2)) /
                       static_cast<unsigned>(n(6, 2))};
    return (day - Day(1970, 1, 1)).count() * 86400 + n(9, 2) * 3600 + n(11, 2) * 60 + n(13, 2);
}

int Minutes(const std::string& offset) {
    const int size = std::stoi(offset.substr(1, 2)) * 60 + std::stoi(offset.substr(3, 2));
    return offset[0] == '-' ? -size : size;
}

TEST_F(IstanbulTime, clock_changes_agree_with_the_system) {
    const auto& changes = istanbul::kClockChanges;
    int before = istanbul::kOffsetBeforeFirstChange;
    for (const istanbul::ClockChange& c : changes) {
        SCOPED_TRACE(c.utc);
        EXPECT_EQ(SystemOffset(c.utc - 1), before);
        EXPECT_EQ(SystemOffset(c.utc), c.offset);
        before = c.offset;
    }
    // No change missing: every day of the holiday years, at noon, has the
    // offset of the last change before it.
    std::size_t next = 0;
    for (sys_days day = Day(kFirstHolidayYear, 1, 1); day <= Day(kLastHolidayYear, 12, 31);
         day += chr::days{1}) {
        const std::int64_t noon = (day - Day(1970, 1, 1)).count() * 86400 + 12 * 3600;
        while (next < std::size(changes) && changes[next].utc <= noon) ++next;
        ASSERT_GT(next, 0u);
        ASSERT_EQ(changes[next - 1].offset, SystemOffset(noon)) << noon;
    }
}

// What an importer without its own rules reads: the observance with the
// latest onset at or before the event gives its offset.
TEST_F(IstanbulTime, half_days_start_at_13_hours_on_the_clock_of_their_year) {
    const auto check = [](const std::vector<Holiday>& days) {
        const std::string file = HolidayCalendar(days, 0);
        // The observances come first, then one DTSTART an event.
        const std::vector<std::string> starts = ValuesOf(file, "DTSTART");
        const std::vector<std::string> from = ValuesOf(file, "TZOFFSETFROM");
        const std::vector<std::string> to = ValuesOf(file, "TZOFFSETTO");
        ASSERT_EQ(from.size(), to.size());
        ASSERT_EQ(starts.size(), from.size() + days.size());
        struct Observance {
            std::int64_t onset;  // UTC: the local onset is on the clock before it
            int offset;
        };
        std::vector<Observance> zone;
        for (std::size_t i = 0; i < from.size(); ++i) {
            zone.push_back({Seconds(starts[i]) - Minutes(from[i]) * 60, Minutes(to[i])});
            // Each onset is the instant the clocks changed.
            EXPECT_EQ(SystemOffset(zone.back().onset - 1), Minutes(from[i])) << starts[i];
            EXPECT_EQ(SystemOffset(zone.back().onset), Minutes(to[i])) << starts[i];
        }
        for (std::size_t i = 0; i < days.size(); ++i) {
            const Holiday& h = days[i];
            if (h.kind != HolidayKind::HalfDay) continue;
            SCOPED_TRACE(h.name + " " + starts[from.size() + i]);
            const chr::year_month_day ymd{h.day};
            char local[24];
            std::snprintf(local, sizeof local, "%04d%02u%02uT130000", static_cast<int>(ymd.year()),
                          static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
            EXPECT_EQ(starts[from.size() + i], local);
            const std::int64_t instant = SystemInstant(h.day, 13);
            const Observance* in = nullptr;
            for (const Observance& o : zone)
                if (o.onset <= instant) in = &o;
            ASSERT_NE(in, nullptr);
            EXPECT_EQ(in->offset, SystemOffset(instant));
        }
    };
    std::vector<Holiday> all;
    for (int y = kFirstHolidayYear; y <= kLastHolidayYear; ++y) {
        SCOPED_TRACE(y);
        const std::vector<Holiday> year = OfficialHolidays(y);
        check(year);
        all.insert(all.end(), year.begin(), year.end());
    }
    check(all);
}

}  // namespace
