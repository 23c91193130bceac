/*
 * Keeps the canvas selection, the object held by the property panel, and the handles, guide lines
 * and commands in step with one another. A single selection is recorded by kind and index in
 * gDesignerState; edShowSelectionProperties turns it into an object id, and edSwitchPropertyObject
 * writes the panel back into the old object before loading the new one. A group selection fills
 * the flags, the list and the bounding box instead, and leaves the single selection's fields
 * alone. What counts as a group being selected is simply that the frame msSelPic is visible.
 * Functions that work on the window return at once while it is not loaded.
 */
#include "designer/model/DesignerSelection.h"

#include "actions/FormParts.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "designer/model/DesignerClipboard.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PanelLoad.h"
#include "designer/model/PropertyPanel.h"
#include "designer/window/DesignerForm.h"
#include "forms/ElementControls.h"
#include "forms/FormPartSwitch.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecordShow.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Toolbar.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/ValueType.h"
#include "tableview/ListGrids.h"

#include <QAction>
#include <QScopedValueRollback>

#include <cmath>

namespace korva {

namespace {

constexpr int32_t formSelected = -777; // gSelObjectId of the form itself
constexpr double handleSize = 100;     // twips

// The element-operations tool bar, once the window has made its bars.
ui::Toolbar* elementBar(const DesignerForm& designer)
{
    return designer.EditorBar ? (*designer.EditorBar)(4) : nullptr;
}

// The twips geometry of a canvas control; nullptr for a widget that is no positioned control
// (such a control has no place the handles could surround).
const ui::Control* positionedControl(const QWidget* widget)
{
    return dynamic_cast<const ui::Control*>(widget);
}

// The id of the sheet the designer's canvas shows; 0 when the form has no sheets.
int32_t shownSheetId(DesignerForm& designer)
{
    const FormDef& form = formAt(gCurFormIndex);
    // A part outside the form's sheets counts as no sheet, so 0 comes back for it as well.
    const int32_t part = formWindowState(&designer).FormFormPart;
    return part >= 0 && part < formPartCount(form) ? form.Sheets[size_t(part)].Id : 0;
}

// Shows the sheet with that id when the form has one; other ids leave the canvas as it is.
void showSheetOfId(DesignerForm& designer, int32_t sheetId)
{
    const FormDef& form = formAt(gCurFormIndex);
    for (int16_t part = 0; part < formPartCount(form); ++part) {
        if (form.Sheets[size_t(part)].Id == sheetId) {
            // frSetPart is given the sheet's position in the form, not its id, hence the search.
            frSetPart(&designer, gDatabase.curRecord, part, false);
            return;
        }
    }
}

// What the panel shows when the selection is one object: its grid of groups, not the list of a
// multi-selection.
void showSingleObjectPanel(DesignerForm& designer)
{
    // Hiding this frame is what ends a multi-selection, because glUpdateEditCommands and
    // glShowGuideLines take its visibility as the sign that a group is selected.
    designer.msSelPic->hide();
    designer.MultiElFrame->hide();
    designer.ElPropList->hide();
    designer.ElPropList2->show();
    designer.msList->hide();
}

// The multi-selection frame (on the canvas) goes over the members' bounding box.
void placeMultiSelectionFrame(DesignerForm& designer)
{
    // Position and size are snapped separately, the size from the unsnapped box: edges at 100 and
    // 800 hand a width of 700 to the snapping.
    designer.msSelPic->Move(edGridSnappedX(gDesignerState.multiSelLeft),
        edGridSnappedY(gDesignerState.multiSelTop),
        edGridSnappedX(gDesignerState.multiSelRight - gDesignerState.multiSelLeft),
        edGridSnappedY(gDesignerState.multiSelBottom - gDesignerState.multiSelTop));
    designer.msSelPic->show();
    edDrawMultiSelection();
}

// Writes the panel back into the object it shows, unless that object has gone since. The panel
// holds an object's settings only while the designer is shown: before the window shows (while
// it opens) the panel still holds what it showed in an earlier session, or in another
// database, and that must reach no form.
void storeShownObject(const DesignerForm& designer)
{
    if (!designer.isVisible())
        return;
    if (gDesignerState.propElementType < 0) {
        // A shown form is held as minus its id, so -12 stands for form 12. The index is looked up
        // again by id: a form that has gone is skipped, and one that has moved is still found.
        const int16_t formIndex = frFormIndex(-gDesignerState.propObjectId);
        if (formIndex < 0)
            return;
        gDesignerState.propFormIndex = formIndex;
        edStorePropertyPanel();
        return;
    }
    // The remembered form index may lie past the forms that exist now, so it is checked before
    // formAt uses it.
    if (gDesignerState.propFormIndex < 0 || gDesignerState.propFormIndex >= gDatabase.head.FormCount)
        return;
    // Element indexes move when elements are deleted: the element is found again by its id.
    const FormDef& form = formAt(gDesignerState.propFormIndex);
    const int16_t index = frElementIndex(gDesignerState.propObjectId, form);
    if (index < 0)
        return;
    // The fields that depend on position are refreshed before the write. If the panel was filled
    // while the element had index 5 and one before it was deleted since, the id leads to index 4
    // and the values go there.
    gDesignerState.propElementIndex = index;
    gDesignerState.propElementType = form.Elements[size_t(index)].Kind;
    gDesignerState.propControlIndex
        = frCtlIndexOfElement(gDesignerState.propFormIndex, gDesignerState.propElementType, index);
    edStorePropertyPanel();
}

} // namespace

// The pointer leads into the form's own elements, so writing through it changes the form. Use it
// at once and do not keep it across changes to the element list.
ElementDef* designerElement(int32_t formIndex, int32_t elementIndex)
{
    if (formIndex < 0 || formIndex >= formLimit)
        return nullptr;
    FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || elementIndex >= formElementCount(form))
        return nullptr;
    return &form.Elements[size_t(elementIndex)];
}

