#pragma once

// The holidays command: the official holidays of a year or of a run of
// years, with the user's list applied on request, one day a line (Turkish
// columns, TSV or JSON Lines) or as an iCalendar file.

#include "cli/options.h"
#include "cli/output.h"

namespace dorvanta::cli {

// Returns the exit status; messages go to `errFd`.
int RunHolidayYears(const Invocation& inv, Output& out, int errFd);

}  // namespace dorvanta::cli
