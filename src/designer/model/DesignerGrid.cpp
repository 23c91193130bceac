/*
 * Draws the designer's grid, rounds positions to it, and moves, aligns and paints the
 * multi-selection. Geometry exists twice, in the canvas controls and in the form's element
 * records, and each operation has to bring the two together. Moving shifts the controls and then
 * stores their places in the records; aligning changes the records and then places the controls.
 * Both end in edDrawMultiSelection, which paints from the records and so needs them up to date.
 * The selection's bounding box is shared through gDesignerState, and lengths are twips until
 * something is painted in pixels.
 */
#include "designer/model/DesignerGrid.h"

#include "actions/FormParts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/Colors.h"
#include "designer/model/DesignerState.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/Fonts.h"
#include "forms/CanvasElements.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecordShow.h"
#include "options/EditorPage.h"
#include "platform/ui/Color.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Shape.h"
#include "report/TextBlocks.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

#include <QPainter>

#include <cmath>

namespace korva {

namespace {

// The step in use: a step below the smallest one (a hand-edited settings file, or settings never
// read) would make the dot loop endless and the rounding divide by zero; it counts as the
// standard step, as the settings dialog stores it.
double gridStep(int32_t step) { return step < designGridSmallest ? designGridStandard : step; }

// Rounds to the nearest multiple of the step, with halves going up: at a step of 120, 170 becomes
// 120 and 180 becomes 240. Using floor instead of a cast keeps this right below zero, where -70
// becomes -120 and not 0.
double snapped(double value, int32_t step)
{
    const double g = gridStep(step);
    return g * std::floor((value + g / 2) / g);
}

// Whole twips, halves to even.
int32_t wholeTwips(double twips) { return int32_t(std::nearbyint(twips)); }

int pixelX(double twips) { return int(std::nearbyint(twips / gProgram.twipsPerPixelX)); }
int pixelY(double twips) { return int(std::nearbyint(twips / gProgram.twipsPerPixelY)); }

// Callers may use the pointer only when this returns true; on false it can be null, or a window
// that has no host yet.
bool designerReady(DesignerForm*& designer)
{
    designer = loadedDesignerForm();
    return designer && designer->Host && gCurFormIndex >= 0 && gCurFormIndex < formLimit;
}

// Draws one member of the multi-selection into the frame as a box with its name; (x0, y0) is its
// top-left corner in the frame.
void drawMember(ui::PictureBox& frame, const ElementDef& el, double x0, double y0)
{
    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    const double x1 = x0 + el.Width;
    const double y1 = y0 + el.Height;
    // Shapes and transparent labels get no fill, so the background already painted in the frame
    // shows through them.
    const bool seeThrough = el.Kind == ElShape || (el.Kind == ElLabel && el.Transparent != 0);
    if (!seeThrough)
        frame.Line(x0, y0, x1, y1, el.BackColor, ui::LineKind::FilledBox);
    if (el.Border < 1) {
        frame.Line(x0, y0, x1, y1, ui::rgb(0, 0, 255), ui::LineKind::Box); // marks an element without a border
    } else {
        frame.Line(x0, y0, x1, y1, ui::rgb(0, 0, 0), ui::LineKind::Box);
        if (el.Border == 2) {
            // The order gives the sunken look: a white inner box first, then grey over its top and
            // left sides, so that white remains only at the right and bottom.
            frame.Line(x0 + px, y0 + py, x1 - px, y1 - py, ui::rgb(255, 255, 255), ui::LineKind::Box);
            frame.Line(x0 + px, y0 + py, x1 - px, y0 + py, ui::rgb(128, 128, 128));
            frame.Line(x0 + px, y0 + py, x0 + px, y1 - py, ui::rgb(128, 128, 128));
        }
    }
    int16_t alignment = el.TextAlign;
    if (el.Kind == ElButton) {
        // Drawn after the border code, so a button gets the black outline and grey inner box
        // whatever its Border value is.
        frame.Line(x0, y0, x1, y1, ui::rgb(0, 0, 0), ui::LineKind::Box);
        frame.Line(x0 + px, y0 + py, x1 - px, y1 - py, ui::rgb(128, 128, 128), ui::LineKind::Box);
        // A button's caption shows centred; the element keeps its own alignment.
        alignment = RepAlign::Centre;
    }
    suApplyFont(el.Font, &frame);
    frame.setForeColor(el.ForeColor);
    repDrawTextLine(frame, el.Name, alignment, x0 + px, y0 + py, el.Width, true, false);
}

} // namespace

void edDrawGrid()
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer)
        return;
    // The tick is set before the early return, so the menu also follows when the grid is turned
    // off.
    if (designer->mnuGrid)
        designer->mnuGrid->setChecked(gProgram.designGridOn);
    if (!gProgram.designGridOn)
        return; // the dots already drawn stay until the background is painted again
    ui::PictureBox& canvas = *designer->MainPic;
    // One point of the canvas decides the colour of all the dots, which is taken to contrast with
    // it.
    const QColor dot = ui::toQColor(glContrastColor(canvas.Point(40, 40)));
    const double stepX = gridStep(gProgram.designGridX);
    const double stepY = gridStep(gProgram.designGridY);
    const double width = std::nearbyint(canvas.Width());
    const double height = std::nearbyint(canvas.Height());
    // The dots go into the canvas's persistent picture, so they stay under the controls until
    // the background is painted again.
    // A dot on the far edge goes on the canvas's last pixel, so that the edge shows its dots.
    const int lastX = std::max(0, ui::pixelsFromTwips(width) - 1);
    const int lastY = std::max(0, ui::pixelsFromTwips(height) - 1);
    canvas.drawWith([&](QPainter& p) {
        p.setPen(dot);
        // Both loops include the far edge. On a canvas 6000 twips wide at 15 twips a pixel, x =
        // 6000 gives pixel 400 while the last one is 399, so the position is capped.
        for (double x = 0; x <= width; x += stepX)
            for (double y = 0; y <= height; y += stepY)
                p.drawPoint(std::min(pixelX(x), lastX), std::min(pixelY(y), lastY));
    });
}

