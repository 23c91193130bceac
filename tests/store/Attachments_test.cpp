// Attaching files to records, deleting attachments only when the record is saved, the ring of
// opened attachments and the icons of file extensions.
#include "EventsFixture.h"

#include "common/ParamString.h"
#include "records/ExtensionIcons.h"
#include "store/Attachments.h"
#include "store/Database.h"
#include "store/ElementKinds.h"
#include "store/EngineStream.h"
#include "store/FileElements.h"
#include "store/RecordFiles.h"
#include "store/MenuImages.h"
#include "store/RecordCache.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/StoredRecordForm.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"

#include <QFile>

#include <algorithm>
#include <functional>

using namespace korva;
using namespace korva::testing;

namespace {

// A file value naming the stored file.
QString fileValue(int32_t fileId)
{
    QString value;
    ParSet(value, QStringLiteral("file_addedfrom"), QStringLiteral("x.txt"));
    ParSet(value, QStringLiteral("file_id"), QString::number(fileId));
    return value;
}

class Attachments : public EventsFixture {
protected:
    // A record of the stock folder holding the files a, b and c as attachments 0..2, stored.
    int32_t recordWithThreeFiles()
    {
        const int32_t id = addRecord(stock, {{nameField, "Drill"}});
        RecordData record = loadRecord(id);
        for (const char* name : {"a.txt", "b.pdf", "c.png"})
            EXPECT_TRUE(qeAddFileToRecord(record, writeFile(QString::fromLatin1(name), name)));
        EXPECT_TRUE(neSaveQeRec(record, -1));
        EXPECT_TRUE(neCommitRecord(record, true, true));
        return id;
    }
};

TEST_F(Attachments, AnAttachedFileIsStoredAndNamedAtTheEndOfTheList)
{
    const int32_t id = addRecord(stock);
    RecordData record = loadRecord(id);
    const QString path = writeFile(QStringLiteral("manual.txt"), "twelve bytes");
    ASSERT_TRUE(qeAddFileToRecord(record, path));

    const QString list = qeGetData(record, fieldAttachments);
    EXPECT_EQ(attachmentCount(list), 1);
    const int32_t element = ParGetNum(list, QStringLiteral("file0id"));
    EXPECT_TRUE(neIsFileElement(element));
    EXPECT_EQ(ParGet(list, QStringLiteral("file0addedfrom")), path);
    EXPECT_EQ(ParGet(list, QStringLiteral("file0size")), QStringLiteral("12"));
    EXPECT_EQ(ParGet(list, QStringLiteral("file0modified")).size(), 19); // yyyy-mm-dd hh:mm:ss
    EXPECT_TRUE(record.Changed);
    EXPECT_TRUE(menuImageExists(QStringLiteral("ext:txt")));
}

TEST_F(Attachments, FilesThatCannotBeAttachedAreRefusedWithTheirMessage)
{
    const int32_t id = addRecord(stock);
    RecordData record = loadRecord(id);
    EXPECT_FALSE(qeAddFileToRecord(record, tempPath(QStringLiteral("missing.txt"))));
    ASSERT_EQ(takeMessages().size(), 1);

    // One byte above 256 MB (a sparse file, so nothing is written).
    const QString big = writeFile(QStringLiteral("big.iso"), {});
    QFile(big).resize(maxAttachmentBytes + 1);
    EXPECT_FALSE(qeAddFileToRecord(record, big));
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("larger than 256 MB"))) << shown[0].toStdString();
    EXPECT_EQ(qeGetData(record, fieldAttachments), QString());

    // A user who may only read the record is refused before anything is stored.
    const int32_t readOnly = addFolder(mainFolderId, QStringLiteral("Read only"), params({{"!c", "1"}, {"5!g", "1"}}));
    const int32_t guarded = addRecord(readOnly);
    loginAs(staffUser);
    RecordData other = loadRecord(guarded);
    EXPECT_FALSE(qeAddFileToRecord(other, writeFile(QStringLiteral("ok.txt"), "ok")));
    EXPECT_EQ(qeGetData(other, fieldAttachments), QString());
}

