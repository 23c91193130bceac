/*
 * Follows a chart from its key text and computed points to the picture. cdLayoutFrame() reserves
 * the margins and notes the value sample in the data, cdBuildXY() or cdBuildPie() turns keys, data
 * and frame into a description, and the chart layout functions place its texts. Many checks
 * compare numbers at one of these steps; others let cdDrawChart() paint into a PictureBox and look
 * at the pixels or the size. The layout writes into the data it is given, so the tests start from
 * fresh points or copies where earlier results would matter.
 */
#include "chart/ChartDraw.h"

#include "base/FontText.h"
#include "chart/ChartData.h"
#include "chart/ChartDrawSteps.h"
#include "chart/ChartState.h"
#include "common/ParamString.h"
#include "platform/chart/ChartLayout.h"
#include "platform/chart/ChartPaint.h"
#include "platform/ui/PictureBox.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Gives a font in the text form the keys hold, which suTextToFont() reads back.
QString fontText(int size, bool bold = false)
{
    return suFontToText(FontSpec { QStringLiteral("arial"), int16_t(size), bold, false });
}

// The keys a new chart starts with, as the settings window writes them, and the given ones.
QString chartKeys(std::initializer_list<std::pair<const char*, QString>> extra = {})
{
    QString par;
    // Colours are decimal numbers with red in the lowest byte: 50 + 256 * 50 + 65536 * 255 is
    // 0xFF3232, that is red 50, green 50 and blue 255.
    const std::pair<const char*, QString> defaults[] = { { "cd_3d", "1" }, { "cd_3dval", "10" },
        { "cd_ds_n", "2" }, { "cd_ds_name0", "Dataset 1" }, { "cd_ds_name1", "Dataset 2" },
        { "cd_ds_col0", QString::number(50 + 256 * 50 + 65536 * 255) },
        { "cd_ds_col1", QString::number(240 + 256 * 240) }, { "cd_legend_font", fontText(10) },
        { "cd_axis_tfontx", fontText(10) }, { "cd_axis_tfonty", fontText(10) },
        { "cd_axis_formaty", "{value}" }, { "cd_label_format", "{value}" },
        { "cd_pie_format", "{label}, {value}" }, { "cd_axis_fontx", fontText(8) },
        { "cd_axis_fonty", fontText(8) }, { "cd_label_font", fontText(8) }, { "cd_pie_font", fontText(8) },
        { "cd_axis_valx", "1" }, { "cd_axis_valy", "1" }, { "cd_axis_tickx", "1" }, { "cd_axis_ticky", "1" },
        { "cd_axis_drawx", "1" }, { "cd_axis_drawy", "1" }, { "cd_plot_edge", "1" }, { "cd_plot_hgrid", "1" },
        { "cd_plot_vgrid", "1" }, { "cd_plot_back", "1" }, { "cd_plot_backg", "1" },
        { "cd_plot_edgec", QString::number(100 + 256 * 100 + 65536 * 100) },
        { "cd_plot_hgridc", QString::number(150 + 256 * 150 + 65536 * 150) },
        { "cd_plot_vgridc", QString::number(150 + 256 * 150 + 65536 * 150) },
        { "cd_plot_backgc", "16777215" }, { "cd_plot_backc", QString::number(220 + 256 * 220 + 65536 * 220) },
        { "cd_legend_back", QString::number(255 + 256 * 255 + 65536 * 100) }, { "cd_legend_border", "1" },
        { "cd_pie_angle", "45" }, { "cd_pie_size", "50" },
        { "cd_pie_labcol", QString::number(255 + 256 * 255 + 65536 * 100) }, { "cd_pie_line", "1" } };
    for (const auto& [key, value] : defaults)
        ParSet(par, QString::fromLatin1(key), value);
    // Set after the defaults, so that a given key replaces the default of the same name, as
    // "cd_3d" set to "0" does in the depth checks.
    for (const auto& [key, value] : extra)
        ParSet(par, QString::fromLatin1(key), value);
    return par;
}

// Points as the pipeline leaves them: two data sets over four arguments.
ChartData points()
{
    ChartData d;
    // cdDrawChart() accepts this stage as computed; the test further down shows it turning away
    // stage 4.
    d.Stage = 6;
    d.DataSetCount = 2;
    d.Labels = { QStringLiteral("Bolts"), QStringLiteral("Nuts"), QStringLiteral("Washers"),
        QStringLiteral("Screws") };
    d.PointCount = 4;
    // Equals the largest point here; tests that need the two to differ overwrite it.
    d.MaxValue = 40;
    d.Series.resize(2);
    d.Series[0].Values = { 12, 40, 25, 7 };
    d.Series[1].Values = { 20, 15, 30, 10 };
    // One entry more than DataSetCount; the last one stays without values.
    d.DataSets.resize(3);
    d.DataSets[0].Values = d.Series[0].Values;
    d.DataSets[1].Values = d.Series[1].Values;
    return d;
}

// Counts the pixels that are not white. The alpha byte is masked off first, so only the colour
// decides.
int nonWhite(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return count;
}

// Keeps a picture for looking at, under $KORVA_CHART_SHOTS when set.
void keepShot(const QImage& image, const QString& name)
{
    // The folder has to exist, as QImage::save() does not create it. The result of saving is not
    // checked, so a picture that can't be written fails no test.
    if (const QString dir = qEnvironmentVariable("KORVA_CHART_SHOTS"); !dir.isEmpty())
        image.save(QDir(dir).filePath(name));
}

} // namespace

