// Moving from record to record in the main window: first, previous, next, last, through the shown
// folder's records or through the rows of the large result area.
#pragma once

#include <cstdint>

namespace korva {

namespace grid {
class Grid;
}

enum class RecordStep : int16_t { First = 0, Previous = 1, Next = 2, Last = 3 };

// The place in a list of count records to go to from place; -1 at an end the step cannot pass
// (the caller beeps) or for an empty list.
int32_t folderStepTarget(RecordStep step, int32_t place, int32_t count);

// Shows the folder's record the step leads to, in the folder's stored order; beeps at the ends.
void stepFolderRecords(RecordStep step);
// Moves the result grid's current row by the step over group headers and footers and shows the
// record of the data row it lands on; beeps at the ends.
void stepResultRows(grid::Grid& grid, RecordStep step);

} // namespace korva
