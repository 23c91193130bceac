// Saving the main window's record: its save rules, the form's confirm and add actions, leaving a
// record, and a write the disk refuses.
#include "MainRecordFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/ElementControls.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "forms/MainRecord.h"
#include "forms/RecordSaveCheck.h"
#include "platform/grid/Grid.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/OpenRecordPool.h"
#include "store/RecordLocks.h"
#include "store/UniqueValues.h"
#include "support/FileSizeLimit.h"
#include "tableview/CellEdit.h"
#include "tableview/TableViewState.h"

#include <QApplication>

using namespace korva;

namespace {

// What the test actions saw: the variables "is_ok" and "type" of each run.
QStringList& seen()
{
    // The list lives as long as the process, so that the registered actions, which are plain
    // callbacks without access to the fixture, can write to it and the tests can read it. SetUp
    // empties it for each test.
    static QStringList runs;
    return runs;
}

// Adds two small actions to the base fixture, so that a test can watch a form's action run or let
// it influence the save. The tests edit the current record in memory, try to leave it with
// frSetRecord(), and compare the record in memory with stored(), which reads it back from the
// database.
class RecordSave : public korva::testing::MainRecordFixture {
protected:
    void SetUp() override
    {
        MainRecordFixture::SetUp();
        seen().clear();
        // t_note notes the run's variables; t_set P1 P2 sets a variable.
        std::vector<ActionCommandDef> entries(2);
        // An action is given in two places, the command catalogue and the handler registration,
        // and the code must be the same in both.
        entries[0].Code = QStringLiteral("t_note");
        entries[1].Code = QStringLiteral("t_set");
        setActionCommands(std::move(entries));
        registerAction(QStringLiteral("t_note"), [](ActionContext& c) {
            // Joins the two variables into one string. A confirm run gives "1" or "0", as type is
            // empty there, and an add run from the list gives "list", as is_ok is empty.
            seen() << pvGetVarValue(c.Vars, QStringLiteral("is_ok"), false, false, true)
                    + pvGetVarValue(c.Vars, QStringLiteral("type"), false, false, true);
            return QStringLiteral("0");
        });
        registerAction(QStringLiteral("t_set"), [](ActionContext& c) {
            // The first parameter is the variable's name and the second its value: with "cancel"
            // and "1" the run ends with cancel set to 1.
            pvSetVar(c.Vars, c.Action.P[0], c.Action.P[1]);
            return QStringLiteral("0");
        });
    }

    // The form's action of that kind ("onconfirm" or "onadd"), switched on.
    void setFormAction(const QString& kind, const QString& code, const QString& p1 = {}, const QString& p2 = {})
    {
        ActionLine action;
        action.Code = code;
        action.P[0] = p1;
        action.P[1] = p2;
        // For "onconfirm" this sets onconfirm_use to 1 and onconfirm to the built line. A second
        // call for the same kind replaces the earlier action.
        ParSet(formAt(0).Params, kind + QStringLiteral("_use"), QStringLiteral("1"));
        ParSet(formAt(0).Params, kind, pvBuildActionLine(action));
    }
};

TEST_F(RecordSave, AnEditIsStoredWhenTheRecordIsLeftAndIsThereAfterReopening)
{
    edit(name, QStringLiteral("Claw hammer"));
    EXPECT_EQ(stored(hammer, name), QStringLiteral("Hammer")) << "nothing is written while the record is edited";
    // Moving to another record is what triggers the save of hammer; no save is called explicitly.
    ASSERT_TRUE(frSetRecord(saw, false, false, false));
    EXPECT_EQ(gDatabase.curRecord.Id, saw);
    EXPECT_EQ(findOpenRecordSlot(hammer), -1) << "the record left is out of the open-record pool";
    EXPECT_GE(findOpenRecordSlot(saw), 0);
    EXPECT_EQ(stored(hammer, name), QStringLiteral("Claw hammer"));

    // A click on the form's background saves and keeps the record shown.
    edit(price, QStringLiteral("9.5"));
    ui::testing::click(form->BackPic);
    EXPECT_EQ(gDatabase.curRecord.Id, saw);
    EXPECT_FALSE(qeRecChanged(gDatabase.curRecord));
    EXPECT_GE(findOpenRecordSlot(saw), 0);
    EXPECT_EQ(stored(saw, price), QStringLiteral("9.5"));
    EXPECT_TRUE(takeMessages().isEmpty());

    // Reopening drops what was held in memory, so the values read afterwards must come from the
    // file.
    ASSERT_TRUE(reopen(path));
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(hammer, record, false, true));
    EXPECT_EQ(qeGetData(record, name), QStringLiteral("Claw hammer"));
    ASSERT_TRUE(neLoadQeRec(saw, record, false, true));
    EXPECT_EQ(qeGetData(record, price), QStringLiteral("9.5"));
}

