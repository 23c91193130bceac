/*
 * Turns mouse input on the designer's canvas into selecting, placing, moving and resizing elements
 * and into band selection. DesignInput takes the events of the element controls and passes them to
 * ElementMouseDown, TrackElDrag and EndElPress, which hand the press on through the shared Press
 * and Drag members. The selection handles follow a path of their own through the SelPic methods,
 * and a drag over the bare canvas draws the band. Positions are in twips, except those of the
 * handles, which are screen pixels. A finished move or resize ends in edStoreCanvasGeometry, after
 * the control has taken its new place.
 */
#include "designer/window/DesignerForm.h"

#include "actions/FormParts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "forms/CanvasArrange.h"
#include "forms/FormBuild.h"
#include "forms/FormHost.h"
#include "forms/MainRecordShow.h"
#include "forms/ValueButtons.h"
#include "mainwindow/RecordDrops.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

#include <QChildEvent>
#include <QDropEvent>
#include <QHash>
#include <QMouseEvent>

#include <cmath>
#include <functional>

namespace korva {

namespace {

// Labels, shapes and static images often lie over the spot where a new element should go: a press
// on them goes to an armed placement tool first.
bool placesOnPress(int16_t kind) { return kind == ElLabel || kind == ElShape || kind == ElStaticImage; }

// Rounds to the nearest whole twip, halves away from zero, so positions left of or above a
// control's corner round like those inside: 14.6 gives 15 and -14.6 gives -15.
int32_t wholeTwips(double twips) { return int32_t(std::lround(twips)); }

// Which control a press started on, and that it is still where it was pressed.
QString controlIdentity(const QWidget* control)
{
    // Name, top and left joined: SomeText(2) at top 300 and left 600 gives "SomeText(2)300600". A
    // widget that is no control gives an empty string.
    const auto* c = ui::controlOf(const_cast<QWidget*>(control));
    return c ? control->objectName() + QString::number(c->Top()) + QString::number(c->Left()) : QString();
}

// The name of a control's array ("SomeText" for every member).
QString arrayName(QWidget* control)
{
    const auto* c = ui::controlOf(control);
    return c ? c->Name() : QString();
}

// Only for widgets known to be controls: the pointer is used untested.
ui::Control& asControl(QWidget* widget) { return *ui::controlOf(widget); }

// Takes the mouse of every member of the canvas's element arrays, and of every widget inside one
// (a combo's button, a grid's viewport), while the canvas is in design mode: the controls never
// see a press, so a text box shows no caret, a flag does not tick and a button does not click.
// Each event goes to the designer in twips inside the member.
class DesignInput final : public QObject {
public:
    struct Handlers {
        std::function<void(int16_t kind, QWidget* member, int16_t button, double x, double y)> press;
        // Here the argument is the set of buttons held during the move, 0 for none; press and
        // release get the one button that changed.
        std::function<void(QWidget* member, int16_t buttons, double x, double y)> move;
        std::function<void(int16_t button)> release;
        std::function<void(int16_t kind, QWidget* member)> doubleClick;
        std::function<void(int16_t kind)> focusIn;
        std::function<void()> focusOut;
    };

    DesignInput(QObject* parent, Handlers handlers)
        : QObject(parent)
        , m_handlers(std::move(handlers))
    {
    }

