// Cost of the date breakdown and of the weekday-filtered day count, the
// operations the calculator repeats on every recalculation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <random>
#include <vector>

#include "core/calendar.h"
#include "core/daycount.h"
#include "core/oledatetime.h"
#include "core/weekdays.h"

namespace {

namespace chr = std::chrono;

constexpr long long kFirstDay = static_cast<long long>(COleDateTime::kMinDate);
constexpr long long kLastDay = static_cast<long long>(COleDateTime::kMaxDate);
constexpr std::size_t kSamples = 4096;  // a power of two, to cycle with a mask

struct Ymd {
    int y, m, d;
};

// Days spread over the whole range, so both sides of day 0 are exercised.
std::vector<long long> SampleDays() {
    std::mt19937_64 rng(100);
    std::uniform_int_distribution<long long> day(kFirstDay, kLastDay);
    std::vector<long long> days(kSamples);
    for (long long& n : days) n = day(rng);
    return days;
}

void BM_SetDateAndFields(benchmark::State& state) {
    std::vector<Ymd> dates;
    for (long long n : SampleDays()) {
        const chr::year_month_day ymd = dorvanta::CivilOfDayNumber(n);
        dates.push_back({static_cast<int>(ymd.year()),
                         static_cast<int>(static_cast<unsigned>(ymd.month())),
                         static_cast<int>(static_cast<unsigned>(ymd.day()))});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Ymd& x = dates[i++ & (kSamples - 1)];
        COleDateTime date;
        date.SetDate(x.y, x.m, x.d);
        benchmark::DoNotOptimize(date.GetYear());
        benchmark::DoNotOptimize(date.GetMonth());
        benchmark::DoNotOptimize(date.GetDay());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetDateAndFields);

void BM_GetDayOfWeek(benchmark::State& state) {
    std::vector<COleDateTime> dates;
    // Noon, so the days before 30 December 1899 carry a negative fraction.
    for (long long n : SampleDays())
        dates.emplace_back(COleDateTime::FromLinear(static_cast<double>(n) + 0.5));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(dates[i++ & (kSamples - 1)].GetDayOfWeek());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetDayOfWeek);

// Whole range with weekends skipped: the count must not depend on the length.
void BM_CountUnskippedDaysWholeRange(benchmark::State& state) {
    long long first = kFirstDay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(dorvanta::CountUnskippedDays(dorvanta::DayFromNumber(first),
                                                              dorvanta::DayFromNumber(kLastDay + 1),
                                                              dorvanta::kWorkdaysOnly));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CountUnskippedDaysWholeRange);

}  // namespace
