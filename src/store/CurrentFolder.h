// The folder the main window shows.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

extern bool& gCurFolderNoRecords;   // the folder is shown without records
extern int32_t& gCurFolderRecCount; // records of the current folder

} // namespace korva
