/*
 * Exercises cloning records into a folder and clearing a record, checking the outcome in the store
 * rather than by return values alone. The fixture builds a source record with stored files, and
 * the tests clone it, then read folder and record back to compare ids, values and file bytes.
 * Refusals are checked through the folder's record count, the highest element number and
 * gDatabase.accessRefused. The network tests set gNetMode after their source records exist and
 * compare the messages sent. The last tests cover clearing, which removes stored files along with
 * the values, and taking one id out of a folder's list.
 */
#include "RecordsFixture.h"

#include "store/ClearRecord.h"
#include "store/CloneRecords.h"
#include "store/Database.h"
#include "store/NewRecord.h"
#include "store/TypedValues.h"
#include "support/FileSizeLimit.h"
#include "support/SentMessages.h"

namespace korva {
namespace {

using testing::adminIndex;
using testing::firstFolder;
using testing::params;
using testing::standardIndex;

// Works out to -300001, a negative number like no ordinary field, so it cannot collide with the
// element ids used as field numbers here.
constexpr int32_t linkListField = -(200000 + 100000 * 1 + 1);

class CloneRecordsTest : public testing::RecordsFixture {
protected:
    void SetUp() override
    {
        // The base setup comes first, because addElement needs the store it opens. Both elements
        // must exist before a test creates a record: richRecord never writes the counter itself,
        // yet the source is expected to hold number 1.
        RecordsFixture::SetUp();
        counter = addElement(ElValueButton, params({{"doing", "5"}, {"rec_uid", "0"}}));
        picture = addElement(ElImage, {});
    }

    // A record with a text, a stored picture, two attachments, a link list, the editing
    // marker and a counter number; answers its id.
    int32_t richRecord(int32_t folderId)
    {
        RecordData record = qeNewRecord(folderId, 1, adminIndex, true, true, {}, false);
        // Each call overwrites pictureFile and attachmentFiles, so after two calls they name the
        // files of the latest record only.
        pictureFile = storeFile("picture bytes");
        QString fileValue = params({{"file_addedfrom", "/home/u/p.png"}});
        ParSet(fileValue, QStringLiteral("file_id"), QString::number(pictureFile));
        QString attachments = params({{"filen", "2"}});
        attachmentFiles = {storeFile("first"), storeFile("second")};
        for (int n = 0; n < 2; ++n) {
            const QString prefix = QStringLiteral("file") + QString::number(n);
            // Attachment keys are numbered from 0, so filen=2 goes with file0id and file1id.
            ParSet(attachments, prefix + QStringLiteral("id"), QString::number(attachmentFiles[size_t(n)]));
            ParSet(attachments, prefix + QStringLiteral("addedfrom"), QStringLiteral("/home/u/a%1.txt").arg(n));
            // Gives 5 and 6, the byte lengths of "first" and "second".
            ParSet(attachments, prefix + QStringLiteral("size"), QString::number(5 + n));
            ParSet(attachments, prefix + QStringLiteral("modified"), QStringLiteral("2024-05-0%1 10:00:00").arg(n + 1));
        }
        // The position is set back to -2 before every put, so that no put starts from a value an
        // earlier one may have left in the variable.
        int16_t position = -2;
        qePutData(record, 1, QStringLiteral("title"), position);
        position = -2;
        qePutData(record, picture, fileValue, position);
        position = -2;
        qePutData(record, fieldAttachments, attachments, position);
        position = -2;
        qePutData(record, linkListField, QStringLiteral("\x01\x02\x03\x04"), position);
        position = -2;
        qePutData(record, fieldEditingUser, QStringLiteral("1"), position);
        position = -2;
        // A fixed time in the past lets a test tell a copied creation time from one set at the
        // moment of cloning.
        qePutData(record, fieldCreatedAt, QStringLiteral("2020-01-02 03:04:05"), position);
        EXPECT_TRUE(neSaveQeRec(record, -1));
        return record.Id;
    }

