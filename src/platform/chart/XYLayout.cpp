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
constexpr double tickRoom = 4; // the least room between two category ticks
constexpr double minLabelPoints = 6; // category labels are made no smaller than this
constexpr double minLabelShare = 0.8; // nor smaller than this share of their font's size
constexpr double fontStep = 0.5; // points a smaller font is tried at
constexpr double maxLiftShare = 0.34; // of the plot's height, the most that turned labels take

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

// The widest and the tallest of a sample of the axis' labels, in the font.
QSizeF labelSizes(const Axis& axis, const Font& font, int count)
{
    const int every = std::max(1, count / sampledLabels);
    QSizeF largest;
    for (int p = 0; p < count && p < axis.labels.size(); p += every) {
        const QString text = expandLabel(axis.format.isEmpty() ? QStringLiteral("{label}") : axis.format,
            LabelFields { false, 0, axis.labels[p], {}, 0 });
        largest = largest.expandedTo(measureText(font, text));
    }
    return largest;
}

// The room along the axis that a label of that size needs at the angle: its width (its height
// beside a vertical axis), or when turned the distance between two turned labels' edges.
double roomAlong(QSizeF size, double angle, bool vertical)
{
    const double a = qDegreesToRadians(angle);
    if (vertical)
        return a == 0 ? size.height() : size.height() / std::max(std::abs(std::cos(a)), 0.25);
    return a == 0 ? size.width() : size.height() / std::max(std::abs(std::sin(a)), 0.25);
}

// How far a label of that size reaches down from a horizontal axis at the angle.
double reachDown(QSizeF size, double angle)
{
    const double a = qDegreesToRadians(angle);
    return size.width() * std::abs(std::sin(a)) + size.height() * std::abs(std::cos(a));
}

// How the category labels go: in the axis' font at its angle where every label fits its slot;
// else in a smaller font, down to a size that stays readable; else, for level labels under the
// plot, turned (the plot's bottom rising by the room they reach further down) where the plot
// can spare that room; else every so many categories.
struct CategoryLabelPlan {
    Font font;
    double angle = 0;
    int every = 1;
    double lift = 0; // how much higher the plot's bottom goes
};

// firstAt: where the first category's tick stands along a horizontal axis.
CategoryLabelPlan planCategoryLabels(const XYChart& chart, bool shown, int points, double spacing, double firstAt)
{
    const Axis& axis = chart.x;
    const bool vertical = chart.swapXY;
    CategoryLabelPlan plan { axis.labelStyle.font, axis.labelStyle.angle, 1, 0 };
    if (spacing <= 0) {
        plan.every = std::max(1, points); // a plot with no room has its first tick only
        return plan;
    }
    const QSizeF size = shown ? labelSizes(axis, plan.font, points) : QSizeF();
    const auto fits = [&](QSizeF s, double angle) { return roomAlong(s, angle, vertical) + tickRoom <= spacing; };
    const auto everyFor = [&](QSizeF s, double angle) {
        return int(std::clamp(std::ceil((roomAlong(s, angle, vertical) + tickRoom) / spacing), 1.0, double(std::max(1, points))));
    };
    if (!shown || fits(size, plan.angle)) {
        plan.every = everyFor(size, plan.angle);
        return plan;
    }
    const double smallest = std::max(minLabelPoints, plan.font.size * minLabelShare);
    for (Font smaller = plan.font; smaller.size - fontStep >= smallest - 1e-9;) {
        smaller.size -= fontStep;
        if (fits(labelSizes(axis, smaller, points), plan.angle)) {
            plan.font = smaller;
            return plan;
        }
    }
    if (!vertical && plan.angle == 0) {
        const QRectF& plot = chart.plot;
        for (const double angle : { 45.0, 90.0 }) {
            const double a = qDegreesToRadians(angle);
            // A turned label hangs down and to the left of its tick: the first stays in the chart.
            const double reachLeft = size.width() * std::cos(a) + size.height() * std::sin(a) / 2;
            const double lift = reachDown(size, angle) - reachDown(size, 0);
            if (fits(size, angle) && firstAt - reachLeft >= 0 && lift <= plot.height() * maxLiftShare) {
                plan.angle = angle;
                plan.lift = std::max(0.0, lift);
                return plan;
            }
        }
    }
    plan.every = everyFor(size, plan.angle);
    return plan;
}

