// The form canvas inside its frame: top left, centred and stretched forms, the scroll bars and
// their ranges, anchoring of a stretched form's elements, and the designer's margins.
#include "FormFixture.h"

#include "base/Program.h"
#include "common/ParamString.h"
#include "designer/window/DesignerForm.h"
#include "folderview/FolderViewState.h"
#include "forms/CanvasArrange.h"
#include "forms/CanvasElements.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/FormsState.h"
#include "forms/GridVisibility.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/testing/Driver.h"

using namespace korva;

namespace {

// Lays out small forms with frSet in a frame of 9000 by 6000 twips, unless a test resizes it, and
// reads back where the canvas, the scroll bars and the elements ended up. Definitions are changed
// in place and take effect only at the next layout call. After the first layout some tests run
// just the later steps, arranging the canvas or placing the elements, to see them alone. px and py
// turn allowances counted in pixels into twips. The designer's case runs the same layout on the
// designer's own host, with the last argument of frSet true.
class CanvasLayout : public korva::testing::FormFixture {
protected:
    double px() const { return gProgram.twipsPerPixelX; }
    double py() const { return gProgram.twipsPerPixelY; }
    ui::ScrollBar& hBar() const { return *form->HScroll1; }
    ui::ScrollBar& vBar() const { return *form->VScroll1; }
};

TEST(AnchorCoord, EachModeMovesAndSizesAlongOneAxis)
{
    // Designed 1,000 wide, stretched to 2,000; an element at 100, 200 wide.
    const struct {
        // The right edge lies at 300 in the design. Mode 3 scales the left edge to 200 and shifts
        // the right one by the growth to 1300, so the size is 1100. Mode 2 keeps the left edge and
        // scales the right one to 600, giving 500. Mode 6 scales the middle from 200 to 400 and
        // keeps the size, so it starts at 300.
        int16_t mode;
        float position, size;
    } cases[] = {{0, 200, 400}, {1, 100, 1200}, {2, 100, 500}, {3, 200, 1100}, {4, 100, 200}, {5, 1100, 200},
        {6, 300, 200}, {7, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Starting both at -1 shows that the unknown mode 7 writes neither of them.
        float position = -1;
        float size = -1;
        frAnchorCoord(position, size, c.mode, 2, 100, 200, 2000, 1000);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(size, c.size);
    }
    float position = 0;
    float size = 0;
    // The form shrinks by 500, so mode 1 would give 200 - 500 = -300.
    frAnchorCoord(position, size, 1, 0.5f, 100, 200, 500, 1000);
    EXPECT_EQ(size, 0) << "a size never goes below 0";
}

TEST_F(CanvasLayout, ATopLeftFormLiesBelowTheRecordBarAndTheTabStrip)
{
    const int16_t f = addForm({ElText}, 3000, 2010);
    frSet(form, f, false);
    EXPECT_EQ(form->MainPic->Left(), 0);
    EXPECT_EQ(form->MainPic->Top(), 0);
    EXPECT_EQ(form->MainPic->Width(), 3000);
    EXPECT_EQ(form->MainPic->Height(), 2010);

    form->RecordBarPic->show();
    form->RecordBarPic->Move(0, 0, 9000, 330);
    addSecondSheet(f, 1);
    frSet(form, f, false);
    // The strip's height is kept in pixels and the record bar's in twips, so only the first is
    // converted.
    const double off = 330 + gProgram.tabHeightPx * py();
    EXPECT_EQ(frFormTopOffset(form), off);
    EXPECT_EQ(form->MainPic->Top(), off);
    // childAt gives the innermost widget at that point, which may be a child of the record bar, so
    // an ancestor counts too.
    QWidget* top = form->BackPic->childAt(5, 5);
    EXPECT_TRUE(top == form->RecordBarPic || form->RecordBarPic->isAncestorOf(top)) << "the record bar stays on top";
}

TEST_F(CanvasLayout, ACentredFormKeepsItsMiddleJustLeftOfTheFramesAndNeverNearerThanAMargin)
{
    const int16_t f = addForm({ElText}, 3000, 2010);
    formAt(f).SizeMode = 1;
    frSet(form, f, false);
    EXPECT_EQ(form->MainPic->Left(), 9000 / 2 - 3000 / 2 - 30);
    EXPECT_EQ(form->MainPic->Top(), 6000 / 2 - 2010 / 2 - 2 * py());

    // A frame hardly larger than the form: the margins win.
    setFrame(3200, 2100);
    // Centring would give a left of 1600 - 1500 - 30 = 70, and a top smaller still, both below the
    // margin of 150.
    frSet(form, f, false);
    EXPECT_EQ(form->MainPic->Left(), 150);
    EXPECT_EQ(form->MainPic->Top(), 150) << "a top below 150 twips becomes the top offset + 150";
}

TEST_F(CanvasLayout, AScrollBarShowsOnlyWhenTheFormExceedsItsFrame)
{
    const int16_t f = addForm({ElText}, 9000 - 3 * int32_t(px()), 2000);
    frSet(form, f, false);
    EXPECT_TRUE(hBar().isHidden()) << "a form 3 pixels narrower than its frame fits";
    EXPECT_TRUE(vBar().isHidden());

    formAt(f).Width += 1;
    // This height would fit the full frame with 100 twips to spare; it fails to fit only because
    // the horizontal bar takes more than that.
    formAt(f).Height = 6000 - 3 * int32_t(py()) - 100;
    frSet(form, f, false);
    EXPECT_FALSE(hBar().isHidden()) << "one twip wider";
    EXPECT_FALSE(vBar().isHidden()) << "the horizontal bar took the height the form needed";
    EXPECT_LE(hBar().Top() + hBar().Height(), 6000);
    EXPECT_LE(vBar().Left() + vBar().Width(), 9000);
    EXPECT_GE(vBar().Top(), 0);

    // The corner between the two bars is filled, and empty again with one bar.
    auto* corner = form->BackPic->findChild<ui::PictureBox*>(QStringLiteral("CornerPic"));
    ASSERT_NE(corner, nullptr);
    EXPECT_FALSE(corner->isHidden());
    EXPECT_EQ(corner->Left(), vBar().Left());
    EXPECT_EQ(corner->Top(), vBar().Top() + vBar().Height());
    EXPECT_EQ(corner->Width(), vBar().Width());
    EXPECT_EQ(corner->Height(), hBar().Height());
    ui::testing::screenshot(form->BackPic, shots() + QStringLiteral("/canvas-both-scroll-bars.png"));
    // A low form fits even above the horizontal bar, so one bar remains and the corner has nothing
    // to fill.
    formAt(f).Height = 1000;
    frSet(form, f, false);
    ASSERT_TRUE(vBar().isHidden());
    EXPECT_TRUE(corner->isHidden());
}

TEST_F(CanvasLayout, TheRunScrollRangeIsOneStepPer150TwipsOfExcessRoundedHalfToEven)
{
    const struct {
        int32_t excess;
        // One step is added before the rounding: 225 / 150 + 1 = 2.5 goes to 2, and 375 / 150 + 1
        // = 3.5 goes to 4. Rounding first and adding afterwards would give 3 for both.
        int max;
    } cases[] = {{300, 3}, {225, 2}, {75, 2}, {375, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.excess);
        const int16_t f = addForm({ElText}, 9000 - 3 * int32_t(px()) + c.excess, 1000);
        frSet(form, f, false);
        // A vertical bar would take width from the frame and so change the horizontal range being
        // checked.
        ASSERT_TRUE(vBar().isHidden());
        EXPECT_EQ(hBar().Max(), c.max);
    }
}

TEST_F(CanvasLayout, ScrollingMovesTheCanvasBy150TwipsAStep)
{
    const int16_t f = addForm({ElText}, 20000, 20000);
    frSet(form, f, false);
    vBar().setValue(3);
    hBar().setValue(2);
    // The scrolled top counts from 15 and the left from 0, so the canvas lies at -435 and -300.
    EXPECT_EQ(form->MainPic->Top(), 15 - 3 * 150) << "the bar's change event arranges the canvas";
    EXPECT_EQ(form->MainPic->Left(), -2 * 150);
}

TEST_F(CanvasLayout, AStretchedFormSpreadsItsElementsByTheirAnchoring)
{
    // Sizes in whole pixels, so that places compare exactly.
    const int16_t f = addForm({ElText, ElText, ElCombo}, 3990, 1995);
    formAt(f).SizeMode = 2;
    ElementDef& grow = element(f, 0);
    grow.Left = 105;
    grow.Width = 990;
    grow.Top = 105;
    grow.Height = 300;
    // Across, this element keeps its left edge and takes all the growth as width; down, mode 4
    // leaves place and height alone. The second element uses mode 5 both ways and moves by the
    // growth without changing size.
    grow.AnchorX = 1;
    grow.AnchorY = 4;
    ElementDef& follow = element(f, 1);
    follow.Left = 2010;
    follow.Width = 990;
    follow.Top = 1005;
    follow.Height = 300;
    follow.AnchorX = 5;
    follow.AnchorY = 5;
    frSet(form, f, false);
    // The elements spread over the frame less 60 twips each way, 8940 by 5940. The width thus
    // grows by 8940 - 3990 = 4950, making the first element 5940 wide and putting the second at
    // 6960.
    const double aw = 9000 - 60;
    const double ah = 6000 - 60;
    // Both references are read again after the second frSet, so the test relies on the controls
    // being kept and not built anew.
    const ui::Control& a = *ui::controlOf(host().SomeText(0));
    const ui::Control& b = *ui::controlOf(host().SomeText(1));
    EXPECT_EQ(a.Left(), 105);
    EXPECT_EQ(a.Width(), 990 + aw - 3990);
    EXPECT_EQ(a.Height(), 300);
    EXPECT_EQ(b.Left(), 2010 + aw - 3990);
    EXPECT_EQ(b.Top(), 1005 + ah - 1995);
    EXPECT_GE(form->MainPic->Width(), ui::Screen::Width() - 15) << "the canvas covers the screen";
    ui::testing::screenshot(form->BackPic, shots() + QStringLiteral("/form_stretched.png"));

    // In a frame smaller than the design the elements keep their stored places; bars show.
    setFrame(3000, 1500);
    frSet(form, f, false);
    EXPECT_EQ(a.Width(), 990);
    EXPECT_EQ(b.Left(), 2010);
    EXPECT_EQ(b.Top(), 1005);
    EXPECT_FALSE(hBar().isHidden());
    EXPECT_FALSE(vBar().isHidden());
}

TEST_F(CanvasLayout, WithoutAFormAreaTheBarsHideAndTheElementsStay)
{
    const int16_t f = addForm({ElText}, 20000, 20000);
    frSet(form, f, false);
    // The bars must show first, or finding them hidden later would prove nothing.
    ASSERT_FALSE(hBar().isHidden());
    const double left = ui::controlOf(host().SomeText(0))->Left();
    gFolderViewState.noMainFormArea = true;
    // The stored place now differs from the control's, so placing the element after all would be
    // noticed.
    element(f, 0).Left = 3000;
    frArrangeCanvas(form, false);
    frPlaceElements(form, f, false);
    EXPECT_TRUE(hBar().isHidden());
    EXPECT_TRUE(vBar().isHidden());
    EXPECT_EQ(ui::controlOf(host().SomeText(0))->Left(), left);
}

TEST_F(CanvasLayout, AGridHiddenByItsRuleStaysAboveTheCanvasAndItsTopIsKept)
{
    const int16_t f = addForm({ElRelationGrid}, 6000, 4000);
    element(f, 0).Top = 700;
    element(f, 0).Height = 1300;
    frSet(form, f, false);
    QWidget* grid = host().SomeMR2(0);
    const QString key = gridVisibilityKey(form, grid);
    // The rule's result is entered by hand under the grid's key, so no rule has to be evaluated
    // here.
    ParSet(gFormsState.gridVisibilityParSS, key + u'v', QStringLiteral("-1"));
    frPlaceElements(form, f, false);
    // Its whole height and another 200 twips lie above the canvas edge, while the place it returns
    // to is kept under the same key with a t.
    EXPECT_EQ(ui::controlOf(grid)->Top(), -1300 - 200);
    EXPECT_EQ(ParGet(gFormsState.gridVisibilityParSS, key + u't'), QStringLiteral("700"));
}

TEST_F(CanvasLayout, TheDesignerKeepsAMarginAndRoomToGrowTheForm)
{
    DesignerForm& designer = designerForm();
    designer.load();
    FormHost& h = *designer.Host;
    const double frameHeight = h.BackPic->Height();
    const double frameWidth = h.BackPic->Width();
    const int16_t big = addForm({ElText}, 1000, int32_t(frameHeight) + 1000);
    frSet(&designer, big, true);
    // The range leaves room for a form a fifth taller. With a frame of 6000 that is 1.2 * 7000 -
    // 6000 = 2400 twips, or 16 steps, and 2 more.
    EXPECT_EQ(h.VScroll1->Max(), int((1.2 * (frameHeight + 1000) - frameHeight) / 150) + 2);
    EXPECT_EQ(h.HScroll1->Max(), 2) << "a form smaller than its frame";
    EXPECT_EQ(h.HScroll1->Top() + h.HScroll1->Height(), h.BackPic->Top() + frameHeight - py());
    EXPECT_EQ(h.VScroll1->Left() + h.VScroll1->Width(), h.BackPic->Left() + frameWidth - px());
    h.VScroll1->setValue(2);
    frArrangeCanvas(&designer, true);
    // At step 0 the canvas starts at the margin of 150; two steps move it up by 300.
    EXPECT_EQ(h.MainPic->Top(), 150 - 300);
    h.VScroll1->setValue(0);
    auto* marker = designer.PlaceHerePic;
    EXPECT_EQ(marker->Left(), 10 * px());
    // The marker sits 10 pixels above the form's bottom edge, which lies at the frame's height
    // plus 1000.
    EXPECT_NEAR(marker->Top(), frameHeight + 1000 - marker->Height() - 10 * px(), px()) << "to the pixel";
}

} // namespace
