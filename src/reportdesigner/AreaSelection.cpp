// Selection and mouse editing on the designer's canvas: what is selected (one element or a
// multi-selection under its marker), the rubber band, dragging an element with its guide lines,
// resizing by the eight handles, moving a multi-selection, the arrow keys, the pop-up menu, the
// double click, the in-place text editor, and the refresh every part ends its changes with.
#include "reportdesigner/AreaForm.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/NumberText.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"
#include "report/DesignMarks.h"
#include "report/ReportState.h"
#include "reportdesigner/AreaGeometry.h"
#include "reportdesigner/ReportDesignerState.h"
#include "tableview/ListGrids.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr int16_t selectionLeftButton = 1;
constexpr int16_t selectionRightButton = 2;
constexpr int16_t selectionShiftMask = 1;
constexpr int16_t selectionCtrlMask = 2;
constexpr int16_t selectionVkLeft = 37, selectionVkUp = 38, selectionVkRight = 39, selectionVkDown = 40;
constexpr int selectionEscapeKey = 27;
// A size the arrow keys do not shrink an element below (twips).
constexpr double selectionKeyMinimumSize = 120;

} // namespace

// ---- Refresh and selection ----

void AreaForm::RefreshView(int16_t mode)
{
    // Mode -1 leaves out the redrawing of the area, for calls where the selection changed but no
    // element did. Properties and handles are brought up to date in either case.
    if (mode != -1)
        DrawArea();
    ShowElProps();
    PlaceHandles();
}

int16_t AreaForm::HitTest(double x, double y)
{
    return designHitTest(CurArea, x, y, gReportState.VIEW_DY);
}

// With fewer than two elements this is a plain selection through SelIndex. With more, the chosen
// elements are flagged in areaSelected, the marker is laid around them, and SelIndex names the
// first one listed.
void AreaForm::SelectElements(int16_t count, const std::vector<ReportElement>& list)
{
    // Brings count into the range of the list: -3 becomes 0, and 5 with a list of three becomes 3.
    // The accesses to list[0] below rely on this.
    count = int16_t(std::clamp<size_t>(size_t(std::max<int16_t>(count, 0)), 0, list.size()));
    if (count < 2 || !ViewPic) {
        // The list holds copies, so the place in the area is looked up by Id.
        SelIndex = count == 0 ? int16_t(-1) : int16_t(repElementIndex(CurArea, list[0].Id));
        RefreshView(-1);
        return;
    }
    // Flags of an earlier multi-selection are cleared before the new ones are set.
    const int32_t inUse = std::min(repElementsInUse(CurArea), int32_t(areaSelectedSize));
    std::fill_n(gReportDesignerState.areaSelected.begin(), inUse, int16_t(0));
    for (int16_t i = 0; i < count; ++i) {
        const int32_t index = repElementIndex(CurArea, list[size_t(i)].Id);
        // The flags cover the most elements an area may hold; none lies beyond them.
        if (index >= 0 && index < areaSelectedSize)
            gReportDesignerState.areaSelected[size_t(index)] = -1;
    }
    const DesignRect box = designBoundingBox(list, count);
    SelIndex = int16_t(repElementIndex(CurArea, list[0].Id));
    ShowElProps();
    const double px = gProgram.twipsPerPixelX, py = gProgram.twipsPerPixelY;
    // The marker stands one pixel outside the box at the left and top and two at the right and
    // bottom. With 15 twips per pixel, left 1000 and width 500 give a marker from 985 with width
    // 545, ending at 1530.
    moveOverlay(*MultiSelLab, m_markerBox,
        { box.left - px, box.top - py - gReportState.VIEW_DY, box.width + 3 * px, box.height + 3 * py });
    MultiSelLab->show();
    MultiSelLab->raise();
    // The eight handles resize one element and have no meaning for a group.
    for (ui::PictureBox* handle : SelPic->members())
        handle->hide();
    DrawArea();
    if (ElPropList2)
        tsUpdateIconListRow(
            *ElPropList2, QStringLiteral("prop0"), QStringLiteral("text"), txGetText(1605, 0));
    ShowPropPage();
    // Reads whether the marker is visible, so it has to come after the marker is shown.
    UpdateSelectionControls();
}

