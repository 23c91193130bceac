// The main window's record list and folder display kept in step with folder changes.
#pragma once

#include <cstdint>

namespace korva {

struct FolderInfo;

// Adds the record's row to the main record grid.
void lstAddRec(int32_t& recordId);
// Refreshes the folder's display after its records or sub-folders changed.
void qeRootChanged(const FolderInfo& folder);

} // namespace korva