// Works in place and leaves the value untouched while the grid is off, so callers need not check
// the setting themselves.
void edSnapToGridX(double& value)
{
    if (gProgram.designGridOn)
        value = snapped(value, gProgram.designGridX);
}

void edSnapToGridY(double& value)
{
    if (gProgram.designGridOn)
        value = snapped(value, gProgram.designGridY);
}

// Works on its own copy, for callers that need the snapped value inside an expression.
double edGridSnappedX(double value)
{
    edSnapToGridX(value);
    return value;
}

double edGridSnappedY(double value)
{
    edSnapToGridY(value);
    return value;
}

// Copies from the controls to the records, so it must run after controls have been moved or sized
// and before anything reads the stored boxes.
void edStoreCanvasGeometry()
{
    DesignerForm* designer = nullptr;
    if (!designerReady(designer))
        return;
    FormDef& form = formAt(gCurFormIndex);
    form.Width = wholeTwips(designer->MainPic->Width());
    form.Height = wholeTwips(designer->MainPic->Height());
    const int32_t part = formWindowState(designer).FormFormPart;
    for (int16_t i = 0; i < formElementCount(form); ++i) {
        ElementDef& el = form.Elements[size_t(i)];
        // Elements of other sheets keep their stored geometry; only those on the shown part are
        // read back from their controls.
        if (!elementOnPart(form, el, part))
            continue;
        const auto* control = ui::controlOf(frGetElementObj(designer, i));
        if (!control)
            continue;
        el.Left = wholeTwips(control->Left());
        el.Top = wholeTwips(control->Top());
        el.Width = wholeTwips(control->Width());
        el.Height = wholeTwips(control->Height());
    }
}