// The order matters, as later steps read what earlier ones set: the handles go around
// gProgram.selControl, and the panel's object is worked out from selElementKind and
// selElementIndex. With kind -1 the two stored indexes keep their old values, so readers must test
// the kind before using them.
void glSelectDesignerObject(int16_t kind, int16_t controlIndex)
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer)
        return;
    gDesignerState.selElementKind = kind;
    designer->msPic->hide();
    if (kind != -1) {
        gDesignerState.selControlIndex = controlIndex;
        gDesignerState.selElementIndex = frElementIndexOfCtl(gCurFormIndex, kind, controlIndex);
    }
    for (int16_t i = 0; i < designerSelectionHandles; ++i)
        (*designer->SelPic)(i)->show();

    if (kind == -1) {
        gProgram.selControl = designer->MainPic;
    } else {
        if (QWidget* control = frGetObj(designer, kind, controlIndex))
            gProgram.selControl = control;
        const ElementDef* element = designerElement(gCurFormIndex, gDesignerState.selElementIndex);
        // Selecting an element of another sheet brings that sheet up, so that the handles do not
        // surround something out of sight.
        if (element && element->SheetId != shownSheetId(*designer))
            showSheetOfId(*designer, element->SheetId);
    }
    glPlaceSelectionHandles();
    // Must come before glUpdateEditCommands, which would otherwise still see the group's frame and
    // leave Copy, Cut and Delete enabled when only the form is selected.
    showSingleObjectPanel(*designer);
    suSafeSetFocus(designer->MainPic);

    edShowSelectionProperties();
    edShowPropertyGroup();
    glUpdateEditCommands();
    glShowGuideLines(false, false, false);
}

