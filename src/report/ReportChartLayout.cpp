/*
 * Works out where each part of a chart goes, in pixels, and hands the finished picture to the
 * chart renderer. repChartPicture places the title, then passes the top edge left under it to the
 * pie or the axis layout, and repPaintChartPicture later draws what was placed. Text is measured
 * with fonts that chartQtFont sizes in pixels, so the room set aside matches the drawing only
 * while the renderer sizes its fonts the same way. repChartSampleSeries supplies made-up data for
 * the same layout.
 */
#include "report/ReportChartLayout.h"

#include "platform/chart/ChartRender.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr double chartMargin = 6;    // pixels around the chart and between its parts
constexpr double chartTickRoom = 4;  // an axis' ticks
constexpr double chartLabelRoom = 4; // between a tick and its label, and between labels and titles
constexpr double chartLegendSwatch = 20; // a legend entry's colour box and the gap after it
constexpr double chartPieShare = 0.7; // of the smaller half-side: the rest holds the labels
constexpr double chartPieTilt = 45;   // degrees, when the pie has depth
constexpr chart::Color chartEdge = 0x808080;
constexpr chart::Color chartGrid = 0xDDDDDD;

// A colour number (red + 256 green + 65,536 blue) as the renderer's 0xRRGGBB.
chart::Color chartColor(int32_t colorNumber)
{
    // Only the low three bytes count: 0x112233 holds red 0x33, green 0x22 and blue 0x11 and comes
    // out as 0x332211. The unsigned type keeps a sign out of the shifts.
    const auto c = uint32_t(colorNumber);
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

chart::Font chartFont(const FontSpec& spec, double grow = 0, bool bold = false)
{
    return {spec.Name, spec.Size + grow, spec.Bold || bold, spec.Italic};
}

// As the renderer sets its fonts: points at 96 pixels an inch as a pixel size, so the chart
// measures alike on every device.
QFont chartQtFont(const chart::Font& font)
{
    QFont qt(font.family.isEmpty() ? QStringLiteral("Arial") : font.family);
    // 9 points become 12 pixels and 10 become 13. The floor of 1 is there because Qt takes no
    // pixel size of 0 or less.
    qt.setPixelSize(std::max(1, int(std::lround(font.size * 96.0 / 72.0))));
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    return qt;
}

double chartWidestText(const QFontMetricsF& metrics, const QStringList& texts)
{
    double widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

// The texts the value axis may label: its ends and zero.
QStringList chartValueTexts(const RepChartSeries& data, int seriesCount)
{
    // Both start at 0, so the range takes in zero, and with no values all three texts are "0".
    double low = 0;
    double high = 0;
    for (int s = 0; s < seriesCount; ++s) {
        for (const double v : data.values[size_t(s)]) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    // The 1.1 allows for an axis that ends above the highest value: 95 also measures "104.5",
    // which is wider.
    return {QString::number(low), QString::number(high), QString::number(high * 1.1)};
}

void chartLayOutXY(RepChartPicture& picture, const RepChartLook& look, const RepChartSeries& data, int width,
    int height, double top)
{
    chart::XYChart& c = picture.xy;
    c.width = width;
    c.height = height;
    c.background.fill.color = chartColor(look.background);
    c.background.edge = chartEdge;
    c.swapXY = look.horizontal && look.type != u"line";
    c.layer = look.type == u"line" ? chart::LayerKind::Line : chart::LayerKind::Bar;
    c.depth = look.depth;
    c.hGrid = look.grid ? chartGrid : chart::transparent;
    c.plotEdge = chartEdge;

    const chart::Font font = chartFont(look.font);
    const QFontMetricsF metrics(chartQtFont(font));
    const double line = metrics.height();
    // This also limits the index into the look's colours and names, which are read per series
    // below.
    const int seriesCount = int(std::min<size_t>(data.values.size(), repChartSeriesMax));

    QStringList names;
    for (int s = 0; s < seriesCount; ++s) {
        chart::DataSet set;
        set.values = data.values[size_t(s)];
        set.color = chartColor(look.seriesColors[size_t(s)]);
        set.name = look.seriesNames[size_t(s)];
        if (c.layer == chart::LayerKind::Line) {
            set.lineWidth = 2;
            set.symbol = chart::Symbol::Circle;
            set.symbolSize = 7;
        }
        names << set.name;
        c.dataSets.push_back(std::move(set));
    }

    for (chart::Axis* axis : {&c.x, &c.y}) {
        axis->labelStyle.font = font;
        axis->titleStyle.font = chartFont(look.font, 0, true);
        axis->tickLength = int(chartTickRoom);
    }
    c.x.labels = data.labels;
    c.x.format = QStringLiteral("{label}");
    c.x.title = look.xTitle;
    c.y.format = QStringLiteral("{value}");
    c.y.title = look.yTitle;
    c.dataLabels = look.dataLabels;
    c.dataLabelFormat = QStringLiteral("{value}");
    c.dataLabelStyle.font = font;

    double right = width - chartMargin;
    // A legend needs at least one named series; otherwise its room goes to the plot.
    const bool legend = look.legend && std::any_of(names.cbegin(), names.cend(), [](const QString& n) {
        return !n.isEmpty();
    });
    if (legend) {
        // A widest name of 50 takes 50 + 20 + 12 = 82: in a chart 400 wide the right edge moves
        // from 394 to 312, and the legend starts at 318.
        const double legendWidth = chartWidestText(metrics, names) + chartLegendSwatch + 2 * chartMargin;
        right -= legendWidth;
        c.legend.shown = true;
        c.legend.pos = {right + chartMargin, top};
        c.legend.text.font = font;
        c.legend.box.edge = chartEdge;
    }

    // The category axis is the left one for horizontal bars, the bottom one otherwise.
    const double categoryRoom = chartWidestText(metrics, data.labels) + chartTickRoom + chartLabelRoom;
    const double valueRoom = chartWidestText(metrics, chartValueTexts(data, seriesCount)) + chartTickRoom + chartLabelRoom;
    // Swapping moves the titles with their axes, so the room is reserved on the side where each
    // one stands.
    const QString& leftTitle = c.swapXY ? look.xTitle : look.yTitle;
    const QString& bottomTitle = c.swapXY ? look.yTitle : look.xTitle;
    // With labels 40 wide and text 15 high, 6 + 40 + 4 + 4 gives 54, and a title adds 19 for 73.
    const double left
        = chartMargin + (c.swapXY ? categoryRoom : valueRoom) + (leftTitle.isEmpty() ? 0 : line + chartLabelRoom);
    // One line of labels is reserved whatever the data. At a height of 300 and a line of 15 the
    // plot ends at 271, or at 252 with a title.
    const double bottom = height - chartMargin - line - chartTickRoom - chartLabelRoom
        - (bottomTitle.isEmpty() ? 0 : line + chartLabelRoom);
    // Value labels stand beyond the ends of the bars and points; the depth of a 3D plot rises
    // above and to the right of the plot area.
    if (look.dataLabels && c.swapXY)
        right -= valueRoom;
    const double plotTop = top + c.depth + (look.dataLabels && !c.swapXY ? line : 0);
    // Room can run out in a small chart; the sides are then held at 0 instead of going negative.
    c.plot = QRectF(left, plotTop, std::max(0.0, right - c.depth - left), std::max(0.0, bottom - plotTop));
}

void chartLayOutPie(RepChartPicture& picture, const RepChartLook& look, const RepChartSeries& data, int width,
    int height, double top)
{
    chart::PieChart& p = picture.sectors;
    p.width = width;
    p.height = height;
    p.background.fill.color = chartColor(look.background);
    p.background.edge = chartEdge;
    // A pie takes its values from the first series alone; without one they stay empty.
    if (!data.values.empty())
        p.values = data.values.front();
    p.labels = data.labels;
    const QRectF room(chartMargin, top, width - 2 * chartMargin, height - top - chartMargin);
    p.center = room.center();
    // A room of 388 by 260 gives 130 * 0.7 = 91.
    p.radius = std::max(0.0, std::min(room.width(), room.height()) / 2 * chartPieShare);
    p.depth = look.depth;
    p.tilt = look.depth > 0 ? chartPieTilt : 0;
    p.labelLayout = chart::PieLabelLayout::Side;
    p.sectorEdge = 0xFFFFFF;
    p.joinLine = chartEdge;
    p.labelStyle.font = chartFont(look.font);
    p.labelFormat = look.dataLabels ? QStringLiteral("{label}: {value}") : QStringLiteral("{label}");
}

} // namespace

RepChartSeries repChartSampleSeries(int seriesCount, int pointCount)
{
    RepChartSeries sample;
    // The labels start over after Z: point 26 is A again.
    for (int p = 0; p < pointCount; ++p)
        sample.labels << QString(QChar(u'A' + p % 26));
    for (int s = 0; s < seriesCount; ++s) {
        std::vector<double> values;
        // The values lie between 2 and 8: five points give 2, 5, 8, 4, 7 for the first series and
        // 4, 7, 3, 6, 2 for the second.
        for (int p = 0; p < pointCount; ++p)
            values.push_back(double(2 + (p * 3 + s * 2) % 7));
        sample.values.push_back(std::move(values));
    }
    return sample;
}

RepChartPicture repChartPicture(const RepChartLook& look, const RepChartSeries& data, int width, int height)
{
    RepChartPicture picture;
    picture.pie = look.isPie();
    double top = chartMargin;
    if (!look.title.isEmpty()) {
        picture.title = look.title;
        picture.titleStyle.font = chartFont(look.font, 2, true);
        const double line = QFontMetricsF(chartQtFont(picture.titleStyle.font)).height();
        picture.titleBox = QRectF(chartMargin, top, std::max(0.0, width - 2 * chartMargin), line);
        // The chart starts below the title: a line of 20 puts top at 6 + 20 + 6 = 32; without a
        // title it stays 6.
        top += line + chartMargin;
    }
    if (picture.pie)
        chartLayOutPie(picture, look, data, width, height, top);
    else
        chartLayOutXY(picture, look, data, width, height, top);
    return picture;
}

void repPaintChartPicture(QPainter& painter, const RepChartPicture& picture)
{
    if (picture.pie)
        chart::drawChart(painter, picture.sectors);
    else
        chart::drawChart(painter, picture.xy);
    if (picture.title.isEmpty())
        return;
    // The title lies within the chart's own width and height, so it is painted last, over the
    // chart. save and restore give the caller its font and pen back.
    painter.save();
    painter.setFont(chartQtFont(picture.titleStyle.font));
    painter.setPen(QColor::fromRgb(picture.titleStyle.color));
    painter.drawText(picture.titleBox, Qt::AlignCenter | Qt::TextSingleLine, picture.title);
    painter.restore();
}

} // namespace korva
