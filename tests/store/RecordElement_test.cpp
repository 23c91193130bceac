/*
 * Checks how records are stored as elements, read back, cached, compared and passed between
 * network peers. Most tests build a record in memory, save it, and then look at the element's
 * bytes, at the cache or at a second load. Saving also fills the cache, so a test that wants the
 * file read clears the caches first or asks the load to go past them. The fixture logs in an
 * administrator through global tables, which decide both who may read a record and whose id is
 * stamped on a change.
 */
#include "support/DatabaseFixture.h"

#include "base/CurrentUser.h"
#include "common/IntMap.h"
#include "store/Database.h"
#include "store/IdMaps.h"
#include "store/RecordCache.h"
#include "store/RecordElement.h"
#include "store/RecordPacking.h"
#include "store/StoredRecordForm.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"
#include "support/SentMessages.h"

#include <malloc.h>

#include <functional>

namespace korva {
namespace {

using testing::le16;
using testing::le32;

// Fields are put in one at a time in the order given, through the same call the program uses, so
// Count and the two lists stay in step. Folder 4 and form 1 are the values the byte comparisons
// below expect.
RecordData recordOf(int32_t id, std::initializer_list<std::pair<int32_t, QString>> values)
{
    RecordData record;
    record.Id = id;
    record.FolderId = 4;
    record.FormId = 1;
    for (const auto& [field, text] : values) {
        int16_t position = -1;
        qePutData(record, field, text, position);
    }
    return record;
}

// Keeps the user, group and login state that loading and saving consult. These are globals, so
// whatever SetUp fills has to be emptied again in TearDown.
class RecordElementTest : public testing::DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Ids 1 to 5 belong to the head, the forms and the first folders; an administrator
        // of a full-rights group is logged in.
        for (int i = 0; i < 5; ++i)
            storeBytes(QByteArray(4, '\0'));
        // The user refers to the group twice, by id and by position in the list. Both must name
        // the same group, and so must the separate counts beside the lists.
        gDatabase.groups.assign(1, GroupDef{});
        gDatabase.groups[0].Id = 1;
        gDatabase.groups[0].Level = 3;
        gDatabase.users.assign(1, UserDef{});
        gDatabase.users[0].Id = 7;
        gDatabase.users[0].GroupId = 1;
        gDatabase.users[0].GroupIndex = 0;
        gDatabase.groupCount = 1;
        gUserCount = 1;
        gCurUser = 0;
    }
    void TearDown() override
    {
        // The login is ended before the user list is cleared, so the index never points into an
        // empty list.
        gCurUser = -1;
        gDatabase.users.clear();
        gDatabase.groups.clear();
        gDatabase.groupCount = 0;
        gUserCount = 0;
        DatabaseFixture::TearDown();
    }

    // A new, empty record element; answers its id.
    int32_t newElement() { return storeBytes(le32(recordTag)); }
};

TEST_F(RecordElementTest, RecordsAreStoredInTheirDocumentedBytes)
{
    gCurUser = -1; // nobody to stamp the records for
    const int32_t empty = newElement();
    RecordData none = recordOf(empty, {});
    ASSERT_TRUE(neSaveQeRec(none, -1));
    // Without fields the element is 18 bytes: the tag, the id, the form and the folder with 4
    // bytes each, and a count of 2 bytes.
    EXPECT_EQ(elementBytes(empty), le32(recordTag) + le32(empty) + le32(1) + le32(4) + le16(0))
        << "id, form, folder and the count, then two blocks of 0 bytes";

    const int32_t three = newElement();
    RecordData lengths = recordOf(three, {});
    // The lists have six entries but Count is 3, so the spare ones must not be written. The second
    // block holds end offsets into the joined text: the empty value ends at 0, "ab" at 2 and "c"
    // at 3, followed by "abc".
    lengths.Count = 3;
    lengths.FieldIds = {1, 2, 5, 0, 0, 0};
    lengths.Values = {QString(), QStringLiteral("ab"), QStringLiteral("c"), {}, {}, {}};
    ASSERT_TRUE(neSaveQeRec(lengths, -1));
    EXPECT_EQ(elementBytes(three), le32(recordTag) + le32(three) + le32(1) + le32(4) + le16(3) + le32(1) + le32(2)
                                       + le32(5) + le32(0) + le32(2) + le32(3) + QByteArray("abc"));
}