void AreaForm::ClearMultiSelection()
{
    // Taken before the flags are cleared. Without it a call with a single element selected would
    // drop that selection, since SelIndex is reset when flags were set and not otherwise.
    const bool wasSet = std::any_of(gReportDesignerState.areaSelected.begin(),
        gReportDesignerState.areaSelected.end(), [](int16_t f) { return f != 0; });
    gReportDesignerState.areaSelected.fill(0);
    if (MultiSelLab)
        MultiSelLab->hide();
    if (ElPropList2)
        tsUpdateIconListRow(
            *ElPropList2, QStringLiteral("prop0"), QStringLiteral("text"), txGetText(1604, 0));
    if (wasSet) {
        SelIndex = -1;
        RefreshView(0);
    }
    ShowPropPage();
    UpdateSelectionControls();
}

void AreaForm::UpdateSelectionControls()
{
    // The visible marker, not the flags, decides what counts as a multi-selection here, so callers
    // show or hide it first.
    const bool multi = MultiSelLab && MultiSelLab->Visible();
    for (QWidget* single : std::initializer_list<QWidget*> {
             arPosUp, arPosDown, ElAlignXCheck, ElAlignYCheck, VarXCheck, VarYCheck })
        if (single)
            single->setVisible(!multi);
    if (NoMultiPosLab)
        NoMultiPosLab->setVisible(multi);
    // This is the entry a double click on the canvas also runs; it works on exactly one element.
    if (mnuEdit2 && (*mnuEdit2)(0))
        (*mnuEdit2)(0)->setEnabled(SelIndex != -1 && !multi);
}

void AreaForm::MoveSelected(double dx, double dy)
{
    // Written directly: elements aligned to a moved one do not follow, and auto-size stays.
    const int32_t count = std::min(repElementsInUse(CurArea), int32_t(areaSelectedSize));
    for (int32_t i = 0; i < count; ++i) {
        if (gReportDesignerState.areaSelected[size_t(i)] == 0)
            continue;
        ReportElement& element = CurArea.Elements[size_t(i)];
        element.Left = int32_t(roundHalfEven(element.Left + dx));
        element.Top = int32_t(roundHalfEven(element.Top + dy));
    }
    DrawArea();
}

// Changes the caller's variable, while Snapped returns the result. A GridStep of 0 leaves the
// value as it is in both.
void AreaForm::SnapToGrid(double& value)
{
    value = designSnap(value, GridStep);
}

double AreaForm::Snapped(double value)
{
    return designSnap(value, GridStep);
}

// A show of -1 lays the four lines along the left, right, top and bottom edges of the overlay,
// across the whole of BackPic; other values hide them.
void AreaForm::SetDragLinePics(int16_t show, ui::Label* overlay)
{
    if (!DragLinePic || !overlay)
        return;
    const bool visible = show == -1;
    if (visible) {
        // One pixel: the thinnest line the screen shows.
        const double px = gProgram.twipsPerPixelX, py = gProgram.twipsPerPixelY;
        // The overlay's position counts from ViewPic and the lines' from BackPic, so the offset of
        // ViewPic is added.
        const double x = ViewPic->Left() + overlay->Left();
        const double y = ViewPic->Top() + overlay->Top();
        (*DragLinePic)(0)->Move(x, 0, px, BackPic->Height());
        (*DragLinePic)(1)->Move(x + overlay->Width(), 0, px, BackPic->Height());
        (*DragLinePic)(2)->Move(0, y, BackPic->Width(), py);
        (*DragLinePic)(3)->Move(0, y + overlay->Height(), BackPic->Width(), py);
    }
    // The first line stands for the four, which are switched together. During a drag the lines
    // have been moved above, and colour and stacking need no second setting.
    if ((*DragLinePic)(0)->Visible() == visible)
        return;
    for (ui::PictureBox* line : DragLinePic->members()) {
        line->setVisible(visible);
        line->setBackColor(ui::rgb(100, 100, 100));
        line->raise();
    }
}

// Sets the widget and the stored box together. The mouse handlers read the box afterwards, so an
// overlay moved without it would give them an old place.
void AreaForm::moveOverlay(ui::Label& overlay, OverlayBox& box, const OverlayBox& place)
{
    box = place;
    overlay.Move(place.left, place.top, place.width, place.height);
}

