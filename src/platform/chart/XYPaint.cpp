/*
 * Paints a laid-out chart onto a QPainter from back to front, so that later shapes cover earlier
 * ones. The layout supplies positions in painter coordinates, and the chart supplies colours and
 * fonts. Depth is one offset: the plot rectangle is the front, the same rectangle moved by the
 * offset is the back wall, and a null offset gives a flat chart. Long series are thinned to a few
 * points per pixel column before they are filled or stroked.
 */
#include "platform/chart/ChartPaint.h"

#include "platform/chart/BarShapes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace korva::chart {

namespace {

// Lines of many more points than the plot has pixels are drawn through the first, lowest,
// highest and last point of each pixel column: the same picture at a fraction of the work.
std::vector<QPointF> thinned(const std::vector<QPointF>& points, bool alongY, double pixels)
{
    const size_t columns = size_t(std::max(1.0, pixels));
    // Up to four points are kept per column, so a shorter list gains little: a plot 500 pixels
    // wide leaves 1,999 points as they are and thins 2,000.
    if (points.size() < 4 * columns)
        return points;
    std::vector<QPointF> out;
    out.reserve(columns * 4 + 4);
    const auto column
        = [alongY](const QPointF& p) { return std::lround(std::floor(alongY ? p.y() : p.x())); };
    const auto value = [alongY](const QPointF& p) { return alongY ? p.x() : p.y(); };
    size_t from = 0;
    while (from < points.size()) {
        // A run is made of neighbouring points in one column. A line that comes back to the column
        // later starts a new run, so the points keep their order.
        size_t to = from, low = from, high = from;
        while (to < points.size() && column(points[to]) == column(points[from])) {
            if (value(points[to]) < value(points[low]))
                low = to;
            if (value(points[to]) > value(points[high]))
                high = to;
            ++to;
        }
        out.push_back(points[from]);
        // The extremes go out in the order they occur, or the line would zigzag the wrong way.
        // Values 5, 9, 2, 6 in one column are all kept; 5, 7, 9 leaves just 5 and 9, since the
        // ends are added separately.
        for (const size_t i : { std::min(low, high), std::max(low, high) })
            if (i != from && i != to - 1)
                out.push_back(points[i]);
        if (to - 1 != from)
            out.push_back(points[to - 1]);
        from = to;
    }
    return out;
}

// An area of many more points than pixels keeps, in each pixel column, the point that stands
// furthest from its base (with that base point): the filled outline stays the same to the pixel,
// without the back-and-forth edges that make filling slow.
void thinArea(std::vector<QPointF>& points, std::vector<QPointF>& base, bool alongY, double pixels)
{
    // Points and base are read with the same index below, so lists of different lengths are left
    // untouched.
    if (points.size() < 4 * size_t(std::max(1.0, pixels)) || base.size() != points.size())
        return;
    const auto column
        = [alongY](const QPointF& p) { return std::lround(std::floor(alongY ? p.y() : p.x())); };
    const auto height = [alongY](const QPointF& p, const QPointF& b) {
        return std::abs(alongY ? p.x() - b.x() : p.y() - b.y());
    };
    std::vector<QPointF> top, bottom;
    size_t from = 0;
    while (from < points.size()) {
        size_t to = from, highest = from;
        while (to < points.size() && column(points[to]) == column(points[from])) {
            if (height(points[to], base[to]) > height(points[highest], base[highest]))
                highest = to;
            ++to;
        }
        // The ends of the run are kept too, so that the outline enters and leaves the column where
        // it did before. In a run of one point the three indexes are the same, and the check below
        // adds it once.
        for (const size_t i : { from, highest, to - 1 }) {
            // Both lists grow together, so bottom.back() is valid whenever top is not empty.
            if (top.empty() || top.back() != points[i] || bottom.back() != base[i]) {
                top.push_back(points[i]);
                bottom.push_back(base[i]);
            }
        }
        from = to;
    }
    points = std::move(top);
    base = std::move(bottom);
}

QPolygonF polygonOf(const std::vector<QPointF>& points)
{
    return QPolygonF(QList<QPointF>(points.begin(), points.end()));
}

void paintWalls(QPainter& painter, const XYChart& chart, const XYLayout& layout)
{
    const QRectF& plot = layout.plot;
    const QPointF d = layout.depth;
    const QRectF wall = plot.translated(d);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toBrush(chart.plotFill));
    painter.drawRect(wall);
    if (!d.isNull()) {
        // The floor and the side wall, a shade darker than the back.
        QBrush shade = toBrush(chart.plotFill);
        QColor colour = shade.color();
        // A brush of another style, or a fully transparent colour, is used unchanged. darker(108)
        // divides the brightness by 1.08, so 216 becomes 200.
        if (shade.style() == Qt::SolidPattern && colour.alpha() > 0)
            shade.setColor(colour.darker(108));
        painter.setBrush(shade);
        painter.drawPolygon(QPolygonF(
            { plot.bottomLeft(), plot.bottomRight(), plot.bottomRight() + d, plot.bottomLeft() + d }));
        painter.drawPolygon(
            QPolygonF({ plot.topLeft(), plot.topLeft() + d, plot.bottomLeft() + d, plot.bottomLeft() }));
    }
    // Grid lines across the back wall, carried forward over the floor and the side wall.
    const bool swap = chart.swapXY;
    // Ticks are positions in the plot, so swapping the axes changes just which list is used: the
    // category ticks then give the horizontal lines.
    const std::vector<double>& levels = swap ? layout.categoryAxis.ticks : layout.valueAxis.ticks;
    const std::vector<double>& columns = swap ? layout.valueAxis.ticks : layout.categoryAxis.ticks;
    const QColor hGrid = toQColor(chart.hGrid), vGrid = toQColor(chart.vGrid);
    if (hGrid.alpha() > 0) {
        painter.setPen(QPen(hGrid, 0));
        for (const double y : levels) {
            // With plot.left() at 50, a level at 100 and a depth of (10, -6), this line runs at 94
            // from x = 60, and the short piece goes from (50, 100) to (60, 94), where the two
            // meet.
            painter.drawLine(QPointF(wall.left(), y + d.y()), QPointF(wall.right(), y + d.y()));
            if (!d.isNull())
                painter.drawLine(QPointF(plot.left(), y), QPointF(plot.left(), y) + d);
        }
    }
    if (vGrid.alpha() > 0) {
        painter.setPen(QPen(vGrid, 0));
        for (const double x : columns) {
            painter.drawLine(QPointF(x + d.x(), wall.top()), QPointF(x + d.x(), wall.bottom()));
            if (!d.isNull())
                painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom()) + d);
        }
    }
    const QColor edge = toQColor(chart.plotEdge);
    if (edge.alpha() > 0) {
        painter.setPen(QPen(edge, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(wall);
        // The front has no top or right edge: the line comes forward from the wall's top left
        // corner, runs down and along the floor, and goes back at the right.
        if (!d.isNull())
            painter.drawPolyline(QPolygonF({ plot.topLeft() + d, plot.topLeft(), plot.bottomLeft(),
                plot.bottomRight(), plot.bottomRight() + d }));
    }
    painter.restore();
}

void paintBars(QPainter& painter, const XYChart& chart, const XYLayout& layout)
{
    for (const BarItem& item : layout.bars) {
        const DataSet& set = chart.dataSets[size_t(item.dataSet)];
        BarSolid solid;
        solid.front = item.rect;
        solid.horizontal = chart.swapXY;
        solid.negative = item.negative;
        solid.depth = layout.depth;
        solid.shape = set.shape;
        solid.sides = set.shapeSides;
        solid.color = toQColor(set.color);
        // Needs solid.color to be set already, as the second argument is a darker shade of it.
        solid.edge = toQColor(set.edge, solid.color.darker(130));
        paintBar(painter, solid);
    }
}

// The band a line or an area's top draws back into the depth. A band of more points than the
// plot has pixels folds over itself at every pixel and fills slowly; it is drawn instead as the
// line swept back a pixel at a time, which covers the same pixels.
void paintRibbon(
    QPainter& painter, const std::vector<QPointF>& points, QPointF depth, const QColor& colour, double pixels)
{
    // A null depth would also make steps zero below, where k is divided by it.
    if (depth.isNull() || points.size() < 2)
        return;
    painter.save();
    const QColor shade = colour.darker(125);
    if (double(points.size()) < pixels) {
        QPolygonF band = polygonOf(points);
        // The shifted points follow in reverse, so the outline closes as a strip: A, B, C, then C,
        // B, A moved by the depth.
        for (auto it = points.rbegin(); it != points.rend(); ++it)
            band << *it + depth;
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        // Odd-even filling would leave holes where two parts of the band overlap.
        painter.drawPolygon(band, Qt::WindingFill);
    } else {
        const QPolygonF line = polygonOf(points);
        // Half-pixel steps of a one-pixel pen leave no gap between the copies.
        const int steps = 2 * int(std::ceil(std::max(std::abs(depth.x()), std::abs(depth.y()))));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(shade, 0));
        painter.setBrush(Qt::NoBrush);
        // A depth of (10, -6) gives 20 steps of (0.5, -0.3), the last one landing on the full
        // depth. Counting from 1 leaves the front line itself to the caller.
        for (int k = 1; k <= steps; ++k)
            painter.drawPolyline(line.translated(depth * (double(k) / steps)));
    }
    painter.restore();
}

