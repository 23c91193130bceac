/*
 * Finds the chart elements of the report's page-level areas and feeds them from the report's
 * records. repChartSetup must run first: it builds gFedCharts, sizes the controls and writes the
 * lookup text in repChartIndex; repChartAddRecord then runs once per record, and repChartClose
 * ends with the point counts less the skipped records. Entry i of gFedCharts belongs to
 * gReportState.repCharts[i] throughout, and the controls can outnumber the entries because setup
 * does not shrink their list.
 */
#include "report/ReportChartData.h"

#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/SortKey.h"
#include "report/ReportChartControl.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "store/FieldKinds.h"
#include "store/FieldText.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

#include <vector>

namespace korva {

namespace {

constexpr int chartSeriesKeys = 4; // "chart_val0" to "chart_val3"
constexpr int16_t chartElementKind = 6;

// What one fed chart takes from each record.
struct FedChart {
    int32_t argumentField = 0;
    int argumentKind = 0;
    std::vector<int32_t> seriesFields;
    // Runs parallel to seriesFields: true where the field's own value is summed, false where a
    // record counts as 1.
    std::vector<bool> numeric;
    // Records a pie left out; repChartClose takes them off the record count.
    int32_t skipped = 0;
};

std::vector<FedChart> gFedCharts;

int32_t chartWholeNumber(const QString& props, const QString& key)
{
    return int32_t(roundHalfEven(mathSafeVal(ParGet(props, key), true)));
}

// Area 12 and element 3 with "ocx_index" give "ocx_index12_3".
QString chartKey(const char* name, int32_t areaId, int32_t elementIndex)
{
    return QStringLiteral("%1%2_%3").arg(QLatin1String(name)).arg(areaId).arg(elementIndex);
}

} // namespace

void repChartSetup()
{
    gFedCharts.clear();
    gReportState.repChartIndex.clear();
    for (int slot = RepSlot::PageTop; slot < reportStyleSlots; ++slot) {
        if (gRepStyle.AreaIds[size_t(slot)] == -1)
            continue;
        const ReportArea& area = gReportState.repAreas[size_t(slot)];
        const int16_t formIndex = frFormIndex(area.FormId);
        for (int32_t l = 0; l < int32_t(area.Elements.size()) && l < area.ElementCount; ++l) {
            const ReportElement& element = area.Elements[size_t(l)];
            if (element.Kind != chartElementKind)
                continue;
            const QString indexKey = chartKey("ocx_index", area.Id, l);
            const int32_t argument = chartWholeNumber(element.Props, QStringLiteral("chart_arg"));
            // Without an argument field of the area's form the element gets an empty index entry
            // and no control, so no number is used up.
            if (!neFormHasElement(area.FormId, argument)) {
                ParSet(gReportState.repChartIndex, indexKey, {});
                continue;
            }
            FedChart chart;
            chart.argumentField = argument;
            chart.argumentKind = glFieldCompareKind(formIndex, argument);
            const QString sortKey = chartKey("ocx_sort", area.Id, l);
            ParSet(gReportState.repChartIndex, sortKey, QStringLiteral("-1"));
            const double sortSeries = mathSafeVal(ParGet(element.Props, QStringLiteral("chart_sort")), true);
            for (int b = 0; b < chartSeriesKeys; ++b) {
                const int32_t field = chartWholeNumber(element.Props, QStringLiteral("chart_val%1").arg(b));
                if (field <= 0)
                    continue;
                const int type = qeValueType(formIndex, field, true);
                // chart_sort names a chart_val key, but the entry stores the position among the
                // series in use: with chart_val0 unset, chart_val1 and chart_val2 set and
                // chart_sort 2, it becomes 1. The size therefore has to be read before the push.
                if (sortSeries == b)
                    ParSet(gReportState.repChartIndex, sortKey, QString::number(chart.seriesFields.size()));
                chart.seriesFields.push_back(field);
                chart.numeric.push_back(type == vtFormula || type == vtNumber);
            }
            const size_t c = gFedCharts.size();
            // Stored from 1 up, so the control at index 0 is written as 1.
            ParSet(gReportState.repChartIndex, indexKey, QString::number(c + 1));
            if (gReportState.repCharts.size() <= c)
                gReportState.repCharts.resize(c + 1);
            gReportState.repCharts[c].setSettings(element.Extra);
            gReportState.repCharts[c].setDimensions(int32_t(chart.seriesFields.size()), gRepRecCount);
            gFedCharts.push_back(std::move(chart));
        }
    }
}

void repChartAddRecord(const RecordData& record)
{
    for (size_t i = 0; i < gFedCharts.size(); ++i) {
        FedChart& chart = gFedCharts[i];
        RepChartControl& chartControl = gReportState.repCharts[i];
        const bool pie = ParGet(chartControl.settings(), QStringLiteral("type")) == u"pie";
        std::array<double, repChartValueSlots> values{};
        // A field that is not a number gives 1, so when series() sums equal arguments, three such
        // records make 3.
        for (size_t j = 0; j < chart.seriesFields.size(); ++j)
            values[j] = chart.numeric[j]
                ? mathSafeVal(qeFieldText(record, chart.seriesFields[j], true, true, {}), true)
                : 1;
        // The values start as zeros, so a pie without a series in use skips every record.
        if (pie && values[0] <= 0) {
            ++chart.skipped;
            continue;
        }
        const QString argument = qeFieldText(record, chart.argumentField, false, false, {});
        chartControl.addPoint(argument, glSortKey(argument, chart.argumentKind), values);
    }
}

void repChartClose()
{
    // Ten records with three skipped close at 7 points.
    for (size_t i = 0; i < gFedCharts.size(); ++i)
        gReportState.repCharts[i].setDimensions(
            int32_t(gFedCharts[i].seriesFields.size()), gRepRecCount - gFedCharts[i].skipped, true);
}

} // namespace korva
