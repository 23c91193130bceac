// The charts' state for the whole run, held by one object. Each group of members belongs to the
// module whose header is named above it.
#pragma once

#include "chart/ChartData.h"

namespace korva {

struct ChartState {
    // chart/ChartData.h
    // The main window's chart panel (also printed) and the chart settings window's preview.
    ChartData folderChartData{};
    ChartData chartPreviewData{};
};

extern ChartState gChartState;

} // namespace korva