// ---- The canvas ----

void AreaForm::ViewPic_MouseDown(int16_t, int16_t, double X, double Y)
{
    m_canvasPressed = true;
    MultiSelLab->hide();
    // Must come before the hit test, because it sets SelIndex to -1 when a multi-selection was
    // there.
    ClearMultiSelection();
    DownX = int32_t(roundHalfEven(X));
    DownY = int32_t(roundHalfEven(Y));
    SelIndex = HitTest(X, Y);
    RefreshView(-1);
    if (SelIndex >= 0) {
        // Position of the element at the press; together with DownX and DownY it fixes where the
        // element was gripped.
        DownLeft = CurArea.Elements[size_t(SelIndex)].Left;
        DownTop = CurArea.Elements[size_t(SelIndex)].Top;
    }
}

// A press on empty canvas leads to the rubber band, a press on an element to dragging it. Which
// one applies follows from the SelIndex the press left behind.
void AreaForm::ViewPic_MouseMove(int16_t Button, int16_t, double X, double Y)
{
    // Moves count only after a press on the canvas itself; those the overlays pass on do not.
    if (!m_canvasPressed || Button != selectionLeftButton)
        return;
    const bool atPress = X == DownX && Y == DownY;
    if (SelIndex == -1 && !atPress) {
        BandX1 = DownX;
        BandY1 = DownY;
        PlaceHandles();
        SelShape->show();
    }
    if (SelShape->Visible()) {
        BandX2 = X;
        BandY2 = Y;
        // The band may be pulled in any direction: from (500, 500) to (200, 700) it has its corner
        // at (200, 500), width 300 and height 200.
        SelShape->Move(std::min(BandX1, BandX2), std::min(BandY1, BandY2), std::abs(BandX2 - BandX1),
            std::abs(BandY2 - BandY1));
        return;
    }
    // A drag begins only once the cursor has left the press point. After that the press point
    // counts like any other, so the element can be brought back to it.
    if (SelIndex < 0 || SelIndex >= repElementsInUse(CurArea) || (ElDragging != -1 && atPress))
        return;
    if (ElDragging != -1) {
        for (ui::PictureBox* handle : SelPic->members())
            handle->hide();
        ElDragging = -1;
        DragLab->show();
    }
    // Keeps the gripped spot under the cursor: pressed at 1050 on an element at 1000 and moved to
    // 1290, it gives 1240, which a grid of 100 turns into 1200.
    double left = X + DownLeft - DownX;
    double top = Y + DownTop - DownY;
    SnapToGrid(left);
    SnapToGrid(top);
    // The element itself is changed on each move, not just its frame. The frame is then laid from
    // the stored values, and the release redraws the area.
    SetElementX(SelIndex, left, CurArea.Elements[size_t(SelIndex)].Width);
    SetElementY(SelIndex, top, CurArea.Elements[size_t(SelIndex)].Height);
    const DesignRect drawn = designDrawnRect(CurArea.Elements[size_t(SelIndex)], gReportState.VIEW_DY);
    moveOverlay(*DragLab, m_dragBox, { drawn.left, drawn.top, drawn.width, drawn.height });
    SetDragLinePics(-1, DragLab);
}

void AreaForm::ViewPic_MouseUp(int16_t Button, int16_t, double X, double Y)
{
    m_canvasPressed = false;
    if (SelShape->Visible()) {
        SelShape->hide();
        const DesignRect band { std::min(BandX1, BandX2), std::min(BandY1, BandY2), std::abs(BandX2 - BandX1),
            std::abs(BandY2 - BandY1) };
        const std::vector<ReportElement> touched = designElementsInBand(CurArea, band, gReportState.VIEW_DY);
        // An empty band passes a count of 0 and so ends with nothing selected.
        SelectElements(int16_t(std::min<size_t>(touched.size(), reportElementLimit)), touched);
    }
    if (ElDragging == -1) {
        ElDragging = 0;
        DragLab->hide();
        SetDragLinePics(0, DragLab);
        DrawArea();
        PlaceHandles();
    }
    // The press has already selected what lay under the cursor, so the menu opens when the release
    // is over the same element. On empty canvas both sides are -1 and it opens as well.
    if (Button == selectionRightButton && HitTest(X, Y) == SelIndex && mnuEdit)
        PopupMenu(mnuEdit);
}

