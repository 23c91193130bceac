// The interpreter on loop-heavy work (nested loops, string building, arithmetic, calls) beside
// the same programs in python3, run in the same process of measurement. Python reports the
// processor time of its work alone (no start-up): compare it with the CPU column of ours.
#include "platform/vbscript/Script.h"

#include <benchmark/benchmark.h>

#include <QProcess>

namespace {

using korva::vbscript::Script;
using korva::vbscript::Variant;

const char* const loopsVb = R"(
Function Work(n)
    Dim i, j, s, total, t
    total = 0
    For i = 1 To n
        For j = 1 To 100
            total = total + (i * j) Mod 7
        Next
    Next
    s = ""
    For i = 1 To n * 10
        s = s & Chr(65 + i Mod 26)
    Next
    t = 0
    For i = 1 To n * 10
        t = t + Len(CStr(i))
    Next
    Work = total + Len(s) + t
End Function
)";

const char* const loopsPy = R"(
def work(n):
    total = 0
    for i in range(1, n + 1):
        for j in range(1, 101):
            total = total + (i * j) % 7
    s = ""
    for i in range(1, n * 10 + 1):
        s = s + chr(65 + i % 26)
    t = 0
    for i in range(1, n * 10 + 1):
        t = t + len(str(i))
    return total + len(s) + t
)";

const char* const fibVb = R"(
Function Fib(n)
    If n < 2 Then
        Fib = n
    Else
        Fib = Fib(n - 1) + Fib(n - 2)
    End If
End Function
Function Work(n)
    Work = Fib(n)
End Function
)";

const char* const fibPy = R"(
def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)
def work(n):
    return fib(n)
)";

void runVb(benchmark::State& state, const char* program)
{
    Script script;
    if (!script.execute(QString::fromUtf8(program)).ok) {
        state.SkipWithError("script did not compile");
        return;
    }
    const QString call = QStringLiteral("Work(%1)").arg(state.range(0));
    Variant result;
    for (auto _ : state) {
        if (!script.evaluate(call, result).ok) {
            state.SkipWithError("script failed");
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(result.toString().toStdString());
}

// Runs the python program for as many iterations as asked and takes its own timing of each.
void runPy(benchmark::State& state, const char* program)
{
    const QString code = QString::fromUtf8(program)
        + QStringLiteral("\nimport sys, time\nfor _ in range(int(sys.argv[1])):\n"
                         "    t0 = time.process_time()\n    r = work(%1)\n"
                         "    print(time.process_time() - t0, r)\n")
              .arg(state.range(0));
    const int rounds = 5;
    QProcess py;
    py.start(QStringLiteral("python3"), {QStringLiteral("-c"), code, QString::number(rounds)});
    if (!py.waitForFinished(600000) || py.exitCode() != 0) {
        state.SkipWithError("python3 not available");
        return;
    }
    const QStringList lines = QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int k = 0;
    QString result;
    for (auto _ : state) {
        const QStringList parts = lines.value(k++ % lines.size()).split(QLatin1Char(' '));
        state.SetIterationTime(parts.value(0).toDouble());
        result = parts.value(1);
    }
    state.SetLabel(result.toStdString());
}

void BM_VBScriptLoops(benchmark::State& state) { runVb(state, loopsVb); }
void BM_Python3Loops(benchmark::State& state) { runPy(state, loopsPy); }
void BM_VBScriptFib(benchmark::State& state) { runVb(state, fibVb); }
void BM_Python3Fib(benchmark::State& state) { runPy(state, fibPy); }

} // namespace

BENCHMARK(BM_VBScriptLoops)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Python3Loops)->Arg(2000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_VBScriptFib)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Python3Fib)->Arg(24)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

BENCHMARK_MAIN();
