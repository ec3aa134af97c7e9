#pragma once

// The real main window on the offscreen platform for benchmarks that run
// handlers, with the progress repaints left out, and the main that makes the
// application object first.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "window/dorvantadlg.h"

inline CDorvantaDlg& BenchWindow() {
    static CDorvantaDlg* dlg = [] {
        auto* d = new CDorvantaDlg;
        d->Create();
        d->show();
        d->SetProgressRepaint(false);
        return d;
    }();
    return *dlg;
}

inline int RunQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
