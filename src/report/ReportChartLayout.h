// How a report chart is laid out: its settings and its data turned into a chart description of
// the chart renderer (platform/chart), with a title above it, in pixels of a box of the given size.
#pragma once

#include "platform/chart/ChartSpec.h"
#include "report/ReportChartSettings.h"

#include <QRectF>
#include <QStringList>

#include <vector>

class QPainter;

namespace korva {

// The data a chart draws: one label per point and, per series, one value per point.
struct RepChartSeries {
    QStringList labels;
    std::vector<std::vector<double>> values;
};

struct RepChartPicture {
    bool pie = false;
    chart::XYChart xy;   // when not pie
    chart::PieChart sectors; // when pie: the first series only
    QString title;
    chart::TextStyle titleStyle;
    QRectF titleBox;
};

// Sample data for the designer: seriesCount series of pointCount points.
RepChartSeries repChartSampleSeries(int seriesCount, int pointCount);

RepChartPicture repChartPicture(const RepChartLook& look, const RepChartSeries& data, int width, int height);
// Paints the picture with its top-left corner at the painter's origin.
void repPaintChartPicture(QPainter& painter, const RepChartPicture& picture);

} // namespace korva
