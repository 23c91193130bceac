// Record access and edit states: what each access level makes of each element kind, the
// database's text lock style, the access label of the main window, and edit states set once per
// level.
#include "ShowFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/WorkModeState.h"
#include "forms/EditStates.h"
#include "forms/RecordAccessView.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "store/RecordAccess.h"
#include "store/RecordLocks.h"
#include "store/RecordValues.h"
#include "store/ScriptInputRecord.h"

using namespace korva;
using namespace korva::testing;

namespace {

// Shows tool records to a logged-in user and checks what the controls then allow. A record carries
// its access level as an ordinary field value, so a test can build a record at a level or change
// the level later. Showing the record works out the user's level, sets the controls and the access
// label, and keeps the level in the window's state under the key al. While that level stays the
// same, the controls are not set again. The user must be logged in before the record is shown,
// because the level depends on who asks.
constexpr int32_t ownLevels = -201;
constexpr int32_t staffLevel = -100050; // the record's level for the group "Staff"

class EditStates : public ShowFixture {
protected:
    // A record that Ann, of group "Staff", may access at that level.
    int32_t recordAtLevel(int level)
    {
        return addTool({ { nameField, QStringLiteral("Drill") }, { ownLevels, QStringLiteral("1") },
            { staffLevel, QString::number(level) } });
    }
    void showAs(int32_t userIndex, int32_t recordId)
    {
        loginAs(userIndex);
        show(recordId);
    }
    // What a control lets the user do: "edit", "locked" (enabled, takes no typing) or "off".
    std::string state(int32_t id)
    {
        QWidget* c = control(id);
        // Being disabled is tested first, so a greyed-out text counts as off even when it is not
        // locked.
        if (!c->isEnabled())
            return "off";
        if (auto* text = dynamic_cast<ui::TextBox*>(c))
            return text->Locked() ? "locked" : "edit";
        if (auto* rich = dynamic_cast<richtext::RichTextBox*>(c))
            return rich->Locked() ? "locked" : "edit";
        // Combos, flags, lists and buttons are not asked for a lock; they are either usable or
        // off.
        return "edit";
    }
    QString accessText() const { return form->RecInfoLab->Caption(); }
    int32_t accessColor() const { return form->RecInfoLab->ForeColor(); }
};

TEST_F(EditStates, EachAccessLevelSetsTheControlsOfEveryKind)
{
    const struct {
        // At level 1 the text kinds are locked, so they stay enabled, while combos, flags and
        // lists are switched off.
        int level;
        std::string text, combo, flag, multi, list, button, rich;
    } cases[] = {
        { 1, "locked", "off", "off", "locked", "off", "edit", "locked" },
        { 2, "edit", "edit", "edit", "edit", "edit", "edit", "edit" },
        { 3, "edit", "edit", "edit", "edit", "edit", "edit", "edit" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        showAs(annIndex, recordAtLevel(c.level));
        EXPECT_EQ(state(nameField), c.text);
        EXPECT_EQ(state(colourField), c.combo);
        EXPECT_EQ(state(stockFlag), c.flag);
        EXPECT_EQ(state(notesField), c.multi);
        EXPECT_EQ(state(sizesField), c.list);
        EXPECT_EQ(state(goButton), c.button) << "buttons follow their rule even on a read-only record";
        EXPECT_EQ(state(memoField), c.rich);
        EXPECT_EQ(state(detailField), "edit") << "the part not shown is set when it is shown";
    }
}

TEST_F(EditStates, EditRulesMakeElementsReadOnlyOnRecordsTheUserMayChange)
{
    setParam(nameField, "edit_i", QStringLiteral("1"));
    // The rules 1 and 5 both forbid editing to this user and 0 does not. The effect depends on the
    // kind: the text is locked and the combo switched off.
    setParam(colourField, "edit_i", QStringLiteral("5"));
    setParam(notesField, "edit_i", QStringLiteral("0"));
    setParam(goButton, "edit_i", QStringLiteral("1"));
    showAs(annIndex, recordAtLevel(2));
    EXPECT_EQ(state(nameField), "locked");
    EXPECT_EQ(state(colourField), "off");
    EXPECT_EQ(state(notesField), "edit");
    EXPECT_EQ(state(goButton), "off");

    showAs(annIndex, recordAtLevel(1));
    EXPECT_EQ(state(goButton), "off") << "a button's rule forbids it on a read-only record too";
}

TEST_F(EditStates, WithTheTextLockStyleReadOnlyTextsAreGreyedOut)
{
    // Set before the record is shown, since the control states are applied during the showing.
    gProgram.textLockStyle = 1;
    showAs(annIndex, recordAtLevel(1));
    auto& name = as<ui::TextBox>(nameField);
    EXPECT_FALSE(name.isEnabled());
    // In this style a read-only text is disabled instead of locked, never both, so enabling it
    // again is enough to make it editable.
    EXPECT_FALSE(name.Locked());
    EXPECT_EQ(state(notesField), "off");
    form->MainPic->Move(0, 0, 9800, 5200);
    form->MainPic->show();
    ui::testing::screenshot(form->MainPic, QStringLiteral(KORVA_SCREENSHOT_DIR "/read_only_record.png"));

    // The call takes the element's index, which is one less than its id on this form.
    frSetElementReadOnly(form, record, int16_t(nameField - 1), false);
    EXPECT_TRUE(name.isEnabled());
    EXPECT_FALSE(name.Locked());
}

TEST_F(EditStates, ATextShowingAFormulaCommonToAllRecordsIsNeverEditable)
{
    ElementDef& price = elementOf(priceField);
    price.TextType = 2;
    price.StaticFormula = 1;
    // With a code count of 1 the formula is not empty.
    price.Formula.CodeCount = 1;
    showAs(0, recordAtLevel(3));
    EXPECT_EQ(state(priceField), "locked");
    // The name stays editable on the same record, so the price is locked by its formula and not by
    // the access level.
    EXPECT_EQ(state(nameField), "edit");
}

TEST_F(EditStates, TheAccessLabelTellsTheLevelAndWhoChangesTheRecord)
{
    const int32_t readable = recordAtLevel(1);
    const int32_t changeable = recordAtLevel(2);
    const auto showCurrent = [&](int32_t id) {
        // A failed load leaves only this lambda, so the checks after the call still run and fail
        // in turn.
        ASSERT_TRUE(neLoadQeRec(id, gDatabase.curRecord, false, true));
        formWindowState(form).FormRecordID = id;
        frFillWindow(form, gDatabase.curRecord);
    };
    loginAs(annIndex);
    showCurrent(readable);
    EXPECT_EQ(accessText(), txGetText(92, 0));
    EXPECT_EQ(accessColor(), ui::rgb(255, 0, 0));
    EXPECT_TRUE(form->RecInfoLab->Visible());

    showCurrent(changeable);
    EXPECT_EQ(accessText(), txGetText(92, 1));
    // Black means the record may be changed; red marks a read-only one and blue one that is being
    // changed.
    EXPECT_EQ(accessColor(), 0);

    // Served to others, a record Bob holds is read only and names him.
    gNetMode = 1;
    // The lock is taken in Bob's name while Ann is logged in, so for her the record is held by
    // somebody else although her own level allows changes.
    ASSERT_TRUE(neLockRecord(gDatabase.users[size_t(bobIndex)].Id, changeable));
    showCurrent(changeable);
    EXPECT_EQ(accessText(), txGetText(92, 3) + QStringLiteral(" Bob"));
    EXPECT_EQ(accessColor(), ui::rgb(255, 0, 0));
    EXPECT_EQ(state(nameField), "locked");
    // The lock and the shared mode are both undone, so the next state shown has a single cause.
    neUnlockRecord(changeable);
    gNetMode = 0;

    gDatabase.changingRecs = QString::number(changeable);
    showCurrent(changeable);
    EXPECT_EQ(accessText(), txGetText(92, 2));
    EXPECT_EQ(accessColor(), ui::rgb(0, 0, 255));
    gDatabase.changingRecs.clear();

    int16_t position = -2;
    qePutData(gDatabase.curRecord, fieldEditingUser, QStringLiteral("2"), position);
    // The value was put only into the loaded record. Going through showCurrent would load the
    // record again, so the label is refreshed directly.
    frShowRecordAccess(gDatabase.curRecord, form);
    EXPECT_EQ(accessText(), txGetText(92, 5));
}

TEST_F(EditStates, OnlyTheScriptInputRecordOfTheLowIdsShowsItsAccess)
{
    // This text shows whether the label was written at all: record 1 leaves it, and record -88
    // replaces it.
    form->RecInfoLab->setCaption(QStringLiteral("untouched"));
    gDatabase.curRecord = RecordData {};
    gDatabase.curRecord.Id = 1;
    frShowRecordAccess(gDatabase.curRecord, form);
    EXPECT_EQ(accessText(), QStringLiteral("untouched"));
    gDatabase.curRecord.Id = -88;
    frShowRecordAccess(gDatabase.curRecord, form);
    EXPECT_EQ(accessText(), txGetText(92, 1));

    // Asked by id, the script input record is found as such, and the user may change it.
    gDatabase.curRecord = RecordData {};
    gScriptInputRecord.Id = scriptInputRecordId;
    // The kept level is cleared, so the one read below must come from this call.
    formWindowState(form).FormTabSetEditParSS.clear();
    frShowRecordAccess(scriptInputRecordId, form);
    EXPECT_EQ(ParGet(formWindowState(form).FormTabSetEditParSS, QStringLiteral("al")), QStringLiteral("2"));
}

TEST_F(EditStates, TheEditStatesAreSetAgainOnlyWhenTheLevelChanges)
{
    const int32_t id = recordAtLevel(1);
    showAs(annIndex, id);
    auto& name = as<ui::TextBox>(nameField);
    // If the states were applied again at level 1 the text would be locked, so finding it unlocked
    // shows they were left alone.
    name.setLocked(false); // as if something else had changed it
    frShowRecordAccess(record, form);
    EXPECT_FALSE(name.Locked()) << "the same level: states left as they are";

    int16_t position = -2;
    qePutData(record, staffLevel, QStringLiteral("2"), position);
    // The opposite probe: level 2 allows editing, so only a fresh setting of the states can remove
    // this lock.
    name.setLocked(true);
    frShowRecordAccess(record, form);
    EXPECT_FALSE(name.Locked()) << "a new level sets them again";
    EXPECT_EQ(ParGet(formWindowState(form).FormTabSetEditParSS, QStringLiteral("al")), QStringLiteral("2"));
}

TEST_F(EditStates, ARecordWindowClosesOnARecordTheUserMayNotRead)
{
    const int32_t id = recordAtLevel(0);
    loginAs(annIndex);
    QWidget window;
    // The window has to be visible first, or finding it hidden at the end would prove nothing.
    window.show();
    formWindowState(&window).FormFormI = toolIndex;
    // Loading succeeds even at level 0; it is showing the access that closes the window.
    ASSERT_TRUE(neLoadQeRec(id, record, false, true));
    frShowRecordAccess(record, &window);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