// A label at a tick: beside a vertical axis (left of it), under a horizontal one.
PlacedText tickLabel(const Axis& axis, const Font& font, double angle, const QString& text, double at,
    const QRectF& plot, bool vertical)
{
    const double out = axis.tickLength + labelGap;
    if (vertical)
        return placeText(font, text, QPointF(plot.left() - out, at), angle, Qt::AlignRight | Qt::AlignVCenter);
    return placeText(font, text, QPointF(at, plot.bottom() + out), angle,
        angle == 0 ? Qt::AlignTop | Qt::AlignHCenter : Qt::AlignRight | Qt::AlignVCenter);
}

// A label under the plot moved along the axis as far as it must to stand whole in a chart that
// wide (a width of 0: not known), clear of a frame drawn around it: the first and the last are
// centred on ticks at the plot's ends.
void keepInsideAcross(PlacedText& label, double width)
{
    if (width <= 0)
        return;
    double shift = 0;
    if (label.bounds.right() > width - labelGap)
        shift = width - labelGap - label.bounds.right();
    if (label.bounds.left() + shift < labelGap)
        shift = labelGap - label.bounds.left();
    label.anchor.rx() += shift;
    label.bounds.translate(shift, 0);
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
    const bool swap = chart.swapXY;
    int points = 0;
    for (const DataSet& set : chart.dataSets)
        points = std::max(points, int(set.values.size()));
    const Combined combined = combine(chart, points);

    // The category axis' labels first: turned ones take their room from the plot.
    // Bars sit in the middle of equal slots, lines and areas run edge to edge.
    const double categoryLength = swap ? chart.plot.height() : chart.plot.width();
    const bool slots = chart.layer == LayerKind::Bar || points <= 1;
    const double spacing = slots ? categoryLength / std::max(1, points) : categoryLength / (points - 1);
    const bool categoryLabels = isShown(chart.x.labelColor);
    const CategoryLabelPlan labels = planCategoryLabels(chart, categoryLabels, points, spacing, chart.plot.left() + (slots ? spacing / 2 : 0));
    layout.plot.setBottom(layout.plot.bottom() - labels.lift);
    const QRectF& plot = layout.plot;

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
    layout.valueAxis.labelFont = chart.y.labelStyle.font;
    const int steps = int(std::lround((scale.max - scale.min) / scale.step));
    for (int k = 0; k <= steps; ++k) {
        const double v = scale.min + k * scale.step;
        layout.valueAxis.ticks.push_back(valueAt(v));
        if (isShown(chart.y.labelColor)) {
            const QString text
                = expandLabel(chart.y.format.isEmpty() ? QStringLiteral("{value}") : chart.y.format,
                    LabelFields { true, std::abs(v) < scale.step * 1e-9 ? 0 : v, {}, {}, 0 });
            layout.valueAxis.labels.push_back(
                tickLabel(chart.y, chart.y.labelStyle.font, chart.y.labelStyle.angle, text, valueAt(v), plot, !swap));
            if (swap)
                keepInsideAcross(layout.valueAxis.labels.back(), chart.width);
        }
    }
    layout.valueAxis.title = axisTitle(chart.y, layout.valueAxis, plot, !swap);

    const auto categoryAt = [&](int p) {
        const double along = slots ? (p + 0.5) * spacing : p * spacing;
        return swap ? plot.top() + along : plot.left() + along;
    };
    const auto pointAt = [&](int p, double v) {
        return swap ? QPointF(valueAt(v), categoryAt(p)) : QPointF(categoryAt(p), valueAt(v));
    };
    layout.categoryAxis.labelFont = labels.font;
    for (int p = 0; p < points; p += labels.every) {
        layout.categoryAxis.ticks.push_back(categoryAt(p));
        if (categoryLabels && p < chart.x.labels.size()) {
            const QString text
                = expandLabel(chart.x.format.isEmpty() ? QStringLiteral("{label}") : chart.x.format,
                    LabelFields { false, 0, chart.x.labels[p], {}, 0 });
            layout.categoryAxis.labels.push_back(
                tickLabel(chart.x, labels.font, labels.angle, text, categoryAt(p), plot, swap));
            if (!swap)
                keepInsideAcross(layout.categoryAxis.labels.back(), chart.width);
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
