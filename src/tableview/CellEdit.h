// An edit typed into the cells of a record grid's row, saved when the edit ends.
#pragma once

#include "store/RecordData.h"

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

// The record whose row is being edited in a grid's cells, and that grid; no edit is pending
// while the record's Id is 0 or below.
extern RecordData gCellEditRecord;
extern grid::Grid* gEditGrid;
// The record whose row the next row change of a record grid selects again (a save check put
// the focus on one of its fields); 0 for none.
extern int32_t gPendingRowSelect;

// Ends a pending in-cell edit: the record is checked and saved. False when it was not saved.
bool tsCommitCellEdit();

} // namespace korva