TEST(ChartDraw, ColoursFormatsAndTransparency)
{
    EXPECT_EQ(cdLibColor(0x0000FF), 0xFF0000u) << "red moves to the third byte";
    // The first and third bytes change places and the middle one stays, so the three different
    // bytes here would show a wrong order that 0x0000FF alone could miss.
    EXPECT_EQ(cdLibColor(0x123456), 0x563412u);
    // The level goes into the top byte as transparency, not opacity: 0 leaves the colour as it is
    // and 4 gives 100. Levels outside 0 to 10 act like the nearest end, so -3 is opaque and 12
    // invisible.
    EXPECT_EQ(cdAlphaColor(0x563412, 0), 0x563412u);
    EXPECT_EQ(cdAlphaColor(0x563412, 4) >> 24, 100u);
    EXPECT_EQ(cdAlphaColor(0x563412, 10), chart::transparent) << "fully transparent";
    EXPECT_EQ(cdAlphaColor(0x563412, 12), chart::transparent) << "levels beyond 10 stay invisible";
    EXPECT_EQ(cdAlphaColor(0x563412, -3), 0x563412u);
    // The line break mark counts in any mix of cases, and one at the end still yields its newline.
    EXPECT_EQ(cdFormatText(QStringLiteral("a[br]b[BR]c[Br]")), QStringLiteral("a\nb\nc\n"));
    // The last argument chooses what is measured: false gives the width and true the height, which
    // is why the second pair compares two lines with one.
    EXPECT_GT(cdMeasureText(fontText(20), QStringLiteral("Wide text"), false),
        cdMeasureText(fontText(10), QStringLiteral("Wide text"), false));
    EXPECT_GT(cdMeasureText(fontText(10), QStringLiteral("a\nb"), true),
        cdMeasureText(fontText(10), QStringLiteral("a"), true));
}

TEST(ChartDraw, FontsGrowOnlyOnLargePictures)
{
    // The value of cd_other contains the word "font" but its key does not, so scaling has to leave
    // it alone.
    const QString par = chartKeys({ { "cd_axis_fontx", fontText(8, true) }, { "cd_other", "font\rlike" } });
    // A width of 1400 is twice 700, so sizes double, 8 to 16 and 10 to 20, while the bold flag is
    // carried over.
    const QString large = cdScaleFonts(par, 1400, 900);
    EXPECT_EQ(suTextToFont(ParGet(large, QStringLiteral("cd_axis_fontx"))),
        (FontSpec { QStringLiteral("arial"), 16, true, false }));
    EXPECT_EQ(suTextToFont(ParGet(large, QStringLiteral("cd_legend_font"))).Size, 20);
    EXPECT_EQ(ParGet(large, QStringLiteral("cd_other")), QStringLiteral("font\rlike"))
        << "only keys naming a font";
    // At a width of 700 the factor is 1 and the whole key text comes back the same.
    EXPECT_EQ(cdScaleFonts(par, 700, 500), par);
    // 10 points × 1050 / 700 = 15; 9 × 1050 / 700 = 13.5 rounds to the even 14.
    EXPECT_EQ(suTextToFont(ParGet(cdScaleFonts(par, 1050, 600), QStringLiteral("cd_legend_font"))).Size, 15);
    const QString nine = chartKeys({ { "cd_legend_font", fontText(9) } });
    EXPECT_EQ(suTextToFont(ParGet(cdScaleFonts(nine, 1050, 600), QStringLiteral("cd_legend_font"))).Size, 14);
}

TEST(ChartDraw, FrameDepthValueSampleAndMargins)
{
    ChartData d = points();
    EXPECT_EQ(cdLayoutFrame(chartKeys(), d, 600, 300).depth, 10);
    // Without 3D the depth is 0, although cd_3dval still holds 10.
    EXPECT_EQ(cdLayoutFrame(chartKeys({ { "cd_3d", "0" } }), d, 600, 300).depth, 0);

    // The sample: a sign and the largest value the axis reaches, of an argument (maxValue), of a
    // drawn point (the points' values times `times`) or of a stack; "0.0" before one below 10.
    const struct {
        // With times 1 the stacks are 12 + 20 = 32, 40 + 15 = 55, 25 + 30 = 55 and 7 + 10 = 17, so
        // type 7 needs room for 55 although maxValue is 40. For type 0 with maxValue 12 the drawn
        // point 40 wins. The percentage types 6 and 8 work with 100 instead of the points' own
        // values.
        const char* type;
        double maxValue;
        double times;
        double keptMaxValue;
        const char* sample;
    } cases[] = { { "0", 40, 1, 40, "-40" }, { "0", 12, 1, 12, "-40" }, { "0", 0, -1, 0, "-40" },
        { "7", 40, 1, 40, "-55" }, { "5", 0, -1, 0, "-55" }, { "6", 3, 1, 100, "-100" },
        { "8", 3, 10, 100, "-100" }, { "2", 5.5, 0.1, 5.5, "0.0-5.5" }, { "2", 0, 0.1, 0, "0.0-4" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1, %2, times %3")
                         .arg(QLatin1String(c.type))
                         .arg(c.maxValue)
                         .arg(c.times)
                         .toStdString());
        // Fresh points for each case, because the scaling below works in place and the layout may
        // change MaxValue.
        d = points();
        for (ChartDataSet& set : d.Series)
            for (double& v : set.Values)
                v *= c.times;
        d.MaxValue = c.maxValue;
        cdLayoutFrame(chartKeys({ { "cd_type", QString::fromLatin1(c.type) } }), d, 600, 400);
        // MaxValue changes just for the percentage types, where it becomes 100; the others keep
        // what they were given even when the sample comes from a larger point.
        EXPECT_EQ(d.MaxValue, c.keptMaxValue);
        EXPECT_EQ(d.ValueSample, QString::fromLatin1(c.sample));
    }

    // The room for the value labels follows the format's widest text.
    d = points();
    const ChartFrame plain = cdLayoutFrame(chartKeys(), d, 600, 400);
    const ChartFrame decimals
        = cdLayoutFrame(chartKeys({ { "cd_axis_formaty", "{value|4} kg" } }), d, 600, 400);
    EXPECT_GT(decimals.left, plain.left);
    // The measured text has one digit more than the sample "-40". On top come 5 percent of its
    // width and 6 pixels, the same 6 that remain below when the value labels are hidden.
    EXPECT_NEAR(plain.left, cdMeasureText(fontText(8), QStringLiteral("-400"), false) * 1.05 + 6, 1e-9);
    // The depth needs room above the plot and to its right: with a depth of 10 both margins come
    // to 20 pixels.
    EXPECT_EQ(plain.plotTop, 10 + plain.depth);
    EXPECT_EQ(plain.plotWidth, 600 - plain.left - (plain.depth + 10));
    // Top margin, plot and bottom margin add up to the height of the picture, so whatever one
    // gains another has to give up.
    EXPECT_EQ(plain.plotHeight, 400 - plain.plotTop - plain.bottom);

    // Hidden value labels keep no room; a title adds some.
    EXPECT_EQ(cdLayoutFrame(chartKeys({ { "cd_axis_valy", "0" } }), d, 600, 400).left, 6);
    EXPECT_GT(cdLayoutFrame(chartKeys({ { "cd_axis_titley", "Units" } }), d, 600, 400).left, plain.left);
    EXPECT_GT(cdLayoutFrame(chartKeys({ { "cd_axis_titlex", "Parts" } }), d, 600, 400).bottom, plain.bottom);
}

