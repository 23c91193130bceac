#include "store/RecordSetData.h"
#include "store/OpenRecordPool.h"
#include "store/RecordValues.h"

#include "support/DatabaseFixture.h"

namespace korva {
namespace {

// As a sharing client every first change of a record asks the server, so the questions sent
// show when permission was asked.
class SetData : public testing::DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        gNetMode = 2;
        record.Id = 40;
        int16_t position = -1;
        qePutData(record, 1, QStringLiteral("old"), position);
    }
    RecordData record;
};

TEST_F(SetData, AnEqualValueNeedsNoPermissionAndChangesNothing)
{
    EXPECT_TRUE(qeSetData(record, 1, QStringLiteral("old"), true, {}));
    EXPECT_TRUE(gNetSent.isEmpty());
    EXPECT_EQ(record.Changed, 0);
}

TEST_F(SetData, AnEmptyValueForAnAbsentFieldAsksAndMarksButStoresNothing)
{
    EXPECT_TRUE(qeSetData(record, 2, QString(), true, {}));
    EXPECT_EQ(gNetSent.size(), 1);
    EXPECT_EQ(record.Count, 1);
    EXPECT_EQ(record.Changed, -1);
}

TEST_F(SetData, OnlyTheFirstChangeOfARecordAsks)
{
    EXPECT_TRUE(qeSetData(record, 1, QStringLiteral("new"), true, {}));
    EXPECT_TRUE(qeSetData(record, 5, QStringLiteral("five"), true, {}));
    EXPECT_TRUE(qeSetData(record, 1, QString(), true, {}));
    EXPECT_EQ(gNetSent.size(), 1);
    EXPECT_TRUE(gNetSent[0].contains(QStringLiteral("rec_change_begin")));
    EXPECT_EQ(qeFindField(record, 1), 0);
    EXPECT_EQ(qeGetData(record, 1), "");
    EXPECT_EQ(qeGetData(record, 5), "five");
}

// A handle keeps the values it had when it entered the pool; a change must land in the field
// of the pool's copy even after that copy gained fields in front of it.
TEST_F(SetData, AChangeThroughAHandleLandsInItsOwnField)
{
    suRegisterOpenRecord(record, nullptr);
    ASSERT_NE(record.PoolSlot, -1);
    EXPECT_TRUE(qeSetData(record, -20, QStringLiteral("5 6"), true, {}));
    EXPECT_TRUE(qeSetData(record, 1, QStringLiteral("new"), true, {}));
    EXPECT_EQ(qeGetData(record, -20), QStringLiteral("5 6"));
    EXPECT_EQ(qeGetData(record, 1), QStringLiteral("new"));
    suReleaseOpenRecord(record, false, true);
}

} // namespace
} // namespace korva
