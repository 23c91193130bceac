#include "platform/chart/ChartLayout.h"

#include "platform/chart/AxisScale.h"
#include "platform/chart/ChartText.h"
#include "platform/chart/LabelFormat.h"

#include <algorithm>
#include <cmath>

namespace korva::chart {

namespace {

constexpr double barShare = 0.8; // of a category's slot; the rest is the gap between categories
constexpr double labelGap = 3; // between a tick's end and its label
constexpr double titleGap = 2; // between the labels and the axis title
constexpr int sampledLabels = 64; // labels measured to find how many fit
constexpr double headroom = 0.05; // of the data's range, added beyond its far ends

double finite(double value)
{
    return std::isfinite(value) ? value : 0;
}

// Each data set's values after combining: where each drawn value starts and ends.
struct Combined {
    std::vector<std::vector<double>> base, top;
    std::vector<double> totals; // per point, the sum of the absolute values (for percentages)
    double low = 0, high = 0;
};

Combined combine(const XYChart& chart, int points)
{
    const size_t sets = chart.dataSets.size();
    Combined c;
    c.base.assign(sets, std::vector<double>(size_t(points), 0));
    c.top.assign(sets, std::vector<double>(size_t(points), 0));
    c.totals.assign(size_t(points), 0);
    for (const DataSet& set : chart.dataSets)
        for (size_t p = 0; p < set.values.size(); ++p)
            c.totals[p] += std::abs(finite(set.values[p]));
    const bool stacked = chart.combine != Combine::Side && chart.layer != LayerKind::Line;
    const bool percent = stacked && chart.combine == Combine::Percent;
    std::vector<double> up(size_t(points), 0), down(size_t(points), 0);
    for (size_t i = 0; i < sets; ++i) {
        const std::vector<double>& values = chart.dataSets[i].values;
        for (size_t p = 0; p < values.size(); ++p) {
            double v = finite(values[p]);
            if (percent)
                v = c.totals[p] > 0 ? v / c.totals[p] * 100 : 0;
            double& from = v < 0 ? down[p] : up[p];
            c.base[i][p] = stacked ? from : 0;
            c.top[i][p] = c.base[i][p] + v;
            if (stacked)
                from += v;
            c.low = std::min({ c.low, c.top[i][p], c.base[i][p] });
            c.high = std::max({ c.high, c.top[i][p], c.base[i][p] });
        }
    }
    return c;
}

// The room along the axis that the widest of a sample of the labels needs.
double labelRoom(const Axis& axis, bool vertical, int count)
{
    const int every = std::max(1, count / sampledLabels);
    double room = 0;
    for (int p = 0; p < count && p < axis.labels.size(); p += every) {
        const QString text = expandLabel(axis.format.isEmpty() ? QStringLiteral("{label}") : axis.format,
            LabelFields { false, 0, axis.labels[p], {}, 0 });
        const QSizeF size = measureText(axis.labelStyle.font, text);
        const double a = qDegreesToRadians(axis.labelStyle.angle);
        const double along = vertical
            ? (a == 0 ? size.height() : size.height() / std::max(std::abs(std::cos(a)), 0.25))
            : (a == 0 ? size.width() : size.height() / std::max(std::abs(std::sin(a)), 0.25));
        room = std::max(room, along);
    }
    return room;
}

// A label at a tick: beside a vertical axis (left of it), under a horizontal one.
PlacedText tickLabel(const Axis& axis, const QString& text, double at, const QRectF& plot, bool vertical)
{
    const double out = axis.tickLength + labelGap;
    const double angle = axis.labelStyle.angle;
    if (vertical)
        return placeText(axis.labelStyle.font, text, QPointF(plot.left() - out, at), angle,
            Qt::AlignRight | Qt::AlignVCenter);
    return placeText(axis.labelStyle.font, text, QPointF(at, plot.bottom() + out), angle,
        angle == 0 ? Qt::AlignTop | Qt::AlignHCenter : Qt::AlignRight | Qt::AlignVCenter);
}

// The title beyond the labels: turned upright beside a vertical axis, level under a horizontal one.
PlacedText axisTitle(const Axis& axis, const AxisLayout& layout, const QRectF& plot, bool vertical)
{
    if (axis.title.isEmpty())
        return {};
    if (vertical) {
        double x = plot.left() - axis.tickLength - titleGap;
        for (const PlacedText& label : layout.labels)
            x = std::min(x, label.bounds.left() - titleGap);
        return placeText(axis.titleStyle.font, axis.title, QPointF(x, plot.center().y()), 90,
            Qt::AlignBottom | Qt::AlignHCenter);
    }
    double y = plot.bottom() + axis.tickLength + titleGap;
    for (const PlacedText& label : layout.labels)
        y = std::max(y, label.bounds.bottom() + titleGap);
    return placeText(
        axis.titleStyle.font, axis.title, QPointF(plot.center().x(), y), 0, Qt::AlignTop | Qt::AlignHCenter);
}

} // namespace

XYLayout layoutXY(const XYChart& chart)
{
    XYLayout layout;
    layout.plot = chart.plot;
    layout.depth = QPointF(chart.depth, -chart.depth);
    layout.legend = layoutLegend(chart);
    const QRectF& plot = chart.plot;
    const bool swap = chart.swapXY;
    int points = 0;
    for (const DataSet& set : chart.dataSets)
        points = std::max(points, int(set.values.size()));
    const Combined combined = combine(chart, points);

    // The value axis.
    // The scale reaches a little beyond the data, so that the largest bar's label has room.
    const double valueLength = swap ? plot.width() : plot.height();
    double low = combined.low, high = combined.high;
    const double room = (high - low) * headroom;
    high += high > 0 ? room : 0;
    low -= low < 0 ? room : 0;
    if (chart.combine == Combine::Percent && chart.layer != LayerKind::Line) {
        low = std::max(low, -100.0);
        high = std::min(high, 100.0);
    }
    const AxisScale scale = niceScale(low, high, std::max(2, int(valueLength / (swap ? 60 : 30))));
    layout.minValue = scale.min;
    layout.maxValue = scale.max;
    layout.step = scale.step;
    const auto valueAt = [&](double v) {
        const double share = (v - scale.min) / (scale.max - scale.min);
        return swap ? plot.left() + share * plot.width() : plot.bottom() - share * plot.height();
    };
    const int steps = int(std::lround((scale.max - scale.min) / scale.step));
    for (int k = 0; k <= steps; ++k) {
        const double v = scale.min + k * scale.step;
        layout.valueAxis.ticks.push_back(valueAt(v));
        if (isShown(chart.y.labelColor)) {
            const QString text
                = expandLabel(chart.y.format.isEmpty() ? QStringLiteral("{value}") : chart.y.format,
                    LabelFields { true, std::abs(v) < scale.step * 1e-9 ? 0 : v, {}, {}, 0 });
            layout.valueAxis.labels.push_back(tickLabel(chart.y, text, valueAt(v), plot, !swap));
        }
    }
    layout.valueAxis.title = axisTitle(chart.y, layout.valueAxis, plot, !swap);

    // The category axis: bars sit in the middle of equal slots, lines and areas run edge to edge.
    const double categoryLength = swap ? plot.height() : plot.width();
    const bool slots = chart.layer == LayerKind::Bar || points <= 1;
    const double spacing = slots ? categoryLength / std::max(1, points) : categoryLength / (points - 1);
    const auto categoryAt = [&](int p) {
        const double along = slots ? (p + 0.5) * spacing : p * spacing;
        return swap ? plot.top() + along : plot.left() + along;
    };
    const auto pointAt = [&](int p, double v) {
        return swap ? QPointF(valueAt(v), categoryAt(p)) : QPointF(categoryAt(p), valueAt(v));
    };
    const bool categoryLabels = isShown(chart.x.labelColor);
    // Every how many categories a tick (and label) goes: ticks at least 4 pixels apart, labels
    // as far apart as the widest needs. A plot with no room has its first tick only.
    const double needed = (categoryLabels ? labelRoom(chart.x, swap, points) : 0) + 4;
    const int every = spacing > 0
        ? int(std::clamp(std::ceil(needed / spacing), 1.0, double(std::max(1, points))))
        : std::max(1, points);
    for (int p = 0; p < points; p += every) {
        layout.categoryAxis.ticks.push_back(categoryAt(p));
        if (categoryLabels && p < chart.x.labels.size()) {
            const QString text
                = expandLabel(chart.x.format.isEmpty() ? QStringLiteral("{label}") : chart.x.format,
                    LabelFields { false, 0, chart.x.labels[p], {}, 0 });
            layout.categoryAxis.labels.push_back(tickLabel(chart.x, text, categoryAt(p), plot, swap));
        }
    }
    layout.categoryAxis.title = axisTitle(chart.x, layout.categoryAxis, plot, swap);

    // The layer.
    const int sets = int(chart.dataSets.size());
    const bool stacked = chart.combine != Combine::Side;
    if (chart.layer == LayerKind::Bar) {
        const double group = spacing * barShare;
        const double width = stacked ? group : group / std::max(1, sets);
        for (int i = 0; i < sets; ++i) {
            for (int p = 0; p < int(chart.dataSets[size_t(i)].values.size()); ++p) {
                const double from = combined.base[size_t(i)][size_t(p)],
                             to = combined.top[size_t(i)][size_t(p)];
                if (from == to)
                    continue; // a zero value has no bar
                const double across = categoryAt(p) - group / 2 + (stacked ? 0 : i * width);
                const QPointF a = pointAt(p, from), b = pointAt(p, to);
                BarItem bar;
                bar.dataSet = i;
                bar.point = p;
                bar.negative = to < from;
                bar.rect = swap ? QRectF(QPointF(std::min(a.x(), b.x()), across),
                               QPointF(std::max(a.x(), b.x()), across + width))
                                : QRectF(QPointF(across, std::min(a.y(), b.y())),
                                    QPointF(across + width, std::max(a.y(), b.y())));
                layout.bars.push_back(bar);
            }
        }
        // Back to front: the depth runs up and to the right, so a bar hides the side of the one
        // to its left (below it when swapped) and the top of the one it stands on.
        const auto before = [swap](const BarItem& l, const BarItem& r) {
            constexpr double same = 1e-6;
            if (swap)
                return std::abs(l.rect.top() - r.rect.top()) > same ? l.rect.top() > r.rect.top()
                                                                    : l.rect.left() < r.rect.left();
            return std::abs(l.rect.left() - r.rect.left()) > same ? l.rect.left() < r.rect.left()
                                                                  : l.rect.bottom() > r.rect.bottom();
        };
        std::stable_sort(layout.bars.begin(), layout.bars.end(), before);
    } else if (chart.layer == LayerKind::Line || chart.layer == LayerKind::Area) {
        for (int i = 0; i < sets; ++i) {
            SeriesPath path;
            path.dataSet = i;
            const size_t n = chart.dataSets[size_t(i)].values.size();
            path.points.reserve(n);
            for (size_t p = 0; p < n; ++p)
                path.points.push_back(pointAt(int(p), combined.top[size_t(i)][p]));
            if (chart.layer == LayerKind::Area) {
                path.base.reserve(n);
                for (size_t p = 0; p < n; ++p)
                    path.base.push_back(pointAt(int(p), combined.base[size_t(i)][p]));
            }
            layout.series.push_back(std::move(path));
        }
    }

    // Data labels: above a bar's end (beyond it when swapped), in the middle of a stacked segment,
    // above a line's or an area's point.
    if (chart.dataLabels) {
        const QString format
            = chart.dataLabelFormat.isEmpty() ? QStringLiteral("{value}") : chart.dataLabelFormat;
        const Font& font = chart.dataLabelStyle.font;
        const double angle = chart.dataLabelStyle.angle;
        const auto fields = [&](int i, int p) {
            const double v = finite(chart.dataSets[size_t(i)].values[size_t(p)]);
            const double total = combined.totals[size_t(p)];
            return LabelFields { true, v, p < chart.x.labels.size() ? chart.x.labels[p] : QString(),
                chart.dataSets[size_t(i)].name, total > 0 ? std::abs(v) / total * 100 : 0 };
        };
        for (const BarItem& bar : layout.bars) {
            const QString text = expandLabel(format, fields(bar.dataSet, bar.point));
            // A label beside a bar stands clear of its top face, level with the back edge.
            if (stacked)
                layout.dataLabels.push_back(placeText(font, text, bar.rect.center(), angle, Qt::AlignCenter));
            else if (swap)
                layout.dataLabels.push_back(bar.negative
                        ? placeText(font, text, QPointF(bar.rect.left() - labelGap, bar.rect.center().y()),
                            angle, Qt::AlignRight | Qt::AlignVCenter)
                        : placeText(font, text,
                            QPointF(bar.rect.right() + labelGap, bar.rect.center().y()) + layout.depth, angle,
                            Qt::AlignLeft | Qt::AlignVCenter));
            else
                layout.dataLabels.push_back(bar.negative
                        ? placeText(font, text, QPointF(bar.rect.center().x(), bar.rect.bottom() + labelGap),
                            angle, Qt::AlignTop | Qt::AlignHCenter)
                        : placeText(font, text,
                            QPointF(bar.rect.center().x(), bar.rect.top() - labelGap) + layout.depth, angle,
                            Qt::AlignBottom | Qt::AlignHCenter));
        }
        for (const SeriesPath& path : layout.series) {
            const DataSet& set = chart.dataSets[size_t(path.dataSet)];
            const double lift = labelGap + (set.symbol == Symbol::None ? 0 : set.symbolSize / 2.0);
            for (size_t p = 0; p < path.points.size(); ++p)
                layout.dataLabels.push_back(placeText(font, expandLabel(format, fields(path.dataSet, int(p))),
                    path.points[p] - QPointF(0, lift), angle, Qt::AlignBottom | Qt::AlignHCenter));
        }
    }
    return layout;
}

} // namespace korva::chart
