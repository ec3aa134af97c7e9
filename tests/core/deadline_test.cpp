// Legal periods: the law's own examples, the decisions the rules come from
// and each rule's edge, then random periods against a plain reading of the
// rules.
#include "core/deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/legaltext.h"
#include "support/days.h"

namespace {

using namespace dorvanta;
namespace chr = std::chrono;

using chr::sys_days;
using testdays::Day;
using testdays::ShowDay;
constexpr chr::days kOneDay{1};

struct Options {
    Law law = Law::Hmk;
    bool electronic = false;
    bool exempt = false;
    SaturdayRule saturday = SaturdayRule::LawDefault;
    bool halfMonth = false;
};

PeriodRequest Request(sys_days served, int amount, PeriodUnit unit, Options o = {}) {
    PeriodRequest r;
    r.served = served;
    r.amount = amount;
    r.unit = unit;
    r.law = o.law;
    r.electronic = o.electronic;
    r.recessExempt = o.exempt;
    r.saturday = o.saturday;
    r.halfMonth = o.halfMonth;
    return r;
}

bool HasStep(const PeriodResult& r, StepKind kind, sys_days day) {
    for (const PeriodStep& s : r)
        if (s.kind == kind && s.day == day) return true;
    return false;
}

constexpr auto D = PeriodUnit::Day;
constexpr auto W = PeriodUnit::Week;
constexpr auto M = PeriodUnit::Month;
constexpr auto Y = PeriodUnit::Year;

TEST(LegalPeriod, last_days_from_the_law_the_decisions_and_the_calendar) {
    const Options cmk{Law::Cmk}, iyuk{Law::Iyuk}, tbk{Law::Tbk};
    const struct Row {
        const char* name;
        sys_days served;
        int amount;
        PeriodUnit unit;
        Options options;
        sys_days last;
        std::optional<sys_days> alternative;
    } rows[] = {
        // Worked examples and the HMK md. 92 gerekçe's month-end case.
        {"31 January + 1 month is the month's last day",
         Day(2025, 1, 31),
         1,
         M,
         {},
         Day(2025, 2, 28),
         std::nullopt},
        {"31 December + 2 months ends 28 February",
         Day(2024, 12, 31),
         2,
         M,
         {},
         Day(2025, 2, 28),
         std::nullopt},
        {"31 December + 2 months ends 29 February in a leap year",
         Day(2023, 12, 31),
         2,
         M,
         {},
         Day(2024, 2, 29),
         std::nullopt},
        {"29 February + 1 year is 28 February",
         Day(2024, 2, 29),
         1,
         Y,
         {},
         Day(2025, 2, 28),
         std::nullopt},
        {"weeks end on the same weekday",
         Day(2025, 3, 5),
         2,
         W,
         {},
         Day(2025, 3, 19),
         std::nullopt},
        {"holidays inside a period count",
         Day(2025, 3, 25),
         10,
         D,
         {},
         Day(2025, 4, 4),
         std::nullopt},
        // Rule 2: only the last day moves.
        {"a last day on a Saturday moves to Monday",
         Day(2025, 3, 5),
         10,
         D,
         {},
         Day(2025, 3, 17),
         std::nullopt},
        {"a last day on a Sunday moves to Monday",
         Day(2025, 3, 6),
         10,
         D,
         {},
         Day(2025, 3, 17),
         std::nullopt},
        {"a last day on a single holiday moves a day",
         Day(2025, 4, 13),
         10,
         D,
         {},
         Day(2025, 4, 24),
         std::nullopt},
        {"a four-day feast running into a weekend",
         Day(2025, 5, 27),
         10,
         D,
         {},
         Day(2025, 6, 10),
         std::nullopt},
        {"a Saturday eve before a feast moves past it",
         Day(2025, 3, 19),
         10,
         D,
         {},
         Day(2025, 4, 2),
         std::nullopt},
        // Rule 3: a half day ends the period; the rolled day is the other reading.
        {"28 October ends the period, 30 October the other reading",
         Day(2025, 10, 18),
         10,
         D,
         {},
         Day(2025, 10, 28),
         Day(2025, 10, 30)},
        {"an eve before a four-day feast and a Sunday",
         Day(2026, 5, 16),
         10,
         D,
         {},
         Day(2026, 5, 26),
         Day(2026, 6, 1)},
        {"a Sunday rolls onto 28 October, a half day",
         Day(2024, 10, 17),
         10,
         D,
         {},
         Day(2024, 10, 28),
         Day(2024, 10, 30)},
        // Rule 4: the judicial recess.
        {"HMK: a last day in the recess ends on 7 September",
         Day(2026, 7, 30),
         2,
         W,
         {},
         Day(2026, 9, 7),
         std::nullopt},
        {"HMK: 7 September on a Sunday moves to Monday",
         Day(2025, 7, 25),
         10,
         D,
         {},
         Day(2025, 9, 8),
         std::nullopt},
        {"HMK: a period ending on 1 September is not extended",
         Day(2025, 8, 18),
         2,
         W,
         {},
         Day(2025, 9, 1),
         std::nullopt},
        {"HMK: 31 August on a Saturday rolls out of the recess",
         Day(2024, 8, 17),
         14,
         D,
         {},
         Day(2024, 9, 2),
         std::nullopt},
        {"HMK: a Saturday before the recess rolls into it",
         Day(2025, 7, 9),
         10,
         D,
         {},
         Day(2025, 9, 8),
         std::nullopt},
        {"HMK md. 103: exempt matters end in the recess",
         Day(2025, 7, 25),
         10,
         D,
         {Law::Hmk, false, true},
         Day(2025, 8, 4),
         std::nullopt},
        {"CMK: a last day in the recess ends on 3 September", Day(2025, 7, 14), 10, D, cmk,
         Day(2025, 9, 3), std::nullopt},
        {"CMK: 3 September on a Saturday moves to Monday", Day(2022, 7, 14), 10, D, cmk,
         Day(2022, 9, 5), std::nullopt},
        {"CMK: served in the recess, the period runs from 31 August", Day(2027, 8, 12), 10, D, cmk,
         Day(2027, 9, 10), std::nullopt},
        {"CMK: served on 20 July, 30 days run to 30 September, a Sunday", Day(2012, 7, 20), 30, D,
         cmk, Day(2012, 10, 1), std::nullopt},
        {"CMK: detention matters run through the recess",
         Day(2027, 8, 12),
         10,
         D,
         {Law::Cmk, false, true},
         Day(2027, 8, 23),
         std::nullopt},
        {"İYUK: as HMK, 7 September", Day(2025, 7, 25), 10, D, iyuk, Day(2025, 9, 8), std::nullopt},
        {"TBK: no recess", Day(2025, 7, 25), 10, D, tbk, Day(2025, 8, 4), std::nullopt},
        {"TBK: a Saturday does not move by default", Day(2025, 3, 5), 10, D, tbk, Day(2025, 3, 15),
         std::nullopt},
        {"TBK: Saturday closed by option",
         Day(2025, 3, 5),
         10,
         D,
         {Law::Tbk, false, false, SaturdayRule::Closed},
         Day(2025, 3, 17),
         std::nullopt},
        {"TBK: a Sunday moves", Day(2025, 3, 6), 10, D, tbk, Day(2025, 3, 17), std::nullopt},
        {"HMK: Saturday as a working day by option",
         Day(2025, 3, 5),
         10,
         D,
         {Law::Hmk, false, false, SaturdayRule::Working},
         Day(2025, 3, 15),
         std::nullopt},
        {"TBK: 1,5 months is a month and 15 days",
         Day(2025, 1, 31),
         1,
         M,
         {Law::Tbk, false, false, SaturdayRule::LawDefault, true},
         Day(2025, 3, 15),
         std::nullopt},
        {"TBK: half a month is 15 days",
         Day(2025, 3, 3),
         0,
         M,
         {Law::Tbk, false, false, SaturdayRule::LawDefault, true},
         Day(2025, 3, 18),
         std::nullopt},
        // Rule 5: e-tebligat.
        {"e-tebligat: served at the end of the fifth day",
         Day(2025, 3, 1),
         2,
         W,
         {Law::Hmk, true},
         Day(2025, 3, 20),
         std::nullopt},
        {"e-tebligat: a fifth day on a Sunday does not move",
         Day(2025, 3, 4),
         1,
         W,
         {Law::Hmk, true},
         Day(2025, 3, 17),
         std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PeriodResult r =
            LegalPeriodEnd(Request(row.served, row.amount, row.unit, row.options));
        ASSERT_EQ(r.status, PeriodStatus::Ok);
        EXPECT_EQ(ShowDay(r.last), ShowDay(row.last));
        if (!row.alternative) {
            EXPECT_FALSE(r.alternative.has_value()) << ShowDay(r.alternative.value_or(sys_days{}));
        } else {
            ASSERT_TRUE(r.alternative.has_value());
            EXPECT_EQ(ShowDay(*r.alternative), ShowDay(*row.alternative));
        }
    }
}

TEST(LegalPeriod, steps_name_each_rule_with_its_article) {
    // Served 30 July 2026, two weeks: 13 August in the recess, 7 September.
    const PeriodResult recess = LegalPeriodEnd(Request(Day(2026, 7, 30), 2, W));
    ASSERT_EQ(recess.stepCount, 3u);
    EXPECT_EQ(recess.steps[0],
              (PeriodStep{StepKind::Served, Day(2026, 7, 30), Article::HmkDays, {}, 0}));
    EXPECT_EQ(
        recess.steps[1],
        (PeriodStep{StepKind::CountedWeeks, Day(2026, 8, 13), Article::HmkWeeksMonths, {}, 2}));
    EXPECT_EQ(recess.steps[2], (PeriodStep{StepKind::RecessWeek, Day(2026, 9, 7),
                                           Article::HmkRecess, Day(2026, 8, 13), 0}));

    const PeriodResult clamp = LegalPeriodEnd(Request(Day(2025, 1, 31), 1, M, {Law::Cmk}));
    EXPECT_TRUE(HasStep(clamp, StepKind::MonthEnd, Day(2025, 2, 28)));
    EXPECT_EQ(clamp.steps[1].article, Article::CmkMonths);

    // E-tebligat deemed served on the eve of the recess, a last day inside
    // it, 3 September under CMK.
    const PeriodResult chain = LegalPeriodEnd(Request(Day(2025, 7, 14), 10, D, {Law::Cmk, true}));
    const std::vector<StepKind> kinds = [&] {
        std::vector<StepKind> k;
        for (const PeriodStep& s : chain) k.push_back(s.kind);
        return k;
    }();
    EXPECT_EQ(kinds, (std::vector<StepKind>{StepKind::ElectronicService, StepKind::Served,
                                            StepKind::CountedDays, StepKind::RecessThreeDays}));
    EXPECT_EQ(chain.steps[0].other, Day(2025, 7, 14));
    EXPECT_EQ(chain.steps[1].day, Day(2025, 7, 19));

    const PeriodResult half = LegalPeriodEnd(Request(Day(2025, 10, 18), 10, D));
    EXPECT_TRUE(HasStep(half, StepKind::HalfDayLast, Day(2025, 10, 28)));
    EXPECT_TRUE(HasStep(half, StepKind::HalfDayAlternative, Day(2025, 10, 30)));

    PeriodRequest listed = Request(Day(2025, 3, 5), 10, D);
    listed.userListInUse = true;
    EXPECT_TRUE(HasStep(LegalPeriodEnd(listed), StepKind::UserListIgnored, Day(2025, 3, 17)));
}

TEST(LegalPeriod, refuses_days_before_the_rules_or_beyond_the_known_years) {
    const struct Row {
        const char* name;
        PeriodRequest request;
        PeriodStatus status;
    } rows[] = {
        {"service the day before HMK", Request(Day(2011, 9, 30), 10, D), PeriodStatus::BeforeRules},
        {"TBK before 1 July 2012", Request(Day(2012, 6, 30), 10, D, {Law::Tbk}),
         PeriodStatus::BeforeRules},
        {"e-tebligat deemed served before HMK", Request(Day(2011, 9, 25), 10, D, {Law::Hmk, true}),
         PeriodStatus::BeforeRules},
        {"a last day in 2033", Request(Day(2032, 12, 20), 1, M), PeriodStatus::UnknownYears},
        {"a huge number of years", Request(Day(2025, 1, 1), kMaxPeriodAmount, Y),
         PeriodStatus::UnknownYears},
        {"a huge number of days", Request(Day(2025, 1, 1), kMaxPeriodAmount, D),
         PeriodStatus::UnknownYears},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LegalPeriodEnd(row.request).status, row.status);
    }
    EXPECT_EQ(LegalPeriodEnd(Request(Day(2011, 10, 1), 10, D)).status, PeriodStatus::Ok);
    EXPECT_EQ(LegalPeriodEnd(Request(Day(2012, 7, 1), 10, D, {Law::Tbk})).status, PeriodStatus::Ok);
}

TEST(LegalPeriod, step_texts_fill_their_dates_and_reasons) {
    const PeriodResult r = LegalPeriodEnd(Request(Day(2025, 5, 27), 10, D));
    const PeriodStep* moved = nullptr;
    for (const PeriodStep& s : r)
        if (s.kind == StepKind::NextWorkingDay) moved = &s;
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(StepText(*moved),
              "Son gün (06.06.2025) resmî tatil (Kurban Bayramı 1. gün): süre izleyen ilk iş "
              "günü biter");
    EXPECT_EQ(ArticleText(moved->article), "HMK md. 93");

    const PeriodResult sunday = LegalPeriodEnd(Request(Day(2025, 3, 6), 10, D));
    EXPECT_NE(StepText(sunday.steps[2]).find("(16.03.2025) pazar:"), std::string::npos);
    const PeriodResult half = LegalPeriodEnd(Request(Day(2025, 10, 18), 10, D));
    EXPECT_NE(StepText(half.steps[2]).find("(Cumhuriyet Bayramı arifesi,"), std::string::npos);
    EXPECT_EQ(StepText(half.steps[1]), "10 gün sayıldı (aradaki tatil günleri süreye dahildir)");
    // The command line joins steps with "; " inside tab-separated lines.
    for (std::size_t k = 0; k < kStepKinds; ++k) {
        const std::string_view t = StepTemplate(static_cast<StepKind>(k));
        EXPECT_EQ(t.find(';'), std::string_view::npos) << t;
        EXPECT_EQ(t.find('\t'), std::string_view::npos) << t;
    }
}

// The rules read plainly, day by day, for the property test.
sys_days PlainEnd(const PeriodRequest& r) {
    const LegalCalendar& cal = LegalCalendar::Official();
    const bool tbk = r.law == Law::Tbk;
    const auto working = [&](sys_days d) { return IsPeriodWorkingDay(d, r.law, r.saturday, cal); };
    sys_days start = r.served + chr::days{r.electronic ? 5 : 0};
    if (r.law == Law::Cmk && !r.recessExempt && InJudicialRecess(start)) {
        const int y = static_cast<int>(chr::year_month_day{start}.year());
        start = Day(y, 8, 31);
    }
    sys_days end = start;
    if (r.unit == D) end = start + chr::days{r.amount};
    if (r.unit == W) end = start + chr::weeks{r.amount};
    if (r.unit == M || r.unit == Y) {
        const chr::year_month_day ymd{start};
        const chr::months months{r.unit == M ? r.amount : 12 * r.amount};
        chr::year_month_day to = ymd + months;
        if (!to.ok()) to = to.year() / to.month() / chr::last;
        end = sys_days{to} + chr::days{r.halfMonth ? 15 : 0};
    }
    while (!working(end)) end += kOneDay;
    if (!tbk && !r.recessExempt && InJudicialRecess(end)) {
        const int y = static_cast<int>(chr::year_month_day{end}.year());
        end = Day(y, 9, r.law == Law::Cmk ? 3 : 7);
        while (!working(end)) end += kOneDay;
    }
    return end;
}

TEST(LegalPeriod, random_periods_end_on_a_working_day_no_earlier_than_the_rules_allow) {
    std::mt19937 rng(20250131);
    const sys_days first = Day(2012, 7, 1), last = Day(2026, 12, 31);
    std::uniform_int_distribution<long long> day(0, (last - first).count());
    std::uniform_int_distribution<int> pick(0, 3), amount(0, 60), coin(0, 1);
    const LegalCalendar& cal = LegalCalendar::Official();
    for (int i = 0; i < 20000; ++i) {
        Options o;
        o.law = static_cast<Law>(pick(rng));
        o.electronic = coin(rng) == 1;
        o.exempt = pick(rng) == 0;
        o.saturday = static_cast<SaturdayRule>(pick(rng) % 3);
        const auto unit = static_cast<PeriodUnit>(pick(rng));
        o.halfMonth = unit == M && o.law == Law::Tbk && coin(rng) == 1;
        const PeriodRequest req =
            Request(first + chr::days{day(rng)}, amount(rng) % (unit == Y ? 2 : 61), unit, o);
        const PeriodResult r = LegalPeriodEnd(req);
        SCOPED_TRACE(ShowDay(req.served) + " + " + std::to_string(req.amount) + " unit " +
                     std::to_string(static_cast<int>(unit)) + " law " +
                     std::to_string(static_cast<int>(o.law)));
        ASSERT_EQ(r.status, PeriodStatus::Ok);
        EXPECT_TRUE(IsPeriodWorkingDay(r.last, req.law, req.saturday, cal));
        EXPECT_EQ(ShowDay(r.last), ShowDay(PlainEnd(req)));
        // Never earlier than the day counted, and never left in the recess
        // where the recess applies.
        sys_days counted{};
        for (const PeriodStep& s : r)
            if (s.kind >= StepKind::CountedDays && s.kind <= StepKind::HalfMonth) counted = s.day;
        EXPECT_GE(r.last, counted);
        if (o.law != Law::Tbk && !o.exempt) {
            EXPECT_FALSE(InJudicialRecess(r.last));
        }
        if (r.alternative) {
            EXPECT_TRUE(cal.IsHalfDay(r.last));
            EXPECT_GT(*r.alternative, r.last);
        }
    }
}

}  // namespace
