// The canvas of the report-style designer: drawing the area shown, growing the style's width and
// the area's height to what was drawn, the rulers and the corner, the grips of the page width and
// the area's height, the group lines, the scroll bars and the selection handles.
#include "reportdesigner/AreaForm.h"

#include "base/LanguageTexts.h"
#include "base/MeasureUnits.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"
#include "report/AreaRender.h"
#include "report/DesignMarks.h"
#include "report/Pagination.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"
#include "reportdesigner/ReportDesignerState.h"
#include "store/Database.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// One step of every scroll bar of the canvas moves the view this far.
constexpr double canvasScrollStep = 500;
// The widest page a style may have.
constexpr double canvasPageWidthLimit = 30000;
// The width of the margin drawn left of (above) the canvas on each ruler.
constexpr double canvasRulerMargin = 250;
// The height of the bottom grip, which covers the lowest part of the canvas.
constexpr double canvasBottomGripHeight = 150;
// The nearest a border grip comes to its container's edge, and group lines to each other.
constexpr double canvasGripFloor = 150;
// Measured between the tops of the two group lines, which are 70 high, so 10 twips stay free
// between them. It also serves as the floor for a dragged line's top.
constexpr double canvasGroupLineGap = 80;
// The height of each group line on the canvas.
constexpr double groupLineHeight = 70;

double canvasPx()
{
    return gProgram.twipsPerPixelX;
}

double canvasPy()
{
    return gProgram.twipsPerPixelY;
}

QString canvasStyleOption(const ReportStyle& style, const char* key)
{
    return ParGet(style.Options, QLatin1String(key));
}

double canvasStyleNumber(const ReportStyle& style, const char* key)
{
    return mathSafeVal(canvasStyleOption(style, key), false);
}

// A remainder of whole numbers, both operands rounded first, as the ruler ticks use it.
double canvasWholeMod(double a, double b)
{
    // A divisor that rounds to 0 gives 0, because fmod by 0 yields no number. For 1500 and 567 the
    // result is 1500 - 1134 = 366.
    const double d = roundHalfEven(b);
    return d == 0 ? 0 : std::fmod(roundHalfEven(a), d);
}

ui::PictureBox* makeCanvasBox(QWidget* parent, const char* name, bool autoRedraw)
{
    auto* box = new ui::PictureBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setBorderStyle(0);
    box->setAutoRedraw(autoRedraw);
    return box;
}

// A marker line on a ruler: red, three pixels thick.
ui::PictureBox* makeRulerMarker(ui::PictureBox* ruler, const char* name, bool vertical)
{
    ui::PictureBox* line = makeCanvasBox(ruler, name, false);
    line->setBackColor(ui::rgb(255, 0, 0));
    if (vertical)
        line->Move(0, 120, 3 * canvasPx(), 120);
    else
        line->Move(120, 0, 600, 3 * canvasPy());
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

ui::ScrollBar* makeCanvasScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation)
{
    auto* bar = new ui::ScrollBar(orientation, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setSmallChange(1);
    bar->setLargeChange(1);
    bar->setMin(0);
    bar->setMax(0);
    return bar;
}

ui::Label* makeCanvasGrip(QWidget* parent, const char* name, Qt::CursorShape cursor)
{
    auto* grip = new ui::Label(parent);
    grip->setObjectName(QLatin1String(name));
    grip->setCaption(QString());
    grip->setBackStyle(0);
    grip->setCursor(cursor);
    return grip;
}

// The cursor each handle shows, by its place around the element (0 top centre, clockwise).
constexpr Qt::CursorShape canvasHandleCursors[8]
    = { Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor,
          Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor };

// Handler is a single template parameter, so the methods passed for down, move and up must share
// one signature.
template <class Handler>
void wireCanvasMouse(ui::Control& control, AreaForm* form, Handler down, Handler move, Handler up)
{
    ui::ControlEvents* events = control.events();
    ui::on(events, &ui::ControlEvents::MouseDown, form, down);
    ui::on(events, &ui::ControlEvents::MouseMove, form, move);
    ui::on(events, &ui::ControlEvents::MouseUp, form, up);
}

// The same for each member of a control array: the handlers take the member's index first.
using IndexedMouseHandler = void (AreaForm::*)(int16_t, int16_t, int16_t, double, double);
void wireIndexedMouse(ui::ControlArray<ui::PictureBox>& array, AreaForm* form, IndexedMouseHandler down,
    IndexedMouseHandler move, IndexedMouseHandler up)
{
    // The member is captured along with its handler and asked for its Index when the event
    // arrives, so one method serves the whole array and can tell which member was used.
    array.onEachMember([form, down, move, up](ui::PictureBox* member) {
        ui::ControlEvents* events = member->events();
        for (const auto& wiring : { std::pair { &ui::ControlEvents::MouseDown, down },
                 std::pair { &ui::ControlEvents::MouseMove, move },
                 std::pair { &ui::ControlEvents::MouseUp, up } })
            ui::on(events, wiring.first, form,
                [member, handler = wiring.second](AreaForm* f, int16_t b, int16_t s, double x, double y) {
                    (f->*handler)(member->Index(), b, s, x, y);
                });
    });
}

} // namespace

