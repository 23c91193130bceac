/*
 * Brings the main window's folder tree in line with changed folder data, either one node's text
 * and icon or the shown folder's whole set of sub-folder nodes. Both functions look the node up by
 * its key and leave the tree alone when the form or node is absent.
 */
#include "mainwindow/FolderNodeRefresh.h"

#include "folderview/FolderInfoBar.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FolderTreeList.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"

#include <QIcon>
#include <QPixmap>
#include <QTreeWidgetItem>

namespace korva {

void pvRefreshFolderNode(const FolderInfo& folder)
{
    // The shown folder's bar shows it also when the tree has no node for it (a hidden folder).
    if (folder.Id == gDatabase.curFolder.Id)
        frDrawFolderInfo();
    MainForm* form = MainForm::loaded();
    QTreeWidgetItem* node = form ? form->MainList->Node(folderNodeKey(folder.Id)) : nullptr;
    if (!node)
        return;
    node->setText(0, folder.Name);
    // Must come before menuImage, which looks the picture up by the same key.
    suEnsureMenuIcon(folder.IconKey);
    const QImage image = menuImage(folder.IconKey);
    node->setIcon(0, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    qeRootChanged(gDatabase.curFolder);
}

void pvAddSubFolderNodesAgain()
{
    MainForm* form = MainForm::loaded();
    QTreeWidgetItem* node = form ? form->MainList->Node(folderNodeKey(gDatabase.curFolder.Id)) : nullptr;
    // A node without children passes this test, so its sub-folders are still added.
    if (!node
        || (node->childCount() > 0
            && ui::TreeView::NodeKey(node->child(0)) == placeholderNodeKey(gDatabase.curFolder.Id)))
        return;
    // All old nodes go before any returns; ids 7, 3, 5 are then added in that order.
    for (int32_t i = 0; i < gDatabase.curFolder.SubFolderCount; ++i)
        qeTreeRemoveFolder(gDatabase.curFolder.SubFolderIds[size_t(i)]);
    for (int32_t i = 0; i < gDatabase.curFolder.SubFolderCount; ++i)
        lstAddRoot(gDatabase.curFolder.SubFolderIds[size_t(i)], false);
}

} // namespace korva
