// Running benchmarks against the main window, shown offscreen at 1280 x 800 as a user has it.
#pragma once

#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "mainwindow/MainForm.h"
#include "shell/WindowLinks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace korva::bench {

inline int runWithMainWindow(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installWindowLinks();
    suInitGlobals();
    MainForm& window = MainForm::load();
    window.resize(1280, 800);
    window.show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    resetLog();
    return 0;
}

} // namespace korva::bench
