// Redrawing the rows of a record grid that show a record whose values changed in memory.
#pragma once

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

struct RecordData;

// Redraws the cells of the field (every cell for field -1) in each row of the grid that lists the
// record, from the record as given; true when the grid has a row for it.
bool tsRefreshRecordRow(grid::Grid& grid, const RecordData& record, int32_t fieldId);

// Redraws the cells of every row that shows data of the record through a relation.
void tsRefreshLinkedRows(grid::Grid& grid, int32_t recordId);

} // namespace korva