TEST_F(Attachments, DeletingMovesTheLaterOnesDownAndKeepsTheLeftOverKeys)
{
    const int32_t id = recordWithThreeFiles();
    QString list = qeGetData(loadRecord(id), fieldAttachments);
    const QString aId = ParGet(list, QStringLiteral("file0id"));
    const QString cId = ParGet(list, QStringLiteral("file2id"));
    attDelete(list, 1);
    EXPECT_EQ(attachmentCount(list), 2);
    EXPECT_EQ(ParGet(list, QStringLiteral("file0id")), aId);
    EXPECT_EQ(ParGet(list, QStringLiteral("file1id")), cId);
    EXPECT_TRUE(ParGet(list, QStringLiteral("file1addedfrom")).endsWith(QLatin1String("c.png")));
    EXPECT_EQ(ParGet(list, QStringLiteral("file1size")), QStringLiteral("5"));
    EXPECT_EQ(ParGet(list, QStringLiteral("file2id")), cId) << "the former last keys stay, unread";

    QString empty;
    attDelete(empty, 0);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Error! 12attDelete, FileN=0")});
}

// A damaged count (a record read from a damaged file or sent by a peer) reaches no further than
// the entries the list holds, so no walk over the attachments runs or allocates past them.
TEST_F(Attachments, ADamagedCountReachesNoFurtherThanTheStoredEntries)
{
    const QString list = qeGetData(loadRecord(recordWithThreeFiles()), fieldAttachments);
    for (const char* count : {"1000000", "2147483647", "3", "-5", "1"}) {
        SCOPED_TRACE(count);
        QString damaged = list;
        ParSet(damaged, QStringLiteral("filen"), QString::fromLatin1(count));
        const int32_t expected = std::clamp(QByteArray(count).toInt(), 0, 3);
        EXPECT_EQ(attachmentCount(damaged), expected);
        EXPECT_EQ(attachmentElementIds(damaged).size(), size_t(expected));
    }
}

TEST_F(Attachments, StoredFilesGoOnlyWhenTheRecordIsSavedWithoutThem)
{
    const int32_t id = recordWithThreeFiles();
    const std::vector<int32_t> files = attachmentElementIds(qeGetData(loadRecord(id), fieldAttachments));
    ASSERT_EQ(files.size(), 3u);

    // An edit that deletes an attachment and is then abandoned loses nothing.
    {
        RecordData edit = loadRecord(id);
        QString list = qeGetData(edit, fieldAttachments);
        attDelete(list, 1);
        ASSERT_TRUE(qeSetData(edit, fieldAttachments, list, true, QString()));
        EXPECT_TRUE(neIsFileElement(files[1])) << "not deleted while the edit is open";
    }
    neClearCaches();
    EXPECT_EQ(attachmentElementIds(qeGetData(loadRecord(id), fieldAttachments)), files);
    EXPECT_TRUE(neIsFileElement(files[1]));

    // Saved without attachment 1: its file goes, the others stay.
    RecordData edit = loadRecord(id);
    QString list = qeGetData(edit, fieldAttachments);
    attDelete(list, 1);
    ASSERT_TRUE(qeSetData(edit, fieldAttachments, list, true, QString()));
    EXPECT_TRUE(neCommitRecord(edit, true, true));
    EXPECT_FALSE(neIsFileElement(files[1]));
    EXPECT_TRUE(neIsFileElement(files[0]));
    EXPECT_TRUE(neIsFileElement(files[2]));

    // Replacing a file value stores the new file beside the old one until the save.
    int32_t replacement = 0;
    ASSERT_TRUE(neFileElementOp(1, writeFile(QStringLiteral("new.png"), "new"), replacement, false));
    list = qeGetData(edit, fieldAttachments);
    ParSet(list, QStringLiteral("file1id"), QString::number(replacement));
    ASSERT_TRUE(qeSetData(edit, fieldAttachments, list, true, QString()));
    EXPECT_TRUE(neIsFileElement(files[2]));
    EXPECT_TRUE(neCommitRecord(edit, true, true));
    EXPECT_FALSE(neIsFileElement(files[2]));
    EXPECT_TRUE(neIsFileElement(replacement));
}

