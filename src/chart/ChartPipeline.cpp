#include "chart/ChartPipeline.h"

#include "base/LanguageTexts.h"
#include "chart/ChartData.h"
#include "chart/ChartDates.h"
#include "chart/ChartFormKeys.h"
#include "chart/ChartKeys.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "query/RecordSets.h"
#include "query/RuleTest.h"
#include "store/RecordElement.h"
#include "store/RuleSets.h"
#include "store/ValueType.h"

#include <algorithm>

namespace korva {

namespace {

// The days the date window reaches back when it is first set.
constexpr int chartWindowDays = 30;

// Loads the records of data set i from its own source.
void loadChartSource(const QString& chartParams, ChartData& data, int32_t i, const RecordData& context)
{
    ChartDataSet& set = data.DataSets[size_t(i)];
    set.SourceIndex = int16_t(i);
    const QString source = ParGet(chartParams, chartkey::dataSetKey(chartkey::dsSource, i));
    pvResolveRecSet(source, context, data.Vars, set.RecordIds, set.RecordCount);
    set.Records.clear();
    if (set.RecordCount < 1) {
        set.RecordCount = 0;
        set.NoRecords = -1;
        return;
    }
    set.NoRecords = 0;
    set.Records.resize(size_t(set.RecordCount) + 1);
    for (int32_t j = 0; j < set.RecordCount; ++j)
        (void)neLoadQeRec(set.RecordIds[size_t(j)], set.Records[size_t(j)], false, false); // an unreadable record charts as an empty one
}

} // namespace

void cdComputeChartData(
    const QString& chartParams, ChartData& data, VarStore& vars, const RecordData& context, int16_t keepUpTo)
{
    // Demo data left by a failed run is never built upon.
    if (data.Failed == -1)
        data.Stage = 0;
    const auto due = [&](int16_t stage) { return stage > keepUpTo || stage > data.Stage; };
    if (due(chartStageInitialised))
        cdInitChartData(chartParams, data, vars);
    if (due(chartStageLoaded))
        cdLoadRecords(chartParams, data, context);
    if (due(chartStageFiltered))
        cdFilterRecords(chartParams, data, context);
    if (due(chartStageExtracted))
        cdExtractValues(chartParams, data);
    if (due(chartStageOrdered))
        cdOrderArguments(chartParams, data);
    if (due(chartStagePointsSelected))
        cdSelectPoints(chartParams, data);
    if (data.Message.isEmpty())
        return;
    const QString message = data.Message;
    cdFillDemoData(chartParams, data);
    data.LastMessage = message;
    data.Failed = -1;
}

void cdInitChartData(const QString& chartParams, ChartData& data, const VarStore& vars)
{
    data.DataSetCount = cdDataSetCount(chartParams);
    data.DataSets.assign(size_t(data.DataSetCount) + 1, ChartDataSet {});
    data.Vars = vars;
    data.Message.clear();
    data.LastMessage.clear();
    data.Stage = chartStageInitialised;
    data.UserDates = 0;
    const QDate today = cdToday();
    if (data.DateFrom.isEmpty())
        data.DateFrom = cdDateText(today.addDays(-chartWindowDays));
    if (data.DateTo.isEmpty())
        data.DateTo = cdDateText(today);
    data.Failed = 0;
    data.NoData = 0;
    // No points until the last stage selects them: a run that stops early draws nothing old.
    data.PointCount = 0;
    data.Labels.clear();
    data.Series.clear();
}

void cdLoadRecords(const QString& chartParams, ChartData& data, const RecordData& context)
{
    if (!data.Message.isEmpty())
        return;
    if (data.Stage < chartStageInitialised) {
        data.Message = QStringLiteral("Data for chart not inited");
        return;
    }
    for (int32_t i = 0; i < data.DataSetCount; ++i) {
        ChartDataSet& set = data.DataSets[size_t(i)];
        set.FormId = ParGetNum(chartParams, chartkey::dataSetKey(chartkey::dsForm, i));
        set.FormIndex = frFormIndex(set.FormId);
        if (set.FormIndex == -1) {
            data.Message = glFillPlaceholder(txGetText(3420, 0), i + 1);
            return;
        }
        const bool sameSource = i > 0
            && ParGet(chartParams, chartkey::dataSetKey(chartkey::dsSource, i))
                == ParGet(chartParams, chartkey::dataSetKey(chartkey::dsSource, i - 1));
        if (sameSource) {
            const ChartDataSet& before = data.DataSets[size_t(i) - 1];
            set.SourceIndex = before.SourceIndex;
            set.RecordCount = before.RecordCount;
            set.NoRecords = before.NoRecords;
            set.RecordIds.clear();
            set.Records.clear();
        } else {
            loadChartSource(chartParams, data, i, context);
        }
    }
    data.Stage = chartStageLoaded;
}

void cdFilterRecords(const QString& chartParams, ChartData& data, const RecordData& context)
{
    if (!data.Message.isEmpty())
        return;
    if (data.Stage < chartStageLoaded) {
        data.Message = QStringLiteral("Records not inited");
        return;
    }
    for (int32_t i = 0; i < data.DataSetCount; ++i) {
        ChartDataSet& set = data.DataSets[size_t(i)];
        if (set.NoRecords == -1)
            continue;
        const std::vector<RecordData>& records = data.DataSets[size_t(set.SourceIndex)].Records;
        set.Selected.assign(size_t(set.RecordCount) + 1, 0);
        RuleSet rules;
        // A damaged filter text holds only part of its condition: it must not filter as if whole,
        // so it stops the stage as a filter that does not compile.
        if (!frRuleSetFromText(
                rules, ParGet(chartParams, chartkey::dataSetKey(chartkey::dsFilter, i)), false))
            return;
        if (rules.RuleCount < 2) {
            for (int32_t j = 0; j < set.RecordCount; ++j)
                if (records[size_t(j)].FormId == set.FormId)
                    set.Selected[size_t(j)] = -1;
            continue;
        }
        CompiledRuleSet compiled = qeCompileRuleSet(rules, context, {}, false, data.Vars, false);
        // A filter that does not compile ends the stage without a message; the next stage then
        // reports the records as not filled.
        if (compiled.ErrorFlag)
            return;
        for (int32_t j = 0; j < set.RecordCount; ++j) {
            const RecordData& record = records[size_t(j)];
            if (record.FormId == set.FormId && qeTestRecord(record, compiled, data.Vars))
                set.Selected[size_t(j)] = -1;
        }
    }
    data.Stage = chartStageFiltered;
}

} // namespace korva
