// Relation grids on the main window: filling from the stored links, the lookup that follows the
// grid's row, opening linked records, and linking, unlinking, deleting and moving them with
// both sides of each link kept in step.
#include "RelationsFixture.h"

#include "base/LanguageTexts.h"
#include "dialogs/RecordEditor.h"
#include "forms/FormsState.h"
#include "forms/LinkedRecordChoice.h"
#include "forms/RelationGrids.h"
#include "platform/ui/Keys.h"
#include "store/Database.h"
#include "store/RecordLocks.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "tableview/CellEdit.h"
#include "tableview/TableStyleApply.h"
#include "tableview/TableViewState.h"

#include <QLineEdit>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Lets a grid event note its runs, and undoes the global state that opening and editing linked
// records leaves behind.
class RelationGrids : public korva::testing::RelationsFixture {
protected:
    void TearDown() override
    {
        // The editor hook can hold references to a test's local variables, and the edit state can
        // point at this test's grid. Both are cleared before the base class tears down, so that
        // nothing later reaches them.
        setRecordEditorWindow(nullptr);
        gTableViewState.gridEditRecord = RecordData{};
        gTableViewState.editGrid = nullptr;
        RelationsFixture::TearDown();
    }

    // The element's event n runs an action that notes the variable "key".
    void noteEvent(int16_t elementIndex, int n)
    {
        // Sets the action alone. Whether the event runs it is decided by the setting that setUse
        // writes, so tests call both.
        ParSet(element(kit, elementIndex).Params, QStringLiteral("onevent%1").arg(n), notingAction(notes, QStringLiteral("key")));
    }
    void setUse(int16_t elementIndex, int n, const char* value)
    {
        // The value picks what an event does. For event 4, "1" runs the element's own action, "2"
        // makes Delete delete the records and "-1" turns the keys off. For event 3, "2" opens the
        // record editor and "0" shows the record in the main window.
        ParSet(element(kit, elementIndex).Params, QStringLiteral("onevent_use%1").arg(n), QString::fromLatin1(value));
    }

    // One entry for each run of a noting action, holding the value that "key" had at that time.
    QStringList notes;
};

TEST_F(RelationGrids, ShowingTheRecordListsItsLinksAndTheLookupShowsTheFirstRow)
{
    // Rows stand in the order of the stored links, and the first of them becomes the current row,
    // which the lookup follows.
    EXPECT_EQ(rows(parts), (std::vector<int32_t>{bolt, nut}));
    EXPECT_TRUE(rows(spares).empty());
    EXPECT_EQ(tsGetCurrentRecordId(gridOf(parts)), bolt);
    EXPECT_EQ(lookupCaption(), QStringLiteral("Bolt"));
    // Columns are found by the field's id written as text, not by a fixed position.
    EXPECT_EQ(gridOf(parts).cellText(tsFindRecordRow(gridOf(parts), nut), gridOf(parts).columnNumber(QString::number(partNameId()))),
        QStringLiteral("Nut"));
    driver::screenshot(form->BackPic, QStringLiteral(KORVA_SCREENSHOT_DIR "/relation-grid.png"));
}

TEST_F(RelationGrids, AnEmptyGridLeavesTheLookupEmpty)
{
    // The links are taken off a copy and committed. The kit is then made current again, because
    // the fill reads the links from gDatabase.curRecord.
    RecordData record = gDatabase.curRecord;
    ASSERT_TRUE(neApplyRelLinks(false, record, 2, {bolt, nut}, 1, false));
    ASSERT_TRUE(neCommitRecord(record, false, false));
    frSetRecord(kitId, false, false, false);
    elsFillRelationGrid(form, gDatabase.curRecord, kit, controlOf(parts), parts);
    EXPECT_TRUE(rows(parts).empty());
    EXPECT_EQ(lookupCaption(), QString());
}

TEST_F(RelationGrids, FillingRunsNoRowEventButTheUsersRowChangeDoesAndMovesTheLookup)
{
    noteEvent(parts, 1);
    setUse(parts, 1, "1");
    // Filling sets a current row as well, but this must not count as the user's choice. The lookup
    // is brought up to date all the same.
    elsFillRelationGrid(form, gDatabase.curRecord, kit, controlOf(parts), parts);
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(lookupCaption(), QStringLiteral("Bolt"));

    grid::Grid& g = gridOf(parts);
    g.setFocus();
    driver::press(&g, Qt::Key_Down);
    driver::runEvents();
    EXPECT_EQ(tsGetCurrentRecordId(g), nut);
    EXPECT_EQ(lookupCaption(), QStringLiteral("Nut"));
    // One run, and an empty text in it: a change of row gives the variable "key" no value.
    EXPECT_EQ(notes, QStringList{QString()});
}