// A save finds the files the stored version named in its cached copy, or in the file when the
// record is no longer cached; a file value counts as well as the attachment list.
TEST_F(Attachments, ASavedRecordDropsTheFilesItNoLongerNamesWhetherItsCopyIsCachedOrNot)
{
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "not cached");
        int32_t first = 0, second = 0;
        ASSERT_TRUE(neFileElementOp(1, writeFile(QStringLiteral("first.txt"), "1"), first, false));
        ASSERT_TRUE(neFileElementOp(1, writeFile(QStringLiteral("second.txt"), "2"), second, false));
        const int32_t id = addRecord(stock, {{nameField, "Drill"}});
        RecordData record = loadRecord(id);
        int16_t position = -2;
        qePutData(record, 77, fileValue(first), position);
        ASSERT_TRUE(neSaveQeRec(record, -1));

        position = -2;
        qePutData(record, 77, fileValue(second), position);
        if (!cached)
            neUncacheRecord(id);
        ASSERT_TRUE(neSaveQeRec(record, -1));
        EXPECT_FALSE(neIsFileElement(first)) << "the replaced file goes with the save";
        EXPECT_TRUE(neIsFileElement(second));
        const auto holdsRecord
            = [id](const QByteArray& form) { return StoredRecordReader(form).id() == id; };
        EXPECT_EQ(std::count_if(gDatabase.recordCache.begin(), gDatabase.recordCache.end(), holdsRecord), 1)
            << "the new version takes the slot of the stored one";
        EXPECT_EQ(cachedRecordBytes(recordCacheSlot(id)), storedRecordForm(record));
    }
}

// A stored file that two records name (one a peer's record copied a value into, or a record the
// user cannot see) stays while either names it: a save or deletion of one of them leaves it to
// the other, and the last one to drop it takes it. A record whose bytes only look like they name
// it (the same number in another setting) keeps nothing.
TEST_F(Attachments, AFileAnotherRecordStillNamesStaysWhenOneRecordDropsIt)
{
    const auto attachment = [](int32_t fileId) {
        QString list;
        ParSet(list, QStringLiteral("filen"), QStringLiteral("1"));
        ParSet(list, QStringLiteral("file0id"), QString::number(fileId));
        return list;
    };
    const auto lookalike = [](int32_t fileId) {
        QString value;
        ParSet(value, QStringLiteral("size"), QString::number(fileId));
        return value;
    };
    const int32_t hidden = addFolder(mainFolderId, QStringLiteral("Hidden"), params({{"!c", "1"}, {"5!g", "0"}}));
    const int32_t fileField = 77;
    struct Case {
        const char* name;
        int32_t folder;            // of the other record
        int32_t field;             // where the other record names the file
        std::function<QString(int32_t)> value;
        bool keeps;                // whether the other record keeps the file
    };
    const Case cases[] = {
        {"a file value of another record", stock, fileField, fileValue, true},
        {"an attachment of another record", stock, fieldAttachments, attachment, true},
        {"a record the user cannot see", hidden, fileField, fileValue, true},
        {"the same number in another setting", stock, fileField, lookalike, false},
    };
    for (const Case& c : cases) {
        for (const bool byDeletion : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byDeletion ? ", the record deleted" : ", saved without it"));
            loginAs(adminUser);
            int32_t file = 0;
            ASSERT_TRUE(neFileElementOp(1, writeFile(QStringLiteral("shared.txt"), "shared"), file, false));
            const int32_t other = addRecord(c.folder, {{nameField, "Other"}});
            RecordData otherRecord = loadRecord(other);
            int16_t position = -2;
            qePutData(otherRecord, c.field, c.value(file), position);
            ASSERT_TRUE(neSaveQeRec(otherRecord, -1));
            const int32_t id = addRecord(stock, {{nameField, "Drill"}});
            RecordData record = loadRecord(id);
            position = -2;
            qePutData(record, fileField, fileValue(file), position);
            ASSERT_TRUE(neSaveQeRec(record, -1));
            neClearCaches();

            loginAs(staffUser);
            record = loadRecord(id);
            if (byDeletion) {
                // As a record deletion goes: its files, then its element.
                ASSERT_TRUE(deleteRecordFiles(record));
                ASSERT_TRUE(f2DeleteEl(id));
            } else {
                position = -2;
                qePutData(record, fileField, QString(), position);
                ASSERT_TRUE(neSaveQeRec(record, -1));
            }
            EXPECT_EQ(neIsFileElement(file), c.keeps);

            // The last record that names it takes it along.
            loginAs(adminUser);
            if (c.keeps) {
                otherRecord = loadRecord(other);
                position = -2;
                qePutData(otherRecord, c.field, QString(), position);
                ASSERT_TRUE(neSaveQeRec(otherRecord, -1));
                EXPECT_FALSE(neIsFileElement(file));
            }
        }
    }
}

