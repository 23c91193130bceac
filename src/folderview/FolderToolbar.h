// The folder toolbar a folder shows: its own or one inherited from its ancestors.
#pragma once

#include <cstdint>

namespace korva {

struct FolderInfo;
struct ToolbarDef;

// The id of the folder whose toolbar applies to the folder (0: none) with that toolbar in bar;
// bar is untouched when none applies. "root_toolbar_show" 1 is the folder's own "root_toolbar",
// 2 the one its parent shows.
int32_t frFolderToolbar(FolderInfo& folder, ToolbarDef& bar);

} // namespace korva
