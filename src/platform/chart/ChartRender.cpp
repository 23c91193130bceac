/*
 * Draws a chart in two steps, first working out a layout from the description and then painting
 * from both, between a save and a restore that keep the render hints and the clip from reaching
 * the caller's later drawing.
 */
#include "platform/chart/ChartRender.h"

#include "platform/chart/ChartLayout.h"
#include "platform/chart/ChartPaint.h"

#include <QPainter>

namespace korva::chart {

void drawChart(QPainter& painter, const XYChart& chart)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Intersecting keeps a clip the caller has already set; replacing it would let the chart draw
    // outside that area.
    painter.setClipRect(QRectF(0, 0, chart.width, chart.height), Qt::IntersectClip);
    paintXY(painter, chart, layoutXY(chart));
    painter.restore();
}

void drawChart(QPainter& painter, const PieChart& chart)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(QRectF(0, 0, chart.width, chart.height), Qt::IntersectClip);
    paintPie(painter, chart, layoutPie(chart));
    painter.restore();
}

} // namespace korva::chart
