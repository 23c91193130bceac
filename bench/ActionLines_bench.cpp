// The per-action costs of the action language's core: reading and writing an action line,
// looking its code up in the program's catalogue, and describing it for the stack of running
// actions; and reading a stored script of 1,000 lines.
#include "actions/ActionCatalogue.h"
#include "actions/ActionDescription.h"
#include "actions/ActionsState.h"
#include "actions/StoredScript.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "store/ActionLine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

// The line is written by pvBuildActionLine rather than typed in here, so it follows whatever
// format the parser is paired with.
QString sampleLine()
{
    ActionLine action;
    action.Code = QStringLiteral("copyfiles");
    action.P = {QStringLiteral("/home/me/in"), QStringLiteral("/home/me/out"), QStringLiteral("*.txt"),
        QStringLiteral("yes  Include sub-folders")};
    return pvBuildActionLine(action);
}

// Both catalogue benchmarks call this, and the library may call a benchmark function several times
// while it settles the iteration count; a filled catalogue makes a later call return at once.
void loadCatalogue()
{
    if (gActionsState.actionCommandCount > 0)
        return;
    // The folder is set first because the text path is built from it. The name is appended without
    // a separator, so appPath has to end with one.
    gProgram.appPath = findProgramFolder();
    txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false);
    pvLoadActionCommands();
}

void BM_ParseAndBuildActionLine(benchmark::State& state)
{
    const QString line = sampleLine();
    if (pvParseActionLine(line).Code != QLatin1String("copyfiles")) {
        state.SkipWithError("the line does not read back");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(pvBuildActionLine(pvParseActionLine(line)));
}
BENCHMARK(BM_ParseAndBuildActionLine);

void BM_FindActionCode(benchmark::State& state)
{
    loadCatalogue();
    // Two codes that must be found and one that must be missing, so the time covers hits and a
    // miss.
    const QString codes[] = {QStringLiteral("for_regexp"), QStringLiteral("Var_Str"), QStringLiteral("nosuchcode")};
    if (pvFindActionCode(codes[0]) < 0 || pvFindActionCode(codes[1]) < 0 || pvFindActionCode(codes[2]) >= 0) {
        state.SkipWithError("the catalogue answers otherwise");
        return;
    }
    // One lookup per iteration, taking codes 0, 1, 2, 0 and so on: the reported time is the mean
    // over the three, not the cost of any one.
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pvFindActionCode(codes[i++ % 3]));
}
BENCHMARK(BM_FindActionCode);

void BM_DescribeAction(benchmark::State& state)
{
    loadCatalogue();
    const QString line = sampleLine();
    if (pvDescribeAction(line).isEmpty()) {
        state.SkipWithError("no description");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(pvDescribeAction(line));
}
BENCHMARK(BM_DescribeAction);

void BM_ParseScriptOf1000Lines(benchmark::State& state)
{
    std::vector<ScriptLine> lines(1000, ScriptLine {ScriptLineKind::Action, sampleLine(), QStringLiteral("x")});
    const QString text = pvBuildScript(int32_t(lines.size()), lines);
    std::vector<ScriptLine> parsed;
    // This first read also leaves parsed filled, and the loop reads into the same vector, so the
    // passes do not start from a new one.
    if (!pvParseScript(text, parsed) || parsed.size() < lines.size()) {
        state.SkipWithError("the script does not read back");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(pvParseScript(text, parsed));
}
BENCHMARK(BM_ParseScriptOf1000Lines);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
