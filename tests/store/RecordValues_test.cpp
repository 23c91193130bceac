/*
 * Checks how a record keeps its values, as pairs of field id and text in ascending order of id,
 * and how putting, finding, reading and deleting work on them. The records are built in memory by
 * putting values one at a time, so the insertion under test also prepares the other cases. Only
 * the last test touches shared state: it fills the global pool of open records by hand and empties
 * it again for the tests that follow.
 */
#include "store/Database.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

RecordData recordWith(std::initializer_list<std::pair<int32_t, const char*>> pairs)
{
    RecordData record;
    record.Id = 10;
    for (const auto& [id, text] : pairs) {
        int16_t position = -1;
        qePutData(record, id, QString::fromUtf8(text), position);
    }
    return record;
}

TEST(RecordValues, InsertsKeepTheFieldIdsAscending)
{
    const RecordData record = recordWith({{5, "e"}, {1, "a"}, {3, "c"}, {-252, "t"}});
    ASSERT_EQ(record.Count, 4);
    EXPECT_EQ(std::vector<int32_t>(record.FieldIds.begin(), record.FieldIds.begin() + 4),
              (std::vector<int32_t>{-252, 1, 3, 5}));
    EXPECT_EQ(qeGetData(record, 3), "c");
    EXPECT_EQ(qeGetData(record, 4), "");
    EXPECT_EQ(qeFindField(record, 4), -1);
}

TEST(RecordValues, EmptyValuesAreNotInsertedButReplaceExistingOnes)
{
    RecordData record = recordWith({{1, "a"}});
    int16_t position = -1;
    qePutData(record, 2, QString(), position);
    EXPECT_EQ(record.Count, 1);
    // A start value that is no index, so the 0 checked below must have been written by the call,
    // which reports where the existing field was found.
    position = -2;
    qePutData(record, 1, QString(), position);
    EXPECT_EQ(record.Count, 1);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(qeGetData(record, 1), "");
}

TEST(RecordValues, DeleteMovesTheFollowingPairsDown)
{
    RecordData record = recordWith({{1, "a"}, {2, "b"}, {3, "c"}});
    EXPECT_TRUE(qeDeleteData(record, 2));
    EXPECT_FALSE(qeDeleteData(record, 2));
    EXPECT_EQ(record.Count, 2);
    EXPECT_EQ(qeGetData(record, 3), "c");
    // Field 3 has moved from index 2 to 1, closing the gap.
    EXPECT_EQ(qeFindField(record, 3), 1);
}

TEST(RecordValues, UnreadableAndMissingRecordsReadEmpty)
{
    RecordData record = recordWith({{1, "a"}, {-200, "4"}});
    // Neither ordinary nor special negative fields can be read without access, though the values
    // are still in the record.
    record.NoAccess = -1;
    EXPECT_EQ(qeGetData(record, 1), "");
    EXPECT_EQ(qeGetData(record, -200), "");
    record.NoAccess = 0;
    record.Id = -1;
    EXPECT_EQ(qeGetData(record, 1), "");
}

TEST(RecordValues, AHandleReadsAndWritesThePoolCopy)
{
    gDatabase.openRecs.assign(1, OpenRecSlot{});
    gDatabase.openRecCount = 1;
    gDatabase.openRecs[0].InUse = -1;
    gDatabase.openRecs[0].Record = recordWith({{1, "pooled"}});
    gDatabase.openRecs[0].Record.OwnSlot = 0;
    RecordData handle;
    handle.Id = 10;
    handle.PoolSlot = 0;
    EXPECT_EQ(qeGetData(handle, 1), "pooled");
    int16_t position = -2;
    qePutData(handle, 7, QStringLiteral("x"), position);
    // The handle's PoolSlot sends the write to the pool's record, so its own copy stays empty.
    EXPECT_EQ(handle.Count, 0);
    EXPECT_EQ(qeGetData(gDatabase.openRecs[0].Record, 7), "x");
    gDatabase.openRecs.clear();
    gDatabase.openRecCount = 0;
}

} // namespace
} // namespace korva