TEST_F(RelationGrids, InsertLinksChosenRecordsOnBothSidesAndDeleteUnlinksTheSelected)
{
    grid::Grid& g = gridOf(parts);
    // Prepares the choice that the record picker will return when Insert asks for it.
    answerPicker({washer});
    elsGridKeyDown(form, gDatabase.curRecord, controlOf(parts), ui::vk::Insert, 0);
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, nut, washer}));
    EXPECT_EQ(partLinks(washer, 1), std::vector<int32_t>{kitId}) << "the reverse link";
    EXPECT_EQ(rows(parts).size(), 3u) << "the grid follows the stored links";

    // Without a setting for event 4, Delete removes the link and leaves the linked record in
    // place.
    select(parts, {nut});
    driver::pressVk(&g, ui::vk::Delete);
    driver::runEvents();
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, washer}));
    EXPECT_TRUE(partLinks(nut, 1).empty());
    EXPECT_EQ(rows(parts), (std::vector<int32_t>{bolt, washer}));
    EXPECT_TRUE(neRecordVisible(nut)) << "unlinking keeps the record";
}

TEST_F(RelationGrids, LinkingAnAlreadyLinkedRecordChangesNothingAndOneWayLinksLeaveTheOtherSide)
{
    // Choosing a linked record again must not add it a second time.
    answerPicker({bolt});
    elsChooseLinkedRecords(controlOf(parts), form, gDatabase.curRecord, false);
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, nut}));

    // With rel_oneway the kit gets its link as before, but nothing is written to the washer.
    ParSet(element(kit, parts).Params, QStringLiteral("rel_oneway"), QStringLiteral("1"));
    answerPicker({washer});
    elsChooseLinkedRecords(controlOf(parts), form, gDatabase.curRecord, false);
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, nut, washer}));
    EXPECT_TRUE(partLinks(washer, 1).empty());
}

TEST_F(RelationGrids, DeletingSelectedRecordsRemovesThemFromTheirOwnFoldersAndTheirRows)
{
    // This local name hides the fixture's grid index of the same name: within this test, spares is
    // a folder id.
    const int32_t spares = addFolder(mainFolderId, QStringLiteral("Spare parts"));
    const int32_t pin = addListedRecordOfForm(spares, formAt(part).Id, {{partNameId(), QStringLiteral("Pin")}});
    // Nut and pin lie in different folders, so the selection below spans two of them and each
    // record's own folder has to be looked up.
    ASSERT_TRUE(neApplyRelLinks(true, gDatabase.curRecord, 1, {pin}, 1, false));
    ASSERT_EQ(rows(parts).size(), 3u);

    // Turns Delete from unlinking into deleting the linked records themselves.
    ParSet(element(kit, parts).Params, QStringLiteral("onevent_use4"), QStringLiteral("2"));
    select(parts, {nut, pin});
    elsGridKeyDown(form, gDatabase.curRecord, controlOf(parts), ui::vk::Delete, 0);
    EXPECT_FALSE(neRecordVisible(nut));
    EXPECT_FALSE(neRecordVisible(pin)) << "deleted from its own folder, not the first record's";
    EXPECT_EQ(rows(parts), std::vector<int32_t>{bolt});
    EXPECT_TRUE(neRecordVisible(bolt));
}

