// Record rows of a record grid: filling the rows in view from their records, the text of one
// cell, redrawing, finding and checking rows.
#pragma once

#include <QString>

#include <cstdint>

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
// Whether the grid has a column with the key.
bool tsGridHasColumn(const grid::Grid& grid, const QString& key);
// Whether the grid has a row with that row number.
bool tsRowExists(const grid::Grid& grid, int row);

} // namespace korva