void edMoveSelectionBy(double dx, double dy)
{
    DesignerForm* designer = nullptr;
    if (!designerReady(designer))
        return;
    const FormDef& form = formAt(gCurFormIndex);
    for (int16_t i = 0; i < formElementCount(form); ++i) {
        if (!multiSelected(i))
            continue;
        QWidget* widget = frGetElementObj(designer, i);
        ui::Control* control = ui::controlOf(widget);
        if (!control)
            continue;
        // The distance is added as given, without snapping, so the members keep their places
        // relative to each other.
        control->Move(control->Left() + dx, control->Top() + dy);
        // A shape has a second control that shows the figure, and it has to follow. It is found by
        // the control's own index, which is not the element index i.
        if (form.Elements[size_t(i)].Kind == ElShape)
            edMatchDrawnShape(control->Index());
    }
    // The stored box moves by the same distance in whole twips, because edAlignSelection lines
    // members up against it.
    gDesignerState.multiSelLeft += wholeTwips(dx);
    gDesignerState.multiSelRight += wholeTwips(dx);
    gDesignerState.multiSelTop += wholeTwips(dy);
    gDesignerState.multiSelBottom += wholeTwips(dy);
    // The records must be stored before the redraw, which reads the members' positions from them
    // and would otherwise paint the old places.
    edStoreCanvasGeometry();
    edDrawMultiSelection();
}

void edDrawMultiSelection()
{
    DesignerForm* designer = nullptr;
    if (!designerReady(designer))
        return;
    ui::PictureBox& frame = *designer->msSelPic;
    // The origin is the position of the frame control, not the box in gDesignerState, so the frame
    // must already be in its place when this runs.
    const double left = frame.Left();
    const double top = frame.Top();
    frame.setAutoRedraw(true);
    frame.Cls();
    // The frame shows the canvas's own picture behind it (background and grid dots), not the
    // controls on it: the members are drawn as boxes, and the other elements under the frame
    // are hidden by it while it is shown.
    const QImage behind = designer->MainPic->Image().copy(
        pixelX(left), pixelY(top), pixelX(frame.Width()), pixelY(frame.Height()));
    // The background goes in first, because the members and the outline are painted over it.
    frame.drawWith([&](QPainter& p) { p.drawImage(0, 0, behind); });
    const FormDef& form = formAt(gCurFormIndex);
    for (int16_t i = 0; i < formElementCount(form); ++i)
        if (multiSelected(i)) {
            const ElementDef& el = form.Elements[size_t(i)];
            // Canvas positions become frame positions here: an element at 1500 in a frame that
            // starts at 1200 is drawn at 300.
            drawMember(frame, el, el.Left - left, el.Top - top);
        }
    // The far corner is pulled in by one pixel, so that the right and bottom lines fall inside the
    // frame.
    frame.Line(0, 0, frame.Width() - gProgram.twipsPerPixelX, frame.Height() - gProgram.twipsPerPixelY,
        ui::rgb(0, 0, 255), ui::LineKind::Box);
    frame.raise(); // above every element control, so that a press inside it reaches the frame
}

