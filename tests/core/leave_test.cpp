// Annual leave: the last day, the return date and the charge for workers and
// civil servants across weekends and feasts, with each half-day cost, and
// random leaves checked against the charge of their own range.
#include "core/leave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "core/legaltext.h"
#include "support/days.h"

namespace {

using namespace dorvanta;
namespace chr = std::chrono;

using chr::sys_days;
using testdays::Day;
using testdays::ShowDay;
constexpr chr::days kOneDay{1};

const WeekdaySet kMonFri = kWorkdaysOnly;
const WeekdaySet kMonSat{chr::Sunday};

LeaveRules Worker(WeekdaySet rest, HalfDayCost cost = HalfDayCost::Half) {
    LeaveRules r;
    r.restDays = rest;
    r.halfDay = cost;
    return r;
}

LeaveRules CivilServant(bool weekendHolidaysFree, HalfDayCost cost = HalfDayCost::Whole) {
    LeaveRules r;
    r.restDays = kMonFri;
    r.civilServant = true;
    r.weekendHolidaysFree = weekendHolidaysFree;
    r.halfDay = cost;
    return r;
}

TEST(AnnualLeave, last_day_return_and_charge) {
    // The Ramazan feast of 2026: eve on Thursday 19 March, the feast Friday
    // to Sunday. The Kurban feast of 2025: eve Thursday 5 June, the feast
    // Friday 6 to Monday 9 June.
    const struct Row {
        const char* name;
        sys_days first;
        long long halves;
        LeaveRules rules;
        sys_days last, back;
        long long charged, leftOver;
    } rows[] = {
        {"worker, Monday-Friday, 14 days", Day(2025, 2, 3), 28, Worker(kMonFri), Day(2025, 2, 20),
         Day(2025, 2, 21), 28, 0},
        {"worker, Monday-Saturday, 6 days end on Saturday", Day(2025, 2, 3), 12, Worker(kMonSat),
         Day(2025, 2, 8), Day(2025, 2, 10), 12, 0},
        {"worker, Monday-Friday, 6 days reach the next Monday", Day(2025, 2, 3), 12,
         Worker(kMonFri), Day(2025, 2, 10), Day(2025, 2, 11), 12, 0},
        {"an eve at half a day leaves half a day over", Day(2026, 3, 16), 10, Worker(kMonFri),
         Day(2026, 3, 23), Day(2026, 3, 24), 9, 1},
        {"an eve charged whole", Day(2026, 3, 16), 10, Worker(kMonFri, HalfDayCost::Whole),
         Day(2026, 3, 23), Day(2026, 3, 24), 10, 0},
        {"an eve not charged", Day(2026, 3, 16), 10, Worker(kMonFri, HalfDayCost::Free),
         Day(2026, 3, 24), Day(2026, 3, 25), 10, 0},
        {"a leave starting on a Saturday charges from Monday", Day(2025, 2, 1), 4, Worker(kMonFri),
         Day(2025, 2, 4), Day(2025, 2, 5), 4, 0},
        {"back on an eve's morning", Day(2025, 6, 2), 6, Worker(kMonFri), Day(2025, 6, 4),
         Day(2025, 6, 5), 6, 0},
        {"back after the feast when the eve costs nothing", Day(2025, 6, 2), 6,
         Worker(kMonFri, HalfDayCost::Free), Day(2025, 6, 4), Day(2025, 6, 10), 6, 0},
        {"civil servant: the weekend after five days is not charged", Day(2025, 2, 3), 10,
         CivilServant(false), Day(2025, 2, 7), Day(2025, 2, 10), 10, 0},
        {"civil servant: seven days take the weekend", Day(2025, 2, 3), 14, CivilServant(false),
         Day(2025, 2, 9), Day(2025, 2, 10), 14, 0},
        {"civil servant: feast days on the weekend charged", Day(2025, 6, 2), 20,
         CivilServant(false), Day(2025, 6, 13), Day(2025, 6, 16), 20, 0},
        {"civil servant: feast days on the weekend free", Day(2025, 6, 2), 20, CivilServant(true),
         Day(2025, 6, 15), Day(2025, 6, 16), 20, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LeaveResult r = LeaveEnd(row.first, row.halves, row.rules);
        ASSERT_EQ(r.status, LeaveStatus::Ok);
        EXPECT_EQ(ShowDay(r.last), ShowDay(row.last));
        EXPECT_EQ(ShowDay(r.returnDay), ShowDay(row.back));
        EXPECT_EQ(r.chargedHalves, row.charged);
        EXPECT_EQ(r.leftOverHalves, row.leftOver);
    }
}

TEST(AnnualLeave, company_days_off_are_neither_charged_nor_working_days) {
    UserHolidays user;
    user.added.push_back({Day(2025, 2, 5), HolidayKind::WholeDay, "Şirket tatili"});
    user.added.push_back({Day(2025, 2, 21), HolidayKind::WholeDay, "Köprü"});
    const HolidaySet company(user, false);
    LeaveRules rules = Worker(kMonFri);
    rules.companyDays = &company;
    const LeaveResult r = LeaveEnd(Day(2025, 2, 3), 28, rules);
    // One day more for 5 February; 21 February is off too, so back on Monday.
    EXPECT_EQ(ShowDay(r.last), "2025-02-24");
    EXPECT_EQ(ShowDay(r.returnDay), "2025-02-25");
}

TEST(AnnualLeave, a_range_charges_what_its_days_cost) {
    const struct Row {
        const char* name;
        sys_days first, last;
        LeaveRules rules;
        long long charged;
    } rows[] = {
        {"across the Ramazan feast, eve at half", Day(2026, 3, 16), Day(2026, 3, 24),
         Worker(kMonFri), 11},
        {"the same, Monday-Saturday", Day(2026, 3, 16), Day(2026, 3, 24), Worker(kMonSat), 11},
        {"a civil servant's two weeks with a Sunday holiday", Day(2026, 8, 24), Day(2026, 9, 6),
         CivilServant(false), 28},
        {"the same with weekend holidays free", Day(2026, 8, 24), Day(2026, 9, 6),
         CivilServant(true), 26},
        {"one day", Day(2025, 2, 3), Day(2025, 2, 3), Worker(kMonFri), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LeaveCharge c = LeaveRangeCharge(row.first, row.last, row.rules);
        ASSERT_EQ(c.status, LeaveStatus::Ok);
        EXPECT_EQ(c.chargedHalves, row.charged);
    }
}

TEST(AnnualLeave, refuses_days_beyond_the_known_years) {
    EXPECT_EQ(LeaveEnd(Day(2032, 12, 27), 20, Worker(kMonFri)).status, LeaveStatus::UnknownYears);
    EXPECT_EQ(LeaveEnd(Day(1935, 12, 30), 4, Worker(kMonFri)).status, LeaveStatus::UnknownYears);
    EXPECT_EQ(LeaveRangeCharge(Day(2032, 12, 1), Day(2033, 1, 5), Worker(kMonFri)).status,
              LeaveStatus::UnknownYears);
    EXPECT_EQ(LeaveEnd(Day(2032, 12, 1), 20, Worker(kMonFri)).status, LeaveStatus::Ok);
}

TEST(AnnualLeave, halves_read_as_days) {
    EXPECT_EQ(HalvesText(27), "13,5");
    EXPECT_EQ(HalvesText(27, true), "13.5");
    EXPECT_EQ(HalvesText(28), "14");
}

TEST(AnnualLeave, random_leaves_charge_what_their_range_costs) {
    std::mt19937 rng(56);
    std::uniform_int_distribution<int> day(0, (Day(2031, 12, 31) - Day(2012, 1, 1)).count());
    std::uniform_int_distribution<int> halves(2, 80), pick(0, 2), coin(0, 1);
    const WeekdaySet weeks[] = {kMonFri, kMonSat, WeekdaySet{chr::Friday}};
    for (int i = 0; i < 5000; ++i) {
        LeaveRules rules;
        rules.restDays = weeks[pick(rng)];
        rules.halfDay = static_cast<HalfDayCost>(pick(rng));
        rules.civilServant = coin(rng) == 1;
        rules.weekendHolidaysFree = rules.civilServant && coin(rng) == 1;
        const sys_days first = Day(2012, 1, 1) + chr::days{day(rng)};
        const long long n = halves(rng);
        const LeaveResult r = LeaveEnd(first, n, rules);
        SCOPED_TRACE(ShowDay(first) + " " + std::to_string(n));
        ASSERT_EQ(r.status, LeaveStatus::Ok);
        EXPECT_EQ(r.chargedHalves + r.leftOverHalves, n);
        EXPECT_LE(r.leftOverHalves, 1);
        EXPECT_GT(LeaveDayCharge(r.last, rules), 0);
        EXPECT_EQ(LeaveRangeCharge(first, r.last, rules).chargedHalves, r.chargedHalves);
        // A half left over is one that the next charged day could not take.
        if (r.leftOverHalves > 0) {
            sys_days next = r.last + kOneDay;
            while (LeaveDayCharge(next, rules) == 0) next += kOneDay;
            EXPECT_EQ(LeaveDayCharge(next, rules), 2);
        }
        EXPECT_TRUE(IsLeaveWorkingDay(r.returnDay, rules));
        for (sys_days d = r.last + kOneDay; d < r.returnDay; d += kOneDay)
            EXPECT_FALSE(IsLeaveWorkingDay(d, rules));
    }
}

}  // namespace
