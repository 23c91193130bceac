/*
 * Checks how a folder travels between a FolderInfo, its stored element and the folder cache. The
 * tests first make an element, because a save fails without one, then save with neSaveRoot, load
 * with neLoadRoot and compare fields, raw bytes, the element's tag and the messages shown. The
 * folder cache and current folder in gDatabase, and gNetMode, are shared state, so a test that
 * wants the stored bytes clears the caches or loads with true as the third argument. Byte arrays
 * from olderFolder supply elements the writer no longer produces.
 */
#include "support/DatabaseFixture.h"

#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/FolderCache.h"
#include "store/FolderElement.h"
#include "support/SentMessages.h"

namespace korva {
namespace {

using testing::le32;
using testing::str;

// The older folder layout (tag 0x40000001, no parameters), as databases of that format hold it.
QByteArray olderFolder(int32_t id, const QString& name, const std::vector<int32_t>& subFolders,
                       const std::vector<int32_t>& records)
{
    // The record count is written before the sub-folder count, yet the sub-folder ids come before
    // the record ids. Swapping either pair would still give a well-sized element, but with the
    // lists mixed up.
    QByteArray bytes = le32(folderTagWithoutParams) + le32(0x00FF00) + str(QStringLiteral("<ico>root")) + le32(id)
        + str(name) + le32(17) + le32(int32_t(records.size())) + le32(int32_t(subFolders.size())) + le32(3)
        + le32(-2);
    for (int32_t sub : subFolders)
        bytes += le32(sub);
    for (int32_t record : records)
        bytes += le32(record);
    return bytes;
}

FolderInfo sampleFolder(int32_t id)
{
    FolderInfo folder;
    folder.Id = id;
    folder.Serial = 42;
    folder.Colour = 0x123456;
    folder.ParentId = 3;
    folder.TableStyleId = 7;
    folder.Name = QStringLiteral("Lager Süd – 2");
    folder.IconKey = QStringLiteral("<ico>root");
    // The literal is split before the 2 because a hex escape takes every hex digit that follows:
    // "\x072" would be one character, not 7 and then "2".
    folder.Params = QStringLiteral("\x07\x06root_view\x07" "2\x07");
    folder.SubFolderCount = 2;
    // Both ids are above three, so the reader does not cut the list. The record ids below are out
    // of order, which shows up any sorting on the way to the element or back.
    folder.SubFolderIds = {40, 41};
    folder.RecordCount = 3;
    folder.RecordIds = {100, 102, 101};
    return folder;
}

class FolderElementTest : public testing::DatabaseFixture {};

TEST_F(FolderElementTest, AFolderRoundTripsAtTheNewestTag)
{
    // Four zero bytes only reserve an element. Its id has to be known before the folder is built,
    // since the id is also stored inside the folder.
    const int32_t id = storeBytes(QByteArray(4, '\0'));
    FolderInfo folder = sampleFolder(id);
    EXPECT_TRUE(neSaveRoot(id, folder, false));
    int32_t kind = 0;
    engine::ffProGetElType(id, kind);
    EXPECT_EQ(kind, folderTag);

    // The save left a copy in the cache, and a load with false may be answered from there.
    // Clearing first makes this load parse the element.
    neClearCaches();
    FolderInfo loaded;
    neLoadRoot(id, loaded, false);
    EXPECT_TRUE(neFoldersEqual(loaded, folder));
    EXPECT_EQ(loaded.Unreadable, folderReadable);
    // The loaded list is longer than the folder's three records, as the reader adds spare room.
    // RecordCount, not the size of RecordIds, says how many entries count.
    EXPECT_GE(loaded.RecordIds.size(), size_t(3 + folderRecordSpare));
    EXPECT_TRUE(takeMessages().isEmpty());
}

// The writer leaves the folder as it was: the counts go out as they stand, every sub-folder id
// (the reader cuts at a bad one) and a record list shorter than its count padded with zeros.
TEST_F(FolderElementTest, AFolderIsStoredAsItStands)
{
    const int32_t id = storeBytes(QByteArray(4, '\0'));
    FolderInfo folder = sampleFolder(id);
    addSubFolder(folder, 2);
    folder.RecordCount = 5;
    EXPECT_TRUE(neSaveRoot(id, folder, false));
    // Worked through for this folder: the counts go out as 5 records and 3 sub-folders, then the
    // ids 40, 41 and 2, then 100, 102 and 101, and two zeros fill the record list up to 5.
    const QByteArray expected = le32(folderTag) + str(folder.Params) + le32(0x123456) + str(folder.IconKey) + le32(id)
        + str(folder.Name) + le32(42) + le32(5) + le32(3) + le32(3) + le32(7) + le32(40) + le32(41) + le32(2)
        + le32(100) + le32(102) + le32(101) + le32(0) + le32(0);
    EXPECT_EQ(elementBytes(id), expected);
    EXPECT_EQ(folder.SubFolderCount, 3);
    // The padding exists in the element alone; the caller's list still has its three entries.
    EXPECT_EQ(folder.RecordIds.size(), 3u);
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("SubRoot has incorret ID: 2"));
}

// A folder its caller is done with (an import's, grown by many records) is not copied into the
// cache: its list moves there and the element is written from it, byte for byte as a copy's.
TEST_F(FolderElementTest, AFolderSavedForTheLastTimeMovesIntoTheCache)
{
    const int32_t id = storeBytes(QByteArray(4, '\0'));
    const FolderInfo sample = sampleFolder(id);
    EXPECT_TRUE(neSaveRoot(id, sample, false));
    const QByteArray copied = elementBytes(id);
    // Changing the element without telling the cache makes a write visible: a real save would
    // replace this text, so finding it afterwards proves that the save was skipped.
    replaceBytes(id, QByteArray("changed behind the cache"));
    FolderInfo equal = sample;
    // std::move only permits the save to take the contents. When the folder equals the cached copy
    // nothing is taken, which is why reading it afterwards is meaningful here.
    EXPECT_TRUE(neSaveRoot(id, std::move(equal), false));
    EXPECT_EQ(elementBytes(id), QByteArray("changed behind the cache")) << "equal to the cached copy: not written";
    EXPECT_EQ(equal.Name, sample.Name) << "an equal folder is left to its caller";

    neClearCaches();
    // The current folder has the same id as the one saved below, so it has to pick up later
    // changes to that folder.
    gDatabase.curFolder = sample;
    FolderInfo last = sample;
    // The address is taken before the move. A moved vector hands over its buffer, while a copy
    // gets a new one, so equal addresses later prove that the list was not copied.
    const int32_t* ids = last.RecordIds.data();
    EXPECT_TRUE(neSaveRoot(id, std::move(last), false));
    EXPECT_EQ(elementBytes(id), copied);
    // This must stop the test on failure: a slot of -1 cast to size_t would index far outside the
    // cache.
    ASSERT_GE(folderCacheSlot(id), 0);
    EXPECT_EQ(gDatabase.folderCache[size_t(folderCacheSlot(id))].RecordIds.data(), ids) << "moved, not copied";

    FolderInfo grown = sample;
    grown.RecordIds.push_back(103);
    grown.RecordCount = 4;
    EXPECT_TRUE(neSaveRoot(id, std::move(grown), false));
    EXPECT_EQ(gDatabase.curFolder.RecordCount, 4) << "the current folder follows";
    FolderInfo loaded;
    neLoadRoot(id, loaded, true);
    EXPECT_EQ(loaded.RecordCount, 4);
    EXPECT_EQ(loaded.RecordIds[3], 103);
}

TEST_F(FolderElementTest, TheOlderTagReadsWithoutParametersAndIsWrittenBackAtTheNewest)
{
    // The bytes hold id 0 because they are built before storeBytes gives out the real one. The
    // test sets the Id itself before saving the folder again.
    const int32_t id = storeBytes(olderFolder(0, QStringLiteral("Old"), {8, 9}, {20, 21, 22}));
    FolderInfo folder;
    neLoadRoot(id, folder, true);
    EXPECT_EQ(folder.Name, "Old");
    EXPECT_EQ(folder.Params, "");
    EXPECT_EQ(folder.SubFolderCount, 2);
    EXPECT_EQ(folder.SubFolderIds[1], 9);
    EXPECT_EQ(folder.RecordIds[2], 22);
    EXPECT_EQ(folder.Serial, 17);

    folder.Id = id;
    folder.Params = QStringLiteral("\x07\x06root_x\x07y\x07");
    EXPECT_TRUE(neSaveRoot(id, folder, false));
    int32_t kind = 0;
    engine::ffProGetElType(id, kind);
    EXPECT_EQ(kind, folderTag);
    FolderInfo again;
    neLoadRoot(id, again, true);
    // The parameters come back only because the save moved the element to the newest tag; the
    // older layout has no place for them.
    EXPECT_EQ(again.Params, folder.Params);
}

TEST_F(FolderElementTest, ASubFolderIdOfThreeOrLessCutsTheListThere)
{
    // The count stored is 4, but the third id is 2, so reading keeps 8 and 9 and drops the rest.
    // The 10 is lost too, although it would be a valid id by itself.
    const int32_t id = storeBytes(olderFolder(0, QStringLiteral("Cut"), {8, 9, 2, 10}, {}));
    FolderInfo folder;
    neLoadRoot(id, folder, true);
    EXPECT_EQ(folder.SubFolderCount, 2);
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("SubRoot has incorret ID: 2"));
}

