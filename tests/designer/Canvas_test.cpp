/*
 * Exercises the canvas by sending mouse events to element widgets, selection handles and the empty
 * canvas, then comparing the resulting geometry. Events are given in pixels while controls and
 * stored elements are measured in twips, 15 to a pixel, so a drag of 10 pixels moves something by
 * 150. Most tests set the selection directly in gDesignerState and gProgram instead of clicking
 * for it, and many check both the live control and the stored element, since a drop or release has
 * to update both. The design grid is off unless a test turns it on.
 */
#include "DesignerFixture.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/FormWindowState.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"

#include <QApplication>
#include <QMouseEvent>

namespace korva::testing {
namespace {

namespace drv = ui::testing;

// The helpers use an element's kind as its index in form 0, which holds for the elements the
// fixture creates but not for ones appended later.
class Canvas : public DesignerFixture {
protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        // Without the grid a drag gives exact multiples of 15 twips. The spacing of 120 twips, 8
        // pixels, matters only to tests that switch the grid on.
        gProgram.designGridOn = false;
        gProgram.designGridX = 120;
        gProgram.designGridY = 120;
    }

    ElementDef& element(int16_t kind) { return formAt(0).Elements[size_t(kind)]; }
    QWidget* widget(int16_t kind) { return frGetElementObj(designer, kind); }
    ui::Control& control(int16_t kind) { return *ui::controlOf(widget(kind)); }
    static QRect box(const ui::Control& c)
    {
        // Rounds rather than truncates, so a value a fraction below a whole twip still compares
        // equal.
        return QRect(int(std::lround(c.Left())), int(std::lround(c.Top())), int(std::lround(c.Width())),
            int(std::lround(c.Height())));
    }
    static QRect box(const ElementDef& el) { return QRect(el.Left, el.Top, el.Width, el.Height); }

    // The selection a press on the element makes (each of the fixture's elements is the first of
    // its kind, at the index of its kind), so that these tests rest on the canvas handling alone.
    void selectElement(int16_t kind)
    {
        gDesignerState.selElementKind = kind;
        gDesignerState.selControlIndex = 0;
        gDesignerState.selElementIndex = kind;
        gProgram.selControl = widget(kind);
    }
    // Only the kind and the selected control change; the element and control indexes keep their
    // old values.
    void selectForm()
    {
        gDesignerState.selElementKind = -1;
        gProgram.selControl = designer->MainPic;
    }

    // A right-button release opens the Edit menu as a pop-up: it is dismissed.
    void dismissEditPopup()
    {
        if (designer->mnuFrEdit)
            drv::answerNextPopup(QString());
    }

    // Drags the element by whole pixels from its centre with the button.
    void dragElement(int16_t kind, QPoint by, Qt::MouseButton button = Qt::LeftButton)
    {
        // The drag moves halfway first and then to the full distance, with the button held
        // throughout.
        QWidget* w = widget(kind);
        const QPoint from = w->rect().center();
        drv::mouseDown(w, from, button);
        drv::mouseMoveTo(w, from + by / 2);
        drv::mouseMoveTo(w, from + by);
        // The release opens the pop-up, so its answer has to be waiting before mouseUp.
        if (button == Qt::RightButton)
            dismissEditPopup();
        drv::mouseUp(w, from + by, button);
    }