    int32_t counter = 0;
    int32_t picture = 0;
    int32_t pictureFile = 0;
    std::vector<int32_t> attachmentFiles;
};

TEST_F(CloneRecordsTest, CloneCopiesValuesAndStoredFilesButNoLinksOrEditingMarker)
{
    const int32_t source = richRecord(firstFolder);
    const int32_t target = addFolder();
    ASSERT_TRUE(qeCloneRecords(1, {source}, target, adminIndex, true));

    const FolderInfo folder = storedFolder(target);
    ASSERT_EQ(folder.RecordCount, 1);
    const int32_t cloneId = folder.RecordIds[0];
    EXPECT_EQ(gDatabase.lastCloneId, cloneId);
    const RecordData clone = storedRecord(cloneId);
    const RecordData original = storedRecord(source);
    EXPECT_EQ(clone.FolderId, target);
    EXPECT_EQ(qeGetData(clone, 1), "title");
    EXPECT_EQ(qeGetData(clone, fieldOwner), qeGetData(original, fieldOwner));
    EXPECT_EQ(qeGetData(clone, fieldCreatedAt), "2020-01-02 03:04:05");
    EXPECT_EQ(qeGetData(clone, linkListField), "");
    EXPECT_EQ(qeGetData(clone, fieldEditingUser), "");
    EXPECT_EQ(qeGetData(original, counter), "1");
    EXPECT_EQ(qeGetData(clone, counter), "2") << "a clone gets a new counter number";

    const QString fileValue = qeGetData(clone, picture);
    // A clone must name a file element of its own with equal bytes. If it shared the source's
    // element, clearing either record would take the file from the other.
    const int32_t copiedPicture = ParGetNum(fileValue, QStringLiteral("file_id"));
    EXPECT_NE(copiedPicture, pictureFile);
    EXPECT_EQ(fileBytes(copiedPicture), "picture bytes");
    EXPECT_EQ(ParGet(fileValue, QStringLiteral("file_addedfrom")), "/home/u/p.png");

    const QString before = qeGetData(original, fieldAttachments);
    const QString after = qeGetData(clone, fieldAttachments);
    EXPECT_EQ(ParGet(after, QStringLiteral("filen")), "2");
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const QString prefix = QStringLiteral("file") + QString::number(n);
        const int32_t copy = ParGetNum(after, prefix + QStringLiteral("id"));
        EXPECT_NE(copy, attachmentFiles[size_t(n)]);
        EXPECT_EQ(fileBytes(copy), n == 0 ? "first" : "second");
        for (const char* key : {"addedfrom", "size", "modified"})
            EXPECT_EQ(ParGet(after, prefix + QLatin1String(key)), ParGet(before, prefix + QLatin1String(key)));
    }

