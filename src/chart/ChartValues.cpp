/*
 * Gathers the selected records into one value per argument and data set. cdExtractValues first has
 * cdPrepareValues empty the lists and read the settings, then passes each selected record to
 * cdAddValue, which finds or appends the argument and applies the data set's operation. All data
 * sets share one argument list, so index k means the same argument in the Values and Counts of
 * each. Averages are kept as running sums and divided once a data set's records are through.
 */
#include "chart/ChartValues.h"

#include "base/LanguageTexts.h"
#include "chart/ChartData.h"
#include "chart/ChartDates.h"
#include "chart/ChartKeys.h"
#include "common/DateRead.h"
#include "common/DateSerial.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "common/VarFormat.h"
#include "store/FieldText.h"

#include <algorithm>
#include <optional>

namespace korva {

namespace {

// Room made for arguments at first; the lists grow beyond it when a chart meets more.
constexpr size_t chartArgumentRoom = 501;

// These numbers are compared with the operation read from the chart parameters, so changing one
// changes what existing parameters mean.
constexpr int16_t chartOpSum = 0;
constexpr int16_t chartOpMinimum = 1;
constexpr int16_t chartOpMaximum = 2;
constexpr int16_t chartOpAverage = 3;

// Leading zeros make text order equal number order: month 3 becomes "03" and sorts before "10".
QString paddedChartNumber(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The interval key of a date argument: an 8-character sort prefix, then the label. Empty when
// the argument is no date.
std::optional<QString> chartIntervalKey(const ChartData& data, const QString& argument)
{
    const std::optional<double> serial = readDateTime(argument);
    if (!serial)
        return std::nullopt;
    const double day = dateOnly(*serial);
    const DateParts d = dateParts(day);
    // For 9 March 2024 the prefix is "20240309" by days, "20240315" by months and "20240615" by
    // years. The date window is compared with this prefix, so a month is shown when its 15th lies
    // inside the window, and a year when its 15 June does.
    switch (data.DateInterval) {
    case chartIntervalDays:
        return paddedChartNumber(d.year, 4) + paddedChartNumber(d.month, 2) + paddedChartNumber(d.day, 2)
            + varFormatDate(day, data.DateFormat);
    case chartIntervalMonths: // the 15th stands for the month
        return paddedChartNumber(d.year, 4) + paddedChartNumber(d.month, 2) + QStringLiteral("15")
            + varFormatDate(day, data.DateFormat);
    case chartIntervalYears: // 15 June stands for the year
        return paddedChartNumber(d.year, 4) + QStringLiteral("0615") + varFormatDate(day, data.DateFormat);
    case chartIntervalWeekdays:
        // One weekday digit and seven zeros fill the 8 characters; the digit counts from the
        // system's first day of the week, so the points follow that order.
        return QString::number(dateWeekday(day, cdSystemFirstDayOfWeek())) + QStringLiteral("0000000")
            + varFormatDate(day, QStringLiteral("dddd"));
    default:
        return argument;
    }
}

// Index of the argument in the list, appended when new. Keys are unique in the list, so the one
// found by key is the one a search from the most recent backwards would find.
int32_t chartArgumentIndex(ChartData& data, const QString& key)
{
    if (const auto known = data.ArgIndex.constFind(key); known != data.ArgIndex.constEnd())
        return known.value();
    const auto k = size_t(data.ArgCount);
    // Args and the Values and Counts of every data set grow together, which keeps k valid in each:
    // 501 places become 1002. ArgCount, not the list size, tells how many are in use.
    if (k >= data.Args.size()) {
        const size_t room = std::max(chartArgumentRoom, data.Args.size() * 2);
        data.Args.resize(room);
        for (ChartDataSet& set : data.DataSets) {
            set.Values.resize(room, 0.0);
            set.Counts.resize(room, 0.0);
        }
    }
    data.Args[k] = key;
    data.ArgIndex.insert(key, int32_t(k));
    ++data.ArgCount;
    return int32_t(k);
}

} // namespace

void cdPrepareValues(const QString& chartParams, ChartData& data)
{
    data.ArgCount = 0;
    // The maximum starts at 0, so a chart with only negative values keeps 0.
    data.MaxValue = 0;
    data.Args.assign(chartArgumentRoom, QString());
    data.ArgIndex.clear();
    data.Order.assign(chartArgumentRoom, 0);
    for (size_t i = 0; i < data.DataSets.size(); ++i) {
        ChartDataSet& set = data.DataSets[i];
        set.Values.assign(chartArgumentRoom, 0.0);
        set.Counts.assign(chartArgumentRoom, 0.0);
        set.Op = int16_t(ParGetNum(chartParams, chartkey::dataSetKey(chartkey::dsOperation, int(i))));
    }
    data.ChartType = int16_t(ParGetNum(chartParams, chartkey::type));
    data.DateBased = cdIsDateChart(chartParams);
    data.DateInterval = int16_t(ParGetNum(chartParams, chartkey::dateInterval));
    QString& format = data.DateFormat;
    format = ParGet(chartParams, chartkey::dateFormat);
    switch (data.DateInterval) {
    case chartIntervalDays:
        if (format.isEmpty())
            format = QStringLiteral("yyyy-mm-dd");
        break;
    case chartIntervalMonths:
        if (format.isEmpty())
            format = QStringLiteral("mmm, yyyy");
        // The label is part of the key and is formatted from the record's own day. A day left in
        // the format would split one month into several arguments.
        glReplaceNoCase(format, QStringLiteral("d"), QString(), false);
        break;
    case chartIntervalYears:
        if (format.isEmpty())
            format = QStringLiteral("yyyy");
        // Days and months both go, for the same reason: "mm.yyyy" would give one year up to twelve
        // keys.
        glReplaceNoCase(format, QStringLiteral("d"), QString(), false);
        glReplaceNoCase(format, QStringLiteral("m"), QString(), false);
        break;
    case chartIntervalWeekdays:
        if (format.isEmpty())
            format = QStringLiteral("dddd");
        break;
    default:
        break;
    }
}

void cdAddValue(ChartData& data, int32_t dataSet, const QString& argument, double value)
{
    if (dataSet < 0 || size_t(dataSet) >= data.DataSets.size())
        return;
    QString key = argument;
    if (data.DateBased) {
        // An argument that is no date leaves before anything is stored, so it changes neither sum
        // nor count.
        const std::optional<QString> interval = chartIntervalKey(data, argument);
        if (!interval)
            return;
        key = *interval;
    }
    // The index comes before the reference to the slot, because appending an argument may resize
    // Values and leave an older reference dangling.
    const auto k = size_t(chartArgumentIndex(data, key));
    ChartDataSet& set = data.DataSets[size_t(dataSet)];
    if (set.Values.size() <= k || set.Counts.size() <= k) {
        set.Values.resize(data.Args.size(), 0.0);
        set.Counts.resize(data.Args.size(), 0.0);
    }
    double& slot = set.Values[k];
    // A count of 0 marks a slot whose 0.0 is only filler. Without this test a minimum of 5 and 8
    // would stay 0, and so would a maximum of -3 and -7.
    const bool first = set.Counts[k] == 0;
    switch (set.Op) {
    case chartOpSum:
    case chartOpAverage:
        slot += value;
        break;
    case chartOpMinimum:
        if (first || value < slot)
            slot = value;
        break;
    case chartOpMaximum:
        if (first || value > slot)
            slot = value;
        break;
    default:
        break;
    }
    set.Counts[k] += 1;
    // For averages the running sums count.
    if (slot > data.MaxValue)
        data.MaxValue = slot;
}

void cdExtractValues(const QString& chartParams, ChartData& data)
{
    if (!data.Message.isEmpty())
        return;
    // A filter that stopped without a message left the stage below this one, and is reported here.
    if (data.Stage < chartStageFiltered) {
        data.Message = QStringLiteral("Records not filled");
        return;
    }
    cdPrepareValues(chartParams, data);
    int32_t counted = 0;
    for (int32_t i = 0; i < data.DataSetCount; ++i) {
        // Filtering skips such a data set too and fills no Selected list for it, so it must not be
        // read below.
        if (data.DataSets[size_t(i)].NoRecords == -1)
            continue;
        const int32_t argumentField = ParGetNum(chartParams, chartkey::dataSetKey(chartkey::dsArgument, i));
        const int32_t valueField = ParGetNum(chartParams, chartkey::dataSetKey(chartkey::dsValue, i));
        const ChartDataSet& set = data.DataSets[size_t(i)];
        // A data set that repeats the source before it holds no records itself; SourceIndex leads
        // to the one that loaded them, while Selected stays its own.
        const std::vector<RecordData>& records = data.DataSets[size_t(set.SourceIndex)].Records;
        for (int32_t j = 0; j < set.RecordCount; ++j) {
            if (set.Selected[size_t(j)] != -1)
                continue;
            ++counted;
            const RecordData& record = records[size_t(j)];
            // A time-based chart reads the stored date text, not its display form.
            const QString argument
                = qeFieldText(record, argumentField, false, data.DateBased != 0, QString());
            // Without a value field each record weighs 1, so a sum gives the number of records.
            const double value = valueField > 0
                ? mathSafeVal(qeFieldText(record, valueField, true, true, QString()), false)
                : 1.0;
            cdAddValue(data, i, argument, value);
        }
        ChartDataSet& filled = data.DataSets[size_t(i)];
        // Dividing waits until all records of this data set are in: 4 and 8 are held as 12 with
        // count 2 and become 6. Arguments met only by other data sets have count 0 here and are
        // passed over, which avoids dividing by zero.
        if (filled.Op == chartOpAverage)
            for (int32_t k = 0; k < data.ArgCount; ++k)
                if (filled.Counts[size_t(k)] > 0)
                    filled.Values[size_t(k)] /= filled.Counts[size_t(k)];
    }
    data.Stage = chartStageExtracted;
    // Text 1 is for no selected record at all, text 2 for selected records that gave no argument,
    // as when none of their dates could be read.
    if (data.ArgCount == 0)
        data.Message = txGetText(3420, counted == 0 ? 1 : 2);
    data.MaxValue = roundHalfEven(data.MaxValue, 2);
}

} // namespace korva
