/*
 * Checks what becomes current when the form, one element or a pasted group is selected, and what
 * follows from it: handles, group frame, commands, guide lines and the shown sheet. In
 * gDesignerState the sel fields describe the selection on the canvas and the prop fields the
 * object whose settings the panel holds. The two agree after a single selection but may part when
 * a group is selected. Selecting another object is also the moment when the panel may be written
 * back, which the tests near the end rely on.
 */
#include "SelectionFixture.h"

#include "base/Program.h"
#include "designer/model/DesignerClipboard.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerState.h"
#include "forms/FormPartSwitch.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "tableview/IconList.h"
#include "tableview/ListGrids.h"

#include <QAction>
#include <QScopedValueRollback>

namespace korva::testing {
namespace {

using Selection = SelectionFixture;

// The form counts as an object of kind -1. In propObjectId it appears as its negated id, which
// tells it from an element.
TEST_F(Selection, OpeningShowsTheFormItself)
{
    EXPECT_EQ(gDesignerState.selElementKind, -1);
    EXPECT_EQ(gProgram.selControl, designer->MainPic);
    EXPECT_EQ(gDesignerState.propElementType, -1);
    EXPECT_EQ(gDesignerState.propObjectId, -itemForm);
    EXPECT_EQ(gDesignerState.propFormIndex, 0);
}

TEST_F(Selection, AnElementBecomesTheShownObjectAndItsSheetIsShown)
{
    // Sheets are counted from 0, so 1 is sheet B. The first case must switch to it, the other two
    // must not switch at all.
    const struct {
        const char* name;
        int16_t kind;
        int32_t shownBefore, shownAfter;
    } cases[] = {
        { "an element of sheet B is shown on sheet B", ElCombo, 0, 1 },
        { "an element of every sheet leaves the sheet", ElText, 1, 1 },
        { "an element of the shown sheet leaves the sheet", ElList, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument keeps the selection, so preparing the sheet does not itself select the
        // form.
        frSetPart(designer, gDatabase.curRecord, c.shownBefore, true);
        selectElement(itemElementId(c.kind));
        EXPECT_EQ(shownSheet(), c.shownAfter);
        EXPECT_EQ(gDesignerState.selElementKind, c.kind);
        EXPECT_EQ(gDesignerState.selElementIndex, frElementIndex(itemElementId(c.kind), formAt(0)));
        // The control is looked up again from kind and control index, so the stored pair and the
        // stored pointer must mean the same control.
        EXPECT_EQ(gProgram.selControl, frGetObj(designer, c.kind, gDesignerState.selControlIndex));
        EXPECT_EQ(gDesignerState.propObjectId, itemElementId(c.kind));
        EXPECT_EQ(gDesignerState.propElementType, c.kind);
        EXPECT_EQ(gDesignerState.propElementIndex, gDesignerState.selElementIndex);
        EXPECT_EQ(gDesignerState.propControlIndex, gDesignerState.selControlIndex);
        EXPECT_TRUE(designer->ElPropList2->isVisibleTo(designer->ElPropPic));
    }
}

TEST_F(Selection, AnElementOfASheetTheFormLacksLeavesTheShownSheet)
{
    FormDef& item = formAt(0);
    // No sheet has this id, so there is none to switch to. The element must still become the shown
    // object.
    item.Elements[size_t(frElementIndex(itemElementId(ElList), item))].SheetId = 77;
    frSetPart(designer, gDatabase.curRecord, 1, true);
    selectElement(itemElementId(ElList));
    EXPECT_EQ(shownSheet(), 1);
    EXPECT_EQ(gDesignerState.propObjectId, itemElementId(ElList));
}

TEST_F(Selection, TheHandlesSurroundTheSelection)
{
    const auto expectHandlesAround = [this](double x0, double y0, double w, double h) {
        // The order is that of SelPic: bottom right, right, bottom, left, top, top left, bottom
        // left, top right. The offsets fit handles of 100 by 100 that touch the object from
        // outside, with 50 taken off to centre them on a side. For x0 = 1000 and w = 1400 the
        // bottom handle is expected at 1000 + 700 - 50 = 1650.
        const double expected[8][2] = {
            { x0 + w, y0 + h }, { x0 + w, y0 + h / 2 - 50 }, { x0 + w / 2 - 50, y0 + h },
            { x0 - 100, y0 + h / 2 - 50 }, { x0 + w / 2 - 50, y0 - 100 }, { x0 - 100, y0 - 100 },
            { x0 - 100, y0 + h }, { x0 + w, y0 - 100 },
        };
        for (int16_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const ui::PictureBox* handle = (*designer->SelPic)(i);
            EXPECT_TRUE(handle->isVisibleTo(designer->BackPic));
            // Positions are whole pixels on the screen: one pixel is the tolerance.
            EXPECT_NEAR(handle->Left(), expected[i][0], 15);
            EXPECT_NEAR(handle->Top(), expected[i][1], 15);
        }
    };
    const ui::PictureBox& canvas = *designer->MainPic;
    // Nothing has been selected yet, so the handles must surround the canvas, which stands for the
    // form.
    expectHandlesAround(canvas.Left(), canvas.Top(), canvas.Width(), canvas.Height());

    selectElement(itemElementId(ElRelationGrid));
    const auto* control = dynamic_cast<const ui::Control*>(gProgram.selControl);
    ASSERT_NE(control, nullptr);
    // The control's position counts from inside the canvas, the handles' from the panel behind it.
    // So the canvas position is added, plus 20 if the canvas has a border.
    const double border = canvas.BorderStyle() == 0 ? 0 : 20;
    expectHandlesAround(canvas.Left() + control->Left() + border, canvas.Top() + control->Top() + border,
        control->Width(), control->Height());
    EXPECT_NEAR(control->Width(), 1400, 15);
}

TEST_F(Selection, PastingOneElementSelectsItAlone)
{
    // A list of one takes the ordinary single selection: no group frame, no member list, and the
    // panel shows the element.
    glSelectElements(1, { formAt(0).Elements[size_t(frElementIndex(itemElementId(ElFlag), formAt(0)))] });
    EXPECT_EQ(gDesignerState.selElementKind, ElFlag);
    EXPECT_EQ(gDesignerState.propObjectId, itemElementId(ElFlag));
    EXPECT_FALSE(designer->msSelPic->Visible());
    EXPECT_FALSE(designer->msList->Visible());
    EXPECT_TRUE(designer->ElPropList2->isVisibleTo(designer->ElPropPic));

    // An empty list falls back to the form instead of leaving the flag selected.
    glSelectElements(0, {});
    EXPECT_EQ(gDesignerState.selElementKind, -1);
    EXPECT_EQ(gDesignerState.propObjectId, -itemForm);
}

TEST_F(Selection, PastingThreeElementsSelectsThemAsAGroup)
{
    selectElement(itemElementId(ElText));
    const FormDef& item = formAt(0);
    // Holds copies of the definitions, in the order of pasting, which differs from their places on
    // the form.
    std::vector<ElementDef> pasted;
    for (int16_t kind : { ElButton, ElImage, ElShape })
        pasted.push_back(item.Elements[size_t(frElementIndex(itemElementId(kind), item))]);

    glSelectElements(3, pasted);

    EXPECT_EQ(gDesignerState.propObjectId, itemElementId(ElText)) << "the shown object stays";
    ASSERT_EQ(designer->msList->ListCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(designer->msList->List(i), pasted[size_t(i)].Name) << "in paste order";
        EXPECT_TRUE(designer->msList->Selected(i));
        // ItemData holds the member's index in the form's Elements and not its id, so an entry is
        // valid only while the elements keep their places.
        EXPECT_EQ(designer->msList->ItemData(i), frElementIndex(pasted[size_t(i)].Id, item));
    }
    // Goes through every element, so one marked by mistake fails as well as one left out.
    for (int16_t i = 0; i < item.ElementCount; ++i) {
        const int16_t kind = item.Elements[size_t(i)].Kind;
        EXPECT_EQ(multiSelected(i), kind == ElButton || kind == ElImage || kind == ElShape) << i;
    }
    // Image: 200, 300, 1400 x 1000; button: 5000, 1500, 1400 x 300; shape: 1800, 2700, 1400 x 300.
    EXPECT_EQ(gDesignerState.multiSelLeft, 200);
    // The image gives the left and top edge, the button the right one with 5000 + 1400 = 6400, and
    // the shape the bottom one with 2700 + 300 = 3000.
    EXPECT_EQ(gDesignerState.multiSelTop, 300);
    EXPECT_EQ(gDesignerState.multiSelRight, 6400);
    EXPECT_EQ(gDesignerState.multiSelBottom, 3000);
    EXPECT_TRUE(designer->msSelPic->Visible());
    ASSERT_EQ(designer->msSelPic->parentWidget(), designer->MainPic);
    EXPECT_NEAR(designer->msSelPic->Left(), edGridSnappedX(200), 15);
    EXPECT_NEAR(designer->msSelPic->Top(), edGridSnappedY(300), 15);
    // The size is snapped as a distance of its own, 6400 - 200 = 6200 and 3000 - 300 = 2700,
    // rather than taken between two snapped edges.
    EXPECT_NEAR(designer->msSelPic->Width(), edGridSnappedX(6200), 15);
    EXPECT_NEAR(designer->msSelPic->Height(), edGridSnappedY(2700), 15);
    EXPECT_TRUE(designer->MultiElFrame->Visible());
    EXPECT_TRUE(designer->msList->Visible());
    // The group list gives way to the page for several elements, MultiElFrame.
    EXPECT_FALSE(designer->ElPropList2->isVisibleTo(designer->ElPropPic));

    // The next single selection ends the group's frame, page and list.
    glSelectDesignerObject(-1, 0);
    EXPECT_FALSE(designer->msSelPic->Visible());
    EXPECT_FALSE(designer->MultiElFrame->Visible());
    EXPECT_FALSE(designer->msList->Visible());
}

TEST_F(Selection, EditCommandsFollowTheSelectionAndPasteTheClipboard)
{
    const auto enabled = [this](const char* key) { return elementBar().Button(QLatin1String(key))->isEnabled(); };
    const auto menu = [this](int16_t i) { return (*designer->mnuFrEdit2)(i)->Enabled(); };
    // Menu items 0, 1 and 3 go with cut, copy and delete. Item 2 is paste, which depends on the
    // clipboard and is checked separately below.
    const auto expectCommands = [&](bool elements) {
        for (const char* key : { "cut", "copy", "del" })
            EXPECT_EQ(enabled(key), elements) << key;
        EXPECT_EQ(menu(0), elements);
        EXPECT_EQ(menu(1), elements);
        EXPECT_EQ(menu(3), elements);
    };

    SCOPED_TRACE("the form");
    expectCommands(false);
    selectElement(itemElementId(ElText));
    SCOPED_TRACE("an element");
    expectCommands(true);
    glSelectDesignerObject(-1, 0);
    // The form is selected, yet the visible frame makes it a group, so the commands must be on.
    // Showing the frame is not a selection call, so the commands are updated explicitly.
    designer->msSelPic->show();
    glUpdateEditCommands();
    SCOPED_TRACE("a group on the form");
    expectCommands(true);
    designer->msSelPic->hide();

    for (const int16_t count : { 2, 0 }) {
        // The count alone decides about pasting: 2 switches the button and the menu item on, 0
        // switches both off, whatever is selected.
        gDesignerState.clipboardCount = count;
        glUpdatePasteEnabled();
        glUpdateEditCommands();
        EXPECT_EQ(enabled("paste"), count > 0);
        EXPECT_EQ(menu(2), count > 0);
    }
}

TEST_F(Selection, GuideLinesShowByTheirFlagsExceptOnTheFormAlone)
{
    const auto visible = [](std::unique_ptr<ui::ControlArray<ui::PictureBox>>& lines, int16_t i) {
        return (*lines)(i)->Visible();
    };
    const struct {
        bool horizontal, vertical, extra;
        bool h01, v01, pair23;
    } cases[] = {
        { true, false, false, true, false, false },
        { false, true, false, false, true, false },
        { false, true, true, false, true, true },
        { true, false, true, true, false, false },
    };
    selectElement(itemElementId(ElText));
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.horizontal).arg(c.vertical).arg(c.extra).toStdString());
        glShowGuideLines(c.horizontal, c.vertical, c.extra);
        for (int16_t i = 0; i < 2; ++i) {
            EXPECT_EQ(visible(designer->HLinePic, i), c.h01);
            EXPECT_EQ(visible(designer->VLinePic, i), c.v01);
            EXPECT_EQ(visible(designer->HLinePic, int16_t(i + 2)), c.pair23);
            EXPECT_EQ(visible(designer->VLinePic, int16_t(i + 2)), c.pair23);
        }
    }
    // With the form selected and no group frame visible, all eight lines stay hidden although
    // every flag is set.
    glSelectDesignerObject(-1, 0);
    glShowGuideLines(true, true, true);
    for (int16_t i = 0; i < 4; ++i)
        EXPECT_FALSE(visible(designer->HLinePic, i) || visible(designer->VLinePic, i)) << i;
}

