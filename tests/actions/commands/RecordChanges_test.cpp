// The Record menu's changes to the selected records, chosen from the main window's menu: equalize
// a field, change the record type through the field mapping, and edit the access levels.
#include "mainwindow/CanvasFixture.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "options/AccessPage.h"
#include "options/OptionsForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Scale.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/ListPickerAnswers.h"
#include "support/RecordGridRows.h"
#include "tableview/IconList.h"

#include <QMessageBox>

namespace korva::testing {
namespace {

// Sets up three records of one form and selects them with the fixture's recordId first. The order
// matters: the commands take the value or the access levels to spread from the first or shown
// record.
class RecordChanges : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        // Naming elements after their kind lets the tests recognise a field in questions and
        // popups: "e2" is the text field, "e6" the multi-line one.
        for (ElementDef& element : formAt(0).Elements)
            element.Name = QStringLiteral("e%1").arg(element.Kind);
        other = addListedRecordOfForm(folder, formAt(0).Id,
            { { fieldOf(ElText), QStringLiteral("Pine chair") }, { fieldOf(ElMultiLine), QStringLiteral("Notes") },
                { -100055, QStringLiteral("2") } });
        third = addListedRecordOfForm(folder, formAt(0).Id, { { fieldOf(ElText), QStringLiteral("Birch shelf") } });
        selectRecords({ recordId, other, third });
        QDir().mkpath(shots());
    }

    static QString shots() { return QStringLiteral(KORVA_SCREENSHOT_DIR); }
    // Loads the record anew on every call, so a check sees the state after the change. The load is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    static QString stored(int32_t id, int32_t fieldId)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, true, true));
        return qeGetData(record, fieldId);
    }
    // The field picker's key of the element of that kind.
    static QString fieldKey(int16_t kind) { return QStringLiteral("ffff%1").arg(fieldOf(kind)); }
    // Messages show, so that questions can be answered.
    static void showMessages() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); }

    int32_t other = 0, third = 0;
};

