/*
 * Exercises adding, cloning and deleting forms against the open database, mostly from a start of
 * two forms, Item at index 0 and Part at index 1. The operations take no form argument: cloning
 * and deleting act on the form that gCurFormIndex names, so a test sets that index first. Results
 * are read back from the shared globals gDbHead and gDatabase, and refusals from the message queue
 * that takeMessages empties. Deletion gets the closest look: what blocks it, how it is confirmed,
 * and which styles and queries go with the form.
 */
#include "DesignerFixture.h"

#include "common/TextHelpers.h"
#include "designer/model/FormOps.h"
#include "store/Database.h"
#include "store/NewObjects.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"

namespace korva::testing {
namespace {

namespace driver = ui::testing;

class FormOps : public DesignerFixture {
protected:
    void TearDown() override
    {
        // Added and cloned forms land from slot 2 on, in a table that outlives the test, so they
        // are emptied here. Slots 0 and 1 are not touched by this loop.
        for (int32_t i = 2; i < formSlots - 1; ++i)
            formAt(i) = FormDef {};
        DesignerFixture::TearDown();
    }

    static void addTableStyle(int32_t formId)
    {
        // The old count is the free slot, and the post-increment then takes that slot into the
        // list. The ts_form_id key is what ties the style to its form.
        gDbHead.TableStyles[size_t(gDbHead.TableStyleCount++)]
            = params({ { "ts_form_id", QByteArray::number(formId).constData() } });
    }

    static void addSavedQuery(int32_t formId)
    {
        // The query is set up in the slot at the current count, and the count goes up afterwards.
        // Raised first, it would send the setup one slot too far and leave a gap.
        neInitSavedQuery(gDbHead, gDatabase.head.SavedQueryCount, formId);
        ++gDatabase.head.SavedQueryCount;
    }