// A damaged or imported 3D level must not size the depth past the picture: a line chart's
// depth band is swept a pixel at a time, so a depth of millions of pixels never finished.
TEST(ChartDraw, ADamagedDepthLevelStaysWithinThePicture)
{
    ChartData d = points();
    // The levels go from one that fits to the largest int32_t, where any addition would overflow.
    // The negative one must not come out as a negative depth.
    for (const char* level : { "20", "300", "5000", "10000000", "-10000000", "2147483647" }) {
        SCOPED_TRACE(level);
        const int32_t depth
            = cdLayoutFrame(chartKeys({ { "cd_3dval", QString::fromLatin1(level) } }), d, 600, 300).depth;
        ASSERT_GE(depth, 0);
        // 300 is the height, the smaller side of this picture.
        ASSERT_LE(depth, 300);
    }
    // A level that fits is used as it stands, so the limit must not cut ordinary depths.
    EXPECT_EQ(cdLayoutFrame(chartKeys({ { "cd_3dval", "20" } }), d, 600, 300).depth, 20);

    ui::PictureBox box;
    // Lines, areas, bars and a pie are each drawn with the oversized level; the size can be
    // checked only once the drawing has come back.
    for (const char* type : { "2", "3", "0", "4" }) {
        ChartData lines = points();
        cdDrawChart(box, chartKeys({ { "cd_type", QString::fromLatin1(type) }, { "cd_3dval", "10000000" } }),
            &lines, 640, 420);
        EXPECT_EQ(box.Picture().size(), QSize(640, 420)) << type;
    }
}

TEST(ChartDraw, LegendPositionsTakeTheirRoomFromThePlot)
{
    ChartData d = points();
    const ChartFrame none = cdLayoutFrame(chartKeys(), d, 600, 400);
    EXPECT_EQ(none.legendWidth, 0);
    // Measured without a position key, to compare with the legend above the plot, whose entries
    // stand side by side.
    const ChartLegendSize size = cdMeasureLegend(chartKeys({ { "cd_legend", "1" } }), d, none.plotWidth);
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    // The positions are 0 right, 1 left, 2 above and 3 below the plot, as the coordinates checked
    // in each case show.
    for (int pos = 0; pos <= 3; ++pos) {
        SCOPED_TRACE(pos);
        const ChartFrame f = cdLayoutFrame(
            chartKeys({ { "cd_legend", "1" }, { "cd_legend_pos", QString::number(pos) } }), d, 600, 400);
        const double lw = f.legendWidth, lh = f.legendHeight;
        switch (pos) {
        // If the left margin stays as it is without a legend, the plot ends at 600 - 20 - lw - 1
        // and the legend begins at 600 - lw - 4, which leaves 17 pixels between them for the depth
        // and a gap.
        case 0:
            EXPECT_EQ(f.legendX, 600 - f.legendWidth - 4);
            EXPECT_EQ(f.plotWidth, none.plotWidth - lw - 1);
            break;
        // The left edge moves right by as much as the width shrinks, so the right edge of the plot
        // stays where it was.
        case 1:
            EXPECT_EQ(f.legendX, 2);
            EXPECT_EQ(f.left, none.left + lw + 3);
            EXPECT_EQ(f.plotWidth, none.plotWidth - lw - 3);
            break;
        // The top moves down by the legend's height and the plot loses the same height, so its
        // bottom edge stays.
        case 2:
            EXPECT_EQ(f.legendY, 2);
            EXPECT_EQ(f.plotTop, none.plotTop + lh);
            EXPECT_EQ(f.plotHeight, none.plotHeight - lh);
            EXPECT_LT(f.legendHeight, size.height) << "side by side is lower than one below the other";
            break;
        // The plot gives up one pixel more than the legend's height, and the legend keeps 2 pixels
        // from the bottom of the picture.
        case 3:
            EXPECT_EQ(f.legendY, 400 - f.legendHeight - 2);
            EXPECT_EQ(f.plotHeight, none.plotHeight - lh - 1);
            break;
        }
    }
}