// Goes by the number of elements: none selects the form, one is passed on to
// glSelectDesignerObject, and more build a group here. Each id is looked up in the current form to
// get the element's index there.
void glSelectElements(int16_t count, const std::vector<ElementDef>& elements)
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer)
        return;
    designer->msPic->hide();
    // The smaller of count and the vector's size is used, and a negative count becomes 0: a count
    // of 3 with two elements gives 2, and -1 selects the form.
    const int16_t given = int16_t(std::min<size_t>(size_t(std::max<int16_t>(count, 0)), elements.size()));
    const FormDef& form = formAt(gCurFormIndex);

    if (given == 0) {
        glSelectDesignerObject(-1, 0);
    } else if (given == 1) {
        const ElementDef& element = elements.front();
        const int16_t index = frElementIndex(element.Id, form);
        // An element that is not in the current form falls back to selecting the form.
        if (index < 0)
            glSelectDesignerObject(-1, 0);
        else
            glSelectDesignerObject(element.Kind, frCtlIndexOfElement(gCurFormIndex, element.Kind, index));
    } else {
        // The box starts inside out, so that the first member sets all four edges. A member with
        // Left 100 and Width 300 gives 100 and 400; a second with Left 600 and Width 200 then
        // moves only the right edge, to 800.
        gDesignerState.multiSelLeft = 50000;
        gDesignerState.multiSelTop = 50000;
        gDesignerState.multiSelRight = -50000;
        gDesignerState.multiSelBottom = -50000;
        {
            // Filling and selecting the rows must not be taken for the user's own choice in the
            // list. The rollback puts the former value back at the end of the block, so a load
            // already going on around this call keeps its flag.
            QScopedValueRollback loading(gDesignerState.panelLoading, true);
            designer->msList->Clear();
            // Unmarks the former group but keeps the length of the flags; setMultiSelected grows
            // them when an index lies beyond.
            gDesignerState.multiSelFlags.assign(gDesignerState.multiSelFlags.size(), false);
            for (int16_t i = 0; i < given; ++i) {
                const ElementDef& element = elements[size_t(i)];
                const int16_t index = frElementIndex(element.Id, form);
                setMultiSelected(index, true);
                gDesignerState.multiSelLeft = std::min(gDesignerState.multiSelLeft, element.Left);
                gDesignerState.multiSelTop = std::min(gDesignerState.multiSelTop, element.Top);
                gDesignerState.multiSelRight
                    = std::max(gDesignerState.multiSelRight, element.Left + element.Width);
                gDesignerState.multiSelBottom
                    = std::max(gDesignerState.multiSelBottom, element.Top + element.Height);
                designer->msList->AddItem(element.Name);
                designer->msList->setSelected(i, true);
                // Rows follow the order of the given elements, not that of the form, so each row
                // carries its element's index.
                designer->msList->setItemData(i, index);
            }
        }
        // The frame has to be visible before glUpdateEditCommands runs: for a group it is what
        // enables the commands, since selElementKind may still be -1.
        placeMultiSelectionFrame(*designer);
        designer->MultiElFrame->show();
        designer->MultiElFrame->ZOrder(0);
        designer->ElPropList->hide();
        designer->ElPropList2->hide();
        designer->msList->show();
        designer->msList->ZOrder(0);
        edShowPropertyGroup();
    }
    glUpdateEditCommands();
}

void edShowSelectionProperties()
{
    const ElementDef* element = gDesignerState.selElementKind == -1
        ? nullptr
        : designerElement(gCurFormIndex, gDesignerState.selElementIndex);
    // An index that leads to no element ends up as the form too.
    gDesignerState.selObjectId = element ? element->Id : formSelected;
    edSwitchPropertyObject();
    glPlaceSelectionHandles();
}

void edSwitchPropertyObject()
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer || gCurFormIndex < 0)
        return;
    // Must run before the prop fields change. They say which object the panel's values belong to;
    // with the new ones in place, the old values would be written into the newly selected object.
    storeShownObject(*designer);

    gDesignerState.propFormIndex = gCurFormIndex;
    const FormDef& form = formAt(gCurFormIndex);
    const int16_t index = gDesignerState.selObjectId == formSelected
        ? int16_t(-1)
        : frElementIndex(gDesignerState.selObjectId, form);
    // A selected id that is not in the current form shows the form as well. propElementIndex is
    // not reset, so it has no meaning while propElementType is -1.
    if (index < 0) {
        gDesignerState.propElementType = -1;
        gDesignerState.propControlIndex = 0;
        gDesignerState.propObjectId = -form.Id;
    } else {
        gDesignerState.propElementType = form.Elements[size_t(index)].Kind;
        // The cached control numbers are stale while the designer adds and deletes elements.
        gDesignerState.propControlIndex
            = frCtlIndexOfElement(gCurFormIndex, gDesignerState.propElementType, index);
        gDesignerState.propObjectId = gDesignerState.selObjectId;
        gDesignerState.propElementIndex = index;
    }
    edLoadPropertyPanel();
    designer->frSetFormInfo();
    edShowPropertyGroup();
}

void glPlaceSelectionHandles()
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer)
        return;
    const ui::PictureBox& canvas = *designer->MainPic;
    const ui::Control* control = positionedControl(gProgram.selControl);
    // Without a geometry to surround, the handles stay where they were.
    if (!control)
        return;
    double x0 = canvas.Left();
    double y0 = canvas.Top();
    // A control's position counts from inside the canvas, while the handles are placed in the
    // coordinates of the canvas itself, so the canvas's offset and border are added.
    if (gProgram.selControl != designer->MainPic) {
        const double border = canvas.BorderStyle() == 0 ? 0 : 20;
        x0 += control->Left() + border;
        y0 += control->Top() + border;
    }
    const double w = control->Width();
    const double h = control->Height();
    // The handles touch the control from outside, in the order bottom right, right, bottom, left,
    // top, top left, bottom left, top right. With x0 1000, y0 500, width 2000 and height 400, the
    // first goes to 3000, 900, the second to 3000, 650 and the sixth to 900, 400.
    const struct {
        double x, y;
    } corners[designerSelectionHandles] = {
        { x0 + w, y0 + h },
        { x0 + w, y0 + h / 2 - handleSize / 2 },
        { x0 + w / 2 - handleSize / 2, y0 + h },
        { x0 - handleSize, y0 + h / 2 - handleSize / 2 },
        { x0 + w / 2 - handleSize / 2, y0 - handleSize },
        { x0 - handleSize, y0 - handleSize },
        { x0 - handleSize, y0 + h },
        { x0 + w, y0 - handleSize },
    };
    for (int16_t i = 0; i < designerSelectionHandles; ++i) {
        ui::PictureBox* handle = (*designer->SelPic)(i);
        handle->Move(std::nearbyint(corners[i].x), std::nearbyint(corners[i].y));
        handle->ZOrder(0);
    }
}

