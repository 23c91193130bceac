// Stage 4 of the chart pipeline: each counted record adds its value to its argument, in one
// argument list all data sets share. Time-based charts group their date arguments into
// intervals whose keys begin with an 8-character sort prefix.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ChartData;

// Stage 4: arguments and values of the selected records; the message tells when no argument
// was met.
void cdExtractValues(const QString& chartParams, ChartData& data);
// Empties the arguments and values and reads the chart type, date interval and date format.
void cdPrepareValues(const QString& chartParams, ChartData& data);
// Adds the value to the argument of the data set as its operation says; a time-based chart
// drops an argument that is no date.
void cdAddValue(ChartData& data, int32_t dataSet, const QString& argument, double value);

} // namespace korva
