// A client brings the folders and records it holds in line with an action its server performed.
#include "ChangesFixture.h"

#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "net/DoneApply.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/FolderCache.h"
#include "store/FolderMoves.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"
#include "store/RecordMoves.h"
#include "store/RecordValues.h"
#include "support/QStringPrinting.h"
#include "tableview/RecordRows.h"

#include <QObject>
#include <QTreeWidgetItem>

#include <algorithm>

#include <vector>

namespace korva::testing {
namespace {

using Ids = std::vector<int32_t>;

// Four records lie in one folder and none in the target when the client connects. netApplyDone
// then gets the messages a server sends after it has added, cloned, moved or deleted something,
// and the tests compare the cached folders, the cached and open records, the grid and the folder
// tree. Some ids, such as 90 to 92, belong to no record made here; they serve where only lists of
// ids are compared.
class DoneApply : public ChangesFixture {
protected:
    void SetUp() override
    {
        ChangesFixture::SetUp();
        target = addFolder(mainFolderId, QStringLiteral("Target"));
        // The text of each record matches its index, so records[2] holds "r2" and can be
        // recognised after a move.
        for (int i = 0; i < 4; ++i)
            records.push_back(addListedRecordOfForm(folder, 1, {{5, QStringLiteral("r%1").arg(i)}}));
        connectAs(ann);
    }

    // Only the first RecordCount entries of RecordIds count. An uncached folder and a cached empty
    // one both give an empty list, so a test that must tell them apart asks folderCacheSlot
    // itself.
    static Ids cachedIds(int32_t folderId)
    {
        const int32_t slot = folderCacheSlot(folderId);
        if (slot < 0)
            return {};
        const FolderInfo& cached = gDatabase.folderCache[size_t(slot)];
        return {cached.RecordIds.begin(), cached.RecordIds.begin() + cached.RecordCount};
    }
    // The load is done for its side effect, a slot in the folder cache; the loaded copy is thrown
    // away.
    static void cache(int32_t folderId)
    {
        FolderInfo loaded;
        neLoadRoot(folderId, loaded, false);
    }
    // The main window lists the records as its grid's rows, in order.
    static void listInMainGrid(const Ids& ids)
    {
        MainForm::load();
        tsSetRecordRowsPlain(ids, int32_t(ids.size()), false);
    }