void edAlignSelection(const QString& tag)
{
    DesignerForm* designer = nullptr;
    if (!designerReady(designer))
        return;
    using Align = void (*)(ElementDef&);
    // Each rule changes one record using only that record and the stored bounding box, so the
    // order in which members are handled does not matter.
    static const struct {
        const char* tag;
        Align align;
    } rules[] = {
        { "ax1", [](ElementDef& el) { el.Left = gDesignerState.multiSelLeft; } },
        { "ax2", [](ElementDef& el) { el.Left = gDesignerState.multiSelRight - el.Width; } },
        { "ax3",
            [](ElementDef& el) {
                // The comma joins both assignments into one statement. The width comes from the
                // box, so changing Left first does not affect it.
                el.Left = gDesignerState.multiSelLeft,
                el.Width = gDesignerState.multiSelRight - gDesignerState.multiSelLeft;
            } },
        { "axc",
            [](ElementDef& el) {
                // In a box from 1000 to 3000 an element 500 wide gets 2000 - 250 = 1750. Dividing
                // by 2.0 keeps the half twips until the final rounding.
                el.Left = wholeTwips(
                    (gDesignerState.multiSelLeft + gDesignerState.multiSelRight) / 2.0 - el.Width / 2.0);
            } },
        { "ay1", [](ElementDef& el) { el.Top = gDesignerState.multiSelTop; } },
        // The bottom edges line up two pixels above the box's bottom.
        { "ay2",
            [](ElementDef& el) {
                // With a bottom of 3000, a height of 400 and 15 twips a pixel, the top becomes
                // 2570.
                el.Top = gDesignerState.multiSelBottom - el.Height - 2 * gProgram.twipsPerPixelY;
            } },
        { "ay3",
            [](ElementDef& el) {
                el.Top = gDesignerState.multiSelTop,
                el.Height = gDesignerState.multiSelBottom - gDesignerState.multiSelTop;
            } },
        { "ayc",
            [](ElementDef& el) {
                el.Top = wholeTwips(
                    (gDesignerState.multiSelTop + gDesignerState.multiSelBottom) / 2.0 - el.Height / 2.0);
            } },
    };
    Align align = nullptr;
    for (const auto& rule : rules)
        if (tag == QLatin1String(rule.tag))
            align = rule.align;
    // An unknown tag ends here, before any record or control has been touched.
    if (!align)
        return;
    FormDef& form = formAt(gCurFormIndex);
    for (int16_t i = 0; i < formElementCount(form); ++i)
        if (multiSelected(i))
            align(form.Elements[size_t(i)]);
    // The records now hold the new geometry and the controls still the old, so the controls are
    // placed from the records.
    frPlaceElements(designer, gCurFormIndex, true);
    // Needs a pass of its own after the placing, because edMatchDrawnShape copies the geometry of
    // a control that must already have moved.
    for (int16_t i = 0; i < formElementCount(form); ++i)
        if (multiSelected(i) && form.Elements[size_t(i)].Kind == ElShape)
            edMatchDrawnShape(frCtlIndexOfElement(gCurFormIndex, ElShape, i));
    edDrawMultiSelection();
}

void edMatchDrawnShape(int16_t controlIndex)
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer || !designer->Host)
        return;
    // Does nothing unless both controls of the pair exist. The whole geometry is copied, so
    // position and size agree exactly, without a conversion through twips.
    const ui::Shape* mouse = designer->Host->SomeGr(controlIndex);
    ui::Shape* drawn = designer->Host->SomeGrR(controlIndex);
    if (mouse && drawn)
        drawn->setGeometry(mouse->geometry());
}

std::vector<ElementDef> edElementsInBand(double left, double top, double width, double height)
{
    DesignerForm* designer = nullptr;
    std::vector<ElementDef> taken;
    if (!designerReady(designer))
        return taken;
    const FormDef& form = formAt(gCurFormIndex);
    const int32_t part = formWindowState(designer).FormFormPart;
    for (int16_t i = 0; i < formElementCount(form); ++i) {
        const ElementDef& el = form.Elements[size_t(i)];
        if (!elementOnPart(form, el, part))
            continue;
        // Skips an element only when it lies wholly to one side. One that ends at 1500 is taken by
        // a band starting at 1500 but not by one starting at 1501. The width and height must not
        // be negative, so a band dragged up or left has to be turned round first.
        if (left > el.Left + el.Width || left + width < el.Left || top > el.Top + el.Height || top + height < el.Top)
            continue;
        taken.push_back(el);
    }
    return taken;
}

void edToggleGrid()
{
    DesignerForm* designer = loadedDesignerForm();
    gProgram.designGridOn = !gProgram.designGridOn;
    // Repainting the background removes the old dots, which would otherwise stay when the grid
    // goes off. It must come before edDrawGrid, or it would wipe the new ones.
    if (designer)
        frPaintFormBack(designer->MainPic);
    edDrawGrid();
}

} // namespace korva
