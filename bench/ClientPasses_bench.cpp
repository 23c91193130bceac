// A report and an export of a folder of 100,000 records run by a client of a sharing server over
// the loopback address, against the same runs by the server on its own file in the same
// iteration. The server and the client are copies of the program in processes of their own (the
// sharing peer of the tests); each run starts from empty caches and is timed inside its process.
// The report builds the values of a style showing three fields of each record; the export writes
// the records into a CSV file. "report_ratio" and "export_ratio" are the client's time over the
// server's.
#include "PeerLine.h"
#include "BenchWriter.h"

#include "base/CurrentUser.h"
#include "base/ProgramGlobals.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/HeadStream.h"
#include "store/PasswordVerifier.h"
#include "store/UsersGroups.h"
#include "store/ValueType.h"
#include "tools/DatabaseWriter.h"
#include "tools/ExampleDatabases.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

using namespace korva;

constexpr int32_t recordCount = 100000;
constexpr int32_t rowsPerWrite = 50000;
constexpr int32_t benchPort = 21990;
constexpr const char* toolName = "bench_client_passes";
constexpr int passTimeoutMs = 10 * 60 * 1000;

struct Files {
    QTemporaryDir dir;
    QString database;
    int32_t folder = 0;
    int32_t form = 0;
    QStringList fields;
    bool written = false;
};

// The administrator serves; the client logs in as a user of a reading group.
void addUsers()
{
    gDatabase.groups = {{1, QStringLiteral("Admins"), 3, {}, {}}, {2, QStringLiteral("Readers"), 1, {}, {}}};
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    gDatabase.users.clear();
    gDatabase.users.push_back({1, 1, 1, QStringLiteral("Admin"), makePasswordVerifier(QStringLiteral("admin")), {}, {}, 0, -1});
    gDatabase.users.push_back({2, 1, 2, QStringLiteral("reader"), makePasswordVerifier(QStringLiteral("pw")), {}, {}, 0, -1});
    gUserCount = int32_t(gDatabase.users.size());
    neRelinkUserGroups();
    gCurUser = 0;
}

bool fill(Files& f)
{
    const tools::RecordTypeSpec stock{"Stock",
        {{"Item", tools::FieldKind::Text}, {"Count", tools::FieldKind::Number}, {"Notes", tools::FieldKind::Text}}};
    const std::vector<int32_t> forms = tools::defineRecordTypes({stock});
    f.folder = tools::addFolder(mainFolderId, QStringLiteral("Stock"));
    if (forms.empty() || f.folder <= 0)
        return false;
    f.form = forms[0];
    for (const char* name : {"Item", "Count", "Notes"})
        f.fields << QString::number(bench::formFieldId(f.form, name));
    if (f.fields.contains(QStringLiteral("0")))
        return false;
    for (int32_t first = 0; first < recordCount; first += rowsPerWrite) {
        std::vector<QStringList> rows;
        for (int32_t n = first; n < std::min(recordCount, first + rowsPerWrite); ++n)
            rows.push_back({QStringLiteral("Item %1").arg(n), QString::number(n % 500),
                QStringLiteral("Shelf %1, row %2").arg(n % 40).arg(n % 7)});
        if (!tools::addRecords(f.folder, f.form, rows))
            return false;
    }
    addUsers();
    if (!neSaveHead(gDbHead)) {
        std::fprintf(stderr, "the users were not saved\n");
        return false;
    }
    return true;
}

Files& files()
{
    static Files out;
    static const bool once = [] {
        out.database = out.dir.filePath(QStringLiteral("passes.korva"));
        out.written = tools::writeDatabase(toolName, out.database, [] { return fill(out); });
        return true;
    }();
    (void)once;
    return out;
}

// A CSV file of the export's columns alone, which the export fills.
QString csvFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("item,count,notes\r\n");
    return path;
}

// The seconds of a pass as the peer answered them; -1 when it failed or did not cover every record.
double passSeconds(const QString& answer)
{
    const QStringList words = answer.split(u' ');
    if (words.size() == 3 && words[0] == u"ok" && words[2].toInt() == recordCount)
        return words[1].toDouble();
    std::fprintf(stderr, "the pass answered: %s\n", qPrintable(answer));
    return -1;
}

void BM_ReportAndExportFromAClient(benchmark::State& state)
{
    Files& f = files();
    if (!f.written) {
        state.SkipWithError("the database could not be written");
        return;
    }
    testing::PeerLine server{QStringLiteral(KORVA_SHARE_PEER)};
    testing::PeerLine client{QStringLiteral(KORVA_SHARE_PEER)};
    if (server.ask(QStringLiteral("open ") + f.database + QStringLiteral(" Admin admin")) != u"ok"
        || server.ask(QStringLiteral("share %1").arg(benchPort)) != u"ok"
        || !client.ask(QStringLiteral("connect 127.0.0.1 %1 reader pw").arg(benchPort)).startsWith(u"ok")) {
        state.SkipWithError("the server or the client did not start");
        return;
    }
    const QString fields = f.fields.join(u' ');
    const QString report = QStringLiteral("passreport %1 %2 %3").arg(f.folder).arg(f.form).arg(fields);
    const auto exportInto = [&](const QString& name) {
        return QStringLiteral("passexport %1 %2 %3 %4")
            .arg(f.folder)
            .arg(csvFile(f.dir.filePath(name)))
            .arg(f.form)
            .arg(fields);
    };
    double reportLocal = 0, reportClient = 0, exportLocal = 0, exportClient = 0;
    for (auto _ : state) {
        const double times[] = {passSeconds(server.ask(report, passTimeoutMs)),
            passSeconds(client.ask(report, passTimeoutMs)),
            passSeconds(server.ask(exportInto(QStringLiteral("local.csv")), passTimeoutMs)),
            passSeconds(client.ask(exportInto(QStringLiteral("client.csv")), passTimeoutMs))};
        if (std::find_if(std::begin(times), std::end(times), [](double t) { return t < 0; }) != std::end(times)) {
            state.SkipWithError("a pass failed or missed records");
            return;
        }
        reportLocal += times[0];
        reportClient += times[1];
        exportLocal += times[2];
        exportClient += times[3];
        state.SetIterationTime(times[1] + times[3]);
    }
    server.ask(QStringLiteral("quit"));
    const auto n = double(state.iterations());
    state.counters["report_local_s"] = reportLocal / n;
    state.counters["report_client_s"] = reportClient / n;
    state.counters["report_ratio"] = reportClient / reportLocal;
    state.counters["export_local_s"] = exportLocal / n;
    state.counters["export_client_s"] = exportClient / n;
    state.counters["export_ratio"] = exportClient / exportLocal;
    state.counters["client_records/s"] = 2.0 * recordCount * n / (reportClient + exportClient);
}

BENCHMARK(BM_ReportAndExportFromAClient)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithWriter(argc, argv, toolName); }
