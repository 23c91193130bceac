// Computing a chart's points from the records of its data sets, in six stages that can be rerun
// from any stage: initialise, load records, filter, extract values, order arguments, select
// points. A run that stops with a message fills demo data instead.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ChartData;
struct RecordData;
struct VarStore;

// Runs every stage above keepUpTo (0 recomputes everything, 6 nothing) or above data.Stage.
void cdComputeChartData(const QString& chartParams, ChartData& data, VarStore& vars, const RecordData& context,
    int16_t keepUpTo);

void cdInitChartData(const QString& chartParams, ChartData& data, const VarStore& vars);
void cdLoadRecords(const QString& chartParams, ChartData& data, const RecordData& context);
void cdFilterRecords(const QString& chartParams, ChartData& data, const RecordData& context);
void cdExtractValues(const QString& chartParams, ChartData& data);
void cdOrderArguments(const QString& chartParams, ChartData& data);
void cdSelectPoints(const QString& chartParams, ChartData& data);
void cdPrepareValues(const QString& chartParams, ChartData& data);
void cdAddValue(ChartData& data, int32_t dataSet, const QString& argument, double value);
void cdFillDemoData(const QString& chartParams, ChartData& data);

} // namespace korva
