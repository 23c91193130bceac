// A script of 1,000,000 simple actions: a cycle of 250,000 passes whose body adds to a
// variable, tests it, jumps over a line and adds again (four actions and a jump a pass). The
// variable command is a small one of this benchmark: the variable commands come later, and
// what is measured here is the runner and the executor frame around each action.
#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ScriptVars.h"
#include "actions/StoredScript.h"
#include "common/SafeVal.h"
#include "store/Database.h"
#include "store/RecordData.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

QString line(const QString& code, const QString& p1, const QString& p2)
{
    ActionLine a;
    a.Code = code;
    a.P[0] = p1;
    a.P[1] = p2;
    return pvBuildActionLine(a);
}

QString benchScript(int passes)
{
    using namespace ScriptLineKind;
    ActionLine cycle;
    cycle.Code = QStringLiteral("for_int");
    cycle.P = {QStringLiteral("i"), QStringLiteral("1"), QString::number(passes), QString(), QString()};
    const std::vector<ScriptLine> lines{
        {CycleBegin, pvBuildActionLine(cycle), {}},
        {Action, line(QStringLiteral("b_add"), QStringLiteral("sum"), QStringLiteral("1")), {}},
        {Action, line(QStringLiteral("b_add"), QStringLiteral("sum"), QStringLiteral("2")), {}},
        {GoTo, QStringLiteral("skip"), {}},
        {Action, line(QStringLiteral("b_add"), QStringLiteral("sum"), QStringLiteral("1000")), {}},
        {Label, QStringLiteral("skip"), {}},
        {Action, line(QStringLiteral("b_add"), QStringLiteral("count"), QStringLiteral("1")), {}},
        {Action, line(QStringLiteral("b_add"), QStringLiteral("sum"), QStringLiteral("-1")), {}},
        {CycleEnd, {}, {}},
    };
    return pvBuildScript(int32_t(lines.size()), lines);
}

void BM_MillionActions(benchmark::State& state)
{
    ActionCommandDef def;
    def.Code = QStringLiteral("b_add");
    setActionCommands({def});
    registerAction(def.Code, [](ActionContext& c) {
        const double v = mathSafeVal(pvGetVarValue(c.Vars, c.Action.P[0], false, false, true), true) + mathSafeVal(c.Action.P[1], true);
        pvSetVar(c.Vars, c.Action.P[0], QString::number(v));
        return QStringLiteral("0");
    });
    const int passes = 250000;
    ActionLine script;
    script.Code = QStringLiteral("script");
    script.P[0] = benchScript(passes);
    const QString text = pvBuildActionLine(script);
    for (auto _ : state) {
        VarStore vars;
        pvRunActionLine(text, gDatabase.curRecord, nullptr, vars, false, false);
        if (pvGetVarValue(vars, QStringLiteral("count")) != QString::number(passes))
            state.SkipWithError("the script did not run every pass");
    }
    state.SetItemsProcessed(state.iterations() * int64_t(passes) * 4);
}
BENCHMARK(BM_MillionActions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