TEST(ChartDraw, XYDescriptionFollowsTheKeys)
{
    ChartData d = points();
    // The numbers in the keys count data sets from 0: cd_ds_line1 and its neighbours style the
    // second set, while cd_ds_transp0 makes the first one partly transparent.
    const QString par = chartKeys({ { "cd_type", "2" }, { "cd_ds_line1", "2" }, { "cd_ds_linew1", "2" },
        { "cd_ds_lines1", "3" }, { "cd_ds_transp0", "4" }, { "cd_axis_drawx", "0" }, { "cd_axis_boldy", "1" },
        { "cd_axis_anglex", "45" }, { "cd_axis_titley", "Units" }, { "cd_axis_formatx", "{label}[br]*" },
        { "cd_label", "1" }, { "cd_label_rotate", "1" }, { "cd_label_col", "255" } });
    const ChartFrame frame = cdLayoutFrame(par, d, 600, 400);
    const chart::XYChart xy = cdBuildXY(par, d, frame);
    EXPECT_EQ(xy.layer, chart::LayerKind::Line);
    // The frame's numbers become the plot rectangle unchanged; moving it to fit the labels is left
    // to the layout step.
    EXPECT_EQ(xy.plot, QRectF(frame.left, frame.plotTop, frame.plotWidth, frame.plotHeight));
    ASSERT_EQ(xy.dataSets.size(), 2u);
    // The key's 0xFF3232 turns into 0x3232FF when red and blue change places, and transparency
    // level 4 adds 100, or 0x64, as the top byte.
    EXPECT_EQ(xy.dataSets[0].color, 0x643232FFu) << "blue 255, green 50, red 50, alpha byte 100";
    EXPECT_EQ(xy.dataSets[1].dash, chart::Dash::Dot);
    EXPECT_EQ(xy.dataSets[1].lineWidth, 3);
    EXPECT_EQ(xy.dataSets[1].symbol, chart::Symbol::Diamond);
    EXPECT_EQ(xy.dataSets[1].name, QStringLiteral("Dataset 2"));
    EXPECT_EQ(xy.dataSets[0].values, d.Series[0].Values);
    EXPECT_EQ(xy.x.labels.size(), 4);
    // Turning the axis line off makes it transparent instead of removing the axis, so its labels
    // and ticks remain.
    EXPECT_EQ(xy.x.lineColor, chart::transparent);
    EXPECT_EQ(xy.x.tickColor, 0u) << "ticks keep the axis colour";
    EXPECT_EQ(xy.x.labelStyle.angle, 45);
    // The format's own line break mark is replaced here, while {label} stays for the later step
    // that fills in each argument.
    EXPECT_EQ(xy.x.format, QStringLiteral("{label}\n*"));
    EXPECT_EQ(xy.y.width, 2);
    EXPECT_EQ(xy.y.title, QStringLiteral("Units"));
    EXPECT_EQ(xy.x.tickLength, 4);
    EXPECT_TRUE(xy.dataLabels);
    // 255 in a key is pure red, since red has the lowest byte there; in the description it has
    // moved to the third.
    EXPECT_EQ(xy.dataLabelStyle.color, 0xFF0000u);
    EXPECT_EQ(xy.dataLabelStyle.angle, 90);
    EXPECT_EQ(xy.plotFill.color2, 0xFFFFFFu);
    // The background's gradient starts at the top left corner of the plot, whose top is depth + 10
    // when no legend stands above it.
    EXPECT_EQ(xy.plotFill.from, QPointF(frame.left, frame.depth + 10));

    // Bar types: shapes by code, swapped axes for type 1, stacking and percentages.
    const struct {
        const char* type;
        chart::LayerKind layer;
        chart::Combine combine;
        bool swap;
    } types[] = { { "0", chart::LayerKind::Bar, chart::Combine::Side, false },
        { "1", chart::LayerKind::Bar, chart::Combine::Side, true },
        { "3", chart::LayerKind::Area, chart::Combine::Side, false },
        { "5", chart::LayerKind::Area, chart::Combine::Stack, false },
        { "6", chart::LayerKind::Area, chart::Combine::Percent, false },
        { "7", chart::LayerKind::Bar, chart::Combine::Stack, false },
        { "8", chart::LayerKind::Bar, chart::Combine::Percent, false },
        { "9", chart::LayerKind::None, chart::Combine::Side, false } };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        // Both shape codes are given for every type, but only bars have shapes to check: code 8 is
        // a star of six sides and code 1 a cylinder.
        const QString typed = chartKeys(
            { { "cd_type", QString::fromLatin1(t.type) }, { "cd_ds_shape0", "8" }, { "cd_ds_shape1", "1" } });
        const chart::XYChart c = cdBuildXY(typed, d, cdLayoutFrame(typed, d, 600, 400));
        EXPECT_EQ(c.layer, t.layer);
        EXPECT_EQ(c.combine, t.combine);
        EXPECT_EQ(c.swapXY, t.swap);
        if (t.layer == chart::LayerKind::Bar) {
            EXPECT_EQ(c.dataSets[0].shape, chart::BarShape::Star);
            EXPECT_EQ(c.dataSets[0].shapeSides, 6);
            EXPECT_EQ(c.dataSets[1].shape, chart::BarShape::Cylinder);
        }
        // A type without a layer still gets a description, but one with no data sets to draw.
        if (t.layer == chart::LayerKind::None) {
            EXPECT_TRUE(c.dataSets.empty());
        }
    }
}

