// Redrawing the rows of a record grid that show a record whose values changed in memory.
#pragma once

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

struct RecordData;

// Redraws, in the record's row, the cells of the field and of the title column when the field
// is the form's main field, and the cells whose dependency text names the field; field -1
// fills the whole row again. False when the grid has no row for the record.
bool tsRefreshRecordRow(grid::Grid& grid, const RecordData& record, int32_t fieldId);

// Redraws, in every row whose dependency text names the record, the cells that show its data.
void tsRefreshLinkedRows(grid::Grid& grid, int32_t recordId);

} // namespace korva
