/*
 * Selects several elements on the designer canvas as a group, then moves or aligns them with the
 * mouse and reads the results from the element records. A group's place is held three times, in
 * the records, in the box in gDesignerState and in the frame msSelPic, and just the frame is put
 * on the grid. formGroup() brings all three into line and has to run before a drag or an
 * alignment. Mouse distances are in pixels of 15 twips, while records and expected places are in
 * twips.
 */
#include "DesignerFixture.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"

#include <QScopedValueRollback>
#include <QTest>
#include <QWindow>

namespace korva::testing {
namespace {

namespace drv = ui::testing;

class MultiSelection : public DesignerFixture {
protected:
    void SetUp() override
    {
        // The base class comes first: the designer and its form are used right after it.
        DesignerFixture::SetUp();
        gProgram.designGridOn = true;
        // 120 twips are 8 pixels, and the distances expected in the tests are multiples of this
        // step.
        gProgram.designGridX = 120;
        gProgram.designGridY = 120;
        // The elements on whole pixels, so that their records and their controls agree.
        for (ElementDef& el : formAt(0).Elements) {
            // Rounds to the nearest multiple of 15: 1000 / 15 is 66.67, which becomes 67 and gives
            // 1005.
            for (int32_t* twips : { &el.Left, &el.Top, &el.Width, &el.Height })
                *twips = int32_t(std::lround(*twips / 15.0)) * 15;
        }
        // Comes after the rounding, so that the controls take their places from the rounded
        // records.
        frSet(designer, 0, true);
    }

    ElementDef& element(int16_t kind) { return formAt(0).Elements[size_t(kind)]; }
    // Returns a copy in twips, so a place noted before a drag can be compared with the one after
    // it.
    QPoint place(int16_t kind) const
    {
        const ElementDef& el = formAt(0).Elements[size_t(kind)];
        return { el.Left, el.Top };
    }

    // Selects the group, and makes sure of what that leaves for these tests: the members flagged
    // and listed, the frame over their box (on the grid) and the multi-selection page shown.
    void formGroup(std::initializer_list<int16_t> kinds)
    {
        std::vector<ElementDef> members;
        for (int16_t kind : kinds)
            members.push_back(element(kind));
        glSelectElements(int16_t(members.size()), members);
        // The box starts inside out, so the first member replaces all four edges and later ones
        // can only widen it.
        gDesignerState.multiSelLeft = gDesignerState.multiSelTop = 50000;
        gDesignerState.multiSelRight = gDesignerState.multiSelBottom = -50000;
        // Holds until the method returns. Without it, filling the list and selecting its items
        // would count as clicks and change the membership being set up.
        QScopedValueRollback loading(gDesignerState.panelLoading, true);
        designer->msList->Clear();
        for (int16_t i = 0; i <= ElHtml; ++i)
            setMultiSelected(i, false);
        for (int16_t kind : kinds) {
            const ElementDef& el = element(kind);
            setMultiSelected(kind, true);
            gDesignerState.multiSelLeft = std::min(gDesignerState.multiSelLeft, el.Left);
            gDesignerState.multiSelTop = std::min(gDesignerState.multiSelTop, el.Top);
            gDesignerState.multiSelRight = std::max(gDesignerState.multiSelRight, el.Left + el.Width);
            gDesignerState.multiSelBottom = std::max(gDesignerState.multiSelBottom, el.Top + el.Height);
            designer->msList->AddItem(el.Name);
            const int item = designer->msList->ListCount() - 1;
            // A row number says nothing about the kind: rows follow the order of the arguments, so
            // each item carries its kind.
            designer->msList->setItemData(item, kind);
            designer->msList->setSelected(item, true);
        }
        // The frame is snapped but the box is not. A top edge of 300 is two and a half steps and
        // puts the frame at 360, so the two may differ by up to half a step.
        designer->msSelPic->Move(edGridSnappedX(gDesignerState.multiSelLeft),
            edGridSnappedY(gDesignerState.multiSelTop),
            edGridSnappedX(gDesignerState.multiSelRight - gDesignerState.multiSelLeft),
            edGridSnappedY(gDesignerState.multiSelBottom - gDesignerState.multiSelTop));
        designer->msSelPic->show();
        edDrawMultiSelection();
        designer->MultiElFrame->show();
        designer->msList->show();
    }

