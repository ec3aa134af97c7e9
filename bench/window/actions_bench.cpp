// What a user waits for after an action: the real window, shown and
// exposed, takes the action through its keys or a click, and the time ends
// once the window has painted what changed. Every iteration changes the
// inputs, as a user's next action would, so no "unchanged" shortcut of a
// push is what gets measured.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <bit>
#include <cstdint>
#include <memory>

#include "bench_main.h"
#include "files/savedate.h"
#include "shown_window.h"
#include "window/dorvantadlg.h"
#include "window/resource.h"

namespace {

// The main window, painted after each action.
class PaintedWindow : public ShownWindow {
   public:
    PaintedWindow() { Paint(); }

    // Lets the window paint everything the last action changed.
    static void Paint() { QCoreApplication::processEvents(); }

    QWidget* item(int id) const { return dlg.GetDlgItem(id); }

    // The two calendars at the given days and the weekend left out, shown.
    void Prepare(const COleDateTime& first, const COleDateTime& second, bool weekend) {
        dlg.m_dtPicker1 = dlg.m_dtMonth1 = first;
        dlg.m_dtPicker2 = dlg.m_dtMonth2 = second;
        dlg.m_bSaturday = dlg.m_bSunday = weekend ? 1 : 0;
        dlg.m_aSkipDay = weekend ? dorvanta::kWorkdaysOnly : dorvanta::kEveryDay;
        dlg.UpdateDayOfYear1();
        dlg.UpdateDayOfYear2();
        dlg.Calculate();
        Paint();
    }
};

std::unique_ptr<PaintedWindow> g_window;

COleDateTime Day(int y, int m, int d) {
    COleDateTime dt;
    dt.SetDate(y, m, d);
    return dt;
}

void ReportBoxes(benchmark::State& state) {
    if (!g_window->exposed)
        state.SkipWithError("the window was never shown, so nothing was painted");
    if (g_window->boxes != 0) state.SkipWithError("a message box interrupted the action");
}

// Ctrl+L with tarih.dat holding the two ends of the range and the weekend
// left out: the long filtered count with its progress display. Two files
// take turns, so each load shows other dates.
void BM_LoadDatesFullRangePainted(benchmark::State& state) {
    PaintedWindow& w = *g_window;
    w.Prepare(Day(2000, 1, 1), Day(2000, 1, 1), true);
    const std::vector<std::uint8_t> files[] = {
        dorvanta::SavedDatesBytes(Day(1752, 10, 1), Day(9999, 12, 31), Day(2026, 12, 15)),
        dorvanta::SavedDatesBytes(Day(1752, 10, 2), Day(9999, 12, 30), Day(2026, 12, 15)),
    };
    const QString names[] = {QDir(w.Dir()).filePath(QStringLiteral("a.dat")),
                             QDir(w.Dir()).filePath(QStringLiteral("b.dat"))};
    for (int i = 0; i < 2; ++i) {
        QFile f(names[i]);
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(files[i].data()),
                static_cast<qint64>(files[i].size()));
    }
    const QString tarih = QDir(w.Dir()).filePath(QStringLiteral("tarih.dat"));
    int turn = 0;
    w.boxes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(tarih);
        QFile::link(names[turn], tarih);
        turn ^= 1;
        state.ResumeTiming();
        w.Key(Qt::Key_L, Qt::ControlModifier);
        PaintedWindow::Paint();
    }
    ReportBoxes(state);
    QFile::remove(tarih);
}
BENCHMARK(BM_LoadDatesFullRangePainted)->Unit(benchmark::kMillisecond)->UseRealTime();

