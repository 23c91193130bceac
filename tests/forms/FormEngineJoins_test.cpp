// The form engine as a whole on the main window: showing a record builds and fills its form,
// parts switch, typing spreads to formula fields, rules and dependent combos, a refused record
// cannot be left, clicks on the canvas save, and a record the user may only read stays as it is.
#include "JoinsFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "base/CurrentUser.h"
#include "common/ControlEventsFlag.h"
#include "dialogs/DateChooserWindow.h"
#include "forms/FormPartSwitch.h"
#include "forms/FormWindowState.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/UsersGroups.h"

#include <QDialog>
#include <QScopedValueRollback>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Drives the main window as a user would and checks three places for each effect: the control on
// the form, the current record in memory and the database file. The tests start from the record
// the fixture has already shown, "Axe", and move on with frSetRecord or frSetPart. Typing reaches
// the record in memory at once, leaving the field or pressing Enter spreads it to dependent
// elements, and a save writes it to the file. stored() reads the file and so tells a saved edit
// from one that is only held in memory.
class FormEngineJoins : public korva::testing::JoinsFixture {
protected:
    // The value the database file holds.
    static QString stored(int32_t recordId, int32_t fieldId)
    {
        RecordData record;
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value; after a failed load the test goes on with whatever the record holds.
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        return qeGetData(record, fieldId);
    }
    // An element without a box counts as not locked, so only a true answer also proves that the
    // box is there.
    bool locked(int16_t elementIndex) const { return box(elementIndex) && box(elementIndex)->Locked(); }
};

TEST_F(FormEngineJoins, ShowingARecordBuildsAndFillsTheFormAndAnotherRecordRefillsIt)
{
    EXPECT_EQ(gCurFormIndex, item);
    EXPECT_EQ(formWindowState(form).FormFormI, item);
    ASSERT_NE(box(name), nullptr);
    EXPECT_TRUE(box(name)->isVisible());
    EXPECT_EQ(box(name)->Text(), QStringLiteral("Axe"));
    EXPECT_EQ(box(twice)->Text(), QStringLiteral("4"));
    EXPECT_FALSE(control(partTwo)->isVisible()) << "the second part is not shown";
    driver::screenshot(form, shots() + QStringLiteral("/form-engine-record.png"));

    // Both records use the same form, so the formula field must be worked out anew: a count of 3
    // gives 6 where 4 stood before.
    ASSERT_TRUE(frSetRecord(second, false, false, false));
    EXPECT_EQ(gDatabase.curRecord.Id, second);
    EXPECT_EQ(box(name)->Text(), QStringLiteral("Saw"));
    EXPECT_EQ(box(count)->Text(), QStringLiteral("3"));
    EXPECT_EQ(box(twice)->Text(), QStringLiteral("6"));
}

TEST_F(FormEngineJoins, APartShowsItsElementsFillsThemOnceAppliesEditStatesAndRunsItsScript)
{
    QStringList runs;
    // The command's code has to match in three places: this catalogue entry, the registered
    // handler and the action line stored in the form's parameters.
    std::vector<ActionCommandDef> entries(1);
    entries[0].Code = QStringLiteral("t_note");
    setActionCommands(std::move(entries));
    registerAction(QStringLiteral("t_note"), [&runs](ActionContext& c) {
        runs << QString::number(c.Record.Id);
        return QStringLiteral("0");
    });
    ActionLine note;
    note.Code = QStringLiteral("t_note");
    ParSet(formAt(item).Params, QStringLiteral("sheet_script1"), pvBuildActionLine(note));

    // Parts count from 0, so 1 is the second part, the one whose controls were hidden until now.
    frSetPart(form, gDatabase.curRecord, 1, false);
    EXPECT_EQ(formWindowState(form).FormFormPart, 1);
    EXPECT_TRUE(control(partTwo)->isVisible());
    EXPECT_FALSE(box(name)->isVisible());
    EXPECT_EQ(box(partTwo)->Text(), QStringLiteral("more"));
    EXPECT_TRUE(locked(partTwo)) << "its edit rule says never";
    EXPECT_EQ(runs, QStringList{QString::number(first)});

    // Back and forth: the values of a part are shown once for the record.
    auto* notes = dynamic_cast<ui::TextBox*>(control(partTwoNotes));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->Text(), QStringLiteral("notes"));
    {
        // With control events ignored, the new text is not handled as typing. It serves as a
        // marker: were the part filled again on return, "notes" would replace it. The flag gets
        // its old value back at the end of the block.
        const QScopedValueRollback quiet(gIgnoreControlEvents, true);
        notes->setText(QStringLiteral("scribbled"));
    }
    frSetPart(form, gDatabase.curRecord, 0, false);
    EXPECT_TRUE(box(name)->isVisible());
    EXPECT_FALSE(control(partTwo)->isVisible());
    frSetPart(form, gDatabase.curRecord, 1, false);
    EXPECT_EQ(notes->Text(), QStringLiteral("scribbled"));
    // Three switches were made, to parts 1, 0 and 1, and only the two to part 1 add a run.
    EXPECT_EQ(runs.size(), 2) << "the first part has no script";
}