TEST_F(RecordChanges, EqualizeCopiesTheShownValueIntoEverySelectedRecord)
{
    showMessages();
    ShownList shown;
    QString question;
    // The command opens the field list and then the question, so both answers are queued before
    // the menu item is triggered.
    answerList(fieldKey(ElText), &shown, shots() + QStringLiteral("/equalize-field.png"));
    answerMessage(&question, QMessageBox::Yes);
    form->mnuRecOp(5)->action()->trigger();
    EXPECT_EQ(shown.label, txGetText(1805, 0));
    EXPECT_FALSE(shown.keys.contains(fieldKey(ElLabel))) << "a label holds no value";
    EXPECT_TRUE(question.contains(QStringLiteral("\"e2\""))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Oak table"))) << question.toStdString();
    for (int32_t id : { recordId, other, third })
        EXPECT_EQ(stored(id, fieldOf(ElText)), QStringLiteral("Oak table"));
    EXPECT_EQ(stored(other, fieldOf(ElMultiLine)), QStringLiteral("Notes")) << "other fields stay";

    // A field with a change action asks first; Cancel changes nothing, and so does No to the
    // question itself.
    ParSet(formAt(0).Elements[4].Params, QStringLiteral("onchange_use"), QStringLiteral("1"));
    // Guards the fixed index: if the form's elements were reordered, the parameter above would be
    // set on another field and the following checks would mean nothing.
    ASSERT_EQ(formAt(0).Elements[4].Kind, ElMultiLine);
    QString first;
    answerList(fieldKey(ElMultiLine));
    // Only one answer is queued here: Cancel ends the command before the second question. No, in
    // the next run, only settles the matter of the change action, so the question itself still
    // follows and needs its own answer.
    answerMessage(&first, QMessageBox::Cancel);
    form->mnuRecOp(5)->action()->trigger();
    EXPECT_EQ(first, txGetText(1807, 0));
    answerList(fieldKey(ElMultiLine));
    answerMessage(&first, QMessageBox::No);
    answerMessage(&question, QMessageBox::No);
    form->mnuRecOp(5)->action()->trigger();
    EXPECT_EQ(stored(other, fieldOf(ElMultiLine)), QStringLiteral("Notes"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(RecordChanges, EqualizeStopsAtTheFirstRecordThatCannotBeStored)
{
    showMessages();
    QString question, failure;
    answerList(fieldKey(ElText));
    answerMessage(&question, QMessageBox::Yes);
    answerMessage(&failure);
    {
        // With a limit of 0 bytes nothing can be written to a file. The block ends the limit right
        // after the command, so that the checks and the teardown work with normal files again.
        const FileSizeLimit fullDisk(0);
        form->mnuRecOp(5)->action()->trigger();
    }
    EXPECT_TRUE(failure.startsWith(QStringLiteral("The change could not be stored"))) << failure.toStdString();
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "one failure is told once, not once per record";
    // The last record selected still has its old text.
    EXPECT_EQ(stored(third, fieldOf(ElText)), QStringLiteral("Birch shelf"));
}

TEST_F(RecordChanges, ChangeOfRecordTypeMovesValuesByTheMapAndKeepsTheSpecialFields)
{
    ASSERT_EQ(gDatabase.head.FormCount, 1) << "with one form no form is asked for: the form maps onto itself";
    driver::answerNextModal([](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(picker, nullptr) << "the mapping dialog";
        // The same form maps each field onto itself; the text moves to the multi-line field.
        grid::Grid& list = *picker->lv2;
        int row = 1;
        // The mapping list keys its rows with "eeee" and the field id, unlike the field picker's
        // "ffff". The loop also ends when the rows run out, which is why the row is tested again
        // below.
        while (list.rowExists(row) && list.rowKey(row) != QStringLiteral("eeee%1").arg(fieldOf(ElText)))
            ++row;
        ASSERT_TRUE(list.rowExists(row));
        const QRect area = list.cellArea(row, iconListTextColumn);
        // The cell area is in twips relative to the grid, but the click needs pixels relative to
        // its viewport. The conversion to pixels comes first, then the shift into the viewport.
        const QPoint at = list.viewport()->mapFrom(&list,
            QPoint(ui::pixelsFromTwips(area.center().x()), ui::pixelsFromTwips(area.center().y())));
        // Queued before the double click, which opens the popup with the possible target fields.
        driver::answerNextPopup(QStringLiteral("e6"));
        driver::doubleClick(list.viewport(), at);
        driver::screenshot(picker, shots() + QStringLiteral("/change-form-mapping.png"));
        driver::click(picker->OkButt);
    });
    form->mnuRecOp(2)->action()->trigger();
    // The change may go on after the trigger has returned; RecordOpRequest back at 0 marks its
    // end. Checking earlier could read the old values.
    driver::waitFor([&] { return form->RecordOpRequest == 0; });
    for (int32_t id : { recordId, other, third })
        EXPECT_EQ(stored(id, fieldOf(ElText)), QString()) << "nothing maps onto the text field";
    // This record began with "Pine chair" as text and "Notes" in the multi-line field. The moved
    // text takes the place of the notes, and the text field is left empty.
    EXPECT_EQ(stored(other, fieldOf(ElMultiLine)), QStringLiteral("Pine chair"));
    EXPECT_EQ(stored(recordId, fieldOf(ElMultiLine)), QStringLiteral("Oak table"));
    EXPECT_EQ(stored(other, -100055), QStringLiteral("2")) << "access levels stay";
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// The disk refuses the first record: the change of access levels ends there with one message.
TEST_F(RecordChanges, AccessLevelsEndAtTheFirstRecordTheDatabaseRefuses)
{
    showMessages();
    installAccessRightsDialog();
    // The shown record is left out because its change goes into the copy open in the main window.
    // These two are written to the database, where the limit below can stop them.
    selectRecords({ other, third });
    driver::answerNextModal([](QWidget* window) {
        auto* options = qobject_cast<OptionsForm*>(window);
        ASSERT_NE(options, nullptr) << "the access levels";
        driver::click(options->accessRights->NoParentAccessCheck);
        driver::click(options->OkButt);
    });
    QString refused;
    answerMessage(&refused);
    {
        const FileSizeLimit fullDisk(0);
        form->mnuRecOp(6)->action()->trigger();
    }
    // Only the first 20 characters are compared, so the rest of the message may differ from the
    // stored text.
    EXPECT_TRUE(refused.startsWith(txGetText(2903, 3).left(20))) << refused.toStdString();
    const QStringList problems = driver::takeProblems();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(stored(third, -201), QString());
}

TEST_F(RecordChanges, AccessLevelsGoIntoEverySelectedRecordOnlyWithFullRights)
{
    // A user with full rights on one record (its owner) and change rights on the other is told,
    // and nothing changes.
    gDatabase.groups.push_back({ 55, QStringLiteral("Staff"), 2, {}, {} });
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(9, QStringLiteral("Clerk"), 55);
    // Loads, changes and stores one record. An ASSERT that fails in here leaves only the lambda,
    // not the test.
    const auto change = [](int32_t id, int32_t fieldId, const char* value) {
        RecordData record;
        ASSERT_TRUE(neLoadQeRec(id, record, true, true));
        ASSERT_TRUE(qeSetData(record, fieldId, QString::fromLatin1(value), true, QString()));
        ASSERT_TRUE(neCommitRecord(record, false, false));
    };
    change(third, fieldOwner, "9");
    // With levels of its own this record no longer gives the clerk full rights, while ownership of
    // the other one does.
    change(other, -201, "1");
    selectRecords({ third, other });
    // loginAs takes a position in the user list, not the user id 9. The clerk was added last and
    // so has the last index.
    loginAs(int32_t(gDatabase.users.size()) - 1);
    // Empties the collected messages, so that the comparison below sees only what the menu command
    // says.
    takeMessages();
    form->mnuRecOp(6)->action()->trigger();
    EXPECT_EQ(takeMessages(), QStringList { txGetText(2535, 0) });
    loginAs(0);
    // The clerk has full rights on this record, yet it is unchanged too: one record without them
    // stops the change for the whole selection.
    EXPECT_EQ(stored(third, -201), QString());

    // The first record's levels, edited, go into all of them, the shown record too.
    installAccessRightsDialog();
    // The record owned by user 9 now comes first, so its levels and owner are the ones spread. The
    // other record already had "1" in -201; for it the new owner is the visible change.
    selectRecords({ third, other, recordId });
    driver::answerNextModal([](QWidget* window) {
        auto* options = qobject_cast<OptionsForm*>(window);
        ASSERT_NE(options, nullptr) << "the access levels";
        EXPECT_EQ(options->Caption(), txGetText(2535, 1));
        driver::click(options->accessRights->NoParentAccessCheck);
        driver::screenshot(options, shots() + QStringLiteral("/access-levels.png"));
        driver::click(options->OkButt);
    });
    form->mnuRecOp(6)->action()->trigger();
    for (int32_t id : { other, third }) {
        EXPECT_EQ(stored(id, -201), QStringLiteral("1")) << "own levels for every record";
        EXPECT_EQ(stored(id, fieldOwner), QStringLiteral("9")) << "the first record's owner";
    }
    // The shown record is open in the main window, which saves it when it is left: the change
    // is in the open copy.
    RecordData open;
    ASSERT_TRUE(neLoadQeRec(recordId, open, false, false));
    // A pool slot other than -1 shows that this is the copy held open, and not one read separately
    // from the database.
    EXPECT_NE(open.PoolSlot, -1);
    EXPECT_EQ(qeGetData(open, -201), QStringLiteral("1"));
    EXPECT_EQ(qeGetData(open, fieldOwner), QStringLiteral("9"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

} // namespace
} // namespace korva::testing
