// The interpreter beside the same programs in python3, in one run: loops, calls, recursion,
// string building and Dictionary use. Both sides are timed as process CPU time of the work
// alone (python3 takes its own process_time, without start-up), their rounds taking turns,
// best of the rounds, and each case reports ours over python's as "ratio". Both must compute
// the same result.
#include "platform/vbscript/Script.h"

#include <benchmark/benchmark.h>

#include <QProcess>

#include <algorithm>
#include <ctime>
#include <limits>

namespace {

using korva::vbscript::Script;
using korva::vbscript::Variant;

struct Program {
    const char* vb; // defines Function Work(n)
    const char* py; // defines def work(n)
    int n;
};

const Program loops = {R"(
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
)",
                       R"(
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
)",
                       2000};

// A function of three arguments called n times.
const Program calls = {R"(
Function Mix(a, b, c)
    Mix = a + b - c
End Function
Function Work(n)
    Dim i, t
    t = 0
    For i = 1 To n
        t = Mix(t, i Mod 10, 4)
    Next
    Work = t
End Function
)",
                       R"(
def mix(a, b, c):
    return a + b - c
def work(n):
    t = 0
    for i in range(1, n + 1):
        t = mix(t, i % 10, 4)
    return t
)",
                       2000000};

const Program recursion = {R"(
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
)",
                           R"(
def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)
def work(n):
    return fib(n)
)",
                           25};

// A chain of concatenations that starts with the text being built.
const Program stringBuilding = {R"(
Function Work(n)
    Dim i, s
    s = ""
    For i = 1 To n
        s = s & "<" & i & ">"
    Next
    Work = Len(s) + Asc(Right(s, 2))
End Function
)",
                                R"(
def work(n):
    s = ""
    for i in range(1, n + 1):
        s += "<" + str(i) + ">"
    return len(s) + ord(s[-2])
)",
                                50000};

// n adds, then 2n lookups (Exists and Item).
const Program dictionary = {R"(
Function Work(n)
    Dim d, i, k, t
    Set d = CreateObject("Scripting.Dictionary")
    For i = 1 To n
        d.Add "k" & i, i
    Next
    t = 0
    For i = 1 To n
        k = "k" & (n + 1 - i)
        If d.Exists(k) Then t = t + d(k)
    Next
    Work = t + d.Count
End Function
)",
                            R"(
def work(n):
    d = {}
    for i in range(1, n + 1):
        d["k" + str(i)] = i
    t = 0
    for i in range(1, n + 1):
        k = "k" + str(n + 1 - i)
        if k in d:
            t = t + d[k]
    return t + len(d)
)",
                            200000};

// n adds, every key removed again, every other one before the rest.
const Program dictionaryRemoval = {R"(
Function Work(n)
    Dim d, i, k, t
    Set d = CreateObject("Scripting.Dictionary")
    For i = 1 To n
        d.Add i, i
    Next
    For i = 2 To n Step 2
        d.Remove i
    Next
    t = 0
    For Each k In d.Keys
        t = t + k
        d.Remove k
    Next
    Work = t * 10 + d.Count
End Function
)",
                                   R"(
def work(n):
    d = {}
    for i in range(1, n + 1):
        d[i] = i
    for i in range(2, n + 1, 2):
        del d[i]
    t = 0
    for k in list(d.keys()):
        t = t + k
        del d[k]
    return t * 10 + len(d)
)",
                                   100000};

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Python's twin in a process of its own, which runs one round each time it is asked, so that
// its rounds and ours take turns under the same load.
class PythonTwin {
public:
    explicit PythonTwin(const Program& p)
    {
        const QString code = QString::fromUtf8(p.py)
            + QStringLiteral("\nimport sys, time\nfor _ in sys.stdin:\n"
                             "    t0 = time.process_time()\n    r = work(%1)\n"
                             "    print(time.process_time() - t0, r, flush=True)\n")
                  .arg(p.n);
        m_py.start(QStringLiteral("python3"), {QStringLiteral("-c"), code});
        m_started = m_py.waitForStarted();
    }
    ~PythonTwin()
    {
        m_py.closeWriteChannel();
        m_py.waitForFinished();
    }
    PythonTwin(const PythonTwin&) = delete;
    PythonTwin& operator=(const PythonTwin&) = delete;

    // One round: its time and its result; false when python failed.
    bool round(double& seconds, QString& result)
    {
        if (!m_started)
            return false;
        m_py.write("\n");
        while (!m_py.canReadLine())
            if (!m_py.waitForReadyRead(600000))
                return false;
        const QStringList parts = QString::fromUtf8(m_py.readLine()).trimmed().split(QLatin1Char(' '));
        seconds = parts.value(0).toDouble();
        result = parts.value(1);
        return parts.size() == 2;
    }

private:
    QProcess m_py;
    bool m_started = false;
};

void BM_ScriptVsPython(benchmark::State& state, const Program& p)
{
    PythonTwin twin(p);
    Script script;
    if (!script.execute(QString::fromUtf8(p.vb)).ok) {
        state.SkipWithError("script did not compile");
        return;
    }
    const QString call = QStringLiteral("Work(%1)").arg(p.n);
    Variant result;
    QString expected;
    double best = std::numeric_limits<double>::infinity();
    double python = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        double pythonRound = 0;
        if (!twin.round(pythonRound, expected)) {
            state.SkipWithError("python3 not available");
            return;
        }
        python = std::min(python, pythonRound);
        const double t0 = processSeconds();
        const bool ok = script.evaluate(call, result).ok;
        const double t = processSeconds() - t0;
        if (!ok) {
            state.SkipWithError("script failed");
            return;
        }
        state.SetIterationTime(t);
        best = std::min(best, t);
    }
    if (result.toString() != expected) {
        const std::string why = QStringLiteral("computed %1, python3 %2").arg(result.toString(), expected).toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    state.SetLabel(expected.toStdString());
    state.counters["python3_ms"] = python * 1e3;
    state.counters["ratio"] = best / python;
}

} // namespace

BENCHMARK_CAPTURE(BM_ScriptVsPython, loops, loops)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScriptVsPython, calls, calls)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScriptVsPython, recursion, recursion)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScriptVsPython, string_building, stringBuilding)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScriptVsPython, dictionary, dictionary)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScriptVsPython, dictionary_removal, dictionaryRemoval)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