// A bar chart of the twelve months labelled only every second bar, at the folder's and the
// settings preview's usual sizes. Every month is named, no two names touch, and every name, the
// plot and the legend stay inside the picture.
TEST(ChartDraw, TwelveMonthsAreEachNamedAtTheUsualChartSizes)
{
    ChartData d;
    d.Stage = 6;
    d.DataSetCount = 1;
    // The names come from the English locale, not the system's, so their widths do not vary with
    // the machine's language.
    for (int m = 1; m <= 12; ++m)
        d.Labels.push_back(QLocale(QLocale::English).monthName(m));
    d.PointCount = 12;
    // The largest of the values below, July's.
    d.MaxValue = 9500;
    d.Series.resize(1);
    d.Series[0].Values = { 4200, 3900, 5100, 6100, 7000, 8200, 9500, 9100, 7300, 6000, 4800, 5600 };
    d.DataSets.resize(2);
    d.DataSets[0].Values = d.Series[0].Values;
    const struct {
        double width, height;
        const char* legend;
    } sizes[] = { { 600, 400, "1" }, { 420, 390, "1" }, { 420, 390, "0" }, { 800, 500, "1" } };
    for (const auto& size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2, legend %3").arg(size.width).arg(size.height).arg(QLatin1String(size.legend)).toStdString());
        const QString par = chartKeys({ { "cd_type", "0" }, { "cd_ds_n", "1" }, { "cd_legend", QLatin1String(size.legend) } });
        const chart::XYChart xy = cdBuildXY(par, d, cdLayoutFrame(par, d, size.width, size.height));
        const chart::XYLayout layout = chart::layoutXY(xy);
        const std::vector<chart::PlacedText>& labels = layout.categoryAxis.labels;
        // Ends the test when a name is missing, since the loop below reads d.Labels by the same
        // index.
        ASSERT_EQ(labels.size(), 12u);
        const QRectF picture(0, 0, size.width, size.height);
        for (size_t i = 0; i < labels.size(); ++i) {
            // Equal texts at equal positions show that no month was skipped, shortened or moved.
            EXPECT_EQ(labels[i].text, d.Labels[i]);
            EXPECT_TRUE(picture.contains(labels[i].bounds)) << labels[i].text.toStdString();
            EXPECT_GE(labels[i].bounds.top(), layout.plot.bottom()) << "below the plot";
            // Turned labels stand apart across their slant by at least their height.
            const double a = qDegreesToRadians(labels[i].angle);
            if (i > 0 && a == 0) {
                EXPECT_FALSE(labels[i].bounds.intersects(labels[i - 1].bounds)) << labels[i].text.toStdString();
            } else if (i > 0) {
                // The boxes of slanted texts may overlap although the texts do not, so the
                // distance across the slant is used. Anchors 30 pixels apart at 45 degrees are 30
                // * 0.707, about 21 pixels, apart, enough for a text up to 21 high. The sine also
                // makes a negative angle fail when the anchors run from left to right.
                EXPECT_GE((labels[i].anchor.x() - labels[i - 1].anchor.x()) * std::sin(a), labels[i].rect.height());
            }
        }
        // The layout may choose a smaller font to fit the names, but not below this size.
        EXPECT_GE(layout.categoryAxis.labelFont.size, 6.0) << "readable";
        // The layout may take height from the described plot for the names, so long as more than
        // 60 percent is left.
        EXPECT_GT(layout.plot.height(), xy.plot.height() * 0.6);
        ui::PictureBox box;
        // The drawing writes into the data it gets, so it works on a copy, and d goes on to the
        // next size.
        ChartData drawn = d;
        cdDrawChart(box, par, &drawn, size.width, size.height);
        keepShot(box.Picture(), QStringLiteral("chart-months-%1x%2-legend%3.png").arg(size.width).arg(size.height).arg(QLatin1String(size.legend)));
    }
}

// The settings preview cut the first value label of horizontal bars (under the plot, centred on
// its tick at the plot's left edge) and the first argument of a line. Every label of the axes
// stays whole in the picture, whatever its format and the chart's type.
TEST(ChartDraw, TheAxesLabelsStayWholeInThePreview)
{
    for (const char* type : { "0", "1", "2", "7" }) {
        for (const char* format : { "{value}", "{value|2} EUR" }) {
            SCOPED_TRACE(std::string("type ") + type + ", " + format);
            ChartData d = points();
            // The first argument stands nearest the left edge of a line chart, where a long name
            // is the first to run out of the picture.
            d.Labels[0] = QStringLiteral("Long washers");
            const QString par = chartKeys({ { "cd_type", QLatin1String(type) }, { "cd_axis_formaty", QLatin1String(format) },
                { "cd_axis_titley", "Count" } });
            const chart::XYLayout layout = chart::layoutXY(cdBuildXY(par, d, cdLayoutFrame(par, d, 420, 390)));
            // Inside the frame the preview draws around the picture.
            const QRectF inside(1, 1, 420 - 2, 390 - 2);
            for (const chart::AxisLayout* axis : { &layout.valueAxis, &layout.categoryAxis })
                for (const chart::PlacedText& label : axis->labels)
                    EXPECT_TRUE(inside.contains(label.bounds)) << label.text.toStdString();
            ui::PictureBox box;
            cdDrawChart(box, par, &d, 420, 390);
            // Index 6 is the character after "{value": '|' in the format with two decimals and '}'
            // in the plain one. The file name takes 2 or 0 from it, so the two pictures do not
            // overwrite each other.
            keepShot(box.Picture(), QStringLiteral("chart-preview-type%1-%2.png").arg(QLatin1String(type)).arg(format[6] == '|' ? 2 : 0));
        }
    }
}

