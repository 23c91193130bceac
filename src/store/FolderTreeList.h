// Keeping the main window's display of the shown folder in step when records or sub-folders
// come and go.
#pragma once

#include <cstdint>

namespace korva {

struct FolderInfo;

// Adds the record's row to the main grid when the record lies in the shown folder and has no
// row yet; a record of another folder is only logged.
void lstAddRec(int32_t& recordId);

// Refreshes the record count and, for the shown record folder, shows the sub-folder pane when
// the folder holds no records or is shown without one.
void qeRootChanged(const FolderInfo& folder);

} // namespace korva
