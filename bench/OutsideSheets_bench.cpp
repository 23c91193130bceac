// Opening a spreadsheet of about a kilobyte whose 50 sheets each name a far cell (.xlsx) or repeat
// a row (.ods) so that each would hold 10 million cells: the first sheet is read, the file is
// refused at the second, and the peak memory of the process stays that of one sheet's cells.
// Run each file alone (--benchmark_filter=openSheets/0 or /1): the peak is the process's.
#include "BenchProgram.h"

#include "actions/OutsideDb.h"
#include "actions/OutsideFileDb.h"
#include "actions/ZipArchive.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace korva;

// Writes a small spreadsheet archive whose sheets claim far more cells than they store, opens it
// once and reports file size, peak memory and refusal as counters. The benchmark argument picks
// one of two builders, which reach the same claimed size in different ways: one by a distant cell
// address, the other by repeat counts. A refusal is only reported, so a file that opens shows as 0
// in the counter and not as a benchmark error.
constexpr int sheetCount = 50;

QString xlsxOfFarCells(const QTemporaryDir& dir)
{
    QByteArray sheets;
    QByteArray relations;
    std::vector<ZipEntry> entries;
    for (int i = 1; i <= sheetCount; ++i) {
        const QByteArray n = QByteArray::number(i);
        sheets += R"(<sheet name="S)" + n + R"(" sheetId=")" + n + R"(" r:id="r)" + n + R"("/>)";
        // Every relation points to the same worksheets/s.xml, so 50 sheet names share one stored
        // sheet. The ids r1 to r50 must match the r:id values in the workbook, or a name would
        // lead to no sheet.
        relations += R"(<Relationship Id="r)" + n + R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/s.xml"/>)";
    }
    // Only A1 and CV100000 are stored. Column CV is 3 * 26 + 22 = 100, so the range they span is
    // 100 x 100,000 = 10 million cells.
    entries.push_back({QStringLiteral("xl/worksheets/s.xml"),
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="100000"><c r="CV100000"><v>1</v></c></row></sheetData></worksheet>)"});
    entries.push_back({QStringLiteral("xl/workbook.xml"),
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
            + sheets + "</sheets></workbook>"});
    entries.push_back({QStringLiteral("xl/_rels/workbook.xml.rels"),
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" + relations + "</Relationships>"});
    const QString path = dir.filePath(QStringLiteral("far.xlsx"));
    QString error;
    writeZipArchive(path, entries, error);
    return path;
}

QString odsOfRepeatedRows(const QTemporaryDir& dir)
{
    QByteArray tables;
    // One row repeated 100,000 times, holding one cell repeated 100 times, gives the same 10
    // million cells. Here each sheet has its own table element, since all tables are in
    // content.xml.
    for (int i = 1; i <= sheetCount; ++i)
        tables += R"(<table:table table:name="T)" + QByteArray::number(i) + R"("><table:table-row table:number-rows-repeated="100000">)"
                  R"(<table:table-cell office:value-type="float" office:value="1" table:number-columns-repeated="100"/>)"
                  R"(</table:table-row></table:table>)";
    const QString path = dir.filePath(QStringLiteral("repeated.ods"));
    QString error;
    // The mimetype entry comes first, as the OpenDocument package format asks.
    writeZipArchive(path,
        {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet", true},
            {QStringLiteral("content.xml"),
                R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"><office:body><office:spreadsheet>)"
                    + tables + R"(</office:spreadsheet></office:body></office:document-content>)"}},
        error);
    return path;
}

void openSheets(benchmark::State& state)
{
    QTemporaryDir dir;
    const bool ods = state.range(0) == 1;
    const QString path = ods ? odsOfRepeatedRows(dir) : xlsxOfFarCells(dir);
    bool refused = false;
    for (auto _ : state) {
        OutsideDbErrors errors;
        refused = !openOutsideDb(path, ods ? QStringLiteral("ods") : QStringLiteral("xlsx"), errors);
    }
    // ru_maxrss is the highest value since the process started and never falls, so it also covers
    // building the file. Linux gives it in kilobytes: 204,800 becomes 200 MiB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_bytes"] = double(QFileInfo(path).size());
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["refused"] = refused ? 1 : 0;
}
BENCHMARK(openSheets)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithProgram(argc, argv); }
