#pragma once

// The last day of a legal period as Turkish law counts it, with the steps
// that produced it. Each step is data (what happened, on which day, under
// which article); legaltext.h words them, so the window and the command
// line say the same thing.
//
// The rules, in the order they apply:
//  - the day of service (tebliğ, tefhim, the contract's date) is not
//    counted; days run N calendar days, weeks end on the same weekday,
//    months and years on the same day of the month or, when the month is
//    shorter, on its last day (31 January + 1 month = 28 February); TBK's
//    half month is 15 days after the whole months;
//  - holidays inside the period count; only a last day that is not a
//    working day (Sunday, Saturday at the courts, a whole-day official
//    holiday) moves to the next working day;
//  - a last day in the judicial recess (20 July - 31 August) moves to
//    7 September (HMK, İYUK) or 3 September (CMK), and again if that is not
//    a working day; under CMK a period served in the recess runs from
//    31 August;
//  - a last day that is a half day (a feast's eve, 28 October) ends the
//    period that day, the morning being a working day; the reading that
//    treats it as a holiday is given beside it.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/legaldays.h"

namespace dorvanta {

enum class Law : std::uint8_t { Hmk, Cmk, Iyuk, Tbk };
enum class PeriodUnit : std::uint8_t { Day, Week, Month, Year };
// Whether a Saturday moves a last day: the courts are closed on Saturdays;
// for contracts only Sunday is the weekly holiday, and the point is open.
enum class SaturdayRule : std::uint8_t { LawDefault, Working, Closed };

struct PeriodRequest {
    // The day of service, pronouncement or contract; with `electronic`, the
    // day the notice reached the electronic address.
    std::chrono::sys_days served{};
    int amount = 0;  // whole units, 0 or more
    // TBK md. 92/4: a half month, 15 days after the whole months ("1,5 ay",
    // "yarım ay"); only with months.
    bool halfMonth = false;
    PeriodUnit unit = PeriodUnit::Day;
    Law law = Law::Hmk;
    bool electronic = false;
    // Matters the recess does not stop (HMK md. 103: interim measures,
    // alimony, labour suits; CMK: detention matters).
    bool recessExempt = false;
    SaturdayRule saturday = SaturdayRule::LawDefault;
    // The user keeps a holiday list: the result says that it does not apply.
    bool userListInUse = false;
};

enum class Article : std::uint8_t {
    HmkDays,
    HmkWeeksMonths,
    HmkHoliday,
    HmkRecess,
    HmkExempt,
    CmkDays,
    CmkWeeks,
    CmkMonths,
    CmkHoliday,
    CmkRecess,
    CmkRecessService,
    CmkExempt,
    IyukDays,
    IyukWeeksMonths,
    IyukHoliday,
    IyukRecess,
    IyukExempt,
    TbkDays,
    TbkWeeks,
    TbkMonths,
    TbkHalfMonth,
    TbkHoliday,
    ElectronicService,
    HalfDay,
    AdministrativeLeave,
};

enum class StepKind : std::uint8_t {
    ElectronicService,  // day: deemed service; other: delivery
    Served,             // day: the day not counted
    RecessService,      // CMK, served in the recess; day: 31 August, other: service
    CountedDays,        // day: the end as counted; number: the amount
    CountedWeeks,
    CountedMonths,
    CountedYears,
    MonthEnd,            // day: the month's last day, the counted day not existing
    HalfMonth,           // day: 15 days after the months
    NextWorkingDay,      // day: first working day; other: the last day that was not one
    RecessWeek,          // day: 7 September; other: the last day in the recess
    RecessThreeDays,     // day: 3 September; other: the last day in the recess
    RecessExempt,        // day: the last day, in the recess, not extended
    HalfDayLast,         // day: a half day that ends the period
    HalfDayAlternative,  // day: the end if the half day were a holiday
    UserListIgnored,     // day: the last day; the user's list changed nothing
};
inline constexpr std::size_t kStepKinds = static_cast<std::size_t>(StepKind::UserListIgnored) + 1;

struct PeriodStep {
    StepKind kind;
    std::chrono::sys_days day;
    Article article;
    std::chrono::sys_days other;  // the other day the step names, if any
    long long number;             // the counted steps' amount; 0 for the others
    friend bool operator==(const PeriodStep&, const PeriodStep&) = default;
};

enum class PeriodStatus : std::uint8_t {
    Ok,
    // The service is before the rules counted here came into force.
    BeforeRules,
    // A day the rules need lies outside 1936-2032, whose holidays are known.
    UnknownYears,
};

// The first day of the rules counted here: HMK came into force on 1 October
// 2011, TBK on 1 July 2012.
std::chrono::sys_days FirstRuleDay(Law law) noexcept;

struct PeriodResult {
    PeriodStatus status = PeriodStatus::Ok;
    std::chrono::sys_days last{};
    // The end when a half day counts as a holiday, where that differs.
    std::optional<std::chrono::sys_days> alternative;
    // In the order they happened; a day that is not a working day may be
    // passed over twice, before and after the recess.
    std::array<PeriodStep, 12> steps;
    std::size_t stepCount = 0;

    const PeriodStep* begin() const noexcept { return steps.data(); }
    const PeriodStep* end() const noexcept { return steps.data() + stepCount; }
};

// The largest amount taken: far beyond the known years in any unit.
inline constexpr int kMaxPeriodAmount = 100000;

PeriodResult LegalPeriodEnd(const PeriodRequest& request,
                            const LegalCalendar& calendar = LegalCalendar::Official());

// Whether a day is one on which a period can end under the request's law.
bool IsPeriodWorkingDay(std::chrono::sys_days day, Law law, SaturdayRule saturday,
                        const LegalCalendar& calendar = LegalCalendar::Official()) noexcept;

// 20 July to 31 August.
bool InJudicialRecess(std::chrono::sys_days day) noexcept;

}  // namespace dorvanta
