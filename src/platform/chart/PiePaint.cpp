/*
 * Paints a pie from its finished layout, back to front: the background, the side of a pie in
 * depth, the sector tops over that, and the labels last so that no sector covers them. Positions
 * and angles come from the layout and are not changed here. Side, top and labels share the painter
 * and leave their pens and brushes set, so each sets its own before drawing.
 */
#include "platform/chart/ChartPaint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace korva::chart {

namespace {

constexpr int glassAlpha = 170; // of a semi-transparent sector

// A point on the rim, lowered by that many pixels: 0 gives the edge of the top, the depth gives
// the edge of the bottom.
QPointF onEllipse(const PieLayout& pie, double angle, double down)
{
    const double a = qDegreesToRadians(angle);
    return { pie.center.x() + pie.radiusX * std::cos(a), pie.center.y() - pie.radiusY * std::sin(a) + down };
}

QColor sectorColour(const PieChart& chart, const PieSector& sector)
{
    QColor colour = toQColor(sector.color);
    // The alpha is only ever lowered, so a sector that is already more transparent keeps its own.
    if (chart.semiTransparent)
        colour.setAlpha(std::min(colour.alpha(), glassAlpha));
    return colour;
}

// The pie's side below its top: the part of each sector's rim that faces the viewer (the lower
// half of the ellipse), drawn down by the depth.
void paintSide(QPainter& painter, const PieChart& chart, const PieLayout& pie)
{
    if (pie.depth <= 0)
        return;
    for (const PieSector& sector : pie.sectors) {
        if (sector.spanAngle == 0)
            continue;
        // Clockwise sectors have negative spans, so the ends are put in rising order before they
        // are cut to the lower half.
        double from = std::min(sector.startAngle, sector.startAngle + sector.spanAngle);
        double to = std::max(sector.startAngle, sector.startAngle + sector.spanAngle);
        // Each piece of the sector's range in the lower half, 180 .. 360 degrees (also a turn later).
        for (const double shift : { -360.0, 0.0, 360.0 }) {
            // A sector from -60 to 30 has nothing in 180 .. 360 as it stands, but a turn later it
            // is 300 .. 390, cut to 300 .. 360.
            const double a = std::max(from + shift, 180.0), b = std::min(to + shift, 360.0);
            if (b <= a)
                continue;
            QPainterPath side;
            // About 4 degrees a step, so 60 degrees take 15 lines; narrow pieces still get 2.
            const int steps = std::max(2, int((b - a) / 4));
            for (int k = 0; k <= steps; ++k) {
                const QPointF p = onEllipse(pie, a + (b - a) * k / steps, 0);
                k == 0 ? side.moveTo(p) : side.lineTo(p);
            }
            // The lower edge runs backwards, so that the outline closes as a band and does not
            // cross itself.
            for (int k = steps; k >= 0; --k)
                side.lineTo(onEllipse(pie, a + (b - a) * k / steps, pie.depth));
            side.closeSubpath();
            painter.setPen(Qt::NoPen);
            // Darker than the top, which sets the side off from it.
            painter.setBrush(sectorColour(chart, sector).darker(135));
            painter.drawPath(side);
        }
    }
}

void paintTop(QPainter& painter, const PieChart& chart, const PieLayout& pie)
{
    const QRectF ellipse(
        pie.center.x() - pie.radiusX, pie.center.y() - pie.radiusY, 2 * pie.radiusX, 2 * pie.radiusY);
    const QColor edge = toQColor(chart.sectorEdge);
    for (const PieSector& sector : pie.sectors) {
        if (sector.spanAngle == 0)
            continue;
        const QColor colour = sectorColour(chart, sector);
        if (chart.semiTransparent) {
            // Glass: lit at the middle, the sector's own colour at the rim.
            QRadialGradient glass(
                pie.center, std::max(pie.radiusX, 1.0), pie.center - QPointF(0, pie.radiusY / 3));
            // The gradient's focal point lies a third of the vertical radius above the centre, so
            // the brightest spot is a little above the middle.
            glass.setColorAt(0, colour.lighter(150));
            glass.setColorAt(1, colour);
            painter.setBrush(glass);
        } else {
            painter.setBrush(colour);
        }
        painter.setPen(edge.alpha() > 0 ? QPen(edge, 1) : QPen(Qt::NoPen));
        // Qt takes sixteenths of a degree, counter-clockwise from 3 o'clock like the layout: a
        // span of -90 becomes -1440, a clockwise quarter.
        painter.drawPie(
            ellipse, int(std::lround(sector.startAngle * 16)), int(std::lround(sector.spanAngle * 16)));
    }
}

void paintLabel(QPainter& painter, const PieChart& chart, const PieSector& sector)
{
    if (sector.label.text.isEmpty())
        return;
    const QColor join = toQColor(chart.joinLine);
    // The layout leaves the line empty for labels inside the pie and for circular ones at distance
    // 0. It is drawn before the box, which then lies over its end.
    if (!sector.joinLine.empty() && join.alpha() > 0) {
        painter.setPen(QPen(join, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF(QList<QPointF>(sector.joinLine.begin(), sector.joinLine.end())));
    }
    // A copy, because the sector's colour may take the place of the fill, gradient included, while
    // the edge and the raised border stay as described.
    BoxStyle box = chart.labelBox;
    if (chart.labelBoxSectorColor)
        box.fill = Fill { sector.color };
    paintBox(painter, sector.labelBox, box);
    // The light needs a filled box: a top byte of 0xFF, which transparent and the role colours
    // have, leaves it out.
    if (chart.labelEffect != LabelBoxEffect::None && (box.fill.color >> 24) != 0xFF) {
        const QRectF& r = sector.labelBox;
        QLinearGradient light(r.topLeft(), r.bottomLeft());
        if (chart.labelEffect == LabelBoxEffect::Glass) {
            // A bright band over the upper half, as of light on glass.
            light.setColorAt(0, QColor(255, 255, 255, 190));
            light.setColorAt(0.5, QColor(255, 255, 255, 60));
            // The stops at 0.5 and 0.51 lie so close that the band ends in a sharp line; further
            // apart it would fade out softly.
            light.setColorAt(0.51, QColor(255, 255, 255, 0));
            light.setColorAt(1, QColor(0, 0, 0, 25));
        } else {
            // The soft variant has no such line: white at the top passes evenly into a shadow at
            // the bottom.
            light.setColorAt(0, QColor(255, 255, 255, 120));
            light.setColorAt(1, QColor(0, 0, 0, 60));
        }
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawRect(r);
        painter.restore();
    }
    paintText(painter, sector.label, chart.labelStyle.font, toQColor(chart.labelStyle.color, Qt::black));
}

} // namespace

void paintPie(QPainter& painter, const PieChart& chart, const PieLayout& pie)
{
    paintBox(painter, QRectF(0, 0, chart.width, chart.height), chart.background);
    painter.save();
    paintSide(painter, chart, pie);
    paintTop(painter, chart, pie);
    for (const PieSector& sector : pie.sectors)
        paintLabel(painter, chart, sector);
    painter.restore();
}

} // namespace korva::chart