// How wide the ink of a text is in a band of rows and columns of the picture: from its first
// glyph's leftmost pixel to its last glyph's rightmost; 0 without ink.
int inkWidth(const QImage& image, const QRect& band)
{
    int first = -1, last = -1;
    // Clipped to the picture, because QImage::pixel() must not be asked for a position outside it.
    // A band wholly outside leaves nothing to walk through and gives 0.
    const QRect inside = band & image.rect();
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// The ink width of the placed text drawn on its own in the font, at the same fraction of a pixel
// so that its glyphs' edges shade alike.
int inkAlone(const chart::PlacedText& text, const chart::Font& font)
{
    // The extra 20 by 10 pixels leave white on every side of the text after the shift below, so
    // none of its own ink is cut off.
    QImage alone(
        int(text.bounds.width()) + 20, int(text.bounds.height()) + 10, QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    chart::PlacedText own = text;
    // floor() makes the shift a whole number of pixels, which keeps the fraction: a left edge at
    // 3.4 moves by 6 to 9.4. Rounding the position itself would shade the edges differently and
    // could change the measured width.
    own.anchor += QPointF(std::floor(10 - text.bounds.left()), std::floor(4 - text.bounds.top()));
    chart::paintText(painter, own, font, Qt::black);
    // Painting has to be finished before the pixels are read.
    painter.end();
    return inkWidth(alone, alone.rect());
}

// A shop's stock: the largest argument holds a few hundred, while the point of the arguments
// beyond the limit sums to 55,000 (or, of returns, to -48,000). The value axis labels of a bar
// chart lost their first digit ("55000" drawn as "5000") in the chart folder and in the settings
// preview. Every value label stands whole in the picture, and its ink is as wide as the text's
// drawn on its own in the label's font.
TEST(ChartDraw, ValueLabelsStandWholeWhenAPointOutgrowsTheLargestArgument)
{
    // The last value is the point that outgrows the others, once upwards for bars and for lines
    // and once downwards, where the minus sign needs room too.
    const struct {
        const char* type;
        std::vector<double> values;
    } charts[] = { { "0", { 450, 420, 380, 55000 } }, { "2", { 450, 420, 380, 55000 } },
        { "0", { 120, 90, 60, -48000 } } };
    const QSize sizes[] = { { 420, 390 }, { 600, 400 }, { 800, 500 }, { 1200, 800 } };
    for (const auto& c : charts) {
        for (const QSize size : sizes) {
            SCOPED_TRACE(QStringLiteral("type %1, %2, %3 x %4")
                             .arg(QLatin1String(c.type))
                             .arg(c.values.back())
                             .arg(size.width())
                             .arg(size.height())
                             .toStdString());
            ChartData d = points();
            d.DataSetCount = 1;
            d.Labels.back() = QStringLiteral("Other");
            d.Series.resize(1);
            d.Series[0].Values = c.values;
            // Taken from the first argument on purpose: with 450 here and a point of 55000, room
            // worked out from MaxValue alone would fit three digits while the axis needs five.
            d.MaxValue = c.values[0];
            const QString par = chartKeys({ { "cd_type", QLatin1String(c.type) }, { "cd_ds_n", "1" } });
            // Copied before cdLayoutFrame() writes into d, so that the drawing starts from the
            // same plain points.
            ChartData drawn = d;
            // The picture wider than 700 gets larger fonts. They are scaled here because the
            // layout is compared with what cdDrawChart() paints from the unscaled keys, and the
            // widths agree only with the same font sizes.
            const QString scaled = cdScaleFonts(par, size.width(), size.height());
            const chart::XYChart xy
                = cdBuildXY(scaled, d, cdLayoutFrame(scaled, d, size.width(), size.height()));
            const chart::XYLayout layout = chart::layoutXY(xy);
            // Without labels the loops below would pass with nothing checked.
            ASSERT_FALSE(layout.valueAxis.labels.empty());
            const QRectF inside(1, 1, size.width() - 2, size.height() - 2);
            for (const chart::PlacedText& label : layout.valueAxis.labels)
                EXPECT_TRUE(inside.contains(label.bounds)) << label.text.toStdString();

            ui::PictureBox box;
            // Takes the unscaled keys; handing it the scaled ones could enlarge the fonts twice.
            cdDrawChart(box, par, &drawn, size.width(), size.height());
            const QImage picture = box.Picture();
            keepShot(picture,
                QStringLiteral("chart-values-type%1-%2-%3x%4.png")
                    .arg(QLatin1String(c.type))
                    .arg(c.values.back())
                    .arg(size.width())
                    .arg(size.height()));
            // Left of the ticks each label's ink is as wide as on its own: a cut first glyph leaves less.
            for (const chart::PlacedText& label : layout.valueAxis.labels) {
                // The band begins at the picture's edge and ends 2 pixels before the ticks, so
                // neither they nor the axis add ink. The extra row covers fractional positions: a
                // label from 10.6 with a height of 9.8 ends at 20.4, and the band holds rows 10 to
                // 20.
                const QRectF& rows = label.bounds;
                const QRect band(0, int(std::floor(rows.top())),
                    int(layout.plot.left()) - xy.y.tickLength - 2, int(std::ceil(rows.height())) + 1);
                // One pixel of difference is allowed.
                EXPECT_NEAR(inkWidth(picture, band), inkAlone(label, layout.valueAxis.labelFont), 1)
                    << label.text.toStdString();
            }
        }
    }
}

// The room for the argument labels came from the label of the most characters, as it stands:
// a label of fewer but wider letters, the axis' format's own text and its second line ran out of
// the picture. Every argument label stands whole in it.
TEST(ChartDraw, ArgumentLabelsStandWholeAsTheirFormatShowsThem)
{
    // Type 1 has its arguments beside the plot, where the width of a label matters; the others
    // have them below, where second lines and turned texts need height.
    const struct {
        const char* type;
        const char* format;
        const char* angle;
    } charts[] = { { "1", "", "0" }, { "1", "{label} in stock", "0" }, { "0", "", "90" },
        { "0", "{label}[br]pieces", "0" }, { "2", "", "45" } };
    for (const auto& c : charts) {
        for (const QSize size : { QSize(420, 390), QSize(600, 400) }) {
            SCOPED_TRACE(QStringLiteral("type %1, \"%2\" at %3 degrees, %4 x %5")
                             .arg(QLatin1String(c.type), QLatin1String(c.format), QLatin1String(c.angle))
                             .arg(size.width())
                             .arg(size.height())
                             .toStdString());
            ChartData d = points();
            // The first label has the most characters, 16 against 11, but the capitals of the
            // second are wider in a proportional font. Choosing the longest by count would reserve
            // too little room.
            d.Labels = { QStringLiteral("lilliputian file"), QStringLiteral("WMW-MAXIMUM"),
                QStringLiteral("Nuts"), QStringLiteral("Screws") };
            const QString par = chartKeys(
                { { "cd_type", QLatin1String(c.type) }, { "cd_axis_formatx", QLatin1String(c.format) },
                    { "cd_axis_anglex", QLatin1String(c.angle) } });
            const chart::XYLayout layout
                = chart::layoutXY(cdBuildXY(par, d, cdLayoutFrame(par, d, size.width(), size.height())));
            // All four arguments have to be placed; a label left out would otherwise escape the
            // check of its bounds.
            ASSERT_EQ(layout.categoryAxis.labels.size(), 4u);
            const QRectF inside(1, 1, size.width() - 2, size.height() - 2);
            for (const chart::PlacedText& label : layout.categoryAxis.labels)
                EXPECT_TRUE(inside.contains(label.bounds)) << label.text.toStdString();
            ui::PictureBox box;
            cdDrawChart(box, par, &d, size.width(), size.height());
            // The case's index stands for its format in the file name, as the format's text would
            // not suit one. Subtracting charts works because c refers to the array's element and
            // is not a copy.
            keepShot(box.Picture(),
                QStringLiteral("chart-arguments-type%1-%2-%3x%4.png")
                    .arg(QLatin1String(c.type))
                    .arg(&c - charts)
                    .arg(size.width())
                    .arg(size.height()));
        }
    }
}

// A pie of long names and five-digit values in the settings preview: the labels beside the pie
// ran out of the picture on either side. In every label layout each label stands whole in it.
TEST(ChartDraw, PieLabelsStandWholeInThePreview)
{
    // Each location key selects another label layout, and each has its own way of reaching the
    // edge.
    for (const char* location : { "0", "1", "2" }) {
        SCOPED_TRACE(location);
        ChartData d = points();
        d.Labels = { QStringLiteral("Wrench set, large"), QStringLiteral("WMW-MAXIMUM cable"),
            QStringLiteral("Nuts"), QStringLiteral("Screws and more") };
        // Only the first series feeds a pie. The total is 80047, so two sectors cover about 247
        // and 112 degrees and the other two less than a fifth of a degree each, yet all four need
        // a full label.
        d.Series[0].Values = { 55000, 40, 25000, 7 };
        const QString par = chartKeys({ { "cd_type", "4" }, { "cd_pie_location", QLatin1String(location) } });
        const chart::PieLayout pie = chart::layoutPie(cdBuildPie(par, d, cdLayoutFrame(par, d, 420, 390)));
        // The whole label box is checked, not just the text inside it.
        for (const chart::PieSector& sector : pie.sectors)
            EXPECT_TRUE(QRectF(0, 0, 420, 390).contains(sector.labelBox)) << sector.label.text.toStdString();
        ui::PictureBox box;
        cdDrawChart(box, par, &d, 420, 390);
        keepShot(box.Picture(), QStringLiteral("chart-pie-labels-%1.png").arg(QLatin1String(location)));
    }
}

TEST(ChartDraw, PieDescriptionFollowsTheKeys)
{
    ChartData d = points();
    const QString par = chartKeys({ { "cd_type", "4" }, { "cd_pie_location", "1" },
        { "cd_pie_backstyle", "1" }, { "cd_pie_col", "255" } });
    const ChartFrame frame = cdLayoutFrame(par, d, 400, 300);
    chart::PieChart pie = cdBuildPie(par, d, frame);
    // Half of 50 percent of the smaller side: 300 * 0.5 / 2 = 75. The width of 400 would have
    // given 100.
    EXPECT_DOUBLE_EQ(pie.radius, 75);
    EXPECT_EQ(pie.center, QPointF(200, 150));
    EXPECT_EQ(pie.depth, 10);
    EXPECT_EQ(pie.tilt, 45);
    EXPECT_EQ(pie.values, d.Series[0].Values) << "only the first data set";
    EXPECT_EQ(pie.labels.size(), 4);
    // The distance grows with the pie: a ninth of the radius plus 8 pixels, here about 16.3.
    EXPECT_DOUBLE_EQ(pie.labelDistance, 75.0 / 9 + 8);
    EXPECT_EQ(pie.joinLine, 0u);
    // The key's 0x64FFFF becomes 0xFFFF64 with red and blue exchanged.
    EXPECT_EQ(pie.labelBox.fill.color, 0xFFFF64u);
    // In numbers, 255 - 70 = 185 or 0xB9 for red and green, and 100 - 70 = 30 or 0x1E for blue.
    EXPECT_EQ(pie.labelBox.edge, 0xB9B91Eu) << "70 darker in each channel";
    EXPECT_EQ(pie.labelStyle.color, 0xFF0000u);
    EXPECT_EQ(pie.labelStyle.font.size, 8);
    EXPECT_EQ(pie.labelFormat, QStringLiteral("{label}, {value}"));
    EXPECT_EQ(pie.startAngle, 135);
    EXPECT_TRUE(pie.background.fill.gradient);
    // The gradient runs to the bottom right corner of the picture, not just of the pie.
    EXPECT_EQ(pie.background.fill.to, QPointF(400, 300));

    // Labels at the side get no distance of their own, while circular ones get a negative one, -75
    // / 2.7 or about -27.8, which follows the radius.
    const struct {
        const char* location;
        chart::PieLabelLayout layout;
        double distance;
    } places[]
        = { { "0", chart::PieLabelLayout::Side, 0 }, { "2", chart::PieLabelLayout::Circular, -75 / 2.7 } };
    for (const auto& p : places) {
        SCOPED_TRACE(p.location);
        const QString placed = chartKeys({ { "cd_type", "4" },
            { "cd_pie_location", QString::fromLatin1(p.location) }, { "cd_pie_line", "0" } });
        pie = cdBuildPie(placed, d, frame);
        EXPECT_EQ(pie.labelLayout, p.layout);
        EXPECT_DOUBLE_EQ(pie.labelDistance, p.distance);
        // With cd_pie_line at 0 the joining line is made transparent; black, 0, would still be
        // drawn.
        EXPECT_EQ(pie.joinLine, chart::transparent);
    }
    // Styles 2 to 4 fill the box with its sector's colour and differ in the effect, and style 0
    // has neither. Only style 1, checked above, draws an edge.
    const struct {
        const char* style;
        bool sectorColour;
        chart::LabelBoxEffect effect;
    } boxes[] = { { "0", false, chart::LabelBoxEffect::None }, { "2", true, chart::LabelBoxEffect::None },
        { "3", true, chart::LabelBoxEffect::Glass }, { "4", true, chart::LabelBoxEffect::SoftLighting } };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.style);
        pie = cdBuildPie(
            chartKeys({ { "cd_type", "4" }, { "cd_pie_backstyle", QString::fromLatin1(b.style) } }), d,
            frame);
        EXPECT_EQ(pie.labelBoxSectorColor, b.sectorColour);
        EXPECT_EQ(pie.labelEffect, b.effect);
        EXPECT_EQ(pie.labelBox.edge, chart::transparent);
    }
}

