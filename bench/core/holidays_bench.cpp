// The day count and the day step with Turkey's holidays left out, over the
// longest ranges the window allows: both must cost the same as over a week.
// The start days change from one iteration to the next, so no result can be
// carried over.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <vector>

#include "core/calendar.h"
#include "core/holidays.h"
#include "core/stepping.h"
#include "core/weekdays.h"
#include "files/holidaylist.h"

namespace {

namespace chr = std::chrono;
using dorvanta::DayFilter;
using dorvanta::HolidaySet;

// The range the window's steps keep dates in.
using chr::sys_days;
constexpr sys_days kFirstDay = dorvanta::kLowerLimit;
constexpr sys_days kLastDay = dorvanta::kUpperLimit;
constexpr std::size_t kStarts = 64;  // a power of two, to cycle with a mask

// Days 0..63 after `from`: the weekday and the holidays near it all vary.
std::vector<sys_days> StartDays(sys_days from) {
    std::vector<sys_days> days(kStarts);
    for (std::size_t i = 0; i < kStarts; ++i) days[i] = from + chr::days{static_cast<long long>(i)};
    return days;
}

// The official holidays, with the half days when the argument is 1.
HolidaySet Official(const benchmark::State& state) { return HolidaySet({}, state.range(0) != 0); }

// 1 October 1752 to 31 December 9999, Saturday and Sunday skipped.
void BM_CountWholeRangeWithHolidays(benchmark::State& state) {
    const HolidaySet set = Official(state);
    const DayFilter filter(dorvanta::kWorkdaysOnly, &set);
    const std::vector<sys_days> starts = StartDays(kFirstDay);
    std::size_t i = 0;
    for (auto _ : state) {
        const sys_days first = starts[i++ & (kStarts - 1)];
        benchmark::DoNotOptimize(filter.Count(first, kLastDay + chr::days{1}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CountWholeRangeWithHolidays)->Arg(0)->Arg(1);

// 2,000,000 working days, crossing every holiday: forward from the lower
// limit (second argument 1) or back from the upper limit (-1).
void BM_Step2MWorkingDaysWithHolidays(benchmark::State& state) {
    const HolidaySet set = Official(state);
    const DayFilter filter(dorvanta::kWorkdaysOnly, &set);
    const int direction = static_cast<int>(state.range(1));
    const std::vector<sys_days> starts = StartDays(
        direction > 0 ? kFirstDay : kLastDay - chr::days{static_cast<long long>(kStarts)});
    std::size_t i = 0;
    for (auto _ : state) {
        const sys_days from = starts[i++ & (kStarts - 1)];
        benchmark::DoNotOptimize(filter.Step(from, 2'000'000, direction));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Step2MWorkingDaysWithHolidays)->ArgsProduct({{0, 1}, {1, -1}});

// Building the set: done when the holiday box is first ticked and whenever
// the user's list changes, and on every --holidays call of the command line.
// The names of the days (argument 1) are put together only when asked for.
void BM_BuildHolidaySet(benchmark::State& state) {
    const dorvanta::UserHolidays user =
        dorvanta::files::ParseHolidayList(
            "2024-03-05 Şirket günü\n-2024-05-01\n2025-12-31 Yıl sonu sayımı\n")
            .days;
    const bool names = state.range(0) != 0;
    for (auto _ : state) {
        const HolidaySet set(user, false);
        benchmark::DoNotOptimize(set.Contains(sys_days{chr::year{2024} / 3 / 1}));
        if (names) benchmark::DoNotOptimize(set.Entries().data());
    }
}
BENCHMARK(BM_BuildHolidaySet)->ArgName("names")->Arg(0)->Arg(1);

}  // namespace
