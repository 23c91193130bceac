// An edit typed into the cells of a record grid's row, saved when the edit ends.
#pragma once

#include "store/RecordData.h"

#include <cstdint>

class QWidget;

namespace korva {

namespace grid {
class Grid;
}

// The record whose row is being edited in a grid's cells, and that grid; no edit is pending
// while the record's Id is 0 or below.
extern RecordData gGridEditRecord;
extern grid::Grid* gEditGrid;
// The record whose row the next row change of a record grid selects again (a save check put
// the focus on one of its fields); 0 for none.
extern int32_t gPendingRowSelect;

// Before the grid opens its editor on the cell (row number, column number; startValue the code
// of the typed character, 0 otherwise): cancel refuses the edit.
void tsGridBeforeCellEdit(grid::Grid& grid, int row, int column, int16_t startValue, bool& cancel);
// After the grid's editor closed on the cell: the typed value goes into the record.
void tsGridAfterCellEdit(QWidget* window, grid::Grid& grid, int row, int column);
// Ends a pending in-cell edit: the record is checked and saved. False when it was refused (it
// stays pending).
bool tsCommitGridEdit();
// Selects the record's row, moves to the field's column and opens the editor there again.
void tsReturnToCellEdit(grid::Grid& grid, int32_t recordId, int32_t fieldId);

} // namespace korva
