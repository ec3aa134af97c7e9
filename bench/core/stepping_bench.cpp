// The steps of "Zamanda Yolculuk" in the core: the range check and the two
// steps of a command as the window's handler makes them, and the filtered
// day step and the month step on their own. Start days alternate, so that
// no result can be carried over.
#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>

#include "core/calendar.h"
#include "core/oledatetime.h"
#include "core/stepping.h"

namespace {

namespace chr = std::chrono;

void BM_StepTwoMillionWorkdays(benchmark::State& state) {
    const dorvanta::WeekdaySet skip = dorvanta::kWorkdaysOnly;
    chr::sys_days start{chr::year{2000} / chr::January / 1};
    chr::sys_days other = start + chr::days{1};
    for (auto _ : state) {
        chr::sys_days day = dorvanta::StepUnskippedDays(start, 2000000, 1, skip);
        benchmark::DoNotOptimize(day);
        std::swap(start, other);
    }
}
BENCHMARK(BM_StepTwoMillionWorkdays)->Unit(benchmark::kNanosecond);

// Next by 2,000,000 days with the weekend left out and both calendars
// selected: the range check from the later date and both moves, from date
// values and back to them as the window's handler does.
void BM_CommandTwoMillionWorkdays(benchmark::State& state) {
    COleDateTime first(2000, 1, 3, 10, 30, 0);
    COleDateTime second(2000, 1, 4, 0, 0, 0);
    const dorvanta::DayFilter filter(dorvanta::kWorkdaysOnly);
    constexpr auto kNext = dorvanta::StepDirection::Forward;
    const auto move = [&](const COleDateTime& dt) {
        const chr::sys_days from = dorvanta::DayOfDate(dt);
        const auto to = dorvanta::Step(from, 2000000, dorvanta::StepUnit::Day, kNext, filter);
        return to ? dt + COleDateTimeSpan(static_cast<long>((*to - from).count()), 0, 0, 0) : dt;
    };
    for (auto _ : state) {
        const COleDateTime& later = second > first ? second : first;
        bool fits = dorvanta::StepFitsRange(dorvanta::MomentOfDate(later), 2000000, kNext,
                                            dorvanta::kWorkdaysOnly);
        benchmark::DoNotOptimize(fits);
        COleDateTime a = move(first), b = move(second);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        std::swap(first, second);
    }
}
BENCHMARK(BM_CommandTwoMillionWorkdays)->Unit(benchmark::kNanosecond);

void BM_StepNinetyThousandMonths(benchmark::State& state) {
    chr::sys_days from{chr::year{100} / chr::January / 31};
    chr::sys_days other{chr::year{100} / chr::January / 30};
    for (auto _ : state) {
        auto reached = dorvanta::Step(from, 90000, dorvanta::StepUnit::Month,
                                      dorvanta::StepDirection::Forward);
        benchmark::DoNotOptimize(reached);
        // 31 January and 30 January take turns.
        std::swap(from, other);
    }
}
BENCHMARK(BM_StepNinetyThousandMonths)->Unit(benchmark::kNanosecond);

}  // namespace
