// Printing a report of 10,000 and 100,000 records to a PDF file: a style whose record area shows
// three fields of each record, 52 records an A4 page. The run is prepared once (record set,
// values); each iteration paginates on a PDF writer and draws every page through a page canvas,
// then draws the same values at the same places with a plain QPainter on a second PDF writer.
// "ratio" is the report's time over the plain pass's, from the same iteration. The main window is
// open, as when the user prints.
#include "MainWindowBench.h"
#include "StockDatabase.h"

#include "common/ParamString.h"
#include "platform/ui/PageCanvas.h"
#include "report/Pagination.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/ReportModel.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace korva;
using Clock = std::chrono::steady_clock;

constexpr int32_t reportBenchSmall = 10000;
constexpr int32_t reportBenchLarge = 100000;
constexpr int32_t reportBenchRecordHeight = 300; // twips: 52 records on a page

ReportElement reportBenchField(int32_t id, int32_t field, int32_t left)
{
    ReportElement element;
    element.Id = id;
    element.Kind = 1;
    element.Left = left;
    element.Width = 3000;
    element.Height = 250;
    ParSet(element.Props, QStringLiteral("field"), QString::number(field));
    return element;
}

// The style "Stock list": a record area with the item, its count and the record id.
void defineReportBenchStyle()
{
    ReportArea area;
    repInitArea(area);
    area.Id = 1;
    area.FormId = 1;
    area.Height = reportBenchRecordHeight;
    area.Elements = {reportBenchField(1, bench::stockItemField, 0), reportBenchField(2, bench::stockCountField, 3200),
        reportBenchField(3, -7, 6400)};
    area.ElementCount = int16_t(area.Elements.size());
    gDatabase.reportAreas = {area};
    gDatabase.reportAreaCount = 1;
    ReportStyle style;
    repInitReportStyle(style);
    style.Id = 1;
    style.Name = QStringLiteral("Stock list");
    style.AreaIds = {1, -1, -1, -1, -1, -1};
    ParSet(style.Options, QStringLiteral("margin0"), QStringLiteral("700"));
    ParSet(style.Options, QStringLiteral("margin2"), QStringLiteral("700"));
    ParSet(style.Options, QStringLiteral("margin3"), QStringLiteral("700"));
    ParSet(style.Options, QStringLiteral("width"), QStringLiteral("9600"));
    gDatabase.reportStyles = {style};
    gDatabase.reportStyleCount = 1;
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void setUpWriter(QPdfWriter& writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({0, 0, 0, 0});
    writer.setResolution(600);
}

// The reference: the record values of the run drawn with one QPainter, at the places and on the
// pages the report's pagination gave them.
void drawPlainPages(const QString& path)
{
    QPdfWriter writer(path);
    setUpWriter(writer);
    QPainter painter(&writer);
    const double pixelsPerTwip = writer.resolution() / 1440.0;
    const auto& records = gReportState.repValues[RepSlot::Record];
    for (size_t r = 0; r < records.size(); ++r) {
        if (r > 0 && gReportState.repRecTops[r] == 0)
            writer.newPage();
        const double y = (gReportState.repBodyTop + gReportState.repRecTops[r]) * pixelsPerTwip;
        for (qsizetype e = 0; e < records[r].size() && e < 3; ++e)
            painter.drawText(QRectF((700 + 3200 * e) * pixelsPerTwip, y, 3000 * pixelsPerTwip, 250 * pixelsPerTwip),
                Qt::AlignLeft | Qt::AlignTop, records[r][e]);
    }
}

void BM_PrintReportToPdf(benchmark::State& state)
{
    const auto records = int32_t(state.range(0));
    bench::StockDatabase& db = bench::stockDatabase({reportBenchSmall, reportBenchLarge});
    FolderInfo folder;
    neLoadRoot(db.big[records], folder, false);
    defineReportBenchStyle();
    repClearRecordSet();
    for (int32_t i = 0; i < folder.RecordCount; ++i)
        repAddRecord(folder.RecordIds[size_t(i)]);
    repSelectRecordType(1);
    repPrepareStyle(0);
    repBuildValues(false);
    if (gRepRecCount != records)
        state.SkipWithError("the report did not get every record");

    QTemporaryDir dir;
    int64_t pages = 0;
    double reportTime = 0;
    double plainTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        QPdfWriter writer(dir.filePath(QStringLiteral("report.pdf")));
        setUpWriter(writer);
        ui::PageCanvas canvas(writer);
        const auto pageHeight = int32_t(writer.pageLayout().fullRect(QPageLayout::Inch).height() * 1440);
        repPaginate(canvas, pageHeight);
        for (int32_t page = 0; page < gReportState.repPageCount; ++page) {
            if (page > 0)
                canvas.newPage();
            gReportState.repCurPage = page;
            repRenderPage(canvas, page, true, pageHeight);
        }
        canvas.end();
        pages += gReportState.repPageCount;
        const double report = seconds(start);
        reportTime += report;

        start = Clock::now();
        drawPlainPages(dir.filePath(QStringLiteral("plain.pdf")));
        plainTime += seconds(start);
        state.SetIterationTime(report);
    }
    state.counters["plain_s"] = plainTime / double(state.iterations());
    state.counters["ratio"] = reportTime / plainTime;
    state.counters["pages"] = double(gReportState.repPageCount);
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PrintReportToPdf)
    ->Arg(reportBenchSmall)
    ->Arg(reportBenchLarge)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithMainWindow(argc, argv); }
