// The steps of drawing a chart, each answering what it worked out so that it can be checked
// without pixels: the working copy of the keys, the frame of margins and legend, and the chart
// descriptions handed to the renderer.
#pragma once

#include "platform/chart/ChartSpec.h"

#include <QString>

#include <cstdint>

namespace korva {

struct ChartData;

// Where the chart's parts go, in pixels of the picture.
struct ChartFrame {
    double width = 0, height = 0;
    int16_t type = 0; // "cd_type"
    int32_t depth = 0; // 3D depth
    double left = 0, bottom = 0, top = 0; // margins kept for labels and titles; room for date controls
    double plotTop = 0, plotWidth = 0, plotHeight = 0;
    int32_t legendWidth = 0, legendHeight = 0; // 0 without a legend
    int32_t legendX = 0, legendY = 0;
};

// The working copy of the keys with every font grown by (larger side / 700) on pictures whose
// larger side exceeds 700 pixels.
QString cdScaleFonts(const QString& chartParams, double width, double height);

// The frame of the chart; sets the data's MaxValue for percentage types and its ValueSample.
ChartFrame cdLayoutFrame(const QString& chartParams, ChartData& data, double width, double height);

chart::PieChart cdBuildPie(const QString& chartParams, const ChartData& data, const ChartFrame& frame);
chart::XYChart cdBuildXY(const QString& chartParams, const ChartData& data, const ChartFrame& frame);

} // namespace korva