// Builds from the outside in. BackPic must exist already; ViewPic comes next because the group
// lines, the height grip and the overlays are its children. wireCanvas runs last because it
// dereferences the controls and arrays made here.
void AreaForm::buildCanvas()
{
    // Made once, inside the work area the window made.
    if (ViewPic || !BackPic)
        return;
    BackPic->setBackColor(ui::sys::ButtonShadow);

    ViewPic = makeCanvasBox(BackPic, "ViewPic", true);
    ViewPic->setBackColor(ui::sys::WindowBackground);
    ViewPic->setFocusPolicy(Qt::StrongFocus);
    GridXPic = makeCanvasBox(BackPic, "GridXPic", true);
    GridYPic = makeCanvasBox(BackPic, "GridYPic", true);
    CorPic = makeCanvasBox(BackPic, "CorPic", true);
    GridXLine1 = makeRulerMarker(GridXPic, "GridXLine1", true);
    GridXLine2 = makeRulerMarker(GridXPic, "GridXLine2", true);
    GridYLine1 = makeRulerMarker(GridYPic, "GridYLine1", false);
    GridYLine2 = makeRulerMarker(GridYPic, "GridYLine2", false);

    VScroll1 = makeCanvasScrollBar(BackPic, "VScroll1", Qt::Vertical);
    HScroll1 = makeCanvasScrollBar(BackPic, "HScroll1", Qt::Horizontal);
    ViewPicScroll = makeCanvasScrollBar(BackPic, "ViewPicScroll", Qt::Vertical);
    ViewPicScroll->Move(0, 0, 17 * canvasPx(), 1000);
    ViewPicScroll->hide();

    // The grips reach across the screen, so they stay under the pointer wherever the canvas ends.
    XBorderLab = makeCanvasGrip(BackPic, "XBorderLab", Qt::SizeHorCursor);
    XBorderLab->Move(0, 0, 200, ui::Screen::Height());
    YBorderLab = makeCanvasGrip(ViewPic, "YBorderLab", Qt::SizeVerCursor);
    YBorderLab->Move(0, 0, ui::Screen::Width(), canvasBottomGripHeight);

    GroupPic = std::make_unique<ui::ControlArray<ui::PictureBox>>(ViewPic, QStringLiteral("GroupPic"));
    GroupPic->Load(1);
    for (ui::PictureBox* line : GroupPic->members()) {
        line->setBorderStyle(0);
        line->setBackColor(line->Index() == 0 ? ui::rgb(128, 128, 255) : ui::rgb(0, 192, 0));
        line->Move(0, 0, 1000, groupLineHeight);
        line->setCursor(Qt::SizeVerCursor);
        line->hide();
    }

    // The handles are children of the work area, not of the canvas: they stand just outside the
    // selected element, and at the canvas's border a child of the canvas would be clipped.
    SelPic = std::make_unique<ui::ControlArray<ui::PictureBox>>(BackPic, QStringLiteral("SelPic"));
    // Member 0 comes with the array, so loading 1 to 7 makes eight handles, matching the eight
    // cursors above and the eight places in PlaceHandles.
    for (int16_t i = 1; i < 8; ++i)
        SelPic->Load(i);
    for (ui::PictureBox* handle : SelPic->members()) {
        handle->setBorderStyle(0);
        handle->setBackColor(ui::rgb(0, 0, 255));
        handle->setCursor(canvasHandleCursors[handle->Index()]);
        // A clicked handle takes the keyboard focus away from the canvas. wireCanvas therefore
        // connects the handles' KeyUp to ViewPic_KeyUp too, so that keys still work after a
        // resize.
        handle->setFocusPolicy(Qt::ClickFocus);
        handle->hide();
    }
    DragLinePic = std::make_unique<ui::ControlArray<ui::PictureBox>>(BackPic, QStringLiteral("DragLinePic"));
    for (int16_t i = 1; i < 4; ++i)
        DragLinePic->Load(i);
    for (ui::PictureBox* line : DragLinePic->members()) {
        line->setBorderStyle(0);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->hide();
    }

    // The overlays of the canvas: the rubber band, the drag frame, the multi-selection marker and
    // the in-place text editor. The band and the drag frame never take the mouse from the canvas.
    SelShape = new ui::Shape(ViewPic);
    SelShape->setObjectName(QStringLiteral("SelShape"));
    SelShape->setBorderStyle(3);
    SelShape->setAttribute(Qt::WA_TransparentForMouseEvents);
    SelShape->hide();
    DragLab = new ui::Label(ViewPic);
    DragLab->setObjectName(QStringLiteral("DragLab"));
    DragLab->setCaption(QString());
    DragLab->setBackStyle(0);
    DragLab->setAttribute(Qt::WA_TransparentForMouseEvents);
    DragLab->hide();
    MultiSelLab = new ui::Label(ViewPic);
    MultiSelLab->setObjectName(QStringLiteral("MultiSelLab"));
    MultiSelLab->setCaption(QString());
    MultiSelLab->setBackStyle(0);
    MultiSelLab->setBorderStyle(1);
    MultiSelLab->hide();
    EditText = new ui::TextBox(ViewPic);
    EditText->setObjectName(QStringLiteral("EditText"));
    EditText->setMultiLine(true);
    EditText->setBorderStyle(0);
    EditText->hide();

    wireCanvas();
}

