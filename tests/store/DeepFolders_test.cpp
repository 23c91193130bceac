// The walks over the open database's folder tree, on a chain of folders nested far deeper than
// a call stack holds and on stored links that loop: each walk ends, and does its work.
// Covered: the structure export's folder list, showing a folder in the main window's tree, the
// folder levels worked out again, deleting a folder with everything below it, emptying the
// database, and showing a folder through its unreadable ancestors. A new walk is one more step
// in each test.
#include "MovesFixture.h"

#include "dbprops/StructureExport.h"
#include "dialogs/EmptyDatabase.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderDelete.h"
#include "store/FolderElement.h"
#include "store/FolderRecordList.h"
#include "common/IntMap.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

class DeepFolders : public MovesFixture {
protected:
    void SetUp() override
    {
        MovesFixture::SetUp();
        tree = MainForm::load().MainList;
        tree->Clear();
    }
    void TearDown() override
    {
        lstClearList();
        MovesFixture::TearDown();
    }

    // A chain of folders, each the only sub-folder of the one before, stored in one batch;
    // answers their ids from the top down.
    static std::vector<int32_t> chain(int32_t parentId, int levels)
    {
        std::vector<int32_t> ids;
        ids.reserve(size_t(levels));
        engine::Batch batch;
        for (int i = 0; i < levels; ++i)
            ids.push_back(addFolder(ids.empty() ? parentId : ids.back(), QStringLiteral("Level %1").arg(i)));
        EXPECT_TRUE(batch.commit());
        return ids;
    }

    ui::TreeView* tree = nullptr;
};

// About 3,500 levels overflowed the stack of a walk that called itself for each sub-folder.
constexpr int deepLevels = 20000;

TEST_F(DeepFolders, EveryWalkEndsOnAChainDeeperThanTheCallStackHolds)
{
    const std::vector<int32_t> ids = chain(mainFolderId, deepLevels);

    QString text;
    StructAddSubFolders(ids.front(), text);
    EXPECT_EQ(text.count(QStringLiteral("<ul>")), deepLevels);
    EXPECT_TRUE(text.endsWith(QStringLiteral("Level %1<ul></ul>").arg(deepLevels - 1)
        + QString(QStringLiteral("</ul>")).repeated(deepLevels - 1)));

    // Each walk's writes (a folder shown in the tree for the first time is given its icon key,
    // each folder deleted is a batch of its own) go to the file at once, so the test stays quick.
    {
        engine::Batch batch;
        lstUpdateList();
        ASSERT_TRUE(qeTreeShowFolder(ids.back()));
        EXPECT_NE(tree->Node(folderNodeKey(ids.back())), nullptr);
        lstClearList();
        ASSERT_TRUE(batch.commit());
    }

    // Every level noted differs from the one worked out again: the walk goes all the way down.
    for (const int32_t id : ids)
        txIntMapSet(gDatabase.rootAccessMap, id, accessNone);
    qeRefreshRootAccess(ids.front());
    EXPECT_EQ(txIntMapGet(gDatabase.rootAccessMap, ids.back(), false), accessFull);

    {
        engine::Batch batch;
        int32_t top = ids.front();
        ASSERT_TRUE(qeDeleteFolder(top));
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_FALSE(neIsFolder(ids.back()));
    EXPECT_EQ(subFolderIds(mainFolderId), std::vector<int32_t>{recycleBin});

    const std::vector<int32_t> again = chain(mainFolderId, deepLevels);
    emptyDatabase();
    EXPECT_FALSE(neIsFolder(again.front()));
    EXPECT_FALSE(neIsFolder(again.back()));
}

// A damaged file whose stored parent links loop: a folder of the loop is never reached from the
// main folder, and no walk up its parents ends at one.
TEST_F(DeepFolders, WalksUpAParentChainThatLoopsEnd)
{
    const int32_t stock = addFolder(mainFolderId, QStringLiteral("Stock"));
    const int32_t shelves = addFolder(stock, QStringLiteral("Shelves"));
    const int32_t shelfA = addFolder(shelves, QStringLiteral("Shelf A"));
    changeFolder(stock, [&](FolderInfo& folder) { folder.ParentId = shelfA; });

    lstUpdateList();
    EXPECT_FALSE(qeTreeShowFolder(shelfA));

    // None of the loop has levels of its own: Ann may read none of them, and a folder shown is
    // shown through its unreadable ancestors, up to where the loop comes back.
    gCurUser = ann;
    txIntMapClear(gDatabase.rootAccessMap);
    ASSERT_EQ(qeFolderAccess(shelfA, -1, accessNone), accessNone);
    frSetRoot(stock, 0, false);
    EXPECT_EQ(gDatabase.curFolder.Id, shelves);
}

} // namespace
