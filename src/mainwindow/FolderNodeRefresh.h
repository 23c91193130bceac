// Redrawing a folder's node in the main window's folder tree after its name or icon changed.
#pragma once

namespace korva {

struct FolderInfo;

// Sets the folder's node to the folder's name and icon; nothing when it has no node.
void pvRefreshFolderNode(const FolderInfo& folder);

} // namespace korva
