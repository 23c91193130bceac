// Showing a folder in the main window.
#pragma once

#include <cstdint>

namespace korva {

// The shown folder has a folder toolbar (button bar 1) over its information bar.
extern bool gFolderHasToolbar;
// The shown folder's layout has no record form area.
extern bool gNoMainFormArea;

// Shows the folder with the record (0: the one shown last there; noRecord: none), loading it
// afresh with its records and access.
void frSetRoot(int32_t folderId, int32_t recordId, bool noRecord);

} // namespace korva
