/*
 * Finds the current folder's node in the main window's tree by its key and marks it there.
 */
#include "folderview/FolderNodeSelect.h"

#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/FolderInfo.h"

namespace korva {

void frSelectFolderNode()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    QTreeWidgetItem* node = form->MainList->Node(folderNodeKey(gDatabase.curFolder.Id));
    if (node)
        form->MainList->setSelectedItem(node);
    // Called for a null node too, which takes the highlight off the folder marked before.
    form->MainList->setDropHighlight(node);
}

} // namespace korva
