#pragma once

// Reading the words a user types: dates, amounts, step units and weekday
// lists. The readers return a status instead of a message so that a stream
// of good lines builds no strings; Describe* words the message for a bad one.

#include <chrono>
#include <string>
#include <string_view>

#include "core/datetext.h"
#include "core/stepping.h"
#include "core/weekdays.h"

namespace dorvanta::cli {

using DateStatus = DateTextStatus;

struct Date {
    std::chrono::year_month_day ymd;
    std::chrono::sys_days day{};  // the same day, as the core takes it
};

// "2006-03-20" (ISO 8601) or "20.03.2006" (Turkish day.month.year); month
// and day may have one digit; "today" or "bugün" is the local date today.
DateStatus ReadDate(std::string_view text, Date& out) noexcept;

// The local calendar date now.
std::chrono::year_month_day Today() noexcept;

enum class AmountStatus { Ok, NotANumber, TooLarge };

// A whole number with an optional sign that fits 32 bits, as the window's
// step field takes it.
AmountStatus ReadAmount(std::string_view text, int& out) noexcept;

// day/gün, week/hafta, month/ay, year/yıl (and English plurals) as the
// window's unit buttons number them; false for anything else.
bool ReadUnit(std::string_view text, StepUnit& unit) noexcept;

// Comma-separated weekday names, Turkish or English, full or three letters
// ("cmt,paz", "sat,sun"): the days to skip. On failure `bad` is the word
// that was not understood.
bool ReadWeekdays(std::string_view text, WeekdaySet& out, std::string_view& bad) noexcept;

// The window's presets, which name the days that are counted:
// isgunleri/workdays (Monday to Friday), haftasonu/weekend (Saturday and
// Sunday), hepsi/all (every day). `skipped` receives the days left out.
bool ReadCountPreset(std::string_view text, WeekdaySet& skipped) noexcept;

// Whether a typed word is `word` (lower-case ASCII) in any case, with or
// without the Turkish letters: "İYUK" and "iyuk" are both "iyuk".
bool IsWord(std::string_view text, std::string_view word) noexcept;

// One-line messages for the statuses above; `text` is what the user typed.
std::string DescribeDate(DateStatus status, std::string_view text);
std::string DescribeAmount(AmountStatus status, std::string_view text);
std::string DescribeUnit(std::string_view text);
std::string DescribeWeekday(std::string_view word);
std::string DescribeCountPreset(std::string_view text);

// The English name of a unit for output ("day", "week", ...).
std::string_view UnitName(StepUnit unit) noexcept;

// User text quoted for a one-line message: control characters, other
// characters that print nothing and bytes that are not UTF-8 shown as \xHH,
// a backslash as \\, and a long text cut short.
std::string Quoted(std::string_view text);

}  // namespace dorvanta::cli