    // Clearing the clone deletes its own files and leaves the source's.
    RecordData cleared = clone;
    // Works on the clone's values, whose file ids differ from the source's, so this also proves
    // that the two records share no stored file.
    qeClearRecord(cleared);
    EXPECT_FALSE(elementExists(copiedPicture));
    EXPECT_TRUE(elementExists(pictureFile));
    EXPECT_TRUE(elementExists(attachmentFiles[0]));
    EXPECT_TRUE(elementExists(attachmentFiles[1]));
}

// A full disk during a clone lists no clone in the folder, stored or in memory.
TEST_F(CloneRecordsTest, ACloneTheDiskRefusesIsNotListed)
{
    RecordData source = qeNewRecord(firstFolder, 1, adminIndex, true, true, {}, false);
    int16_t position = -2;
    // Larger than the engine's page cache, so that its write reaches the disk before the commit.
    qePutData(source, 1, QString(24 << 20, u'x'), position);
    ASSERT_TRUE(neSaveQeRec(source, -1));
    const int32_t target = addFolder();
    const QString path = gDatabase.head.FilePath;
    ASSERT_TRUE(reopen(path));
    takeMessages();
    {
        // The limit is 1 MiB, while the source's text has 24 * 1048576 characters, so the copy
        // cannot fit. The block confines the limit to the clone call, and the checks below run
        // without it.
        const testing::FileSizeLimit fullDisk(1 << 20);
        EXPECT_FALSE(qeCloneRecords(1, {source.Id}, target, adminIndex, true));
    }
    // The stored folder and the one in memory are checked separately, since a failed clone could
    // be undone in one and still be listed in the other.
    EXPECT_EQ(storedFolder(target).RecordCount, 0);
    neLoadRoot(target, gDatabase.curFolder, true);
    EXPECT_EQ(gDatabase.curFolder.RecordCount, 0);
}

TEST_F(CloneRecordsTest, CloningForAnotherUserNeedsTheirReadAccessToEverySource)
{
    // The "2!g" setting decides what standardIndex may do: 0 refuses reading, 2 allows the clone
    // below, and 1, used in the next test, does not allow a folder to be the target.
    const int32_t hidden = addFolder(params({{"!c", "1"}, {"2!g", "0"}}));
    const int32_t open = addFolder(params({{"!c", "1"}, {"2!g", "2"}}));
    const int32_t readable = richRecord(open);
    const int32_t secret = richRecord(hidden);
    const int32_t elements = highestElement();

    // The readable source stands first, so an unchanged highest element shows that access to both
    // sources is settled before the first one is copied.
    EXPECT_FALSE(qeCloneRecords(2, {readable, secret}, open, standardIndex, true));
    EXPECT_EQ(gDatabase.accessRefused, -1);
    EXPECT_EQ(highestElement(), elements) << "nothing was copied";
    EXPECT_EQ(storedFolder(open).RecordCount, 1);

    // Reset by hand, so that the final check for 0 speaks of the second call alone and not of the
    // refusal above.
    gDatabase.accessRefused = 0;
    ASSERT_TRUE(qeCloneRecords(1, {readable}, open, standardIndex, true));
    EXPECT_EQ(storedFolder(open).RecordCount, 2);
    EXPECT_EQ(gDatabase.accessRefused, 0);
}

TEST_F(CloneRecordsTest, TargetTheUserMayNotChangeIsRefused)
{
    const int32_t readOnly = addFolder(params({{"!c", "1"}, {"2!g", "1"}}));
    const int32_t source = richRecord(firstFolder);
    EXPECT_FALSE(qeCloneRecords(1, {source}, readOnly, standardIndex, true));
    EXPECT_EQ(gDatabase.accessRefused, -1);
    EXPECT_EQ(storedFolder(readOnly).RecordCount, 0);

    gDatabase.accessRefused = 0;
    // The main folder is refused as a target even for the administrator, and with a message
    // instead of the access flag.
    EXPECT_FALSE(qeCloneRecords(1, {source}, mainFolderId, adminIndex, true));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(557, 0)});
}

TEST_F(CloneRecordsTest, AClientSendsTheRequestAndClonesNothing)
{
    testing::SentMessages netSent{testing::SentMessages::consentToEdits};
    netSent.listen();
    const int32_t source = richRecord(firstFolder);
    // Switched only after the source is stored; the clear that follows drops whatever the setup
    // sent, leaving the request as the single expected text.
    gNetMode = 2;
    netSent.clear();
    const int32_t elements = highestElement();
    EXPECT_FALSE(qeCloneRecords(1, {source}, firstFolder, adminIndex, false));
    EXPECT_EQ(highestElement(), elements);
    ASSERT_EQ(netSent.texts().size(), 1);
    // The literals are split after \x08 because a hex escape takes in every hex digit that
    // follows, and both "1" and the "F" of "False" are hex digits. "False" is the call's last
    // argument; only the end of the message is compared.
    EXPECT_TRUE(netSent.texts()[0].endsWith(QStringLiteral("clone_recs\x08" "1\x08") + QString::number(firstFolder)
                                     + QStringLiteral("\x08" "False\x08") + QString::number(source)));
}

