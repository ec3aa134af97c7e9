#include "core/deadline.h"

#include <chrono>

namespace dorvanta {

namespace {

namespace chr = std::chrono;
using chr::sys_days;

sys_days Day(int y, unsigned m, unsigned d) noexcept {
    return sys_days{chr::year{y} / chr::month{m} / chr::day{d}};
}

int YearOf(sys_days day) noexcept { return static_cast<int>(chr::year_month_day{day}.year()); }

// The articles of one law for each rule.
struct LawArticles {
    Article days, weeks, months, holiday, recess, exempt;
};
constexpr LawArticles kArticles[] = {
    {Article::HmkDays, Article::HmkWeeksMonths, Article::HmkWeeksMonths, Article::HmkHoliday,
     Article::HmkRecess, Article::HmkExempt},
    {Article::CmkDays, Article::CmkWeeks, Article::CmkMonths, Article::CmkHoliday,
     Article::CmkRecess, Article::CmkExempt},
    {Article::IyukDays, Article::IyukWeeksMonths, Article::IyukWeeksMonths, Article::IyukHoliday,
     Article::IyukRecess, Article::IyukExempt},
    // Contracts know no recess: those two rows are never used.
    {Article::TbkDays, Article::TbkWeeks, Article::TbkMonths, Article::TbkHoliday,
     Article::TbkHoliday, Article::TbkHoliday},
};

const LawArticles& ArticlesOf(Law law) noexcept { return kArticles[static_cast<int>(law)]; }

bool SaturdayClosed(Law law, SaturdayRule rule) noexcept {
    switch (rule) {
        case SaturdayRule::Working:
            return false;
        case SaturdayRule::Closed:
            return true;
        case SaturdayRule::LawDefault:
            break;
    }
    // The courts do not sit on Saturdays; for contracts the weekly holiday
    // of Law 2429 md. 3/A is Sunday alone.
    return law != Law::Tbk;
}

bool Working(sys_days day, bool saturdayClosed, bool halfIsHoliday,
             const LegalCalendar& calendar) noexcept {
    const chr::weekday wd = WeekdayOf(day);
    if (wd == chr::Sunday || (saturdayClosed && wd == chr::Saturday)) return false;
    if (calendar.IsWholeHoliday(day)) return false;
    return !(halfIsHoliday && calendar.IsHalfDay(day));
}

class Steps {
   public:
    explicit Steps(PeriodResult* out) : m_out(out) {}
    void Add(StepKind kind, sys_days day, Article article, sys_days other = {}) noexcept {
        Put({kind, day, article, other, 0});
    }
    void AddCounted(StepKind kind, sys_days day, Article article, long long number) noexcept {
        Put({kind, day, article, {}, number});
    }

   private:
    void Put(const PeriodStep& step) noexcept {
        if (m_out == nullptr || m_out->stepCount == m_out->steps.size()) return;
        m_out->steps[m_out->stepCount++] = step;
    }

