// Deleting folders for good with everything in them, emptying the recycle bin, and deleting
// records all or nothing.
#include "EventsFixture.h"
#include "MainGridList.h"

#include "actions/RecordDelete.h"
#include "net/DbChangeSend.h"
#include "platform/ui/testing/Driver.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/ElementKinds.h"
#include "store/FolderDelete.h"
#include "store/FolderElement.h"
#include "store/FolderRecordList.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "support/FileSizeLimit.h"
#include "support/SentMessages.h"

#include <QWidget>

using namespace korva;
using namespace korva::testing;

namespace {

// The helpers read folders back from the store, so the checks see what was saved and not what a
// test still holds in memory.
class FolderDelete : public EventsFixture {
protected:
    static FolderInfo folder(int32_t id)
    {
        FolderInfo f;
        neLoadRoot(id, f, false);
        return f;
    }
    // Takes only the first SubFolderCount entries, because the list itself may be longer than the
    // number of ids in use.
    static std::vector<int32_t> subFolders(int32_t id)
    {
        const FolderInfo f = folder(id);
        return {f.SubFolderIds.begin(), f.SubFolderIds.begin() + f.SubFolderCount};
    }
    // A record of the folder with one attachment, stored; answers its id and the file's element.
    std::pair<int32_t, int32_t> recordWithFile(int32_t folderId)
    {
        // The record is loaded again after it was added, because attaching a file works on the
        // whole record and has to be saved with it. The returned element id lets a test check that
        // the stored file goes together with its record.
        RecordData record = loadRecord(addRecord(folderId));
        EXPECT_TRUE(qeAddFileToRecord(record, writeFile(QStringLiteral("f.txt"), "file")));
        EXPECT_TRUE(neSaveQeRec(record, -1));
        return {record.Id, attachmentElementIds(qeGetData(record, fieldAttachments))[0]};
    }
};

TEST_F(FolderDelete, AFolderGoesWithItsSubFoldersRecordsAndStoredFiles)
{
    const int32_t tools = addFolder(stock, QStringLiteral("Tools"));
    // Drills lies one level below Tools, so the deletion has to go down before it can remove
    // Tools. A record with a file on each level shows that both are cleared.
    const int32_t drills = addFolder(tools, QStringLiteral("Drills"));
    const auto [inTools, toolsFile] = recordWithFile(tools);
    const auto [inDrills, drillsFile] = recordWithFile(drills);

    int32_t id = tools;
    EXPECT_TRUE(qeDeleteFolder(id));
    EXPECT_FALSE(neIsFolder(tools));
    EXPECT_FALSE(neIsFolder(drills));
    EXPECT_FALSE(neRecordVisible(inTools));
    EXPECT_FALSE(neRecordVisible(inDrills));
    EXPECT_FALSE(neIsFileElement(toolsFile));
    EXPECT_FALSE(neIsFileElement(drillsFile));
    EXPECT_TRUE(subFolders(stock).empty());
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(FolderDelete, AnUndeletableSubFolderStopsTheDeletionWithAMessage)
{
    // Ann has full rights on Shared but only standard rights on its sub-folder Locked.
    const int32_t shared = addFolder(mainFolderId, QStringLiteral("Shared"), params({{"!c", "1"}, {"5!g", "3"}}));
    const int32_t first = addFolder(shared, QStringLiteral("First"));
    const int32_t locked = addFolder(shared, QStringLiteral("Locked"), params({{"!c", "1"}, {"5!g", "2"}}));
    const int32_t last = addFolder(shared, QStringLiteral("Last"));
    loginAs(staffUser);

    int32_t id = shared;
    EXPECT_FALSE(qeDeleteFolder(id));
    // The sub-folders are handled in list order: First is deleted, Locked stops the run, and Last
    // is not reached. What was already deleted does not come back, so the parent's list has to
    // shrink to Locked and Last.
    EXPECT_FALSE(neIsFolder(first)) << "sub-folders before the undeletable one stay deleted";
    EXPECT_TRUE(neIsFolder(locked));
    EXPECT_TRUE(neIsFolder(last));
    EXPECT_TRUE(neIsFolder(shared));
    EXPECT_EQ(subFolders(shared), (std::vector<int32_t>{locked, last}));
    const QStringList shown = takeMessages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("The folder \"Locked\" cannot be deleted, so the deletion stops there."));

    // The recycle bin under a deleted folder keeps itself, which stops the deletion too.
    loginAs(adminUser);
    const int32_t outer = addFolder(mainFolderId, QStringLiteral("Outer"));
    const int32_t inner = addFolder(outer, QStringLiteral("Inner"));
    // Makes an ordinary sub-folder the recycle bin. Even an administrator cannot delete it this
    // way, so its parent has to stay as well.
    gDatabase.head.RecycleBinId = inner;
    id = outer;
    EXPECT_FALSE(qeDeleteFolder(id));
    EXPECT_TRUE(neIsFolder(inner));
    EXPECT_TRUE(neIsFolder(outer));
}

// The parent's list is stored before the folder's element goes: refused, the folder stays
// where the file has it, and the user is told once.
TEST_F(FolderDelete, AFolderWhoseParentTheDiskRefusesStays)
{
    const int32_t tools = addFolder(stock, QStringLiteral("Tools"));
    // Drops whatever the preparation reported, so that the count at the end covers the refused
    // deletion alone.
    takeMessages();
    int32_t id = tools;
    {
        // With a limit of 0 bytes no file can grow. The inner block ends the limit before the
        // checks, so that these read the folders under normal conditions.
        const FileSizeLimit fullDisk(0);
        EXPECT_FALSE(qeDeleteFolder(id));
    }
    EXPECT_TRUE(neIsFolder(tools));
    EXPECT_EQ(subFolders(stock), std::vector<int32_t>{tools});
    EXPECT_EQ(takeMessages().size(), 1);
}

// A damaged file whose sub-folder lists loop (Tools lists Drills, Drills lists Tools again): the
// deletion stops where the loop closes instead of descending without end.
TEST_F(FolderDelete, ASubFolderListThatLoopsStopsTheDeletion)
{
    const int32_t tools = addFolder(stock, QStringLiteral("Tools"));
    const int32_t drills = addFolder(tools, QStringLiteral("Drills"));
    FolderInfo damaged = folder(drills);
    // Only the list of Drills is damaged; Tools still lists Drills correctly. The descent goes
    // from Tools to Drills and meets Tools again there, so Drills cannot be deleted, is named in
    // the message, and keeps Tools in place as well.
    addSubFolder(damaged, tools);
    ASSERT_TRUE(neSaveRoot(drills, damaged, true));

    int32_t id = tools;
    EXPECT_FALSE(qeDeleteFolder(id));
    EXPECT_TRUE(neIsFolder(tools));
    EXPECT_TRUE(neIsFolder(drills));
    const QStringList shown = takeMessages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("The folder \"Drills\" cannot be deleted, so the deletion stops there."));
}

