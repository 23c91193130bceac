// The folder tree of the main window: one node per folder the user may see, keyed "root" and
// the folder id, made lazily. A folder with sub-folders that was not expanded yet holds one
// placeholder child keyed "subr" and the folder id. The main folder has no node: its
// sub-folders are the top level.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class TreeView;
} // namespace ui

// Empties the tree and adds the main folder's sub-folders (the main folder's name is stored
// as "Root"). Nothing happens while the main window is not loaded.
void lstUpdateList();
// Removes the nodes one by one from the last, with progress every 300 nodes.
void lstClearList();
// Adds the folder's node: appended (last among its siblings), or with inOrder placed before
// the sibling that follows it in its parent's list. No node for a hidden folder, or while the
// parent has no node or was not expanded. True when added.
bool lstAddRoot(int32_t folderId, bool inOrder);
// Replaces the folder's placeholder by its sub-folders' nodes.
void qeTreeExpandFolder(int32_t folderId);
// Makes sure the folder has a node, adding and expanding its ancestors first; false when the
// user may not read its parent or it gets no node.
bool qeTreeShowFolder(int32_t folderId);
// Removes the folder's node and those below it; false when it had none.
bool qeTreeRemoveFolder(int32_t folderId);

bool qeTreeNodeExists(const ui::TreeView& tree, const QString& key);
// The same for the main window's folder tree.
bool qeTreeHasNode(const QString& key);
// The key of the folder tree's selected node; "" when none is selected or the main window is not
// loaded.
QString selectedFolderNodeKey();

QString folderNodeKey(int32_t folderId);
QString placeholderNodeKey(int32_t folderId);

} // namespace korva
