/*
 * Builds a form on a host window, with frSet running the steps in order. It binds the window's
 * state to the form first, because later steps such as painting read the form and part from there.
 * With the canvas hidden and control events ignored, it then places and sets up the elements,
 * stacks them and hides leftover controls. Showing, arranging and painting the canvas follow, then
 * the tab order. The main window and the designer share this path and differ in the branches taken
 * along it.
 */
#include "forms/FormBuild.h"
#include "actions/FormParts.h"

#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/ControlEventsFlag.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "designer/window/DesignerForm.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "folderview/MainLayout.h"
#include "forms/CanvasArrange.h"
#include "forms/CanvasElements.h"
#include "forms/ElementControls.h"
#include "forms/ElementSetup.h"
#include "forms/FormHost.h"
#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"
#include "forms/MainFieldMenu.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Color.h"
#include "platform/ui/TreeView.h"
#include "query/CurrentFormWindow.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/IdList.h"
#include "store/RecordData.h"

#include <QScopedValueRollback>

#include <vector>

namespace korva {

int32_t gMainFormBuiltId = 0;

namespace {

void logStep(const char* text) { txWriteLogLine(QLatin1String(text)); }

// An element that lies wholly outside the form is brought back to 100 twips inside its edge;
// the element definition itself changes, and is saved with the forms.
void pullIntoForm(ElementDef& el, const FormDef& form)
{
    // Only an element past an edge moves; one exactly on it stays. On a form 5000 wide, a Left of
    // 6000 becomes 4900, and an element 500 wide at -700 moves to -400, leaving its last 100 twips
    // in view.
    if (el.Left > form.Width)
        el.Left = form.Width - 100;
    if (el.Left + el.Width < 0)
        el.Left = 100 - el.Width;
    if (el.Top > form.Height)
        el.Top = form.Height - 100;
    if (el.Top + el.Height < 0)
        el.Top = 100 - el.Height;
}

// The designer shows which form it edits in its tree and in its caption; its selection handles
// stand out against the canvas.
void markDesignerForm(DesignerForm& designer, int16_t formIndex)
{
    if (QTreeWidgetItem* node = designer.FormsList->Node(QStringLiteral("form") + QString::number(formIndex))) {
        designer.FormsList->setSelectedItem(node);
        designer.FormsList->setDropHighlight(node);
    }
}

void colourSelectionHandles(DesignerForm& designer, const ui::PictureBox& canvas)
{
    // Zero (black) and negative colour values get white handles with a black outline; positive
    // values get black handles with a white outline.
    const bool darkHandles = canvas.BackColor() > 0;
    for (int16_t i = 0; i < designerSelectionHandles; ++i) {
        ui::PictureBox* handle = (*designer.SelPic)(i);
        if (!handle)
            continue;
        handle->setAutoRedraw(true);
        handle->setBackColor(darkHandles ? ui::rgb(0, 0, 0) : ui::rgb(255, 255, 255));
        handle->Cls();
        handle->Line(0, 0, 90, 90, darkHandles ? ui::rgb(255, 255, 255) : ui::rgb(0, 0, 0), ui::LineKind::Box);
    }
}

// The controls past the form's own elements of each kind stay loaded, hidden.
void hideSurplusControls(QWidget* window, FormHost& host, int16_t formIndex, bool designMode)
{
    for (int16_t kind = 0; kind < elementKindCount; ++kind) {
        const int16_t loaded = frGetObjN(window, kind);
        // Controls of a kind are numbered from 0 and the form uses the first ones. With five
        // loaded and three needed, numbers 3 and 4 are hidden, so that nothing of a previously
        // built form shows through.
        for (int16_t n = frCountElementsOfKind(formIndex, kind); n < loaded; ++n) {
            if (QWidget* control = frGetObj(window, kind, n))
                control->hide();
            // In design mode a shape element also has a separate drawn shape under the same
            // number, which must be hidden along with its control.
            if (designMode && kind == ElShape)
                if (ui::Shape* drawn = host.SomeGrR(n))
                    drawn->hide();
        }
    }
}

} // namespace

void frSet(QWidget* window, int16_t formIndex, bool designMode)
{
    if (formIndex == -1)
        return;
    FormHost* host = formHost(window);
    if (!host || formIndex < 0 || formIndex >= formLimit)
        return;
    const bool isMain = isMainWindow(window);
    auto* designer = qobject_cast<DesignerForm*>(window);
    if (!designMode)
        frFillMainFieldMenu();
    // Without a form area on the main window the build ends here, before the window's state or the
    // current form is touched.
    if (isMain && gFolderViewState.noMainFormArea)
        return;

    FormWindowState& state = formWindowState(window);
    gCurFormWindow = window;
    // Read before the new index overwrites it; the part reset below compares the two to tell a
    // change of form from a rebuild of the same one.
    const int16_t builtBefore = state.FormFormI;
    state.FormFormI = formIndex;
    frCheckDuplicateIds(formIndex);
    FormDef& form = formAt(formIndex);
    if (isMain) {
        gCurFormIndex = formIndex;
        // A missing or zero value is filled with the form's present height; once set, it is not
        // overwritten here when the form's height changes.
        if (ParGetNum(form.Params, QStringLiteral("on_main_height")) == 0)
            ParSet(form.Params, QStringLiteral("on_main_height"), QString::number(form.Height));
    } else if (designer) {
        gCurFormIndex = formIndex;
    }
    // A rebuild of the same form keeps the part the user was on, unless that part no longer
    // exists. Another form starts at part 0.
    if (state.FormFormPart >= formPartCount(form) || formIndex != builtBefore)
        state.FormFormPart = 0;
    if (designMode && designer)
        markDesignerForm(*designer, formIndex);

    // The canvas stays hidden until every control is in place.
    if (host->FormsSwitch)
        host->FormsSwitch->setVisible(designMode);
    pvDrawFormTabs(window, gDatabase.curRecord);
    host->MainPic->hide();
    host->MainPic->setBorderStyle(0);

    logStep("frSet Part 1");
    {
        // The rollback puts back the earlier flag value at the end of the block, also when a step
        // throws, so a nested build does not switch events on too early.
        QScopedValueRollback ignore(gIgnoreControlEvents, true);
        // Stray elements come back first, so that they are placed where they now are.
        const int16_t count = formElementCount(form);
        for (int16_t i = 0; i < count; ++i)
            pullIntoForm(form.Elements[size_t(i)], form);
        frPlaceElements(window, formIndex, designMode);
        for (int16_t i = 0; i < count; ++i)
            frSetEl(window, formIndex, frGetElementObj(window, i), i, designMode);
        frApplyZOrder(window, formIndex);
        logStep("frSet Part 4");
        hideSurplusControls(window, *host, formIndex, designMode);
        logStep("frSet Part 5");
    }

    if (designMode && designer) {
        colourSelectionHandles(*designer, *host->MainPic);
        designer->showFormInCaption(form.Name);
    }
    logStep("frSet Part 6");
    frShowCanvas(window, formIndex, designMode);
    if (isMain && !designMode && ParGetNum(gDbHead.Params, QStringLiteral("mainform_set_height_each_form")) == 1) {
        const int32_t height = ParGetNum(form.Params, QStringLiteral("h_for_mainform"));
        // A form without its own "h_for_mainform" gets its height plus 1000, so 6000 gives 7000.
        // This happens only when the database setting asks for a height per form.
        gDatabase.head.FormAreaHeight = height != 0 ? height : form.Height + 1000;
    }
    frArrangeCanvas(window, designMode);
    // Painting follows arranging because the picture, border and shadow are drawn to the size the
    // canvas has at this moment.
    frPaintFormBack(host->MainPic);
    logStep("frSet Part 7");
    if (isMain && !designMode) {
        suStatusMessageTick();
        frRearrangeMainWindow(0);
    }
    frApplyTabOrder(window, designMode);
    if (designMode && designer)
        designer->AfterFormBuilt();
    logStep("frSet Part 8");
    logStep("frSet - Done!!!");
    // Recorded last, so a build that returned early or failed is not taken for a finished one.
    if (isMain && !designMode)
        gMainFormBuiltId = form.Id;
}

void frCheckDuplicateIds(int16_t formIndex)
{
    const FormDef& form = formAt(formIndex);
    IntMap seen;
    for (int16_t i = 0; i < formElementCount(form); ++i) {
        const ElementDef& el = form.Elements[size_t(i)];
        const int32_t earlier = txIntMapGet(seen, el.Id, false);
        // Positions are stored plus one, which lets 0 mean that the id was not seen; the element
        // at index 0 is stored as 1.
        if (earlier > 0)
            suMsgBox(QStringLiteral("Warning: Two fields on one form with same ID number were found. Please, "
                                    "recreate one of the fields: ")
                    + el.Name + QStringLiteral(" or ") + form.Elements[size_t(earlier - 1)].Name,
                MsgBoxExclamation);
        // The later element replaces the earlier one in the map, so a third element with the same
        // id is reported against the second.
        txIntMapSet(seen, el.Id, i + 1);
    }
}

void frApplyZOrder(QWidget* window, int16_t formIndex)
{
    const FormDef& form = formAt(formIndex);
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(ParGet(form.Params, QStringLiteral("zorder")), ids, count, QStringLiteral(" "));
    for (int32_t k = 0; k < count && size_t(k) < ids.size(); ++k) {
        const int16_t element = frElementIndex(ids[size_t(k)], form);
        // Ids in the stored order that match no element of the form are skipped.
        if (element < 0)
            continue;
        // Each call puts the control beneath those lowered before it, so the last id ends up at
        // the very back. With "12 7 30", 30 is rearmost, then 7, then 12, and unlisted controls
        // stay in front.
        if (QWidget* control = frGetElementObj(window, element))
            control->lower();
    }
}

void frShowCanvas(QWidget* window, int16_t formIndex, bool designMode)
{
    FormHost* host = formHost(window);
    if (!host)
        return;
    const int16_t parts = formPartCount(formAt(formIndex));
    // A single part needs no strip at run time, but in design mode the strip shows even then.
    if (host->FormsSwitch && (parts > 1 || (parts == 1 && designMode)))
        host->FormsSwitch->show();
    host->MainPic->show();
}

} // namespace korva
