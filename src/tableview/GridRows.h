// Record rows of a record grid: filling the rows in view from their records, the text of one
// cell, redrawing, finding and checking rows.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

namespace grid {
class Grid;
}

struct RecordData;

// Fills the rows now in view that were not filled yet; with refresh the grid is redrawn after.
void tsFillVisibleRows(grid::Grid& grid, bool refresh);
// Fills the row's style cells (row number) from the record and marks it loaded.
void tsFillRowCells(grid::Grid& grid, int row, const RecordData& record);
// Fills one cell (row number, column number) from the record.
void tsFillCell(grid::Grid& grid, const RecordData& record, int row, int column);
// The row number of the record's row; 0 when the grid has none.
int tsFindRecordRow(const grid::Grid& grid, int32_t recordId);
// The record's row becomes unavailable: hidden and never filled.
void tsMarkRecordRowUnavailable(grid::Grid& grid, int32_t recordId);
// Shows the header row only while the grid has rows, when its style asks for that.
void tsApplyHeaderHide(grid::Grid& grid);
// Appends a not yet filled row for the record; answers its row number.
int tsAddRecordRow(grid::Grid& grid, int32_t recordId);
// Removes the record's row; true when one was removed.
bool tsRemoveRecordRow(grid::Grid& grid, int32_t recordId);
// Makes the record's row the grid's current row when it has one.
void tsSelectRecordRow(grid::Grid& grid, int32_t recordId);
// Loads the record of the row (row number) and fills its cells. A record the user may not read,
// or one that fails the picker's rule filter, hides its row. A row of another kind is left alone.
void tsLoadGridRow(grid::Grid& grid, int row);
// Whether the grid has a column with the key.
bool tsGridHasColumn(const grid::Grid& grid, const QString& key);
// Whether the grid has a row with that row number.
bool tsRowExists(const grid::Grid& grid, int row);

} // namespace korva