TEST_F(RecordSave, TheFirstFieldInElementOrderThatBreaksARuleDecides)
{
    const QString mustHave = QStringLiteral("The record cannot be saved: The field \"%1\" must have a value.");
    const QString mustBeUnique
        = QStringLiteral("The record cannot be saved: The value of \"Code\" must be unique, but another record already uses it.");
    const QString noteWarning = QStringLiteral("Please note: The field \"Note\" must have a value.");
    const struct {
        const char* what;
        std::vector<std::pair<int, const char*>> edits; // 0 code, 1 price, 2 size, 3 note
        bool duplicateCode;
        bool passes;
        int failedField; // -1, or which field as in edits
        QStringList messages;
    } cases[] = {
        {"two empty required fields: the first is reported", {{1, ""}, {2, ""}}, false, false, 1, {mustHave.arg("Price")}},
        {"a missing optional value only warns", {{3, ""}}, false, true, -1, {noteWarning}},
        {"a duplicate value", {{0, "S1"}}, true, false, 0, {mustBeUnique}},
        {"duplicate and empty: the missing value is reported", {{0, ""}}, true, false, 0, {mustHave.arg("Code")}},
        {"every rule holds", {{1, "13"}}, false, true, -1, {}},
    };
    // The order must follow the numbers used in the cases: field 1 there is price here.
    const int32_t fields[] = {code, price, size, note};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(frSetRecord(hammer, false, false, false));
        for (const auto& [field, value] : c.edits)
            edit(fields[field], QString::fromUtf8(value));
        // The duplicate mark is set by hand after the edits, so it is what the case says whatever
        // the edits did to it. In the fourth case it is set while the code is empty, and the
        // missing value wins.
        ParSet(gDatabase.uniqueFlags, uniqueFlagKey(hammer, code),
            c.duplicateCode ? QStringLiteral("1") : QString());
        EXPECT_EQ(frCheckRecordBeforeSave(form, gDatabase.curRecord), c.passes);
        // A warning counts as no failure: the empty note leaves -1 here although a message was
        // shown.
        EXPECT_EQ(gFormsState.saveCheckFailedField, c.failedField < 0 ? -1 : fields[c.failedField]);
        EXPECT_EQ(takeMessages(), c.messages);
        // Put the record back as stored for the next case.
        for (int i = 0; i < 4; ++i)
            edit(fields[i], stored(hammer, fields[i]));
        // The mark is cleared before the save, so that hammer is stored without a pending
        // duplicate and the next case starts from an unchanged record.
        ParSet(gDatabase.uniqueFlags, uniqueFlagKey(hammer, code), QString());
        ASSERT_TRUE(frSaveMainRecord(false, true));
    }
}