TEST_F(Selection, ASheetSwitchSelectsTheFormWhenTheElementIsNotOnIt)
{
    // The rows are keyed "tabi" plus the sheet's number, which is how the current row can follow a
    // sheet switch.
    tsSetupIconList(*designer->tabList2, 1.35);
    tsAddIconListRow(*designer->tabList2, QStringLiteral("tabi0"), QStringLiteral("Sheet A"), QStringLiteral("tab"));
    tsAddIconListRow(*designer->tabList2, QStringLiteral("tabi1"), QStringLiteral("Sheet B"), QStringLiteral("tab"));
    const struct {
        const char* name;
        int16_t kind;
        bool keep;
        int16_t selectedAfter;
    } cases[] = {
        { "an element of sheet B goes", ElCombo, false, -1 },
        { "an element of sheet B is kept on request", ElCombo, true, ElCombo },
        { "an element of every sheet stays", ElText, false, ElText },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectElement(itemElementId(c.kind));
        // Going to sheet A takes the combo off the canvas. Without the keep flag the selection
        // falls back to the form; with it the element stays selected though its sheet is not
        // shown.
        frSetPart(designer, gDatabase.curRecord, 0, c.keep);
        EXPECT_EQ(shownSheet(), 0);
        EXPECT_EQ(gDesignerState.selElementKind, c.selectedAfter);
        EXPECT_EQ(iconListCurrentKey(*designer->tabList2), QStringLiteral("tabi0"));
        // The list must follow in this direction too. Keeping the selection here leaves the sheet
        // as the only thing that changes.
        frSetPart(designer, gDatabase.curRecord, 1, true);
        EXPECT_EQ(iconListCurrentKey(*designer->tabList2), QStringLiteral("tabi1"));
    }
}

