// Printing a report of 50,000 records to a PDF file: a style whose record area shows three fields
// of each record, about 1,000 A4 pages. The run is prepared once (record set, values); each
// iteration paginates on a PDF writer and draws every page through a page canvas. The figure to
// watch is "pages/s". The main window is open, as when the user prints.
#include "MainWindowBench.h"
#include "StockDatabase.h"

#include "common/ParamString.h"
#include "platform/ui/PageCanvas.h"
#include "report/Pagination.h"
#include "report/ReportModel.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "store/FolderInfo.h"
#include "store/FolderElement.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

constexpr int32_t reportBenchRecords = 50000;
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
    gReportAreas = {area};
    gReportAreaCount = 1;
    ReportStyle style;
    repInitReportStyle(style);
    style.Id = 1;
    style.Name = QStringLiteral("Stock list");
    style.AreaIds = {1, -1, -1, -1, -1, -1};
    ParSet(style.Options, QStringLiteral("margin0"), QStringLiteral("700"));
    ParSet(style.Options, QStringLiteral("margin2"), QStringLiteral("700"));
    ParSet(style.Options, QStringLiteral("margin3"), QStringLiteral("700"));
    ParSet(style.Options, QStringLiteral("width"), QStringLiteral("9600"));
    gReportStyles = {style};
    gReportStyleCount = 1;
}

void BM_PrintReportToPdf(benchmark::State& state)
{
    bench::StockDatabase& db = bench::stockDatabase({reportBenchRecords});
    FolderInfo folder;
    neLoadRoot(db.big[reportBenchRecords], folder, false);
    defineReportBenchStyle();
    repClearRecordSet();
    for (int32_t i = 0; i < folder.RecordCount; ++i)
        repAddRecord(folder.RecordIds[size_t(i)]);
    repSelectRecordType(1);
    repPrepareStyle(0);
    repBuildValues(false);
    if (gRepRecCount != reportBenchRecords)
        state.SkipWithError("the report did not get every record");

    QTemporaryDir dir;
    int64_t pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("report.pdf")));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins({0, 0, 0, 0});
        writer.setResolution(600);
        ui::PageCanvas canvas(writer);
        const auto pageHeight = int32_t(writer.pageLayout().fullRect(QPageLayout::Inch).height() * 1440);
        repPaginate(canvas, pageHeight);
        for (int32_t page = 0; page < gRepPageCount; ++page) {
            if (page > 0)
                canvas.newPage();
            gRepCurPage = page;
            repRenderPage(canvas, page, true, pageHeight);
        }
        canvas.end();
        pages += gRepPageCount;
    }
    state.counters["pages"] = double(gRepPageCount);
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PrintReportToPdf)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return korva::bench::runWithMainWindow(argc, argv); }
