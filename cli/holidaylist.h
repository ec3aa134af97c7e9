#pragma once

// The user's holiday list for --holidays and --mine: the window's own
// tatiller.txt, read by the files module as the window reads it, once per
// run, with the command line's warning.

#include <string>

#include "core/holidays.h"

namespace dorvanta::cli {

struct HolidayList {
    UserHolidays user;
    // One line for standard error, empty when there is nothing to say: the
    // first bad line of the list, or why the file could not be read. The
    // results do not depend on it; whatever could be read applies.
    std::string warning;
};

// The list at the path the window reads. A missing file is an empty list,
// as in the window; a file that cannot be read gives an empty list and a
// warning.
HolidayList ReadHolidayList();

}  // namespace dorvanta::cli
