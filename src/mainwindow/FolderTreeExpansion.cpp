#include "mainwindow/FolderTreeExpansion.h"

#include "dialogs/SmallServices.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/TreeView.h"
#include "store/DbHead.h"

#include <QSet>
#include <QStringList>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace korva {

namespace {

constexpr int16_t maxRemembered = 32;
constexpr int restorePasses = 10;

ui::TreeView* folderTreeOfMainWindow()
{
    MainForm* form = MainForm::loaded();
    return form ? form->MainList : nullptr;
}

} // namespace

void rememberTreeExpandedFolders(int16_t& count, std::array<int32_t, 33>& ids)
{
    const ui::TreeView* tree = folderTreeOfMainWindow();
    // Without a tree (a database saved with no main window) the list stays as it was.
    if (!tree) {
        count = std::clamp<int16_t>(count, 0, maxRemembered);
        return;
    }
    count = 0;
    for (QTreeWidgetItemIterator it(const_cast<ui::TreeView*>(tree)); *it && count < maxRemembered; ++it) {
        if ((*it)->isExpanded())
            ids[size_t(count++)] = suKeyNumber(ui::TreeView::NodeKey(*it));
    }
}

void restoreTreeExpandedFolders()
{
    ui::TreeView* tree = folderTreeOfMainWindow();
    if (!tree)
        return;
    const int16_t count = std::clamp<int16_t>(gDbHead.ExpandedFolderCount, 0, maxRemembered);
    QSet<QString> keys;
    for (int16_t i = 0; i < count; ++i)
        keys.insert(QStringLiteral("root") + QString::number(gDbHead.ExpandedFolderIds[size_t(i)]));
    // Expanding a node makes its sub-folders' nodes, which a later pass can expand in turn.
    for (int pass = 0; pass < restorePasses; ++pass) {
        // By key: an expansion may make or remove nodes.
        QStringList toExpand;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QString key = ui::TreeView::NodeKey(*it);
            if (!(*it)->isExpanded() && (*it)->childCount() > 0 && keys.contains(key))
                toExpand.append(key);
        }
        if (toExpand.isEmpty())
            return;
        for (const QString& key : toExpand) {
            if (QTreeWidgetItem* node = tree->Node(key))
                node->setExpanded(true);
        }
    }
}

} // namespace korva
