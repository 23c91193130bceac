// Selecting and editing elements on the designer's canvas with the mouse and the keyboard.
#include "reportdesigner/DesignCanvasFixture.h"

#include "base/Program.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"
#include "report/ReportState.h"
#include "reportdesigner/ReportDesignerState.h"

using namespace korva;
using korva::testing::DesignCanvasFixture;

namespace {

using AreaSelection = DesignCanvasFixture;

} // namespace

TEST_F(AreaSelection, PressSelectsTheTopElementAndEmptyCanvasNothing)
{
    addElement(4, RepFieldValue, 1500, 600, 1000, 300); // over A's right part
    form->DrawArea();
    press(1800, 690);
    release(1800, 690);
    EXPECT_EQ(form->SelIndex, 3);
    EXPECT_TRUE(handlesShown());

    press(450, 2400);
    release(450, 2400);
    EXPECT_EQ(form->SelIndex, -1);
    EXPECT_FALSE(form->SelShape->Visible());
    EXPECT_FALSE((*form->SelPic)(0)->Visible());
}

TEST_F(AreaSelection, BandSelectsEveryElementItTouches)
{
    dragCanvas(495, 105, 3510, 795); // reaches A and B's left edge, not C
    ASSERT_TRUE(form->MultiSelLab->Visible());
    EXPECT_FALSE(form->SelShape->Visible());
    EXPECT_EQ(form->SelIndex, 0);
    EXPECT_EQ(gReportDesignerState.areaSelected[0], -1);
    EXPECT_EQ(gReportDesignerState.areaSelected[1], -1);
    EXPECT_EQ(gReportDesignerState.areaSelected[2], 0);
    EXPECT_FALSE((*form->SelPic)(0)->Visible());
    EXPECT_EQ(gReportState.repDesignSelection.elementIds, (QSet<int32_t> { 1, 2 })); // framed on the canvas
    // The marker wraps the two elements one pixel out.
    EXPECT_NEAR(form->MultiSelLab->Left(), 1000 - gProgram.twipsPerPixelX, gProgram.twipsPerPixelX);
    EXPECT_NEAR(form->MultiSelLab->Width(), 3500 + 3 * gProgram.twipsPerPixelX, gProgram.twipsPerPixelX);

    // A band over one element selects it alone, with handles; the press ended the multi-selection.
    dragCanvas(495, 1395, 1200, 1605);
    EXPECT_FALSE(form->MultiSelLab->Visible());
    EXPECT_EQ(form->SelIndex, 2);
    EXPECT_TRUE(handlesShown());
    EXPECT_EQ(gReportDesignerState.areaSelected[0], 0);
    EXPECT_TRUE(gReportState.repDesignSelection.elementIds.isEmpty());
}

TEST_F(AreaSelection, DraggingAnElementSnapsItAndItsFollowersComeAlong)
{
    ParSet(el(1).Props, QStringLiteral("alignx"), QStringLiteral("1")); // B follows A's right edge
    gProgram.areaGridOn = true;
    form->LayoutCanvas();
    // Pressed at 500 right of A's left edge: a left of 145 snaps to 100, one of 160 to 200.
    press(1500, 600);
    moveTo(645, 600);
    EXPECT_EQ(el(0).Left, 100);
    EXPECT_EQ(el(1).Left, 2600);
    EXPECT_TRUE(form->DragLab->Visible());
    EXPECT_FALSE((*form->SelPic)(0)->Visible());
    moveTo(660, 600);
    release(660, 600);
    EXPECT_EQ(el(0).Left, 200);
    EXPECT_EQ(el(0).Top, 500);
    EXPECT_EQ(el(1).Left, 2700);
    EXPECT_FALSE(form->DragLab->Visible());
    EXPECT_EQ(form->ElDragging, 0);
    ASSERT_TRUE(handlesShown());
    EXPECT_NEAR((*form->SelPic)(3)->Left(), form->ViewPic->Left() + 200 + 2000, gProgram.twipsPerPixelX);
}

TEST_F(AreaSelection, HandlesResizeOnRelease)
{
    press(3600, 600); // B
    release(3600, 600);
    ASSERT_EQ(form->SelIndex, 1);
    dragBy((*form->SelPic)(3), 20, 10);
    EXPECT_EQ(el(1).Width, 1300);
    EXPECT_EQ(el(1).Height, 450);
    EXPECT_EQ(el(1).Left, 3500);

    // Pressed and released in place: nothing changes.
    dragBy((*form->SelPic)(7), 0, 0);
    EXPECT_EQ(el(1).Left, 3500);
    EXPECT_EQ(el(1).Width, 1300);

    // The top-left handle moves the left edge and keeps the right one.
    dragBy((*form->SelPic)(7), 10, 0);
    EXPECT_EQ(el(1).Left, 3650);
    EXPECT_EQ(el(1).Width, 1150);
}