void AreaForm::wireCanvas()
{
    ui::on(VScroll1, &ui::ScrollBar::Change, this, &AreaForm::VScroll1_Change);
    ui::on(HScroll1, &ui::ScrollBar::Change, this, &AreaForm::HScroll1_Change);
    ui::on(ViewPicScroll, &ui::ScrollBar::Change, this, &AreaForm::ViewPicScroll_Change);
    wireCanvasMouse(*XBorderLab, this, &AreaForm::XBorderLab_MouseDown, &AreaForm::XBorderLab_MouseMove,
        &AreaForm::XBorderLab_MouseUp);
    wireCanvasMouse(*YBorderLab, this, &AreaForm::YBorderLab_MouseDown, &AreaForm::YBorderLab_MouseMove,
        &AreaForm::YBorderLab_MouseUp);
    ui::on(BackPic->events(), &ui::ControlEvents::MouseUp, this, &AreaForm::BackPic_MouseUp);
    wireIndexedMouse(*GroupPic, this, &AreaForm::GroupPic_MouseDown, &AreaForm::GroupPic_MouseMove,
        &AreaForm::GroupPic_MouseUp);

    wireCanvasMouse(*ViewPic, this, &AreaForm::ViewPic_MouseDown, &AreaForm::ViewPic_MouseMove,
        &AreaForm::ViewPic_MouseUp);
    ui::on(ViewPic->events(), &ui::ControlEvents::DblClick, this, &AreaForm::ViewPic_DblClick);
    ui::on(ViewPic->events(), &ui::ControlEvents::KeyUp, this, &AreaForm::ViewPic_KeyUp);
    wireIndexedMouse(
        *SelPic, this, &AreaForm::SelPic_MouseDown, &AreaForm::SelPic_MouseMove, &AreaForm::SelPic_MouseUp);
    SelPic->onEachMember([this](ui::PictureBox* handle) {
        ui::on(handle->events(), &ui::ControlEvents::KeyUp, this, &AreaForm::ViewPic_KeyUp);
    });
    wireCanvasMouse(*MultiSelLab, this, &AreaForm::MultiSelLab_MouseDown, &AreaForm::MultiSelLab_MouseMove,
        &AreaForm::MultiSelLab_MouseUp);
    ui::on(EditText, &ui::TextBox::Change, this, &AreaForm::EditText_Change);
    ui::on(EditText->events(), &ui::ControlEvents::KeyPress, this, &AreaForm::EditText_KeyPress);
}

AreaForm::CanvasPoint AreaForm::cursorOnBackPic(QWidget* control, double x, double y) const
{
    // The pointer as the drags follow it: in twips of the work area, which does not move while a
    // grip, a handle or the marker is dragged.
    const QPoint origin = control->mapTo(BackPic, QPoint(0, 0));
    // mapTo answers in pixels while x and y are already twips. A control 40 pixels into the work
    // area, at 15 twips per pixel, with x 30 gives 630.
    return { origin.x() * canvasPx() + x, origin.y() * canvasPy() + y };
}

// ---- Drawing ----

void AreaForm::DrawArea()
{
    if (!ViewPic || CurStyle < 0 || size_t(CurStyle) >= gDatabase.reportStyles.size())
        return;
    syncDesignSelection();
    ViewPic->Cls();
    // The area is drawn shifted up by VIEW_DY, so that area y VIEW_DY falls on the canvas's top
    // edge. The answered extent drives the growing of width and height below.
    const RepExtent drawn
        = repRenderArea(*ViewPic, CurArea, 0, int32_t(-gReportState.VIEW_DY), QStringList(), true, false, 0);
    drawColumnShadows();
    drawGroupCaptions();

    ReportStyle& style = gDatabase.reportStyles[size_t(CurStyle)];
    const double widthBefore = canvasStyleNumber(style, "width");
    const int32_t heightBefore = CurArea.Height;
    bool grew = false;
    if (widthBefore < drawn.width) {
        ParSet(style.Options, QStringLiteral("width"), QString::number(drawn.width));
        grew = true;
    }
    // The areas of a style share one width, so the widest drawing found on the area bars counts as
    // well. LayoutAreaBars starts it at -1, which changes nothing here when no bar drew an area.
    if (canvasStyleNumber(style, "width") < OtherAreasWidth) {
        ParSet(style.Options, QStringLiteral("width"), QString::number(OtherAreasWidth));
        grew = true;
    }
    const bool heightGrew = CurArea.Height < drawn.height;
    if (heightGrew) {
        CurArea.Height = drawn.height;
        grew = true;
    }
    // Must run before the sizes are compared, since it cuts the width to the page limit. With a
    // width of 30000 and a drawing 32000 wide, the option goes to 32000 and back to 30000; that
    // equals widthBefore, so the recursion stops unless the height changed.
    LayoutCanvas();
    // Draw again at the new size; but an element wider than the page limit makes the width grow
    // on every pass while the layout cuts it back, so repeat only when the size really changed.
    if (grew && (canvasStyleNumber(style, "width") != widthBefore || CurArea.Height != heightBefore))
        DrawArea();
    // The growth took place at the bottom, so the inner view goes to its end to show the part just
    // added.
    if (heightGrew)
        ViewPicScroll->setValue(ViewPicScroll->Max());
}

