// Start-up to a shown main window with a database of 100,000 records (1,000 folders of 100)
// named on the command line: the program is started as a user starts it, and its "-test "
// command reports the time from the start of the start-up sequence to the painted main window.
// The whole run of the process (start to exit) is given beside it.
#include "base/Product.h"
#include "tools/DatabaseWriter.h"
#include "tools/ExampleDatabases.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t folderCount = 1000;
constexpr int32_t recordsPerFolder = 100;

QTemporaryDir& workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QString largeDatabase()
{
    static const QString path = [] {
        const QString file = workFolder().filePath(QStringLiteral("large.korva"));
        return korva::tools::writeLargeDatabase(file, folderCount, recordsPerFolder) ? file : QString();
    }();
    return path;
}

void BM_StartUpToShownMainWindow(benchmark::State& state)
{
    const QString database = largeDatabase();
    if (database.isEmpty()) {
        state.SkipWithError("the database could not be written");
        return;
    }
    const QString data = workFolder().filePath(QStringLiteral("data"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("KORVA_HOME"), QStringLiteral(KORVA_BUILD_PROGRAM_DIR));
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString result = data + QLatin1Char('/') + korva::productName() + QLatin1Char(' ') + korva::productBuildNumber()
        + QStringLiteral("/korva_test_res.txt");

    double processSeconds = 0;
    for (auto _ : state) {
        QFile::remove(result);
        QProcess program;
        program.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        program.start(QStringLiteral(KORVA_EXECUTABLE), {database, QStringLiteral("-test ")});
        if (!program.waitForFinished(120000) || program.exitCode() != 0) {
            state.SkipWithError("the program did not end cleanly");
            break;
        }
        processSeconds += timer.nsecsElapsed() / 1e9;
        QFile file(result);
        const QStringList lines = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')) : QStringList();
        if (lines.size() < 5 || lines[4] != QLatin1String("OK")) {
            state.SkipWithError("the database did not open");
            break;
        }
        state.SetIterationTime(lines[1].toDouble());
    }
    state.counters["process_s"] = benchmark::Counter(processSeconds, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_StartUpToShownMainWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KORVA_HOME", KORVA_BUILD_PROGRAM_DIR);
    QApplication app(argc, argv);
    if (!korva::tools::prepareProgram("bench_startup"))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
