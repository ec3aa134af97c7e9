// "Zamanda Yolculuk" commands on the real (offscreen) window, progress
// repaints left out, and the stepping arithmetic on its own.
#include "core/stepping.h"
#include "support/bench_window.h"

namespace {

int g_boxes = 0;

// A refused step would stop a real run at a message box; count it instead.
CDorvantaDlg& Window() {
    static bool hooked = [] {
        SetMessageBoxHook([](const QString&, UINT) {
            ++g_boxes;
            return IDOK;
        });
        return true;
    }();
    (void)hooked;
    return BenchWindow();
}

// Saturday and Sunday skipped, first calendar selected, day unit, and the
// amount in the step field, both dates on 1 January 2000.
void PrepareWeekendNext(CDorvantaDlg& dlg, int amount) {
    dlg.m_dtPicker1.SetDate(2000, 1, 1);
    dlg.m_dtMonth1 = dlg.m_dtPicker2 = dlg.m_dtMonth2 = dlg.m_dtPicker1;
    dlg.m_bSaturday = dlg.m_bSunday = 1;
    dlg.m_aSkipDay = dorvanta::kWorkdaysOnly;
    dlg.m_nCalendar = 0;
    dlg.m_nInterval = 0;
    dlg.m_bCross = 0;
    dlg.m_nStep = amount;
    dlg.UpdateData(FALSE);
}

void BM_StepTwoMillionWorkdays(benchmark::State& state) {
    const dorvanta::WeekdaySet skip = dorvanta::kWorkdaysOnly;
    const long long start = 36526;  // 1 January 2000
    for (auto _ : state) {
        long long day = dorvanta::StepUnskippedDays(start, 2000000, 1, skip);
        benchmark::DoNotOptimize(day);
    }
}
BENCHMARK(BM_StepTwoMillionWorkdays)->Unit(benchmark::kMicrosecond);

// The whole command: pull, range check, the step, the pushes and the
// filtered count over the 2.8 million days between the two dates.
void BM_OnNextTwoMillionWorkdays(benchmark::State& state) {
    CDorvantaDlg& dlg = Window();
    g_boxes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareWeekendNext(dlg, 2000000);
        state.ResumeTiming();
        dlg.OnNext();
        benchmark::DoNotOptimize(dlg.m_nTotalDays);
    }
    if (g_boxes != 0 || dlg.m_dtPicker1.GetYear() < 9000)
        state.SkipWithError("the step was refused");
}
BENCHMARK(BM_OnNextTwoMillionWorkdays)->Unit(benchmark::kMillisecond);

void BM_AddMonthsNinetyThousand(benchmark::State& state) {
    const std::chrono::year_month_day from{std::chrono::year{100}, std::chrono::January,
                                           std::chrono::day{31}};
    for (auto _ : state) {
        auto reached = dorvanta::AddMonths(from, 90000);
        benchmark::DoNotOptimize(reached);
    }
}
BENCHMARK(BM_AddMonthsNinetyThousand)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
