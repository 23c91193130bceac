// 1,000,000 simple commands of the action language: variable arithmetic with "var_math", run
// by the script runner in a cycle (four commands a pass) and as a loop of executor calls. The
// commands are the program's own, read from its catalogue, with a formula stored as an action
// keeps it.
#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "actions/StoredScript.h"
#include "base/CharCodes.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "formula/FormulaCompiler.h"
#include "formula/MathCatalogue.h"
#include "formula/TextKeys.h"
#include "store/CompiledFormula.h"
#include "store/Database.h"
#include "store/FormulaValues.h"
#include "store/RecordData.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int64_t commandCount = 1000000;

// "var_math" adding the step to the variable, its formula kept as character codes.
ActionLine addAction(const QString& variable, int step)
{
    // The formula names the variable by its digest, not by its text: for step 1 it reads V(, the
    // digest of the name, then )+1.
    const QString code = QStringLiteral("V(") + mathTextDigest13(variable) + QStringLiteral(")+") + QString::number(step);
    CompiledFormula formula;
    // This has to come before neMakeFormulaValue, which takes the checked formula together with
    // its text.
    mathCheckFormula(code, formula);
    ActionLine action;
    action.Code = QStringLiteral("var_math");
    action.P = {variable, QStringLiteral("0"), suTextToCharCodes(neMakeFormulaValue(code, formula)), QString(), QString()};
    return action;
}

// The sum is compared as text, so it must print exactly as the whole number does: 1000000 passes,
// 1000000.0 would not.
void checkSum(benchmark::State& state, const VarStore& vars, int64_t expected)
{
    if (pvGetVarValue(vars, QStringLiteral("sum")) != QString::number(expected))
        state.SkipWithError("the commands did not add up");
}

void BM_MillionVarMathInScript(benchmark::State& state)
{
    // 1,000,000 / 4 gives 250,000 passes. The divisor must match the number of Action lines
    // between CycleBegin and CycleEnd below, or the sum misses commandCount and checkSum reports
    // an error.
    constexpr int passes = int(commandCount / 4);
    ActionLine cycle;
    cycle.Code = QStringLiteral("for_int");
    cycle.P = {QStringLiteral("i"), QStringLiteral("1"), QString::number(passes), QString(), QString()};
    const QString add = pvBuildActionLine(addAction(QStringLiteral("sum"), 1));
    using namespace ScriptLineKind;
    const std::vector<ScriptLine> lines{
        {CycleBegin, pvBuildActionLine(cycle), {}},
        {Action, add, {}},
        {Action, add, {}},
        {Action, add, {}},
        {Action, add, {}},
        {CycleEnd, {}, {}},
    };
    ActionLine script;
    script.Code = QStringLiteral("script");
    // The script is nested text: each command is built into a line, the lines into one script
    // value, and that value is the first parameter of the outer action. All of this is done before
    // the timed loop, which measures only the run from the finished text.
    script.P[0] = pvBuildScript(int32_t(lines.size()), lines);
    const QString text = pvBuildActionLine(script);
    for (auto _ : state) {
        // A new store for each iteration starts the sum at 0 again; carried over, it would reach
        // 2,000,000 in the second one and fail the check.
        VarStore vars;
        pvSetVar(vars, QStringLiteral("sum"), QStringLiteral("0"));
        pvRunActionLine(text, gDatabase.curRecord, nullptr, vars, false, false);
        checkSum(state, vars, commandCount);
    }
    // Only the var_math commands count as items, not the handling of the cycle around them.
    state.SetItemsProcessed(state.iterations() * commandCount);
}
BENCHMARK(BM_MillionVarMathInScript)->Unit(benchmark::kMillisecond);

void BM_MillionVarMathExecCalls(benchmark::State& state)
{
    // The executor is handed this one ActionLine each time, where the script benchmark starts from
    // text.
    ActionLine action = addAction(QStringLiteral("sum"), 1);
    for (auto _ : state) {
        VarStore vars;
        pvSetVar(vars, QStringLiteral("sum"), QStringLiteral("0"));
        for (int64_t i = 0; i < commandCount; ++i)
            pvExecAction(action, gDatabase.curRecord, nullptr, vars, false, false);
        checkSum(state, vars, commandCount);
    }
    state.SetItemsProcessed(state.iterations() * commandCount);
}
BENCHMARK(BM_MillionVarMathExecCalls)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The folder must be known before the texts are loaded, as their path is built from it. The
    // function table and the commands follow, before a benchmark builds or runs a formula.
    gProgram.appPath = findProgramFolder();
    txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false);
    if (!mathLoadFunctionTable())
        return 1;
    pvLoadActionCommands();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
