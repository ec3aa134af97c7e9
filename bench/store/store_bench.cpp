// The saved-dates record: its 24 bytes written and read back without a file,
// and the save and load commands of the window on a real tarih.dat.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <span>
#include <vector>

#include "core/savedate.h"
#include "window/dorvantadlg.h"

namespace {

void BM_SerializeRoundTrip(benchmark::State& state) {
    CSaveDate save;
    save.m_dtDate1 = COleDateTime(2024, 5, 1, 14, 30, 0);
    save.m_dtDate2.SetDate(1752, 9, 14);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(CSaveDate::kFileSize);
    for (auto _ : state) {
        bytes.clear();
        CArchive sakla(bytes);
        save.Serialize(sakla);
        CArchive load{std::span<const std::uint8_t>(bytes)};
        CSaveDate get;
        get.Serialize(load);
        benchmark::DoNotOptimize(get.m_dtDate2.m_dt);
    }
}
BENCHMARK(BM_SerializeRoundTrip);

// One window in a temporary current directory; the load ends in a
// calculation without a weekday filter, as at a plain start.
struct Window {
    Window() {
        QDir::setCurrent(dir.path());
        dlg.Create();
        dlg.SetProgressRepaint(false);
        dlg.m_dtPicker1 = COleDateTime(2024, 5, 1, 14, 30, 0);
        dlg.m_dtPicker2.SetDate(2026, 12, 15);
    }
    QTemporaryDir dir;
    CDorvantaDlg dlg;
};

Window* g_window = nullptr;

void BM_SaveThenLoadThroughTheWindow(benchmark::State& state) {
    Window* w = g_window;
    for (auto _ : state) {
        w->dlg.OnSaveDates();
        benchmark::DoNotOptimize(w->dlg.LoadDates());
    }
}
BENCHMARK(BM_SaveThenLoadThroughTheWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString caller = QDir::currentPath();
    {
        // Gone, with its folder, before the application ends.
        Window window;
        g_window = &window;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_window = nullptr;
    }
    QDir::setCurrent(caller);
    return 0;
}
