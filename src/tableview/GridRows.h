// Record rows of a record grid: filling the rows in view from their records, the text of one
// cell, finding, adding, removing and selecting a record's row.
//
// A record row starts with three hidden cells: cell 0 (column "-1") the record id, cell 1
// (column "-100") the loaded flag, cell 2 (column "-200") the dependency text; the style's
// columns follow, keyed by field id. A row is filled once, when it comes into view.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

struct RecordData;

// The loaded flag of a record row (cell 1).
enum class RowLoad : int16_t { NotLoaded = 0, Loaded = 1, Unavailable = 2 };

// Fills the rows now in view that were not filled yet; with refresh the grid is redrawn after.
void tsFillVisibleRows(grid::Grid& grid, bool refresh);
// Fills the not yet loaded record row at the position from its record, or hides it when the
// record is missing, may not be read or fails the record picker's filter.
void tsLoadRow(grid::Grid& grid, int position);
// The row at the position becomes unavailable: it takes no room and is never filled.
void tsMarkRowUnavailable(grid::Grid& grid, int position);
// The same for the record's row, when the grid has one.
void tsMarkRecordRowUnavailable(grid::Grid& grid, int32_t recordId);
// Loads the record's row again from the record as it is now: filled when it may be read, hidden
// when not. False when the grid has no row for the record.
bool tsRedrawRecordRow(grid::Grid& grid, int32_t recordId);
// Fills the row's style cells (row number) from the record, notes the fields they read as the
// row's dependency text, and marks it loaded.
void tsFillRowCells(grid::Grid& grid, int row, const RecordData& record);
// Fills one cell (row number, column number) from the record and colours it by its rules.
void tsFillCell(grid::Grid& grid, const RecordData& record, int row, int column);
// The row number of the record's row; 0 when the grid has none.
int tsFindRecordRow(const grid::Grid& grid, int32_t recordId);
// Shows the header row only while the grid has rows, when its style asks for that.
void tsApplyHeaderHide(grid::Grid& grid);
// Appends a not yet filled row for the record; answers its row number.
int tsAddRecordRow(grid::Grid& grid, int32_t recordId);
// Removes the record's row; true when one was removed.
bool tsRemoveRecordRow(grid::Grid& grid, int32_t recordId);
// Makes the record's row the grid's current row when it has one.
void tsSelectRecordRow(grid::Grid& grid, int32_t recordId);
// Whether the grid has a column with the key.
bool tsGridHasColumn(const grid::Grid& grid, const QString& key);
// Whether the grid has a row with that row number.
bool tsRowExists(const grid::Grid& grid, int row);

// The grid fills its record rows as it is about to draw them, whoever scrolled or resized it.
// Called for every record grid when its style is applied; connecting twice changes nothing.
void tsFillRowsAsShown(grid::Grid& grid);

} // namespace korva
