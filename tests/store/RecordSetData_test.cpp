#include "store/OpenRecordPool.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"

#include "base/LanguageTexts.h"
#include "store/RecordData.h"
#include "support/DatabaseFixture.h"
#include "support/SentMessages.h"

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
    // The server consents to every edit.
    testing::SentMessages netSent{testing::SentMessages::consentToEdits};
};

TEST_F(SetData, AnEqualValueNeedsNoPermissionAndChangesNothing)
{
    EXPECT_TRUE(qeSetData(record, 1, QStringLiteral("old"), true, {}));
    EXPECT_TRUE(netSent.texts().isEmpty());
    EXPECT_EQ(record.Changed, 0);
}

TEST_F(SetData, AnEmptyValueForAnAbsentFieldAsksAndMarksButStoresNothing)
{
    EXPECT_TRUE(qeSetData(record, 2, QString(), true, {}));
    EXPECT_EQ(netSent.texts().size(), 1);
    EXPECT_EQ(record.Count, 1);
    EXPECT_EQ(record.Changed, -1);
}

TEST_F(SetData, OnlyTheFirstChangeOfARecordAsks)
{
    EXPECT_TRUE(qeSetData(record, 1, QStringLiteral("new"), true, {}));
    EXPECT_TRUE(qeSetData(record, 5, QStringLiteral("five"), true, {}));
    EXPECT_TRUE(qeSetData(record, 1, QString(), true, {}));
    EXPECT_EQ(netSent.texts().size(), 1);
    EXPECT_TRUE(netSent.texts()[0].contains(QStringLiteral("rec_change_begin")));
    EXPECT_EQ(qeFindField(record, 1), 0);
    EXPECT_EQ(qeGetData(record, 1), "");
    EXPECT_EQ(qeGetData(record, 5), "five");
}

// A record holds at most 10,000 values: a new one beyond them is refused with a word, not taken
// for stored.
TEST_F(SetData, ANewValueInAFullRecordIsRefusedAndSaid)
{
    for (int32_t field = 2; record.Count < maxRecordValues; ++field) {
        int16_t position = -1;
        qePutData(record, field, QStringLiteral("v"), position);
    }
    takeMessages();
    EXPECT_FALSE(qeSetData(record, 20000, QStringLiteral("one too many"), true, {}));
    EXPECT_EQ(qeFindField(record, 20000), -1);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(6584, 0)});
    EXPECT_TRUE(qeSetData(record, 1, QStringLiteral("a held field still changes"), true, {}));
    EXPECT_TRUE(qeSetData(record, 20001, QString(), true, {})) << "an empty value needs no room";
}

TEST_F(SetData, AHandleOnAnOpenRecordChangesTheFieldItNamesWhateverItsOwnCopyHolds)
{
    // The handle's own copy keeps the layout it had when the record was opened; fields added
    // to the pool's copy since then move the others along there.
    RecordData handle = record;
    suRegisterOpenRecord(handle, nullptr);
    ASSERT_GE(handle.PoolSlot, 0);
    RecordData other = handle;
    EXPECT_TRUE(qeSetData(other, 0, QStringLiteral("zero"), true, {}));
    EXPECT_TRUE(qeSetData(handle, 1, QStringLiteral("one"), true, {}));
    EXPECT_EQ(qeGetData(handle, 0), QStringLiteral("zero"));
    EXPECT_EQ(qeGetData(handle, 1), QStringLiteral("one"));
    EXPECT_TRUE(suReleaseOpenRecord(handle, false, true));
}

} // namespace
} // namespace korva
