#pragma once

// Dates as people write them, read in one place for the command line, the
// holiday list and the window's date fields, so that a form one of them
// takes is never refused by another: "2006-03-20" (ISO 8601) and the
// Turkish day.month.year "20.03.2006" or "20.3.2006"; a date field also
// takes "20/03/2006" and "20 Mart 2006" (the month named in full or short,
// in any case, with or without the Turkish letters, and the weekday after
// it as the field shows it). A year needs all its digits: "20.03.06" names
// no century, and guessing one would be a silent wrong answer.

#include <array>
#include <chrono>
#include <cstddef>
#include <string_view>

namespace dorvanta {

enum class DateTextStatus { Ok, NotADate, ShortYear, YearOutOfRange, MonthOutOfRange, NoSuchDay };

enum class DateForms {
    Written,  // ISO and day.month.year: the command line and the holiday list
    Typed,    // those, day/month/year and month names: a date field
};

// Reads the whole of `text` (no blanks around it) as a date of the years
// the calendars hold (100 to 9999); `out` is set only when it is one.
DateTextStatus ReadDateText(std::string_view text, std::chrono::year_month_day& out,
                            DateForms forms = DateForms::Written) noexcept;

// The numbers the text names, also when they name no day, for a message
// that says why (the two centuries of a short year, the days of a month).
struct DateTextFields {
    long long year = 0, month = 0, day = 0;
};
DateTextStatus ReadDateText(std::string_view text, DateTextFields& fields,
                            DateForms forms = DateForms::Written) noexcept;

// A word folded for matching names the way people type them: ASCII in
// lower case, the Turkish letters (also in decomposed form, as some
// systems paste them) as their ASCII base, so that "Salı", "SALI" and
// "sali" are one word. A word longer than the buffer matches nothing.
struct FoldedWord {
    std::array<char, 24> text{};
    std::size_t size = 0;
    bool overflow = false;
    std::string_view view() const noexcept { return {text.data(), size}; }
};
FoldedWord FoldWord(std::string_view word) noexcept;

}  // namespace dorvanta
