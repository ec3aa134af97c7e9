#pragma once

// The user's holiday list for --holidays: the same tatiller.txt the window
// reads, found the same way, read once per run.

#include <string>

#include "core/holidays.h"

namespace dorvanta::cli {

// $XDG_CONFIG_HOME/dorvanta/tatiller.txt, or under $HOME/.config when
// XDG_CONFIG_HOME is unset or empty.
std::string HolidayListPath();

struct HolidayList {
    UserHolidays user;
    // One line for standard error, empty when there is nothing to say: the
    // first bad line of the list, or why the file could not be read. The
    // results do not depend on it; whatever could be read applies.
    std::string warning;
};

// A missing file is an empty list, as in the window. Only a regular file is
// read, so a pipe of that name cannot stall the run; anything else gives an
// empty list and a warning.
HolidayList ReadHolidayList(const std::string& path);

}  // namespace dorvanta::cli
