/*
 * Works out where a pie's sectors, labels and join lines go, without painting. One pass turns
 * values into angles, the next measures the labels and places their boxes, then the boxes are
 * moved apart and into the picture, and the last pass derives text positions and join lines from
 * them. The order matters, as the last pass needs the boxes in their final places. Angles in the
 * result are degrees counter-clockwise from 3 o'clock, with negative spans for clockwise sectors.
 */
#include "platform/chart/ChartLayout.h"

#include "platform/chart/ChartText.h"
#include "platform/chart/LabelFormat.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace korva::chart {

namespace {

constexpr double boxPadding = 3; // between a label box's edge and its text
constexpr double sideGap = 16; // between the pie and the side layout's label columns
constexpr double labelSpacing = 2; // between labels of one side column

// Whether a label's box shows a fill or an edge, in which case its text gets the wider padding.
bool hasBox(const PieChart& chart)
{
    return chart.labelBoxSectorColor || isShown(chart.labelBox.fill.color) || isShown(chart.labelBox.edge);
}

// The point on the pie's ellipse at that angle, with both radii lengthened by grow; a negative
// grow lies inside. The sine is subtracted because y grows down the picture.
QPointF onEdge(const PieLayout& pie, double angle, double grow)
{
    const double a = qDegreesToRadians(angle);
    return { pie.center.x() + (pie.radiusX + grow) * std::cos(a),
        pie.center.y() - (pie.radiusY + grow) * std::sin(a) };
}

// Labels outside the lower half of a pie in depth go down by the depth, clear of its side.
double belowSide(const PieLayout& pie, double angle)
{
    return std::sin(qDegreesToRadians(angle)) < 0 ? pie.depth : 0;
}

// The box beside the point: to its right on the pie's right side, to its left on the left side,
// above or below it at the top and the bottom.
QRectF boxBeside(QPointF at, QSizeF size, double angle)
{
    // The limit of 0.1 leaves about 6 degrees on either side of straight up and straight down
    // where the box is centred on the point.
    const double c = std::cos(qDegreesToRadians(angle)), s = std::sin(qDegreesToRadians(angle));
    QRectF box(QPointF(), size);
    if (c > 0.1)
        box.moveCenter(QPointF(at.x() + size.width() / 2, at.y()));
    else if (c < -0.1)
        box.moveCenter(QPointF(at.x() - size.width() / 2, at.y()));
    else
        box.moveCenter(QPointF(at.x(), at.y() + (s > 0 ? -size.height() / 2 : size.height() / 2)));
    return box;
}

// The side layout's column: labels in the order of their sectors' heights, pushed apart so that
// none overlaps the one above, then back up where the column runs out of the picture.
void spreadColumn(std::vector<PieSector*>& column, double bottom)
{
    // Only the pointers are sorted; the sectors keep their order in the layout.
    std::sort(column.begin(), column.end(), [](const PieSector* a, const PieSector* b) {
        return a->labelBox.center().y() < b->labelBox.center().y();
    });
    // On the way down each box starts at least the spacing below the last: with boxes 12 high at
    // 10 and 15, the first ends at 22 and the second moves to 24.
    double next = 0;
    for (PieSector* sector : column) {
        if (sector->labelBox.top() < next)
            sector->labelBox.moveTop(next);
        next = sector->labelBox.bottom() + labelSpacing;
    }
    // The way back up has the last word, so a column taller than the picture runs out at the top,
    // not the bottom.
    double last = bottom;
    for (auto it = column.rbegin(); it != column.rend(); ++it) {
        if ((*it)->labelBox.bottom() > last)
            (*it)->labelBox.moveBottom(last);
        last = (*it)->labelBox.top() - labelSpacing;
    }
}

} // namespace

// The colours repeat after the twelfth, so index 12 gives the first one again.
Color paletteColor(int index)
{
    static constexpr std::array<Color, 12> palette = { 0xFF3333, 0x33FF33, 0x6666FF, 0xFFFF00, 0xFF66FF,
        0x99FFFF, 0xFFCC33, 0xCCCCCC, 0xCC9999, 0x339966, 0x999933, 0xCC3300 };
    return palette[size_t(index) % palette.size()];
}

