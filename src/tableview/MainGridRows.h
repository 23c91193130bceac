// Rows of the main window's record grid.
#pragma once

#include <cstdint>

namespace korva {

// Appends an empty row for the record.
void tsAddRecordRow(int32_t recordId);
// The record's row, 0 when it has none.
int32_t tsFindRecordRow(int32_t recordId);
// Selects the rows from first to last as one range.
void tsSelectRowRange(int32_t firstRow, int32_t lastRow);
// Fills the cells of the rows now visible; with refresh also those filled before.
void tsFillVisibleRows(bool refresh);
// Switches the grid's redrawing off and on.
void tsSetRedraw(bool on);

} // namespace korva
