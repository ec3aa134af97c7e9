#pragma once

// The command line: the command word, the options and the operands. Options
// may come anywhere; each is a row of one table, so a new option is a row
// and a field of Settings.

#include <string>
#include <string_view>
#include <vector>

#include "core/deadline.h"
#include "core/leave.h"
#include "core/weekdays.h"

namespace dorvanta::cli {

enum class Command { Diff, Next, Prev, Holidays, Deadline, Leave };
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

    // deadline: the law and how the period was served.
    Law law = Law::Hmk;
    bool electronic = false;
    bool noRecess = false;
    SaturdayRule saturday = SaturdayRule::LawDefault;
    // leave: the workplace's rest days, what a half day costs, whose leave.
    WeekdaySet restDays{std::chrono::Sunday};
    bool weekGiven = false;  // without --week a civil servant's week is Monday to Friday
    HalfDayCost halfDay = HalfDayCost::Half;
    bool civilServant = false;
    bool weekendHolidaysFree = false;
    bool range = false;  // leave --range FIRST LAST
    // The first option given that belongs to deadline or to leave alone,
    // so that one given to another command is named, not ignored.
    std::string_view deadlineOption;
    std::string_view leaveOption;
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