TEST_F(FolderElementTest, ImpossibleCountsBecomeZeroInBothDirectionsAndTheStreamsStayInStep)
{
    // Each case spoils one count and leaves the other at 1, so the good list shows whether the
    // reader is still at the right place in the element.
    const struct {
        const char* name;
        int32_t subFolders;
        int32_t records;
        const char* message;
    } cases[] = {
        {"too many sub-folders", 513, 1, "ERROR: Incorrect number of subroots in the root: "},
        {"negative sub-folders", -1, 1, "ERROR: Incorrect number of subroots in the root: "},
        {"too many records", 1, 2000001, "ERROR: Incorrect number of records in the root: "},
        {"negative records", 1, -5, "ERROR: Incorrect number of records in the root: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FolderInfo folder = sampleFolder(0);
        folder.SubFolderCount = c.subFolders;
        folder.RecordCount = c.records;
        folder.RecordIds.assign(4, 100);
        // The lists are long enough for the counts that are too high by themselves, so it is the
        // check of the count, not a short list, that decides.
        folder.SubFolderIds.assign(size_t(maxSubFolders + 1), 50);
        const int32_t id = storeBytes(QByteArray(4, '\0'));
        folder.Id = id;
        // With 513 sub-folders and 1 record, the count 513 is stored as it stands but no
        // sub-folder ids follow it, only the one record id. The reader also takes 513 as zero and
        // so finds that record id where it expects it.
        EXPECT_TRUE(neSaveRoot(id, folder, false));
        EXPECT_EQ(takeMessages().size(), 1) << "the writer checks";
        FolderInfo loaded;
        // The save has just cached this folder, so the load is told to read the element; otherwise
        // the reader's own check would not run.
        neLoadRoot(id, loaded, true);
        const QStringList shown = takeMessages();
        ASSERT_EQ(shown.size(), 1) << "the reader checks the same stored count";
        EXPECT_TRUE(shown[0].startsWith(c.message));
        EXPECT_EQ(loaded.Unreadable, folderReadable) << "no ids were read past the element's end";
        EXPECT_EQ(loaded.SubFolderCount, c.subFolders == 1 ? 1 : 0);
        EXPECT_EQ(loaded.RecordCount, c.records == 1 ? 1 : 0);
    }
}

TEST_F(FolderElementTest, TheMainFolderHasNoParentAndAMissingFolderIsAPlaceholderNeverStored)
{
    const int32_t first = storeBytes(QByteArray(4, '\0'));
    storeBytes(QByteArray(4, '\0'));
    // Ids are handed out in sequence, so the main folder's fixed id is reached by storing elements
    // until it comes up. The asserts below guard that assumption.
    const int32_t main = storeBytes(QByteArray(4, '\0'));
    ASSERT_EQ(first, 1);
    ASSERT_EQ(main, mainFolderId);
    FolderInfo folder = sampleFolder(main);
    folder.ParentId = 77;
    EXPECT_TRUE(neSaveRoot(main, folder, false));
    FolderInfo loaded;
    neLoadRoot(main, loaded, true);
    EXPECT_EQ(loaded.ParentId, -1);

    FolderInfo missing;
    // No element has this id. The load still fills in a usable folder, with the id asked for and
    // Unreadable set, so a caller has to look at Unreadable to tell it from a real one.
    neLoadRoot(999, missing, false);
    EXPECT_EQ(missing.Unreadable, folderMissing);
    EXPECT_EQ(missing.Id, 999);
    EXPECT_EQ(missing.TableStyleId, -2);
    EXPECT_EQ(takeMessages(), QStringList{"ERROR: Database Root with ID:999is damaged"});
    // Saving the placeholder answers true although nothing is written or cached, so true does not
    // always mean that an element was stored.
    EXPECT_TRUE(neSaveRoot(999, missing, false));
    EXPECT_EQ(gDatabase.folderCache.size(), 1u) << "only the main folder was cached";

    FolderInfo orphan = sampleFolder(storeBytes(QByteArray(4, '\0')));
    // The element goes away before the save, which makes the write fail. If a copy stayed in the
    // cache, the next save of the same folder would be taken for unchanged and skipped.
    EXPECT_TRUE(engine::ffDeleteEl(orphan.Id));
    EXPECT_FALSE(neSaveRoot(orphan.Id, orphan, false));
    EXPECT_EQ(folderCacheSlot(orphan.Id), -1) << "a failed write leaves no cached copy claiming it was stored";

    FolderInfo truncated;
    const int32_t shortId = storeBytes(olderFolder(0, QStringLiteral("Short"), {}, {5, 6}).left(60));
    neLoadRoot(shortId, truncated, true);
    EXPECT_EQ(truncated.Unreadable, folderMissing) << "a short element is not taken for zeros";
}

// A change from the network is made to the cached copy in place, and showing it may read and
// cache other folders meanwhile.
TEST_F(FolderElementTest, ACachedFolderStaysInPlaceWhileManyMoreAreCached)
{
    const int32_t first = addFolder(mainFolderId, QStringLiteral("First"));
    ASSERT_GE(folderCacheSlot(first), 0);
    // The address is kept across the additions below, so the cache has to be a container that does
    // not move its entries when it grows at the end. A std::vector would leave this pointer
    // dangling.
    const FolderInfo* cached = &gDatabase.folderCache[size_t(folderCacheSlot(first))];
    for (int i = 0; i < 300; ++i)
        addFolder(mainFolderId, QStringLiteral("More %1").arg(i));
    // Without this the address check could pass simply because nothing had been added to the
    // cache.
    ASSERT_GT(gDatabase.folderCache.size(), 300u);
    EXPECT_EQ(&gDatabase.folderCache[size_t(folderCacheSlot(first))], cached);
    EXPECT_EQ(cached->Name, QStringLiteral("First"));
}

TEST_F(FolderElementTest, AnUnchangedFolderIsNotWrittenAgainAndTheCurrentFolderFollowsASave)
{
    testing::SentMessages netSent{testing::SentMessages::consentToEdits};
    netSent.listen();
    const int32_t id = storeBytes(QByteArray(4, '\0'));
    FolderInfo folder = sampleFolder(id);
    // In mode 1 a save writes the element and also sends the change to the others; in mode 2,
    // further down, it only sends.
    gNetMode = 1;
    EXPECT_TRUE(neSaveRoot(id, folder, false));
    ASSERT_EQ(netSent.texts().size(), 1);
    EXPECT_TRUE(netSent.texts()[0].startsWith(QStringLiteral("DBCHroot_changed\x08") + QString::number(id) + u'\x08'));
    const QByteArray stored = elementBytes(id);
    replaceBytes(id, QByteArray("changed behind the cache"));
    EXPECT_TRUE(neSaveRoot(id, folder, false));
    EXPECT_EQ(elementBytes(id), QByteArray("changed behind the cache")) << "equal to the cached copy: not written";
    EXPECT_EQ(netSent.texts().size(), 1);

    gDatabase.curFolder = folder;
    folder.Name = QStringLiteral("Renamed");
    // True as the third argument keeps the save from being sent, while the element, the cache and
    // the current folder are still brought up to date.
    EXPECT_TRUE(neSaveRoot(id, folder, true));
    EXPECT_EQ(netSent.texts().size(), 1) << "no broadcast asked";
    EXPECT_EQ(gDatabase.curFolder.Name, "Renamed");
    FolderInfo loaded;
    neLoadRoot(id, loaded, false);
    EXPECT_EQ(loaded.Name, "Renamed") << "the current folder is handed out";
    EXPECT_NE(elementBytes(id), stored);

    gNetMode = 2;
    folder.Name = QStringLiteral("By a client");
    const QByteArray before = elementBytes(id);
    // The answer is true although the local element is untouched: for a client it means that the
    // change was sent, as the second message shows.
    EXPECT_TRUE(neSaveRoot(id, folder, false));
    EXPECT_EQ(elementBytes(id), before) << "a client only sends the change";
    EXPECT_EQ(netSent.texts().size(), 2);
}

} // namespace
} // namespace korva