// The panel still holds the settings of the last session when the designer opens again (here
// a name that was never stored): none of it may reach a form.
TEST_F(Selection, OpeningAgainWritesNothingLeftInThePanel)
{
    glSelectDesignerObject(-1, 0);
    {
        // With loading on, typing the name does not count as an edit, so it stays in the box and
        // no form has it yet.
        QScopedValueRollback loading(gDesignerState.panelLoading, true);
        designer->NameTxt->setText(QStringLiteral("Leftover"));
    }
    designer->hide();
    // Puts the shown object back to a state from before any selection. dmPrepareDesigner then has
    // to select the form without first storing the panel.
    gDesignerState.propElementType = -1;
    gDesignerState.propObjectId = -1;
    dmPrepareDesigner(*designer);
    designer->show();
    // Both forms are checked, since the leftover name could land in either one.
    EXPECT_EQ(formAt(0).Name, QStringLiteral("Item"));
    EXPECT_EQ(formAt(1).Name, QStringLiteral("Part"));
    EXPECT_EQ(gDesignerState.propObjectId, -itemForm);
}

// An element deleted while its settings are shown: its slot takes the form's last element, which
// must not receive the panel.
TEST_F(Selection, ADeletedShownElementIsNotWrittenBack)
{
    selectElement(itemElementId(ElFlag));
    FormDef& item = formAt(0);
    const int16_t slot = frElementIndex(itemElementId(ElFlag), item);
    // Deletes by moving the last element into the free slot and keeps ElementCount in step with
    // the vector. This needs the flag not to be the last element itself, or the slot would lie
    // past the end afterwards.
    item.Elements[size_t(slot)] = item.Elements.back();
    item.Elements.pop_back();
    --item.ElementCount;
    // A copy, not a reference: it has to keep the values from before the next selection for the
    // comparison.
    const ElementDef moved = item.Elements[size_t(slot)];

    // The panel still holds the flag's settings and its old index, which now belongs to another
    // element. Only the id tells that the shown element is gone.
    glSelectDesignerObject(-1, 0);

    EXPECT_EQ(item.Elements[size_t(slot)].Name, moved.Name);
    EXPECT_EQ(item.Elements[size_t(slot)].Params, moved.Params);
    EXPECT_EQ(gDesignerState.propObjectId, -itemForm);
}

TEST_F(Selection, ClosingClearsTheMarkOfNewFormsOnly)
{
    // One form carries the mark and the other has no parameters at all. Clearing must turn "1"
    // into "0" in the first and must not add the key to the second.
    ParSet(formAt(0).Params, QStringLiteral("just_created"), QStringLiteral("1"));
    formAt(1).Params.clear();
    glClearJustCreated();
    EXPECT_EQ(ParGet(formAt(0).Params, QStringLiteral("just_created")), QStringLiteral("0"));
    EXPECT_FALSE(formAt(1).Params.contains(QStringLiteral("just_created")));
}

} // namespace
} // namespace korva::testing
