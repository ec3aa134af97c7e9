#include "cli/yearholidays.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "cli/fields.h"
#include "cli/holidaylist.h"
#include "cli/names.h"
#include "cli/run.h"
#include "core/calendar.h"
#include "core/holidays.h"
#include "core/icalendar.h"
#include "files/fault.h"

namespace dorvanta::cli {

namespace {

void Say(int fd, std::string_view message) {
    WriteAll(fd, "dorvanta-cli: " + std::string(message) + "\n");
}

int Usage(int errFd, std::string_view message) {
    Say(errFd, message);
    return kExitBadInput;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A year is written with digits alone. One too large for any type is still a
// year, one whose holidays are not known.
bool ReadYear(std::string_view text, long long& year) {
    if (!AllDigits(text)) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (ec == std::errc::result_out_of_range) year = std::numeric_limits<long long>::max();
    return true;
}

// The DTSTAMP of the file: the time of the run, or SOURCE_DATE_EPOCH when it
// is set, so that a file made again from the same days has the same bytes.
bool ReadStamp(std::int64_t& stamp, std::string& problem) {
    const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
    if (fixed == nullptr) {
        stamp = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
        return true;
    }
    const std::string_view text = fixed;
    // Up to the year 9999, the last one a calendar field can show.
    constexpr std::int64_t kLastStamp = 253402300799;
    if (!AllDigits(text) ||
        std::from_chars(text.data(), text.data() + text.size(), stamp).ec != std::errc{} ||
        stamp > kLastStamp) {
        problem = "SOURCE_DATE_EPOCH: " + Quoted(text) +
                  " 1970'ten bu yana geçen saniyeler değil (en çok " + std::to_string(kLastStamp) +
                  ")";
        return false;
    }
    return true;
}

// Columns are padded by characters, not bytes, so that Turkish letters keep
// them aligned.
void PutPadded(Output& out, std::string_view text, std::size_t width) {
    out.Put(text);
    const auto characters =
        static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
        }));
    for (std::size_t i = characters; i < width; ++i) out.Put(' ');
}

// A name in a column: a tab in a user's name would start a new TSV field.
void PutName(Output& out, std::string_view name) {
    for (const char c : name) out.Put(c == '\t' ? ' ' : c);
}

constexpr std::string_view kWhole = "tam gün";
constexpr std::string_view kHalf = "yarım gün";
// Said of the days the user's list adds.
constexpr std::string_view kOwnMark = "kendi listeniz";

void PutDay(Output& out, Form form, const Holiday& h, bool mine, bool own) {
    const std::chrono::year_month_day ymd{h.day};
    const std::string_view weekday = WeekdayName(WeekdayOf(h.day));
    const bool whole = h.kind == HolidayKind::WholeDay;
    switch (form) {
        case Form::Text:
            out.PutIsoDate(ymd);
            out.Put("  ");
            PutPadded(out, weekday, 9);
            out.Put("  ");
            PutPadded(out, whole ? kWhole : kHalf, 9);
            out.Put("  ");
            PutName(out, h.name);
            if (own) {
                if (!h.name.empty()) out.Put(' ');
                out.Put('(');
                out.Put(kOwnMark);
                out.Put(')');
            }
            break;
        case Form::Tsv:
            out.PutIsoDate(ymd);
            out.Put('\t');
            out.Put(weekday);
            out.Put('\t');
            out.Put(whole ? kWhole : kHalf);
            out.Put('\t');
            PutName(out, h.name);
            if (mine) {
                out.Put('\t');
                if (own) out.Put(kOwnMark);
            }
            break;
        case Form::Json:
            out.Put("{\"date\":\"");
            out.PutIsoDate(ymd);
            out.Put("\",\"weekday\":");
            PutJsonString(out, weekday);
            out.Put(whole ? ",\"kind\":\"whole\",\"name\":" : ",\"kind\":\"half\",\"name\":");
            PutJsonString(out, h.name);
            if (mine) out.Put(own ? ",\"own\":true" : ",\"own\":false");
            out.Put('}');
            break;
    }
    out.Put('\n');
}

}  // namespace

int RunHolidayYears(const Invocation& inv, Output& out, int errFd) {
    const std::vector<std::string_view>& years = inv.operands;
    if (years.empty()) return Usage(errFd, "yıl eksik");
    if (years.size() > 2) return Usage(errFd, "fazla argüman " + Quoted(years[2]));
    long long first = 0, last = 0;
    if (!ReadYear(years[0], first))
        return Usage(errFd, std::string(years.size() == 2 ? "1. yıl: " : "yıl: ") +
                                Quoted(years[0]) + " bir yıl değil");
    last = first;
    if (years.size() == 2) {
        if (!ReadYear(years[1], last))
            return Usage(errFd, "2. yıl: " + Quoted(years[1]) + " bir yıl değil");
        if (last < first)
            return Usage(errFd,
                         "2. yıl " + Quoted(years[1]) + " 1. yıldan " + Quoted(years[0]) + " önce");
    }
    if (first < kFirstHolidayYear || last > kLastHolidayYear) {
        // The window's note, without the program's name, as a refused move's
        // warning.
        WriteAll(errFd, KnownHolidayYearsNote() + "\n");
        return kExitRefused;
    }
    std::int64_t stamp = 0;
    if (std::string problem; inv.settings.ics && !ReadStamp(stamp, problem))
        return Usage(errFd, problem);

    // The same list and the same merging as --holidays --half-days: a day
    // the list adds on an official half day makes it whole.
    UserHolidays user;
    if (inv.settings.mine) {
        HolidayList list = ReadHolidayList();
        if (!list.warning.empty()) Say(errFd, list.warning);
        user = std::move(list.user);
    }
    const HolidaySet set(user, true);
    const std::vector<Holiday>& all = set.Entries();
    const auto before = [](const Holiday& h, std::chrono::sys_days day) { return h.day < day; };
    const auto from =
        std::lower_bound(all.begin(), all.end(), JanFirst(static_cast<int>(first)), before);
    const auto to = std::lower_bound(from, all.end(), JanFirst(static_cast<int>(last) + 1), before);

    if (inv.settings.ics) {
        out.Put(HolidayCalendar({from, to}, stamp));
    } else {
        std::vector<std::chrono::sys_days> own;
        for (const Holiday& h : user.added) own.push_back(h.day);
        std::sort(own.begin(), own.end());
        for (auto h = from; h != to; ++h)
            PutDay(out, inv.settings.form, *h, inv.settings.mine,
                   std::binary_search(own.begin(), own.end(), h->day));
    }
    if (out.Flush()) return kExitOk;
    Say(errFd, std::string("standart çıktıya yazılamadı: ") + files::SystemErrorText(out.Error()));
    return kExitOutput;
}

}  // namespace dorvanta::cli