TEST_F(FolderDelete, ARecordWithoutFullRightsKeepsTheFolderAndItsRecords)
{
    const int32_t shared = addFolder(mainFolderId, QStringLiteral("Shared"), params({{"!c", "1"}, {"5!g", "3"}}));
    const int32_t open = addRecord(shared);
    // This record carries rights of its own, below the full rights that the folder gives. The
    // record added before it must survive too, which shows that the rights to all records are
    // checked before the first one is deleted.
    const int32_t guarded = addRecord(shared, {{-201, "1"}, {-100005, "2"}});
    loginAs(staffUser);
    int32_t id = shared;
    EXPECT_FALSE(qeDeleteFolder(id));
    EXPECT_TRUE(neRecordVisible(open));
    EXPECT_TRUE(neRecordVisible(guarded));
    EXPECT_TRUE(takeMessages().contains(QStringLiteral("You need full rights to every record of the folder to delete it.")));
}

TEST_F(FolderDelete, EmptyingTheRecycleBinDeletesEverythingInItButTheBin)
{
    const int32_t old = addFolder(bin, QStringLiteral("Old"));
    const int32_t older = addFolder(bin, QStringLiteral("Older"));
    const auto [binned, binnedFile] = recordWithFile(bin);
    const int32_t kept = addRecord(stock);
    // The bin becomes the current folder so that the test can also check the copy in memory, whose
    // record count must drop to 0 together with the stored one.
    neLoadRoot(bin, gDatabase.curFolder, true);

    // Anything but Yes keeps everything.
    qeEmptyRecycleBin(); // "nomessages" answers Cancel
    EXPECT_TRUE(neIsFolder(old));

    // Turns the message boxes back on. While "nomessages" is set, the question is answered with
    // Cancel and the Yes path cannot be reached.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    // The answer must be registered before the call, because qeEmptyRecycleBin does not return
    // until its box is closed.
    ui::testing::answerNextModal([](QWidget* box) { ui::testing::clickButton(box, QStringLiteral("Yes")); });
    qeEmptyRecycleBin();
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
    EXPECT_FALSE(neIsFolder(old));
    EXPECT_FALSE(neIsFolder(older));
    EXPECT_FALSE(neRecordVisible(binned));
    EXPECT_FALSE(neIsFileElement(binnedFile));
    EXPECT_TRUE(neIsFolder(bin));
    EXPECT_TRUE(subFolders(bin).empty());
    EXPECT_EQ(folder(bin).RecordCount, 0);
    EXPECT_EQ(gDatabase.curFolder.RecordCount, 0);
    EXPECT_TRUE(neRecordVisible(kept));

    // Only an administrator of a database used alone may empty it.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
    takeMessages();
    const int32_t again = addFolder(bin, QStringLiteral("Again"));
    // The administrator is still logged in here, so this refusal is due to the sharing mode alone.
    // The mode is set back before the staff user tries, which gives each refusal its own message,
    // in this order.
    gNetMode = 1;
    qeEmptyRecycleBin();
    gNetMode = 0;
    loginAs(staffUser);
    qeEmptyRecycleBin();
    EXPECT_TRUE(neIsFolder(again));
    EXPECT_EQ(takeMessages(), (QStringList{QStringLiteral("This cannot be done while the database is shared or opened from a server."),
                                  QStringLiteral("Only an administrator can do this.")}));
}