void AreaForm::syncDesignSelection()
{
    // The renderer frames the members of a multi-selection; a single selection has its handles.
    gReportState.repDesignSelection.areaId = CurArea.Id;
    gReportState.repDesignSelection.elementIds.clear();
    if (!MultiSelLab || !MultiSelLab->Visible())
        return;
    // The flags are kept by element position in an array of areaSelectedSize entries, so the
    // smaller of the two counts keeps the loop inside both arrays.
    const int32_t count = std::min(repElementsInUse(CurArea), int32_t(areaSelectedSize));
    for (int32_t i = 0; i < count; ++i)
        if (gReportDesignerState.areaSelected[size_t(i)] != 0)
            gReportState.repDesignSelection.elementIds.insert(CurArea.Elements[size_t(i)].Id);
}

void AreaForm::drawColumnShadows()
{
    const ReportStyle& style = gDatabase.reportStyles[size_t(CurStyle)];
    const int n = repStyleColumns(style.Options);
    if (CurSlot != 0 || n <= 1)
        return;
    const double canvasWidth = canvasStyleNumber(style, "width");
    const double canvasHeight = ViewPic->ScaleHeight();
    // A width of 12000 with 3 columns gives 4000 for each: separators stand at 4000 and 8000, and
    // the caption of column 2 starts at 4000 + 2000 - 500 = 5500.
    const double c = canvasWidth / n;
    constexpr int32_t shadowLine = ui::rgb(150, 150, 150);
    for (int i = 1; i < n; ++i) {
        const double x = i * c;
        ViewPic->Line(x, 0, x, canvasHeight, shadowLine);
        repDrawText(*ViewPic, x + c / 2 - 500, 100,
            txGetText(1556, 2) + QLatin1Char(' ') + QString::number(i + 1), QString(), -1, 0);
        // The columns past the first repeat the first; a cross hatch shows they are not edited.
        const QRectF box(x / canvasPx(), 400 / canvasPy(), c / canvasPx(), (canvasHeight - 400) / canvasPy());
        // The painter works in pixels, unlike Line and repDrawText, which is why the box was
        // divided by the twips per pixel. It starts 400 twips down and leaves the column's caption
        // free.
        ViewPic->drawWith([&box](QPainter& painter) {
            painter.setPen(ui::toQColor(shadowLine));
            painter.setBrush(QBrush(ui::toQColor(ui::rgb(200, 200, 200)), Qt::DiagCrossPattern));
            painter.drawRect(box);
        });
    }
}

void AreaForm::drawGroupCaptions()
{
    const ReportStyle& style = gDatabase.reportStyles[size_t(CurStyle)];
    if (CurSlot != 0 || canvasStyleNumber(style, "group_by") <= 0)
        return;
    constexpr int32_t captionColor = ui::rgb(150, 150, 150);
    repDrawText(*ViewPic, 0, canvasPy(), txGetText(1557, 1), QString(), captionColor, repAlignCentre);
    const double lineHeight = (*GroupPic)(0)->Height();
    repDrawText(*ViewPic, 0,
        canvasStyleNumber(style, "group_line1") + lineHeight - gReportState.VIEW_DY + canvasPy(),
        txGetText(1557, 2), QString(), captionColor, repAlignCentre);
}

// ---- Layout ----