    // Answers the deletion's question Yes and deletes the current form.
    static void deleteCurrentForm()
    {
        // With messages switched off the question counts as answered No, so they are switched on
        // first. The Yes must be queued before edDeleteForm, which asks while it runs.
        showMessages();
        QString question;
        answerMessage(&question, QMessageBox::Yes);
        edDeleteForm();
        // Comparing the text shows that the confirmation was asked and not one of the refusals.
        EXPECT_EQ(question, txGetText(553, 0));
    }
};

TEST_F(FormOps, AnAddedFormComesLastAndIsShown)
{
    // Read before the call, because adding the form uses this number up as the new form's id.
    const int32_t id = gDbHead.NextFormId;
    ASSERT_TRUE(edAddForm(false, QStringLiteral("Orders")));
    ASSERT_EQ(gDatabase.head.FormCount, 3);
    const FormDef& added = formAt(2);
    EXPECT_EQ(added.Name, u"Orders");
    EXPECT_EQ(added.Id, id);
    EXPECT_EQ(added.ElementCount, 1);
    EXPECT_EQ(ParGet(added.Params, QStringLiteral("just_created")), u"1");
    EXPECT_EQ(gCurFormIndex, 2) << "built on the canvas";

    // The first argument true adds the form without showing it, so the canvas stays on index 2
    // while the new form goes to index 3. An empty name is replaced by a standard one.
    ASSERT_TRUE(edAddForm(true, QString()));
    EXPECT_EQ(formAt(3).Name, txGetText(14, 0));
    EXPECT_EQ(gCurFormIndex, 2) << "not shown";
    screenshot(QStringLiteral("elements_form_added"));
}

// The loop stops at 255, so one clone still fits and makes 256. After that both ways of adding
// must refuse, each with its own message, and leave the count alone.
TEST_F(FormOps, TheTableHolds256Forms)
{
    while (gDatabase.head.FormCount < 255)
        ASSERT_TRUE(edAddForm(true, QString()));
    edCloneForm();
    ASSERT_EQ(gDatabase.head.FormCount, 256);
    // Drops whatever was said so far, so that the list compared below holds the two refusals and
    // nothing else.
    takeMessages();
    EXPECT_FALSE(edAddForm(true, QString()));
    edCloneForm();
    EXPECT_EQ(gDatabase.head.FormCount, 256);
    // The message is kept as two halves, with the number put between them.
    const QString full = txGetText(810, 0) + QStringLiteral("256") + txGetText(810, 1);
    EXPECT_EQ(takeMessages(), QStringList({ full, full }));
}

TEST_F(FormOps, ACloneCopiesTheWholeFormUnderANewId)
{
    // The formula and the zorder key are set before cloning, so that the comparisons below work on
    // content the fixture form does not have by itself.
    ieSetFormulaText(formAt(0), itemElementId(ElText), QStringLiteral("default"));
    ParSet(formAt(0).Params, QStringLiteral("zorder"), QStringLiteral("3 1"));
    const int32_t id = gDbHead.NextFormId;
    edCloneForm();
    ASSERT_EQ(gDatabase.head.FormCount, 3);
    const FormDef& source = formAt(0);
    const FormDef& copy = formAt(2);
    EXPECT_EQ(copy.Name, u"Item (copy)");
    EXPECT_EQ(copy.Id, id);
    ASSERT_EQ(copy.ElementCount, source.ElementCount);
    for (int16_t i = 0; i < copy.ElementCount; ++i) {
        // Elements keep their ids in the copy; it is the form that gets a new one. That is why the
        // formula can be looked up in the copy under the same element id.
        EXPECT_EQ(copy.Elements[size_t(i)].Id, source.Elements[size_t(i)].Id);
        EXPECT_EQ(copy.Elements[size_t(i)].Params, source.Elements[size_t(i)].Params);
    }
    EXPECT_EQ(copy.SheetCount, 2);
    EXPECT_EQ(copy.Sheets[1].Name, u"Sheet B");
    EXPECT_EQ(copy.NextElementId, source.NextElementId);
    EXPECT_EQ(ieGetFormulaText(copy, itemElementId(ElText)), u"default");
    EXPECT_EQ(copy.Params, source.Params);
    EXPECT_EQ(gCurFormIndex, 2) << "the copy is shown";
    screenshot(QStringLiteral("elements_form_cloned"));
}

TEST_F(FormOps, AFormInUseIsNotDeleted)
{
    takeMessages();
    gCurFormIndex = 1;
    // A relational field of Part linking to Part itself.
    appendElement(1, field(210, "Parent part", ElValueButton, "rel_rectype", "2"));
    // The form to delete is Part, since index 1 was made current. A form that links to itself
    // counts as in use as well.
    edDeleteForm();
    // glFillPlaceholder puts in the form's name; the second placeholder, [*2], is then replaced
    // with the name of the element that holds the link.
    QString refused = glFillPlaceholder(txGetText(554, 1), QStringLiteral("Part"));
    glReplaceNoCase(refused, QStringLiteral("[*2]"), QStringLiteral("Parent part"), false);
    EXPECT_EQ(takeMessages(), QStringList({ refused }));

    // Lowering the count is enough to take the appended field out of the form, because entries
    // past ElementCount are not looked at. The next refusal therefore has to come from Item's
    // grid.
    formAt(1).ElementCount = 2;
    ParSet(formAt(0).Elements[ElRelationGrid].Params, QStringLiteral("ts_form_id"), QStringLiteral("2"));
    edDeleteForm();
    refused = glFillPlaceholder(txGetText(554, 1), QStringLiteral("Item"));
    glReplaceNoCase(refused, QStringLiteral("[*2]"), QStringLiteral("el9"), false);
    EXPECT_EQ(takeMessages(), QStringList({ refused })) << "a grid showing its records";

    ParSet(formAt(0).Elements[ElRelationGrid].Params, QStringLiteral("ts_form_id"), QStringLiteral("0"));
    edDeleteForm();
    EXPECT_EQ(takeMessages(), QStringList({ txGetText(553, 0) })) << "messages switched off answer No";
    EXPECT_EQ(gDatabase.head.FormCount, 2);

    // The count is lowered by hand to make Item the sole form, while Part stays in its slot. It is
    // put back at the end of the test.
    gDatabase.head.FormCount = 1;
    gCurFormIndex = 0;
    edDeleteForm();
    EXPECT_EQ(takeMessages(), QStringList({ txGetText(552, 1) })) << "the only form";
    EXPECT_EQ(gDatabase.head.FormCount, 1);
    gDatabase.head.FormCount = 2;
}

// A record the folder walk could not open used to be skipped, so its form could be deleted and
// the record left without one.
TEST_F(FormOps, AFormWithRecordsAnywhereIsNotDeleted)
{
    // The record lies two folders down, B inside A, so it is found only by a walk that goes into
    // subfolders.
    const int32_t deep = addFolder(addFolder(mainFolderId, QStringLiteral("A")), QStringLiteral("B"));
    const int32_t record
        = storeRecord(deep, partForm, std::map<int32_t, QString> { { partName, QStringLiteral("Bolt") } });
    gCurFormIndex = 1;
    takeMessages();
    edDeleteForm();
    EXPECT_EQ(takeMessages(), QStringList({ txGetText(554, 0) }));

    ASSERT_TRUE(engine::ffDeleteEl(record));
    // A bare record tag followed by a zero takes the place of the deleted record. With no form to
    // be read from it, it might belong to Part, so the deletion is refused with a message of its
    // own.
    const int32_t damaged = storeBytes(le32(recordTag) + le32(0));
    edDeleteForm();
    EXPECT_EQ(takeMessages(), QStringList({ txGetText(554, 3) })) << "a record whose form cannot be read";

    ASSERT_TRUE(engine::ffDeleteEl(damaged));
    // With both records gone the deletion goes through, which shows that nothing else was holding
    // it back.
    deleteCurrentForm();
    EXPECT_EQ(gDatabase.head.FormCount, 1);
}

TEST_F(FormOps, DeletingAFormDeletesItsStylesAndQueries)
{
    // Both lists start empty so that the indexes used below are known.
    gDatabase.head.SavedQueryCount = 0;
    gDbHead.TableStyleCount = 0;
    repCreateReportStyle(partForm, QStringLiteral("Parts 1"));
    repCreateReportStyle(itemForm, QStringLiteral("Items"));
    repCreateReportStyle(partForm, QStringLiteral("Parts 2"));
    // The last two queries both belong to Part. If the entry at 2 is removed and the one at 3
    // moves into its place, a loop that simply steps on would miss it.
    for (const int32_t formId : { partForm, itemForm, partForm, partForm })
        addSavedQuery(formId);
    for (const int32_t formId : { partForm, itemForm, partForm })
        addTableStyle(formId);
    // Index 1 is the one query added for Item. Its id is kept because the query will have moved to
    // index 0 by the time it is checked.
    const int32_t itemQuery = gDatabase.head.SavedQueries[1].Id;
    ASSERT_TRUE(edAddForm(true, QStringLiteral("Third")));
    gCurFormIndex = 1;
    deleteCurrentForm();

    ASSERT_EQ(gDatabase.head.FormCount, 2);
    EXPECT_EQ(formAt(0).Name, u"Item");
    EXPECT_EQ(formAt(1).Name, u"Third") << "later forms move down";
    EXPECT_EQ(formAt(2).Id, 0) << "the slot past the last form is empty";
    ASSERT_EQ(gDatabase.reportStyleCount, 1);
    EXPECT_EQ(gDatabase.reportStyles[0].Name, u"Items");
    ASSERT_EQ(gDatabase.head.SavedQueryCount, 1);
    EXPECT_EQ(gDatabase.head.SavedQueries[0].Id, itemQuery);
    ASSERT_EQ(gDbHead.TableStyleCount, 1);
    EXPECT_EQ(ParGet(gDbHead.TableStyles[0], QStringLiteral("ts_form_id")), QString::number(itemForm));
    EXPECT_EQ(gCurFormIndex, 0) << "the first form is shown";
    EXPECT_TRUE(driver::takeProblems().isEmpty());

    // The form that owned every saved query leaves one new query for the first form.
    gCurFormIndex = 0;
    // Item is now current and owns the one query left, so deleting it empties the list. The
    // replacement must belong to the form that moved to index 0 and carry a fresh id.
    deleteCurrentForm();
    ASSERT_EQ(gDatabase.head.FormCount, 1);
    ASSERT_EQ(gDatabase.head.SavedQueryCount, 1);
    EXPECT_EQ(gDatabase.head.SavedQueries[0].FormId, formAt(0).Id);
    EXPECT_NE(gDatabase.head.SavedQueries[0].Id, itemQuery);
}

} // namespace
} // namespace korva::testing
