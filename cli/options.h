#pragma once

// The command line: the command word, the options and the operands. Options
// may come anywhere; each is a row of one table, so a new option is a row
// and a field of Settings.

#include <string>
#include <string_view>
#include <vector>

#include "core/weekdays.h"

namespace dorvanta::cli {

enum class Command { Diff, Next, Prev, Holidays };
enum class Form { Text, Tsv, Json };

// What applies to every case of one run.
struct Settings {
    Command command = Command::Diff;
    Form form = Form::Text;
    bool batch = false;
    WeekdaySet skip;  // from --skip and --count together
    bool countGiven = false;
    // "Resmî Tatiller" and "Yarım Günler"; half days only with holidays.
    bool holidays = false;
    bool halfDays = false;
    // The holidays command: the user's list applied, an iCalendar file.
    bool mine = false;
    bool ics = false;
};

struct Invocation {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    Settings settings;
    std::vector<std::string_view> operands;  // after the command word
    std::string error;                       // for Fail
};

Invocation ReadCommandLine(int argc, const char* const* argv);

// The text of --help.
std::string_view HelpText() noexcept;

}  // namespace dorvanta::cli