    // Enters the member under its kind and filters it together with the widgets inside it. An
    // event from an inner widget is led back to this entry by memberOf.
    void watchMember(QWidget* member, int16_t kind)
    {
        m_kinds.insert(member, kind);
        // A destroyed member must leave the table, or a later widget at the same address would be
        // taken for it.
        connect(member, &QObject::destroyed, this, [this, member] { m_kinds.remove(member); });
        // A widget transparent to the mouse gets no mouse events, and the filter would then see
        // none for this member.
        member->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // Without tracking, moves come only while a button is held; TrackElDrag also needs those
        // without one, to end a drag whose release it never got.
        member->setMouseTracking(true);
        watchTree(member);
    }

protected:
    // Returning true keeps an event from the control and false lets it through. Mouse, wheel and
    // context-menu events are kept back; focus and child events are only watched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        switch (event->type()) {
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
            // Polished again once made whole: a scroll area puts its own filter on its viewport
            // after the viewport is added, and that filter would take the press first.
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watchTree(child);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick:
            relayMouse(widget, static_cast<QMouseEvent*>(event));
            return true;
        // Swallowed without a report: an element does not scroll in design mode or open a menu of
        // its own. The designer's menu comes from the release of the right button.
        case QEvent::ContextMenu:
        case QEvent::Wheel:
            return true;
        case QEvent::FocusIn:
            if (QWidget* member = memberOf(widget))
                ui::runGuarded(member->objectName() + QStringLiteral("_GotFocus"), [&] { m_handlers.focusIn(m_kinds.value(member)); });
            return false;
        case QEvent::FocusOut:
            ui::runGuarded(widget->objectName() + QStringLiteral("_LostFocus"), [&] { m_handlers.focusOut(); });
            return false;
        default:
            return false;
        }
    }

private:
    void watchTree(QWidget* widget)
    {
        // Qt calls the filter installed last first, and installing the same one again moves it to
        // that place without doubling it. The repeated call after ChildPolished relies on this.
        widget->installEventFilter(this);
        for (QWidget* inner : widget->findChildren<QWidget*>())
            inner->installEventFilter(this);
    }

    // Climbs from the widget to the nearest watched one, so a press on a grid's viewport counts as
    // a press on the grid. Null when no parent is watched.
    QWidget* memberOf(QWidget* widget) const
    {
        for (QWidget* w = widget; w; w = w->parentWidget())
            if (m_kinds.contains(w))
                return w;
        return nullptr;
    }

    void relayMouse(QWidget* source, QMouseEvent* event)
    {
        QWidget* member = memberOf(source);
        if (!member)
            return;
        const int16_t kind = m_kinds.value(member);
        // The event's position belongs to the inner widget, so it is first moved into the member
        // and only then turned into twips: at 15 twips a pixel, pixel 10 becomes 150.
        const QPoint pixel = source->mapTo(member, event->position().toPoint());
        const double x = double(pixel.x()) * gProgram.twipsPerPixelX;
        const double y = double(pixel.y()) * gProgram.twipsPerPixelY;
        ui::runGuarded(member->objectName() + QStringLiteral("_Mouse"), [&] {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                m_handlers.press(kind, member, ui::buttonsFromQt(event->button()), x, y);
                break;
            case QEvent::MouseMove:
                m_handlers.move(member, ui::buttonsFromQt(event->buttons()), x, y);
                break;
            case QEvent::MouseButtonRelease:
                m_handlers.release(ui::buttonsFromQt(event->button()));
                break;
            default:
                m_handlers.doubleClick(kind, member);
                break;
            }
        });
    }

    Handlers m_handlers;
    // The watched members with their element kinds; being in this table is what makes a widget a
    // member.
    QHash<QWidget*, int16_t> m_kinds;
};

// Hands data dropped from outside onto the area around the canvas to the main window's drop
// handling.
class CanvasDrop final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt delivers no drop to a widget that has not accepted the drag, so entering and moving
        // are both accepted.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            ui::runGuarded(QStringLiteral("DesignerForm.BackPic_OLEDragDrop"),
                [&] { qeOleDrop(*drop->mimeData(), false, QString()); });
            drop->acceptProposedAction();
            return true;
        }
        return false;
    }
};

template <class T>
void watchArray(DesignInput& input, ui::ControlArray<T>& array, int16_t kind)
{
    // The lambda holds a reference to the input object, which must therefore live as long as the
    // array may call it. buildCanvasMouse makes it a child of the window for that.
    array.onEachMember([&input, kind](T* member) { input.watchMember(member, kind); });
}

