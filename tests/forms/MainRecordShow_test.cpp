// Showing a record in the main window: refusals, the folder switch, the pool and the history.
#include "MainRecordFixture.h"

#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/FormWindowState.h"
#include "platform/grid/Grid.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/OpenRecordPool.h"
#include "store/RecordHistory.h"
#include "tableview/GridSelection.h"

#include <numeric>

using namespace korva;

namespace {

using RecordShow = korva::testing::MainRecordFixture;

// Checks what frSetRecord() changes besides the current record: the folder, the grid selection,
// the window state, the open-record pool and the history. The first two tests start from the
// fixture's hammer in the stock folder and follow one call through that shared state, including
// the ways a call can end without showing the wanted record. The last test drives the history
// directly with noteShownRecord() and then confirms that frSetRecord() feeds the same history.
TEST_F(RecordShow, ARecordOfAnotherFolderIsShownInItsFolder)
{
    ASSERT_TRUE(frSetRecord(drill, false, false, false));
    EXPECT_EQ(gDatabase.curFolder.Id, archive);
    EXPECT_EQ(gDatabase.curRecord.Id, drill);
    std::vector<int32_t> selected;
    int32_t count = 0;
    tsGetSelectedRecordIds(*form->MainGrid, selected, count, false);
    EXPECT_EQ(selected, std::vector<int32_t>{drill});
    EXPECT_EQ(ParGet(gFolderViewState.lastRecByRoot, QString::number(archive)), QString::number(drill));
    EXPECT_EQ(formWindowState(form).FormRecordID, drill);
    EXPECT_EQ(formWindowState(form).FormFormI, 0);
    EXPECT_TRUE(form->RecordBarPic->isVisible());
    EXPECT_GE(findOpenRecordSlot(drill), 0);
    EXPECT_EQ(findOpenRecordSlot(hammer), -1);

    // Without the folder switch the record is shown where the window is.
    ASSERT_TRUE(frSetRecord(hammer, false, false, true));
    // The last argument is now true, so archive stays the current folder although hammer belongs
    // to stock.
    EXPECT_EQ(gDatabase.curFolder.Id, archive);
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
}

TEST_F(RecordShow, IdsOfNoRecordAreRefusedAndAMissingRecordIsReported)
{
    EXPECT_FALSE(frSetRecord(3, false, false, false));
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
    EXPECT_TRUE(takeMessages().isEmpty());

    const int32_t missing = saw + 1000;
    // Unlike the refused id above, this call returns true: the request was handled, by a message
    // and a return to the earlier record.
    EXPECT_TRUE(frSetRecord(missing, false, false, false));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("There is no record you may read with the ID %1").arg(missing)});
    EXPECT_EQ(gDatabase.curFolder.Id, stock) << "the current folder is shown again";
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
}

TEST_F(RecordShow, TheHistoryKeepsTheLast64RecordsAndShowingFromABackPlaceDropsTheNewerOnes)
{
    clearRecordHistory();
    for (int32_t id = 1001; id <= 1070; ++id)
        noteShownRecord(id);
    RecordHistory& history = recordHistory();
    std::array<int32_t, recordHistorySize> last64{};
    // Seventy ids go into 64 places, so the oldest six, 1001 to 1006, fall out and 1007 to 1070
    // remain.
    std::iota(last64.begin(), last64.end(), 1007);
    EXPECT_EQ(history.Ids, last64);
    EXPECT_EQ(history.Position, recordHistorySize - 1);

    noteShownRecord(1070);
    EXPECT_EQ(history.Ids, last64) << "the record shown now is not entered twice";

    // Position goes from 63 to 60, which holds 1067. The next record is entered at 61, over 1068,
    // and the places after it are cleared to 0.
    history.Position = int16_t(history.Position - 3); // three places back
    noteShownRecord(2000);
    EXPECT_EQ(history.Position, recordHistorySize - 3);
    EXPECT_EQ(history.Ids[size_t(history.Position)], 2000);
    EXPECT_EQ(history.Ids[size_t(history.Position - 1)], 1067);
    EXPECT_EQ(history.Ids.back(), 0);

    ASSERT_TRUE(frSetRecord(saw, false, false, false));
    EXPECT_EQ(history.Ids[size_t(history.Position)], saw);
    EXPECT_EQ(history.Ids[size_t(history.Position - 1)], 2000);
}

} // namespace