void AreaForm::LayoutCanvas()
{
    if (!ViewPic || CurStyle < 0 || size_t(CurStyle) >= gDatabase.reportStyles.size())
        return;
    ReportStyle& style = gDatabase.reportStyles[size_t(CurStyle)];
    // Cutting the page may leave elements beyond its right edge, so these are moved left until
    // they end on it: one at 29000 with a width of 2000 goes to 28000. The loop runs when the
    // width has just been cut and not on ordinary layouts.
    if (canvasStyleNumber(style, "width") > canvasPageWidthLimit) {
        ParSet(style.Options, QStringLiteral("width"), QString::number(canvasPageWidthLimit));
        const int32_t count = repElementsInUse(CurArea);
        for (int32_t i = 0; i < count; ++i) {
            ReportElement& element = CurArea.Elements[size_t(i)];
            if (double(element.Left) + element.Width > canvasPageWidthLimit)
                element.Left = int32_t(canvasPageWidthLimit) - element.Width;
        }
    }
    const double canvasWidth = canvasStyleNumber(style, "width");
    // The canvas is no taller than MaxViewHeight. A taller area keeps its full height in CurArea
    // and is shown a part at a time, with VIEW_DY as the area y at the canvas's top.
    const double canvasHeight = glClamp(CurArea.Height, 0, MaxViewHeight);
    ViewPic->Move(ViewPic->Left(), ViewPic->Top(), canvasWidth, canvasHeight);

    for (int16_t i = 0; i < 2; ++i) {
        ui::PictureBox* line = (*GroupPic)(i);
        // The options hold area coordinates, so the lines move against VIEW_DY when the inner view
        // scrolls; GroupPic_MouseMove adds it back when it stores them.
        line->Move(0, canvasStyleNumber(style, i == 0 ? "group_line0" : "group_line1") - gReportState.VIEW_DY,
            canvasWidth);
    }
    const ui::PictureBox* firstBar = ViewPicB(0);
    XBorderLab->Move(
        ViewPic->Left() + canvasWidth, firstBar ? firstBar->Top() : 0, 200, canvasHeight + BarsHeight);

    const bool innerScroll = CurArea.Height > MaxViewHeight;
    ViewPicScroll->setVisible(innerScroll);
    // A started step counts as a whole one, so the area's end can be reached: 1200 twips beyond
    // MaxViewHeight give floor(2.4) + 1 = 3 steps.
    ViewPicScroll->setMax(
        int(suNotNegative(std::floor((CurArea.Height - MaxViewHeight) / canvasScrollStep) + 1)));
    // The grip stands for the area's bottom edge, so with an inner scroll bar it shows just when
    // that bar is at its end. Elsewhere the canvas's lower edge is merely a cut through the area.
    YBorderLab->setTop(canvasHeight - canvasBottomGripHeight);
    YBorderLab->setVisible(!innerScroll || ViewPicScroll->Value() == ViewPicScroll->Max());

    if (!NoScrollSetup) {
        if (BackPic->Width() - 1000 >= canvasWidth) {
            HScroll1->setMax(0);
        } else {
            HScroll1->setMin(0);
            // The extra 3 steps make up for the first position, 500 twips in, and leave about 1000
            // twips free at the end. A canvas 12000 wide in a work area of 10000 gets 4 + 3 = 7
            // steps; at 7 its left edge is at -3000 and its right edge at 9000.
            HScroll1->setMax(int(roundHalfEven((canvasWidth - BackPic->Width()) / canvasScrollStep + 3)));
        }
        const double total = canvasHeight + BarsHeight;
        if (total > BackPic->Height() - 1000) {
            VScroll1->setMin(0);
            VScroll1->setMax(int(roundHalfEven((total - BackPic->Height()) / canvasScrollStep + 3)));
        } else {
            VScroll1->setMax(0);
        }
        // Called directly, so that canvas, rulers, handles and bars are placed for the new sizes
        // even when the scroll values stay the same.
        VScroll1_Change();
        HScroll1_Change();
    }

    GridXPic->Move(GridXPic->Left(), GridXPic->Top(), canvasWidth + 500, 18 * canvasPy());
    GridXPic->setBackColor(ui::rgb(190, 190, 190));
    GridXPic->Cls();
    CorPic->setBackColor(ui::rgb(0, 0, 200));
    // One pixel larger each way than the horizontal ruler is high. The rulers slide along with the
    // canvas, so the corner is raised above them to stay readable.
    CorPic->Move(0, 0, 19 * canvasPx(), 19 * canvasPy());
    CorPic->Cls();
    CorPic->setForeColor(ui::rgb(255, 255, 0));
    CorPic->ZOrder(0);

    // A step of 0 stands for a grid switched off; both rulers then leave out their grid ticks.
    GridStep = gProgram.areaGridOn ? gProgram.areaGridStep : 0;
    if (mnuGrid)
        mnuGrid->setChecked(gProgram.areaGridOn);
    repDrawText(
        *CorPic, 2 * canvasPx(), 2 * canvasPy(), txGetText(1661, gProgram.measureUnit), QString(), -1, 0);
    drawHorizontalRuler();
    drawVerticalRuler();

    const bool grouped = canvasStyleNumber(style, "group_by") > 0 && CurSlot == 0;
    for (ui::PictureBox* line : GroupPic->members())
        line->setVisible(grouped);
}

void AreaForm::drawHorizontalRuler()
{
    // Ruler x 250 is the canvas's left edge.
    ui::PictureBox& ruler = *GridXPic;
    const double w = ruler.Width();
    const double h = ruler.Height();
    const double u = glTwipsPerUnit(gProgram.measureUnit != 0);
    ruler.Line(canvasRulerMargin, 0, w - canvasRulerMargin - 4 * canvasPx(), 500, ui::rgb(255, 255, 255),
        ui::LineKind::FilledBox);
    ruler.Line(0, 0, canvasRulerMargin, 500, ui::rgb(100, 100, 100), ui::LineKind::FilledBox);
    // Ticks start at the canvas's left edge, and the margin is taken into the division without
    // harm while it is smaller than the unit: at 567 twips per unit, 250 / 567 gives label 0 and
    // 817 / 567 gives label 1.
    for (double x = canvasRulerMargin; x <= w + canvasRulerMargin; x += u) {
        ruler.Line(x, 1000, x, 0, ui::rgb(200, 200, 200));
        repDrawText(
            ruler, x + 3 * canvasPx(), 3 * canvasPy(), QString::number(std::floor(x / u)), QString(), -1, 0);
    }
    // Ticks three pixels apart or closer would run together. The test also keeps out a step of 0,
    // with which the loop would not end.
    if (GridStep > 3 * canvasPx())
        for (double x = canvasRulerMargin; x <= w + canvasRulerMargin; x += GridStep)
            ruler.Line(x, 0.7 * h, x, h, ui::rgb(0, 0, 255));
    ruler.Line(0, 17 * canvasPy(), w, 17 * canvasPy(), ui::rgb(0, 0, 0));
    ruler.Line(0, 0, w, 2 * canvasPy(), ui::rgb(0, 0, 255), ui::LineKind::FilledBox);
}

