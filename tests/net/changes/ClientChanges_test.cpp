// A client applies the changes its server passes on: others' locks, changed records, folder
// settings, static variables and messages.
#include "ChangesFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ScriptVars.h"
#include "base/Program.h"
#include "base/TextCodec.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Notifications.h"
#include "net/DbChangeApply.h"
#include "net/DbChangeSend.h"
#include "platform/grid/Grid.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FolderCache.h"
#include "store/FolderElement.h"
#include "store/OpenRecordPool.h"
#include "store/OpenScripts.h"
#include "store/RecordAccess.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "support/QStringPrinting.h"
#include "tableview/GridRows.h"
#include "tableview/RecordRows.h"

#include <QObject>

namespace korva::testing {
namespace {

// Events from the server carry no client id.
constexpr int32_t fromServer = 0;

// Server events are handed straight to netApplyDbChange, and the effects are read back from the
// lock list, the caches, the grid and the global variables. Both records are stored before
// connectAs, so they are in the file before the fixture takes on the client's role. netSent shows
// what the client sent, takeMessages what the user was told.
class ClientChanges : public ChangesFixture {
protected:
    void SetUp() override
    {
        ChangesFixture::SetUp();
        first = addRecord(folder, {{5, "first"}});
        second = addRecord(folder, {{5, "second"}});
        connectAs(ann);
    }

