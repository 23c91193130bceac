/*
 * Checks the positions and texts that the layout functions compute from a chart description,
 * without drawing a picture. Most tests start from a bar chart whose plot spans x from 60 to 560
 * and y from 20 to 320, and these edges return as plain numbers in the expectations. A layout is a
 * result and does not follow its chart, so a test that changes the chart lays it out again. Label
 * texts are tested first on their own, then as they appear on axes, bars and sectors.
 */
#include "platform/chart/ChartLayout.h"

#include "platform/chart/LabelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace korva::chart;

namespace {

DataSet dataSet(std::vector<double> values, QString name = QStringLiteral("Set"), Color color = 0x3366CC)
{
    DataSet set;
    set.values = std::move(values);
    set.name = std::move(name);
    set.color = color;
    return set;
}

// The plot is 500 wide and 300 high. Tests count on these numbers, so changing them here means
// changing the expectations.
XYChart barChart(std::vector<DataSet> sets, QStringList labels)
{
    XYChart chart;
    chart.width = 600;
    chart.height = 400;
    chart.plot = QRectF(60, 20, 500, 300);
    chart.layer = LayerKind::Bar;
    chart.dataSets = std::move(sets);
    chart.x.labels = std::move(labels);
    return chart;
}

// Compares neighbours only, so the texts must come in order along their line. Bounds that merely
// touch do not overlap, and an empty list or a single text gives false.
bool overlap(const std::vector<PlacedText>& texts)
{
    for (size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i].bounds.intersects(texts[i + 1].bounds))
            return true;
    return false;
}

} // namespace

