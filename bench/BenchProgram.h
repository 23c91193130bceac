// The program as the benchmarks of whole databases need it: windows offscreen, a data folder of
// the run's own, the globals and the language texts; then the chosen benchmarks run.
#pragma once

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "shell/WindowLinks.h"
#include "store/DatabaseClose.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "BenchMust.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace korva::bench {

// Ends a timed run that filled a folder of the open database: the run fails unless the folder
// holds the expected number of records; the database is closed and the log started afresh.
inline void closeFilledDatabase(benchmark::State& state, int32_t folderId, int32_t expected)
{
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    if (folder.RecordCount != expected)
        state.SkipWithError("records missing");
    korva::bench::must(neCloseDb(), "neCloseDb");
    resetLog();
}

// prepare, when given, loads what the benchmarks need beyond that.
inline int runWithProgram(int argc, char** argv, void (*prepare)() = nullptr)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installWindowLinks();
    QTemporaryDir home;
    setUserDataHome(home.path());
    suInitGlobals();
    txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false);
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace korva::bench
