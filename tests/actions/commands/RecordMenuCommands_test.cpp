// The Record menu's delete, clone and restore items run on the main window's grid, and the
// records a record command works on.
#include "RecordCommandsFixture.h"

#include "actions/RecordDelete.h"
#include "base/LanguageTexts.h"
#include "mainwindow/CommandRecords.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Menu.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordMoves.h"
#include "support/DialogAnswers.h"
#include "tableview/GridRows.h"
#include "tableview/RecordRows.h"
#include "tableview/SelectedRecords.h"
#include "tableview/TableViewState.h"

#include <QAction>

using namespace korva;
using namespace korva::testing;

namespace {

// The tests set up what the window shows, trigger a menu item and then compare the folders as
// stored in the file. The grid is checked separately where its rows matter, since a record can
// leave the file and its row still be there.
class RecordMenuCommands : public RecordCommandsFixture {
protected:
    void TearDown() override
    {
        // The tag "onlyone" narrows a delete to the shown record. It is cleared while the window
        // is still at hand, so that no later use of the menu inherits it.
        form->mnuRecord->setTag(QString());
        RecordCommandsFixture::TearDown();
    }

    // The folder is shown with the ids as the main grid's rows, the selected ones selected.
    void showRows(int32_t folderId, const std::vector<int32_t>& ids, const std::vector<int32_t>& selected)
    {
        // The folder comes first, so that the rows and selection set afterwards are the ones that
        // remain. The active grid is then set to the main grid, for the commands to read their
        // selection there.
        show(folderId);
        showRecordRows(*form->MainGrid, ids, selected);
        gTableViewState.activeGrid = form->MainGrid;
    }
    // Triggering the action goes the same way as a click on the menu item. The tests use item 0 to
    // delete, 1 to clone and 7 to restore.
    void choose(int16_t item) { form->mnuRecOp(item)->action()->trigger(); }
    // Needed before a test that answers a question, as the question has to appear for the answer
    // to be used.
    static void showMessages() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); }
    static void moveTo(int32_t target, std::vector<int32_t> ids)
    {
        ASSERT_TRUE(qeMoveRecords(ids.data(), int32_t(ids.size()), target, gCurUser, -1));
    }
};

TEST_F(RecordMenuCommands, DeleteOutsideTheRecycleBinMovesTheSelectionThereWithoutAsking)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    const int32_t a3 = listed(folderA, "a3");
    // The selection has a gap, so a2 must stay behind while its neighbours go.
    showRows(folderA, {a1, a2, a3}, {a1, a3});
    choose(0);
    EXPECT_EQ(listedIds(folderA), std::vector<int32_t>({a2}));
    EXPECT_EQ(listedIds(gDatabase.head.RecycleBinId), std::vector<int32_t>({a1, a3}));
    EXPECT_EQ(takeMessages(), QStringList());
}

TEST_F(RecordMenuCommands, DeleteOfTheShownRecordAloneLeavesTheSelectionAlone)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    showRows(folderA, {a1, a2}, {a1, a2});
    // Both rows are selected and a2 is the current record. With the tag set, the delete must take
    // a2 alone and leave a1, although it is selected too.
    gDatabase.curRecord = stored(a2);
    form->mnuRecord->setTag(QStringLiteral("onlyone"));
    choose(0);
    EXPECT_EQ(listedIds(folderA), std::vector<int32_t>({a1}));
    EXPECT_EQ(listedIds(gDatabase.head.RecycleBinId), std::vector<int32_t>({a2}));
}

TEST_F(RecordMenuCommands, DeleteInTheRecycleBinAsksAndThenDeletesForGood)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    const int32_t a3 = listed(folderA, "a3");
    moveTo(gDatabase.head.RecycleBinId, {a1, a2, a3});
    showRows(gDatabase.head.RecycleBinId, {a1, a2, a3}, {a1, a3});
    showMessages();
    QString asked;
    // No is answered first, and must change nothing. The second delete then works on the same rows
    // and selection without setting them up again.
    answerMessage(&asked, QMessageBox::No);
    choose(0);
    EXPECT_EQ(asked, txGetText(520, 1));
    EXPECT_EQ(listedIds(gDatabase.head.RecycleBinId), std::vector<int32_t>({a1, a2, a3}));

    answerMessage(&asked, QMessageBox::Yes);
    choose(0);
    EXPECT_EQ(listedIds(gDatabase.head.RecycleBinId), std::vector<int32_t>({a2}));
    EXPECT_EQ(elementKind(a1), 0);
    EXPECT_EQ(elementKind(a3), 0);
    // The rows of the deleted records must leave the grid as well, not just the folder's list.
    EXPECT_EQ(mainGridRecordIds(), std::vector<int32_t>({a2}));
}

TEST_F(RecordMenuCommands, CloneCopiesTheMainGridsSelectionIntoTheShownFolder)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    showRows(folderA, {a1, a2}, {a2});
    choose(1);
    EXPECT_EQ(titles(folderA), QStringList({"a1", "a2", "a2"}));
    // With no rows there is no selection, so the second clone must leave the three records of the
    // first one.
    showRows(folderA, {}, {});
    choose(1);
    EXPECT_EQ(listedIds(folderA).size(), size_t(3)) << "nothing selected, nothing cloned";
}