void AreaForm::drawVerticalRuler()
{
    // Ruler y 250 is the canvas's top edge, which shows area y VIEW_DY.
    ui::PictureBox& ruler = *GridYPic;
    const double u = glTwipsPerUnit(gProgram.measureUnit != 0);
    const double h = ViewPic->Height() + 500;
    // The label at the ruler's lower end has the most digits, so it decides the width: up to two
    // digits take 18 pixels, and three take 18 + 7 = 25.
    const QString widest = QString::number(std::floor((h + canvasRulerMargin + gReportState.VIEW_DY) / u));
    const double w
        = widest.size() > 2 ? 18 * canvasPy() + (widest.size() - 2) * 7 * canvasPy() : 18 * canvasPy();
    ruler.Move(ruler.Left(), ruler.Top(), w, h);
    ruler.setBackColor(ui::rgb(190, 190, 190));
    ruler.Cls();
    ruler.Line(0, canvasRulerMargin, w, h - canvasRulerMargin - 4 * canvasPy(), ui::rgb(255, 255, 255),
        ui::LineKind::FilledBox);
    ruler.Line(0, canvasRulerMargin, w, 0, ui::rgb(200, 200, 255), ui::LineKind::FilledBox);
    // Moves the ticks up by the part of a unit that is scrolled away, so they stay on whole units
    // of the area. With VIEW_DY 1500 and a unit of 567 the shift is 366: the first tick lands at
    // 250 - 366 = -116, which is area y 1134, and is labelled floor(1384 / 567) = 2.
    const double tickShift = canvasWholeMod(gReportState.VIEW_DY, u);
    for (double y = canvasRulerMargin; y <= h + canvasRulerMargin; y += u) {
        const double d = y - tickShift;
        ruler.Line(1000, d, 0, d, ui::rgb(200, 200, 200));
        repDrawText(ruler, 0, d + 3 * canvasPy(), QString::number(std::floor((gReportState.VIEW_DY + d) / u)),
            QString(), -1, 0);
    }
    if (GridStep > 3 * canvasPy()) {
        // The grid has its own step and so needs its own shift: with VIEW_DY 500 and a step of
        // 200, the ticks move up by 100.
        const double gridShift = canvasWholeMod(gReportState.VIEW_DY, GridStep);
        for (double y = canvasRulerMargin; y <= h + canvasRulerMargin; y += GridStep)
            ruler.Line(0.7 * w, y - gridShift, w, y - gridShift, ui::rgb(0, 0, 255));
    }
    ruler.Line(w - canvasPx(), 0, w - canvasPx(), h, ui::rgb(0, 0, 0));
    ruler.Line(0, 0, 500, 0, ui::rgb(0, 0, 0));
    ruler.Line(0, h - canvasPy(), 500, h - canvasPy(), ui::rgb(0, 0, 0));
    ruler.Line(0, 0, 2 * canvasPx(), h, ui::rgb(0, 0, 255), ui::LineKind::FilledBox);
}

void AreaForm::PlaceHandles()
{
    // While the marker of a multi-selection shows, the single handles and the ruler markers are
    // left as they are.
    if (!ViewPic || MultiSelLab->Visible())
        return;
    if (SelIndex == -1) {
        for (ui::PictureBox* handle : SelPic->members())
            handle->hide();
        return;
    }
    const double s = 7 * canvasPx();
    for (ui::PictureBox* handle : SelPic->members()) {
        handle->Move(handle->Left(), handle->Top(), s, s);
        handle->show();
        handle->ZOrder(0);
    }
    if (SelIndex < 0 || SelIndex >= repElementsInUse(CurArea))
        return;
    const ReportElement& element = CurArea.Elements[size_t(SelIndex)];
    const double l = element.Left, t = element.Top, w = element.Width, h = element.Height;
    const double x0 = ViewPic->Left() + l;
    const double y0 = ViewPic->Top() + t - gReportState.VIEW_DY;
    // The order must match canvasHandleCursors: top centre first, then clockwise, ending at the
    // top left corner. The handles touch the element from outside, hence the handle size s taken
    // off on the top and left sides. With the canvas at 500, an element at 1000 that is 2000 wide
    // and s 105, handle 0 starts at 2500 - 52.5 = 2447.5.
    const QPointF places[8] = { { x0 + w / 2 - s / 2, y0 - s }, { x0 + w, y0 - s },
        { x0 + w, y0 + h / 2 - s / 2 }, { x0 + w, y0 + h }, { x0 + w / 2 - s / 2, y0 + h },
        { x0 - s, y0 + h }, { x0 - s, y0 + h / 2 - s / 2 }, { x0 - s, y0 - s } };
    for (ui::PictureBox* handle : SelPic->members())
        handle->Move(places[handle->Index()].x(), places[handle->Index()].y());

    // The markers are centred on the edges they mark.
    GridXLine1->setLeft(l + canvasRulerMargin - canvasPx());
    GridXLine2->setLeft(l + w + canvasRulerMargin - canvasPx());
    GridYLine1->setTop(t - gReportState.VIEW_DY + canvasRulerMargin - canvasPy());
    GridYLine2->setTop(t + h - gReportState.VIEW_DY + canvasRulerMargin - canvasPy());
}

void AreaForm::PlaceAreaBars()
{
    if (!ViewPic)
        return;
    const double left = ViewPic->Left();
    const double top = ViewPic->Top();
    const double width = ViewPic->Width();
    const double height = ViewPic->Height();
    const double screenHeight = ui::Screen::Height();
    const int16_t current = (CurSlot >= 0 && CurSlot < 6) ? SlotRow[size_t(CurSlot)] : 0;
    for (int16_t row = 0; row < 6; ++row) {
        ui::PictureBox* bar = ViewPicB(row);
        if (!bar)
            continue;
        // LayoutAreaBars leaves the offsets in the tags, so it has to run before the bars can be
        // placed rightly. Rows above count from the canvas's top with negative values, rows below
        // from its bottom.
        const double offset = mathSafeVal(bar->Tag(), false);
        // The bar of the area shown takes the canvas's size but sits BarHeight higher, so its
        // caption strip looks out above the canvas while the canvas covers the rest.
        if (row < current)
            bar->Move(left, top + glClamp(offset, -10000, screenHeight), width);
        else if (row == current)
            bar->Move(left, top - BarHeight, width, height);
        else
            bar->Move(left, top + height + glClamp(offset, -10000, screenHeight), width);
    }
}

