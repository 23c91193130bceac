// Drawing charts at 800 x 600: a line and an area chart of 100,000 points, and a bar chart of
// 2,000 bars in depth, each from its description to the finished picture.
#include "platform/chart/ChartRender.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using namespace korva::chart;

XYChart chartOf(LayerKind layer, int points, int depth)
{
    XYChart chart;
    chart.width = 800;
    chart.height = 600;
    chart.background = BoxStyle { Fill { backgroundColor }, transparent, 0 };
    // Left, top, width and height: the plot ends at x 760 and y 540, leaving 40 pixels on the
    // right and 60 below.
    chart.plot = QRectF(60, 30, 700, 510);
    chart.plotFill = Fill { 0xDCDCDC, true, QPointF(60, 30), QPointF(800, 600), 0xFFFFFF };
    chart.hGrid = chart.vGrid = 0x969696;
    chart.layer = layer;
    chart.depth = depth;
    chart.x.tickLength = chart.y.tickLength = 4;
    DataSet set;
    set.color = 0x3232FF;
    set.name = QStringLiteral("Values");
    set.values.reserve(size_t(points));
    for (int i = 0; i < points; ++i) {
        // The sine keeps the value between 10 and 90 and the last term adds 0 to 9.6 (for i = 1,
        // 62 / 10 = 6.2), so neighbouring points jump but each run draws the same data. The
        // product is an int and would overflow from i = 271,182 on.
        set.values.push_back(50 + 40 * std::sin(i / 500.0) + (i * 7919 % 97) / 10.0);
        chart.x.labels << QStringLiteral("P%1").arg(i);
    }
    chart.dataSets.push_back(std::move(set));
    return chart;
}

void draw(benchmark::State& state, const XYChart& chart)
{
    // The passes share one image, so its allocation is not timed; clearing it is.
    QImage image(chart.width, chart.height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        drawChart(painter, chart);
        painter.end();
        benchmark::DoNotOptimize(image.pixel(400, 300));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(chart.dataSets[0].values.size()));
}

void lineChart100k(benchmark::State& state)
{
    // The chart is built once, before draw starts its loop, so making the 100,000 labels is not
    // timed.
    draw(state, chartOf(LayerKind::Line, 100000, 0));
}
BENCHMARK(lineChart100k)->Unit(benchmark::kMillisecond);

void areaChart100k(benchmark::State& state)
{
    draw(state, chartOf(LayerKind::Area, 100000, 10));
}
BENCHMARK(areaChart100k)->Unit(benchmark::kMillisecond);

void barChart2000(benchmark::State& state)
{
    draw(state, chartOf(LayerKind::Bar, 2000, 10));
}
BENCHMARK(barChart2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object, which picks its platform on construction; a platform
    // already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
