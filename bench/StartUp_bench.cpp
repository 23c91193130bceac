// Start-up to a shown main window with a database of 100,000 records (1,000 folders of 100)
// named on the command line: the program is started as a user starts it, and its "-test "
// command reports the time from the start of the start-up sequence to the painted main window.
// The whole run of the process (start to exit) is given beside it.
//
// Then a database whose first folder, the one shown at start, holds a million records, started in
// turn with the example database a new user finds: "extra_s" is the first's time to the shown
// window less the example's, from the same run.
#include "base/Product.h"
#include "tools/DatabaseWriter.h"
#include "tools/ExampleDatabases.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int32_t folderCount = 1000;
constexpr int32_t recordsPerFolder = 100;
constexpr int32_t firstFolderRecords = 1000000;
constexpr int32_t firstFolderId = 4;
constexpr int32_t rowsPerWrite = 50000;

QTemporaryDir& workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// The written file is put on the disk before any start is timed: the first open of a file whose
// pages are still waiting to be written would wait for all of them at the program's first sync.
QString onDisk(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && ::fsync(f.handle()) == 0 ? file : QString();
}

QString largeDatabase()
{
    static const QString path = [] {
        const QString file = workFolder().filePath(QStringLiteral("large.korva"));
        return korva::tools::writeLargeDatabase(file, folderCount, recordsPerFolder) ? onDisk(file) : QString();
    }();
    return path;
}

// A million records of three fields in the first folder.
QString firstFolderDatabase()
{
    static const QString path = [] {
        const QString file = workFolder().filePath(QStringLiteral("first.korva"));
        const bool written = korva::tools::writeDatabase("bench_startup", file, [] {
            using korva::tools::FieldKind;
            const std::vector<int32_t> forms = korva::tools::defineRecordTypes({{"Item",
                {{"Name", FieldKind::Text}, {"Quantity", FieldKind::Number}, {"Bought", FieldKind::Date}}}});
            if (forms.empty())
                return false;
            for (int32_t first = 0; first < firstFolderRecords; first += rowsPerWrite) {
                std::vector<QStringList> rows;
                for (int32_t n = first; n < first + rowsPerWrite; ++n)
                    rows.push_back({QStringLiteral("Item %1").arg(n), QString::number(n % 500),
                        QStringLiteral("2024-%1-%2").arg(1 + n % 12, 2, 10, QLatin1Char('0')).arg(1 + n % 28, 2, 10, QLatin1Char('0'))});
                if (!korva::tools::addRecords(firstFolderId, forms[0], rows))
                    return false;
            }
            return true;
        });
        return written ? onDisk(file) : QString();
    }();
    return path;
}

QString exampleDatabase()
{
    static const QString path = [] {
        const QString file = workFolder().filePath(QStringLiteral("example.korva"));
        return korva::tools::writeExampleDatabase(file) ? onDisk(file) : QString();
    }();
    return path;
}

// Starts the program on the database as a user does, with the "-test " command: its time to the
// painted main window, and the whole process's in processSeconds; a negative time when it failed.
double startUp(const QString& database, double& processSeconds)
{
    const QString data = workFolder().filePath(QStringLiteral("data"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("KORVA_HOME"), QStringLiteral(KORVA_BUILD_PROGRAM_DIR));
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString result = data + QLatin1Char('/') + korva::productName() + QLatin1Char(' ') + korva::productBuildNumber()
        + QStringLiteral("/korva_test_res.txt");
    QFile::remove(result);
    QProcess program;
    program.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    program.start(QStringLiteral(KORVA_EXECUTABLE), {database, QStringLiteral("-test ")});
    if (!program.waitForFinished(120000) || program.exitCode() != 0)
        return -1;
    processSeconds += double(timer.nsecsElapsed()) / 1e9;
    QFile file(result);
    const QStringList lines = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')) : QStringList();
    if (lines.size() < 5 || lines[4] != QLatin1String("OK"))
        return -1;
    return lines[1].toDouble();
}

void BM_StartUpToShownMainWindow(benchmark::State& state)
{
    const QString database = largeDatabase();
    if (database.isEmpty()) {
        state.SkipWithError("the database could not be written");
        return;
    }
    double processSeconds = 0;
    for (auto _ : state) {
        const double shown = startUp(database, processSeconds);
        if (shown < 0) {
            state.SkipWithError("the program did not end cleanly or the database did not open");
            break;
        }
        state.SetIterationTime(shown);
    }
    state.counters["process_s"] = benchmark::Counter(processSeconds, benchmark::Counter::kAvgIterations);
}

void BM_StartUpWithAMillionInTheFirstFolder(benchmark::State& state)
{
    const QString database = firstFolderDatabase();
    const QString example = exampleDatabase();
    if (database.isEmpty() || example.isEmpty()) {
        state.SkipWithError("the databases could not be written");
        return;
    }
    double processSeconds = 0;
    double exampleProcessSeconds = 0;
    double shownTotal = 0;
    double exampleTotal = 0;
    for (auto _ : state) {
        const double exampleShown = startUp(example, exampleProcessSeconds);
        const double shown = startUp(database, processSeconds);
        if (shown < 0 || exampleShown < 0) {
            state.SkipWithError("the program did not end cleanly or a database did not open");
            break;
        }
        exampleTotal += exampleShown;
        shownTotal += shown;
        state.SetIterationTime(shown);
    }
    const double n = double(state.iterations());
    state.counters["process_s"] = processSeconds / n;
    state.counters["example_s"] = exampleTotal / n;
    state.counters["example_process_s"] = exampleProcessSeconds / n;
    state.counters["extra_s"] = (shownTotal - exampleTotal) / n;
    state.counters["extra_process_s"] = (processSeconds - exampleProcessSeconds) / n;
}

BENCHMARK(BM_StartUpToShownMainWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWithAMillionInTheFirstFolder)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
