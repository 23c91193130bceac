/*
 * Tests copying, cutting, pasting and deleting elements through the functions that work on the
 * current selection and form. A copy keeps the elements' state at that moment, and a paste appends
 * them to the shown form from the highest index to the lowest, giving out ids and redirecting
 * lookups to their pasted fields. The selection and the clipboard are shared state in
 * gDesignerState, so each copy, cut or group deletion needs a selection made first. With messages
 * switched off, their texts are collected for takeMessages; after showMessages, answers must be
 * queued before the call that asks.
 */
#include "DesignerFixture.h"

#include "common/TextHelpers.h"
#include "designer/model/DesignerClipboard.h"
#include "designer/model/DesignerState.h"
#include "forms/FormBuild.h"
#include "forms/FormPartSwitch.h"
#include "formula/FormDefaults.h"
#include "platform/ui/PictureBox.h"
#include "store/Database.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"

#include <initializer_list>

namespace korva::testing {
namespace {

namespace driver = ui::testing;

// The three select helpers each set the visibility of msSelPic as well as the selection, because a
// group selection goes with it shown and a single element or the form with it hidden.
class Clipboard : public DesignerFixture {
protected:
    FormDef& item() { return formAt(0); }

    void selectOne(int16_t index)
    {
        designer->msSelPic->setVisible(false);
        gDesignerState.selElementKind = item().Elements[size_t(index)].Kind;
        gDesignerState.selElementIndex = index;
    }

    void selectMany(std::initializer_list<int16_t> indexes)
    {
        // Drops the members of an earlier group and fits the flags to the current element count,
        // which appended elements change.
        gDesignerState.multiSelFlags.assign(size_t(item().ElementCount), false);
        for (const int16_t index : indexes)
            setMultiSelected(index, true);
        designer->msSelPic->setVisible(true);
    }

    void selectForm()
    {
        designer->msSelPic->setVisible(false);
        gDesignerState.selElementKind = -1;
    }

    // Shows the form at the index on the designer, as switching forms does.
    void showForm(int16_t index) { frSet(designer, index, true); }