TEST_F(Attachments, RoomForAttachmentsCountsThoseHeldAndThoseToCome)
{
    QString list;
    ParSet(list, QStringLiteral("filen"), QStringLiteral("254"));
    ParSet(list, QStringLiteral("file253id"), QStringLiteral("1"));  // the last of the 254 entries
    RecordData record = loadRecord(addRecord(stock));
    int16_t position = -1;
    qePutData(record, fieldAttachments, list, position);
    EXPECT_TRUE(qeCanAddAttachments(record, 2));
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_FALSE(qeCanAddAttachments(record, 3));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("A record can hold at most 256 attachments.")});
}

TEST_F(Attachments, OpenedAttachmentsAreRememberedInARingOf128WhenTheUserMayChangeTheRecord)
{
    const int32_t id = addRecord(stock);
    const QString copy = writeFile(QStringLiteral("f9.txt"), "copy");
    QStringList opened;
    int answer = 42;
    winapi::setShellOpenHandler([&](const QString& path) {
        opened << path;
        return answer;
    });

    for (int i = 0; i < 128; ++i)
        qeOpenAttachment(1000 + i, copy, id);
    EXPECT_EQ(gDatabase.openedFileCount, 128);
    EXPECT_EQ(gDatabase.openedFileNext, 0);
    qeOpenAttachment(2000, copy, id);
    EXPECT_EQ(gDatabase.openedFileCount, 128);
    EXPECT_EQ(gDatabase.openedFiles[0].ElementId, 2000);
    EXPECT_EQ(gDatabase.openedFiles[0].RecordId, id);
    EXPECT_EQ(gDatabase.openedFiles[0].Path, copy);
    EXPECT_EQ(gDatabase.openedFileNext, 1);
    EXPECT_EQ(opened.size(), 129);
    EXPECT_TRUE(takeMessages().isEmpty());

    // No program for the type: told so, and still remembered.
    answer = 31;
    qeOpenAttachment(3000, copy, id);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("No program is set up to open files like \"f9.txt\". You can "
                                                         "save it to a folder and open it from there.")});
    EXPECT_EQ(gDatabase.openedFiles[1].ElementId, 3000);

    // Any other failure: told so, not remembered.
    answer = 2;
    qeOpenAttachment(4000, copy, id);
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(gDatabase.openedFileNext, 2);

    // A reader of the record opens it but nothing is remembered.
    answer = 42;
    const int32_t readOnly = addFolder(mainFolderId, QStringLiteral("Read only"), params({{"!c", "1"}, {"5!g", "1"}}));
    const int32_t guarded = addRecord(readOnly);
    loginAs(staffUser);
    qeOpenAttachment(5000, copy, guarded);
    EXPECT_EQ(gDatabase.openedFileNext, 2);
}

TEST_F(Attachments, EachExtensionGetsItsSmallIconOnce)
{
    qeEnsureExtIcon(QStringLiteral("/tmp/x/Report.ODT"));
    EXPECT_TRUE(menuImageExists(QStringLiteral("ext:ODT")));
    EXPECT_EQ(menuImage(QStringLiteral("ext:ODT")).width(), 16);
}

} // namespace
