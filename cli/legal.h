#pragma once

// The deadline and leave commands: one case from its fields (the operands,
// or one line of a --batch stream) to its output line or block.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // A step's words into m_text, for the JSON string.
    void PutStep(const PeriodStep& step);
    // A step of a --tsv line: "; " unless it is the first, its ISO date,
    // its words, its article.
    void PutTsvStep(const PeriodStep& step, bool first);

    // The words of each kind of step and article, split at the one blank
    // they may hold and with the article already after them: a stream of
    // periods writes each step in one copy or three instead of a dozen.
    struct StepParts {
        std::string head;  // up to the blank
        char slot = 0;     // 'n', 'd' or 'h'; 0 for none; 'r' for the general way
        std::string tail;  // after it, with " (article)"
    };
    std::vector<StepParts> m_parts;  // kind * kArticleCount + article

    const Settings& m_settings;
    Output& m_out;
    Form m_form;
    bool m_listInUse = false;
    HolidaySet m_companyDays;
    LeaveRules m_rules;
    std::string m_text;  // a step's words, kept to save an allocation a line
};

}  // namespace dorvanta::cli