TEST(ChartLabelFormat, FieldsAreReplacedAndUnknownTextStays)
{
    // The fields are, in order: whether there is a value, the value, the label, the data set's
    // name and the percentage.
    const LabelFields fields { true, 1234.5678, QStringLiteral("Oslo"), QStringLiteral("Sales"), 12.3456 };
    // Digits after the bar round: 1234.5678 becomes 1234.57 with 2 and 1235 with 0. Without them
    // the value keeps its own digits, while a percentage gets two, 12.35 for 12.3456. Names match
    // in any case, and an unknown or unclosed field is copied as it stands.
    const struct {
        const char* format;
        const char* out;
    } cases[] = {
        { "{value}", "1234.5678" },
        { "{value|2}", "1234.57" },
        { "{value|0} pcs", "1235 pcs" },
        { "{label}: {value|1}", "Oslo: 1234.6" },
        { "{percent}%", "12.35%" },
        { "{percent|0}%", "12%" },
        { "{dataSetName}", "Sales" },
        { "{VALUE|1}", "1234.6" },
        { "{unknown} {value", "{unknown} {value" },
        { "a\nb", "a\nb" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(expandLabel(QString::fromUtf8(c.format), fields), QString::fromUtf8(c.out));
    }
    // A category axis has no value: "{value}" shows the label there, an empty label stays empty.
    EXPECT_EQ(expandLabel(QStringLiteral("{value}"), LabelFields { false, 0, QStringLiteral("May"), {}, 0 }),
        QStringLiteral("May"));
    EXPECT_EQ(expandLabel(QStringLiteral("[{label}]"), LabelFields {}), QStringLiteral("[]"));
    // With -1 the number shows as many digits as it needs. The sum is not exactly 0.3 in binary,
    // and that trace must not appear.
    EXPECT_EQ(formatNumber(0.1 + 0.2, -1), QStringLiteral("0.3"));
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(formatNumber(-0.0001, 2), QStringLiteral("0.00"));
}

TEST(ChartLegendLayout, EntriesStackOrLineUpInsideTheirBox)
{
    XYChart chart = barChart({ dataSet({ 1 }, QStringLiteral("North")), dataSet({ 2 }, QString()),
                                 dataSet({ 3 }, QStringLiteral("South region")) },
        {});
    EXPECT_TRUE(layoutLegend(chart).box.isEmpty()) << "no legend unless shown";
    chart.legend.shown = true;
    chart.legend.pos = QPointF(10, 20);
    chart.legend.text.font.size = 10;
    for (const bool vertical : { true, false }) {
        SCOPED_TRACE(vertical);
        chart.legend.vertical = vertical;
        const LegendLayout legend = layoutLegend(chart);
        ASSERT_EQ(legend.entries.size(), 2u) << "a data set without a name has no entry";
        // An entry keeps the index of its data set, not its place in the legend: the unnamed set 1
        // is skipped, so the second entry refers to set 2.
        EXPECT_EQ(legend.entries[1].dataSet, 2);
        EXPECT_EQ(legend.box.topLeft(), QPointF(10, 20));
        for (const LegendEntry& e : legend.entries) {
            EXPECT_TRUE(legend.box.contains(e.swatch));
            EXPECT_TRUE(legend.box.contains(e.text.bounds));
            EXPECT_LT(e.swatch.right(), e.text.bounds.left());
        }
        const QRectF a = legend.entries[0].text.bounds, b = legend.entries[1].text.bounds;
        if (vertical)
            EXPECT_GE(b.top(), a.bottom());
        else
            EXPECT_GE(b.left(), a.right());
        EXPECT_FALSE(a.intersects(b));
        // The margin is room on every side.
        const QRectF content = legend.entries[0].swatch.united(a).united(b).united(legend.entries[1].swatch);
        EXPECT_NEAR(content.left() - legend.box.left(), chart.legend.margin + 1, 0.01);
        EXPECT_NEAR(legend.box.right() - content.right(), chart.legend.margin + 1, 1.0);
    }
}

TEST(ChartXYLayout, ValueAxisTakesRoundStepsAroundTheData)
{
    // The axis starts at zero unless a value is negative, and some room stays above the highest:
    // 84 ends at 90, but 87 would come too close and goes on to 100. A highest value right on a
    // step, like 30, gets a further step, to 35. All zeros still give an axis, from 0 to 10.
    const struct {
        const char* name;
        std::vector<double> values;
        double min, max, step;
    } cases[] = {
        { "positive", { 3, 87, 41 }, 0, 100, 10 },
        { "room above the highest", { 3, 84, 41 }, 0, 90, 10 },
        { "negative and positive", { -12, 30 }, -15, 35, 5 },
        { "all zero", { 0, 0 }, 0, 10, 1 },
        { "small fractions", { 0.1, 0.3 }, 0, 0.35, 0.05 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const XYLayout layout = layoutXY(barChart({ dataSet(c.values) }, {}));
        EXPECT_DOUBLE_EQ(layout.minValue, c.min);
        // Compared with a tolerance, since sums of steps like 0.05 are not exact in binary.
        EXPECT_NEAR(layout.maxValue, c.max, 1e-12);
        EXPECT_NEAR(layout.step, c.step, 1e-12);
        // Ticks run from the lowest value to the highest, so their y goes from 320 up to 20.
        EXPECT_DOUBLE_EQ(layout.valueAxis.ticks.front(), 320) << "the lowest tick at the plot's bottom";
        EXPECT_DOUBLE_EQ(layout.valueAxis.ticks.back(), 20) << "the highest at its top";
    }
    const XYLayout fractions = layoutXY(barChart({ dataSet({ 0.1, 0.3 }) }, {}));
    QStringList texts;
    for (const PlacedText& t : fractions.valueAxis.labels)
        texts << t.text;
    // The labels must be free of rounding noise: three steps of 0.05 read 0.15.
    EXPECT_EQ(texts.join(QLatin1Char(' ')), QStringLiteral("0 0.05 0.1 0.15 0.2 0.25 0.3 0.35"));
}

TEST(ChartXYLayout, BarsSideBySideStackedAndInPercent)
{
    XYChart chart = barChart(
        { dataSet({ 10, 20, -10 }, QStringLiteral("A")), dataSet({ 30, 20, 5 }, QStringLiteral("B")) },
        { QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z") });
    // Bars are listed in drawing order, which changes with the layout, so they are looked up by
    // set and point. A missing bar is reported as a failure and an empty one returned, so the
    // remaining checks still run.
    const auto bar = [](const XYLayout& l, int set, int point) {
        for (const BarItem& b : l.bars)
            if (b.dataSet == set && b.point == point)
                return b;
        ADD_FAILURE() << "no bar " << set << "/" << point;
        return BarItem {};
    };

    XYLayout side = layoutXY(chart);
    ASSERT_EQ(side.bars.size(), 6u);
    const double unit = 300.0 / (side.maxValue - side.minValue); // pixels per value
    EXPECT_NEAR(bar(side, 0, 0).rect.height(), 10 * unit, 1e-9);
    EXPECT_NEAR(bar(side, 1, 0).rect.left(), bar(side, 0, 0).rect.right(), 1e-9)
        << "set B right beside set A";
    // Each of the three categories has a third of the 500 pixels. Bars take 0.8 of it and two sets
    // share that, about 66.7 pixels each.
    EXPECT_NEAR(bar(side, 0, 0).rect.width(), 500.0 / 3 * 0.8 / 2, 1e-9);
    const BarItem negative = bar(side, 0, 2);
    EXPECT_TRUE(negative.negative);
    // The top of the negative bar and the bottom of the positive one are the same line, zero.
    EXPECT_NEAR(negative.rect.top(), bar(side, 0, 0).rect.bottom(), 1e-9) << "both grow from the zero line";
    EXPECT_LT(side.minValue, 0);

    chart.combine = Combine::Stack;
    const XYLayout stack = layoutXY(chart);
    EXPECT_NEAR(bar(stack, 1, 0).rect.bottom(), bar(stack, 0, 0).rect.top(), 1e-9) << "B sits on A";
    EXPECT_NEAR(bar(stack, 1, 0).rect.left(), bar(stack, 0, 0).rect.left(), 1e-9);
    // 10 and 30 make 40, which lies on a step, so the axis goes on to 50.
    EXPECT_DOUBLE_EQ(stack.maxValue, 50) << "the stack of 40, and room above";
    // Negative values stack downward from zero, apart from the positive ones.
    EXPECT_NEAR(bar(stack, 1, 2).rect.bottom(), bar(stack, 0, 2).rect.top(), 1e-9);
    EXPECT_TRUE(bar(stack, 0, 2).negative);

    chart.combine = Combine::Percent;
    const XYLayout percent = layoutXY(chart);
    EXPECT_DOUBLE_EQ(percent.maxValue, 100);
    // The height of 100 percent in pixels. It need not be the whole 300, because the negative
    // value of the third category can take the axis below zero.
    const double full = 300.0 / (percent.maxValue - percent.minValue) * 100;
    EXPECT_NEAR(bar(percent, 0, 0).rect.height() + bar(percent, 1, 0).rect.height(), full, 1e-9);
    // 20 of 40 is half. In the first category 10 and 30 are a quarter and three quarters, which
    // together fill the height.
    EXPECT_NEAR(bar(percent, 0, 1).rect.height(), full / 2, 1e-9);

    // Drawing order runs back to front: left to right, and up each stack.
    for (size_t i = 0; i + 1 < side.bars.size(); ++i)
        EXPECT_LE(side.bars[i].rect.left(), side.bars[i + 1].rect.left());
    for (size_t i = 0; i + 1 < stack.bars.size(); ++i) {
        // Only bars of the same category form a stack; between two categories the order says
        // nothing about height.
        if (stack.bars[i].point == stack.bars[i + 1].point) {
            EXPECT_GE(stack.bars[i].rect.bottom(), stack.bars[i + 1].rect.bottom());
        }
    }
}

TEST(ChartXYLayout, SwappedAxesPutCategoriesDownTheLeft)
{
    XYChart chart = barChart({ dataSet({ 5, 10 }) }, { QStringLiteral("first"), QStringLiteral("second") });
    chart.swapXY = true;
    const XYLayout layout = layoutXY(chart);
    ASSERT_EQ(layout.bars.size(), 2u);
    for (const BarItem& b : layout.bars)
        EXPECT_DOUBLE_EQ(b.rect.left(), 60) << "bars grow rightward from the value axis' zero";
    // Labels run from the top down, while the bars are listed from the bottom up, so the same
    // index means different categories in the two lists.
    ASSERT_EQ(layout.categoryAxis.labels.size(), 2u);
    EXPECT_LT(layout.categoryAxis.labels[0].anchor.y(), layout.categoryAxis.labels[1].anchor.y())
        << "first at the top";
    EXPECT_LT(layout.categoryAxis.labels[0].bounds.right(), 60.0);
    for (const PlacedText& label : layout.valueAxis.labels)
        EXPECT_GT(label.bounds.top(), 320.0) << "value labels under the plot";
    // Drawn from the bottom row up; the wider bar belongs to the larger value.
    EXPECT_EQ(layout.bars[0].point, 1);
    EXPECT_NEAR(layout.bars[0].rect.width(), 2 * layout.bars[1].rect.width(), 1e-9);
}

TEST(ChartXYLayout, AxisLabelsTitlesAndTheirRoom)
{
    XYChart chart = barChart(
        { dataSet({ 1, 2, 3 }) }, { QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar") });
    chart.x.title = QStringLiteral("Month");
    chart.y.title = QStringLiteral("Amount");
    chart.y.format = QStringLiteral("{value|1} kg");
    chart.x.tickLength = chart.y.tickLength = 4;
    XYLayout layout = layoutXY(chart);
    ASSERT_FALSE(layout.valueAxis.labels.empty());
    // The values end at 3 and the axis at 3.5, again one step of room above.
    EXPECT_EQ(layout.valueAxis.labels.back().text, QStringLiteral("3.5 kg"));
    for (const PlacedText& label : layout.valueAxis.labels) {
        // Labels end before the ticks, which take 4 pixels left of the plot's edge at 60.
        EXPECT_LE(label.bounds.right(), 60 - 4);
        EXPECT_FALSE(label.bounds.intersects(layout.valueAxis.title.bounds));
    }
    for (const PlacedText& label : layout.categoryAxis.labels) {
        EXPECT_GE(label.bounds.top(), 320 + 4);
        EXPECT_LT(label.bounds.bottom(), layout.categoryAxis.title.bounds.top());
    }
    EXPECT_EQ(layout.valueAxis.title.angle, 90) << "the value title stands upright";
    // The bounds are those of the turned text, so the upright title is taller than wide.
    EXPECT_GT(layout.valueAxis.title.bounds.height(), layout.valueAxis.title.bounds.width());

    // Labels in transparent colour are left out, and the title moves up to the axis.
    chart.x.labelColor = transparent;
    layout = layoutXY(chart);
    EXPECT_TRUE(layout.categoryAxis.labels.empty());
    // Hiding the labels leaves the ticks, one for each category.
    EXPECT_EQ(layout.categoryAxis.ticks.size(), 3u);
    // The plot's bottom, the tick length of 4 and a gap of 2, so the title starts at 326.
    EXPECT_NEAR(layout.categoryAxis.title.bounds.top(), 320 + 4 + 2, 1e-9);

    // Turned labels hang from their tick with their end at it.
    chart.x.labelColor = 0;
    chart.x.labelStyle.angle = 45;
    layout = layoutXY(chart);
    const PlacedText& turned = layout.categoryAxis.labels[0];
    // The height of the same text unturned serves as the measure. The turned text may pass its
    // tick by less than this on the right, but must reach further than this on the left.
    const double height = measureText(chart.x.labelStyle.font, QStringLiteral("Jan")).height();
    EXPECT_LT(turned.bounds.right(), turned.anchor.x() + height);
    EXPECT_LT(turned.bounds.left(), turned.anchor.x() - height);
    EXPECT_GE(turned.bounds.top(), 320.0) << "clear of the plot";
    EXPECT_GT(turned.bounds.height(), height);
}

TEST(ChartXYLayout, CrowdedCategoryLabelsAreThinnedSoNoneOverlap)
{
    std::vector<double> values(1000, 1);
    QStringList labels;
    for (int i = 0; i < 1000; ++i)
        labels << QStringLiteral("Label %1").arg(i);
    XYChart chart = barChart({ dataSet(values) }, labels);
    // 1000 categories on 500 pixels leave half a pixel for each label. Only labels are dropped,
    // the bars all stay. How many remain depends on the font, so the limits are wide.
    const XYLayout layout = layoutXY(chart);
    EXPECT_EQ(layout.bars.size(), 1000u);
    EXPECT_GT(layout.categoryAxis.labels.size(), 3u);
    EXPECT_LT(layout.categoryAxis.labels.size(), 40u);
    EXPECT_FALSE(overlap(layout.categoryAxis.labels));
    EXPECT_EQ(layout.categoryAxis.labels[0].text, QStringLiteral("Label 0"));
}

TEST(ChartXYLayout, LinesAndAreasRunEdgeToEdge)
{
    XYChart chart = barChart({ dataSet({ 2, 4, 6 }), dataSet({ 1, 1, 1 }) }, {});
    chart.layer = LayerKind::Line;
    XYLayout layout = layoutXY(chart);
    ASSERT_EQ(layout.series.size(), 2u);
    // The first and last points lie on the plot's edges at 60 and 560, unlike bars, which stand
    // inside their categories.
    EXPECT_DOUBLE_EQ(layout.series[0].points.front().x(), 60);
    EXPECT_DOUBLE_EQ(layout.series[0].points.back().x(), 560);
    // Only areas have a base, the lower edge they are filled down to, with one point for each
    // value.
    EXPECT_TRUE(layout.series[0].base.empty());
    EXPECT_TRUE(layout.bars.empty());

    chart.layer = LayerKind::Area;
    chart.combine = Combine::Stack;
    layout = layoutXY(chart);
    for (size_t p = 0; p < 3; ++p) {
        EXPECT_DOUBLE_EQ(layout.series[0].base[p].y(), 320) << "the first area is filled down to zero";
        EXPECT_DOUBLE_EQ(layout.series[1].base[p].y(), layout.series[0].points[p].y())
            << "the second sits on the first";
    }

    // A single point stands in the middle rather than on the edge.
    chart.dataSets = { dataSet({ 3 }) };
    layout = layoutXY(chart);
    // The middle of the plot: 60 plus half of 500.
    EXPECT_DOUBLE_EQ(layout.series[0].points[0].x(), 310);
}

TEST(ChartXYLayout, DataLabelsSitAboveBarsOrInsideStackedOnes)
{
    XYChart chart = barChart(
        { dataSet({ 10, -5 }, QStringLiteral("Sold")) }, { QStringLiteral("Mon"), QStringLiteral("Tue") });
    chart.dataLabels = true;
    chart.dataLabelFormat = QStringLiteral("{label} {dataSetName}: {value}");
    XYLayout layout = layoutXY(chart);
    ASSERT_EQ(layout.dataLabels.size(), 2u);
    EXPECT_EQ(layout.dataLabels[0].text, QStringLiteral("Mon Sold: 10"));
    EXPECT_LT(layout.dataLabels[0].bounds.bottom(), layout.bars[0].rect.top());
    // The bar of -5 hangs down from zero, so its label goes past the lower end.
    EXPECT_GT(layout.dataLabels[1].bounds.top(), layout.bars[1].rect.bottom()) << "under a negative bar";

    chart.combine = Combine::Stack;
    chart.dataSets.push_back(dataSet({ 5, 5 }, QStringLiteral("Kept")));
    layout = layoutXY(chart);
    // Data labels come in the order of the bars, so one index serves both lists. Inside a stack
    // there is no free space above a bar, so the label sits at its centre.
    for (size_t i = 0; i < layout.bars.size(); ++i)
        EXPECT_EQ(layout.dataLabels[i].anchor, layout.bars[i].rect.center());
}

TEST(ChartPieLayout, SectorsFollowTheValuesClockwiseFromTheStartAngle)
{
    PieChart pie;
    pie.width = 400;
    pie.height = 300;
    pie.center = QPointF(200, 150);
    pie.radius = 75;
    pie.values = { 1, 0, 2, -4, 1 };
    pie.labels = { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
        QStringLiteral("e") };
    pie.labelFormat = QStringLiteral("{label} {percent|0}%");
    const PieLayout layout = layoutPie(pie);
    // Only positive values count: 1, 2 and 1 make 4.
    EXPECT_DOUBLE_EQ(layout.total, 4);
    // Zero and negative values keep a sector too, so that sector i still belongs to value i.
    ASSERT_EQ(layout.sectors.size(), 5u);
    // Angles are counted as Qt does, counter-clockwise from 3 o'clock: 90 - 135 = -45, which is
    // 315. A sector running clockwise has a negative span, -90 for a quarter.
    EXPECT_DOUBLE_EQ(layout.sectors[0].startAngle, 315) << "135 degrees clockwise from 12 o'clock";
    EXPECT_DOUBLE_EQ(layout.sectors[0].spanAngle, -90);
    // Where sector 0 ended, 315 - 90; the zero value between them did not move the angle on.
    EXPECT_DOUBLE_EQ(layout.sectors[2].startAngle, 225);
    EXPECT_DOUBLE_EQ(layout.sectors[2].spanAngle, -180);
    for (const size_t none : { size_t(1), size_t(3) }) {
        EXPECT_EQ(layout.sectors[none].spanAngle, 0) << "zero and negative values take no room";
        EXPECT_TRUE(layout.sectors[none].label.text.isEmpty());
    }
    EXPECT_EQ(layout.sectors[2].label.text, QStringLiteral("c 50%"));
    EXPECT_EQ(layout.sectors[0].color, paletteColor(0));
    EXPECT_NE(paletteColor(0), paletteColor(1));
}

TEST(ChartPieLayout, LabelPlacesByLayout)
{
    PieChart pie;
    pie.width = 400;
    pie.height = 300;
    pie.center = QPointF(200, 150);
    pie.radius = 75;
    pie.tilt = 60;
    pie.joinLine = 0x000000;
    // Ten equal sectors of 36 degrees, enough to crowd the labels on both sides.
    pie.values = std::vector<double>(10, 1);
    for (int i = 0; i < 10; ++i)
        pie.labels << QStringLiteral("Sector %1").arg(i);

    pie.labelLayout = PieLabelLayout::Side;
    PieLayout layout = layoutPie(pie);
    // The cosine of 60 degrees is 0.5, so the pie is 75 wide and 37.5 high from its centre.
    EXPECT_DOUBLE_EQ(layout.radiusY, 75 * 0.5) << "tilted by 60 degrees";
    std::vector<PlacedText> left, right;
    for (const PieSector& s : layout.sectors) {
        (s.labelBox.center().x() > 200 ? right : left).push_back(s.label);
        // The whole box lies left of x = 125 or right of x = 275.
        EXPECT_TRUE(s.labelBox.right() < 200 - 75 || s.labelBox.left() > 200 + 75) << "beside the pie";
        EXPECT_EQ(s.joinLine.size(), 3u);
    }
    EXPECT_EQ(left.size(), 5u);
    for (auto* column : { &left, &right }) {
        // Sectors go round the pie, so their labels must be put in order from top to bottom before
        // overlap() can compare neighbours.
        std::sort(column->begin(), column->end(),
            [](const PlacedText& a, const PlacedText& b) { return a.anchor.y() < b.anchor.y(); });
        EXPECT_FALSE(overlap(*column));
    }

    pie.labelLayout = PieLabelLayout::Circular;
    // About 28 pixels inward from the edge.
    pie.labelDistance = -pie.radius / 2.7;
    layout = layoutPie(pie);
    for (const PieSector& s : layout.sectors) {
        const QPointF d = s.labelBox.center() - pie.center;
        // Dividing by the two radii turns the flattened pie into a circle of radius 1: below 1 is
        // inside, 1 is on the edge.
        EXPECT_LT(std::hypot(d.x() / 75, d.y() / 37.5), 1.0) << "inside the pie";
        EXPECT_TRUE(s.joinLine.empty());
    }

    pie.labelDistance = 16;
    layout = layoutPie(pie);
    for (const PieSector& s : layout.sectors) {
        // Outside the pie, a round label's line has two points, the first at the pie; a side
        // label's has three. The ASSERT guards the access to the first.
        ASSERT_EQ(s.joinLine.size(), 2u);
        const QPointF d = s.joinLine[0] - pie.center;
        EXPECT_NEAR(std::hypot(d.x() / 75, d.y() / 37.5), 1.0, 1e-9) << "joined at the pie's edge";
        EXPECT_FALSE(s.labelBox.contains(pie.center));
    }
}
