// The chart keys the settings window writes as a whole: the settings a new chart starts with,
// and adding and deleting a data set, which exist only as keys numbered from 0 with their count
// in "cd_ds_n".
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The most data sets a chart has. No legend tells more apart; a larger stored count is a damaged
// or foreign value and must not size the tables and lists built from it.
inline constexpr int32_t maxChartDataSets = 1000;

// The chart's count of data sets ("cd_ds_n"), within 0..maxChartDataSets.
int32_t cdDataSetCount(const QString& chartParams);

// A chart is new while its 3D level reads 0 and it has no "cd_ds_n": the settings window always
// writes that count, so a chart saved with 3D level 0 keeps its settings too.
bool cdIsNewChart(const QString& chartParams);

// Writes the settings of a new chart: one data set, 3D level 10, fonts, colours and formats.
void cdWriteNewChartDefaults(QString& chartParams);

// The colour (red + 256 * green + 65536 * blue) a data set added at that index gets.
int32_t cdNewDataSetColor(int32_t index);

// Adds a data set after the last one, with the source, record type, fields and aggregation of
// the data set `from`, a name and a colour of its own, and no filter or looks left over from a
// data set that was deleted at that index. Answers the new data set's index.
int32_t cdAddDataSet(QString& chartParams, int32_t from);

// Deletes the data set at the index: every key of the data sets after it moves one index down
// and the count drops. The only data set is never deleted (false).
bool cdDeleteDataSet(QString& chartParams, int32_t index);

} // namespace korva
