// Redrawing a folder's node in the main window's folder tree after its name or icon changed.
#pragma once

namespace korva {

struct FolderInfo;

// Redraws the information bar when it is the shown folder; sets the folder's node to the folder's
// name and icon and brings the shown folder's counts up to date, when the folder has a node.
void pvRefreshFolderNode(const FolderInfo& folder);

} // namespace korva
