#pragma once

// main() of a window benchmark: the application as the program makes it
// (offscreen unless a platform is named), one window of type W made before
// the benchmarks run and gone before the application, and the caller's
// folder given back at the end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <memory>

#include "dialog/windowstyle.h"

template <class W>
int RunWindowBenchmarks(int argc, char** argv, std::unique_ptr<W>& window) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseWindowStyle();  // as the program does
    const QString caller = QDir::currentPath();
    window = std::make_unique<W>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    QDir::setCurrent(caller);
    return 0;
}