TEST_F(RelationGrids, MovingLinksTakesThemToTheOtherLinkSetOnBothSides)
{
    // A move is an unlink from set 1 followed by a link in set 2, each done for the kit and for
    // the bolt. Both grids are then filled again.
    select(parts, {bolt});
    elsMoveSelectedLinks(controlOf(parts), form, gDatabase.curRecord, gridId(spares));
    EXPECT_EQ(kitLinks(1), std::vector<int32_t>{nut});
    EXPECT_EQ(kitLinks(2), std::vector<int32_t>{bolt});
    EXPECT_TRUE(partLinks(bolt, 1).empty());
    EXPECT_EQ(partLinks(bolt, 2), std::vector<int32_t>{kitId});
    EXPECT_EQ(rows(parts), std::vector<int32_t>{nut});
    EXPECT_EQ(rows(spares), std::vector<int32_t>{bolt});

    // Within one link set there is nowhere to move to.
    ParSet(element(kit, spares).Params, QStringLiteral("link_id"), QStringLiteral("1"));
    // Both grids now use link set 1. The move ends with a message, and the nut keeps its link
    // instead of losing it to an unlink with no new place.
    select(parts, {nut});
    elsMoveSelectedLinks(controlOf(parts), form, gDatabase.curRecord, gridId(spares));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1457, 0)});
    EXPECT_EQ(kitLinks(1), std::vector<int32_t>{nut});
}

TEST_F(RelationGrids, ARefusedUnlinkMovesNothing)
{
    // Another user holds bolt, so its side of the link cannot change and the unlink is refused;
    // the one-way target would take the link without asking for bolt.
    ParSet(element(kit, spares).Params, QStringLiteral("rel_oneway"), QStringLiteral("1"));
    // The lock is taken under another user's number, so this session cannot write to bolt.
    ASSERT_TRUE(neLockRecord(4711, bolt));
    select(parts, {bolt});
    elsMoveSelectedLinks(controlOf(parts), form, gDatabase.curRecord, gridId(spares));
    EXPECT_EQ(takeMessages().size(), 1);
    // The unlink has to come first and its refusal has to end the move. Linking first would leave
    // bolt in both sets.
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, nut}));
    EXPECT_TRUE(kitLinks(2).empty()) << "not copied to the other link set";
    // Gives the record free again, so that the lock does not outlast the test.
    neUnlockRecord(bolt);
}

TEST_F(RelationGrids, ANewLinkedRecordIsMadeInItsFolderAndLinked)
{
    elsAddNewLinkedRecord(controlOf(parts), form, gDatabase.curRecord, false);
    const std::vector<int32_t> links = kitLinks(1);
    ASSERT_EQ(links.size(), 3u);
    // New links are added at the end, so the last id is that of the record just made.
    const int32_t made = links.back();
    RecordData record;
    ASSERT_TRUE(neLoadQeRec(made, record, true, true));
    EXPECT_EQ(record.FolderId, partsFolder);
    EXPECT_EQ(partLinks(made, 1), std::vector<int32_t>{kitId});

    // The main folder is never the folder of new linked records.
    ParSet(element(kit, parts).Params, QStringLiteral("rel_root"), QString::number(mainFolderId));
    // The refusal comes with a message, and the link count stays at 3, so no further record was
    // linked.
    elsAddNewLinkedRecord(controlOf(parts), form, gDatabase.curRecord, false);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1456, 0)});
    EXPECT_EQ(kitLinks(1).size(), 3u);
}

TEST_F(RelationGrids, ADoubleClickOnARowShowsOrOpensTheLinkedRecordsByTheSetting)
{
    grid::Grid& g = gridOf(parts);
    select(parts, {nut});
    const QRect cell = g.cellArea(tsFindRecordRow(g, nut), g.columnNumber(QString::number(partNameId())));
    ASSERT_FALSE(cell.isNull());
    // The double-click handler is given no position. It reads the last mouse point from this
    // state, so the point is set to the middle of the nut's cell.
    gFormsState.relationGridMouse = {double(cell.center().x()), double(cell.center().y())};

    std::vector<int32_t> shown;
    int32_t shownFirst = 0;
    // Stands in for the editor window and notes what it is asked to show. The first count entries
    // of ids are the ones to use.
    setRecordEditorWindow([&](const std::vector<int32_t>& ids, int32_t count, int32_t defaultId) {
        shown.assign(ids.begin(), ids.begin() + count);
        shownFirst = defaultId;
    });
    setUse(parts, 3, "2");
    elsGridDblClick(form, gDatabase.curRecord, controlOf(parts));
    // The editor gets the grid's whole list in row order, and the clicked record as the one to
    // start on, so the user can page through the rest.
    EXPECT_EQ(shown, (std::vector<int32_t>{bolt, nut}));
    EXPECT_EQ(shownFirst, nut);

    setUse(parts, 3, "0");
    // Enter, key code 13, follows the same setting as the double click; with "0" the main window
    // moves to the linked record.
    elsGridKeyPress(form, gDatabase.curRecord, controlOf(parts), 13);
    EXPECT_EQ(gDatabase.curRecord.Id, nut) << "the main window shows the linked record";
}

