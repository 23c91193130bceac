// Computing a chart's points from the records of its data sets, in six stages that can be rerun
// from any stage: initialise, load records, filter, extract values, order arguments, select
// points. A run that stops with a message fills demo data instead.
//
// Stages 2 to 6 change nothing when the data carries a message on entry (stage 1 clears it); a
// stage that cannot run sets the message and returns.
#pragma once

#include "chart/ChartDemo.h"
#include "chart/ChartPoints.h"
#include "chart/ChartValues.h"

#include <QString>

#include <cstdint>

namespace korva {

struct ChartData;
struct RecordData;
struct VarStore;

// Runs every stage above keepUpTo (0 recomputes everything, 6 nothing) or above data.Stage; a
// failed run is never built upon. The context record is what record-set texts and filters call
// the current record. When a stage stops with a message the data becomes demo data, Failed -1
// and LastMessage the message.
void cdComputeChartData(
    const QString& chartParams, ChartData& data, VarStore& vars, const RecordData& context, int16_t keepUpTo);

// Stage 1: the data-set count, empty data sets, a copy of the variables, no message; an empty
// date window becomes the last 30 days.
void cdInitChartData(const QString& chartParams, ChartData& data, const VarStore& vars);
// Stage 2: the records of each data set's source, loaded once for consecutive data sets of one
// source.
void cdLoadRecords(const QString& chartParams, ChartData& data, const RecordData& context);
// Stage 3: the records that count for each data set (its form, and its filter when the filter
// holds two rules or more).
void cdFilterRecords(const QString& chartParams, ChartData& data, const RecordData& context);

} // namespace korva
