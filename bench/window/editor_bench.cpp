// Opening "Tatil Listesi" on the largest list the reader accepts, as a user
// waits for it: from the click on the menu item to the editor's painted
// window, the time each row reports. A list of many thousand lines comes
// into the editor in blocks after that; the counter "whole_ms" is the time
// until its last line is in and it can be edited. The list's file is
// written anew before every open, from a seeded random sequence, so that
// each open reads, decodes and lays out another list of the same shape.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "bench_main.h"
#include "files/holidaylist.h"
#include "shown_window.h"
#include "window/dorvantadlg.h"
#include "window/holidaydlg.h"

namespace {

constexpr std::size_t kLimit = dorvanta::files::kMaxHolidayListBytes;

// A configuration folder of its own, set before the window reads its list.
struct ConfigHome {
    ConfigHome() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }
    QTemporaryDir m_config;
};

// The main window over a configuration folder of its own.
class Window : private ConfigHome, public ShownWindow {
   public:
    Window() { QDir().mkpath(QFileInfo(CDorvantaDlg::HolidayListPath()).absolutePath()); }

    void WriteList(const std::string& bytes) {
        QFile f(CDorvantaDlg::HolidayListPath());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    struct Times {
        double painted = -1;  // seconds until the editor's first paint; <0: never
        double whole = -1;    // until all the list's lines are in the editor
    };

    // Opens the "Düzenle" menu with a click, then clicks "Tatil Listesi...",
    // and closes the editor once its `lines` lines are in: the times from
    // that click.
    Times OpenEditor(int lines) {
        QMenuBar* bar = dlg.findChild<QMenuBar*>();
        QAction* edit = nullptr;
        for (QAction* a : bar->actions())
            if (a->text().remove(u'&') == QStringLiteral("Düzenle")) edit = a;
        if (!edit) return {};
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit).center());
        QMenu* menu = edit->menu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) return {};
        QAction* item = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Tatil Listesi...")) item = a;
        if (!item) return {};

        Times times;
        std::chrono::steady_clock::time_point start;
        const auto since = [&start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* editor = qobject_cast<CHolidayDlg*>(QApplication::activeModalWidget());
            if (!editor || !editor->isVisible()) return;
            poll.stop();
            if (QTest::qWaitForWindowExposed(editor)) {
                QCoreApplication::processEvents();  // the first paint
                times.painted = since();
                // A block more than lines: the empty one after the last newline.
                if (QTest::qWaitFor(
                        [&] { return editor->Editor()->document()->blockCount() == lines + 1; },
                        60000))
                    times.whole = since();
            }
            editor->OnCancel();
        });
        poll.start(0);
        start = std::chrono::steady_clock::now();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        poll.stop();
        return times;
    }
};

std::unique_ptr<Window> g_window;

// Lists of exactly the limit, in the shapes that cost the editor most.
enum class Shape {
    LongLines,    // lines of 4 KiB with no blank to break them at
    Entries,      // dated entries with names and comments, the usual list
    BareDates,    // dates alone: the most lines a mebibyte holds
    OneHugeLine,  // a single comment line of a mebibyte, refused as too long
};

std::string MakeList(Shape shape, std::mt19937_64& rng) {
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> year(1950, 2050), month(1, 12), day(1, 28);
    const auto date = [&] {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year(rng), month(rng), day(rng));
        return std::string(text);
    };
    const auto comment = [&](std::size_t length) {
        std::string line = "# ";
        while (line.size() < length) line += static_cast<char>(letter(rng));
        return line;
    };
    std::string out;
    while (true) {
        std::string line;
        switch (shape) {
            case Shape::LongLines:
                line = comment(dorvanta::files::kMaxHolidayLineBytes);
                break;
            case Shape::Entries:
                line = date() + " Şirket günü " + std::to_string(letter(rng)) + " # not";
                break;
            case Shape::BareDates:
                line = date();
                break;
            case Shape::OneHugeLine:
                line = comment(kLimit - 1);
                break;
        }
        if (out.size() + line.size() + 1 > kLimit) break;
        out += line + '\n';
    }
    // The rest as one comment line, whole characters only: the file is
    // exactly the limit, and no line of it is cut short.
    const std::size_t left = kLimit - out.size();
    if (left > 0) out += std::string(left - 1, '#') + '\n';
    return out;
}

void OpenEditor(benchmark::State& state, Shape shape) {
    Window& w = *g_window;
    std::mt19937_64 rng(static_cast<std::uint64_t>(shape) + 1);
    w.boxes = 0;
    double whole = 0;
    for (auto _ : state) {
        const std::string list = MakeList(shape, rng);
        w.WriteList(list);
        const Window::Times times =
            w.OpenEditor(static_cast<int>(std::count(list.begin(), list.end(), '\n')));
        if (times.painted < 0 || times.whole < 0) {
            state.SkipWithError("the editor did not open with the whole list");
            break;
        }
        state.SetIterationTime(times.painted);
        whole += times.whole;
    }
    state.counters["whole_ms"] =
        benchmark::Counter(whole * 1000, benchmark::Counter::kAvgIterations);
    if (!w.exposed) state.SkipWithError("the window was never shown");
    // The refused long line warns when the editor opens; the others do not.
    if (shape != Shape::OneHugeLine && w.boxes != 0)
        state.SkipWithError("a message box interrupted the open");
}

void BM_OpenEditorOnLongLines(benchmark::State& state) { OpenEditor(state, Shape::LongLines); }
void BM_OpenEditorOnEntries(benchmark::State& state) { OpenEditor(state, Shape::Entries); }
void BM_OpenEditorOnBareDates(benchmark::State& state) { OpenEditor(state, Shape::BareDates); }
void BM_OpenEditorOnOneHugeLine(benchmark::State& state) { OpenEditor(state, Shape::OneHugeLine); }
BENCHMARK(BM_OpenEditorOnLongLines)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditorOnEntries)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditorOnBareDates)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditorOnOneHugeLine)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, g_window); }
