// Moving to the first, previous, next and last record of the shown folder.
#include "folderview/FolderShow.h"
#include "mainwindow/RecordNavigation.h"
#include "store/CurrentFolder.h"
#include "store/FolderInfo.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::DatabaseFixture;

TEST(RecordNavigation, StepTargetsStopAtTheEnds)
{
    using S = RecordStep;
    const struct {
        S step;
        int32_t place, count, target;
    } cases[] = {
        {S::First, 3, 5, 0}, {S::Last, 1, 5, 4}, {S::Next, 1, 5, 2}, {S::Previous, 3, 5, 2},
        {S::Previous, 0, 5, -1}, {S::Next, 4, 5, -1}, {S::First, 0, 1, 0}, {S::Next, 0, 1, -1},
        {S::Last, 0, 0, -1}, {S::First, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.step) << " from " << c.place << " of " << c.count);
        EXPECT_EQ(folderStepTarget(c.step, c.place, c.count), c.target);
    }
}

class FolderNavigation : public DatabaseFixture {
protected:
    FolderNavigation()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        for (int i = 0; i < 4; ++i)
            ids.push_back(addListedRecordOfForm(folder, 1, {}));
        frSetRoot(folder, 0, true);
    }

    int32_t folder = 0;
    std::vector<int32_t> ids;
};

TEST_F(FolderNavigation, WalksTheFolderInItsStoredOrder)
{
    ASSERT_EQ(gCurFolderRecCount, 4);
    stepFolderRecords(RecordStep::Last);
    EXPECT_EQ(gCurRecord.Id, ids[3]);
    stepFolderRecords(RecordStep::Next); // at the end: stays
    EXPECT_EQ(gCurRecord.Id, ids[3]);
    stepFolderRecords(RecordStep::Previous);
    EXPECT_EQ(gCurRecord.Id, ids[2]);
    stepFolderRecords(RecordStep::First);
    EXPECT_EQ(gCurRecord.Id, ids[0]);
    stepFolderRecords(RecordStep::Previous); // at the start: stays
    EXPECT_EQ(gCurRecord.Id, ids[0]);
}

TEST_F(FolderNavigation, NextFromARecordOutsideTheListShowsTheSecond)
{
    gCurRecord = RecordData{};
    stepFolderRecords(RecordStep::Next);
    EXPECT_EQ(gCurRecord.Id, ids[1]);
}

TEST_F(FolderNavigation, FolderShownWithoutRecordsDoesNothing)
{
    gCurRecord = RecordData{};
    gCurFolderNoRecords = true;
    stepFolderRecords(RecordStep::First);
    EXPECT_EQ(gCurRecord.Id, -1);
}

} // namespace
} // namespace korva