// The screen position of a point given in twips inside a control.
QPoint screenPoint(QWidget* control, double x, double y)
{
    // The handles work with screen positions because they move along with the control during a
    // resize: a point measured inside a handle would shift while the cursor stands still.
    return control->mapToGlobal(
        QPoint(int(std::lround(x / gProgram.twipsPerPixelX)), int(std::lround(y / gProgram.twipsPerPixelY))));
}

} // namespace

// Puts the overlays on the canvas, watches the element arrays and then connects the canvas, the
// handles and the focus events. The host's arrays, both picture areas and the handles must exist
// by then.
void DesignerForm::buildCanvasMouse()
{
    // The guide lines, the band and the frame work in the canvas's coordinates: they lie on the
    // canvas, and each is raised above the element controls when it shows.
    // They are borderless: a line is its colour, and the frame's picture fills it to its edges.
    for (ui::PictureBox* onCanvas : { msPic, msSelPic }) {
        onCanvas->setParent(MainPic);
        onCanvas->setBorderStyle(0);
    }
    for (int16_t i = 0; i < 4; ++i) {
        const int32_t colour = i < 2 ? ui::rgb(128, 128, 128) : ui::rgb(64, 64, 64);
        for (ui::PictureBox* line : { (*HLinePic)(i), (*VLinePic)(i) }) {
            line->setParent(MainPic);
            line->setBorderStyle(0);
            line->setBackColor(colour);
            line->hide();
        }
    }
    msPic->setBackColor(ui::rgb(0, 0, 128));
    msPic->hide();
    msSelPic->hide();
    // MainPic_MouseMove also needs the moves without a button, which reset the band.
    MainPic->setMouseTracking(true);
    msSelPic->setMouseTracking(true);

    auto* input = new DesignInput(this,
        { [this](int16_t kind, QWidget* member, int16_t button, double x, double y) {
             ElementMouseDown(kind, member, button, x, y);
         },
            [this](QWidget* member, int16_t buttons, double x, double y) { TrackElDrag(member, buttons, x, y); },
            [this](int16_t button) { EndElPress(button); },
            [this](int16_t kind, QWidget* member) { ElementDblClick(kind, asControl(member).Index()); },
            [this](int16_t kind) { ElementGotFocus(kind); }, [this] { CanvasHasFocus = false; } });
    watchArray(*input, Host->SomeImage, ElImage);
    watchArray(*input, Host->SomeLabel, ElLabel);
    watchArray(*input, Host->SomeText, ElText);
    watchArray(*input, Host->SomeButt, ElValueButton);
    // A combo is watched both as its picture and as the control itself, under one kind, so a press
    // on either selects a combo.
    watchArray(*input, Host->ComboPic, ElCombo);
    watchArray(*input, Host->SomeCombo, ElCombo);
    watchArray(*input, Host->SomeFlag, ElFlag);
    watchArray(*input, Host->SomeTextM, ElMultiLine);
    watchArray(*input, Host->SomeP, ElList);
    watchArray(*input, Host->SomeRB, ElButton);
    watchArray(*input, Host->SomeMR2, ElRelationGrid);
    watchArray(*input, Host->SomeAT, ElActionText);
    watchArray(*input, Host->SomeGr, ElShape);
    watchArray(*input, Host->SomeStIm, ElStaticImage);
    watchArray(*input, Host->SomeRTF, ElRichText);
    watchArray(*input, Host->SomeHTML, ElHtml);

    ui::on(MainPic->events(), &ui::ControlEvents::MouseDown, this, &DesignerForm::MainPic_MouseDown);
    ui::on(MainPic->events(), &ui::ControlEvents::MouseMove, this, &DesignerForm::MainPic_MouseMove);
    ui::on(MainPic->events(), &ui::ControlEvents::MouseUp, this, &DesignerForm::MainPic_MouseUp);
    // A click beside the canvas selects the form itself, which is type -1 with index 0.
    ui::on(BackPic->events(), &ui::ControlEvents::MouseUp, this,
        [](DesignerForm*, int16_t, int16_t, double, double) { glSelectDesignerObject(-1, 0); });
    ui::on(events(), &ui::ControlEvents::MouseDown, this,
        [](DesignerForm*, int16_t, int16_t, double, double) { glSelectDesignerObject(-1, 0); });
    SelPic->onEachMember([this](ui::PictureBox* handle) {
        ui::on(handle->events(), &ui::ControlEvents::MouseDown, this,
            [handle](DesignerForm* self, int16_t, int16_t, double x, double y) {
                self->SelPic_MouseDown(handle->Index(), screenPoint(handle, x, y));
            });
        ui::on(handle->events(), &ui::ControlEvents::MouseMove, this,
            [handle](DesignerForm* self, int16_t, int16_t, double x, double y) {
                self->SelPic_MouseMove(screenPoint(handle, x, y));
            });
        ui::on(handle->events(), &ui::ControlEvents::MouseUp, this,
            [](DesignerForm* self, int16_t, int16_t, double, double) { self->SelPic_MouseUp(); });
    });

    std::vector<ui::PictureBox*> focusable { BackPic, MainPic, msPic, msSelPic };
    for (ui::PictureBox* handle : SelPic->members())
        focusable.push_back(handle);
    // Together with the focus handlers of the elements this keeps CanvasHasFocus true while the
    // canvas, a handle or an element has the focus.
    for (ui::PictureBox* box : focusable) {
        ui::on(box->events(), &ui::ControlEvents::GotFocus, this, [](DesignerForm* self) { self->CanvasHasFocus = true; });
        ui::on(box->events(), &ui::ControlEvents::LostFocus, this, [](DesignerForm* self) { self->CanvasHasFocus = false; });
    }

    BackPic->setAcceptDrops(true);
    BackPic->installEventFilter(new CanvasDrop(BackPic));
}

