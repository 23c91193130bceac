/*
 * Drives the designer's property panel through the calls and lists the program uses, then reads
 * back which frames, captions and menu marks show. A test selects the form or an element, picks a
 * group in ElPropList2 and looks at the widgets under ElPropPic. The form definition from
 * formAt(0), the editors in the designer and gDesignerState are shared between these steps.
 * Several tests write into the definition first and only then report the change, because the
 * report is what makes the panel, the forms tree or the canvas follow.
 */
#include "SelectionFixture.h"

#include "base/LanguageTexts.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PropertyPanel.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "tableview/ListGrids.h"

#include <QScopedValueRollback>

namespace korva::testing {
namespace {

// Two lists carry the same groups. Choosing goes through the rows of ElPropList2, while the ghost
// marks and the selected item are read and set on ElPropList, so a test that uses both also relies
// on the two staying in step.
class PropertyPanel : public SelectionFixture {
protected:
    // Chooses the group as the user does, in the grid of groups.
    void chooseGroup(const char* key)
    {
        // Groups start at row 1, so a result of 0 or less means the key was not found. The
        // assertion leaves only this helper; the calling test runs on with the group chosen
        // before.
        const int row = tsFindIconListRow(*designer->ElPropList2, QLatin1String(key));
        ASSERT_GT(row, 0) << key;
        designer->ElPropList2->setCurrentRow(row);
    }

    // Marks the group as the loader does for an object that lacks it, and shows the group again.
    void ghost(const char* key)
    {
        // Setting the mark is followed by showing the group again, so the frames are chosen anew
        // with the mark in place. The group shown is the chosen one, which need not be the one
        // marked here.
        designer->ElPropList->setGhosted(designer->ElPropList->Item(QLatin1String(key)), true);
        edShowPropertyGroup();
    }