void AreaForm::ViewPic_DblClick()
{
    if (SelIndex != -1)
        mnuEdit2_Click(0);
}

// Plain arrow keys move the element, Shift with them resizes it, and Ctrl with left or right
// selects a neighbour. Without a selection, Ctrl alone passes, so the keyboard can make a first
// choice.
void AreaForm::ViewPic_KeyUp(int16_t& KeyCode, int16_t Shift)
{
    if ((MultiSelLab && MultiSelLab->Visible()) || (SelIndex == -1 && Shift != selectionCtrlMask))
        return;
    int dx = 0, dy = 0;
    switch (KeyCode) {
    case selectionVkLeft:
        dx = -1;
        break;
    case selectionVkRight:
        dx = 1;
        break;
    case selectionVkUp:
        dy = -1;
        break;
    case selectionVkDown:
        dy = 1;
        break;
    default:
        return;
    }
    const double step = gProgram.areaGridStep;
    const bool selected = SelIndex >= 0 && SelIndex < repElementsInUse(CurArea);
    if (Shift == 0 && selected) {
        const ReportElement& e = CurArea.Elements[size_t(SelIndex)];
        // Copied before the first call, because e refers to the element that SetElementX changes.
        const double width = e.Width, height = e.Height, top = e.Top;
        SetElementX(SelIndex, e.Left + step * dx, width);
        SetElementY(SelIndex, top + step * dy, height);
    } else if (Shift == selectionShiftMask && selected) {
        const ReportElement& e = CurArea.Elements[size_t(SelIndex)];
        // The two directions are tested separately. For width 150 and a step of 50, the left key
        // would give 100, below 120, so the width stays and a beep sounds.
        if (e.Width + step * dx < selectionKeyMinimumSize) {
            dx = 0;
            ui::Beep();
        }
        if (e.Height + step * dy < selectionKeyMinimumSize) {
            dy = 0;
            ui::Beep();
        }
        const double left = e.Left, width = e.Width, top = e.Top, height = e.Height;
        SetElementX(SelIndex, left, width + step * dx);
        SetElementY(SelIndex, top, height + step * dy);
    } else if (Shift == selectionCtrlMask && dx != 0) {
        SelIndex = designNeighbour(SelIndex, dx, repElementsInUse(CurArea));
    }
    RefreshView(0);
}

// ---- The handles ----

void AreaForm::SelPic_MouseDown(int16_t Index, int16_t, int16_t, double X, double Y)
{
    // Measured against BackPic and not against the handle, which is placed anew during the drag
    // and would shift its own coordinates.
    const CanvasPoint cursor = cursorOnBackPic((*SelPic)(Index), X, Y);
    HandleCurX = int32_t(roundHalfEven(cursor.x));
    HandleCurY = int32_t(roundHalfEven(cursor.y));
    HandleLastX = HandleCurX;
    HandleLastY = HandleCurY;
    m_handleMoved = false;
}

// The change is worked out from the press point and the stored element each time, so nothing adds
// up from move to move. The element stays untouched until the release; just the frame shows the
// new box.
void AreaForm::SelPic_MouseMove(int16_t Index, int16_t Button, int16_t, double X, double Y)
{
    if (Button != selectionLeftButton || SelIndex < 0 || SelIndex >= repElementsInUse(CurArea))
        return;
    const CanvasPoint cursor = cursorOnBackPic((*SelPic)(Index), X, Y);
    if (cursor.x == HandleLastX && cursor.y == HandleLastY)
        return;
    const ReportElement& e = CurArea.Elements[size_t(SelIndex)];
    const DesignRect change = designHandleChange(Index, cursor.x - HandleCurX, cursor.y - HandleCurY, e);
    moveOverlay(*DragLab, m_dragBox,
        { Snapped(e.Left + change.left), Snapped(e.Top + change.top) - gReportState.VIEW_DY,
            Snapped(e.Width + change.width), Snapped(e.Height + change.height) });
    DragLab->show();
    SetDragLinePics(-1, DragLab);
    PlaceHandles();
    HandleLastX = cursor.x;
    HandleLastY = cursor.y;
    m_handleMoved = true;
}