TEST_F(RecordElementTest, ARecordRoundTripsWithEveryKindOfText)
{
    const int32_t id = newElement();
    // Covers the characters 0 to 255, including the zero character. Those from 128 up take two
    // bytes in UTF-8, so a length counted in characters would not fit the stored bytes.
    QString bytesAsCharacters;
    for (int c = 0; c < 256; ++c)
        bytesAsCharacters += QChar(c);
    // A relation link list holds one character per byte; it must survive as it is.
    RecordData record = recordOf(id, {});
    // Again the lists are longer than Count. The five values in use mix negative field ids, an
    // empty text and a line break, and only those five may come back.
    record.Count = 5;
    record.FieldIds = {-300002, -252, 1, 7, 9, 0, 0, 0};
    record.Values = {bytesAsCharacters, "2024-01-02 03:04:05", QStringLiteral("Zürich – Ωμέγα 東京"), "", "line\r\nbreak",
                     "", "", ""};
    ASSERT_TRUE(neSaveQeRec(record, -1));
    // The save left a cached copy, which would answer the load without the file being read.
    neClearCaches();
    RecordData loaded;
    EXPECT_TRUE(neLoadQeRec(id, loaded, false, false));
    EXPECT_TRUE(neRecordsEqual(loaded, record));
    EXPECT_EQ(gDatabase.recordLoadFailed, 0);
    // The copy cached by the load is the bytes read, which are the record's stored form.
    EXPECT_EQ(cachedRecordBytes(recordCacheSlot(id)), storedRecordForm(record));
    // This load finds the copy cached by the one before, so both ways of reading are compared with
    // the same record.
    RecordData fromCache;
    EXPECT_TRUE(neLoadQeRec(id, fromCache, false, false));
    EXPECT_TRUE(neRecordsEqual(fromCache, record));

    // The same record object is reused as the target of three unpackings, so each one also has to
    // replace what the last one left.
    RecordData unpacked;
    EXPECT_TRUE(unpackStoredForm(storedRecordForm(record), unpacked));
    EXPECT_TRUE(neRecordsEqual(unpacked, record));
    EXPECT_TRUE(netUnpackRecord(netPackRecord(record), unpacked));
    EXPECT_TRUE(neRecordsEqual(unpacked, record));
    EXPECT_TRUE(netUnpackRecord(recordTextBytes(netPackRecordText(record)), unpacked));
    EXPECT_TRUE(neRecordsEqual(unpacked, record)) << "the text form carries the same bytes";
}

