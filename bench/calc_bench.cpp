// Calculate as a handler runs it, pushes to the real (offscreen) widgets
// included; the progress repaints are left out.
#include "support/bench_window.h"

namespace {

void SetFullRange(CDorvantaDlg& dlg, bool skipWeekend) {
    dlg.m_dtPicker1.SetDate(1752, 10, 1);
    dlg.m_dtMonth1 = dlg.m_dtPicker1;
    dlg.m_dtPicker2.SetDate(9999, 12, 31);
    dlg.m_dtMonth2 = dlg.m_dtPicker2;
    dlg.m_bSaturday = dlg.m_bSunday = skipWeekend ? 1 : 0;
    dlg.m_aSkipDay = skipWeekend ? dorvanta::kWorkdaysOnly : dorvanta::kEveryDay;
}

void BM_CalculateWeekendSkippedFullRange(benchmark::State& state) {
    CDorvantaDlg& dlg = BenchWindow();
    SetFullRange(dlg, true);
    for (auto _ : state) {
        dlg.Calculate();
        benchmark::DoNotOptimize(dlg.m_nTotalDays);
    }
}
BENCHMARK(BM_CalculateWeekendSkippedFullRange)->Unit(benchmark::kMillisecond);

void BM_CalculateNoFilterFullRange(benchmark::State& state) {
    CDorvantaDlg& dlg = BenchWindow();
    SetFullRange(dlg, false);
    for (auto _ : state) {
        dlg.Calculate();
        benchmark::DoNotOptimize(dlg.m_nTotalDays);
    }
}
BENCHMARK(BM_CalculateNoFilterFullRange)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