    // Presses a handle, moves the cursor by each step (pixels from the press point on the
    // screen) and releases it.
    void dragHandle(int16_t index, std::initializer_list<QPoint> steps)
    {
        // Each step counts from the press point, not from the step before: { -81, 0 } followed by
        // { -83, 0 } ends 83 pixels to the left.
        ui::PictureBox* handle = (*designer->SelPic)(index);
        if (handle->x() < 0) { // not placed: somewhere a user can reach
            handle->Move(300, 6000);
            handle->raise();
        }
        // The handle may move with the edge it drags, which would shift its own coordinates.
        // Keeping the pointer in screen coordinates and converting back at each step makes the
        // cursor's path independent of that.
        const QPoint pressed = handle->mapToGlobal(handle->rect().center());
        drv::mouseDown(handle, handle->rect().center());
        QPoint at = pressed;
        for (const QPoint& step : steps) {
            at = pressed + step;
            drv::mouseMoveTo(handle, handle->mapFromGlobal(at));
        }
        drv::mouseUp(handle, handle->mapFromGlobal(at));
    }
};

// The threshold applies to each axis alone: ten twips both ways is about 14 in a straight line and
// still starts nothing. The button is a mask, 1 for left, 2 for right and 3 for both, and only
// left alone starts a drag.
TEST_F(Canvas, ADragStartsBeyondTenTwipsWithTheLeftButtonOnThePressedControl)
{
    QWidget* text = widget(ElText);
    QWidget* label = widget(ElLabel);
    const struct {
        const char* name;
        QWidget* mover;
        int16_t button;
        double dx, dy;
        bool starts;
    } cases[] = {
        { "ten twips across", text, 1, 10, 0, false },
        { "eleven twips across", text, 1, 11, 0, true },
        { "eleven twips up", text, 1, 0, -11, true },
        { "ten each way", text, 1, -10, 10, false },
        { "the right button", text, 2, 200, 200, false },
        { "both buttons", text, 3, 200, 200, false },
        { "another control", label, 1, 200, 200, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The press is at (100, 100) on the text element in every case; the move that follows may
        // be reported by another control.
        designer->StartElPress(text, 100, 100, c.button, QString());
        designer->TrackElDrag(c.mover, c.button, 100 + c.dx, 100 + c.dy);
        EXPECT_EQ(designer->desObjInDrag == text, c.starts);
        designer->TrackElDrag(text, 0, 100, 100); // a move with no button ends what is left
        EXPECT_EQ(designer->desObjInDrag, nullptr);
    }
}

TEST_F(Canvas, AClickLeavesTheElementWhereItIs)
{
    // A copy, because the click acts on the stored element itself.
    const ElementDef before = element(ElText);
    drv::click(widget(ElText));
    EXPECT_EQ(box(element(ElText)), box(before));
    EXPECT_EQ(box(control(ElText)).topLeft(), QPoint(3405, 300));
}

// A click where a user clicks (the middle of what shows) selects the element, whatever its kind;
// a multi-line text passes the click to an inner viewport, which must not swallow it.
TEST_F(Canvas, AClickSelectsTheElementOfEachKind)
{
    for (int16_t kind : { ElText, ElMultiLine, ElFlag, ElLabel, ElRichText }) {
        SCOPED_TRACE(kind);
        // Clears the selection left by the previous kind, so a click that does nothing cannot
        // pass.
        selectForm();
        QWidget* w = widget(kind);
        // Finds the inner child under the centre, as the window system would; with no child there
        // the widget itself takes the click.
        QWidget* target = w->childAt(w->rect().center());
        drv::click(target ? target : w);
        EXPECT_EQ(gDesignerState.selElementKind, kind);
        EXPECT_EQ(gProgram.selControl, w);
    }
}

TEST_F(Canvas, ADraggedElementLandsOnTheGridWhereTheGuideLinesShowed)
{
    // Positions go to the nearest multiple of 120: 3705 is 30.9 steps and becomes 3720, 435 is 3.6
    // steps and becomes 480.
    gProgram.designGridOn = true;
    QWidget* text = widget(ElText);
    const QPoint from = text->rect().center(); // (46, 10) pixels: a grab point of (690, 150) twips
    drv::mouseDown(text, from);
    drv::mouseMoveTo(text, from + QPoint(20, 9));
    // The box's top left: (3405 + 990 - 690, 300 + 285 - 150) = (3705, 435), on the grid (3720, 480).
    EXPECT_EQ(box(*(*designer->VLinePic)(0)).left(), 3720);
    // The far lines are the snapped near edge plus the element's size, and are not snapped
    // themselves: 5115 is no multiple of 120.
    EXPECT_EQ(box(*(*designer->VLinePic)(1)).left(), 3720 + 1395);
    EXPECT_EQ(box(*(*designer->HLinePic)(0)).top(), 480);
    EXPECT_EQ(box(*(*designer->HLinePic)(1)).top(), 480 + 300);
    EXPECT_EQ(box(control(ElText)).left(), 3405) << "the element stays while the button is held";
    drv::mouseUp(text, from + QPoint(20, 9));

    EXPECT_EQ(box(control(ElText)).topLeft(), QPoint(3720, 480));
    EXPECT_EQ(box(element(ElText)).topLeft(), QPoint(3720, 480)) << "the drop is stored";
    EXPECT_EQ(designer->desObjInDrag, nullptr);
}

TEST_F(Canvas, ARightButtonDragNeverMoves)
{
    const ElementDef before = element(ElText);
    // 600 by 450 twips, far beyond the drag threshold, so it is the button that prevents the move.
    dragElement(ElText, QPoint(40, 30), Qt::RightButton);
    EXPECT_EQ(box(element(ElText)), box(before));
    EXPECT_EQ(box(control(ElText)).topLeft(), QPoint(3405, 300));
}

TEST_F(Canvas, AnElementDroppedFarAwayKeepsNearTheCanvas)
{
    // The text is 1395 by 300 twips and the form 9000 by 4995. Moving left by 400 pixels would
    // give 3405 - 6000 = -2595, which is held at -1395; moving right by 600 would give 12405,
    // which is held at 9000.
    const struct {
        const char* name;
        QPoint by;
        QPoint lands;
    } cases[] = {
        { "beyond the left and top edges: off by its own size at most", { -400, -100 }, { -1395, -300 } },
        { "beyond the right and bottom edges: starting at the edge", { 600, 400 }, { 9000, 4995 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the control at its limit, so each one starts again from the same
        // place.
        control(ElText).Move(3405, 300);
        selectElement(ElText);
        dragElement(ElText, c.by);
        EXPECT_EQ(box(control(ElText)).topLeft(), c.lands);
    }
}

TEST_F(Canvas, AnImageWithA3DBorderLandsTwoPixelsFurther)
{
    element(ElImage).Border = 2;
    selectElement(ElImage);
    const QPoint before = box(control(ElImage)).topLeft();
    dragElement(ElImage, QPoint(10, 10));
    // The drag of 10 pixels gives 150 twips and the border adds 30, which is two pixels.
    EXPECT_EQ(box(control(ElImage)).topLeft(), before + QPoint(150 + 30, 150 + 30));
}

// Handle 0 is the bottom right corner, 1 the right edge, 2 the bottom, 3 the left and 4 the top.
TEST_F(Canvas, TheHandlesResizeFromThePressWithTheirLimits)
{
    // The label starts 1395 wide. On the right edge -81 pixels gives 1395 - 1215 = 180, and -83
    // would give 150, which is refused, so 180 stays. On the grid it is the size that snaps: a
    // height of 300 + 45 = 345 becomes 360, and a width of 1395 + 75 = 1470 becomes 1440.
    const struct {
        const char* name;
        int16_t kind; // -1 the form
        int16_t handle;
        bool grid;
        std::initializer_list<QPoint> steps;
        QRect after;
    } cases[] = {
        { "right edge: a width of 150 or less keeps the last one above", ElLabel, 1, false, { { -81, 0 }, { -83, 0 } },
            { 1800, 300, 180, 300 } },
        { "left edge past the right edge: 150 wide, the right edge kept", ElLabel, 3, false, { { 100, 0 } },
            { 3045, 300, 150, 300 } },
        { "top edge: the bottom edge kept", ElLabel, 4, false, { { 0, -6 } }, { 1800, 210, 1395, 390 } },
        { "bottom right on the grid", ElLabel, 0, true, { { 7, 3 } }, { 1800, 300, 1560, 360 } },
        { "left edge on the grid", ElLabel, 3, true, { { -5, 0 } }, { 1800, 300, 1440, 300 } },
        { "a combo's left edge: 450 wide at least", ElCombo, 3, false, { { 100, 0 } }, { 7545, 300, 450, 300 } },
        { "a combo keeps its height", ElCombo, 2, false, { { 0, 20 } }, { 6600, 300, 1395, 300 } },
        { "a combo's bottom right changes its width alone", ElCombo, 0, false, { { 20, 20 } }, { 6600, 300, 1695, 300 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gProgram.designGridOn = c.grid;
        // Restores the starting geometry for each case. The requested width of 1400 is no whole
        // number of pixels and becomes 93 pixels, 1395 twips, the width the expected values build
        // on.
        control(c.kind).Move(c.kind == ElCombo ? 6600 : 1800, 300, 1400, 300);
        selectElement(c.kind);
        dragHandle(c.handle, c.steps);
        EXPECT_EQ(box(control(c.kind)), c.after);
    }
    // The last label case is the left edge on the grid; the combo cases after it leave the label's
    // stored geometry alone.
    EXPECT_EQ(box(element(ElLabel)), QRect(1800, 300, 1440, 300)) << "a release stores the geometry";
}

TEST_F(Canvas, ResizingTheFormChangesItsDesignSize)
{
    selectForm();
    // 40 pixels are 600 twips, so the width grows from 9000 to 9600; the 20 pixels below take 300
    // off the height of 4995.
    dragHandle(1, { { 40, 0 } });
    EXPECT_EQ(formAt(0).Width, 9600);
    dragHandle(2, { { 0, -20 } });
    EXPECT_EQ(formAt(0).Height, 4695);
    EXPECT_EQ(designer->MainPic->Width(), 9600);
}

TEST_F(Canvas, ABandShowsBeyondThreePixelsAndFollowsThePointer)
{
    ui::PictureBox* canvas = designer->MainPic;
    const QPoint start(110, 5); // (1650, 75) twips: above every element
    drv::mouseDown(canvas, start);
    drv::mouseMoveTo(canvas, start + QPoint(2, 2));
    EXPECT_FALSE(designer->msPic->isVisible()) << "three pixels or less from the start";
    // Four pixels to the left pass the limit. The band runs up to its start point from the left:
    // 1650 - 60 = 1590, with a positive width of 60.
    drv::mouseMoveTo(canvas, start + QPoint(-4, 3));
    EXPECT_TRUE(designer->msPic->isVisible());
    EXPECT_EQ(box(*designer->msPic), QRect(1590, 75, 60, 45));
    // The pointer is now right of the start, so the left edge returns to 1650: the press point
    // stays the fixed corner.
    drv::mouseMoveTo(canvas, start + QPoint(30, 40));
    EXPECT_EQ(box(*designer->msPic), QRect(1650, 75, 450, 600));
    drv::mouseUp(canvas, start + QPoint(30, 40));
    EXPECT_FALSE(designer->msPic->isVisible()) << "the band hands over its elements and goes";
}

TEST_F(Canvas, AMoveWithNoButtonDisarmsTheBand)
{
    ui::PictureBox* canvas = designer->MainPic;
    drv::mouseDown(canvas, QPoint(110, 5));
    drv::mouseUp(canvas, QPoint(110, 5));
    // A move without a button, after a complete press and release, is what must forget the old
    // start point.
    drv::mouseMoveTo(canvas, QPoint(112, 6));
    // A drag that began outside the canvas brings no band.
    QMouseEvent held(QEvent::MouseMove, QPointF(140, 40), canvas->mapToGlobal(QPointF(140, 40)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    // The event reports the left button as held, though the canvas saw no press for it. It lies 30
    // pixels from the earlier press, enough to bring up a band if that press still counted.
    QApplication::sendEvent(canvas, &held);
    EXPECT_FALSE(designer->msPic->isVisible());
}

// Calls the band's search directly with rectangles in twips, without any mouse events.
TEST_F(Canvas, ABandTakesTheElementsItTouchesOnTheShownSheet)
{
    // Two cases use the same rectangle over the combo and differ only in the shown sheet, so the
    // sheet alone decides whether it is taken.
    const struct {
        const char* name;
        int32_t part;
        QRect band;
        QList<int32_t> ids;
    } cases[] = {
        { "touching an edge", 0, { 3300, 0, 100, 400 }, { itemElementId(ElText) } },
        { "over no element", 0, { 1650, 0, 50, 100 }, {} },
        { "an element of another sheet", 0, { 6700, 350, 100, 100 }, {} },
        { "on its own sheet", 1, { 6700, 350, 100, 100 }, { itemElementId(ElCombo) } },
        { "a row, in element order", 0, { 0, 0, 9000, 700 },
            { itemElementId(ElImage), itemElementId(ElLabel), itemElementId(ElText), itemElementId(ElValueButton) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formWindowState(designer).FormFormPart = c.part;
        QList<int32_t> ids;
        for (const ElementDef& el : edElementsInBand(c.band.x(), c.band.y(), c.band.width(), c.band.height()))
            ids.push_back(el.Id);
        // Comparing whole lists checks the order and the absence of extra elements as well as the
        // expected ones.
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(Canvas, ATextElementPassesTheFocusToTheCanvasArea)
{
    for (int16_t kind : { ElText, ElMultiLine }) {
        SCOPED_TRACE(kind);
        designer->CanvasHasFocus = false;
        // Puts the focus somewhere else first, so that finding it on BackPic proves it was passed
        // on.
        designer->MainPic->setFocus();
        QWidget* text = widget(kind);
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        // An element with a focus proxy receives its focus events there, so the event goes to the
        // proxy when there is one.
        QApplication::sendEvent(text->focusProxy() ? text->focusProxy() : text, &focusIn);
        EXPECT_EQ(designer->focusWidget(), designer->BackPic);
        EXPECT_TRUE(designer->CanvasHasFocus);
    }
}

TEST_F(Canvas, ScreenshotOfAnElementBeingResized)
{
    // Set before frSet shows the form again, so the control is shown with this colour.
    element(ElText).BackColor = 0xFFFFFF;
    frSet(designer, 0, true);
    glSelectDesignerObject(ElText, 0);
    // Follows frSet, so that the selected control is the widget now on the canvas; the handles are
    // placed after that, around the selection.
    selectElement(ElText);
    glPlaceSelectionHandles();
    ui::PictureBox* corner = (*designer->SelPic)(0);
    if (corner->x() < 0) { // not placed: somewhere a user can reach
        corner->Move(300, 6000);
        corner->raise();
    }
    const QPoint pressed = corner->mapToGlobal(corner->rect().center());
    drv::mouseDown(corner, corner->rect().center());
    drv::mouseMoveTo(corner, corner->mapFromGlobal(pressed + QPoint(40, 25)));
    // Taken between press and release, so the picture shows the resize in progress.
    screenshot(QStringLiteral("canvas_resizing"));
    drv::mouseUp(corner, corner->mapFromGlobal(pressed + QPoint(40, 25)));
    EXPECT_EQ(box(element(ElText)).size(), QSize(1395 + 600, 300 + 375));
}

} // namespace
} // namespace korva::testing
