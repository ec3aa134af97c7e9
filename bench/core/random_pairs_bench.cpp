// The filtered count and the filtered day step, Saturday and Sunday skipped,
// with and without Turkey's official holidays (whole days), one call per
// pair over 10,000 random pairs of days between 1 October 1752 and
// 31 December 9999. Each iteration runs through all the pairs, so neither a
// range nor a start repeats within 10,000 calls; the figure to read is
// ns_per_call.
//
// bench/core/numpy_compare.py runs numpy's busday_count and busday_offset on
// the same pairs. It writes them to a file given with --pairs=FILE, one pair
// a line, "first last count" in days since 1 January 1970 (numpy's count of
// days), first <= last; the count steps forward from first and back from
// last. --holidays-out=FILE writes the holidays the set leaves out, one day
// a line in the same count, and exits. Without --pairs the program makes
// its own pairs, with the same spread.
//
// Each benchmark reports the sum of its results as "checksum", for the
// script to compare with numpy's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "core/calendar.h"
#include "core/holidays.h"
#include "core/stepping.h"
#include "core/weekdays.h"

namespace {

namespace chr = std::chrono;
using dorvanta::DayFilter;
using dorvanta::HolidaySet;

using chr::sys_days;

// The range the window's steps keep dates in.
constexpr sys_days kFirstDay = dorvanta::kLowerLimit;
constexpr sys_days kLastDay = dorvanta::kUpperLimit;
constexpr std::size_t kPairs = 10000;

// A day as the file counts it: days since 1 January 1970, sys_days's own count.
long long Number(sys_days day) { return day.time_since_epoch().count(); }
sys_days DayOf(long long n) { return sys_days{chr::days{n}}; }

struct Pair {
    sys_days first, last;
    long long count;
};

std::vector<Pair>& Pairs() {
    static std::vector<Pair> pairs;
    return pairs;
}

// Half the days between the two, plus one: with five days of seven counted
// a step forward from the first stays short of the last.
std::vector<Pair> RandomPairs() {
    std::mt19937_64 rng(20240501);
    std::uniform_int_distribution<long long> day(Number(kFirstDay), Number(kLastDay));
    std::vector<Pair> pairs(kPairs);
    for (Pair& p : pairs) {
        const sys_days a = DayOf(day(rng)), b = DayOf(day(rng));
        p = {std::min(a, b), std::max(a, b), (std::max(a, b) - std::min(a, b)).count() / 2 + 1};
    }
    return pairs;
}

bool ReadPairs(const char* path, std::vector<Pair>& pairs) {
    std::ifstream in(path);
    long long first = 0, last = 0, count = 0;
    while (in >> first >> last >> count) pairs.push_back({DayOf(first), DayOf(last), count});
    return in.eof() && !pairs.empty();
}

const HolidaySet& Official() {
    static const HolidaySet set({}, false);
    return set;
}

const HolidaySet* HolidaysOf(const benchmark::State& state) {
    return state.range(0) != 0 ? &Official() : nullptr;
}

void Report(benchmark::State& state, long long checksum) {
    const auto calls = static_cast<double>(state.iterations() * Pairs().size());
    state.SetItemsProcessed(static_cast<std::int64_t>(calls));
    state.counters["ns_per_call"] =
        benchmark::Counter(calls * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["checksum"] = static_cast<double>(checksum);
}

// Days in [first, last) that are neither Saturday, Sunday nor (argument 1) a
// holiday.
void BM_Count(benchmark::State& state) {
    const DayFilter filter(dorvanta::kWorkdaysOnly, HolidaysOf(state));
    const std::vector<Pair>& pairs = Pairs();
    long long checksum = 0;
    for (auto _ : state) {
        long long sum = 0;
        for (const Pair& p : pairs) sum += filter.Count(p.first, p.last);
        benchmark::DoNotOptimize(sum);
        checksum = sum;
    }
    Report(state, checksum);
}
BENCHMARK(BM_Count)->ArgName("holidays")->Arg(0)->Arg(1);

// `count` such days forward from first (second argument 1) or back from last (-1).
void BM_Step(benchmark::State& state) {
    const DayFilter filter(dorvanta::kWorkdaysOnly, HolidaysOf(state));
    const int direction = static_cast<int>(state.range(1));
    const std::vector<Pair>& pairs = Pairs();
    long long checksum = 0;
    for (auto _ : state) {
        long long sum = 0;
        for (const Pair& p : pairs)
            sum += Number(filter.Step(direction > 0 ? p.first : p.last, p.count, direction));
        benchmark::DoNotOptimize(sum);
        checksum = sum;
    }
    Report(state, checksum);
}
BENCHMARK(BM_Step)->ArgNames({"holidays", "direction"})->ArgsProduct({{0, 1}, {1, -1}});

}  // namespace

int main(int argc, char** argv) {
    // Our own options are taken out before the library reads the rest.
    const char* pairsPath = nullptr;
    const char* holidaysPath = nullptr;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pairs=", 8) == 0)
            pairsPath = argv[i] + 8;
        else if (std::strncmp(argv[i], "--holidays-out=", 15) == 0)
            holidaysPath = argv[i] + 15;
        else
            rest.push_back(argv[i]);
    }
    if (holidaysPath != nullptr) {
        std::ofstream out(holidaysPath);
        for (const dorvanta::Holiday& h : Official().Entries()) out << Number(h.day) << '\n';
        return out ? 0 : 1;
    }
    if (pairsPath == nullptr) {
        Pairs() = RandomPairs();
    } else if (!ReadPairs(pairsPath, Pairs())) {
        std::cerr << "cannot read the pairs in " << pairsPath << '\n';
        return 1;
    }

    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
