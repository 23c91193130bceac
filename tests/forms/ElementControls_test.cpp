// Element controls of a host window: loading members on demand, unloading them, and mapping a
// form's elements to their controls and back.
#include "FormFixture.h"

#include "designer/window/DesignerForm.h"
#include "dialogs/DialogsState.h"
#include "forms/ElementControls.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"

using namespace korva;

namespace {

// Checks how a host window's control arrays grow and shrink, and how they line up with a form's
// element list. Asking for a member through frGetObj loads it, frGetObjN counts the loaded ones,
// and frUnloadObjs takes the arrays back down. The mapping cases translate between an element's
// index in the form and its ordinal among elements of the same kind. The cases lean on shared
// state: the window state's FormFormI names the form, and the global designerOpen flag decides
// whether ordinals are counted or taken from a cache.
class ElementControls : public korva::testing::FormFixture {};

TEST_F(ElementControls, AMemberIsLoadedOnFirstAskAndTheSameOneComesBackAfter)
{
    EXPECT_EQ(frGetObjN(form, ElText), 0);
    QWidget* first = frGetObj(form, ElText, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("SomeText(0)"));
    EXPECT_EQ(first->parentWidget(), form->MainPic);
    EXPECT_TRUE(first->isHidden()) << "a new member starts hidden, like its template";
    EXPECT_EQ(frGetObjN(form, ElText), 1);
    EXPECT_EQ(frGetObj(form, ElText, 0), first);
    EXPECT_EQ(frGetObjN(form, ElText), 1);
}

TEST_F(ElementControls, AKindOutsideTheTableIsReportedTwiceAndGivesNoControl)
{
    // Empties the message list first, because the comparisons below are exact and an earlier
    // message would break them.
    takeMessages();
    EXPECT_EQ(frGetObj(form, 15, 0), nullptr);
    // The count's error comes before frGetObj's own, so one bad ask leaves two messages, in this
    // order.
    EXPECT_EQ(takeMessages(), (QStringList{QStringLiteral("Error: frGetObjN"), QStringLiteral("Error: frGetObj")}));
    EXPECT_EQ(frGetObjN(form, -1), 0);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Error: frGetObjN")});
}

TEST_F(ElementControls, UnloadingKeepsMemberZeroOfEachKindUsedAndForgetsTheForm)
{
    for (int16_t i = 0; i < 3; ++i)
        frGetObj(form, ElText, i);
    frGetObj(form, ElCombo, 0);
    frGetObj(form, ElCombo, 1);
    frGetObj(form, ElShape, 0);
    // Zero is a valid form index, so the -1 checked after unloading can't be a leftover.
    formWindowState(form).FormFormI = 0;
    frUnloadObjs(form);
    EXPECT_EQ(formWindowState(form).FormFormI, -1);
    EXPECT_EQ(frGetObjN(form, ElText), 1);
    EXPECT_EQ(frGetObjN(form, ElCombo), 1);
    // Count() runs one ahead of the loaded members: it reads 2 while only picture 0 is left.
    EXPECT_EQ(host().ComboPic.Count() - 1, 1) << "a combo's picture goes with it";
    EXPECT_EQ(frGetObjN(form, ElShape), 1);
    EXPECT_EQ(frGetObjN(form, ElLabel), 0);
    // The array accessor loads nothing, unlike frGetObj, so a null here shows that the member is
    // really gone.
    EXPECT_NE(host().SomeText(0), nullptr);
    EXPECT_EQ(host().SomeText(1), nullptr);
    EXPECT_EQ(host().ComboPic(1), nullptr);
}

TEST_F(ElementControls, AComboIsItsPictureOnTheDesignerAndTheComboBoxOnTheMainWindow)
{
    DesignerForm& designer = designerForm();
    // Brings the designer window down to at most member 0 of each kind, whatever it held before.
    frUnloadObjs(&designer);
    QWidget* onDesigner = frGetObj(&designer, ElCombo, 0);
    ASSERT_NE(onDesigner, nullptr);
    EXPECT_EQ(onDesigner->objectName(), QStringLiteral("ComboPic(0)"));
    EXPECT_NE(designer.Host->SomeCombo(0), nullptr) << "the combo box is loaded beside it";
    QWidget* onMain = frGetObj(form, ElCombo, 0);
    EXPECT_EQ(onMain->objectName(), QStringLiteral("SomeCombo(0)"));
    EXPECT_NE(host().ComboPic(0), nullptr);

    frGetObj(&designer, ElShape, 0);
    EXPECT_NE(designer.Host->SomeGrR(0), nullptr) << "the designer's drawn shape is loaded with its mouse target";
    frGetObj(form, ElShape, 0);
    EXPECT_EQ(host().SomeGrR(0), nullptr);
    frUnloadObjs(&designer);
}

TEST_F(ElementControls, ElementsAndControlsMapByTheirOrdinalAmongTheirKind)
{
    // text, label, text, label, text
    const int16_t f = addForm({ElText, ElLabel, ElText, ElLabel, ElText});
    EXPECT_EQ(frCountElementsOfKind(f, ElText), 3);
    EXPECT_EQ(frCountElementsOfKind(f, ElLabel), 2);
    // Element indexes run over all kinds and control indexes within one: the texts at 0, 2 and 4
    // are controls 0, 1 and 2, the labels at 1 and 3 are controls 0 and 1.
    EXPECT_EQ(frCtlIndexOfElement(f, ElText, 2), 1) << "the second text field";
    EXPECT_EQ(frCtlIndexOfElement(f, ElLabel, 1), 0) << "the first label";
    EXPECT_EQ(frElementIndexOfCtl(f, ElText, 1), 2);
    // Zero is also the first element's index, so the result alone doesn't tell a caller that
    // nothing was found.
    EXPECT_EQ(frElementIndexOfCtl(f, ElText, 3), 0) << "no fourth text field";

    // frGetElementObj gets only the window and an element index; which form is meant comes from
    // this state.
    formWindowState(form).FormFormI = f;
    QWidget* third = frGetElementObj(form, 4);
    EXPECT_EQ(third, host().SomeText(2));
    EXPECT_EQ(frGetElementObj(form, 5), nullptr) << "past the form's elements";
}

TEST_F(ElementControls, SpareEntriesPastTheElementCountAreNoElements)
{
    const int16_t f = addForm({ElText, ElText});
    FormDef& def = formAt(f);
    // With no spare entry the checks below would pass without proving anything, so the case stops
    // here.
    ASSERT_GT(def.Elements.size(), size_t(def.ElementCount)) << "the store keeps spare entries";
    EXPECT_EQ(frCountElementsOfKind(f, ElImage), 0) << "a spare entry reads as kind 0";
    EXPECT_EQ(frElementIndexOfCtl(f, ElImage, 0), 0);
    def.SheetCount = 1;
    def.Sheets.resize(3);
    // Id 77 sits at index 2 while SheetCount is 1; a search over the whole vector would answer 2.
    def.Sheets[2].Id = 77;
    EXPECT_EQ(frPartIndexById(f, 77), 0) << "a spare sheet is no part";
}

TEST_F(ElementControls, WithTheDesignerOpenAnAddedElementIsCountedNotReadFromTheCache)
{
    const int16_t f = addForm({ElText, ElText});
    FormDef& def = formAt(f);
    // The designer puts a new text field first; the cache still says ordinal 0 for the old first.
    def.Elements.insert(def.Elements.begin(), def.Elements[0]);
    def.Elements[0].Id = 99;
    ++def.ElementCount;
    EXPECT_EQ(frCtlIndexOfElement(f, ElText, 1), 0) << "stale while the designer is closed";
    // From here ordinals are counted in the element list: one text field stands before element 1
    // and two before element 2.
    gDialogsState.designerOpen = true;
    EXPECT_EQ(frCtlIndexOfElement(f, ElText, 1), 1);
    EXPECT_EQ(frCtlIndexOfElement(f, ElText, 2), 2);
    EXPECT_EQ(frCtlIndexOfElement(f, ElLabel, 2), 0) << "asked for another kind";
    // The flag is global and would otherwise carry over into later cases.
    gDialogsState.designerOpen = false;
}

TEST_F(ElementControls, APartIdNoPartHasGivesTheFirstPart)
{
    const int16_t f = addForm({ElText});
    addSecondSheet(f, 0);
    const FormDef& def = formAt(f);
    EXPECT_EQ(frPartIndexById(f, def.Sheets[1].Id), 1);
    EXPECT_EQ(frPartIndexById(f, 12345), 0);
}

TEST_F(ElementControls, ACanvasIsUsableUnlessItsImageIsTooLargeToHold)
{
    ui::PictureBox box;
    box.resize(0, 0);
    EXPECT_TRUE(frCanvasUsable(&box)) << "an empty canvas is drawn on as nothing";
    box.resize(400, 300);
    box.setAutoRedraw(true);
    box.setBackColor(ui::rgb(10, 20, 30));
    // Fills the image with the back colour, giving the probe a known point to disturb.
    box.Cls();
    EXPECT_TRUE(frCanvasUsable(&box));
    EXPECT_EQ(box.Point(0, 0), ui::rgb(10, 20, 30)) << "the probe leaves the point as it was";
    // At four bytes a pixel this image would need 1.6 billion bytes.
    box.resize(20000, 20000);
    EXPECT_FALSE(frCanvasUsable(&box));
    EXPECT_FALSE(frCanvasUsable(nullptr));
}

} // namespace