void DesignerForm::ElementMouseDown(int16_t kind, QWidget* control, int16_t button, double x, double y)
{
    ui::Control& c = asControl(control);
    if (placesOnPress(kind)) {
        // The placement works in canvas coordinates, so the control's own place is added: a press
        // at x 45 in a label at left 600 gives 645. When an element is created the press is used
        // up, and the label is neither selected nor dragged.
        float atX = float(c.Left() + x);
        float atY = float(c.Top() + y);
        if (TryCreateEl(atX, atY))
            return;
    }
    // Selected before the press is recorded: DropDraggedEl and MoveElTo later go by the kind and
    // index of the selection, not by the dragged control.
    glSelectDesignerObject(kind, c.Index());
    StartElPress(control, x, y, button, QString());
    if (kind == ElLabel || kind == ElShape)
        CanvasHasFocus = true; // they take no focus themselves
    else if (kind == ElList)
        static_cast<ui::ListBox*>(control)->clearSelection();
}

void DesignerForm::ElementGotFocus(int16_t kind)
{
    CanvasHasFocus = true;
    // A text element passes the focus on at once: no caret shows and typed keys reach no element.
    if (kind == ElText || kind == ElMultiLine)
        suSafeSetFocus(BackPic);
}

// Records the point inside the control and the control's size, from which the guide lines and the
// drop are worked out. No drag begins yet; TrackElDrag starts it once the mouse has moved far
// enough.
void DesignerForm::StartElPress(QWidget* control, double x, double y, int16_t, const QString& tag)
{
    PressX = wholeTwips(x);
    PressY = wholeTwips(y);
    PressActive = true;
    MakeNoElPrepared();
    const ui::Control& c = asControl(control);
    PressWidth = wholeTwips(c.Width());
    PressHeight = wholeTwips(c.Height());
    PressTag = tag;
    PressKey = controlIdentity(control);
}