    int32_t first = 0;
    int32_t second = 0;
};

// A client is told that a record is locked but not by whom, so each lock counts as user 1's, the
// server's own user. The holder goes from 1 to -1 when the record is freed.
TEST_F(ClientChanges, OthersLocksAreKeptUnderTheServersUserUntilTheyAreFreed)
{
    netApplyDbChange(-1, message({QStringLiteral("rec_change_begin"), QString()}));
    EXPECT_EQ(gDatabase.recLockCount, 0) << "an empty welcome list locks nothing";
    // The ids travel in one field, parted by a space. There is no negative sequence number at the
    // end, as the server takes it off before it passes the message on.
    netApplyDbChange(-1, message({QStringLiteral("rec_change_begin"),
                             QString::number(first) + u' ' + QString::number(second)}));
    EXPECT_EQ(neRecordLockHolder(first), 1);
    EXPECT_EQ(neRecordLockHolder(second), 1);
    // While another holds the lock, Ann's right to the record drops to reading; line by line the
    // same call must give accessChange again once the lock is gone.
    EXPECT_EQ(qeRecordAccessById(first, false, -1), accessRead);

    netApplyDbChange(fromServer, recordFree(first));
    EXPECT_EQ(neRecordLockHolder(first), -1);
    EXPECT_EQ(qeRecordAccessById(first, false, -1), accessChange);
    EXPECT_TRUE(netSent.texts().isEmpty()) << "a client passes nothing on";
}

// One rec_changed message has to do three things: free the lock, renew the copy open in the pool
// and renew the record cache. The file is left alone, because storing is the server's work.
TEST_F(ClientChanges, AChangedRecordReachesTheCacheAndEveryOpenCopy)
{
    RecordData open = storedRecord(first);
    QObject holder;
    suRegisterOpenRecord(open, &holder);
    netApplyDbChange(-1, message({QStringLiteral("rec_change_begin"), QString::number(first)}));

    RecordData changed = storedRecord(first);
    int16_t position = -2;
    // Character 8 also separates the fields of a message. If the value were cut at separators,
    // only "new" would arrive.
    const QString value = QStringLiteral("new") + QChar(8) + QStringLiteral("value");
    qePutData(changed, 5, value, position);
    netApplyDbChange(fromServer, recordChanged(changed));

    EXPECT_EQ(neRecordLockHolder(first), -1);
    EXPECT_EQ(qeGetData(pooledRecord(open), 5), value);
    // Giving the copy back still succeeds, so applying the change has left its registration in
    // place.
    EXPECT_TRUE(suReleaseOpenRecord(open, false, true));
    RecordData cached;
    EXPECT_TRUE(neLoadQeRec(first, cached, false, true));
    EXPECT_EQ(qeGetData(cached, 5), value) << "read from the cache, not the file";
    EXPECT_EQ(qeGetData(storedRecord(first), 5), QStringLiteral("first"));
}

// Rights travel inside the record, so a changed record can take away the user's own right to read
// it. The client then has to work out visibility again and adjust the grid that already lists the
// record.
TEST_F(ClientChanges, AChangedRecordTheUserMayNoLongerReadBecomesInvisibleAndLeavesTheGrid)
{
    ASSERT_TRUE(neRecordVisible(first));
    MainForm::load();
    tsSetRecordRowsPlain({first, second}, 2, true);
    grid::Grid& grid = *mainRecordGrid();
    RecordData changed = storedRecord(first);
    // These two fields hold the record's own rights. The position starts again at -2 for each
    // field, so that nothing carries over from the field before.
    for (const auto& [field, text] : {std::pair{-201, "1"}, {-100005, "0"}}) {
        int16_t position = -2;
        qePutData(changed, field, QString::fromLatin1(text), position);
    }
    netApplyDbChange(fromServer, recordChanged(changed));
    EXPECT_FALSE(neRecordVisible(first));
    // The row is hidden, not removed: it can still be found by its record id. The row of the
    // second record shows that the rest of the grid stays as it was.
    EXPECT_TRUE(grid.rowHidden(tsFindRecordRow(grid, first)));
    EXPECT_FALSE(grid.rowHidden(tsFindRecordRow(grid, second)));
}

// With the connection broken, a save cannot reach the server. It must then report failure and keep
// the edit, for otherwise the user's text would be lost without a word.
TEST_F(ClientChanges, ChangesTheServerCannotBeToldAreKeptAndNamed)
{
    netSent.breakConnection();
    RecordData record = storedRecord(first);
    // An edit in progress is marked by the record's id in changingRecs. A failed commit must leave
    // the id there, while a successful one may end the edit.
    neAddIdsToList(gDatabase.changingRecs, QString::number(first));
    ASSERT_TRUE(qeSetData(record, 5, QStringLiteral("changed"), true, QString()));
    EXPECT_FALSE(neCommitRecord(record, false, true));
    EXPECT_TRUE(neRecBeingChanged(first)) << "the edit goes on, so that it can be saved again";
    EXPECT_TRUE(record.Changed);
    EXPECT_EQ(takeMessages().size(), 1);

    FolderInfo renamed = storedFolder(folder);
    renamed.Name = QStringLiteral("Renamed");
    // A folder change fails in the same way: the call answers false and does not claim a save that
    // the server knows nothing of.
    EXPECT_FALSE(neSaveRoot(folder, renamed, false));

    // Closing saves the shown record before it disconnects; a record that cannot be saved
    // keeps the database open and connected.
    gDatabase.curRecord = record;
    EXPECT_FALSE(neCloseDb());
    EXPECT_EQ(gNetMode, 2);
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_TRUE(neRecBeingChanged(first));
    takeMessages();
    // With the shown record emptied, a later close has no unsaved record left that could hold it
    // up.
    gDatabase.curRecord = RecordData{};

    RecordData unchanged = storedRecord(second);
    neAddIdsToList(gDatabase.changingRecs, QString::number(second));
    EXPECT_TRUE(neCommitRecord(unchanged, false, true)) << "a record left as it was has nothing to lose";
}

// A folder change renews a copy the client already holds, but does not create one. A folder that
// is not cached needs no update, as its next load reads it from the database.
TEST_F(ClientChanges, AFolderChangeReachesTheCachedCopyOnly)
{
    FolderInfo loaded;
    neLoadRoot(folder, loaded, false);
    const int32_t uncached = addFolder(mainFolderId, QStringLiteral("Elsewhere"));
    clearFolderCache();
    // Only this folder is loaded after the cache was cleared, so the one named Elsewhere has no
    // slot when the messages arrive.
    neLoadRoot(folder, loaded, false);
    // The fields after the id are name, colour, icon and parameters. The texts are encoded, so
    // that a separator inside them cannot split the message; the colour goes as a plain number.
    for (const int32_t id : {folder, uncached})
        netApplyDbChange(fromServer, message({QStringLiteral("root_changed"), QString::number(id),
                                         txEncodeString(QStringLiteral("Renamed")), QStringLiteral("7"),
                                         txEncodeString(QStringLiteral("star")), txEncodeString(QString())}));
    const int32_t slot = folderCacheSlot(folder);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(gDatabase.folderCache[size_t(slot)].Name, QStringLiteral("Renamed"));
    EXPECT_EQ(gDatabase.folderCache[size_t(slot)].Colour, 7);
    EXPECT_EQ(folderCacheSlot(uncached), -1);
    EXPECT_EQ(storedFolder(folder).Name, QStringLiteral("Shared")) << "a client stores nothing itself";
}

// The value is set without being announced. If applying it sent it out again, the client would
// echo the server's own message back to it.
TEST_F(ClientChanges, AStaticVariableIsSetWithoutSendingItAgain)
{
    gDatabase.head.StaticVarNames = QStringLiteral("shared");
    netApplyDbChange(fromServer, message({QStringLiteral("stat"), QStringLiteral("shared"), QStringLiteral("9")}));
    EXPECT_EQ(pvGetVarValue(gDatabase.staticVars, QStringLiteral("shared")), QStringLiteral("9"));
    EXPECT_TRUE(netSent.texts().isEmpty());
    // The value is the rest of the message, separators and all.
    netApplyDbChange(fromServer, message({QStringLiteral("stat"), QStringLiteral("shared"), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(pvGetVarValue(gDatabase.staticVars, QStringLiteral("shared")), QStringLiteral("a") + QChar(8) + QStringLiteral("b"));
}

// The script below copies the sender's name into a global variable, which makes it visible to the
// test. With no sender field the name is Admin, the server's user; with "Cid" in the fifth field
// it is Cid.
TEST_F(ClientChanges, AMessageNamesTheServersUserUnlessTheServerNamedAnother)
{
    pvLoadActionCommands();
    // The variable has to be declared in the head before neLoadGlobalVars runs, so that the script
    // finds it.
    gDatabase.head.GlobalVarNames = QStringLiteral("seen");
    neLoadGlobalVars();
    ActionLine keep;
    keep.Code = QStringLiteral("var_strn");
    keep.P[0] = QStringLiteral("seen");
    keep.P[1] = QStringLiteral("[$from]");
    ParSet(gDbHead.Params, QStringLiteral("netmsg_script"), pvBuildActionLine(keep));
    netApplyDbChange(fromServer, message({QStringLiteral("msg"), QStringLiteral("a"), QString(), QString()}));
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("seen")), QStringLiteral("Admin"));
    // The fourth field names the addressee, here this client's own user, and the fifth the sender.
    netApplyDbChange(fromServer, message({QStringLiteral("msg"), QStringLiteral("b"), QString(), QStringLiteral("ann"),
                                     QStringLiteral("Cid")}));
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("seen")), QStringLiteral("Cid"));
}

// The third field carries "blc" to block and "ubl" to unblock, and the fourth names the
// addressees. A block meant for Cid must leave Ann working, while an empty addressee field means
// everyone.
TEST_F(ClientChanges, ABlockLastsUntilItsUnblockAndMessagesForOthersAreNotShown)
{
    // The checks compare with this count, so notifications raised earlier do not matter.
    const int32_t before = notifyCount();
    netApplyDbChange(fromServer, message({QStringLiteral("msg"), QStringLiteral("for Cid"), QStringLiteral("blc"),
                                     QStringLiteral("Cid")}));
    EXPECT_FALSE(gProgram.serverBlocked);
    EXPECT_EQ(notifyCount(), before);

    netApplyDbChange(fromServer, message({QStringLiteral("msg"), QStringLiteral("wait"), QStringLiteral("blc"), QString()}));
    EXPECT_TRUE(gProgram.serverBlocked);
    EXPECT_EQ(notifyCount(), before + 1);
    netApplyDbChange(fromServer, message({QStringLiteral("msg"), QString(), QStringLiteral("ubl"), QString()}));
    EXPECT_FALSE(gProgram.serverBlocked);
    EXPECT_EQ(notifyCount(), before + 1) << "an empty text raises no notification";
}

} // namespace
} // namespace korva::testing