    // Given the element count from before a paste, this lists the pasted ids in the order they
    // were added.
    std::vector<int32_t> idsFrom(int16_t formIndex, int16_t first)
    {
        std::vector<int32_t> ids;
        for (int16_t i = first; i < formAt(formIndex).ElementCount; ++i)
            ids.push_back(formAt(formIndex).Elements[size_t(i)].Id);
        return ids;
    }
};

// Copying the form alone clears what an earlier copy left, so the paste afterwards adds nothing.
TEST_F(Clipboard, CopyingWithOnlyTheFormSelectedEmptiesTheClipboard)
{
    selectOne(2);
    edCopySelection();
    EXPECT_EQ(gDesignerState.clipboardCount, 1);
    selectForm();
    edCopySelection();
    EXPECT_EQ(gDesignerState.clipboardCount, 0);
    const int16_t count = item().ElementCount;
    edPasteClipboard();
    EXPECT_EQ(item().ElementCount, count);
}

TEST_F(Clipboard, AGroupPastesLastElementFirstBesideItsPlaceOnTheShownSheet)
{
    ieSetFormulaText(item(), itemElementId(2), QStringLiteral("copied default"));
    selectMany({ 2, 5, 7 });
    edCopySelection();
    ASSERT_EQ(gDesignerState.clipboardCount, 3);
    // A default changed after the copy does not reach the pasted element.
    ieSetFormulaText(item(), itemElementId(2), QStringLiteral("later default"));
    // Shows the second sheet, whose id is 2, so the pasted elements must go there whatever sheet
    // their originals are on.
    frSetPart(designer, gDatabase.curRecord, 1, false);

    const int16_t count = item().ElementCount;
    edPasteClipboard();
    ASSERT_EQ(item().ElementCount, count + 3);
    // The selected indexes 2, 5 and 7 in reverse, the order in which the copies are appended.
    const int16_t order[] = { 7, 5, 2 };
    for (int16_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ElementDef& original = item().Elements[size_t(order[k])];
        const ElementDef& pasted = item().Elements[size_t(count + k)];
        EXPECT_EQ(pasted.Kind, original.Kind);
        EXPECT_EQ(pasted.Name, original.Name);
        EXPECT_EQ(pasted.Left, original.Left + 200);
        EXPECT_EQ(pasted.Top, original.Top + 200);
        EXPECT_EQ(pasted.SheetId, 2);
        EXPECT_EQ(pasted.Id, 100 + k) << "the originals are still there: fresh ids";
    }
    // Ids follow the paste order: element 7 becomes 100, element 5 becomes 101 and element 2
    // becomes 102, which holds the default as it was when copied.
    EXPECT_EQ(ieGetFormulaText(item(), 102), u"copied default");

    // Pasting leaves the clipboard filled, so a second paste makes another three with further new
    // ids.
    edPasteClipboard();
    EXPECT_EQ(idsFrom(0, int16_t(count + 3)), std::vector<int32_t>({ 103, 104, 105 })) << "pasted again";
    EXPECT_EQ(gDesignerState.clipboardCount, 3);
}

// Records keep the values of a deleted field under its id: a field pasted into another form
// under an id that form once used would show those values (a fault the clipboard mends by
// remembering the form it was filled from).
TEST_F(Clipboard, AnIdIsKeptOnlyBackInTheFormItWasCutFrom)
{
    ElementDef label = field(140, "Far label", ElLabel);
    appendElement(0, label);
    // Elements are looked up by id because the selection needs their current indexes.
    selectMany({ indexOfElement(0, itemElementId(ElLabel)), indexOfElement(0, 140) });
    edCutSelection();
    EXPECT_EQ(indexOfElement(0, 140), -1) << "cut";
    EXPECT_EQ(indexOfElement(0, itemElementId(ElLabel)), -1);

    edPasteClipboard();
    EXPECT_NE(indexOfElement(0, 140), -1) << "back with its id";
    EXPECT_NE(indexOfElement(0, itemElementId(ElLabel)), -1);
    // 140 came first and moved the next id to 145; the label then drew 145 before it kept 2.
    EXPECT_EQ(item().NextElementId, 146) << "new ids stay clear of the kept one";

    showForm(1);
    ASSERT_EQ(gCurFormIndex, 1);
    edPasteClipboard();
    // The second form starts with two elements, so the pasted ones begin at index 2.
    EXPECT_EQ(idsFrom(1, 2), std::vector<int32_t>({ 200, 201 })) << "fresh ids in another form";
    EXPECT_EQ(formAt(1).NextElementId, 202);
}

// In these parameters "doing" 3 marks a relational field and 4 a lookup, whose "rel2_rel" holds
// the id of the field it belongs to. A lookup can be pasted only after that field, since it has to
// be given the field's new id.
TEST_F(Clipboard, APastedLookupNeedsItsRelationalField)
{
    // Relational field 4 and a lookup of it after it; field 60 and a lookup of it before it.
    ParSet(item().Elements[ElValueButton].Params, QStringLiteral("doing"), QStringLiteral("3"));
    // The fixture's form has 15 elements, so the three appended here get the indexes 15, 16 and
    // 17.
    appendElement(0, field(60, "Lookup of 4", ElValueButton, "doing", "4"));
    ParSet(item().Elements[15].Params, QStringLiteral("rel2_rel"), QStringLiteral("4"));
    appendElement(0, field(61, "Lookup of 62", ElValueButton, "doing", "4"));
    ParSet(item().Elements[16].Params, QStringLiteral("rel2_rel"), QStringLiteral("62"));
    appendElement(0, field(62, "Relational 62", ElValueButton, "doing", "3"));
    selectMany({ 3, 15, 16, 17 });
    edCopySelection();

    showForm(1);
    // Discards earlier messages, so that the comparison after the paste sees only what the paste
    // reported.
    takeMessages();
    edPasteClipboard();
    // In clipboard order 62, 61, 60, 4: the lookup of 62 follows its field to its new id; the
    // lookup of 4 comes before its field and finds none.
    EXPECT_EQ(takeMessages(), QStringList({ txGetText(195, 0) }));
    // Two elements were there and three of the four arrived; the assertion also guards the
    // indexing below.
    ASSERT_EQ(formAt(1).ElementCount, 5);
    const FormDef& part = formAt(1);
    EXPECT_EQ(part.Elements[2].Name, u"Relational 62");
    EXPECT_EQ(part.Elements[3].Name, u"Lookup of 62");
    EXPECT_EQ(
        ParGet(part.Elements[3].Params, QStringLiteral("rel2_rel")), QString::number(part.Elements[2].Id));
    EXPECT_EQ(part.Elements[4].Name, u"el3");

    // A lookup whose partner is no relational field is dropped without a word.
    ParSet(item().Elements[15].Params, QStringLiteral("rel2_rel"), QString::number(itemElementId(ElText)));
    showForm(0);
    selectOne(15);
    edCopySelection();
    const int16_t count = item().ElementCount;
    edPasteClipboard();
    EXPECT_EQ(item().ElementCount, count);
    EXPECT_TRUE(takeMessages().isEmpty());
}

// Goes through the outcomes in turn: refusal for the only text field, refusal for a field that a
// lookup needs, a question for an element holding data, and no question for a label.
TEST_F(Clipboard, DeletingAnElementIsRefusedOrAskedAsItsRoleNeeds)
{
    const int16_t textIndex = indexOfElement(0, itemElementId(ElText));
    takeMessages();
    int16_t index = textIndex;
    edDeleteElement(0, index);
    EXPECT_EQ(takeMessages(), QStringList({ txGetText(640, 0) })) << "the only text field";

    appendElement(0, field(60, "Lookup", ElValueButton, "doing", "4"));
    ParSet(item().Elements[15].Params, QStringLiteral("rel2_rel"), QStringLiteral("4"));
    // Index 3 is relational field 4, which the lookup just appended refers to, so the message
    // names that lookup.
    index = 3;
    edDeleteElement(0, index);
    EXPECT_EQ(
        takeMessages(), QStringList({ glFillPlaceholder(txGetText(554, 2), QStringLiteral("Lookup")) }));
    index = 15;
    edDeleteElement(0, index);
    EXPECT_EQ(takeMessages(), QStringList({ glFillPlaceholder(txGetText(670, 0), QStringLiteral("Lookup")) }))
        << "messages switched off answer the question No";
    EXPECT_EQ(item().ElementCount, 16);

    showMessages();
    QString asked;
    answerMessage(&asked, QMessageBox::Cancel);
    edDeleteElement(0, index);
    EXPECT_EQ(item().ElementCount, 16) << "cancelled";

    // Makes the element about to be deleted the main field, so that the form has to choose
    // another.
    item().MainFieldId = itemElementId(ElImage);
    answerMessage(&asked, QMessageBox::Ok);
    index = 0;
    edDeleteElement(0, index);
    ASSERT_EQ(item().ElementCount, 15);
    // Only the last element changes its index, from 15 to 0; indexes kept from before a deletion
    // may therefore point to another element or past the end.
    EXPECT_EQ(item().Elements[0].Id, 60) << "the last element takes the deleted one's place";
    EXPECT_EQ(item().MainFieldId, itemElementId(ElText)) << "the main field moves to the first text field";

    const int16_t count = item().ElementCount;
    index = indexOfElement(0, itemElementId(ElLabel));
    edDeleteElement(0, index);
    EXPECT_EQ(item().ElementCount, count - 1) << "a label holds no data: no question";
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// Both text fields are selected. The first goes after its question is confirmed, which makes the
// other the only one left, and that one is refused.
TEST_F(Clipboard, DeletingEveryTextFieldKeepsTheLastOne)
{
    appendElement(0, field(70, "Second text", ElText));
    showMessages();
    QString first, second;
    // The answers are used in the order they are queued: the first confirms the question, the
    // second closes the refusal.
    answerMessage(&first, QMessageBox::Ok);
    answerMessage(&second, QMessageBox::Ok);
    selectMany({ indexOfElement(0, itemElementId(ElText)), 15 });
    edDeleteSelection();
    EXPECT_EQ(first, glFillPlaceholder(txGetText(670, 0), QStringLiteral("el2"))) << "the lower index first";
    EXPECT_EQ(second, txGetText(640, 0));
    EXPECT_EQ(indexOfElement(0, itemElementId(ElText)), -1);
    // The survivor is checked by id, since deleting the first field can move it to another index.
    EXPECT_NE(indexOfElement(0, 70), -1);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

} // namespace
} // namespace korva::testing
