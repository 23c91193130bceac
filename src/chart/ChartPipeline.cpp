#include "chart/ChartPipeline.h"

#include "chart/ChartData.h"

namespace korva {

ChartData gFolderChartData;
ChartData gChartPreviewData;

// Stand-in: no chart is time-based until the chart definition is read.
int16_t cdIsDateChart(const QString&)
{
    return 0;
}

// Stand-in: computes nothing; the data stays at stage 0 with a message, so nothing is drawn.
void cdComputeChartData(const QString&, ChartData& data, VarStore&, const RecordData&, int16_t)
{
    data.Stage = 0;
    data.Message = QStringLiteral("Data for chart not inited");
}

} // namespace korva