TEST(ChartDraw, DataWithAMessageOrNotComputedIsNotDrawn)
{
    ui::PictureBox box;
    // A small red picture makes any drawing visible, since a change of size or of colour breaks
    // the comparison.
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    box.setPicture(red);
    // Read back from the box instead of using red itself, so the comparison does not depend on how
    // the box stores a picture.
    const QImage before = box.Picture();

    ChartData failed = points();
    failed.Message = QStringLiteral("No data set");
    cdDrawChart(box, chartKeys(), &failed, 300, 200);
    EXPECT_EQ(box.Picture(), before);
    // The message that stopped the drawing is kept and not replaced by another.
    EXPECT_EQ(failed.Message, QStringLiteral("No data set"));
    // The sample is written by the layout, so an empty one shows that the drawing stopped before
    // it.
    EXPECT_TRUE(failed.ValueSample.isEmpty()) << "nothing was worked out";

    ChartData early = points();
    // Too early a stage is reported in the data's own message, and the box keeps its picture.
    early.Stage = 4;
    cdDrawChart(box, chartKeys(), &early, 300, 200);
    EXPECT_EQ(early.Message, QStringLiteral("Data not inited"));
    EXPECT_EQ(box.Picture(), before);
}

TEST(ChartDraw, DrawsEveryTypeIntoThePictureBox)
{
    ui::PictureBox box;
    const struct {
        const char* type;
        const char* shot;
    } types[] = { { "0", "chart-bars-3d.png" }, { "1", "chart-bars-horizontal.png" },
        { "2", "chart-lines.png" }, { "3", "chart-areas.png" }, { "4", "chart-pie-3d.png" },
        { "5", "chart-areas-stacked.png" }, { "6", "chart-areas-percent.png" },
        { "7", "chart-bars-stacked.png" }, { "8", "chart-bars-percent.png" } };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        ChartData d = points();
        // One set of keys serves all types: a pie has no axes for the titles and the other types
        // no use for the pie's box style, and such keys must do no harm.
        const QString par = chartKeys({ { "cd_type", QString::fromLatin1(t.type) }, { "cd_legend", "1" },
            { "cd_label", "1" }, { "cd_ds_lines0", "2" }, { "cd_ds_shape1", "1" },
            { "cd_axis_titlex", "Part" }, { "cd_axis_titley", "Count" }, { "cd_pie_backstyle", "3" } });
        cdDrawChart(box, par, &d, 640, 420);
        // cdDrawChart() reports refusal through the message, so an empty one means the points were
        // accepted.
        EXPECT_TRUE(d.Message.isEmpty());
        ASSERT_EQ(box.Picture().size(), QSize(640, 420));
        // A tenth of the picture is 26880 pixels; one left blank would count 0.
        EXPECT_GT(nonWhite(box.Picture()), 640 * 420 / 10);
        keepShot(box.Picture(), QString::fromLatin1(t.shot));
    }
    // A picture too small for the margins draws what fits.
    for (const char* type : { "0", "2", "4" }) {
        ChartData d = points();
        cdDrawChart(
            box, chartKeys({ { "cd_type", QString::fromLatin1(type) }, { "cd_legend", "1" } }), &d, 30, 20);
        // With the default depth of 10 the top margin of 20 would already use up the whole height,
        // so the plot's size may reach zero or below; the picture still has to get the size asked
        // for.
        EXPECT_EQ(box.Picture().size(), QSize(30, 20)) << type;
    }
    // Without its own points the drawing takes the chart panel's.
    gChartState.folderChartData = points();
    cdDrawChart(box, chartKeys({ { "cd_3d", "0" } }), nullptr, 200, 150);
    EXPECT_EQ(box.Picture().size(), QSize(200, 150));
    // The sample appears in the panel's own data, so the drawing worked on them directly and not
    // on a copy.
    EXPECT_EQ(gChartState.folderChartData.ValueSample, QStringLiteral("-40"));
}