void glShowGuideLines(bool horizontal, bool vertical, bool extraPair)
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer)
        return;
    // With the form as the shown object and no group, requests for lines are dropped. The second
    // pair depends on vertical and so goes with them.
    if (!designer->msSelPic->Visible() && gDesignerState.propElementType == -1) {
        horizontal = false;
        vertical = false;
    }
    for (int16_t i = 0; i < 2; ++i) {
        (*designer->HLinePic)(i)->setVisible(horizontal);
        (*designer->VLinePic)(i)->setVisible(vertical);
    }
    for (int16_t i = 2; i < 4; ++i) {
        (*designer->HLinePic)(i)->setVisible(vertical && extraPair);
        (*designer->VLinePic)(i)->setVisible(vertical && extraPair);
    }
}

void glUpdateEditCommands()
{
    DesignerForm* designer = loadedDesignerForm();
    ui::Toolbar* bar = designer ? elementBar(*designer) : nullptr;
    if (!bar)
        return;
    const bool elements = gDesignerState.selElementKind != -1 || designer->msSelPic->Visible();
    for (const char* key : { "copy", "cut", "del" })
        bar->setButtonEnabled(QLatin1String(key), elements);
    if (!designer->mnuFrEdit2)
        return;
    // The order is that of the Edit menu's items, so index 2 is Paste, as in glUpdatePasteEnabled.
    // Each item copies its button's state; the loop above leaves the Paste button alone, so that
    // item takes whatever state the button already had.
    const char* menuKeys[] = { "cut", "copy", "paste", "del" };
    for (int16_t i = 0; i < 4; ++i) {
        const QAction* button = bar->Button(QLatin1String(menuKeys[i]));
        if (ui::Menu* item = (*designer->mnuFrEdit2)(i); item && button)
            item->setEnabled(button->isEnabled());
    }
}

void glUpdatePasteEnabled()
{
    DesignerForm* designer = loadedDesignerForm();
    ui::Toolbar* bar = designer ? elementBar(*designer) : nullptr;
    if (!bar)
        return;
    const bool filled = gDesignerState.clipboardCount > 0;
    bar->setButtonEnabled(QStringLiteral("paste"), filled);
    if (ui::Menu* item = designer->mnuFrEdit2 ? (*designer->mnuFrEdit2)(2) : nullptr)
        item->setEnabled(filled);
}

void glSheetShown(int32_t part, bool keepSelection)
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer)
        return;
    if (!keepSelection && gDesignerState.selElementKind != -1) {
        const FormDef& form = formAt(gCurFormIndex);
        const int32_t sheetId = part >= 0 && part < formPartCount(form) ? form.Sheets[size_t(part)].Id : 0;
        const ElementDef* element = designerElement(gCurFormIndex, gDesignerState.selElementIndex);
        // An element with SheetId 0 stays selected whichever sheet is shown, while one with
        // SheetId 7 loses the selection when sheet 4 comes up.
        if (!element || (element->SheetId != 0 && element->SheetId != sheetId))
            glSelectDesignerObject(-1, 0);
    }
    // The rows are keyed by the sheet's position, so part 2 marks the row "tabi2".
    tsUpdateIconListRow(*designer->tabList2, QStringLiteral("tabi") + QString::number(part), QStringLiteral("select"), {});
}

void glClearJustCreated()
{
    // The stored count is held between 0 and formLimit, the same bound that designerElement keeps
    // for form indexes.
    const int32_t count = std::clamp<int32_t>(gDatabase.head.FormCount, 0, formLimit);
    for (int32_t i = 0; i < count; ++i) {
        FormDef& form = formAt(i);
        if (mathSafeVal(ParGet(form.Params, QStringLiteral("just_created")), true) != 0)
            ParSet(form.Params, QStringLiteral("just_created"), QStringLiteral("0"));
    }
}

} // namespace korva