TEST_F(RecordSave, ARefusedRecordCannotBeLeftAndKeepsItsEditsWithTheFocusOnTheField)
{
    // The element's control on the canvas, shown as the form engine shows them.
    int16_t kind = -1;
    int16_t controlIndex = -1;
    // Fills kind and controlIndex from the element's id; together they lead to the control in the
    // window.
    frElementCtl(size, formAt(0), kind, controlIndex);
    QWidget* sizeBox = frGetObj(form, kind, controlIndex);
    ASSERT_NE(sizeBox, nullptr);
    // Qt gives the focus to visible widgets, so the box and the canvas holding it must be shown
    // for the focus check below to mean anything.
    sizeBox->show();
    form->MainPic->show();

    edit(name, QStringLiteral("Big hammer"));
    // One edit is valid and one breaks a rule. Neither may reach the file, since the record is
    // saved as a whole or not at all.
    edit(size, QString());
    EXPECT_FALSE(frSetRecord(saw, false, false, false));
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
    EXPECT_EQ(qeGetData(gDatabase.curRecord, name), QStringLiteral("Big hammer"));
    EXPECT_TRUE(qeRecChanged(gDatabase.curRecord));
    EXPECT_EQ(stored(hammer, name), QStringLiteral("Hammer"));
    EXPECT_EQ(stored(hammer, size), QStringLiteral("L"));
    EXPECT_EQ(takeMessages(),
        QStringList{QStringLiteral("The record cannot be saved: The field \"Size\" must have a value.")});
    EXPECT_EQ(gFormsState.saveCheckFailedField, size);
    // The grid is told to select hammer's row again, because the click that asked for saw may
    // already have moved the selection.
    EXPECT_EQ(gTableViewState.pendingRowSelect, hammer);
    QWidget* focused = form->focusWidget();
    // The focus may sit on a widget inside the control, so a descendant counts as well.
    EXPECT_TRUE(focused && (focused == sizeBox || sizeBox->isAncestorOf(focused)));

    // Mended, the record is saved and left.
    edit(size, QStringLiteral("XL"));
    ASSERT_TRUE(frSetRecord(saw, false, false, false));
    EXPECT_EQ(stored(hammer, name), QStringLiteral("Big hammer"));
    EXPECT_EQ(stored(hammer, size), QStringLiteral("XL"));
}

TEST_F(RecordSave, ACheckOfAnotherWindowsRecordMovesNoFocusAndAGridEditFailsOnlyOnItsColumns)
{
    // The window shows another record: the message, but no focus and no row to select again.
    RecordData other;
    // Loaded into a record of its own while the window still shows hammer, which is how the check
    // can tell that focus and row are not its concern.
    ASSERT_TRUE(neLoadQeRec(saw, other, false, true));
    ASSERT_TRUE(qeSetData(other, price, QString(), true, QString()));
    EXPECT_FALSE(frCheckRecordBeforeSave(form, other));
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(gTableViewState.pendingRowSelect, 0);

    // Edited in a grid's cells, a field the grid does not show fails nothing.
    grid::Grid editGrid;
    // The check sees the record as edited in a grid when it is the grid's edit record. This grid
    // has no columns, so the empty price, which failed a moment ago, is not held against it.
    gTableViewState.gridEditRecord = other;
    gTableViewState.editGrid = &editGrid;
    EXPECT_TRUE(frCheckRecordBeforeSave(form, other));
    EXPECT_EQ(gFormsState.saveCheckFailedField, -1);
    EXPECT_TRUE(takeMessages().isEmpty());
    gTableViewState.gridEditRecord = RecordData{};
    // The grid is a local variable, so the global pointer must be cleared before it is destroyed.
    gTableViewState.editGrid = nullptr;
}

TEST_F(RecordSave, WithoutAFormAreaTheRecordIsCommittedWhenLeft)
{
    gFolderViewState.noMainFormArea = true; // a folder laid out as a list only
    ASSERT_TRUE(frSetRecord(saw, false, false, false));
    EXPECT_EQ(findOpenRecordSlot(saw), -1) << "no form holds it";
    edit(name, QStringLiteral("Fret saw"));
    ASSERT_TRUE(frSetRecord(hammer, false, false, false));
    EXPECT_EQ(stored(saw, name), QStringLiteral("Fret saw"));
    // Committing also ends the editing state of saw; otherwise it would stay marked as being
    // changed after it was left.
    EXPECT_FALSE(neRecBeingChanged(saw));
    // The flag is global and would change how later tests show records.
    gFolderViewState.noMainFormArea = false;
}

