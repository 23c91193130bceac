/*
 * Checks how records held by windows share one copy in gDatabase.openRecs. Registering a stored
 * record turns the caller's RecordData into a handle: PoolSlot names the slot, and qeGetData and
 * qeSetData then reach the copy held there. A slot counts its holders, and the release of the last
 * one either commits the copy or drops it. The tests compare the shared copy, read through a
 * handle, with the stored one, read through storedRecord, to pin down the step at which a change
 * is saved.
 */
#include "RecordsFixture.h"

#include "dialogs/IntroForm.h"
#include "store/Database.h"
#include "store/NewRecord.h"
#include "store/RecordAccess.h"
#include "store/RecordSetData.h"
#include "store/ScriptInputRecord.h"

#include <QWidget>

namespace korva {
namespace {

using testing::adminIndex;
using testing::firstFolder;

class OpenRecordPoolTest : public testing::RecordsFixture {
protected:
    // Stores a record with the title in field 1 and hands back only its id, so a test must load
    // the record before it can register it.
    int32_t newRecord(const char* title = "first")
    {
        RecordData record = qeNewRecord(firstFolder, 1, adminIndex, true, true, {}, false);
        int16_t position = -2;
        qePutData(record, 1, QString::fromUtf8(title), position);
        EXPECT_TRUE(neSaveQeRec(record, -1));
        return record.Id;
    }

    static RecordData loaded(int32_t id)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, false, false));
        return record;
    }

    QWidget window;
};

TEST_F(OpenRecordPoolTest, OnlyStoredRecordsAndTheScriptInputRecordArePooled)
{
    RecordData none;
    none.Id = 0;
    suRegisterOpenRecord(none, &window);
    EXPECT_EQ(none.PoolSlot, -1);
    EXPECT_EQ(gDatabase.openRecCount, 0);
    EXPECT_TRUE(suReleaseOpenRecord(none, false, false));
    EXPECT_EQ(none.Id, 0) << "a release of a record that is no handle does nothing";

    // A record that is empty but for this Id is accepted into the pool, unlike the one with Id 0
    // above.
    gScriptInputRecord = RecordData{};
    gScriptInputRecord.Id = scriptInputRecordId;
    suRegisterOpenRecord(gScriptInputRecord, &introForm());
    EXPECT_EQ(gScriptInputRecord.PoolSlot, 0);
    EXPECT_EQ(gDatabase.openRecs[0].ShownInWindow, 0) << "the splash window is no real holder window";
    EXPECT_TRUE(suReleaseOpenRecord(gScriptInputRecord, false, true));
    EXPECT_EQ(gDatabase.openRecs[0].InUse, 0);
}

TEST_F(OpenRecordPoolTest, HoldersShareOneCopyAndTheLastReleaseCommitsIt)
{
    const int32_t id = newRecord();
    RecordData first = loaded(id);
    RecordData second = loaded(id);
    QWidget other;
    suRegisterOpenRecord(first, &window);
    suRegisterOpenRecord(second, &other);
    ASSERT_EQ(first.PoolSlot, second.PoolSlot);
    const OpenRecSlot& slot = gDatabase.openRecs[size_t(first.PoolSlot)];
    EXPECT_EQ(slot.HolderCount, 2);
    EXPECT_EQ(slot.ShownInWindow, -1);
    EXPECT_EQ(slot.Holder, &window);

    // Written through first and read through second: both handles lead to the same slot, while the
    // stored record keeps "first" until the commit.
    ASSERT_TRUE(qeSetData(first, 1, QStringLiteral("changed"), true, {}));
    EXPECT_EQ(qeGetData(second, 1), "changed");
    // This third handle is not counted as a holder: the two releases below are enough to commit
    // the copy and free the slot, although byLoad was never released.
    RecordData byLoad = loaded(id);
    EXPECT_EQ(byLoad.PoolSlot, first.PoolSlot) << "loading a pooled record hands out a handle";

    EXPECT_TRUE(suReleaseOpenRecord(first, false, false));
    EXPECT_EQ(qeGetData(storedRecord(id), 1), "first") << "another holder still has it";
    EXPECT_TRUE(neRecBeingChanged(id));

    EXPECT_TRUE(suReleaseOpenRecord(second, false, false));
    EXPECT_EQ(qeGetData(storedRecord(id), 1), "changed");
    EXPECT_FALSE(neRecBeingChanged(id)) << "the commit ends the change and frees the lock";
    EXPECT_EQ(second.Id, -1);
    EXPECT_EQ(second.PoolSlot, -1);
    EXPECT_EQ(gDatabase.openRecs[0].InUse, 0);
}