void AreaForm::PlaceAreaScroll()
{
    if (!ViewPic)
        return;
    // The bar lies over the canvas's right edge but stays between the horizontal ruler and
    // HScroll1. With the canvas at -2000 and 9000 high, a ruler of 270 and HScroll1 at 6000, it
    // starts at 270, and its height is cut from 6730 to 5730.
    const double top = glClamp(ViewPic->Top(), GridXPic->Height(), 100000);
    double height = suNotNegative(ViewPic->Top() + ViewPic->Height() - top);
    height = suNotNegative(glClamp(height, 0, HScroll1->Top() - top));
    ViewPicScroll->Move(
        ViewPic->Left() + ViewPic->Width() - ViewPicScroll->Width(), top, ViewPicScroll->Width(), height);
    ViewPicScroll->ZOrder(0);
}

// ---- Scrolling ----

void AreaForm::VScroll1_Change()
{
    const ui::PictureBox* firstBar = ViewPicB(0);
    // The first bar's tag is its negative distance from the canvas, so subtracting it makes room
    // for the bars above. With a tag of -3000 the canvas starts at 3500 for value 0, which puts
    // the first bar at 500; value 2 moves them to 2500 and -500.
    ViewPic->setTop(canvasScrollStep - canvasScrollStep * VScroll1->Value()
        - (firstBar ? mathSafeVal(firstBar->Tag(), false) : 0));
    GridYPic->Move(0, ViewPic->Top() - canvasRulerMargin);
    if (!MultiSelLab->Visible())
        PlaceHandles();
    PlaceAreaBars();
    PlaceAreaScroll();
}

void AreaForm::HScroll1_Change()
{
    ViewPic->setLeft(canvasScrollStep - canvasScrollStep * HScroll1->Value());
    GridXPic->Move(ViewPic->Left() - canvasRulerMargin, 0);
    if (!MultiSelLab->Visible())
        PlaceHandles();
    const ui::PictureBox* firstBar = ViewPicB(0);
    XBorderLab->Move(ViewPic->Left() + ViewPic->Width(), firstBar ? firstBar->Top() : 0, 200,
        ViewPic->Height() + BarsHeight);
    PlaceAreaBars();
    PlaceAreaScroll();
}

void AreaForm::ViewPicScroll_Change()
{
    // YBorderLab_MouseMove holds the lock while it changes this bar's range and value, so a drag
    // of the height grip does not redraw the area at each move.
    if (AreaScrollLock)
        return;
    const double before = gReportState.VIEW_DY;
    // Set before RefreshView, because drawing, rulers and handles read VIEW_DY. The old value is
    // kept for the marker, which moves up by the difference: from 500 to 1500 its top loses 1000.
    gReportState.VIEW_DY = canvasScrollStep * ViewPicScroll->Value();
    RefreshView(0);
    // The marker stays over the same elements.
    moveOverlay(*MultiSelLab, m_markerBox,
        { m_markerBox.left, m_markerBox.top - (gReportState.VIEW_DY - before), m_markerBox.width,
            m_markerBox.height });
}

// ---- The page-width grip ----

void AreaForm::XBorderLab_MouseDown(int16_t, int16_t, double X, double Y)
{
    // The tag keeps the pointer's x at the press and DragStartX the grip's place. Moves add the
    // whole travel since then to that start, so rounding does not build up from one move to the
    // next.
    XBorderLab->setTag(QString::number(cursorOnBackPic(XBorderLab, X, Y).x));
    DragStartX = int32_t(roundHalfEven(XBorderLab->Left()));
}

void AreaForm::XBorderLab_MouseMove(int16_t Button, int16_t, double X, double Y)
{
    if (Button != 1)
        return;
    const double travel = cursorOnBackPic(XBorderLab, X, Y).x - mathSafeVal(XBorderLab->Tag(), false);
    // Not left of the canvas either: the page width never goes below zero.
    const double floor = std::max(canvasGripFloor, ViewPic->Left());
    XBorderLab->setLeft(std::max(floor, DragStartX + travel));
    // The drag resizes just the canvas and the bars as a preview; the style's width is written
    // when the button is released.
    ViewPic->setWidth(XBorderLab->Left() - ViewPic->Left());
    PlaceAreaBars();
}

void AreaForm::XBorderLab_MouseUp(int16_t, int16_t, double, double)
{
    if (CurStyle < 0 || size_t(CurStyle) >= gDatabase.reportStyles.size())
        return;
    const float width = float(suNotNegative(XBorderLab->Left() - ViewPic->Left()));
    ParSet(gDatabase.reportStyles[size_t(CurStyle)].Options, QStringLiteral("width"), cstr(double(width)));
    LayoutCanvas();
    // Drawing after the layout lets the width grow again when elements reach beyond it, so a page
    // cannot be left narrower than what was drawn, up to the page limit.
    DrawArea();
}

