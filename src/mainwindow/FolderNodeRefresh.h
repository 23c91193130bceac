// Redrawing a folder's node in the main window's folder tree after its name or icon changed.
#pragma once

namespace korva {

struct FolderInfo;

// Sets the folder's node to the folder's name and icon, redraws the information bar when it is
// the shown folder and brings the shown folder's counts up to date; nothing when it has no node.
void pvRefreshFolderNode(const FolderInfo& folder);

} // namespace korva
