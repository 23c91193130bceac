// The folder the main window shows.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

extern bool& gCurFolderNoRecords;   // the folder is shown without records
extern int32_t& gCurFolderRecCount; // records of the current folder
extern std::vector<int32_t>& gCurFolderRecs; // their ids in folder order; entries 0..count-1 in use

} // namespace korva
