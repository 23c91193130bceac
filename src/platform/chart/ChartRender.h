// Drawing a chart description onto any paint device.
#pragma once

#include "platform/chart/ChartSpec.h"

class QPainter;

namespace korva::chart {

// Draws the chart with its top-left corner at the painter's origin, in the painter's pixels.
void drawChart(QPainter& painter, const XYChart& chart);
void drawChart(QPainter& painter, const PieChart& chart);

} // namespace korva::chart
