// Deleting folders for good with everything in them, and emptying the recycle bin.
#pragma once

#include <cstdint>

namespace korva {

// Deletes the folder, its sub-folders (depth first) and all their records; needs the logged-in
// user's full rights on each folder and record. The recycle bin only loses its contents (false).
// A sub-folder that cannot be deleted stops the deletion there with a message; the sub-folders
// deleted before it stay deleted. True when the folder was deleted.
[[nodiscard]] bool qeDeleteFolder(int32_t& folderId);

// Asks, then deletes everything in the recycle bin when it is the shown folder. Only for an
// administrator of a database used alone.
void qeEmptyRecycleBin();

} // namespace korva