TEST_F(FolderDelete, RecordsAreDeletedAllOrNothing)
{
    SentMessages netSent{SentMessages::consentToEdits};
    netSent.listen();
    const int32_t a = addRecord(stock);
    // Record b limits the staff user to standard rights, while the folder grants full rights
    // further down. It is the one record that blocks a deletion.
    const int32_t b = addRecord(stock, {{-201, "1"}, {-100005, "2"}});
    const int32_t c = addRecord(stock);
    // The rights are changed before the login, while the administrator may still edit the folder,
    // and shown is loaded afterwards so that it contains them.
    changeFolder(stock, [](FolderInfo& f) {
        ParSet(f.Params, QStringLiteral("!c"), QStringLiteral("1"));
        ParSet(f.Params, QStringLiteral("5!g"), QStringLiteral("3"));
    });
    loginAs(staffUser);
    FolderInfo shown = folder(stock);
    // The list has b in the middle. Record a, which comes before it and could be deleted, must
    // still be there afterwards, so nothing goes until every record has passed.
    EXPECT_FALSE(pvDeleteRecords(gDatabase.curRecord, nullptr, shown, 3, {a, b, c}, false, false, false));
    EXPECT_TRUE(neRecordVisible(a));
    EXPECT_TRUE(neRecordVisible(c));
    EXPECT_EQ(folder(stock).RecordCount, 3);

    // Fills the main grid, so that the test can see the deleted rows leave it.
    korva::testing::listInMainGrid({a, b, c});
    // The count of 2 limits the call to the first two ids. Record b is in the list but beyond the
    // count, so it neither blocks the deletion nor goes with it, and it moves up to the first
    // place in the folder.
    ASSERT_TRUE(pvDeleteRecords(gDatabase.curRecord, nullptr, shown, 2, {a, c, b}, false, false, false));
    EXPECT_FALSE(neRecordVisible(a));
    EXPECT_FALSE(neRecordVisible(c));
    EXPECT_EQ(folder(stock).RecordIds[0], b);
    EXPECT_EQ(folder(stock).RecordCount, 1);
    EXPECT_EQ(mainGridRecordIds(), std::vector<int32_t>{b});

    // A sharing client asks the server instead.
    gNetMode = 2;
    // Removes the messages sent so far, so that the single text checked below belongs to this
    // request.
    netSent.clear();
    pvDeleteRecords(gDatabase.curRecord, nullptr, shown, 1, {b}, true, false, false);
    // The client deletes nothing itself: b stays visible, and the only effect is the request. Its
    // text holds the folder id, the count 1 and the record id, divided by the character with code
    // 8.
    EXPECT_TRUE(neRecordVisible(b));
    ASSERT_EQ(netSent.texts().size(), 1);
    EXPECT_TRUE(netSent.texts()[0].endsWith(QStringLiteral("del_recs\b%1\b1\b%2").arg(stock).arg(b)));
    // The mode is global and would otherwise carry over into whatever runs next.
    gNetMode = 0;
}

} // namespace
