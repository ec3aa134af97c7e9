// The steps of "Zamanda Yolculuk" in the core: the whole command as the
// window runs it, and the filtered day step and month step on their own.
// Start days alternate, so that no result can be carried over.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/calendar.h"
#include "core/stepping.h"

namespace {

void BM_StepTwoMillionWorkdays(benchmark::State& state) {
    const dorvanta::WeekdaySet skip = dorvanta::kWorkdaysOnly;
    long long start = 36526;  // 1 January 2000
    for (auto _ : state) {
        long long day = dorvanta::StepUnskippedDays(start, 2000000, 1, skip);
        benchmark::DoNotOptimize(day);
        start ^= 1;
    }
}
BENCHMARK(BM_StepTwoMillionWorkdays)->Unit(benchmark::kNanosecond);

// Next by 2,000,000 days with the weekend left out and both calendars
// selected: range check, both moves and where they are shown.
void BM_TravelInTimeTwoMillionWorkdays(benchmark::State& state) {
    dorvanta::TravelRequest request;
    request.first = COleDateTime(2000, 1, 3, 10, 30, 0);
    request.second = COleDateTime(2000, 1, 4, 0, 0, 0);
    request.amount = 2000000;
    request.unit = dorvanta::StepUnit::Day;
    request.calendar = dorvanta::Calendars::Both;
    request.skip = dorvanta::kWorkdaysOnly;
    for (auto _ : state) {
        dorvanta::TravelOutcome out = dorvanta::TravelInTime(request);
        benchmark::DoNotOptimize(out);
        std::swap(request.first, request.second);
    }
}
BENCHMARK(BM_TravelInTimeTwoMillionWorkdays)->Unit(benchmark::kNanosecond);

void BM_AddMonthsNinetyThousand(benchmark::State& state) {
    std::chrono::year_month_day from{std::chrono::year{100}, std::chrono::January,
                                     std::chrono::day{31}};
    for (auto _ : state) {
        auto reached = dorvanta::AddMonths(from, 90000);
        benchmark::DoNotOptimize(reached);
        // 31 January and 30 January take turns.
        from = std::chrono::year_month_day{
            from.year(), from.month(),
            from.day() == std::chrono::day{31} ? std::chrono::day{30} : std::chrono::day{31}};
    }
}
BENCHMARK(BM_AddMonthsNinetyThousand)->Unit(benchmark::kNanosecond);

}  // namespace