    // Drags the frame by whole pixels from a point inside it with the button.
    void dragFrame(QPoint from, QPoint by, Qt::MouseButton button = Qt::LeftButton)
    {
        ui::PictureBox* frame = designer->msSelPic;
        drv::mouseDown(frame, from, button);
        drv::mouseMoveTo(frame, from + by);
        // The answer has to be waiting before the button is released, because a menu opened by the
        // release would hold up the test.
        if (button == Qt::RightButton && designer->mnuFrEdit)
            drv::answerNextPopup(QString());
        drv::mouseUp(frame, from + by, button);
    }
};

TEST_F(MultiSelection, DraggingTheFrameMovesTheGroupOnTheGridAgainAndAgain)
{
    formGroup({ ElLabel, ElText }); // box (1800, 300) to (4800, 600), the frame at (1800, 360)
    const QPoint text = place(ElText);
    dragFrame(QPoint(10, 10), QPoint(20, 9)); // (300, 135) twips: (360, 120) on the grid
    // The distance is snapped, not the new place: the label goes from 300 to 420, which is off the
    // grid, while the frame goes from 360 to 480.
    EXPECT_EQ(place(ElLabel), QPoint(2160, 420));
    EXPECT_EQ(place(ElText), text + QPoint(360, 120));
    EXPECT_EQ(QPoint(int(designer->msSelPic->Left()), int(designer->msSelPic->Top())), QPoint(2160, 480));
    EXPECT_EQ(QRect(QPoint(gDesignerState.multiSelLeft, gDesignerState.multiSelTop),
                  QPoint(gDesignerState.multiSelRight, gDesignerState.multiSelBottom)),
        QRect(QPoint(2160, 420), QPoint(5160, 720)));
    EXPECT_TRUE(designer->msSelPic->isVisible()) << "the group stays selected";

    // The same drag again must start from the moved group: 2160 + 360 is 2520 and 420 + 120 is
    // 540.
    dragFrame(QPoint(10, 10), QPoint(20, 9));
    EXPECT_EQ(place(ElLabel), QPoint(2520, 540));
}

TEST_F(MultiSelection, APressOnAMemberInsideTheFrameGrabsTheWholeGroup)
{
    formGroup({ ElLabel, ElText });
    const QPoint label = place(ElLabel);
    const QPoint text = place(ElText);
    // Through the window, which finds the control under the pointer: the label's control lies
    // under the frame.
    QWindow* window = designer->windowHandle();
    // Pixel (130, 25) is (1950, 375) in twips, inside the label, which starts at (1800, 300), and
    // just inside the frame, which starts at (1800, 360).
    const QPoint onLabel = designer->MainPic->mapTo(designer, QPoint(130, 25));
    QTest::mousePress(window, Qt::LeftButton, {}, onLabel);
    // 16 pixels are 240 twips, exactly two steps, so no rounding takes part.
    QTest::mouseMove(window, onLabel + QPoint(16, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, onLabel + QPoint(16, 0));
    drv::runEvents();
    EXPECT_EQ(place(ElLabel), label + QPoint(240, 0));
    EXPECT_EQ(place(ElText), text + QPoint(240, 0));
}

TEST_F(MultiSelection, NothingMovesForARightButtonOrLessThanHalfAStep)
{
    formGroup({ ElLabel, ElText });
    const QPoint label = place(ElLabel);
    // With the left button, 450 twips would snap to 480, so the button alone is what keeps the
    // group in place.
    dragFrame(QPoint(10, 10), QPoint(30, 30), Qt::RightButton);
    EXPECT_EQ(place(ElLabel), label);
    dragFrame(QPoint(10, 10), QPoint(3, -3)); // 45 twips: under half of 120
    EXPECT_EQ(place(ElLabel), label);
    EXPECT_EQ(designer->msSelPic->Left(), 1800);
}

TEST_F(MultiSelection, AnUnselectedListItemStaysBehindTheGroup)
{
    formGroup({ ElLabel, ElText });
    const QPoint text = place(ElText);
    // Row 1 is ElText, the second kind passed in. panelLoading is down again, so this counts as a
    // click and clears the flag.
    designer->msList->setSelected(1, false); // a click on the item
    EXPECT_FALSE(multiSelected(ElText));
    dragFrame(QPoint(10, 10), QPoint(16, 0));
    EXPECT_EQ(place(ElText), text);
    EXPECT_EQ(place(ElLabel), QPoint(2040, 300));
    EXPECT_EQ(designer->msSelPic->Left(), 2040) << "the frame goes with the group";

    designer->msList->setSelected(0, false);
    dragFrame(QPoint(10, 10), QPoint(16, 0));
    EXPECT_EQ(place(ElLabel), QPoint(2040, 300)) << "with no member left the frame moves alone";
    // The frame continues from 2040 by another 240, though neither element follows it.
    EXPECT_EQ(designer->msSelPic->Left(), 2280);

    QScopedValueRollback loading(gDesignerState.panelLoading, true);
    designer->msList->setSelected(1, true); // filling the list
    EXPECT_FALSE(multiSelected(ElText)) << "clicks while the list is filled change no membership";
}

TEST_F(MultiSelection, TheAlignmentButtonsLineUpTheMembers)
{
    formGroup({ ElText, ElRelationGrid }); // (3405, 300) 1395 x 300 and (6600, 1500) 1395 x 1005
    drv::click((*designer->AlignButt2)(4)); // top edges
    EXPECT_EQ(place(ElRelationGrid), QPoint(6600, 300));
    // The grid's right edge is 6600 + 1395 = 7995. The text has the same width, so its left edge
    // also ends up at 6600.
    drv::click((*designer->AlignButt2)(1)); // right edges
    EXPECT_EQ(place(ElText), QPoint(6600, 300));
    EXPECT_EQ(place(ElRelationGrid), QPoint(6600, 300));
    // Still the place from formGroup(): the left edge 3405 snapped to 28 steps of 120.
    EXPECT_EQ(designer->msSelPic->Left(), 3360) << "the frame keeps its place";
}

TEST_F(MultiSelection, ScreenshotOfAGroupOnTheCanvasWithItsPanelPage)
{
    for (int16_t kind : { ElLabel, ElText, ElButton, ElShape }) {
        element(kind).BackColor = 0xFFFFFF;
        element(kind).ForeColor = 0x000000;
        // No border for the label, 2 for the text and 1 for the other two.
        element(kind).Border = kind == ElLabel ? 0 : kind == ElText ? 2 : 1;
    }
    // SetUp() has already set up the controls, so the changed colours and borders need another
    // pass before the group is laid over them.
    frSet(designer, 0, true);
    edDrawGrid();
    formGroup({ ElLabel, ElText, ElButton, ElShape });
    drv::runEvents();
    screenshot(QStringLiteral("canvas_multi_selection"));
}

} // namespace
} // namespace korva::testing
