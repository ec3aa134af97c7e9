// The saved-dates record: its 24 bytes written and read back without a file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <vector>

#include "files/savedate.h"

namespace {

void BM_SaveAndReadRecord(benchmark::State& state) {
    COleDateTime first(2024, 5, 1, 14, 30, 0);
    COleDateTime second;
    second.SetDate(2026, 12, 15);
    const COleDateTime today = second;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = dorvanta::SavedDatesBytes(first, second, today);
        CSaveDate get;
        benchmark::DoNotOptimize(
            dorvanta::ReadSavedDates(std::span<const std::uint8_t>(bytes), get));
        benchmark::DoNotOptimize(get.m_dtDate1.m_dt);
        std::swap(first, second);
    }
}
BENCHMARK(BM_SaveAndReadRecord);

}  // namespace