void paintSeries(QPainter& painter, const XYChart& chart, const XYLayout& layout)
{
    // Columns are counted along the category axis, which runs up the plot when the axes are
    // swapped.
    const double pixels = chart.swapXY ? layout.plot.height() : layout.plot.width();
    for (const SeriesPath& path : layout.series) {
        const DataSet& set = chart.dataSets[size_t(path.dataSet)];
        const QColor colour = toQColor(set.color);
        painter.save();
        if (chart.layer == LayerKind::Area) {
            // Copies, because thinArea rewrites both lists in place and the layout is const.
            std::vector<QPointF> points = path.points, base = path.base;
            thinArea(points, base, chart.swapXY, pixels);
            paintRibbon(painter, points, layout.depth, colour, pixels);
            if (!layout.depth.isNull() && !points.empty()) {
                // The side at the last point.
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour.darker(125));
                painter.drawPolygon(QPolygonF({ points.back(), base.back(), base.back() + layout.depth,
                    points.back() + layout.depth }));
            }
            // The front face comes after the ribbon and the side, so that it covers them. It runs
            // along the points and back along the base: A, B, C over a, b, c gives A, B, C, c, b,
            // a.
            QPolygonF area = polygonOf(points);
            for (auto it = base.rbegin(); it != base.rend(); ++it)
                area << *it;
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawPolygon(area);
            const QColor edge = toQColor(set.edge);
            if (edge.alpha() > 0) {
                painter.setPen(QPen(edge, 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawPolyline(polygonOf(points));
            }
        } else {
            const std::vector<QPointF> points = thinned(path.points, chart.swapXY, pixels);
            paintRibbon(painter, points, layout.depth, colour, pixels);
            painter.setPen(dataSetPen(set));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(polygonOf(points));
            if (set.symbol != Symbol::None) {
                painter.setPen(QPen(colour.darker(150), 1));
                painter.setBrush(colour);
                // Symbols follow the full list, so a point that thinning dropped from the line
                // still gets its mark.
                for (const QPointF& p : path.points)
                    paintSymbol(painter, set.symbol, p, set.symbolSize);
            }
        }
        painter.restore();
    }
}

// The axis line along the plot's edge, its ticks pointing outward, labels and title.
void paintAxis(
    QPainter& painter, const Axis& axis, const AxisLayout& layout, const QRectF& plot, bool vertical)
{
    painter.save();
    const QColor line = toQColor(axis.lineColor);
    if (line.alpha() > 0) {
        // Flat caps end the line at the plot's corners; square ones would carry a wide pen half
        // its width beyond them.
        painter.setPen(QPen(line, axis.width, Qt::SolidLine, Qt::FlatCap));
        if (vertical)
            painter.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
        else
            painter.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));
    }
    const QColor tick = toQColor(axis.tickColor);
    if (axis.tickLength > 0 && tick.alpha() > 0) {
        painter.setPen(QPen(tick, 1));
        for (const double at : layout.ticks) {
            if (vertical)
                painter.drawLine(QPointF(plot.left() - axis.tickLength, at), QPointF(plot.left(), at));
            else
                painter.drawLine(QPointF(at, plot.bottom()), QPointF(at, plot.bottom() + axis.tickLength));
        }
    }
    painter.restore();
    // Labels and title are painted even when transparent colours hide the line and the ticks.
    const QColor labelColour = toQColor(axis.labelColor, Qt::black);
    for (const PlacedText& label : layout.labels)
        paintText(painter, label, layout.labelFont, labelColour);
    paintText(painter, layout.title, axis.titleStyle.font, toQColor(axis.titleColor, Qt::black));
}

} // namespace

void paintXY(QPainter& painter, const XYChart& chart, const XYLayout& layout)
{
    paintBox(painter, QRectF(0, 0, chart.width, chart.height), chart.background);
    paintWalls(painter, chart, layout);
    paintBars(painter, chart, layout);
    paintSeries(painter, chart, layout);
    // Exactly one axis is vertical: swapXY puts the category axis on the left edge and the value
    // axis along the bottom. Both follow the series, so fills do not cover their lines.
    paintAxis(painter, chart.x, layout.categoryAxis, layout.plot, chart.swapXY);
    paintAxis(painter, chart.y, layout.valueAxis, layout.plot, !chart.swapXY);
    const QColor labelColour = toQColor(chart.dataLabelStyle.color, Qt::black);
    for (const PlacedText& label : layout.dataLabels)
        paintText(painter, label, chart.dataLabelStyle.font, labelColour);
    paintLegend(painter, chart, layout.legend);
}

} // namespace korva::chart