    // The names of the group frames that show.
    QStringList shownFrames() const
    {
        QStringList shown;
        // A local copy of the numbered frames, so adding the separately named ones below leaves
        // the control array as it is.
        std::vector<ui::Frame*> frames = designer->PrivateFrame->members();
        for (ui::Frame* frame : { designer->GhFrame, designer->DefaultFrame, designer->ScalingFrame,
                 designer->PosFrame, designer->TabsFrame, designer->OnChangeFrame, designer->RulesFrame })
            frames.push_back(frame);
        // Visibility is asked relative to the panel, so the answer does not depend on whether the
        // designer window itself is on the screen.
        for (const ui::Frame* frame : frames)
            if (frame->isVisibleTo(designer->ElPropPic))
                shown << frame->objectName();
        // Sorted, so that a comparison does not depend on the order in which the frames were
        // gathered.
        shown.sort();
        return shown;
    }
};

TEST_F(PropertyPanel, TheGroupListsHoldTheNineGroupsAndTheFirstIsChosen)
{
    const char* keys[] = { "spec", "comm", "scal", "pos", "tabs", "tooltiptext", "onchange", "rules", "system" };
    // Items and rows both count from 1 here: keys[0], "spec", is item 1 and row 1, and "system" is
    // item 9.
    ASSERT_EQ(designer->ElPropList->ItemCount(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(ui::ListView::ItemKey(designer->ElPropList->Item(i + 1)), QLatin1String(keys[i]));
        EXPECT_EQ(tsFindIconListRow(*designer->ElPropList2, QLatin1String(keys[i])), i + 1);
        EXPECT_FALSE(designer->ElPropList->Item(i + 1)->text(0).isEmpty());
    }
    EXPECT_EQ(ui::ListView::ItemKey(designer->ElPropList->SelectedItem()), QStringLiteral("spec"));
}

TEST_F(PropertyPanel, EachGroupShowsTheFramesOfTheObject)
{
    // The same key can lead to different frames for the form and for an element: "pos" gives
    // TabsFrame for the form but PosFrame for a text field. Each row expects exactly one frame, so
    // a second one left visible fails too. The last row marks "comm" while "spec" is chosen, which
    // must not bring up GhFrame.
    const struct {
        const char* name;
        int16_t kind; // -1 the form
        const char* group;
        const char* ghosted; // the group the loader marks, or nullptr
        QStringList frames;
    } cases[] = {
        { "form's own settings", -1, "spec", nullptr, { "PrivateFrame(1)" } },
        { "form's size mode", -1, "scal", nullptr, { "PosFrame" } },
        { "form's sheets", -1, "pos", nullptr, { "TabsFrame" } },
        { "form's pop-up menu", -1, "tooltiptext", nullptr, { "PrivateFrame(201)" } },
        { "form's tab order", -1, "tabs", nullptr, { "PrivateFrame(0)" } },
        { "form lacks rules", -1, "rules", "rules", { "GhFrame" } },
        { "text field's settings", ElText, "spec", nullptr, { "PrivateFrame(4)" } },
        { "text field's anchors", ElText, "scal", nullptr, { "ScalingFrame" } },
        { "text field's sheet", ElText, "pos", nullptr, { "PosFrame" } },
        { "text field's tab order", ElText, "tabs", nullptr, { "PrivateFrame(0)" } },
        { "text field's tool tip", ElText, "tooltiptext", nullptr, { "PrivateFrame(200)" } },
        { "text field's actions", ElText, "onchange", nullptr, { "OnChangeFrame" } },
        { "text field's rules", ElText, "rules", nullptr, { "RulesFrame" } },
        { "text field's system settings", ElText, "system", nullptr, { "PrivateFrame(210)" } },
        { "grid's appearance", ElRelationGrid, "comm", nullptr, { "DefaultFrame" } },
        { "image lacks a tool tip", ElImage, "tooltiptext", "tooltiptext", { "GhFrame" } },
        { "HTML lacks appearance", ElHtml, "comm", "comm", { "GhFrame" } },
        { "HTML's own settings", ElHtml, "spec", "comm", { "PrivateFrame(16)" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The marks live in the list and the cases share it, so each case starts with all of them
        // cleared.
        for (int i = 1; i <= designer->ElPropList->ItemCount(); ++i)
            designer->ElPropList->setGhosted(designer->ElPropList->Item(i), false);
        if (c.kind == -1)
            glSelectDesignerObject(-1, 0);
        else
            selectElement(itemElementId(c.kind));
        chooseGroup(c.group);
        // Marked after the group is chosen, since ghost() shows whichever group is current at that
        // moment.
        if (c.ghosted)
            ghost(c.ghosted);
        EXPECT_EQ(shownFrames(), c.frames);
        // The name box belongs to the "spec" group alone, for the form as well as for elements.
        EXPECT_EQ(designer->NameTxt->isVisibleTo(designer->ElPropPic), QLatin1String(c.group) == u"spec");
    }
}

TEST_F(PropertyPanel, AGroupSelectionHidesTheNameAndTitleWhateverTheGroup)
{
    const FormDef& item = formAt(0);
    // With a single object "spec" would show the name box, so that group is the telling one here;
    // "comm" covers a group without it.
    glSelectElements(2, { item.Elements[0], item.Elements[1] });
    for (const char* group : { "spec", "comm" }) {
        SCOPED_TRACE(group);
        chooseGroup(group);
        EXPECT_FALSE(designer->NameLab->isVisibleTo(designer->ElPropPic));
        EXPECT_FALSE(designer->NameTxt->isVisibleTo(designer->ElPropPic));
        EXPECT_FALSE(designer->ElPropTabText->isVisibleTo(designer->ElPropPic));
    }
}

TEST_F(PropertyPanel, TheTitleNamesTheGroupAndTheObject)
{
    // The choice is made in ElPropList2 and the caption read from ElPropList, so this also needs
    // the choice to pass from one list to the other.
    chooseGroup("comm");
    const QString group = designer->ElPropList->SelectedItem()->text(0);
    EXPECT_EQ(designer->ElPropTabLab->Caption(), group + QStringLiteral(" - Item"));

    // No group is chosen again: only the object part of the title may change, from "Item" to
    // "el5".
    selectElement(itemElementId(ElFlag));
    EXPECT_EQ(designer->ElPropTabLab->Caption(), group + QStringLiteral(" - el5")) << "the group stays chosen";
    EXPECT_NEAR(designer->ElPropTabText->Width(), designer->ElPropTabText->TextWidth(group + QStringLiteral(" - el5")) + 60, 15)
        << "the whole title fits";
    EXPECT_TRUE(designer->ElPropTabText->isVisibleTo(designer->ElPropPic));
    EXPECT_EQ(designer->ElPropTabText->Top(), 480);
}

TEST_F(PropertyPanel, AnAnchorButtonShowsItsTagInColour)
{
    auto* anchor = designer->findChild<ui::Label*>(QStringLiteral("ScButt(1)"));
    if (!anchor) {
        anchor = new ui::Label(designer->ScalingFrame);
        anchor->setObjectName(QStringLiteral("ScButt(1)"));
    }
    // The tag is the input: "1" must give text 182/1 in colour 0x0000FF, "0" text 182/0 in colour
    // 0.
    for (const int fixed : { 1, 0 }) {
        anchor->setTag(QString::number(fixed));
        edShowScaleButton(1);
        EXPECT_EQ(anchor->Caption(), txGetText(182, int16_t(fixed)));
        EXPECT_EQ(anchor->ForeColor(), fixed ? 0x0000FF : 0);
    }
}

TEST_F(PropertyPanel, TheElementMenusFollowTheShownObject)
{
    FormDef& item = formAt(0);
    ElementDef& list = item.Elements[size_t(frElementIndex(itemElementId(ElList), item))];
    // Written before the element is selected, so that the menus have values to follow: alignment 2
    // must check item 2, border 1 item 1.
    list.TextAlign = 2;
    list.Border = 1;
    // Item 0 stands for every sheet and item n for the n-th sheet, so two sheets need items 1 and
    // 2. Those already there are kept.
    for (int16_t i = 1; i <= 2; ++i) // an item per sheet, as the sheet editors keep them
        if (!(*designer->mnuEpSheet)(i))
            designer->mnuEpSheet->Load(i);
    selectElement(itemElementId(ElList));
    edUpdateElementMenus();
    const auto checked = [](std::unique_ptr<ui::ControlArray<ui::Menu>>& menu, int16_t i) { return (*menu)(i)->Checked(); };
    EXPECT_TRUE(checked(designer->mnuEpTextA2, 2));
    EXPECT_FALSE(checked(designer->mnuEpTextA2, 0));
    EXPECT_TRUE(checked(designer->mnuEpBorder2, 1));
    EXPECT_FALSE(checked(designer->mnuEpSheet, 0));
    EXPECT_FALSE(checked(designer->mnuEpSheet, 1));
    EXPECT_TRUE(checked(designer->mnuEpSheet, 2)) << "the list is on sheet B";
    EXPECT_TRUE((*designer->mnuAddLabel)(1)->Enabled());
    EXPECT_FALSE(designer->mnuMR->Visible());

    selectElement(itemElementId(ElRelationGrid));
    edUpdateElementMenus();
    EXPECT_TRUE(designer->mnuMR->Visible());
    EXPECT_FALSE((*designer->mnuEpMisc)(1)->Enabled()) << "a grid has no back colour";
    EXPECT_TRUE(checked(designer->mnuEpSheet, 0)) << "the grid is on every sheet";

    selectElement(itemElementId(ElLabel));
    edUpdateElementMenus();
    EXPECT_FALSE((*designer->mnuAddLabel)(1)->Enabled()) << "a label gets no label";

    // Two elements may differ in alignment and border, so neither menu may keep a check mark,
    // while the font can still be set for both.
    glSelectElements(2, { item.Elements[0], item.Elements[2] });
    edUpdateElementMenus();
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_FALSE(checked(designer->mnuEpTextA2, i) || checked(designer->mnuEpBorder2, i)) << i;
    EXPECT_TRUE(designer->mnuEpFont->Enabled());
    EXPECT_FALSE((*designer->mnuAddLabel)(1)->Enabled());
}

TEST_F(PropertyPanel, ALongNameIsCutWithAnEllipsisInsideThePanelTitle)
{
    // The title ran past the panel's edge ("Name and settings - New For").
    formAt(0).Name = QStringLiteral("A rather long name for a record type");
    // The definition and the editor get the same name before the report, so the title has one name
    // to show whichever of them it is built from.
    designer->NameTxt->setText(formAt(0).Name);
    edPropertyChanged(QStringLiteral("name"));
    const QString title = designer->ElPropTabLab->Caption();
    EXPECT_TRUE(title.endsWith(QChar(0x2026))) << title.toStdString();
    EXPECT_LE(designer->ElPropTabText->Width(), designer->ElPropPic->ScaleWidth());
}

// What a change reported by an editor redraws. The design size is not a panel setting, so a
// change to it reaches the canvas only through a rebuild.
TEST_F(PropertyPanel, AChangeRedrawsTheElementOrRebuildsTheForm)
{
    FormDef& item = formAt(0);
    const double canvasWidth = designer->MainPic->Width();
    // Changed behind the panel's back. The canvas keeps its old width until something rebuilds it,
    // which makes its width a probe for rebuilds through the rest of this test.
    item.Width = 10500;
    {
        QScopedValueRollback loading(gDesignerState.panelLoading, true);
        edPropertyChanged(QString());
    }
    EXPECT_EQ(designer->MainPic->Width(), canvasWidth) << "changes while the panel loads do nothing";

    // The new width is still pending here, so an unchanged canvas proves that the "name" key
    // refreshes just the tree node and the title.
    item.Name = QStringLiteral("Gadget");
    designer->NameTxt->setText(item.Name);
    edPropertyChanged(QStringLiteral("name"));
    EXPECT_EQ(designer->FormsList->Node(QStringLiteral("form0"))->text(0), QStringLiteral("Gadget"));
    EXPECT_TRUE(designer->ElPropTabLab->Caption().endsWith(QStringLiteral(" - Gadget")));
    EXPECT_EQ(designer->MainPic->Width(), canvasWidth) << "a new name does not rebuild the canvas";

    edPropertyChanged(QString());
    EXPECT_GE(designer->MainPic->Width(), 10400) << "any other change of the form rebuilds it";

    selectElement(itemElementId(ElText));
    ElementDef& text = item.Elements[size_t(frElementIndex(itemElementId(ElText), item))];
    ParSet(text.Params, QStringLiteral("tip"), QStringLiteral("Type the name"));
    {
        // Loading is switched on so that filling the editor does not count as a change; the report
        // below is then the only one.
        QScopedValueRollback loading(gDesignerState.panelLoading, true);
        (*designer->LText1)(0)->setText(QStringLiteral("Type the name"));
    }
    edPropertyChanged(QString());
    EXPECT_EQ(frGetElementObj(designer, gDesignerState.propElementIndex)->toolTip(),
        QStringLiteral("Type the name"))
        << "the element's control is set again";

    // From 10500 down to 6000 without any report: edApplyFormChanges has to rebuild the canvas by
    // itself.
    item.Width = 6000;
    edApplyFormChanges();
    EXPECT_LT(designer->MainPic->Width(), 7000);
}

// Checks nothing about the picture itself; it leaves an image of the panel with an element's own
// settings.
TEST_F(PropertyPanel, ScreenshotOfAnElementWithItsPanel)
{
    selectElement(itemElementId(ElText));
    chooseGroup("spec");
    screenshot(QStringLiteral("select_element_panel"));
}

} // namespace
} // namespace korva::testing