PieLayout layoutPie(const PieChart& chart)
{
    PieLayout pie;
    pie.center = chart.center;
    pie.radiusX = chart.radius;
    // The tilt flattens the pie by its cosine: 60 degrees halves the vertical radius. Stopping at
    // 89 keeps it from reaching zero.
    pie.radiusY = chart.radius * std::cos(qDegreesToRadians(std::clamp(chart.tilt, 0.0, 89.0)));
    pie.depth = chart.depth;
    // Negative, infinite and NaN values count as 0, here and for the sectors below, so that the
    // shares still add up to the whole pie.
    for (const double v : chart.values)
        pie.total += std::isfinite(v) && v > 0 ? v : 0;
    const bool inside = chart.labelLayout == PieLabelLayout::Inside
        || (chart.labelLayout == PieLabelLayout::Circular && chart.labelDistance < 0);
    // Inside labels without a distance of their own go 1 / 2.7 of the radius inward: for a radius
    // of 100 that is 37, so a label straight to the right is centred 63 from the middle.
    const double distance = chart.labelLayout == PieLabelLayout::Inside && chart.labelDistance == 0
        ? -chart.radius / 2.7
        : chart.labelDistance;
    const double padding = hasBox(chart) ? boxPadding : 1;
    const QString format = chart.labelFormat.isEmpty() ? QStringLiteral("{label}") : chart.labelFormat;

    double clockAngle = chart.startAngle; // clockwise from 12 o'clock
    std::vector<PieSector*> left, right;
    pie.sectors.reserve(chart.values.size());
    for (size_t i = 0; i < chart.values.size(); ++i) {
        PieSector sector;
        sector.value = std::isfinite(chart.values[i]) && chart.values[i] > 0 ? chart.values[i] : 0;
        const double span = pie.total > 0 ? sector.value / pie.total * 360 : 0;
        // From clockwise off the top to counter-clockwise off 3 o'clock. The 720 is added because
        // fmod keeps the sign of its operand: 135 gives 90 - 135 + 720 = 675, then 315.
        sector.startAngle = std::fmod(90 - clockAngle + 720, 360.0);
        sector.spanAngle = chart.clockwise ? -span : span;
        clockAngle += chart.clockwise ? span : -span;
        sector.color = i < chart.colors.size() ? chart.colors[i] : paletteColor(int(i));
        pie.sectors.push_back(sector);
    }
    // The side columns hold pointers into the sectors, so no sector may be added from here on.
    for (size_t i = 0; i < pie.sectors.size(); ++i) {
        PieSector& sector = pie.sectors[i];
        // A sector without a value keeps an empty text, by which the later loops and the painting
        // skip its label. Past this check the total is above zero, so the percentage can be
        // divided.
        if (sector.value <= 0)
            continue;
        // A quarter that starts at 315 with a span of -90 has its middle at 270, straight down.
        const double mid = sector.startAngle + sector.spanAngle / 2;
        const QString text = expandLabel(format,
            LabelFields { true, sector.value, int(i) < chart.labels.size() ? chart.labels[int(i)] : QString(),
                {}, sector.value / pie.total * 100 });
        const QSizeF size = measureText(chart.labelStyle.font, text) + QSizeF(2 * padding, 2 * padding);
        const bool rightSide = std::cos(qDegreesToRadians(mid)) >= 0;
        if (inside) {
            sector.labelBox = QRectF(QPointF(), size);
            sector.labelBox.moveCenter(onEdge(pie, mid, distance));
        } else if (chart.labelLayout == PieLabelLayout::Side) {
            // The columns stand at a fixed x and only the height follows the sector. Passing 0 or
            // 180 below keeps the box beside the point even for sectors at the top or bottom.
            const double x = pie.center.x() + (rightSide ? 1 : -1) * (pie.radiusX + sideGap);
            const QPointF at(x, onEdge(pie, mid, 0).y() + belowSide(pie, mid));
            sector.labelBox = boxBeside(at, size, rightSide ? 0 : 180);
            (rightSide ? right : left).push_back(&sector);
        } else {
            sector.labelBox
                = boxBeside(onEdge(pie, mid, distance) + QPointF(0, belowSide(pie, mid)), size, mid);
        }
        sector.label.text = text;
    }
    // Spreading moves boxes only up and down and the next loop only sideways, so the second does
    // not undo the first's spacing.
    spreadColumn(left, chart.height);
    spreadColumn(right, chart.height);
    // A label beside the pie moves inward as far as it must to stand whole in the picture.
    for (PieSector& sector : pie.sectors) {
        if (sector.label.text.isEmpty() || chart.width <= 0)
            continue;
        QRectF& box = sector.labelBox;
        // The left edge is checked last, so a box wider than the picture keeps its beginning in
        // view.
        if (box.right() > chart.width - 1)
            box.moveRight(chart.width - 1);
        if (box.left() < 1)
            box.moveLeft(1);
    }
    for (PieSector& sector : pie.sectors) {
        if (sector.label.text.isEmpty())
            continue;
        const double mid = sector.startAngle + sector.spanAngle / 2;
        // Anchor and text rectangle are taken from the box after all moves, with the padding
        // removed again, so the text stays centred in it.
        sector.label.anchor = sector.labelBox.center();
        sector.label.rect = QRectF(QPointF(), sector.labelBox.size() - QSizeF(2 * padding, 2 * padding));
        sector.label.rect.moveCenter(QPointF());
        sector.label.bounds = sector.label.rect.translated(sector.label.anchor);
        if (inside || !isShown(chart.joinLine))
            continue;
        const QPointF from = onEdge(pie, mid, 0) + QPointF(0, belowSide(pie, mid));
        // The side is judged from the final box, so that the line ends at the edge facing the
        // pie's centre.
        const bool rightSide = sector.labelBox.center().x() >= pie.center.x();
        const QPointF to(
            rightSide ? sector.labelBox.left() : sector.labelBox.right(), sector.labelBox.center().y());
        // A side label's line first goes 8 pixels out from the rim, half the gap, then bends to
        // the box. A circular label gets a straight line, and none at distance 0, where its box
        // already meets the rim.
        if (chart.labelLayout == PieLabelLayout::Side)
            sector.joinLine = { from, onEdge(pie, mid, sideGap / 2) + QPointF(0, belowSide(pie, mid)), to };
        else if (distance > 0)
            sector.joinLine = { from, to };
    }
    return pie;
}

} // namespace korva::chart
