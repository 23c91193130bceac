// Stages 5 and 6 of the chart pipeline: the order of the arguments and the points drawn (the
// first arguments on their own and one collecting the rest, the most recent intervals, or the
// intervals inside the user's date window).
#pragma once

#include <QString>

namespace korva {

struct ChartData;

// Stage 5: Order from the arguments' texts, the order met or a data set's values.
void cdOrderArguments(const QString& chartParams, ChartData& data);
// Stage 6: Labels and each data set's point values in Series.
void cdSelectPoints(const QString& chartParams, ChartData& data);

} // namespace korva