// F7 and F6 by 2,000,000 days with the weekend left out and both calendars
// selected, taking turns: each command moves both dates 2.8 million days.
void BM_NextTwoMillionWorkdaysPainted(benchmark::State& state) {
    PaintedWindow& w = *g_window;
    w.Prepare(Day(2000, 1, 3), Day(2000, 1, 3), true);
    w.Key(Qt::Key_3, Qt::ControlModifier);
    w.Key(Qt::Key_G, Qt::ControlModifier);
    w.Key(Qt::Key_F9);
    QTest::keyClicks(w.item(IDC_STEP), QStringLiteral("2000000"));
    bool forward = true;
    w.boxes = 0;
    for (auto _ : state) {
        w.Key(forward ? Qt::Key_F7 : Qt::Key_F6);
        PaintedWindow::Paint();
        forward = !forward;
    }
    ReportBoxes(state);
    w.Key(Qt::Key_1, Qt::ControlModifier);
}
BENCHMARK(BM_NextTwoMillionWorkdaysPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on the Monday box with the dates at the ends of the range: every
// click adds or removes Monday from the filter and recounts.
void BM_WeekdayBoxClickFullRangePainted(benchmark::State& state) {
    PaintedWindow& w = *g_window;
    w.Prepare(Day(1752, 10, 1), Day(9999, 12, 31), true);
    QWidget* monday = w.item(IDC_SKIP_MONDAY);
    w.boxes = 0;
    for (auto _ : state) {
        QTest::mouseClick(monday, Qt::LeftButton);
        PaintedWindow::Paint();
    }
    ReportBoxes(state);
    if (static_cast<QCheckBox*>(monday)->isChecked()) QTest::mouseClick(monday, Qt::LeftButton);
}
BENCHMARK(BM_WeekdayBoxClickFullRangePainted)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on "Resmî Tatiller" with the dates at the ends of the range and
// the weekend left out: the count with the holidays, each click on and off.
void BM_HolidayBoxClickFullRangePainted(benchmark::State& state) {
    PaintedWindow& w = *g_window;
    w.Prepare(Day(1752, 10, 1), Day(9999, 12, 31), true);
    QWidget* holidays = w.item(IDC_SKIP_HOLIDAYS);
    w.boxes = 0;
    for (auto _ : state) {
        QTest::mouseClick(holidays, Qt::LeftButton);
        PaintedWindow::Paint();
    }
    ReportBoxes(state);
    if (static_cast<QCheckBox*>(holidays)->isChecked()) QTest::mouseClick(holidays, Qt::LeftButton);
}
BENCHMARK(BM_HolidayBoxClickFullRangePainted)->Unit(benchmark::kMillisecond)->UseRealTime();

// One key in the first date field that makes a new valid date, the other
// calendar at an end of the range and the weekend left out: Up and Down take
// turns on the day.
void BM_DateFieldKeystrokePainted(benchmark::State& state) {
    PaintedWindow& w = *g_window;
    w.Prepare(Day(2024, 6, 15), Day(9999, 12, 31), true);
    QWidget* picker = w.item(IDC_PICKER1);
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Home);  // the day section
    bool up = true;
    w.boxes = 0;
    for (auto _ : state) {
        QTest::keyClick(picker, up ? Qt::Key_Up : Qt::Key_Down);
        PaintedWindow::Paint();
        up = !up;
    }
    ReportBoxes(state);
}
BENCHMARK(BM_DateFieldKeystrokePainted)->Unit(benchmark::kMillisecond)->UseRealTime();

// F3 with the filter on over the full range: each swap puts the other date
// into each calendar.
void BM_SwapFullRangePainted(benchmark::State& state) {
    PaintedWindow& w = *g_window;
    w.Prepare(Day(1752, 10, 1), Day(9999, 12, 31), true);
    w.boxes = 0;
    for (auto _ : state) {
        w.Key(Qt::Key_F3);
        PaintedWindow::Paint();
    }
    ReportBoxes(state);
}
BENCHMARK(BM_SwapFullRangePainted)->Unit(benchmark::kMillisecond)->UseRealTime();

// F8 with both calendars selected and the filter on, the clock moving on a
// day each time so that "today" is a new date, the other end far away.
void BM_TodayFullRangePainted(benchmark::State& state) {
    PaintedWindow& w = *g_window;
    w.Prepare(Day(1752, 10, 1), Day(9999, 12, 31), true);
    int day = 0;
    COleDateTime::SetClock([&day] { return Day(2026, 1, 1) + COleDateTimeSpan(day, 10, 0, 0); });
    w.boxes = 0;
    for (auto _ : state) {
        day = (day + 1) % 3000;
        w.Key(Qt::Key_F8);
        PaintedWindow::Paint();
    }
    COleDateTime::SetClock({});
    ReportBoxes(state);
}
BENCHMARK(BM_TodayFullRangePainted)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, g_window); }
