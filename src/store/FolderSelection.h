// What the main window shows after a change of its folder or records: the folder selected in
// the tree and the nearest readable record.
#pragma once

#include <cstdint>

namespace korva {

// Shows the folder whose node is selected in the folder tree.
void qeShowTreeSelection();

// Shows the record of the grid row when the user may read it, else the nearest readable one
// above it, else below it; with none, the shown folder without a record.
void qeSelectNearestRecord(int32_t row);

} // namespace korva