void DesignerForm::TrackElDrag(QWidget* control, int16_t button, double x, double y)
{
    const ui::Control& c = asControl(control);
    // A drag needs the left button alone, more than 10 twips of movement on one axis and the
    // control that was pressed, still in its place. Pressed at x 100, it starts at 111 but not at
    // 110.
    if (button == 1 && (std::abs(PressX - x) > 10 || std::abs(PressY - y) > 10) && !desObjInDrag
        && controlIdentity(control) == PressKey) {
        desObjInDrag = control;
        PressActive = true;
    }
    if (desObjInDrag) {
        if (arrayName(control) == arrayName(desObjInDrag)) {
            DragX = wholeTwips(x);
            DragY = wholeTwips(y);
        } else {
            // The event came from a control of another array, so its point is converted through
            // the canvas: x 30 in a control at left 900, with the dragged one at left 600, gives
            // 330.
            const ui::Control& dragged = asControl(desObjInDrag);
            DragX = wholeTwips(c.Left() + x - dragged.Left());
            DragY = wholeTwips(c.Top() + y - dragged.Top());
        }
    }
    // A move with no button held means that the release went elsewhere; the drag is dropped and
    // the element stays where it was.
    if (button == 0)
        desObjInDrag = nullptr;
    if (desObjInDrag)
        ShowDragLines(c.Left() + x, c.Top() + y);
}

void DesignerForm::ShowDragLines(double x, double y)
{
    // The lines are one pixel thick, so that they show on the screen.
    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    // The cursor less the press point is the corner the element would get: cursor 1000 and press
    // point 200 give 800 before snapping. It is snapped as in the drop, so the lines show the
    // place on the grid.
    const double top = edGridSnappedY(y - PressY);
    const double left = edGridSnappedX(x - PressX);
    const double width = MainPic->Width();
    const double height = MainPic->Height();
    (*HLinePic)(0)->Move(0, top, width, py);
    (*HLinePic)(1)->Move(0, top + PressHeight, width, py);
    (*VLinePic)(0)->Move(left, 0, px, height);
    (*VLinePic)(1)->Move(left + PressWidth, 0, px, height);
    (*VLinePic)(2)->Move(left + px, top, px, PressHeight);
    (*VLinePic)(3)->Move(left + PressWidth - px, top, px, PressHeight);
    (*HLinePic)(2)->Move(left, top + py, PressWidth, py);
    (*HLinePic)(3)->Move(left, top + PressHeight - py, PressWidth, py);
    for (int16_t i = 0; i < 4; ++i) {
        (*HLinePic)(i)->raise();
        (*VLinePic)(i)->raise();
    }
    glShowGuideLines(true, true, true);
}

// The drop comes before the clearing, as DropDraggedEl does nothing without PressActive and a
// dragged control. The menu opens last, when no press is pending any more.
void DesignerForm::EndElPress(int16_t button)
{
    PressKey.clear();
    if (desObjInDrag)
        DropDraggedEl();
    PressActive = false;
    ResizeH = false;
    ResizeV = false;
    desObjInDrag = nullptr;
    if (button == 2)
        OpenEditPopup();
}

void DesignerForm::DropDraggedEl()
{
    if (!PressActive || !desObjInDrag)
        return;
    const ui::Control& dragged = asControl(desObjInDrag);
    // The control moves by as much as the cursor has moved inside it: at left 600, pressed at 100
    // and now at 250, it goes to 750.
    double left = dragged.Left() + (DragX - PressX);
    double top = dragged.Top() + (DragY - PressY);
    if (gDesignerState.selElementKind == ElImage && gCurFormIndex >= 0) {
        // An image's picture sits inside its border: the element lands where the picture was.
        const FormDef& form = formAt(gCurFormIndex);
        // The selection's index is checked against the form before it is used on the list; outside
        // it no border is added.
        if (gDesignerState.selElementIndex >= 0 && gDesignerState.selElementIndex < formElementCount(form)) {
            const int16_t border = form.Elements[size_t(gDesignerState.selElementIndex)].Border;
            left += double(gProgram.twipsPerPixelX) * border;
            top += double(gProgram.twipsPerPixelY) * border;
        }
    }
    edSnapToGridX(left);
    edSnapToGridY(top);
    MoveElTo(desObjInDrag, left, top);
    glShowGuideLines(false, false, false);
    // EndElPress and MainPic_MouseUp both call this method; clearing the flag makes a second call
    // for the same press do nothing.
    PressActive = false;
}

