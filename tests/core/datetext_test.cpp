// Dates as people write them: the forms every front end takes, the forms
// only a date field takes, and why a text is no date.
#include "core/datetext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace std::chrono;
using dorvanta::DateForms;
using dorvanta::DateTextStatus;
using dorvanta::ReadDateText;

TEST(DateText, reads_each_form_where_it_is_taken) {
    const struct Row {
        const char* name;
        const char* text;
        DateTextStatus written;  // the command line and the holiday list
        DateTextStatus typed;    // a date field
        year_month_day want;
    } rows[] = {
        {"ISO", "2026-05-20", DateTextStatus::Ok, DateTextStatus::Ok, 2026y / 5 / 20},
        {"ISO with one-digit month and day", "2026-5-2", DateTextStatus::Ok, DateTextStatus::Ok,
         2026y / 5 / 2},
        {"day first", "20.05.2026", DateTextStatus::Ok, DateTextStatus::Ok, 2026y / 5 / 20},
        {"day first, one digit each", "5.3.2026", DateTextStatus::Ok, DateTextStatus::Ok,
         2026y / 3 / 5},
        {"slashes", "20/05/2026", DateTextStatus::NotADate, DateTextStatus::Ok, 2026y / 5 / 20},
        {"month named", "20 Mayıs 2026", DateTextStatus::NotADate, DateTextStatus::Ok,
         2026y / 5 / 20},
        {"month named without Turkish letters", "20 MAYIS 2026", DateTextStatus::NotADate,
         DateTextStatus::Ok, 2026y / 5 / 20},
        {"month named short", "1 Şub 2024", DateTextStatus::NotADate, DateTextStatus::Ok,
         2024y / 2 / 1},
        {"as the field shows it, with the weekday", "20 Mayıs 2026 Çarşamba",
         DateTextStatus::NotADate, DateTextStatus::Ok, 2026y / 5 / 20},
        {"a weekday that is not the date's",
         "20 Mayıs 2026 Cuma",
         DateTextStatus::NotADate,
         DateTextStatus::NotADate,
         {}},
        {"first and last days", "1.1.100", DateTextStatus::Ok, DateTextStatus::Ok, 100y / 1 / 1},
        {"two-digit year", "20.05.26", DateTextStatus::ShortYear, DateTextStatus::ShortYear, {}},
        {"two-digit year of a named month",
         "20 Mayıs 26",
         DateTextStatus::NotADate,
         DateTextStatus::ShortYear,
         {}},
        {"year beyond 9999",
         "1.1.10000",
         DateTextStatus::YearOutOfRange,
         DateTextStatus::YearOutOfRange,
         {}},
        {"month 13",
         "2026-13-01",
         DateTextStatus::MonthOutOfRange,
         DateTextStatus::MonthOutOfRange,
         {}},
        {"30 February", "30.02.2024", DateTextStatus::NoSuchDay, DateTextStatus::NoSuchDay, {}},
        {"29 February of a common year",
         "29 Şubat 2023",
         DateTextStatus::NotADate,
         DateTextStatus::NoSuchDay,
         {}},
        {"mixed separators", "20.05/2026", DateTextStatus::NotADate, DateTextStatus::NotADate, {}},
        {"unknown month", "20 Mayıss 2026", DateTextStatus::NotADate, DateTextStatus::NotADate, {}},
        {"a date cut short", "20.05.", DateTextStatus::NotADate, DateTextStatus::NotADate, {}},
        {"blanks around", " 2026-05-20", DateTextStatus::NotADate, DateTextStatus::NotADate, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const DateForms forms : {DateForms::Written, DateForms::Typed}) {
            year_month_day got{};
            const DateTextStatus want = forms == DateForms::Written ? r.written : r.typed;
            EXPECT_EQ(ReadDateText(r.text, got, forms), want)
                << (forms == DateForms::Written ? "written" : "typed");
            if (want == DateTextStatus::Ok) {
                EXPECT_EQ(got, r.want);
            }
        }
    }
}

// Every day of a 400-year cycle reads back from each form it is written in.
TEST(DateText, every_day_of_a_cycle_reads_back) {
    const std::string months[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                  "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    for (sys_days d = sys_days{2000y / 1 / 1}; d < sys_days{2400y / 1 / 1}; d += days{1}) {
        const year_month_day ymd{d};
        const int y = static_cast<int>(ymd.year());
        const unsigned m = static_cast<unsigned>(ymd.month());
        const unsigned dd = static_cast<unsigned>(ymd.day());
        char iso[16];
        std::snprintf(iso, sizeof iso, "%04d-%02u-%02u", y, m, dd);
        const std::string texts[] = {
            iso, std::to_string(dd) + "." + std::to_string(m) + "." + std::to_string(y),
            std::to_string(dd) + " " + months[m - 1] + " " + std::to_string(y)};
        for (const std::string& text : texts) {
            year_month_day got{};
            ASSERT_EQ(ReadDateText(text, got, DateForms::Typed), DateTextStatus::Ok) << text;
            ASSERT_EQ(got, ymd) << text;
        }
    }
}

}  // namespace
