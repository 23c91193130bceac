#include "chart/ChartPoints.h"

#include "chart/ChartData.h"
#include "chart/ChartDates.h"
#include "chart/ChartKeys.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SortIndex.h"
#include "common/SortKey.h"
#include "common/TextHelpers.h"

#include <QStringList>

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t chartOrderAsMet = -2;
constexpr int32_t chartOrderByArgument = -1;

// Time-based charts show every interval they are given.
constexpr int32_t chartDatedLimit = 1000;
// Interval keys begin with this many characters that sort them in time.
constexpr int chartSortPrefixLength = 8;

double chartValueAt(const ChartDataSet& set, int32_t k)
{
    return k >= 0 && size_t(k) < set.Values.size() ? set.Values[size_t(k)] : 0.0;
}

void sortChartArguments(ChartData& data, const QStringList& keys, bool descending)
{
    std::vector<int32_t> order;
    txSortIndex({ keys }, data.ArgCount, order, 1, { descending });
    order.resize(size_t(data.ArgCount));
    data.Order = std::move(order);
}

// The date window as "yyyymmdd", comparable with interval keys; "" for a text that is no date.
QString chartWindowKey(const QString& dateText)
{
    const std::optional<QDate> date = cdReadDate(dateText);
    return date ? date->toString(QStringLiteral("yyyyMMdd")) : QString();
}

// The first arguments on their own; the rest are added to the last point, labelled "cd_other".
void selectTopChartArguments(const QString& chartParams, ChartData& data)
{
    data.ArgLen = ParGetNum(chartParams, chartkey::labelLength);
    data.MaxVal = std::max(0, ParGetNum(chartParams, chartkey::maxPoints));
    const int32_t n = data.ArgCount > data.MaxVal ? data.MaxVal + 1 : data.ArgCount;
    for (int32_t s = 0; s < data.DataSetCount; ++s) {
        std::vector<double>& values = data.Series[size_t(s)].Values;
        values.assign(size_t(n), 0.0);
        const ChartDataSet& set = data.DataSets[size_t(s)];
        for (int32_t j = 0; j < data.ArgCount; ++j)
            values[size_t(std::min(j, n - 1))] += chartValueAt(set, data.Order[size_t(j)]);
    }
    data.Labels.assign(size_t(n), QString());
    for (int32_t j = 0; j < n; ++j) {
        QString label = j >= data.MaxVal ? data.OtherName : data.Args[size_t(data.Order[size_t(j)])];
        if (label.size() > data.ArgLen)
            label = glSafeLeft(label, data.ArgLen) + QLatin1Char('.');
        data.Labels[size_t(j)] = label;
    }
    data.PointCount = n;
}

// Takes argument Order[k] as the next point, labelled with its key without the sort prefix.
void takeChartInterval(ChartData& data, int32_t k)
{
    const int32_t argument = data.Order[size_t(k)];
    const QString label = data.Args[size_t(argument)].mid(chartSortPrefixLength);
    data.Labels.push_back(label);
    for (int32_t s = 0; s < data.DataSetCount; ++s)
        data.Series[size_t(s)].Values.push_back(chartValueAt(data.DataSets[size_t(s)], argument));
}

// The most recent "cd_date_intervaln" intervals that hold data, oldest first.
void selectRecentChartIntervals(const QString& chartParams, ChartData& data)
{
    data.IntervalCount = std::max(0, ParGetNum(chartParams, chartkey::dateIntervalCount));
    const auto start = int32_t(glClamp(data.ArgCount - data.IntervalCount, 0, 10000));
    for (int32_t k = start; k < data.ArgCount; ++k)
        takeChartInterval(data, k);
    data.PointCount = int32_t(data.Labels.size());
}

// The intervals whose key lies in the user's date window; weekdays are never restricted. A
// window without data gets one empty point.
void selectWindowChartIntervals(ChartData& data)
{
    const QString from = chartWindowKey(data.DateFrom);
    const QString to = chartWindowKey(data.DateTo);
    for (int32_t k = 0; k < data.ArgCount; ++k) {
        if (data.DateInterval != chartIntervalWeekdays) {
            const QString prefix = data.Args[size_t(data.Order[size_t(k)])].left(chartSortPrefixLength);
            if (prefix < from)
                continue;
            if (prefix > to)
                break;
        }
        takeChartInterval(data, k);
    }
    const auto taken = int32_t(data.Labels.size());
    data.NoData = taken == 0 ? -1 : 0;
    if (taken == 0) {
        data.Labels.push_back(QString());
        for (int32_t s = 0; s < data.DataSetCount; ++s)
            data.Series[size_t(s)].Values.push_back(0.0);
    }
    data.IntervalCount = taken;
    data.PointCount = int32_t(data.Labels.size());
}

} // namespace

void cdOrderArguments(const QString& chartParams, ChartData& data)
{
    if (!data.Message.isEmpty())
        return;
    if (data.Stage < chartStageExtracted || data.ArgCount == 0) {
        data.Message = QStringLiteral("Records not filtered");
        return;
    }
    bool descending = ParGetNum(chartParams, chartkey::orderDescending) == 1;
    int32_t by = ParGetNum(chartParams, chartkey::order);
    if (data.DateBased) {
        // Interval keys begin with their sort prefix: ordered by text they are ordered in time.
        by = chartOrderByArgument;
        descending = false;
    }
    // An order naming no data set keeps the order the arguments were met in.
    if (by != chartOrderByArgument && (by < 0 || by >= data.DataSetCount))
        by = chartOrderAsMet;
    if (by == chartOrderAsMet) {
        data.Order.resize(size_t(data.ArgCount));
        for (int32_t k = 0; k < data.ArgCount; ++k)
            data.Order[size_t(k)] = k;
    } else {
        QStringList keys;
        keys.reserve(data.ArgCount);
        for (int32_t k = 0; k < data.ArgCount; ++k)
            keys << (by == chartOrderByArgument
                    ? data.Args[size_t(k)]
                    : glSortKey(cstr(chartValueAt(data.DataSets[size_t(by)], k)), 1));
        sortChartArguments(data, keys, descending);
    }
    const bool userDates
        = ParGetNum(chartParams, chartkey::dateUser) == 1 && data.Failed == 0 && data.DateBased;
    data.UserDates = userDates ? -1 : 0;
    data.Stage = chartStageOrdered;
}

void cdSelectPoints(const QString& chartParams, ChartData& data)
{
    if (!data.Message.isEmpty())
        return;
    if (data.Stage < chartStageOrdered) {
        data.Message = QStringLiteral("Records not sorted");
        return;
    }
    if (data.ArgCount == 0) {
        data.Stage = chartStageOrdered;
        return;
    }
    data.Series.assign(size_t(std::max(0, data.DataSetCount)), ChartDataSet {});
    data.Labels.clear();
    data.OtherName = ParGet(chartParams, chartkey::otherLabel);
    if (!data.DateBased) {
        selectTopChartArguments(chartParams, data);
    } else {
        data.ArgLen = chartDatedLimit;
        data.MaxVal = chartDatedLimit;
        if (data.UserDates)
            selectWindowChartIntervals(data);
        else
            selectRecentChartIntervals(chartParams, data);
    }
    data.Failed = 0;
    data.Stage = chartStagePointsSelected;
}

} // namespace korva
