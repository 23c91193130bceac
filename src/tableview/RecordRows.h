// The record rows of the main window's record grid, by position.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

// The record id of each data row of the main grid, top to bottom.
extern std::vector<int32_t> gMainGridRows;

int32_t mainGridRowCount();
// The record id at the row; 0 when there is no such row.
int32_t tsRecordIdAtRow(int32_t row);
// The row showing the record; -1 when none does.
int32_t rowShowingRecord(int32_t recordId);
// Removes the record's row; true when it had one.
bool tsRemoveRecordRow(int32_t recordId);
// Appends a row for the record.
void tsAppendRecordRow(int32_t recordId);
// The grid's rows become the first count records of the list, in its order.
void tsSetRecordRowsPlain(const std::vector<int32_t>& ids, int32_t count, bool loadVisible);

} // namespace korva