TEST_F(RelationGrids, InsertWithItsOwnActionRunsItWithTheKey)
{
    noteEvent(parts, 4);
    setUse(parts, 4, "1");
    // The element's action replaces the built-in one. No picker answer is prepared, and the links
    // checked at the end are still bolt and nut.
    elsGridKeyDown(form, gDatabase.curRecord, controlOf(parts), ui::vk::Insert, 0);
    elsGridKeyDown(form, gDatabase.curRecord, controlOf(parts), ui::vk::Delete, 0);
    EXPECT_EQ(notes, (QStringList{QStringLiteral("ins"), QStringLiteral("del")}));

    // With "-1" the key does nothing: no further note is taken and nothing is linked.
    setUse(parts, 4, "-1");
    elsGridKeyDown(form, gDatabase.curRecord, controlOf(parts), ui::vk::Insert, 0);
    EXPECT_EQ(notes.size(), 2);
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, nut}));
}

TEST_F(RelationGrids, AUserWhoMayNotEditTheElementChangesNoLinks)
{
    // Withdraws the right to edit this element. Unlinking and moving then end without a message,
    // so a caller cannot count on one to learn of the refusal.
    ParSet(element(kit, parts).Params, QStringLiteral("edit_i"), QStringLiteral("1"));
    select(parts, {nut});
    elsUnlinkSelectedRecords(controlOf(parts), form, gDatabase.curRecord, false);
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, nut}));
    elsMoveSelectedLinks(controlOf(parts), form, gDatabase.curRecord, gridId(spares));
    EXPECT_EQ(kitLinks(1), (std::vector<int32_t>{bolt, nut}));
    EXPECT_TRUE(takeMessages().isEmpty());

    // The last argument skips the check of the editing right, and the nut is unlinked.
    elsUnlinkSelectedRecords(controlOf(parts), form, gDatabase.curRecord, true);
    EXPECT_EQ(kitLinks(1), std::vector<int32_t>{bolt}) << "forced by a script";
}

// A value typed into a cell of a relation grid whose style allows editing is stored
// in the linked record when the grid is left.
TEST_F(RelationGrids, AValueTypedIntoACellIsStoredWhenTheGridIsLeft)
{
    ParSet(element(kit, parts).Params, QStringLiteral("ts_edit_allow"), QStringLiteral("1"));
    grid::Grid& g = gridOf(parts);
    // The changed parameter has no effect until the style is applied to the grid. The record is
    // then shown again, so that the rows are there under the new style.
    tsSet(form, g, element(kit, parts).Params);
    frSetRoot(kitsFolder, kitId, false);
    driver::runEvents();
    ASSERT_TRUE(g.editingAllowed());

    // Keyboard focus, and the loss of it that triggers the save below, needs an active window.
    form->activateWindow();
    g.setFocus();
    g.setCurrentCell(tsFindRecordRow(g, bolt), g.columnNumber(QString::number(partNameId())));
    driver::press(&g, Qt::Key_F2);
    ASSERT_TRUE(g.editMode());
    auto* editor = g.findChild<QLineEdit*>(QStringLiteral("GridTextEditor"));
    ASSERT_NE(editor, nullptr);
    // Selects the old text so that typing replaces "Bolt" and does not add to it.
    editor->selectAll();
    driver::type(editor, QStringLiteral("Hex bolt"));
    driver::press(editor, Qt::Key_Return);
    // Return ends the editing of the cell but not of the record. The change waits in
    // gridEditRecord, whose Id says which record is pending.
    EXPECT_EQ(gTableViewState.gridEditRecord.Id, bolt);

    // Leaving the grid saves the record.
    frGetElementObj(form, kitName)->setFocus();
    driver::runEvents();
    // An Id of 0 or less means that no edited record is waiting to be saved.
    EXPECT_LE(gTableViewState.gridEditRecord.Id, 0);
    RecordData stored;
    // Loads the record anew, so the check sees what was stored and not the copy that was being
    // edited.
    ASSERT_TRUE(neLoadQeRec(bolt, stored, true, true));
    EXPECT_EQ(qeGetData(stored, partNameId()), QStringLiteral("Hex bolt"));
}

} // namespace
