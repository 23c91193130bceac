// Moving the records selected in the main window's record grid.
#pragma once

#include <cstdint>

namespace korva {

// Moves the grid's selected records that the user may read from the shown folder into the
// target folder (chosen by the user when the id names no folder or the main folder). False
// when the target is the shown folder or the move is refused.
[[nodiscard]] bool qeMoveSelectedRecords(int32_t targetId);

} // namespace korva
