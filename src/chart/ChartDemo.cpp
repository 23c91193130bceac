/*
 * Fills a chart with made-up points by sending them through the same steps as computed values. The
 * data is initialised and its data sets are sized before values are added; ordering the arguments
 * and selecting the points come last, as they work on what was added.
 */
#include "chart/ChartDemo.h"

#include "actions/ScriptVars.h"
#include "chart/ChartData.h"
#include "chart/ChartDates.h"
#include "chart/ChartFormKeys.h"
#include "chart/ChartKeys.h"
#include "chart/ChartPipeline.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr int chartDemoArguments = 4;

// Today minus `back` intervals, as a date text.
QString chartDemoDate(int16_t interval, int back)
{
    // Each step counts from today, not from the step before, so a shortened month does not carry
    // over: from 31 March, one month back is the end of February and two are 31 January.
    const QDate today = cdToday();
    switch (interval) {
    case chartIntervalMonths:
        return cdDateText(today.addMonths(-back));
    case chartIntervalYears:
        return cdDateText(today.addYears(-back));
    default:
        return cdDateText(today.addDays(-back));
    }
}

} // namespace

void cdFillDemoData(const QString& chartParams, ChartData& data)
{
    static const QStringList names { QStringLiteral("Tom"), QStringLiteral("Bill"), QStringLiteral("Mary"),
        QStringLiteral("Martin") };
    cdInitChartData(chartParams, data, VarStore {});
    data.Stage = chartStageDemo;
    const int32_t defined = cdDataSetCount(chartParams);
    // One data set is shown as two, so that the demo shows how data sets stand side by side.
    data.DataSetCount = defined == 1 ? 2 : defined;
    // Sized after the count is raised: one defined data set gives a count of 2 and three entries,
    // the last spare.
    data.DataSets.assign(size_t(data.DataSetCount) + 1, ChartDataSet {});
    cdPrepareValues(chartParams, data);
    const int m = data.DateBased ? int(glClamp(ParGet(chartParams, chartkey::dateIntervalCount), 1, 6))
                                 : chartDemoArguments;
    for (int32_t i = 0; i < data.DataSetCount; ++i)
        for (int j = 0; j < m; ++j) {
            // The sine's size keeps values within 3 to 13 and the same on every run: i = 0, j = 0
            // gives 4, j = 1 gives 13.
            const double value = roundHalfEven(std::fabs(std::sin(3 + 2.3 * i + 1.5 * j)) * 10 + 3);
            const QString argument = data.DateBased ? chartDemoDate(data.DateInterval, j) : names[j];
            cdAddValue(data, i, argument, value);
        }
    cdOrderArguments(chartParams, data);
    cdSelectPoints(chartParams, data);
}

} // namespace korva
