// Every element reader fed damaged bytes: whatever it reads, it stays inside its lists.
#include "support/DatabaseFixture.h"

#include "store/FolderElement.h"
#include "store/RecordElement.h"
#include "store/RecordPacking.h"
#include "store/StoredRecordForm.h"
#include "store/RecordValues.h"

#include <QRandomGenerator>

namespace korva {
namespace {

using testing::le32;

// Rounds per test. The generators have fixed seeds, so a failing round comes back at the same
// index on the next run.
constexpr int fuzzCases = 300;

// Damages a copy of the bytes: overwritten bytes, 32-bit numbers at random places (lengths
// and counts), a cut, or bytes appended.
QByteArray damaged(QByteArray bytes, QRandomGenerator& random)
{
    const int edits = 1 + int(random.bounded(4));
    // One to four edits, fewer if a cut empties the bytes: with size 0 there is no position left
    // to draw.
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const auto at = qsizetype(random.bounded(uint32_t(bytes.size())));
        switch (random.bounded(4)) {
        case 0:
            bytes[at] = char(random.bounded(256));
            break;
        case 1: {
            const int32_t values[] = {-1, 0, 1, 2, 3, 512, 513, 10000, 10001, 2000001, 64000001, INT32_MAX, INT32_MIN,
                                      int32_t(random.generate())};
            // Near the end fewer than four bytes are replaced and the array grows: with 10 bytes
            // and position 8, two go, four come in, and 12 remain.
            bytes.replace(at, 4, le32(values[random.bounded(int(std::size(values)))]));
            break;
        }
        case 2:
            bytes.truncate(at);
            break;
        default:
            // Adds zero to seven copies of one random byte, so this edit can also leave the bytes
            // as they were.
            bytes.append(QByteArray(int(random.bounded(8)), char(random.bounded(256))));
            break;
        }
    }
    return bytes;
}

class ElementFuzzTest : public testing::DatabaseFixture {};

TEST_F(ElementFuzzTest, DamagedFolderElementsNeverLeaveTheirLists)
{
    FolderInfo folder;
    folder.Name = QStringLiteral("Fuzzed");
    folder.Params = QStringLiteral("\x07\x06k\x07v\x07");
    folder.SubFolderCount = 3;
    folder.SubFolderIds = {10, 11, 12};
    folder.RecordCount = 4;
    folder.RecordIds = {20, 21, 22, 23};
    // The element is created first to obtain an id; neSaveRoot then writes the real folder over
    // the four placeholder bytes.
    const int32_t id = storeBytes(QByteArray(4, '\0'));
    folder.Id = id;
    EXPECT_TRUE(neSaveRoot(id, folder, false));
    const QByteArray good = elementBytes(id);
    QRandomGenerator random(7);
    for (int i = 0; i < fuzzCases; ++i) {
        // Each round damages the intact bytes afresh, so edits never add up from one round to the
        // next.
        replaceBytes(id, damaged(good, random));
        FolderInfo read;
        // The result is ignored: a refused read must leave valid counts just as a successful one
        // does.
        neLoadRoot(id, read, true);
        ASSERT_GE(read.SubFolderCount, 0);
        ASSERT_LE(read.SubFolderCount, maxSubFolders);
        ASSERT_GE(read.RecordCount, 0);
        ASSERT_LE(read.RecordCount, maxFolderRecords);
        // The list may be longer than the count but never shorter, since callers index it up to
        // RecordCount.
        ASSERT_GE(read.RecordIds.size(), size_t(read.RecordCount));
        takeMessages();
    }
}

TEST_F(ElementFuzzTest, DamagedRecordElementsPackedRecordsAndStoredFormsNeverLeaveTheirLists)
{
    const int32_t id = storeBytes(le32(recordTag));
    RecordData record;
    record.Id = id;
    record.FolderId = 4;
    record.FormId = 1;
    record.Count = 4;
    // Seven slots for a Count of 4: the lists may carry spare entries past the count, which is why
    // the checks below compare with "at least".
    record.FieldIds = {-252, 1, 2, 3, 0, 0, 0};
    record.Values = {"2024-01-01 00:00:00", "eins", QStringLiteral("zwei – 2"), "", "", "", ""};
    EXPECT_TRUE(neSaveQeRec(record, -1));
    const QByteArray good = elementBytes(id);
    // The same record in two more encodings, each with its own reader, so one loop covers all
    // three.
    const QByteArray packed = netPackRecord(record);
    const QByteArray form = storedRecordForm(record);
    QRandomGenerator random(11);
    // A failed assertion here leaves only this lambda; the test goes on with the next reader.
    const auto checkLists = [](const RecordData& r) {
        ASSERT_GE(r.Count, 0);
        ASSERT_LE(r.Count, maxRecordValues);
        ASSERT_GE(r.FieldIds.size(), size_t(r.Count));
        ASSERT_GE(r.Values.size(), size_t(r.Count));
        // Looks up each field id, however damaged, through the ordinary accessor; the value does
        // not matter, only that the lookup stays within the lists.
        for (int16_t i = 0; i < r.Count; ++i)
            qeGetData(r, r.FieldIds[size_t(i)]);
    };
    for (int i = 0; i < fuzzCases; ++i) {
        replaceBytes(id, damaged(good, random));
        RecordData read;
        (void)neLoadQeRec(id, read, true, false); // damaged bytes read or not: their lists are the question
        checkLists(read);
        RecordData unpacked;
        (void)unpackRecordQuietly(damaged(packed, random), unpacked); // read or not, the lists must hold
        checkLists(unpacked);
        RecordData fromForm;
        (void)unpackStoredForm(damaged(form, random), fromForm); // read or not, the lists must hold
        checkLists(fromForm);
    }
}

} // namespace
} // namespace korva