TEST_F(RecordMenuCommands, RestorePutsRunsBackIntoTheFoldersTheyCameFrom)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    const int32_t b1 = listed(folderB, "b1");
    const int32_t a3 = listed(folderA, "a3");
    // Each record is moved by a call of its own, so the bin lists them as a1, a2, b1, a3 and each
    // remembers its own folder. Restoring then meets three runs: A, B and A again.
    for (int32_t id : {a1, a2, b1, a3})
        moveTo(gDatabase.head.RecycleBinId, { id });
    // This record names a previous folder that does not exist, so it must stay in the bin without
    // stopping the others.
    const int32_t orphan = addListedRecordOfForm(
        gDatabase.head.RecycleBinId, recordForm, { { fieldPreviousFolder, QStringLiteral("9999") } });
    showRows(gDatabase.head.RecycleBinId, { a1, a2, b1, a3, orphan }, { a1, a2, b1, a3, orphan });
    choose(7);
    EXPECT_EQ(listedIds(folderA), std::vector<int32_t>({a1, a2, a3}));
    EXPECT_EQ(listedIds(folderB), std::vector<int32_t>({b1}));
    EXPECT_EQ(listedIds(gDatabase.head.RecycleBinId), std::vector<int32_t>({orphan})) << "its folder is gone";
}

TEST_F(RecordMenuCommands, CommandRecordsAreRefusedForMixedFormsOrTooLowALevel)
{
    // The count is raised and the new last slot is filled with a copy of the first form under
    // another id. With one form to begin with, this is slot 1 and the count becomes 2.
    FormDef& second = formAt(gDatabase.head.FormCount++);
    second = formAt(0);
    second.Id = recordForm + 100;
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    const int32_t other = addListedRecordOfForm(folderA, second.Id, {});
    const int32_t readOnly = addListedRecordOfForm(folderA, recordForm, {{-201, QStringLiteral("1")}, {-100002, QStringLiteral("1")}});
    struct Case {
        const char* name;
        std::vector<int32_t> selected;
        int32_t count;
        bool formMessage;
    };
    loginAs(standardUser);
    for (const Case& c : std::vector<Case>{
             {"one form", {a1, a2}, 2, false},
             {"two forms", {a1, other, a2}, 0, true},
             {"a record the user may only read", {a1, readOnly}, 0, false},
         }) {
        showRows(folderA, {a1, a2, other, readOnly}, c.selected);
        // Starting from -1 shows that the call itself wrote the 0 of a refusal.
        int32_t count = -1;
        std::vector<int32_t> ids;
        pvGetCommandRecords(false, count, ids);
        EXPECT_EQ(count, c.count) << c.name;
        // Mixed forms are explained by this message. A level that is too low also gives no
        // records, but not this text.
        EXPECT_EQ(takeMessages().join(QString()).contains(txGetText(1801, 0)), c.formMessage) << c.name;
    }
    gDatabase.curRecord = stored(a2);
    int32_t count = 0;
    std::vector<int32_t> ids;
    // With true the shown record is taken and the grid is ignored: its selection is still a1 and
    // the read-only record from the last case, yet the result is a2.
    pvGetCommandRecords(true, count, ids);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ids[0], a2);
    // Takes the extra form out of the count again, as the database began with one.
    --gDatabase.head.FormCount;
}

TEST_F(RecordMenuCommands, FromThreeHundredDeletionsTheRowsAreHiddenInOnePass)
{
    struct Case {
        int count;
        bool currentDeleted;
    };
    // The cases lie on both sides of the limit. At 299 rows are removed singly; at 300 the outcome
    // also depends on whether the current record is among the deleted.
    for (const Case c : {Case{299, true}, Case{300, true}, Case{300, false}}) {
        SCOPED_TRACE(::testing::Message() << c.count << (c.currentDeleted ? " with" : " without") << " the current record");
        std::vector<int32_t> ids;
        for (int i = 0; i < c.count; ++i)
            ids.push_back(listed(gDatabase.head.RecycleBinId, "r"));
        const int32_t kept = listed(gDatabase.head.RecycleBinId, "kept");
        std::vector<int32_t> rows = ids;
        rows.push_back(kept);
        showRows(gDatabase.head.RecycleBinId, rows, ids);
        // Set after the rows are shown, so that showing the folder cannot replace the chosen
        // current record.
        gDatabase.curRecord = stored(c.currentDeleted ? ids.front() : kept);
        FolderInfo folder = gDatabase.curFolder;
        ASSERT_TRUE(pvDeleteRecords(gDatabase.curRecord, form, folder, c.count, ids, false, false, false));
        EXPECT_EQ(listedIds(gDatabase.head.RecycleBinId), std::vector<int32_t>({kept}));
        EXPECT_EQ(elementKind(ids.back()), 0);
        if (c.count < 300) {
            EXPECT_EQ(mainGridRecordIds(), std::vector<int32_t>({kept})) << "rows removed one by one";
            EXPECT_EQ(gDatabase.curRecord.Id, kept) << "the nearest record is chosen";
        } else if (c.currentDeleted) {
            EXPECT_TRUE(gCurFolderNoRecords) << "the folder is shown anew, with no record";
        } else {
            const grid::Grid& grid = *form->MainGrid;
            // On this path the rows are hidden, not removed, so they can still be found by record
            // id and are asked whether they are hidden.
            for (int32_t id : {ids.front(), ids.back()})
                EXPECT_TRUE(grid.rowHidden(tsFindRecordRow(grid, id))) << "no deleted record stays in view";
            EXPECT_FALSE(grid.rowHidden(tsFindRecordRow(grid, kept)));
            EXPECT_EQ(gDatabase.curRecord.Id, kept);
        }
        // Empties the bin for the next pass, which expects its own kept record to be the only one
        // left there.
        moveTo(folderB, {kept});
    }
}

} // namespace