TEST_F(FormEngineJoins, TypingStoresAtOnceAndLeavingSpreadsToFormulasAndRules)
{
    // Shown for "Saw" only: the note; editable for "Saw" only: the code.
    EXPECT_FALSE(control(note)->isVisible());
    EXPECT_TRUE(locked(code));

    typeInto(count, QStringLiteral("21"));
    EXPECT_EQ(value(id(count)), QStringLiteral("21")) << "stored as typed";
    // The tag "1" marks an edit that has not spread yet; leaving the field spreads it and empties
    // the tag.
    EXPECT_EQ(box(count)->Tag(), QStringLiteral("1"));
    EXPECT_EQ(box(twice)->Text(), QStringLiteral("4")) << "nothing spread yet";
    leaveFor(name);
    EXPECT_EQ(box(count)->Tag(), QString());
    // The formula doubles the count: 21 gives 42.
    EXPECT_EQ(box(twice)->Text(), QStringLiteral("42"));

    const struct {
        const char* typed;
        bool noteShown;
        bool codeLocked;
    } cases[] = {{"Saw", true, false}, {"Axe", false, true}};
    // The order matters: "Saw" turns both rules over from their state for "Axe", and "Axe" then
    // has to turn them back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(name, QString::fromUtf8(c.typed));
        leaveFor(count);
        EXPECT_EQ(value(id(name)), QString::fromUtf8(c.typed));
        EXPECT_EQ(control(note)->isVisible(), c.noteShown);
        EXPECT_EQ(locked(code), c.codeLocked);
    }
}

TEST_F(FormEngineJoins, ADoubleClickAndEnterOpenTheValueEditorAndCommitWhileTheFieldKeepsTheFocus)
{
    int pickers = 0;
    // The answer is set up before the double click, because the modal dialog runs inside that
    // click. The counter proves that the dialog did open, as the checks in the callback would
    // otherwise be skipped unnoticed.
    driver::answerNextModal([&pickers](QWidget* dialog) {
        ++pickers;
        auto* calendar = qobject_cast<DateChooserWindow*>(dialog);
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 5)) << "opens on the field's date";
        calendar->setSelectedDate(QDate(2025, 1, 2));
        calendar->accept();
    });
    driver::doubleClick(box(bought));
    EXPECT_EQ(pickers, 1);
    // The record keeps the date as year-month-day, while the box shows it month first, so 2
    // January reads 1/2/2025.
    EXPECT_EQ(value(id(bought)), QStringLiteral("2025-01-02"));
    EXPECT_EQ(box(bought)->Text(), QStringLiteral("1/2/2025"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());


    typeInto(count, QStringLiteral("5"));
    driver::doubleClick(box(count));
    // An empty tag without a call to leaveFor shows that the double click itself committed the 5.
    EXPECT_EQ(box(count)->Tag(), QString());
    EXPECT_EQ(box(twice)->Text(), QStringLiteral("10"));

    typeInto(count, QStringLiteral("7"));
    driver::press(box(count), Qt::Key_Return);
    EXPECT_EQ(box(twice)->Text(), QStringLiteral("14"));
    EXPECT_EQ(box(count)->Text(), QStringLiteral("7"));
}

