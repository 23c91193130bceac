// Dragging the main window's split bars and the folder tree's grip.
#include "common/ParamString.h"
#include "folderview/FolderViewState.h"
#include "folderview/PaneSizes.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/SplitDrag.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/StoreState.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// Drives a split-bar drag as a press, some moves and a release, with pointer places and clock
// seconds passed as plain numbers, so no window or mouse takes part. The press records the bar and
// its start in a SplitDragState. A move then either returns false and leaves the size alone, or
// returns true and writes the new size into global state. The tests share those globals, so each
// sets the sizes it depends on before the press. The tree grip is a plain calculation without drag
// state.
TEST(SplitDrag, APixelOrLessChangesNothingAndFurtherMovesTheSize)
{
    gDatabase.head.FolderPaneWidth = 2500;
    SplitDragState drag;
    beginSplitDrag(drag, 1, 2550, 3000);
    EXPECT_FALSE(moveSplitDrag(drag, 1, 2565, 3015, true, 100.0));
    EXPECT_EQ(gDatabase.head.FolderPaneWidth, 2500);
    // The distance counts from the press, not from the refused move: 3550 - 2550 = 1000, and 2500
    // + 1000 = 3500.
    EXPECT_TRUE(moveSplitDrag(drag, 1, 3550, 3000, true, 100.5));
    EXPECT_EQ(gDatabase.head.FolderPaneWidth, 3500);
    // Without the left button, or after the release, the pointer no longer drags.
    EXPECT_FALSE(moveSplitDrag(drag, 1, 4550, 3000, false, 101.0));
    endSplitDrag(drag);
    EXPECT_FALSE(moveSplitDrag(drag, 1, 4550, 3000, true, 102.0));
    EXPECT_EQ(gDatabase.head.FolderPaneWidth, 3500);
}

TEST(SplitDrag, EachBarMovesItsOwnSizeFromTheUsedOne)
{
    // The stored height differs from the used one on purpose: starting from 9000 would give 9600
    // instead of the expected 4600.
    gFolderViewState.folderTreeHeight = 9000;
    gFolderViewState.folderTreeHeightUsed = 4000;
    gDatabase.head.FormAreaHeight = 50;
    gFolderViewState.formAreaHeightUsed = 1000;
    gStoreState.formAreaWidth = 2500;
    gFolderViewState.formAreaWidthUsed = 2500;
    const struct {
        int16_t bar;
        int32_t* size;
        int32_t expected;
    } cases[] = {
        {0, &gFolderViewState.folderTreeHeight, 4000 + 600}, // down grows the tree
        {2, &gDatabase.head.FormAreaHeight, 1000 - 600},   // down shrinks the form below the list
        {3, &gStoreState.formAreaWidth, 2500 - 900},    // right shrinks the form beside the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar);
        SplitDragState drag;
        beginSplitDrag(drag, c.bar, 5000, 5000);
        // Every case moves 900 right and 600 down, so a bar that read the wrong axis would miss
        // its expected size.
        EXPECT_TRUE(moveSplitDrag(drag, c.bar, 5900, 5600, true, 50.0));
        EXPECT_EQ(*c.size, c.expected);
    }
    // The side-by-side width goes with the database head.
    EXPECT_EQ(gDbHead.FormWidth, 2500 - 900);
}

TEST(SplitDrag, ListFormBarKeepsTheHeightWithTheRecordTypeShown)
{
    gDatabase.head.FormCount = 2;
    gCurFormIndex = 1;
    gFolderViewState.formAreaHeightUsed = 3000;
    SplitDragState drag;
    beginSplitDrag(drag, 2, 0, 5000);
    ASSERT_TRUE(moveSplitDrag(drag, 2, 0, 4000, true, 10.0));
    EXPECT_EQ(gDatabase.head.FormAreaHeight, 4000);
    EXPECT_EQ(ParGet(formAt(1).Params, QStringLiteral("h_for_mainform")), QStringLiteral("4000"));
    EXPECT_TRUE(ParGet(formAt(0).Params, QStringLiteral("h_for_mainform")).isEmpty());
}

TEST(SplitDrag, MovesCloserThanTenMillisecondsAreDroppedAndMidnightRestartsTheClock)
{
    gDatabase.head.FolderPaneWidth = 2500;
    SplitDragState drag;
    beginSplitDrag(drag, 1, 2500, 0);
    EXPECT_TRUE(moveSplitDrag(drag, 1, 3000, 0, true, 86399.995));
    // Only 4 ms after the accepted move, so 3500 is dropped and the size stays at 3000.
    EXPECT_FALSE(moveSplitDrag(drag, 1, 3500, 0, true, 86399.999));
    EXPECT_EQ(gDatabase.head.FolderPaneWidth, 3000);
    // The clock has gone back to 0.5. A plain difference would be negative, hence under 10 ms, and
    // would block the drag. The size again counts from the press: 2500 + 1500 = 4000.
    EXPECT_TRUE(moveSplitDrag(drag, 1, 4000, 0, true, 0.5));
    EXPECT_EQ(gDatabase.head.FolderPaneWidth, 4000);
}

TEST(SplitDrag, TreeGripClosesANarrowTreeAndIgnoresAWideOne)
{
    EXPECT_EQ(treeGripWidth(150, 15000), 0);
    EXPECT_EQ(treeGripWidth(-40, 15000), 0);
    EXPECT_EQ(treeGripWidth(3000, 15000), 3000);
    // With 15000 as the second argument, 14000 is already refused with -1, while 13999 passes
    // unchanged.
    EXPECT_EQ(treeGripWidth(14000, 15000), -1);
    EXPECT_EQ(treeGripWidth(13999, 15000), 13999);
}

} // namespace
} // namespace korva
