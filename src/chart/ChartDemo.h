// The demo points a chart shows when its data cannot be computed, so that its kind still shows.
#pragma once

#include <QString>

namespace korva {

struct ChartData;

// Four named arguments (or the most recent intervals of a time-based chart) with fixed values
// for each data set; a chart of one data set shows two.
void cdFillDemoData(const QString& chartParams, ChartData& data);

} // namespace korva