TEST_F(AreaSelection, AutoSizedSidesDoNotFollowTheirHandles)
{
    ParSet(el(1).Props, QStringLiteral("varx"), QStringLiteral("1"));
    form->SelIndex = 1;
    form->ApplyAutoSize(1);
    form->RefreshView(0);
    const ReportElement before = el(1);
    dragBy((*form->SelPic)(2), 30, 0);
    EXPECT_EQ(el(1).Width, before.Width);
    dragBy((*form->SelPic)(3), 30, 10);
    EXPECT_EQ(el(1).Width, before.Width);
    EXPECT_EQ(el(1).Height, before.Height + 150);
}

TEST_F(AreaSelection, ArrowKeysMoveResizeAndWalk)
{
    press(1500, 600); // A
    release(1500, 600);
    gProgram.areaGridStep = 100;
    ui::testing::pressVk(form->ViewPic, 39);
    EXPECT_EQ(el(0).Left, 1100);
    ui::testing::pressVk(form->ViewPic, 40, 1); // Shift+Down grows
    EXPECT_EQ(el(0).Height, 400);
    gProgram.areaGridStep = 0; // nothing moves, but the designer still refreshes
    ui::testing::pressVk(form->ViewPic, 37);
    EXPECT_EQ(el(0).Left, 1100);

    // Shift+Left on an element 150 wide with step 50 would leave 100: refused.
    el(0).Width = 150;
    gProgram.areaGridStep = 50;
    ui::testing::pressVk(form->ViewPic, 37, 1);
    EXPECT_EQ(el(0).Width, 150);

    // Ctrl+arrows walk the list round.
    form->SelIndex = 2;
    ui::testing::pressVk(form->ViewPic, 39, 2);
    EXPECT_EQ(form->SelIndex, 0);
    form->SelIndex = -1;
    ui::testing::pressVk(form->ViewPic, 37, 2);
    EXPECT_EQ(form->SelIndex, 2);
    ui::testing::pressVk(form->ViewPic, 38, 2);
    EXPECT_EQ(form->SelIndex, 2);
}

TEST_F(AreaSelection, GroupMoveMovesOnlyTheSelectedElements)
{
    ParSet(el(1).Props, QStringLiteral("alignx"), QStringLiteral("1")); // B follows A, B not selected
    form->SelectElements(2, { el(0), el(2) });
    ASSERT_TRUE(form->MultiSelLab->Visible());
    // Keys do nothing to a multi-selection.
    ui::testing::pressVk(form->ViewPic, 39);
    EXPECT_EQ(el(0).Left, 1000);

    dragBy(form->MultiSelLab, 20, 10);
    EXPECT_EQ(el(0).Left, 1300);
    EXPECT_EQ(el(0).Top, 650);
    EXPECT_EQ(el(2).Left, 1300);
    EXPECT_EQ(el(2).Top, 1650);
    EXPECT_EQ(el(1).Left, 3500);
    EXPECT_TRUE(form->MultiSelLab->Visible());
}

TEST_F(AreaSelection, RightButtonPopsTheEditMenuWhereItWasPressed)
{
    if (!form->mnuEdit) { // the window makes it; a stand-in menu where it is not in this build
        form->mnuEdit = new ui::Menu(form.get());
        form->mnuEdit->setVisible(false);
        (new ui::Menu(form->mnuEdit))->setCaption(QStringLiteral("Change"));
    }
    ui::testing::takeProblems();
    // On empty canvas: nothing selected is what the pointer is on.
    press(450, 2400, Qt::RightButton);
    release(450, 2400, Qt::RightButton);
    EXPECT_EQ(ui::testing::takeProblems().size(), 1) << "the pop-up menu showed";
    // Pressed on A, released over B: no menu.
    press(1500, 600, Qt::RightButton);
    release(3600, 600, Qt::RightButton);
    EXPECT_EQ(form->SelIndex, 0);
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(AreaSelection, EscapeLeavesTheInPlaceEditorWithItsText)
{
    form->EditText->Move(1000, 500, 2000, 300);
    form->EditText->show();
    ui::testing::type(form->EditText, QStringLiteral("Total"));
    ui::testing::press(form->EditText, Qt::Key_Escape);
    EXPECT_FALSE(form->EditText->Visible());
    EXPECT_EQ(form->EditText->Text(), QStringLiteral("Total"));
}

TEST_F(AreaSelection, ScreenshotOfASelection)
{
    setOption("col_n", QStringLiteral("1"));
    setOption("group_by", QStringLiteral("1"));
    setOption("group_line0", QStringLiteral("400"));
    setOption("group_line1", QStringLiteral("1300"));
    gProgram.areaGridOn = true;
    form->DrawArea();
    press(3600, 600);
    release(3600, 600);
    ASSERT_TRUE(handlesShown());
    ui::testing::screenshot(
        form.get(), QStringLiteral(KORVA_SCREENSHOT_DIR "/designer-canvas-selection.png"));
    dragCanvas(495, 105, 3510, 795);
    ASSERT_TRUE(form->MultiSelLab->Visible());
    ui::testing::screenshot(form.get(), QStringLiteral(KORVA_SCREENSHOT_DIR "/designer-canvas-multi.png"));
}