void DesignerForm::MoveElTo(QWidget* control, double left, double top)
{
    ui::Control& c = asControl(control);
    if (gDesignerState.selElementKind != -1) {
        // An element may leave the canvas only until it touches the edge from outside: one 900
        // wide gets a left from -900 up to the canvas's width. The form itself, kind -1, is not
        // limited.
        left = std::max(left, -c.Width());
        top = std::max(top, -c.Height());
        left = std::min(left, MainPic->Width());
        top = std::min(top, MainPic->Height());
    }
    c.Move(left, top);
    if (gDesignerState.selElementKind == ElShape)
        edMatchDrawnShape(gDesignerState.selControlIndex);
    // Handles and stored geometry follow the control's final place, so both come after the move.
    glPlaceSelectionHandles();
    edStoreCanvasGeometry();
}

void DesignerForm::OpenEditPopup()
{
    if (mnuFrEdit)
        PopupMenu(mnuFrEdit);
}

void DesignerForm::SelPic_MouseDown(int16_t Index, QPoint screen)
{
    PressScreenX = int16_t(screen.x());
    PressScreenY = int16_t(screen.y());
    // For a resize PressX and PressY hold the control's place on the canvas, not a point inside it
    // as in StartElPress. Without a selected control the former values stay, and SelPic_MouseMove
    // returns at once.
    if (const ui::Control* selected = gProgram.selControl ? ui::controlOf(gProgram.selControl) : nullptr) {
        PressWidth = wholeTwips(selected->Width());
        PressHeight = wholeTwips(selected->Height());
        PressX = wholeTwips(selected->Left());
        PressY = wholeTwips(selected->Top());
    }
    // Handle: 0 bottom right, 1 right, 2 bottom, 3 left, 4 top, 5 top left, 6 bottom left, 7 top right.
    static constexpr struct {
        // The first flag of each pair says whether the handle resizes in that direction, the
        // second which edge it moves. Handle 5, with true, false, true, false, moves the left and
        // the top edge.
        bool horizontal, rightEdge, vertical, bottomEdge;
    } edges[designerSelectionHandles] = {
        { true, true, true, true },
        { true, true, false, false },
        { false, false, true, true },
        { true, false, false, false },
        { false, false, true, false },
        { true, false, true, false },
        { true, false, true, true },
        { true, true, true, false },
    };
    if (Index < 0 || Index >= designerSelectionHandles)
        return;
    const auto& e = edges[Index];
    // The edge is recorded only for a direction the handle drives, as SelPic_MouseMove reads it
    // only while that direction is on.
    if (e.horizontal) {
        ResizeH = true;
        ResizeRightEdge = e.rightEdge;
    }
    if (e.vertical) {
        ResizeV = true;
        ResizeBottomEdge = e.bottomEdge;
    }
}