void AreaForm::SelPic_MouseUp(int16_t, int16_t, int16_t, double, double)
{
    DragLab->hide();
    SetDragLinePics(0, DragLab);
    // A click on a handle without a move leaves the element as it was.
    if (!m_handleMoved)
        return;
    m_handleMoved = false;
    // The exact box the drag computed, not the frame's whole-pixel geometry.
    SetElementX(SelIndex, m_dragBox.left, m_dragBox.width);
    // Adds back the view offset that the drag took off for drawing.
    SetElementY(SelIndex, m_dragBox.top + gReportState.VIEW_DY, m_dragBox.height);
    ApplyAutoSize(SelIndex);
    RefreshView(0);
    PlaceHandles();
}

// ---- Moving a multi-selection ----

void AreaForm::MultiSelLab_MouseDown(int16_t, int16_t, double X, double Y)
{
    const CanvasPoint cursor = cursorOnBackPic(MultiSelLab, X, Y);
    // The cursor is kept in whole pixels, while the place of the marker below is kept in twips.
    GroupCurX = int32_t(std::floor(cursor.x / gProgram.twipsPerPixelX));
    GroupCurY = int32_t(std::floor(cursor.y / gProgram.twipsPerPixelY));
    GroupLeft = int32_t(roundHalfEven(m_markerBox.left));
    GroupTop = int32_t(roundHalfEven(m_markerBox.top));
    GroupMoving = 0;
}

void AreaForm::MultiSelLab_MouseMove(int16_t Button, int16_t, double X, double Y)
{
    // A move without the left button ends the dragging state, so a later release does not move the
    // group.
    if (Button != selectionLeftButton) {
        GroupMoving = 0;
        return;
    }
    const CanvasPoint cursor = cursorOnBackPic(MultiSelLab, X, Y);
    const int32_t cx = int32_t(std::floor(cursor.x / gProgram.twipsPerPixelX));
    const int32_t cy = int32_t(std::floor(cursor.y / gProgram.twipsPerPixelY));
    if (GroupMoving != -1 && cx == GroupCurX && cy == GroupCurY)
        return;
    GroupMoving = -1;
    // Counted from the press: with 15 twips per pixel, 12 pixels to the right are 180, so a marker
    // at 985 goes to 1165 and, on a grid of 100, to 1200.
    double left = GroupLeft + double(cx - GroupCurX) * gProgram.twipsPerPixelX;
    double top = GroupTop + double(cy - GroupCurY) * gProgram.twipsPerPixelY;
    SnapToGrid(left);
    SnapToGrid(top);
    // The marker alone moves during the drag; the elements follow in one step on release.
    moveOverlay(*MultiSelLab, m_markerBox, { left, top, m_markerBox.width, m_markerBox.height });
    SetDragLinePics(-1, MultiSelLab);
}

void AreaForm::MultiSelLab_MouseUp(int16_t Button, int16_t, double, double)
{
    if (Button == selectionRightButton && mnuEdit) {
        PopupMenu(mnuEdit);
        return;
    }
    if (Button != selectionLeftButton || GroupMoving != -1)
        return;
    GroupMoving = 0;
    SetDragLinePics(0, MultiSelLab);
    // The elements shift by the distance between the marker's place now and at the press, 215 for
    // a marker gone from 985 to 1200.
    MoveSelected(m_markerBox.left - GroupLeft, m_markerBox.top - GroupTop);
}

// ---- The in-place text editor ----

void AreaForm::EditText_Change()
{
    // Each change goes straight to the panel's text box, except while ElAutoSet is set.
    if (!ElAutoSet && taTextText)
        taTextText->setText(EditText->Text());
}

void AreaForm::EditText_KeyPress(int& KeyAscii)
{
    // Escape closes the editor but takes nothing back, since the text was passed on while it was
    // typed.
    if (KeyAscii != selectionEscapeKey)
        return;
    KeyAscii = 0;
    EditText->hide();
    if (mnuEdit)
        mnuEdit->setEnabled(true);
    // Gives the keyboard back to the canvas, where the arrow keys act on the selection.
    suSafeSetFocus(ViewPic);
}

} // namespace korva
