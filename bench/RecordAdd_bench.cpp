// 10,000 records added by a script: a cycle whose body is one "addrec" that shows nothing, on a
// new database, so that what is measured is the executor and the store's new-record write
// (the record and its folder in one transaction) for each record.
#include "BenchProgram.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "actions/StoredScript.h"
#include "base/LanguageTexts.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/RecordData.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

// The script's upper bound, the count handed to the closing helper and the rate counter all take
// this one value, so they stay in step when it changes.
constexpr int32_t recordCount = 10000;
constexpr int32_t firstFolderId = 4;

// Values go to P[0], P[1] and so on in the order given, so an empty string still keeps its place.
// The caller must not pass more values than P has slots.
QString actionLine(const QString& code, std::initializer_list<QString> p)
{
    ActionLine a;
    a.Code = code;
    size_t i = 0;
    for (const QString& value : p)
        a.P[i++] = value;
    return pvBuildActionLine(a);
}

QString addingScript()
{
    using namespace ScriptLineKind;
    // The cycle counts "i" from 1 to 10000 and the body never reads it. The empty third value of
    // "addrec" is there so that "nop" lands in the fourth place.
    const std::vector<ScriptLine> lines{
        {CycleBegin, actionLine(QStringLiteral("for_int"), {QStringLiteral("i"), QStringLiteral("1"), QString::number(recordCount)}), {}},
        {Action, actionLine(QStringLiteral("addrec"), {QStringLiteral("1"), QString::number(firstFolderId), QString(), QStringLiteral("nop")}), {}},
        {CycleEnd, {}, {}},
    };
    // The whole cycle becomes the single parameter of one "script" line, so one pvRunActionLine
    // call runs all of it.
    return actionLine(QStringLiteral("script"), {pvBuildScript(int32_t(lines.size()), lines)});
}

// The directory is made at the first call and removed at program exit, so the file of each run
// stays until then.
QTemporaryDir& workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_AddRecordsByScript(benchmark::State& state)
{
    const QString script = addingScript();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QString path = workFolder().filePath(QStringLiteral("added%1.korva").arg(run++));
        neCreateDatabase(path);
        // This is set after the creation, on the head of the database just made, and again for
        // each run.
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        state.ResumeTiming();
        VarStore vars;
        RecordData none;
        pvRunActionLine(script, none, nullptr, vars, false, false);
        state.PauseTiming();
        bench::closeFilledDatabase(state, firstFolderId, recordCount);
        // The next pass opens with PauseTiming, which needs a running timer.
        state.ResumeTiming();
    }
    // The library multiplies this by the iterations before dividing by the time: 3 runs give
    // 30,000 records over their total.
    state.counters["records/s"] = benchmark::Counter(double(recordCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AddRecordsByScript)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv, korva::pvLoadActionCommands); }