void DesignerForm::SelPic_MouseMove(QPoint screen)
{
    ui::Control* selected = gProgram.selControl ? ui::controlOf(gProgram.selControl) : nullptr;
    if (!selected || (!ResizeH && !ResizeV))
        return;
    const double dx = double(screen.x() - PressScreenX) * gProgram.twipsPerPixelX;
    const double dy = double(screen.y() - PressScreenY) * gProgram.twipsPerPixelY;
    // Every size comes from the values kept at the press: the result depends only on how far
    // the cursor is from where it was pressed.
    constexpr double smallest = 150;
    if (ResizeH) {
        if (ResizeRightEdge) {
            // The left edge stays and the width follows the cursor: 600 at the press and 300 to
            // the right give 900 before snapping. A result of 150 or less is ignored, so the
            // control keeps its last size.
            const double width = edGridSnappedX(PressWidth + dx);
            if (width > smallest)
                selected->Move(selected->Left(), selected->Top(), width, selected->Height());
        } else {
            // The right edge should stay, so the left is worked out from the new width: at left
            // 1000 with width 600, a move of 200 to the right gives width 400 and left 1200 before
            // snapping.
            double width = std::max(PressWidth - dx, smallest);
            // A combo has a larger smallest width, 450 instead of 150.
            if (gDesignerState.selElementKind == ElCombo)
                width = std::max(width, 450.0);
            edSnapToGridX(width);
            const double left = edGridSnappedX(PressX + PressWidth - width);
            selected->Move(left, selected->Top(), width, selected->Height());
        }
        glPlaceSelectionHandles();
        (*VLinePic)(0)->Move(selected->Left(), 0, gProgram.twipsPerPixelX, MainPic->Height());
        (*VLinePic)(1)->Move(
            selected->Left() + selected->Width(), 0, gProgram.twipsPerPixelX, MainPic->Height());
    }
    if (ResizeV) {
        if (gDesignerState.selElementKind == ElCombo)
            return; // the handles never change a combo's height
        if (ResizeBottomEdge) {
            // Works like the right edge: the top stays, and a height of 150 or less leaves the
            // control as it is.
            const double height = edGridSnappedY(PressHeight + dy);
            if (height > smallest)
                selected->Move(selected->Left(), selected->Top(), selected->Width(), height);
        } else {
            // With top 800 and height 400 at the press, 100 downwards gives height 300 and top 900
            // before snapping, so the bottom edge stays.
            const double height = edGridSnappedY(std::max(PressHeight - dy, smallest));
            double top = 0;
            if (gDesignerState.selElementKind == ElText || gDesignerState.selElementKind == ElValueButton
                || gDesignerState.selElementKind == ElList) {
                // These may keep a height of their own: the top follows the height they take.
                selected->Move(selected->Left(), selected->Top(), selected->Width(), height);
                // Read back after the move above: if 330 was asked for and the control stays at
                // 300, the top is worked out from 300 and the bottom edge does not drift.
                top = PressY + PressHeight - selected->Height();
            } else {
                top = PressY + PressHeight - height;
            }
            edSnapToGridY(top);
            selected->Move(selected->Left(), top, selected->Width(), height);
        }
        glPlaceSelectionHandles();
        (*HLinePic)(0)->Move(0, selected->Top(), MainPic->Width(), gProgram.twipsPerPixelY);
        (*HLinePic)(1)->Move(
            0, selected->Top() + selected->Height(), MainPic->Width(), gProgram.twipsPerPixelY);
    }
    for (int16_t i = 0; i < 2; ++i) {
        (*HLinePic)(i)->raise();
        (*VLinePic)(i)->raise();
    }
    // A change of height shows the horizontal lines and a change of width the vertical ones; the
    // inner outline belongs to dragging and stays off.
    glShowGuideLines(ResizeV, ResizeH, false);
    if (gDesignerState.selElementKind == -1 && (ResizeH || ResizeV))
        MakeNoElPrepared();
}

void DesignerForm::SelPic_MouseUp()
{
    ResizeH = false;
    ResizeV = false;
    // Stored once at the end of the resize, while the moves before it changed only the control.
    edStoreCanvasGeometry();
    if (gDesignerState.selElementKind == -1) {
        // The canvas keeps its new size and goes back to its place.
        frArrangeCanvas(this, true);
        frPaintFormBack(MainPic);
        edDrawGrid();
    } else if (gDesignerState.selElementKind == ElValueButton) {
        // The face is drawn anew for the final size, once at the release and not at every move.
        if (ui::PictureBox* face = Host->SomeButt(gDesignerState.selControlIndex))
            frDrawButtonFace(*face, gDesignerState.selControlIndex);
    } else if (gDesignerState.selElementKind == ElShape) {
        edMatchDrawnShape(gDesignerState.selControlIndex);
    }
    glShowGuideLines(false, false, false);
}

