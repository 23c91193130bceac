// The records selected in the main window's record grid.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

// The record ids of the selected data rows of the main record grid, in row order (group rows
// hold no record); the grid keeps it up to date.
extern std::vector<int32_t> gMainGridSelection;

// The selected record ids; with accessibleOnly only those the user may read.
void tsGetSelectedRecordIds(std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly);

} // namespace korva
