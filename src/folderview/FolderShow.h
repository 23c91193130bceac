// Showing a folder in the main window.
#pragma once

#include <cstdint>

namespace korva {

// Shows the folder with the record (0: the one shown last there; noRecord: none), loading it
// afresh with its records and access.
void frSetRoot(int32_t folderId, int32_t recordId, bool noRecord);

} // namespace korva