void DesignerForm::MainPic_MouseDown(int16_t Button, int16_t, double X, double Y)
{
    // A press on the bare canvas selects the form before a placement tool is tried, so an element
    // created there is not deselected by this call.
    glSelectDesignerObject(-1, 0);
    if (Button == 1) {
        float atX = float(X);
        float atY = float(Y);
        TryCreateEl(atX, atY);
    }
    // Noted for any button, though only a move with the left button alone draws a band from here.
    gBandStartX = wholeTwips(X);
    gBandStartY = wholeTwips(Y);
}

void DesignerForm::PlaceBand(double left, double top, double width, double height)
{
    msPic->Move(left, top, width, height);
    // The band is its outline: the elements under it stay in sight.
    const QRect all = msPic->rect();
    // Taking away the inside, one pixel smaller on each side, leaves a one-pixel outline: a band
    // of 10 by 6 pixels loses 8 by 4. With 2 pixels or fewer in a direction there is no inside,
    // and the band shows whole.
    msPic->setMask(all.width() > 2 && all.height() > 2 ? QRegion(all).subtracted(all.adjusted(1, 1, -1, -1)) : QRegion(all));
}

void DesignerForm::MainPic_MouseMove(int16_t Button, int16_t, double X, double Y)
{
    if (desObjInDrag) {
        // The position is already in canvas coordinates, so only the dragged control's place is
        // taken off to get the point inside it.
        const ui::Control& dragged = asControl(desObjInDrag);
        DragX = wholeTwips(X - dragged.Left());
        DragY = wholeTwips(Y - dragged.Top());
        ShowDragLines(X, Y);
    }
    if (Button == 1) {
        // The band appears only beyond three pixels from the press, 45 twips at 15 a pixel, so a
        // slightly shaky click selects nothing. A start of -1 means that no press is pending.
        if (std::hypot(X - gBandStartX, Y - gBandStartY) > 3.0 * gProgram.twipsPerPixelX
            && gBandStartX != -1) {
            if (msPic->isHidden())
                PlaceBand(X, Y, msPic->Width(), msPic->Height());
            msPic->show();
            msPic->raise();
        }
        if (!msPic->isHidden()) {
            gBandEndX = wholeTwips(X);
            gBandEndY = wholeTwips(Y);
            // The smaller coordinate and the absolute difference let the band be drawn in any
            // direction: from 900 back to 300 gives left 300 and width 600.
            PlaceBand(std::min(gBandStartX, gBandEndX), std::min(gBandStartY, gBandEndY),
                std::abs(gBandEndX - gBandStartX), std::abs(gBandEndY - gBandStartY));
        }
    } else if (Button == 0) {
        // With no button held the band shrinks to a dot and its start is marked as none, so the
        // next one has to begin with a press.
        PlaceBand(X, Y, 1, 1);
        gBandStartX = -1;
        gBandStartY = -1;
    }
}

void DesignerForm::MainPic_MouseUp(int16_t Button, int16_t, double, double)
{
    // Must come first, since it needs the press flag and the dragged control that are cleared
    // below.
    DropDraggedEl();
    PressActive = false;
    ResizeH = false;
    ResizeV = false;
    desObjInDrag = nullptr;
    if (!msPic->isHidden())
        SelectBandElements();
    if (Button == 2)
        OpenEditPopup();
}

void DesignerForm::SelectBandElements()
{
    msPic->hide(); // the band has done its work
    // Hiding leaves the band's place and size as they were, so they can still be read. The
    // elements come back as copies and not as references into the form.
    const std::vector<ElementDef> taken = edElementsInBand(msPic->Left(), msPic->Top(), msPic->Width(), msPic->Height());
    glSelectElements(int16_t(taken.size()), taken);
}

} // namespace korva