TEST_F(OpenRecordPoolTest, KeepSlotCommitsAndKeepsTheHandle)
{
    const int32_t id = newRecord();
    RecordData holder = loaded(id);
    suRegisterOpenRecord(holder, &window);
    ASSERT_TRUE(qeSetData(holder, 1, QStringLiteral("kept"), true, {}));
    // The second argument keeps the slot, the third would drop the changes. Here the change is
    // committed but the holder stays registered, so the handle keeps its Id and slot and can still
    // be used.
    EXPECT_TRUE(suReleaseOpenRecord(holder, true, false));
    EXPECT_EQ(qeGetData(storedRecord(id), 1), "kept");
    ASSERT_EQ(holder.PoolSlot, 0);
    EXPECT_EQ(holder.Id, id);
    EXPECT_EQ(gDatabase.openRecs[0].InUse, -1);
    EXPECT_EQ(gDatabase.openRecs[0].HolderCount, 1);
}

TEST_F(OpenRecordPoolTest, NoCommitDropsTheChanges)
{
    const int32_t id = newRecord();
    RecordData holder = loaded(id);
    suRegisterOpenRecord(holder, &window);
    ASSERT_TRUE(qeSetData(holder, 1, QStringLiteral("dropped"), true, {}));
    // With the third argument true even the last release leaves the stored record alone; the
    // handle ends with Id -1 just as after a commit.
    EXPECT_TRUE(suReleaseOpenRecord(holder, false, true));
    EXPECT_EQ(holder.Id, -1);
    EXPECT_EQ(gDatabase.openRecs[0].InUse, 0);
    EXPECT_EQ(qeGetData(storedRecord(id), 1), "first");
}

TEST_F(OpenRecordPoolTest, PoolGrowsBeforeItIsFullAndReusesFreedSlots)
{
    // Brings the pool to its starting size, so that the slot numbers and sizes below do not depend
    // on earlier work.
    neClearCaches();
    ASSERT_EQ(gDatabase.openRecs.size(), 11u);
    std::vector<RecordData> holders;
    for (int i = 0; i < 9; ++i)
        holders.push_back(loaded(newRecord()));
    // Eight holders fit into the 11 entries. The ninth gets slot 8 and makes the pool grow to 29,
    // although entries were still free.
    for (int i = 0; i < 8; ++i)
        suRegisterOpenRecord(holders[size_t(i)], &window);
    EXPECT_EQ(gDatabase.openRecCount, 8);
    EXPECT_EQ(gDatabase.openRecs.size(), 11u);
    suRegisterOpenRecord(holders[8], &window);
    EXPECT_EQ(holders[8].PoolSlot, 8);
    EXPECT_EQ(gDatabase.openRecs.size(), 29u) << "indexes 0..28";

    // A freed slot is taken before a new one: slot 3 is emptied and filled again, so the count
    // ends at 9 and not 10.
    EXPECT_TRUE(suReleaseOpenRecord(holders[3], false, true));
    RecordData next = loaded(newRecord());
    suRegisterOpenRecord(next, &window);
    EXPECT_EQ(next.PoolSlot, 3);
    EXPECT_EQ(gDatabase.openRecCount, 9);
}

TEST_F(OpenRecordPoolTest, ChangesFromPeersReachEveryHolder)
{
    const int32_t id = newRecord();
    RecordData holder = loaded(id);
    suRegisterOpenRecord(holder, &window);
    // This is a separate copy and not a handle, so the edit below stays out of the pool until
    // neRefreshOpenCopies brings it in.
    RecordData fromPeer = storedRecord(id);
    int16_t position = -2;
    qePutData(fromPeer, 1, QStringLiteral("from a peer"), position);
    neRefreshOpenCopies(fromPeer);
    EXPECT_EQ(qeGetData(holder, 1), "from a peer");
    // fromPeer was never registered, so the pooled record must still carry its own slot number
    // after its contents are replaced.
    EXPECT_EQ(gDatabase.openRecs[size_t(holder.PoolSlot)].Record.OwnSlot, holder.PoolSlot);
    EXPECT_TRUE(suReleaseOpenRecord(holder, false, true));
}

TEST_F(OpenRecordPoolTest, ResizingKeepsTheFirstEntries)
{
    RecordData record;
    record.FieldIds = {1, 2};
    record.Values = {QStringLiteral("a"), QStringLiteral("b")};
    // Both lists get spare room, 8 entries for the 5 asked for, and Count becomes 5.
    suResizeRecordValues(record, 5);
    EXPECT_EQ(record.Count, 5);
    EXPECT_EQ(record.FieldIds.size(), 8u);
    EXPECT_EQ(record.Values.size(), 8u);
    EXPECT_EQ(record.FieldIds[1], 2);
    EXPECT_EQ(record.Values[0], "a");

    FolderInfo folder;
    folder.RecordIds = {7, 8};
    folder.RecordCount = 2;
    // Only the room changes here, 16 entries for 10 asked for: RecordCount stays 2, unlike Count
    // above.
    suResizeFolderRecordList(folder, 10);
    EXPECT_EQ(folder.RecordIds.size(), 16u);
    EXPECT_EQ(folder.RecordIds[0], 7);
    EXPECT_EQ(folder.RecordCount, 2);
}

} // namespace
} // namespace korva
