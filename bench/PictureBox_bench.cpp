// Picture-box drawing and pixel reads: 10,000 lines, 1,000 texts, 100,000 pixel reads.
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

using korva::ui::PictureBox;

// An 800 x 600 pixel box drawing in twips onto its persistent picture.
std::unique_ptr<PictureBox> makeBox()
{
    auto box = std::make_unique<PictureBox>();
    box->setBorderStyle(0);
    box->setAutoRedraw(true);
    // At 15 twips per pixel this is 12,000 x 9,000 twips, the limits the drawing loops use.
    box->resize(800, 600);
    box->setBackColor(korva::ui::rgb(255, 255, 255));
    return box;
}

void drawLines(benchmark::State& state)
{
    auto box = makeBox();
    for (auto _ : state) {
        box->Cls();
        for (int i = 0; i < 10000; ++i) {
            // Each line runs from a point to its mirror image, so all cross the centre at (6000,
            // 4500). For i = 1 it goes from (37, 53) to (11963, 8947).
            const double x = (i * 37) % 12000;
            const double y = (i * 53) % 9000;
            box->Line(x, y, 12000 - x, 9000 - y, korva::ui::rgb(i % 256, 0, 128));
        }
        benchmark::DoNotOptimize(box->Point(0, 0));
    }
    if (box->Point(0, 0) == korva::ui::rgb(255, 255, 255))
        state.SkipWithError("the first line is not drawn");
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(drawLines)->Unit(benchmark::kMillisecond);

void printTexts(benchmark::State& state)
{
    auto box = makeBox();
    box->setFontName(QStringLiteral("Liberation Sans"));
    box->setFontSize(9);
    for (auto _ : state) {
        box->Cls();
        for (int i = 0; i < 1000; ++i) {
            // Cells are 80 x 10 pixels, ten to a row. After 60 rows the position wraps to the top,
            // so text 600 is printed over text 0.
            box->setCurrentX((i % 10) * 1200);
            box->setCurrentY((i / 10) % 60 * 150);
            box->Print(QStringLiteral("Record %1").arg(i));
        }
        benchmark::DoNotOptimize(box->Point(0, 0));
    }
    int inked = 0; // pixels of the first text
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 10; ++y)
            inked += box->Point(x * 15.0, y * 15.0) != korva::ui::rgb(255, 255, 255) ? 1 : 0;
    if (inked == 0)
        state.SkipWithError("no text is drawn");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(printTexts)->Unit(benchmark::kMillisecond);

void readPixels(benchmark::State& state)
{
    auto box = makeBox();
    // In pixels the box is 400 wide and 300 high.
    box->Line(0, 0, 6000, 4500, korva::ui::rgb(0, 0, 255), korva::ui::LineKind::FilledBox);
    int blue = 0;
    for (auto _ : state) {
        int64_t sum = 0;
        // Reset in each pass, so the check after the loop sees the count of one pass only.
        blue = 0;
        for (int i = 0; i < 100000; ++i) {
            // Pixels are read row by row: i = 801 is column 1 of row 1, or (15, 15) in twips.
            // 100,000 reads cover 125 full rows, all within the height of the box.
            const auto colour = box->Point((i % 800) * 15.0, (i / 800 % 600) * 15.0);
            sum += colour;
            blue += colour == korva::ui::rgb(0, 0, 255) ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    // The 125 rows read cross the 400 pixel wide box (its edge pixel perhaps included).
    if (blue < 125 * 400 || blue > 125 * 401)
        state.SkipWithError("the box reads otherwise");
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(readPixels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A platform already chosen in the environment is kept; offscreen is only the default.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