    PeriodResult* m_out;  // null: the steps are not kept
};

struct Outcome {
    PeriodStatus status = PeriodStatus::Ok;
    sys_days last{};
};

// The day after the counted months from `start`, clamped to the month's
// length; false when it lies beyond the known years.
bool AddMonthsClamped(sys_days start, long long months, sys_days& out, bool& clamped) noexcept {
    const chr::year_month_day ymd{start};
    const long long index = static_cast<long long>(static_cast<int>(ymd.year())) * 12 +
                            (static_cast<unsigned>(ymd.month()) - 1) + months;
    const long long year = index / 12;
    if (year > kLastHolidayYear) return false;
    const auto month = static_cast<unsigned>(index % 12 + 1);
    const int length = MonthLength(static_cast<int>(year), static_cast<int>(month));
    const auto day = static_cast<unsigned>(ymd.day());
    clamped = static_cast<int>(day) > length;
    out = Day(static_cast<int>(year), month, clamped ? static_cast<unsigned>(length) : day);
    return true;
}

// One full run of the rules; half days count as holidays in the reading
// given beside the main one.
Outcome Run(const PeriodRequest& r, bool halfIsHoliday, const LegalCalendar& calendar,
            Steps steps) noexcept {
    const LawArticles& articles = ArticlesOf(r.law);
    const bool saturdayClosed = SaturdayClosed(r.law, r.saturday);
    const auto roll = [&](sys_days day, Outcome& o) {
        const sys_days from = day;
        // A feast of four days and a weekend is the longest run: the loop
        // ends within days.
        while (!Working(day, saturdayClosed, halfIsHoliday, calendar)) day += chr::days{1};
        if (day != from) steps.Add(StepKind::NextWorkingDay, day, articles.holiday, from);
        o.last = day;
    };

    Outcome o;
    sys_days served = r.served;
    if (r.electronic) {
        // The notice is served at the end of the fifth day after it reached
        // the address, whatever those days are.
        served = r.served + chr::days{5};
        steps.Add(StepKind::ElectronicService, served, Article::ElectronicService, r.served);
    }
    if (served < FirstRuleDay(r.law)) return {PeriodStatus::BeforeRules, served};
    if (!LegalCalendar::KnowsYear(served)) return {PeriodStatus::UnknownYears, served};
    steps.Add(StepKind::Served, served, articles.days);

    sys_days start = served;
    if (r.law == Law::Cmk && !r.recessExempt && calendar.InRecess(served)) {
        // CMK md. 331/4: periods do not run in the recess, so one served
        // there starts with the new judicial year.
        start = Day(YearOf(served), 8, 31);
        steps.Add(StepKind::RecessService, start, Article::CmkRecessService, served);
    }

    sys_days end = start;
    const long long amount = r.amount;
    switch (r.unit) {
        case PeriodUnit::Day:
            end = start + chr::days{amount};
            steps.AddCounted(StepKind::CountedDays, end, articles.days, amount);
            break;
        case PeriodUnit::Week:
            end = start + chr::weeks{amount};
            steps.AddCounted(StepKind::CountedWeeks, end, articles.weeks, amount);
            break;
        case PeriodUnit::Month:
        case PeriodUnit::Year: {
            const bool years = r.unit == PeriodUnit::Year;
            bool clamped = false;
            if (!AddMonthsClamped(start, years ? 12 * amount : amount, end, clamped))
                return {PeriodStatus::UnknownYears, start};
            // "Yarım ay" alone has no whole months to name.
            if (amount > 0 || !r.halfMonth)
                steps.AddCounted(years ? StepKind::CountedYears : StepKind::CountedMonths, end,
                                 articles.months, amount);
            if (clamped) steps.Add(StepKind::MonthEnd, end, articles.months);
            if (r.halfMonth && !years) {
                end += chr::days{15};
                steps.Add(StepKind::HalfMonth, end, Article::TbkHalfMonth);
            }
            break;
        }
    }
    if (!LegalCalendar::KnowsYear(end)) return {PeriodStatus::UnknownYears, end};

    roll(end, o);
    // The calendar's own bits answer for the known years; a day after them
    // is refused below whatever the recess would do.
    if (r.law != Law::Tbk && calendar.InRecess(o.last)) {
        if (r.recessExempt) {
            steps.Add(StepKind::RecessExempt, o.last, articles.exempt);
        } else {
            const bool cmk = r.law == Law::Cmk;
            const sys_days extended = Day(YearOf(o.last), 9, cmk ? 3 : 7);
            steps.Add(cmk ? StepKind::RecessThreeDays : StepKind::RecessWeek, extended,
                      articles.recess, o.last);
            roll(extended, o);
        }
    }
    if (!LegalCalendar::KnowsYear(o.last)) return {PeriodStatus::UnknownYears, o.last};
    return o;
}

}  // namespace

sys_days FirstRuleDay(Law law) noexcept {
    static constexpr sys_days kHmk{chr::year{2011} / chr::October / 1};
    static constexpr sys_days kTbk{chr::year{2012} / chr::July / 1};
    return law == Law::Tbk ? kTbk : kHmk;
}

bool InJudicialRecess(sys_days day) noexcept {
    const chr::year_month_day ymd{day};
    const auto m = static_cast<unsigned>(ymd.month());
    const auto d = static_cast<unsigned>(ymd.day());
    return (m == 7 && d >= 20) || m == 8;
}

bool IsPeriodWorkingDay(sys_days day, Law law, SaturdayRule saturday,
                        const LegalCalendar& calendar) noexcept {
    return Working(day, SaturdayClosed(law, saturday), false, calendar);
}

PeriodResult LegalPeriodEnd(const PeriodRequest& request, const LegalCalendar& calendar) {
    PeriodResult result;
    const Outcome main = Run(request, false, calendar, Steps(&result));
    result.status = main.status;
    result.last = main.last;
    if (main.status != PeriodStatus::Ok) return result;

    Steps steps(&result);
    // Only a half day stops the main run where the other reading goes on,
    // so the two differ only when the main one ends on a half day.
    if (calendar.IsHalfDay(main.last)) {
        steps.Add(StepKind::HalfDayLast, main.last, Article::HalfDay);
        const Outcome other = Run(request, true, calendar, Steps(nullptr));
        if (other.status != PeriodStatus::Ok) {
            result.status = other.status;
            return result;
        }
        if (other.last != main.last) {
            result.alternative = other.last;
            steps.Add(StepKind::HalfDayAlternative, other.last, Article::HalfDay);
        }
    }
    if (request.userListInUse)
        steps.Add(StepKind::UserListIgnored, main.last, Article::AdministrativeLeave);
    return result;
}

}  // namespace dorvanta
