// Charts rendered offscreen and compared with reference pictures, with a tolerance for the small
// differences of font rasterising. KORVA_CHART_REFERENCE_UPDATE=1 writes the references anew
// (look at them before committing); KORVA_CHART_SHOTS=<folder> keeps a copy of every picture.
#include "platform/chart/ChartRender.h"

#include "platform/chart/ChartLayout.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace korva::chart;

namespace {

// On the 0 to 255 scale of one channel. The comparison is strict: 64 still passes, 65 counts as
// different.
constexpr int channelTolerance = 64;
// For a picture of 480 by 320, which has 153600 pixels, up to 921 may differ.
constexpr double differingShare = 0.006; // of the pixels

// Works for each chart type that has a width and height and that drawChart accepts.
template <typename Chart> QImage render(const Chart& chart)
{
    QImage image(chart.width, chart.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is blended onto it.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawChart(painter, chart);
    // Painting has to be over before the image is converted.
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// The share of pixels whose colour differs by more than the tolerance in some channel.
double difference(const QImage& a, const QImage& b)
{
    // Pictures of different size count as wholly different. This also keeps the loop below from
    // reading past the end of the smaller one.
    if (a.size() != b.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading a line as QRgb needs 32 bits a pixel, so both pictures must have such a format.
        // That is why render() and the loaded reference are converted to RGB32.
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (std::abs(qRed(pa[x]) - qRed(pb[x])) > channelTolerance
                || std::abs(qGreen(pa[x]) - qGreen(pb[x])) > channelTolerance
                || std::abs(qBlue(pa[x]) - qBlue(pb[x])) > channelTolerance)
                ++differing;
        }
    }
    return double(differing) / (double(a.width()) * a.height());
}

// Returns nothing because the ASSERT macros of googletest need a void function. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void compareWithReference(const QImage& image, const QString& name)
{
    const QString reference = QDir(QStringLiteral(KORVA_CHART_REFERENCE_DIR)).filePath(name);
    // Saved before the comparison, so the copy exists whether the picture passes, fails or becomes
    // the new reference.
    if (const QString shots = qEnvironmentVariable("KORVA_CHART_SHOTS"); !shots.isEmpty())
        image.save(QDir(shots).filePath(name));
    // In this mode nothing is compared: a test passes once its picture is written.
    if (qEnvironmentVariable("KORVA_CHART_REFERENCE_UPDATE") == QLatin1String("1")) {
        ASSERT_TRUE(image.save(reference));
        return;
    }
    const QImage expected(reference);
    ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference.toStdString();
    const double share = difference(image, expected.convertToFormat(QImage::Format_RGB32));
    // A picture that fails is kept in the temporary folder under the reference's name, to be laid
    // beside it.
    if (share > differingShare)
        image.save(korva::testing::tempPath(name));
    EXPECT_LE(share, differingShare) << name.toStdString() << " differs from its reference";
}

// The name is read as UTF-8. The tests set shape, symbol, dash and edge afterwards, where they
// need them.
DataSet pictureSet(std::vector<double> values, const char* name, Color color)
{
    DataSet set;
    set.values = std::move(values);
    set.name = QString::fromUtf8(name);
    set.color = color;
    return set;
}

Axis axis(const char* title)
{
    Axis a;
    a.title = QString::fromUtf8(title);
    a.titleStyle.font = Font { QStringLiteral("Arial"), 10, true };
    a.tickLength = 4;
    return a;
}

// The plot is given in pixels of the picture, and the space around it must hold axis labels,
// titles and legend. The fill runs between the plot's own corners, so it fits whatever rectangle
// is passed.
XYChart frame(int width, int height, QRectF plot)
{
    XYChart chart;
    chart.width = width;
    chart.height = height;
    chart.background = BoxStyle { Fill { backgroundColor }, transparent, 0 };
    chart.plot = plot;
    chart.plotFill = Fill { 0xDCDCDC, true, plot.topLeft(), plot.bottomRight(), 0xFFFFFF };
    chart.plotEdge = 0x646464;
    chart.hGrid = chart.vGrid = 0x969696;
    chart.x = axis("Month");
    chart.y = axis("Units");
    // Five labels for the five values of the data sets; tests with another number of points
    // replace or clear them.
    chart.x.labels = { QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
        QStringLiteral("Apr"), QStringLiteral("May") };
    return chart;
}

void addLegend(XYChart& chart, QPointF at, bool vertical)
{
    chart.legend.shown = true;
    chart.legend.pos = at;
    chart.legend.vertical = vertical;
    chart.legend.text.font.size = 10;
    chart.legend.box = BoxStyle { Fill { 0xFFFF64 }, 0x000000, 0 };
}

} // namespace

TEST(ChartImage, BarsInDepthWithLegendAndLabels)
{
    // The plot ends at x = 356. Even with the depth of 12 added that is 368, so the legend at 384
    // stands clear of the bars.
    XYChart chart = frame(480, 320, QRectF(56, 32, 300, 236));
    chart.depth = 12;
    chart.layer = LayerKind::Bar;
    chart.dataSets = { pictureSet({ 12, 30, 22, 8, 17 }, "North", 0x3232FF),
        pictureSet({ 18, 14, 26, 20, 9 }, "South", 0xF0F000),
        pictureSet({ 6, 10, 4, 15, 21 }, "West", 0xCC3300) };
    chart.dataLabels = true;
    chart.dataLabelStyle.font.size = 7;
    addLegend(chart, QPointF(384, 32), true);
    compareWithReference(render(chart), QStringLiteral("bars-3d.png"));
}

TEST(ChartImage, LinesWithDashesAndSymbols)
{
    // The plot starts lower than in the other line-up, at y = 40, to leave room for the flat
    // legend at y = 6.
    XYChart chart = frame(480, 320, QRectF(56, 40, 400, 226));
    chart.layer = LayerKind::Line;
    chart.dataSets = { pictureSet({ 12, 30, 22, 8, 17 }, "Orders", 0x3232FF),
        pictureSet({ 18, 14, 26, 20, 9 }, "Returns", 0xCC3300) };
    chart.dataSets[0].symbol = Symbol::Circle;
    chart.dataSets[0].lineWidth = 2;
    chart.dataSets[1].dash = Dash::Dash;
    chart.dataSets[1].symbol = Symbol::Diamond;
    addLegend(chart, QPointF(150, 6), false);
    compareWithReference(render(chart), QStringLiteral("lines.png"));
}

TEST(ChartImage, StackedAreasInDepth)
{
    XYChart chart = frame(480, 320, QRectF(56, 32, 400, 236));
    chart.layer = LayerKind::Area;
    chart.combine = Combine::Stack;
    chart.depth = 10;
    chart.dataSets = { pictureSet({ 12, 30, 22, 8, 17 }, "A", 0x3232FF),
        pictureSet({ 18, 14, 26, 20, 9 }, "B", 0x7FF0F000) };
    chart.dataSets[0].edge = 0x000080;
    compareWithReference(render(chart), QStringLiteral("areas-stacked-3d.png"));
}

TEST(ChartImage, BarShapesAcrossSwappedAxes)
{
    XYChart chart = frame(480, 360, QRectF(70, 30, 380, 290));
    chart.swapXY = true;
    chart.depth = 8;
    chart.layer = LayerKind::Bar;
    chart.x.labels = { QStringLiteral("Box"), QStringLiteral("Cylinder"), QStringLiteral("Diamond"),
        QStringLiteral("Cone"), QStringLiteral("Pyramid"), QStringLiteral("Hexagon"),
        QStringLiteral("Star") };
    // In the order of the labels above. Only the polygon and the star are given a number of sides.
    const struct {
        BarShape shape;
        int sides;
    } shapes[] = { { BarShape::Box, 0 }, { BarShape::Cylinder, 0 }, { BarShape::Diamond, 0 },
        { BarShape::Cone, 0 }, { BarShape::Pyramid, 0 }, { BarShape::Polygon, 6 }, { BarShape::Star, 5 } };
    // One data set per shape, each with its one bar in its own row.
    for (int i = 0; i < 7; ++i) {
        std::vector<double> values(7, 0);
        // Values rise from 10 to 28, so that each bar has its own length and a swapped shape
        // shows.
        values[size_t(i)] = 10 + 3 * i;
        DataSet set = pictureSet(values, "", paletteColor(i));
        set.shape = shapes[i].shape;
        set.shapeSides = shapes[i].sides;
        chart.dataSets.push_back(set);
    }
    // Stacking gives each bar the full thickness of its row; side by side, a row would be split
    // among seven sets. The zeros add nothing to the stack.
    chart.combine = Combine::Stack;
    compareWithReference(render(chart), QStringLiteral("bar-shapes.png"));
}

TEST(ChartImage, PieInDepthWithBoxedSideLabels)
{
    PieChart pie;
    pie.width = 480;
    pie.height = 320;
    pie.background = BoxStyle { Fill { backgroundColor }, transparent, 0 };
    pie.center = QPointF(240, 160);
    pie.radius = 100;
    pie.depth = 16;
    // The tilt flattens the pie: its vertical radius is 100 times the cosine of 45 degrees, about
    // 71.
    pie.tilt = 45;
    // The values add up to 100, so each one is also its percentage.
    pie.values = { 35, 20, 15, 12, 10, 8 };
    pie.labels = { QStringLiteral("Tools"), QStringLiteral("Paint"), QStringLiteral("Garden"),
        QStringLiteral("Timber"), QStringLiteral("Electric"), QStringLiteral("Other") };
    pie.labelLayout = PieLabelLayout::Side;
    pie.labelFormat = QStringLiteral("{label}, {value}");
    pie.joinLine = 0x000000;
    pie.labelBoxSectorColor = true;
    pie.labelEffect = LabelBoxEffect::Glass;
    compareWithReference(render(pie), QStringLiteral("pie-3d.png"));
}

TEST(ChartImage, FlatPieWithLabelsInsideAndGlassSectors)
{
    PieChart pie;
    pie.width = 320;
    pie.height = 320;
    pie.background = BoxStyle { Fill { 0xF0F0F0 }, transparent, 1 };
    pie.semiTransparent = true;
    pie.center = QPointF(160, 160);
    pie.radius = 120;
    pie.values = { 3, 2, 1 };
    pie.labels = { QStringLiteral("Three"), QStringLiteral("Two"), QStringLiteral("One") };
    // A negative distance puts the labels inside the edge, here by about 44 pixels. The shares of
    // 3, 2 and 1 are written as 50%, 33% and 17%.
    pie.labelDistance = -120 / 2.7;
    pie.labelFormat = QStringLiteral("{label}\n{percent|0}%");
    pie.sectorEdge = 0xFFFFFF;
    compareWithReference(render(pie), QStringLiteral("pie-inside.png"));
}

// Many more points than pixels: lines and areas are drawn through each pixel column's extremes,
// the depth's band swept back; the picture must match the one drawn point by point.
TEST(ChartImage, DenseSeriesMatchTheirPointByPointPicture)
{
    for (const LayerKind layer : { LayerKind::Area, LayerKind::Line }) {
        SCOPED_TRACE(int(layer));
        XYChart chart = frame(360, 240, QRectF(40, 24, 300, 180));
        chart.x.labels.clear();
        chart.layer = layer;
        chart.depth = 8;
        std::vector<double> values;
        // A wave between 20 and 80 with a jagged 0 to 22 on top, the same in each run. There are
        // 20 points to a pixel column, and neighbours jump by 7 or 16, so a column drawn from too
        // few points would show.
        for (int i = 0; i < 6000; ++i)
            values.push_back(50 + 30 * std::sin(i / 300.0) + (i * 7919 % 23));
        chart.dataSets = { pictureSet(values, "Dense", 0x3232FF) };
        const QImage dense = render(chart);
        compareWithReference(dense,
            layer == LayerKind::Area ? QStringLiteral("dense-area.png") : QStringLiteral("dense-line.png"));
        // Without depth, the same area spread over a plot wide enough to draw every point on its
        // own, then squeezed: what shows differs only at the edges. (A squeezed line fades, so
        // lines have their reference picture only.)
        if (layer == LayerKind::Line)
            continue;
        // Set before the chart is copied, so that both versions are flat.
        chart.depth = 0;
        XYChart wide = chart;
        // Everything horizontal is eight times as large: the plot starts at 320 and is 2400 wide.
        // Heights stay, so the value scale is the same.
        wide.width = 360 * 8;
        wide.plot = QRectF(40 * 8, 24, 300 * 8, 180);
        wide.x.labels.clear();
        // Cuts out just the columns of the wide plot and shrinks them to 300 pixels, the width of
        // the narrow plot.
        QImage squeezed = render(wide)
                              .copy(QRect(320, 0, 2400, 240))
                              .scaled(300, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The same region of the narrow picture, from x = 40. The limit is looser than for
        // references, 5% or 3600 of 72000 pixels, because squeezing softens the edges.
        EXPECT_LT(difference(render(chart).copy(QRect(40, 0, 300, 240)), squeezed), 0.05);
    }
}