TEST_F(CloneRecordsTest, AServerBroadcastsTheClones)
{
    testing::SentMessages netSent{testing::SentMessages::consentToEdits};
    netSent.listen();
    const int32_t first = richRecord(firstFolder);
    const int32_t second = richRecord(firstFolder);
    gNetMode = 1;
    netSent.clear();
    ASSERT_TRUE(qeCloneRecords(2, {first, second}, firstFolder, adminIndex, true));
    const FolderInfo folder = storedFolder(firstFolder);
    // Two sources and two clones share the folder. The clones are appended in the order of their
    // sources, so they stand at indexes 2 and 3, which the expected text names.
    ASSERT_EQ(folder.RecordCount, 4);
    const QString expected = QStringLiteral("DONEclone_recs\x08") + QString::number(firstFolder)
                             + QStringLiteral("\x08" "2\x08") + QString::number(folder.RecordIds[2]) + u' '
                             + QString::number(folder.RecordIds[3]);
    EXPECT_TRUE(netSent.texts().contains(expected)) << netSent.texts().join(u'|').toStdString();
}

TEST_F(CloneRecordsTest, ClearingDeletesEveryStoredFileAndEveryValue)
{
    const int32_t id = richRecord(firstFolder);
    RecordData record = storedRecord(id);
    // A third attachment: four stored files in all.
    QString attachments = qeGetData(record, fieldAttachments);
    const int32_t third = storeFile("third");
    ParSet(attachments, QStringLiteral("filen"), QStringLiteral("3"));
    ParSet(attachments, QStringLiteral("file2id"), QString::number(third));
    int16_t position = -2;
    qePutData(record, fieldAttachments, attachments, position);

    // The third attachment was put into this copy only and never saved, so its deletion shows that
    // clearing goes by the values of the record passed in, not by the stored version.
    qeClearRecord(record);
    EXPECT_EQ(record.Count, 0);
    for (const int32_t file : {pictureFile, attachmentFiles[0], attachmentFiles[1], third})
        EXPECT_FALSE(elementExists(file)) << file;
    EXPECT_TRUE(elementExists(id)) << "the caller stores or deletes the record";
}

TEST_F(CloneRecordsTest, ClearingAPooledRecordClearsThePoolCopy)
{
    RecordData holder = storedRecord(richRecord(firstFolder));
    // Registering must come before the load, so that the handle refers to the pooled record.
    // Clearing through the handle then has to show in the pool's copy, and the release at the end
    // ends the registration.
    suRegisterOpenRecord(holder, nullptr);
    RecordData handle;
    EXPECT_TRUE(neLoadQeRec(holder.Id, handle, false, false));
    qeClearRecord(handle);
    EXPECT_EQ(pooledRecord(holder).Count, 0);
    EXPECT_FALSE(elementExists(pictureFile));
    EXPECT_TRUE(suReleaseOpenRecord(holder, false, true));
}

TEST_F(CloneRecordsTest, RemovingAnIdKeepsTheOrderOfTheOthers)
{
    FolderInfo folder;
    folder.RecordCount = 4;
    // Four ids in use and two spare zero slots: RecordCount, not the vector's size, says how many
    // entries count.
    folder.RecordIds = {11, 12, 13, 14, 0, 0};
    RecordData record;
    record.Id = 99;
    // Id 99 is not in the list, so both the count and the ids must stay as they are.
    qeRemoveRecFromFolder(folder, record);
    EXPECT_EQ(folder.RecordCount, 4);
    EXPECT_EQ(folder.RecordIds, (std::vector<int32_t>{11, 12, 13, 14, 0, 0}));
    // Id 12 stands at index 1, so 13 and 14 each move down one place and the count drops to 3.
    // Only the first three slots are compared; what the slots behind them hold is left open.
    record.Id = 12;
    qeRemoveRecFromFolder(folder, record);
    EXPECT_EQ(folder.RecordCount, 3);
    EXPECT_EQ(folder.RecordIds.size(), 6u) << "the list keeps its size";
    EXPECT_EQ((std::vector<int32_t>(folder.RecordIds.begin(), folder.RecordIds.begin() + 3)),
        (std::vector<int32_t>{11, 13, 14}));
}

} // namespace
} // namespace korva
