#include "platform/chart/ChartRender.h"

#include <QPainter>

namespace korva::chart {

// Stand-in: fills the chart's background only, until the renderer draws plots and pies.
void drawChart(QPainter& painter, const XYChart& chart)
{
    painter.fillRect(QRectF(0, 0, chart.width, chart.height), Qt::white);
}

// Stand-in: fills the chart's background only, until the renderer draws plots and pies.
void drawChart(QPainter& painter, const PieChart& chart)
{
    painter.fillRect(QRectF(0, 0, chart.width, chart.height), Qt::white);
}

} // namespace korva::chart
