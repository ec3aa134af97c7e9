// A legal period and an annual leave in the core beside one call of Diff,
// the day count the window and `diff` make: the same kind of inputs (days of
// 2012-2031), different in every iteration, so no result carries over.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <random>
#include <vector>

#include "core/calendar.h"
#include "core/daycount.h"
#include "core/deadline.h"
#include "core/leave.h"

namespace {

using namespace dorvanta;
namespace chr = std::chrono;

constexpr std::size_t kInputs = 4096;  // a power of two, to cycle with a mask
const chr::sys_days kFirst{chr::year{2012} / 7 / 1};
const chr::sys_days kLast{chr::year{2031} / 12 / 31};

struct Inputs {
    std::vector<chr::sys_days> days, others;
    std::vector<int> amounts, kinds;
};

const Inputs& RandomInputs() {
    static const Inputs inputs = [] {
        Inputs in;
        std::mt19937_64 rng(2811);
        std::uniform_int_distribution<long long> offset(0, (kLast - kFirst).count());
        const auto day = [&](std::mt19937_64& r) { return kFirst + chr::days{offset(r)}; };
        std::uniform_int_distribution<int> amount(1, 30), kind(0, 63);
        for (std::size_t i = 0; i < kInputs; ++i) {
            in.days.push_back(day(rng));
            in.others.push_back(day(rng));
            in.amounts.push_back(amount(rng));
            in.kinds.push_back(kind(rng));
        }
        return in;
    }();
    return inputs;
}

// `diff A B --skip sat,sun`: the count and the breakdown of two days.
void BM_DiffWorkdays(benchmark::State& state) {
    const Inputs& in = RandomInputs();
    const DayFilter filter(kWorkdaysOnly);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & (kInputs - 1);
        benchmark::DoNotOptimize(Diff(in.days[k], in.others[k], filter));
    }
}
BENCHMARK(BM_DiffWorkdays);

// A period of 1-30 days, weeks or months under each law, half of them
// e-tebligat: the last day with every step and the other reading.
void BM_LegalPeriod(benchmark::State& state) {
    const Inputs& in = RandomInputs();
    const LegalCalendar& calendar = LegalCalendar::Official();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & (kInputs - 1);
        PeriodRequest r;
        r.served = in.days[k];
        r.amount = in.amounts[k];
        r.unit = static_cast<PeriodUnit>(in.kinds[k] % 3);
        r.law = static_cast<Law>(in.kinds[k] / 3 % 4);
        r.electronic = in.kinds[k] / 12 % 2 != 0;
        benchmark::DoNotOptimize(LegalPeriodEnd(r, calendar));
    }
}
BENCHMARK(BM_LegalPeriod);

// A leave of 1-30 days, workers and civil servants, both weeks.
void BM_AnnualLeave(benchmark::State& state) {
    const Inputs& in = RandomInputs();
    const LegalCalendar& calendar = LegalCalendar::Official();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & (kInputs - 1);
        LeaveRules rules;
        rules.restDays = in.kinds[k] % 2 != 0 ? kWorkdaysOnly : WeekdaySet{chr::Sunday};
        rules.civilServant = in.kinds[k] / 2 % 4 == 0;
        benchmark::DoNotOptimize(LeaveEnd(in.days[k], 2LL * in.amounts[k], rules, calendar));
    }
}
BENCHMARK(BM_AnnualLeave);

}  // namespace