// ---- The height grip ----

void AreaForm::YBorderLab_MouseDown(int16_t, int16_t, double X, double Y)
{
    YBorderLab->setTag(QString::number(cursorOnBackPic(YBorderLab, X, Y).y));
    // DragStartY has two units: with the inner scroll bar showing it is that bar's last step,
    // otherwise the grip's top in twips. The move handler makes the same distinction.
    DragStartY = ViewPicScroll->Visible() ? ViewPicScroll->Max() : int32_t(roundHalfEven(YBorderLab->Top()));
    // The release adds DragDeltaY to the height of a tall area, so a click without a move must
    // find 0 here and not the travel of an earlier drag.
    DragDeltaY = 0;
}

void AreaForm::YBorderLab_MouseMove(int16_t Button, int16_t, double X, double Y)
{
    if (Button != 1)
        return;
    DragDeltaY
        = int32_t(roundHalfEven(cursorOnBackPic(YBorderLab, X, Y).y - mathSafeVal(YBorderLab->Tag(), false)));
    if (!ViewPicScroll->Visible()) {
        YBorderLab->setTop(std::max(canvasGripFloor, double(DragStartY + DragDeltaY)));
        ViewPic->setHeight(YBorderLab->Top() + canvasBottomGripHeight);
        PlaceAreaBars();
        return;
    }
    // Taller areas page instead: the inner scroll bar's range follows the grip, without redrawing.
    QScopedValueRollback lock(AreaScrollLock, true);
    // The travel is turned into steps of 500: from 5 steps, a pull of 1200 down gives 5 + 2.4,
    // rounded to 7. Going to the new end keeps the scroll bar's thumb at the bottom, where the
    // grip belongs.
    ViewPicScroll->setMax(int(suNotNegative(roundHalfEven(DragStartY + DragDeltaY / canvasScrollStep))));
    ViewPicScroll->setValue(ViewPicScroll->Max());
}

void AreaForm::YBorderLab_MouseUp(int16_t, int16_t, double, double)
{
    if (!ViewPicScroll->Visible()) {
        // The grip covers the canvas's lowest 150 twips, so its top plus that height is the area's
        // new height. DrawArea raises it again if the drawing reaches lower.
        CurArea.Height = int32_t(roundHalfEven(YBorderLab->Top() + canvasBottomGripHeight));
        LayoutCanvas();
        DrawArea();
        return;
    }
    // The height changes by the exact travel and not by whole scroll steps. The handler is then
    // called directly because the lock kept it from running during the drag, and VIEW_DY has yet
    // to follow the bar.
    CurArea.Height += DragDeltaY;
    ViewPicScroll_Change();
}

// ---- Group lines ----

void AreaForm::GroupPic_MouseDown(int16_t Index, int16_t, int16_t, double X, double Y)
{
    ui::PictureBox* line = (*GroupPic)(Index);
    // The pointer is measured in the work area and Top in the canvas. Their difference holds both
    // the grab point and the canvas's place, so subtracting it from later pointer positions gives
    // the line's new top.
    line->setTag(QString::number(cursorOnBackPic(line, X, Y).y - line->Top()));
}

void AreaForm::GroupPic_MouseMove(int16_t Index, int16_t Button, int16_t, double X, double Y)
{
    if (Button != 1 || CurStyle < 0 || size_t(CurStyle) >= gDatabase.reportStyles.size())
        return;
    ui::PictureBox* line = (*GroupPic)(Index);
    double t = cursorOnBackPic(line, X, Y).y - mathSafeVal(line->Tag(), false);
    t = std::max(t, canvasGroupLineGap);
    // The gap between the lines is applied last and wins over the floor.
    if (Index == 0 && t + canvasGroupLineGap > (*GroupPic)(1)->Top())
        t = (*GroupPic)(1)->Top() - canvasGroupLineGap;
    if (Index == 1 && t - canvasGroupLineGap < (*GroupPic)(0)->Top())
        t = (*GroupPic)(0)->Top() + canvasGroupLineGap;
    line->setTop(t);
    // Stored during the drag already, in area coordinates, so the place still holds after the
    // inner view is scrolled.
    ParSet(gDatabase.reportStyles[size_t(CurStyle)].Options,
        QStringLiteral("group_line") + QString::number(Index), cstr(gReportState.VIEW_DY + t));
}

void AreaForm::GroupPic_MouseUp(int16_t, int16_t, int16_t, double, double)
{
    // The caption under the second line is painted on the canvas and does not move with the
    // control, so it is drawn anew once the line is dropped.
    DrawArea();
}

// ---- Border-part switches and the background ----

void AreaForm::BorderPartPic_MouseUp(int16_t index)
{
    if (SelIndex < 0 || SelIndex >= repElementsInUse(CurArea))
        return;
    const QString key = QStringLiteral("border_skip_part") + QString::number(index);
    // The key names a part to leave out, so 1 hides it and 0 shows it; index 2 switches
    // border_skip_part2.
    const bool skipped = mathSafeVal(ParGet(CurArea.Elements[size_t(SelIndex)].Props, key), false) != 0;
    SetElProp(key, skipped ? QStringLiteral("0") : QStringLiteral("1"));
    ShowElProps();
}

void AreaForm::BackPic_MouseUp(int16_t, int16_t, double, double)
{
    SelIndex = -1;
    RefreshView(0);
}

} // namespace korva
