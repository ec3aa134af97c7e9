#pragma once

// The deadline and leave commands: one case from its fields (the operands,
// or one line of a --batch stream) to its output line or block.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/output.h"
#include "core/holidays.h"

namespace dorvanta::cli {

enum class LegalVerdict { Done, Bad, Refused };

class LegalRunner {
   public:
    // `userList` is the user's list with --mine, or null; it must outlive
    // the runner.
    LegalRunner(const Settings& settings, Output& out, Form form, const UserHolidays* userList);

    // `count` may exceed the fields given; on Bad and Refused `problem` says
    // why.
    LegalVerdict Run(std::span<const std::string_view> fields, std::size_t count,
                     std::string_view extraWord, std::string& problem);

   private:
    LegalVerdict RunDeadline(std::span<const std::string_view> fields, std::string& problem);
    LegalVerdict RunLeave(std::span<const std::string_view> fields, std::string& problem);
    LegalVerdict RunRange(std::span<const std::string_view> fields, std::string& problem);
    void PutStep(const PeriodStep& step);

    const Settings& m_settings;
    Output& m_out;
    Form m_form;
    bool m_listInUse = false;
    HolidaySet m_companyDays;
    LeaveRules m_rules;
    std::string m_text;  // a step's words, kept to save an allocation a line
};

}  // namespace dorvanta::cli
