// The state of one computed chart: its data sets, the arguments met, the values per argument
// and the points to draw. Each view that shows a chart owns one.
#pragma once

#include "actions/ScriptVars.h"
#include "store/RecordData.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct ChartDataSet {
    int32_t FormIndex = -1; // index of the data set's form in gForms, -1 when none has the id
    int32_t FormId = 0; // "cd_ds_form"
    int32_t RecordCount = 0;
    int16_t SourceIndex = 0; // the data set whose loaded records this one uses
    std::vector<int32_t> RecordIds;
    std::vector<RecordData> Records; // only in the data set named by SourceIndex
    std::vector<int16_t> Selected; // per record of the source: -1 when it counts here
    std::vector<double> Values; // per argument (in Series: per drawn point)
    std::vector<double> Counts; // values accumulated per argument
    int16_t NoRecords = 0; // -1 when the source yields no record
    int16_t Op = 0; // "cd_ds_op"
};

struct ChartData {
    int16_t Stage = 0; // last completed stage: 0 none .. 6 points selected; 10 demo; -1 forces a run
    int16_t Failed = 0; // -1 when the last run ended with a message (the data is demo data)
    QString Message; // message of the stage that stopped
    QString LastMessage; // the message that made the last run fail
    int32_t DataSetCount = 0;
    int32_t ArgLen = 0;
    int16_t ChartType = 0;
    int32_t MaxVal = 0;
    QString OtherName;
    std::vector<ChartDataSet> DataSets; // 0 .. DataSetCount (the last entry is spare)
    std::vector<QString> Args; // argument keys in the order met; room for 501 at first
    QHash<QString, int32_t> ArgIndex; // the index in Args of each key met
    int32_t ArgCount = 0;
    double MaxValue = 0;
    QString ValueSample;
    VarStore Vars;
    int16_t DateBased = 0;
    int16_t DateInterval = 0;
    int32_t IntervalCount = 0;
    std::vector<int32_t> Order; // argument indexes in drawing order
    int32_t PointCount = 0;
    std::vector<ChartDataSet> Series; // per data set, Values of the drawn points
    std::vector<QString> Labels; // label of each drawn point
    int16_t UserDates = 0; // -1 when drawn for the user's date window
    QString DateFrom; // the user's date window, short date texts
    QString DateTo;
    QString DateFormat;
    int16_t NoData = 0; // -1 when no interval lies in the user's date window
};

// Stages of the computation, as Stage counts them.
inline constexpr int16_t chartStageInitialised = 1;
inline constexpr int16_t chartStageLoaded = 2;
inline constexpr int16_t chartStageFiltered = 3;
inline constexpr int16_t chartStageExtracted = 4;
inline constexpr int16_t chartStageOrdered = 5;
inline constexpr int16_t chartStagePointsSelected = 6;
inline constexpr int16_t chartStageDemo = 10; // while demo points are filled

// Back to the start: no chart computed anywhere, the chart clock the system's.
void cdResetChartState();

// -1 when "cd_date" is 1 and "cd_type" is neither 1 nor 4, else 0.
int16_t cdIsDateChart(const QString& chartParams);

} // namespace korva
