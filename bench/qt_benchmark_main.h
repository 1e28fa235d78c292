#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

// The main of the window's benchmark programs: the application object on the offscreen
// platform (unless a display is asked for), then the benchmarks.
inline int RunQtBenchmarks(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