    int32_t target = 0;
    Ids records;
};

// If the messages made a cache entry, it would list just the ids they name and hide the folder's
// other records. Without a slot, the next load reads the whole folder from the database.
TEST_F(DoneApply, AFolderNeitherShownNorCachedIsLeftToBeReadAfresh)
{
    clearFolderCache();
    netApplyDone(message({QStringLiteral("new_record"), QString::number(folder), QStringLiteral("99")}));
    netApplyDone(message({QStringLiteral("move_recs"), QString::number(folder), QString::number(target), QString::number(records[0])}));
    EXPECT_EQ(folderCacheSlot(folder), -1);
    EXPECT_EQ(folderCacheSlot(target), -1);
}

TEST_F(DoneApply, NewAndClonedRecordsAreAppendedToTheCachedFolder)
{
    cache(target);
    netApplyDone(message({QStringLiteral("new_record"), QString::number(target), QStringLiteral("90")}));
    // clone_recs gives the number of new records and then their ids in one field, parted by a
    // space. They go behind the 90 already added, in the order given.
    netApplyDone(message({QStringLiteral("clone_recs"), QString::number(target), QStringLiteral("2"), QStringLiteral("91 92")}));
    EXPECT_EQ(cachedIds(target), Ids({90, 91, 92}));
}

// A move has to reach four places: the lists of both folders, the copy open in the pool and the
// copy in the record cache. Both copies also note the folder they came from.
TEST_F(DoneApply, MovedRecordsChangeFoldersAndTheirOpenAndCachedCopiesFollow)
{
    cache(folder);
    cache(target);
    RecordData open = storedRecord(records[1]);
    QObject holder;
    suRegisterOpenRecord(open, &holder);
    RecordData cachedCopy = storedRecord(records[2]); // now in the record cache
    // The old folder comes first, then the new one, then every moved id in a field of its own.
    netApplyDone(message({QStringLiteral("move_recs"), QString::number(folder), QString::number(target),
        QString::number(records[1]), QString::number(records[2])}));

    EXPECT_EQ(cachedIds(folder), Ids({records[0], records[3]}));
    EXPECT_EQ(cachedIds(target), Ids({records[1], records[2]}));
    EXPECT_EQ(qeRecFolderId(open), target);
    EXPECT_EQ(qeGetData(pooledRecord(open), fieldPreviousFolder), QString::number(folder));
    EXPECT_TRUE(suReleaseOpenRecord(open, false, true));
    RecordData moved;
    // The cached copy is corrected in its slot rather than dropped, and its other values, such as
    // "r2", stay.
    ASSERT_TRUE(cachedRecord(recordCacheSlot(records[2]), moved));
    EXPECT_EQ(moved.FolderId, target);
    EXPECT_EQ(qeGetData(moved, fieldPreviousFolder), QString::number(folder));
    EXPECT_EQ(qeGetData(moved, 5), QStringLiteral("r2"));
}

// The current record is at row index 1 of four. Once indexes 1 and 2 have left, the rows are
// records[0] and records[3], so index 1 now holds records[3] and that becomes current.
TEST_F(DoneApply, RecordsMovedAwayLeaveTheShownGridAndTheNearestRecordBecomesCurrent)
{
    // Loading into curFolder makes this the shown folder; the grid and the current record are then
    // set to match it.
    neLoadRoot(folder, gDatabase.curFolder, true);
    listInMainGrid(records);
    gDatabase.curRecord = RecordData{};
    EXPECT_TRUE(neLoadQeRec(records[1], gDatabase.curRecord, false, false));
    netApplyDone(message({QStringLiteral("move_recs"), QString::number(folder), QString::number(target),
        QString::number(records[1]), QString::number(records[2])}));
    EXPECT_EQ(mainGridRecordIds(), Ids({records[0], records[3]}));
    EXPECT_EQ(gDatabase.curFolder.RecordCount, 2);
    EXPECT_EQ(gDatabase.curRecord.Id, records[3]) << "the record now at the moved record's row";
}

TEST_F(DoneApply, RecordsMovedIntoTheShownFolderGetRows)
{
    // Mode 0 lets the record be stored directly in the database, and mode 2 makes this process a
    // client again.
    gNetMode = 0;
    const int32_t present = addListedRecordOfForm(target, 1, {});
    gNetMode = 2;
    neLoadRoot(target, gDatabase.curFolder, true);
    listInMainGrid({present});
    gDatabase.curRecord = RecordData{};
    EXPECT_TRUE(neLoadQeRec(present, gDatabase.curRecord, false, false));
    netApplyDone(message({QStringLiteral("move_recs"), QString::number(folder), QString::number(target),
        QString::number(records[0]), QString::number(records[3])}));
    // The new rows follow the one already there, in the message's order, and the current record
    // does not change.
    EXPECT_EQ(mainGridRecordIds(), Ids({present, records[0], records[3]}));
    EXPECT_EQ(gDatabase.curRecord.Id, present);
}

// An empty folder has no current record to keep, so the client loads and shows the whole folder
// again. The record must therefore really be in the database here, not just an id in a message.
TEST_F(DoneApply, ARecordAddedToTheShownEmptyFolderShowsTheFolderAgain)
{
    neLoadRoot(target, gDatabase.curFolder, true);
    listInMainGrid({});
    // Adding the record below also changes the copies held in this process. This earlier copy
    // allows both to be set back to what a client would still have.
    const FolderInfo clientsCopy = gDatabase.curFolder;
    gNetMode = 0;
    const int32_t added = addListedRecordOfForm(target, 1, {});
    gNetMode = 2;
    // The client's shown and cached copies do not know of the record yet.
    gDatabase.curFolder = clientsCopy;
    // The outdated copy is put in the cache too, for otherwise the cache would already list the
    // record before the message arrives.
    EXPECT_TRUE(neCacheFolder(clientsCopy, false));
    netApplyDone(message({QStringLiteral("new_record"), QString::number(target), QString::number(added)}));
    EXPECT_EQ(gDatabase.curFolder.Id, target);
    EXPECT_EQ(gDatabase.curFolder.RecordCount, 1);
    EXPECT_EQ(mainGridRecordIds(), Ids({added}));
}

TEST_F(DoneApply, DeletedRecordsLeaveTheCachedFolderAndTheRecordCache)
{
    cache(folder);
    // The call only brings the record into the record cache. Without it, the missing slot at the
    // end would prove nothing.
    storedRecord(records[0]);
    netApplyDone(message({QStringLiteral("del_recs"), QString::number(folder), QStringLiteral("1"),
        QString::number(records[0])}));
    EXPECT_EQ(cachedIds(folder), Ids({records[1], records[2], records[3]}));
    EXPECT_EQ(recordCacheSlot(records[0]), -1);
}

// The tree has to follow new_root and move_root. Server and client share one process here, so each
// piece of server work is followed by steps that return the tree to the state before the message.
TEST_F(DoneApply, ANewFolderAndAMovedFolderTakeTheirPlacesInTheFolderTree)
{
    ui::TreeView& tree = *MainForm::load().MainList;
    tree.Clear();
    lstUpdateList();
    // What the server does is done here alone, then the client's view is put back as it was.
    const auto onServer = [](const auto& work) {
        gNetMode = 0;
        loginAs(admin);
        work();
        connectAs(ann);
    };
    int32_t made = 0;
    onServer([&] { made = addFolder(mainFolderId, QStringLiteral("Made")); });
    // The folder is in the database but not yet in the tree, so the node found afterwards can come
    // only from the message.
    ASSERT_FALSE(qeTreeHasNode(folderNodeKey(made)));
    netApplyDone(message({QStringLiteral("new_root"), QString::number(made)}));
    ASSERT_TRUE(qeTreeHasNode(folderNodeKey(made)));

    onServer([&] { ASSERT_TRUE(qeMoveFolder(made, folder, -1, admin)); });
    // The node is taken out and added again at the top level, where it stood before the move. Its
    // new parent can then be due only to the message.
    tree.RemoveNode(folderNodeKey(made));
    tree.AddNode(QString(), ui::Relation::Last, folderNodeKey(made), QStringLiteral("Made"));
    // The fields are the moved folder, its new parent and its old parent.
    netApplyDone(message({QStringLiteral("move_root"), QString::number(made), QString::number(folder),
        QString::number(mainFolderId)}));
    const QTreeWidgetItem* node = tree.Node(folderNodeKey(made));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), tree.Node(folderNodeKey(folder)));
    tree.Clear();
}

} // namespace
} // namespace korva::testing
