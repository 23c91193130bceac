/*
 * Resets the two shared chart states and tells from a chart's parameters whether it runs along
 * dates.
 */
#include "chart/ChartData.h"

#include "chart/ChartDates.h"
#include "chart/ChartKeys.h"
#include "chart/ChartState.h"
#include "common/ParamString.h"

namespace korva {

void cdResetChartState()
{
    gChartState.folderChartData = ChartData {};
    gChartState.chartPreviewData = ChartData {};
    setChartClock({});
}

int16_t cdIsDateChart(const QString& chartParams)
{
    const int32_t type = ParGetNum(chartParams, chartkey::type);
    // Bars and pies stay undated even when switched on: type 4 with "cd_date" 1 gives 0.
    const bool dated = ParGetNum(chartParams, chartkey::dateBased) == 1 && type != chartTypeHorizontalBars
        && type != chartTypePie;
    return dated ? -1 : 0;
}

} // namespace korva