TEST_F(RecordSave, TheConfirmActionRunsForChangedRecordsAndCanRefuse)
{
    setFormAction(QStringLiteral("onconfirm"), QStringLiteral("t_note"));
    ASSERT_TRUE(frSetRecord(saw, false, false, false));
    EXPECT_TRUE(seen().isEmpty()) << "an unchanged record is left without its confirm action";

    edit(name, QStringLiteral("Hand saw"));
    ASSERT_TRUE(frSetRecord(hammer, false, false, false));
    EXPECT_EQ(seen(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(stored(saw, name), QStringLiteral("Hand saw"));

    RecordData record;
    // A separate copy is changed here, so that the cancel run can be called directly while the
    // window keeps showing hammer.
    ASSERT_TRUE(neLoadQeRec(saw, record, false, true));
    ASSERT_TRUE(qeSetData(record, name, QStringLiteral("Saw"), true, QString()));
    EXPECT_TRUE(frRunOnConfirm(record, nullptr, QStringLiteral("0")));
    EXPECT_EQ(seen().last(), QStringLiteral("0")) << "a cancel runs it with is_ok 0";

    // Replaces the noting action. The run now sets cancel to 1, and that variable makes
    // frSetRecord() return false and leaves the edit unsaved.
    setFormAction(QStringLiteral("onconfirm"), QStringLiteral("t_set"), QStringLiteral("cancel"), QStringLiteral("1"));
    edit(name, QStringLiteral("Sledge hammer"));
    EXPECT_FALSE(frSetRecord(saw, false, false, false));
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
    EXPECT_EQ(stored(hammer, name), QStringLiteral("Hammer"));
    EXPECT_TRUE(takeMessages().isEmpty()) << "the action speaks for itself";
}

TEST_F(RecordSave, AnAddActionTakesOverAddingRecords)
{
    // A result of -1 means that no action took over, here because the form has none yet; the form
    // index -1 gives the same. Once an action is set, the call returns 0.
    EXPECT_EQ(frRunOnAdd(0, QStringLiteral("menu")), -1);
    EXPECT_EQ(frRunOnAdd(-1, QStringLiteral("menu")), -1);
    setFormAction(QStringLiteral("onadd"), QStringLiteral("t_note"));
    EXPECT_EQ(frRunOnAdd(0, QStringLiteral("list")), 0);
    EXPECT_EQ(seen(), QStringList{QStringLiteral("list")});
}

TEST_F(RecordSave, AWriteTheDiskRefusesKeepsTheEditsShownAndTheStoredRecordAsItWas)
{
    edit(name, QStringLiteral("Hammer, 500 g"));
    edit(price, QStringLiteral("14"));
    {
        // The limit lasts as long as this object, so the block confines it to the one refused
        // write. Reading the messages and storing again happen after it has been lifted.
        const korva::testing::FileSizeLimit fullDisk(0);
        EXPECT_FALSE(frSetRecord(saw, false, false, false));
    }
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    // Just the start of the message is compared, as the reason after the colon comes from the
    // failure itself.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The change could not be stored in the database: ")))
        << shown[0].toStdString();
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
    EXPECT_TRUE(qeRecChanged(gDatabase.curRecord));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, name), QStringLiteral("Hammer, 500 g"));
    // The record must stay marked as being edited and remain in the pool, or the second attempt
    // below could not carry on with the same edits.
    EXPECT_TRUE(neRecBeingChanged(hammer)) << "the record is still being edited here";
    EXPECT_GE(findOpenRecordSlot(hammer), 0);
    EXPECT_EQ(stored(hammer, name), QStringLiteral("Hammer"));
    EXPECT_EQ(stored(hammer, price), QStringLiteral("12"));

    // With room again the same edits are stored, and a reopened database has them.
    ASSERT_TRUE(frSetRecord(saw, false, false, false));
    // The first attempt kept both edits in the current record, so leaving it again is enough to
    // store them without typing anything anew.
    EXPECT_TRUE(takeMessages().isEmpty());
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(stored(hammer, name), QStringLiteral("Hammer, 500 g"));
    EXPECT_EQ(stored(hammer, price), QStringLiteral("14"));
}

} // namespace