TEST_F(FormEngineJoins, ARecordRefusedByAMandatoryFieldCannotBeLeftAndKeepsItsEditsOnScreen)
{
    typeInto(name, QStringLiteral("Big axe"));
    typeInto(count, QString());
    // An empty text has no characters to type, so the Delete key does the emptying.
    driver::press(box(count), Qt::Key_Delete);
    leaveFor(name);
    // Checked first, since the refusal below depends on the mandatory field being empty in the
    // record.
    ASSERT_EQ(value(id(count)), QString());

    EXPECT_FALSE(frSetRecord(second, false, false, false));
    EXPECT_EQ(takeMessages(),
        QStringList{QStringLiteral("The record cannot be saved: The field \"Count\" must have a value.")});
    EXPECT_EQ(gDatabase.curRecord.Id, first);
    QWidget* focused = form->focusWidget();
    // The focus may sit on a widget inside the box, so a descendant counts as well.
    EXPECT_TRUE(focused && (focused == box(count) || box(count)->isAncestorOf(focused)));
    EXPECT_EQ(box(name)->Text(), QStringLiteral("Big axe"));
    EXPECT_EQ(box(count)->Text(), QString());
    // The refusal holds back the whole record: the new name, though valid, has not reached the
    // file either.
    EXPECT_EQ(stored(first, id(name)), QStringLiteral("Axe"));

    // Filling the one missing value is enough; the next move then saves both edits together.
    typeInto(count, QStringLiteral("9"));
    ASSERT_TRUE(frSetRecord(second, false, false, false));
    EXPECT_EQ(stored(first, id(name)), QStringLiteral("Big axe"));
    EXPECT_EQ(stored(first, id(count)), QStringLiteral("9"));
}

TEST_F(FormEngineJoins, ALeftClickOnALabelOrOnTheBareCanvasSavesTheRecord)
{
    const struct {
        const char* where;
        const char* typed;
    } cases[] = {{"label", "Hatchet"}, {"canvas", "Adze"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        typeInto(name, QString::fromUtf8(c.typed));
        if (QLatin1String(c.where) == QLatin1String("label"))
            driver::click(control(label), QPoint(4, 4));
        else
            driver::click(form->MainPic, QPoint(form->MainPic->width() - 10, form->MainPic->height() - 10));
        // Each round types a different name, so the file cannot pass on the value left by the
        // round before.
        EXPECT_EQ(stored(first, id(name)), QString::fromUtf8(c.typed));
        EXPECT_FALSE(qeRecChanged(gDatabase.curRecord));
    }
}

TEST_F(FormEngineJoins, AComboFollowsTheComboItsListIsBasedOn)
{
    auto* subCombo = dynamic_cast<ui::ComboBox*>(control(sub));
    auto* kindCombo = dynamic_cast<ui::ComboBox*>(control(kind));
    ASSERT_TRUE(subCombo && kindCombo);
    EXPECT_EQ(subCombo->Text(), QStringLiteral("B"));

    // Its value not in the list of the other kind, the dependent combo takes its first item.
    ParSet(element(item, sub).Params, QStringLiteral("liststr_Part"), QStringLiteral("A\r\nC"));
    form->activateWindow();
    driver::choose(kindCombo, QStringLiteral("Part"));
    EXPECT_EQ(value(id(kind)), QStringLiteral("Part"));
    EXPECT_EQ(subCombo->Text(), QStringLiteral("A"));
    // The replacement goes into the record as well as onto the screen, so "B" does not linger
    // there as a value the new list lacks.
    EXPECT_EQ(value(id(sub)), QStringLiteral("A"));
}

TEST_F(FormEngineJoins, ARecordTheUserMayOnlyReadHasLockedFieldsAndTypingStoresNothing)
{
    gDatabase.groups.push_back(GroupDef{9, QStringLiteral("Readers"), 1, {}, {}});
    // The count is held apart from the vector and has to be brought in step after the push.
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    korva::testing::addUser(9, QStringLiteral("Reader"), 9);
    // The added user is the last one, hence the index one below the count.
    korva::testing::loginAs(gUserCount - 1);
    // The record is shown after the login, so the locks checked below are those worked out for the
    // reader.
    ASSERT_TRUE(frSetRecord(second, false, false, false));
    for (int16_t field : {name, count}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(locked(field));
    }
    typeInto(name, QStringLiteral("Hammer"));
    leaveFor(count);
    // Both the record and the box must still hold the old name: a box that showed "Hammer" would
    // suggest an edit that was never stored.
    EXPECT_EQ(value(id(name)), QStringLiteral("Saw"));
    EXPECT_EQ(box(name)->Text(), QStringLiteral("Saw"));
    EXPECT_FALSE(qeRecChanged(gDatabase.curRecord));
}

} // namespace
