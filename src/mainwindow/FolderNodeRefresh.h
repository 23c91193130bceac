// Redrawing a folder's node in the main window's folder tree after its name or icon, or the
// order of its sub-folders, changed.
#pragma once

namespace korva {

struct FolderInfo;

// Redraws the information bar when it is the shown folder; sets the folder's node to the folder's
// name and icon and brings the shown folder's counts up to date, when the folder has a node.
void pvRefreshFolderNode(const FolderInfo& folder);
// The shown folder's sub-folder nodes are made again in the folder's order, when its node shows
// them (not while it holds only the placeholder of unread sub-folders).
void pvAddSubFolderNodesAgain();

} // namespace korva