TEST_F(RecordElementTest, DamagedRecordElementsLoadAsEmptyRecords)
{
    // The head names record 7. Unless a case is about a wrong id, the 4 bytes after the tag are
    // replaced with the element's real id, so that only the fault in the case's body can make the
    // load fail.
    const QByteArray head = le32(recordTag) + le32(7) + le32(1) + le32(4);
    // Each body starts with the count, then the field ids, then the end offsets, then the text. In
    // the case that goes back, the offsets are 2 and then 1; in the one cut short, the offset is 5
    // with 2 bytes of text behind it.
    const struct {
        const char* name;
        QByteArray body;
        bool askOtherId;
    } cases[] = {
        {"another id than asked", le16(1) + le32(1) + le32(1) + "a", true},
        {"a count above 10,000", le16(10001), false},
        {"a negative count", le16(-1), false},
        {"an end offset that goes back", le16(2) + le32(1) + le32(2) + le32(2) + le32(1) + "ab", false},
        {"values cut short", le16(1) + le32(1) + le32(5) + "ab", false},
        {"an end offset beyond any text", le16(1) + le32(1) + le32(2000000000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The element is created empty first, because its id must be known before the bytes that
        // contain it can be put together.
        const int32_t id = storeBytes(QByteArray());
        QByteArray bytes = head + c.body;
        if (!c.askOtherId)
            bytes.replace(4, 4, le32(id));
        replaceBytes(id, bytes);
        // The target starts with a value and other ids, which shows that a failed load resets it:
        // the id asked for, the main folder, no form and no fields.
        RecordData record = recordOf(1, {{1, QStringLiteral("stale")}});
        EXPECT_FALSE(neLoadQeRec(id, record, false, false));
        EXPECT_EQ(gDatabase.recordLoadFailed, -1);
        EXPECT_EQ(record.Id, id);
        EXPECT_EQ(record.FolderId, mainFolderId);
        EXPECT_EQ(record.FormId, 0);
        EXPECT_EQ(record.Count, 0);
        EXPECT_EQ(recordCacheSlot(id), -1) << "nothing damaged is cached";
    }
    // An id with no element behind it must end the same way as a damaged element.
    RecordData missing;
    EXPECT_FALSE(neLoadQeRec(12345, missing, false, false));
    EXPECT_EQ(gDatabase.recordLoadFailed, -1);
}

TEST_F(RecordElementTest, RecordsAreReadWithTheRightsOfTheLoggedInUsersGroup)
{
    const int32_t id = newElement();
    RecordData guarded = recordOf(id, {{1, QStringLiteral("secret")}, {-201, QStringLiteral("1")}});
    ASSERT_TRUE(neSaveQeRec(guarded, -1));
    // Without this the refused load could find the copy cached by the save, and the check that no
    // copy is cached afterwards would mean nothing.
    neClearCaches();

    // The user moves from the group of level 3 to a new one of level 2. Id and list position are
    // changed together, since they must name the same group.
    gDatabase.groups.push_back(GroupDef{});
    gDatabase.groups[1].Id = 2;
    gDatabase.groups[1].Level = 2;
    gDatabase.users[0].GroupId = 2;
    gDatabase.users[0].GroupIndex = 1;
    RecordData refused;
    EXPECT_FALSE(neLoadQeRec(id, refused, false, false));
    // A refusal is told apart from damage: NoAccess is -1 while recordLoadFailed stays 0, and the
    // fields read as empty.
    EXPECT_EQ(refused.NoAccess, -1) << "the group has no level of its own on this record";
    EXPECT_EQ(gDatabase.recordLoadFailed, 0);
    EXPECT_EQ(qeGetData(refused, 1), "");
    EXPECT_EQ(recordCacheSlot(id), -1);

    // Back in the first group, the same stored record can be read, so the refusal changed nothing
    // in the file.
    gDatabase.users[0].GroupId = 1;
    gDatabase.users[0].GroupIndex = 0;
    RecordData read;
    EXPECT_TRUE(neLoadQeRec(id, read, false, false));
    EXPECT_EQ(qeGetData(read, 1), "secret") << "full rights read everything";
}

TEST_F(RecordElementTest, SavingTwiceWithoutAChangeWritesAndStampsOnce)
{
    const int32_t id = newElement();
    RecordData record = recordOf(id, {{1, QStringLiteral("a")}});
    // The second argument is the user id that ends up in the changed-by field.
    ASSERT_TRUE(neSaveQeRec(record, 12));
    EXPECT_EQ(qeGetData(record, fieldChangedBy), "12");
    const QString stamp = qeGetData(record, fieldChangedAt);
    // A stamp has the form "2024-01-02 03:04:05": 10 characters for the date, a space, and 8 for
    // the time.
    EXPECT_EQ(stamp.size(), 19);
    // The element is overwritten without the cache knowing. The next save compares the record with
    // the cached copy, finds no difference and must leave these bytes alone; a needless write
    // would replace them.
    replaceBytes(id, QByteArray("behind the cache"));
    ASSERT_TRUE(neSaveQeRec(record, 13));
    EXPECT_EQ(elementBytes(id), QByteArray("behind the cache"));
    EXPECT_EQ(qeGetData(record, fieldChangedBy), "12") << "not stamped again";

    int16_t position = -2;
    qePutData(record, 1, QStringLiteral("b"), position);
    // One changed value is enough for the whole record to be written over the foreign bytes and
    // stamped with the new user, 13.
    ASSERT_TRUE(neSaveQeRec(record, 13));
    EXPECT_EQ(qeGetData(record, fieldChangedBy), "13");
    RecordData loaded;
    // With true as the third argument the record comes from the file, so the cached copy cannot
    // hide a write that did not happen.
    EXPECT_TRUE(neLoadQeRec(id, loaded, true, false));
    EXPECT_EQ(qeGetData(loaded, 1), "b");

    // The record's element is deleted before the save, so the write has nowhere to go and must
    // fail.
    RecordData gone = recordOf(storeBytes(le32(recordTag)), {{1, QStringLiteral("x")}});
    EXPECT_TRUE(engine::ffDeleteEl(gone.Id));
    EXPECT_FALSE(neSaveQeRec(gone, 1));
    EXPECT_EQ(recordCacheSlot(gone.Id), -1) << "a failed write leaves no cached copy claiming it was stored";
}

TEST_F(RecordElementTest, WithNobodyLoggedInAnUnchangedSaveWritesNothingAndAChangeIsWritten)
{
    gCurUser = -1;
    const int32_t id = newElement();
    // One value goes beyond ASCII, so finding the record unchanged also depends on comparing such
    // a text correctly with its cached bytes.
    RecordData record = recordOf(id, {{1, QStringLiteral("Zürich")}, {2, QStringLiteral("a")}});
    ASSERT_TRUE(neSaveQeRec(record, -1));
    EXPECT_EQ(qeGetData(record, fieldChangedBy), "") << "nobody stamps";
    replaceBytes(id, QByteArray("behind the cache"));
    ASSERT_TRUE(neSaveQeRec(record, -1));
    EXPECT_EQ(elementBytes(id), QByteArray("behind the cache"));

    // The changed value is the ASCII one; the other must come through the rewrite unharmed.
    int16_t position = -2;
    qePutData(record, 2, QStringLiteral("b"), position);
    ASSERT_TRUE(neSaveQeRec(record, -1));
    RecordData loaded;
    EXPECT_TRUE(neLoadQeRec(id, loaded, true, false));
    EXPECT_EQ(qeGetData(loaded, 1), QStringLiteral("Zürich"));
    EXPECT_EQ(qeGetData(loaded, 2), "b");
}

// A save compares the record with its cached copy in place: any difference counts as a change.
TEST_F(RecordElementTest, ACachedCopyEqualsOnlyARecordOfTheSameStoredForm)
{
    RecordData base = recordOf(9, {});
    // Three values are in use and the fourth entry is spare. An empty text lies between two filled
    // ones, so a shift in the offsets would show.
    base.Count = 3;
    base.FieldIds = {1, 2, 5, 0};
    base.Values = {QStringLiteral("Zürich"), QString(), QStringLiteral("ab"), {}};
    const QByteArray form = storedRecordForm(base);
    EXPECT_TRUE(storedFormEquals(form, base));
    // Each case changes one thing in a fresh copy of the base record. Some keep the length on
    // purpose: "Zürech" has as many bytes as "Zürich", and "äb" has as many characters as "ab" but
    // one byte more in UTF-8.
    const struct {
        const char* name;
        std::function<void(RecordData&)> change;
    } cases[] = {
        {"another id", [](RecordData& r) { r.Id = 10; }},
        {"another folder", [](RecordData& r) { r.FolderId = 5; }},
        {"another form", [](RecordData& r) { r.FormId = 2; }},
        {"another field id", [](RecordData& r) { r.FieldIds[2] = 6; }},
        {"a text of one more letter", [](RecordData& r) { r.Values[2] = QStringLiteral("abc"); }},
        {"another accent, same length", [](RecordData& r) { r.Values[0] = QStringLiteral("Zürech"); }},
        {"an empty text filled", [](RecordData& r) { r.Values[1] = QStringLiteral(" "); }},
        {"a letter beyond ASCII where the copy holds a plain one",
            [](RecordData& r) { r.Values[2] = QStringLiteral("äb"); }},
        {"one value fewer", [](RecordData& r) { r.Count = 2; }},
        {"one value more", [](RecordData& r) {
            int16_t position = -1;
            qePutData(r, 7, QStringLiteral("x"), position);
        }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordData changed = base;
        c.change(changed);
        EXPECT_FALSE(storedFormEquals(form, changed));
    }
    // The missing byte is the last letter of the last value, so a comparison that stopped at the
    // offsets, or read past the end, would be found out.
    EXPECT_FALSE(storedFormEquals(form.left(form.size() - 1), base)) << "bytes cut short";
}

// ASCII texts are narrowed several letters at a time: every length leaves each letter in place,
// also where a text beyond ASCII follows.
TEST_F(RecordElementTest, PackedTextsHoldTheirLettersAtEveryLength)
{
    // Eleven letters and the highest ASCII character, 0x7f, give lengths from 0 to 12. That covers
    // texts below, at and beyond a group of 4 or 8 letters, with every remainder.
    const QString letters = QStringLiteral("abcdefghijk\x7f");
    for (qsizetype length = 0; length <= letters.size(); ++length) {
        SCOPED_TRACE(length);
        RecordData record = recordOf(9, {});
        record.Count = 2;
        record.FieldIds = {1, 2};
        // Odd lengths are followed by "é" and even ones by "e", so the second text starts right
        // behind the first in a mixed record as well as in a plain one.
        record.Values = {letters.left(length), length % 2 ? QStringLiteral("é") : QStringLiteral("e")};
        const QByteArray packed = netPackRecord(record);
        // The reader hands out views into the packed bytes, so those must outlive it. Values come
        // in stored order, and complete() may be true only once both have been taken.
        PackedRecordReader in(packed);
        int32_t fieldId = 0;
        QByteArrayView utf8;
        ASSERT_TRUE(in.next(fieldId, utf8));
        EXPECT_EQ(utf8, letters.left(length).toLatin1());
        ASSERT_TRUE(in.next(fieldId, utf8));
        EXPECT_EQ(utf8, record.Values[1].toUtf8());
        EXPECT_TRUE(in.complete());
        RecordData unpacked;
        EXPECT_TRUE(unpackStoredForm(storedRecordForm(record), unpacked));
        EXPECT_TRUE(neRecordsEqual(unpacked, record)) << "the stored form, its ASCII text before the other";
    }
}

TEST_F(RecordElementTest, CommittingPublishesTheChangeByNetworkMode)
{
    // Has to listen before the first commit, because the messages are later checked by their
    // number and order.
    testing::SentMessages netSent{testing::SentMessages::consentToEdits};
    netSent.listen();
    const int32_t id = newElement();
    RecordData record = recordOf(id, {{1, QStringLiteral("a")}, {fieldEditingUser, QStringLiteral("4")}});
    EXPECT_TRUE(neSaveQeRec(record, -1));

    // Serving: the clients hear of the change before the stamps are set, then it is stored.
    gNetMode = 1;
    // Record ids are kept in one text with spaces between them. After the commit this record's id
    // must be gone and 99 must remain.
    gDatabase.changingRecs = QStringLiteral("99 ") + QString::number(id);
    int16_t position = -2;
    qePutData(record, 1, QStringLiteral("served"), position);
    // The first save may have stamped the record already. With both stamps removed, finding none
    // in the message proves that it was packed before the commit set new ones.
    EXPECT_TRUE(qeDeleteData(record, fieldChangedAt));
    EXPECT_TRUE(qeDeleteData(record, fieldChangedBy));
    record.Changed = -1;
    EXPECT_TRUE(neCommitRecord(record, false, false));
    EXPECT_EQ(record.Changed, 0);
    EXPECT_EQ(gDatabase.changingRecs, "99");
    ASSERT_EQ(netSent.texts().size(), 1);
    // Parts of a message are separated by the character 0x08. The literal is split before "False"
    // because a hex escape takes in every hex digit that follows, and "F" and "a" are hex digits.
    const QString prefix = QStringLiteral("DBCHrec_changed\x08") + QString::number(id) + QStringLiteral("\x08" "False\x08");
    ASSERT_TRUE(netSent.texts()[0].startsWith(prefix));
    RecordData sent;
    // What follows the prefix is the record in its text form, which is turned back into bytes
    // before it is unpacked.
    ASSERT_TRUE(netUnpackRecord(recordTextBytes(netSent.texts()[0].mid(prefix.size())), sent));
    EXPECT_EQ(qeGetData(sent, 1), "served");
    EXPECT_EQ(qeGetData(sent, fieldEditingUser), "") << "the editing user was cleared before sending";
    EXPECT_EQ(qeFindField(sent, fieldChangedAt), -1) << "sent before the stamps";
    RecordData stored;
    EXPECT_TRUE(neLoadQeRec(id, stored, true, false));
    EXPECT_EQ(qeGetData(stored, 1), "served");
    EXPECT_EQ(qeGetData(stored, fieldChangedBy), "7") << "stored with the logged-in user's stamps";

    // Not being changed: nothing happens.
    record.Changed = -1;
    EXPECT_TRUE(neCommitRecord(record, false, false));
    EXPECT_EQ(netSent.texts().size(), 1);

    // A client sends the record and only caches it.
    gNetMode = 2;
    gDatabase.changingRecs = QString::number(id);
    position = -2;
    qePutData(record, 1, QStringLiteral("client"), position);
    record.Changed = -1;
    // A client's element must keep these bytes, since in this mode the change goes out as a
    // message and into the cache, not into the file.
    const QByteArray before = elementBytes(id);
    EXPECT_TRUE(neCommitRecord(record, false, false));
    EXPECT_EQ(elementBytes(id), before);
    ASSERT_EQ(netSent.texts().size(), 2);
    EXPECT_TRUE(netSent.texts()[1].startsWith(QStringLiteral("DBCHrec_changed\x08")));
    // Loaded without going to the file, so this value can only have come from the cache.
    RecordData cached;
    EXPECT_TRUE(neLoadQeRec(id, cached, false, false));
    EXPECT_EQ(qeGetData(cached, 1), "client");

    // An edit that changed nothing only frees the record.
    gDatabase.changingRecs = QString::number(id);
    EXPECT_TRUE(neCommitRecord(record, false, false));
    ASSERT_EQ(netSent.texts().size(), 3);
    EXPECT_EQ(netSent.texts()[2], QStringLiteral("DBCHrec_free\x08") + QString::number(id) + QStringLiteral("\x08" "False"));
}

TEST_F(RecordElementTest, APooledRecordLoadsAsAHandleOrACopyAndPeersUpdateThePool)
{
    const int32_t id = newElement();
    RecordData record = recordOf(id, {{1, QStringLiteral("stored")}});
    EXPECT_TRUE(neSaveQeRec(record, -1));
    // Slot 0 stays unused so that the expected slot, 1, cannot be mistaken for a default of 0. The
    // pooled record has another text than the stored one, which shows where each load took its
    // value from.
    gDatabase.openRecs.resize(2);
    gDatabase.openRecCount = 2;
    gDatabase.openRecs[1].InUse = -1;
    gDatabase.openRecs[1].Record = recordOf(id, {{1, QStringLiteral("pooled")}});
    gDatabase.openRecs[1].Record.OwnSlot = 1;

    RecordData handle;
    EXPECT_TRUE(neLoadQeRec(id, handle, false, false));
    // A handle carries no fields of its own, hence the count of 0. Reading a field follows
    // PoolSlot to the pooled record.
    EXPECT_EQ(handle.PoolSlot, 1);
    EXPECT_EQ(handle.Count, 0);
    EXPECT_EQ(qeGetData(handle, 1), "pooled");
    // With true as the last argument the values are copied out, and PoolSlot is -1 because nothing
    // ties the copy to the pool.
    RecordData copy;
    EXPECT_TRUE(neLoadQeRec(id, copy, false, true));
    EXPECT_EQ(copy.PoolSlot, -1);
    EXPECT_EQ(qeGetData(copy, 1), "pooled");
    // Reading from the file passes over the pool, so the older stored text appears.
    RecordData fromFile;
    EXPECT_TRUE(neLoadQeRec(id, fromFile, true, false));
    EXPECT_EQ(qeGetData(fromFile, 1), "stored");

    RecordData peer = recordOf(id, {{1, QStringLiteral("from a peer")}});
    // The pool takes over the peer's values, and the peer's record itself becomes a handle to slot
    // 1. The handle loaded earlier sees the new text without being loaded again, and the pooled
    // record must keep its own slot number.
    neRefreshOpenCopies(peer);
    EXPECT_EQ(peer.PoolSlot, 1);
    EXPECT_EQ(gDatabase.openRecs[1].Record.OwnSlot, 1);
    EXPECT_EQ(qeGetData(handle, 1), "from a peer");

    // Saving the handle stores the pool's copy.
    EXPECT_TRUE(neSaveQeRec(handle, -1));
    RecordData stored;
    EXPECT_TRUE(neLoadQeRec(id, stored, true, false));
    EXPECT_EQ(qeGetData(stored, 1), "from a peer");
}

// The cache keeps to its byte limit and drops the records used least lately.
TEST_F(RecordElementTest, AFullCacheDropsTheLeastRecentlyUsedRecordsAndKeepsTheMapInStep)
{
    // The texts "value 0" to "value 5" are equally long, so the records take the same room in the
    // cache and one can replace another without changing the total.
    std::vector<int32_t> ids;
    for (int i = 0; i < 6; ++i) {
        ids.push_back(newElement());
        RecordData record = recordOf(ids.back(), {{1, QStringLiteral("value %1").arg(i)}});
        EXPECT_TRUE(neSaveQeRec(record, -1));
    }
    // The saves cached all six records; the count has to start from an empty cache.
    neClearCaches();
    RecordData record;
    // Records 0, 1 and 2 fill slots 0, 1 and 2 in this order, and the checks below rely on that.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(neLoadQeRec(ids[size_t(i)], record, false, false));
    const int64_t threeRecords = gDatabase.recordCacheBytes; // the records are of one size
    gDatabase.recordCacheLimit = threeRecords;               // three records fill it
    EXPECT_EQ(gDatabase.recordCacheCount, 3);
    EXPECT_EQ(gDatabase.recordCache.size(), size_t(recordCacheFirstSlots));

    // Record 3 takes slot 1 from record 1. The cache still has unused slots here, so it is the
    // byte limit and not the number of slots that forces a record out.
    EXPECT_TRUE(neLoadQeRec(ids[3], record, false, false));
    EXPECT_EQ(gDatabase.recordCacheCount, 3) << "full: a slot is reused";
    EXPECT_EQ(gDatabase.recordCacheBytes, threeRecords) << "the total follows what is held";
    EXPECT_EQ(recordCacheSlot(ids[3]), 1);
    EXPECT_EQ(gDatabase.cacheSlotMap.slotOf(ids[1]), -1) << "the dropped record left the map";

    EXPECT_TRUE(neLoadQeRec(ids[2], record, false, false)); // used again: it stays
    // Record 4 takes slot 0 from record 0, since record 2 has just been read again. The slots then
    // hold records 4, 3 and 2.
    EXPECT_TRUE(neLoadQeRec(ids[4], record, false, false));
    EXPECT_EQ(recordCacheSlot(ids[2]), 2);
    EXPECT_EQ(recordCacheSlot(ids[0]), -1) << "the record not used since goes";
    EXPECT_EQ(recordCacheSlot(ids[4]), 0);
    EXPECT_EQ(recordCacheSlot(ids[3]), 1);
    EXPECT_LE(gDatabase.recordCacheBytes, gDatabase.recordCacheLimit);

    // Being dropped costs another read but no data: the record comes back with its own text, and
    // the cache must still keep to its limit.
    RecordData again;
    EXPECT_TRUE(neLoadQeRec(ids[1], again, false, false));
    EXPECT_EQ(qeGetData(again, 1), "value 1") << "a dropped record is read from the file again";
    EXPECT_LE(gDatabase.recordCacheBytes, gDatabase.recordCacheLimit);
}

// The limit bounds the heap that the records passing through the cache hold: their bytes as
// allocated, their slots and the slot map.
TEST_F(RecordElementTest, TheCacheLimitBoundsTheHeapItsRecordsHold)
{
    clearRecordCache();
    constexpr int64_t limit = 2000000; // fewer records than the first slots hold
    gDatabase.recordCacheLimit = limit;
    const auto heapInUse = [] {
        // Counts the bytes in use within the heap and those in separately mapped blocks. Large
        // allocations, such as a long slot list, may land in either, so one figure alone could
        // miss them.
        const struct mallinfo2 heap = mallinfo2();
        return int64_t(heap.uordblks + heap.hblkhd);
    };
    const int64_t before = heapInUse();
    // The text alone is 180 bytes per record. Over 20,000 records that is 3,600,000 bytes, well
    // above the limit of 2,000,000, so the cache must drop records along the way.
    RecordData record = recordOf(0, {{1, QString(180, u'x')}});
    for (int32_t id = 1000; id < 21000; ++id) {
        record.Id = id;
        ASSERT_TRUE(neCacheRecord(record, false, -1));
    }
    ASSERT_EQ(gDatabase.recordCache.size(), size_t(recordCacheFirstSlots));
    // Slots not yet used are allocated together with the list but belong to no record, so their
    // size is allowed on top of the limit.
    const int64_t freeSlots = int64_t(gDatabase.recordCache.size()) - gDatabase.recordCacheCount;
    EXPECT_LE(heapInUse() - before, limit + freeSlots * int64_t(sizeof(QByteArray)));
    EXPECT_GE(recordCacheSlot(20999), 0) << "the last record cached is held";
}

TEST_F(RecordElementTest, TheCacheGrowsInStepsOnceTenOrFewerSlotsAreFree)
{
    RecordData record = recordOf(0, {});
    // The slot after the one that leaves exactly ten free makes it grow.
    const int32_t records = recordCacheFirstSlots - recordCacheLowFree + 1;
    // Ids run from 100 upwards, so the record with id 100 + i is expected in slot i.
    for (int32_t i = 0; i < records; ++i) {
        record.Id = 100 + i;
        EXPECT_TRUE(neCacheRecord(record, false, -1));
    }
    // The list must have grown by exactly one step, and the first and last records must still be
    // found in the slots they were given.
    EXPECT_EQ(gDatabase.recordCache.size(), size_t(recordCacheFirstSlots + recordCacheGrowth));
    EXPECT_EQ(recordCacheSlot(100), 0);
    EXPECT_EQ(recordCacheSlot(100 + records - 1), records - 1);
    // The same record would be accepted without this mark, so the refusal comes from NoAccess
    // alone.
    record.NoAccess = -1;
    record.Id = 5;
    EXPECT_FALSE(neCacheRecord(record, false, -1)) << "a record the user may not read is never cached";
}

} // namespace
} // namespace korva
