// The rows of the main window's record grid, for the code that works on the shown folder without
// holding the grid: each forwards to the grid routines on the main window's MainGrid, and does
// nothing without a main window.
#pragma once

#include <cstdint>

namespace korva {

struct RecordData;

// Appends a not yet filled row for the record.
void tsAddRecordRow(int32_t recordId);
// The row number of the record's row, 0 when it has none.
int32_t tsFindRecordRow(int32_t recordId);
// Makes the record's row the grid's current row when it has one.
void tsSelectRecordRow(int32_t recordId);
// Redraws the record's row (field -1: the whole row).
void tsRefreshRecordRow(const RecordData& record, int32_t fieldId);
// Selects the rows from the first to the last row number, and those between, as one range.
void tsSelectRowRange(int32_t firstRow, int32_t lastRow);
// Fills the rows now in view that were not filled yet; with refresh the grid is redrawn after.
void tsFillVisibleRows(bool refresh);
// Switches the grid's redrawing off and on.
void tsSetRedraw(bool on);

} // namespace korva
