// A CSV file of rows (about 30 bytes each: a name, a quantity and a date) imported by the
// exchange window into a folder of a new database, beside the sqlite3 shell's ".import" of the
// same file in the same run; "ratio" is our time over the shell's. "peak_MB" is the peak
// resident size of this process during an import (from the new database to the import's end),
// "sqlite3_peak_MB" the shell's.
#include "BenchForms.h"
#include "BenchImport.h"
#include "BenchMemory.h"
#include "BenchProgram.h"

#include "actions/DataFormats.h"
#include "common/ParamString.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace korva;

constexpr int32_t targetFolderId = 4;
constexpr int32_t benchFormId = 951;

QString makeCsvFile(int32_t rows)
{
    const QString path = bench::workFolder().filePath(QStringLiteral("rows%1.csv").arg(rows));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("name,qty,born\n");
    QByteArray chunk;
    for (int32_t i = 0; i < rows; ++i) {
        chunk += QStringLiteral("Item %1,%2,2024-%3-%4\n")
                     .arg(i)
                     .arg(i * 0.25)
                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .toUtf8();
        if (chunk.size() > 1 << 20) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return path;
}

// The shell's own import of the file into a new database file: its time in seconds, and its
// peak resident size as /usr/bin/time tells it (a child's own count would include this
// process's pages from before the shell started).
double sqliteShellImport(const QString& csv, int run, double& peak)
{
    const QString db = bench::workFolder().filePath(QStringLiteral("shell%1.db").arg(run));
    QElapsedTimer clock;
    clock.start();
    QProcess shell;
    shell.start(QStringLiteral("/usr/bin/time"),
        { QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("sqlite3"), db,
            QStringLiteral(".import --csv %1 stock").arg(csv) });
    shell.waitForFinished(-1);
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    peak = std::max(peak, QString::fromUtf8(shell.readAllStandardError()).trimmed().toDouble() / 1024.0);
    return seconds;
}

void BM_ImportCsvRows(benchmark::State& state)
{
    const int32_t rowCount = int32_t(state.range(0));
    const QString csv = makeCsvFile(rowCount);
    int run = 0;
    double ours = 0;
    double shell = 0;
    double shellPeak = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::resetPeakResident();
        QString path = bench::workFolder().filePath(QStringLiteral("import%1.korva").arg(run));
        neCreateDatabase(path);
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        bench::addTextForm(benchFormId, QStringLiteral("Stock"), { { 1, "Name", "1" }, { 2, "Qty", "5" }, { 3, "Born", "3" } });
        QElapsedTimer clock;
        clock.start();
        state.ResumeTiming();
        // Opening the file is timed too: a text file is scanned then.
        ImForm& window = bench::importWindow(csv, targetFolderId);
        window.ImEx();
        state.PauseTiming();
        ours += double(clock.nsecsElapsed()) * 1e-9;
        window.CloseExtDB();
        // The import's own peak: the check below reads the folder back, which the import does not.
        peak = std::max(peak, bench::residentBytes("VmHWM:") / (1024.0 * 1024.0));
        bench::closeFilledDatabase(state, targetFolderId, rowCount);
        if (state.error_occurred())
            break;
        shell += sqliteShellImport(csv, run++, shellPeak);
        state.ResumeTiming();
    }
    state.counters["ratio"] = ours / shell;
    state.counters["sqlite3_s"] = shell / double(run);
    state.counters["peak_MB"] = peak;
    state.counters["sqlite3_peak_MB"] = shellPeak;
}
BENCHMARK(BM_ImportCsvRows)->Arg(100000)->Arg(300000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv, korva::ieDataFormatsLoad); }
