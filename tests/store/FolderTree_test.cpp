// The main window's folder tree: built lazily, expanded, kept in step with new and moved
// folders, and drawn.
#include "MovesFixture.h"

#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/CurrentFolderDelete.h"
#include "store/Database.h"
#include "store/FolderMoves.h"
#include "store/FolderRecordList.h"
#include "store/NewFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

// Stock holds Shelves, which holds Shelf A and Shelf B, while Orders has no sub-folders. The tree
// control belongs to the main form and is shared by the tests, so it is emptied both before and
// after each one.
class FolderTree : public MovesFixture {
protected:
    void SetUp() override
    {
        MovesFixture::SetUp();
        tree = MainForm::load().MainList;
        tree->Clear();
        stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        shelves = addFolder(stock, QStringLiteral("Shelves"));
        shelfA = addFolder(shelves, QStringLiteral("Shelf A"));
        shelfB = addFolder(shelves, QStringLiteral("Shelf B"));
        orders = addFolder(mainFolderId, QStringLiteral("Orders"));
    }
    void TearDown() override
    {
        tree->Clear();
        MovesFixture::TearDown();
    }

    // The tree as text: one line per node, indented by depth.
    QString outline() const
    {
        QStringList lines;
        // A std::function is used because the lambda calls itself; it captures its own name by
        // reference, which a lambda held in an auto variable could not do in its initializer.
        const std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* node, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + node->text(0);
            for (int i = 0; i < node->childCount(); ++i)
                add(node->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            add(tree->topLevelItem(i), 0);
        return lines.join(QLatin1Char('\n'));
    }

    ui::TreeView* tree = nullptr;
    int32_t stock = 0, shelves = 0, shelfA = 0, shelfB = 0, orders = 0;
};

TEST_F(FolderTree, BuildingAddsTheTopLevelWithAPlaceholderWhereSubFoldersWait)
{
    lstUpdateList();
    // The main folder has no node of its own: its sub-folders are the top level. Stock gets one
    // child named Content in place of Shelves, while Orders has nothing to open and so gets none.
    EXPECT_EQ(outline(), QStringLiteral("Recycle Bin\nStock\n  Content\nOrders"));
    EXPECT_EQ(storedFolder(mainFolderId).Name, QStringLiteral("Root"));
    EXPECT_TRUE(qeTreeHasNode(placeholderNodeKey(stock)));
    // A folder whose parent was not expanded gets no node until it is.
    EXPECT_FALSE(lstAddRoot(shelves, false));
    // Opening the node in the tree replaces the placeholder.
    tree->expandItem(tree->Node(folderNodeKey(stock)));
    // Only one level is filled in. Shelves is now a real node, but it gets a placeholder in turn,
    // since its own sub-folders have not been asked for.
    EXPECT_EQ(outline(), QStringLiteral("Recycle Bin\nStock\n  Shelves\n    Content\nOrders"));
    lstClearList();
    EXPECT_EQ(tree->NodeCount(), 0);
}

TEST_F(FolderTree, ShowingADeepFolderExpandsItsAncestorsAmongTheirSiblings)
{
    const int32_t before = addFolder(stock, QStringLiteral("Before"));
    // Before was added after Shelves, so the list is swapped to put it first. The tree then has to
    // follow the parent's list and not the order in which the folders were made.
    changeFolder(stock, [&](FolderInfo& folder) { std::swap(folder.SubFolderIds[0], folder.SubFolderIds[1]); });
    lstUpdateList();
    // Showing Shelf B opens Stock and then Shelves. Each opened level gets all its folders, so
    // Before and Shelf A appear although only Shelf B was asked for.
    ASSERT_TRUE(qeTreeShowFolder(shelfB));
    EXPECT_EQ(outline(),
        QStringLiteral("Recycle Bin\nStock\n  Before\n  Shelves\n    Shelf A\n    Shelf B\nOrders"));
    // Asking again for a folder that already has its node succeeds.
    EXPECT_TRUE(qeTreeShowFolder(shelfB));
    // Removing a node takes the nodes below it along, so Shelf A is gone as well. A second removal
    // finds no node and answers false.
    EXPECT_TRUE(qeTreeRemoveFolder(shelves));
    EXPECT_FALSE(qeTreeHasNode(folderNodeKey(shelfA)));
    EXPECT_FALSE(qeTreeRemoveFolder(shelves));
    (void)before;
}

TEST_F(FolderTree, NewAndMovedFoldersTakeTheirPlaceInTheTree)
{
    lstUpdateList();
    QString name = QStringLiteral("Returns");
    const int32_t returns = qeNewFolder(mainFolderId, admin, 0, name, true, QStringLiteral("<ico>root"));
    ASSERT_GT(returns, 0);
    // The tree is not rebuilt here: making the folder adds the node by itself, at the end like its
    // entry in the list.
    EXPECT_EQ(outline(), QStringLiteral("Recycle Bin\nStock\n  Content\nOrders\nReturns"));
    // Placed first among the main folder's sub-folders: before the sibling that follows it.
    ASSERT_TRUE(qeMoveFolder(returns, mainFolderId, 0, admin));
    // The recycle bin held place 0 in the main folder's list, so Returns goes before it.
    EXPECT_EQ(outline(), QStringLiteral("Returns\nRecycle Bin\nStock\n  Content\nOrders"));
    // Into a folder that was never expanded: its ancestors open on the way.
    ASSERT_TRUE(qeMoveFolder(orders, shelves, -1, admin));
    EXPECT_EQ(outline(), QStringLiteral(
        "Returns\nRecycle Bin\nStock\n  Shelves\n    Shelf A\n    Shelf B\n    Orders"));
    ASSERT_TRUE(qeMoveFolder(shelves, recycleBin, -1, admin));
    // Shelves arrives in the bin as a closed node with a fresh placeholder, although it was open
    // before the move. Stock has lost its only sub-folder and keeps no placeholder.
    EXPECT_EQ(outline(), QStringLiteral("Returns\nRecycle Bin\n  Shelves\n    Content\nStock"));
}

TEST_F(FolderTree, HiddenAndUnreadableFoldersGetNoNodeAndEmptyIconsAreFilledIn)
{
    const int32_t hidden = addFolder(mainFolderId, QStringLiteral("Hidden"), params({{"root_hide_sdk", "1"}}));
    const int32_t closed = addFolder(mainFolderId, QStringLiteral("Closed"), params({{"!c", "1"}}));
    const int32_t inside = addFolder(closed, QStringLiteral("Inside"));
    // An empty icon key is set in the store, to be filled in while the tree is built.
    changeFolder(orders, [](FolderInfo& folder) { folder.IconKey.clear(); });
    loginAs(ann);
    lstUpdateList();
    EXPECT_FALSE(qeTreeHasNode(folderNodeKey(hidden)));
    EXPECT_TRUE(qeTreeHasNode(folderNodeKey(closed)));
    // Closed itself has a node, but for ann the way down to the folder inside it is barred, so
    // showing that one fails.
    EXPECT_FALSE(qeTreeShowFolder(inside));
    // The filled-in key is found in the stored folder and not just in the node, so building the
    // tree can write to the database.
    EXPECT_EQ(storedFolder(orders).IconKey, QStringLiteral("xxxxxx"));
}

TEST_F(FolderTree, DeletingTheShownFolderShowsTheFolderSelectedInTheTree)
{
    lstUpdateList();
    neLoadRoot(orders, gDatabase.curFolder, true);
    // The selection is put on a folder other than the current one. Orders lies directly under the
    // main folder, so ending on Stock below shows that the selection decides and not the parent.
    tree->setSelectedItem(tree->Node(folderNodeKey(stock)));
    EXPECT_TRUE(qeDeleteCurrentFolder());
    // This deletion removes the folder itself, unlike a move into the recycle bin, after which it
    // would still be a folder.
    EXPECT_FALSE(neIsFolder(orders));
    EXPECT_FALSE(qeTreeHasNode(folderNodeKey(orders)));
    EXPECT_EQ(gDatabase.curFolder.Id, stock);
}

TEST_F(FolderTree, ASmallTreeIsDrawn)
{
    lstUpdateList();
    qeTreeShowFolder(shelfB);
    MainForm& form = MainForm::load();
    tree->expandAll();
    tree->setSelectedItem(tree->Node(folderNodeKey(shelfA)));
    form.resize(420, 300);
    form.show();
    const QString shot = ui::testing::screenshot(tree, QStringLiteral(KORVA_SCREENSHOT_DIR "/folder-tree.png"));
    // Only the existence of the picture is checked; how the tree looks is left to whoever opens
    // the file.
    EXPECT_TRUE(QFileInfo::exists(shot));
    // The form is hidden because it stays loaded after the test and is used again by the next one.
    form.hide();
}

} // namespace
