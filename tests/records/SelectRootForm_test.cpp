// The folder and record picker window: the tree, the record list and its settings, OK and
// Cancel, refusals that leave the results alone.
#include "support/PickerFixture.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"

#include "base/LanguageTexts.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/PickerState.h"
#include "records/RecordsState.h"
#include "records/SelectRootForm.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/RuleSets.h"
#include "store/TableStyleDefaults.h"
#include "tableview/GridSelection.h"

#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::params;

// The tree's node keys are the word root followed by the folder id, so folder 12 has the key
// "root12". Each lookup through Node in these tests rests on that spelling matching the keys the
// form gives its nodes.
QString folderKey(int32_t id) { return QStringLiteral("root") + QString::number(id); }

// The record ids of the rows that show, top to bottom.
std::vector<int32_t> shownIds(const grid::Grid& grid)
{
    std::vector<int32_t> ids;
    // Columns are looked up by key rather than by a fixed number: "-1" is the record id here, and
    // titleOf reads the title from "-2".
    const int idColumn = grid.columnNumber(QStringLiteral("-1"));
    // Display positions count the header rows first, so the record rows start at headerRowCount.
    // Going by position and turning each into a row number gives the order on screen, which the
    // tests on ordering need.
    for (int position = grid.headerRowCount(); position < grid.headerRowCount() + grid.rowCount(); ++position) {
        const int row = grid.rowAtPosition(position);
        if (row > 0 && !grid.rowHidden(row))
            ids.push_back(grid.cellValue(row, idColumn).toInt());
    }
    return ids;
}

// Goes by row number from 1 and does not skip hidden rows, unlike shownIds. It answers the text of
// the first row with the id, or an empty string when no row has it.
QString titleOf(const grid::Grid& grid, int32_t id)
{
    const int idColumn = grid.columnNumber(QStringLiteral("-1"));
    for (int row = 1; grid.rowExists(row); ++row)
        if (grid.cellValue(row, idColumn).toInt() == id)
            return grid.cellText(row, grid.columnNumber(QStringLiteral("-2")));
    return {};
}

// The fixture base supplies the folders and records the tests name, such as stock, tools and
// items. GoogleTest builds a new fixture object for each test, so the form member starts fresh in
// each one, though a test may call Init on it more than once.
class SelectRoot : public testing::PickerFixture {
protected:
    // A record picker on the Stock folder, shown (not modal) so that its rows load.
    void showRecordPicker(const QString& settings, bool multiSelect = false, int32_t formFilter = -1,
        int32_t defaultRecord = 0, const QString& recordList = {})
    {
        // The third argument of Init, true here, makes this a record picker; the folder tests pass
        // false. The -1 default of formFilter stands for no filter, and a defaultRecord of 0 means
        // no record is preset.
        form.setWidth(7620);
        form.Init(stock, defaultRecord, true, multiSelect, formFilter, true, settings, recordList);
        form.Show();
        driver::runEvents();
    }

    // Replaces the selection with the rows of the given ids. Rows are gathered in grid order, so
    // the first match in the grid becomes the current row whatever order the ids are passed in.
    // Ids without a row are passed over as long as at least one is found.
    void selectRows(std::initializer_list<int32_t> ids)
    {
        form.RecordList->clearSelection();
        const int idColumn = form.RecordList->columnNumber(QStringLiteral("-1"));
        std::vector<int> rows;
        for (int row = 1; form.RecordList->rowExists(row); ++row)
            for (const int32_t id : ids)
                if (form.RecordList->cellValue(row, idColumn).toInt() == id)
                    rows.push_back(row);
        // A failed ASSERT leaves this helper but not the test that called it; it also keeps
        // front() from being called on an empty vector.
        ASSERT_FALSE(rows.empty());
        // Both are set because OK reads different things: a single pick takes the current record,
        // while a multiple pick joins the selected ones.
        form.RecordList->setCurrentRow(rows.front());
        for (const int row : rows)
            form.RecordList->setRowSelected(row, true);
    }

    SelectRootForm form;
};

TEST_F(SelectRoot, FolderModeStartsAtTheMainFolderWithThePathToTheDefaultFilled)
{
    form.setWidth(5000);
    form.Init(tools, 0, false, false, -1, false, QString(), QString());
    ui::TreeView& tree = *form.RootList;
    ASSERT_NE(tree.Node(folderKey(mainFolderId)), nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 1) << "the main folder is the one top node";
    ASSERT_NE(tree.Node(folderKey(tools)), nullptr) << "the default folder's path is filled";
    EXPECT_EQ(tree.SelectedItem(), tree.Node(folderKey(tools)));
    // The count in brackets is the folder's records: the three items and the supplier record make
    // 4.
    EXPECT_EQ(tree.Node(folderKey(stock))->text(0), QStringLiteral("Stock (4)"));
    EXPECT_EQ(tree.Node(folderKey(hidden)), nullptr) << "a folder hidden from the user is not offered";
    EXPECT_FALSE(form.RecordList->isVisibleTo(&form));
    // The results are left in tags: the tree's tag holds the folder id, and the Cancel button's
    // tag is "0" unless the window was cancelled, when it is "1". Both are already set by Init,
    // before the window shows.
    EXPECT_EQ(form.RootList->Tag(), QString::number(tools));
    EXPECT_EQ(form.CancelButt->Tag(), QStringLiteral("0"));

    form.Show();
    driver::runEvents();
    EXPECT_EQ(form.OkButt->Caption(), txGetText(3, 0));
    driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/folder-picker.png"));
    // A double click on a leaf confirms it.
    QTreeWidgetItem* pagesNode = tree.Node(folderKey(pages));
    ASSERT_NE(pagesNode, nullptr);
    tree.setSelectedItem(pagesNode);
    // The signal is emitted directly, so this checks the form's handler without depending on where
    // the node is drawn.
    Q_EMIT tree.itemDoubleClicked(pagesNode, 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.RootList->Tag(), QString::number(pages));
    EXPECT_EQ(form.CancelButt->Tag(), QStringLiteral("0"));
}

TEST_F(SelectRoot, ExpandingANodeAddsTheLevelBelowItsChildren)
{
    // The path is main folder, Stock, Tools, Spanners. Init loads the main folder's children and
    // grandchildren, so Tools is there but Spanners is not. Expanding Stock makes Tools visible
    // and loads its children, which keeps the tree one level ahead.
    const int32_t deep = addFolder(tools, QStringLiteral("Spanners"));
    form.Init(mainFolderId, 0, false, false, -1, false, QString(), QString());
    EXPECT_NE(form.RootList->Node(folderKey(tools)), nullptr) << "one level ahead of what shows";
    EXPECT_EQ(form.RootList->Node(folderKey(deep)), nullptr);
    form.RootList->Node(folderKey(stock))->setExpanded(true);
    EXPECT_NE(form.RootList->Node(folderKey(deep)), nullptr);
}

TEST_F(SelectRoot, ADefaultFolderThatIsGoneShowsTheCurrentFolderOrTheMainOneDuringAnImport)
{
    const struct {
        bool importOpen;
        int32_t shown;
    } cases[] = {{false, tools}, {true, mainFolderId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.importOpen);
        // Makes Tools the current folder, so that the fallback to the current folder can be told
        // from the fallback to the main one.
        neLoadRoot(tools, gDatabase.curFolder, false);
        gImportSourceOpen = c.importOpen;
        SelectRootForm picker;
        // 987654 names no folder. The selection falls back, but the tag keeps the given id until
        // the user confirms something, so tag and selected node differ here.
        picker.Init(987654, 0, false, false, -1, false, QString(), QString());
        EXPECT_EQ(picker.RootList->SelectedItem(), picker.RootList->Node(folderKey(c.shown)));
        EXPECT_EQ(picker.RootList->Tag(), QStringLiteral("987654")) << "the tag keeps the default as given";
    }
    // The flag is a global that outlives the pickers, so it is cleared here rather than left set
    // for whatever runs next.
    gImportSourceOpen = false;
}

TEST_F(SelectRoot, ATopFolderThatIsNoFolderGivesTheMainFolder)
{
    // The setting inputrec_roottop names the folder the tree starts from. 55555 is no folder, so
    // the main folder is used instead.
    form.Init(stock, 0, false, false, -1, false, params({{"inputrec_roottop", "55555"}}), QString());
    EXPECT_NE(form.RootList->Node(folderKey(mainFolderId)), nullptr);
    // The pointer from constData stays valid because the temporary QByteArray lives until the
    // whole Init statement ends. This second Init rebuilds the tree on the same form, so the main
    // folder's node from the first one has to be gone.
    form.Init(tools, 0, false, false, -1, false, params({{"inputrec_roottop", QByteArray::number(stock).constData()}}),
        QString());
    EXPECT_EQ(form.RootList->Node(folderKey(mainFolderId)), nullptr);
    ASSERT_NE(form.RootList->Node(folderKey(stock)), nullptr);
    EXPECT_EQ(form.RootList->Node(folderKey(stock))->text(0), QStringLiteral("Stock")) << "the top node has no count";
}

TEST_F(SelectRoot, CancelAndTheCloseBoxLeaveTheResultsAsInitSetThem)
{
    // Each round opens the same form again with items[1] as the default and then selects items[2],
    // so a result that followed the selection would show up as the wrong id.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        showRecordPicker(QString(), false, -1, items[1]);
        selectRows({items[2]});
        if (closeBox)
            form.close();
        else
            driver::click(form.CancelButt);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.CancelButt->Tag(), QStringLiteral("1"));
        EXPECT_EQ(form.SelectedRecord, QString::number(items[1]));
        EXPECT_EQ(form.RootList->Tag(), QString::number(stock));
    }
}

TEST_F(SelectRoot, OnlyRecordFoldersRefusesAFolderOfPagesAndStaysOpen)
{
    // Set before Init and left on for both clicks: the first OK is refused with Pages selected,
    // the second accepted with Stock in the same open window.
    form.OnlyRecordFolder = true;
    form.Init(pages, 0, false, false, -1, false, QString(), QString());
    form.Show();
    driver::runEvents();
    driver::click(form.OkButt);
    EXPECT_TRUE(form.isVisible());
    // The tag still holds the value Init gave it, which happens to be the refused folder; the open
    // window and the message are what show the refusal.
    EXPECT_EQ(form.RootList->Tag(), QString::number(pages));
    EXPECT_EQ(takeMessages(), QStringList{txGetText(3993, 0)});
    form.RootList->setSelectedItem(form.RootList->Node(folderKey(stock)));
    driver::click(form.OkButt);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.RootList->Tag(), QString::number(stock));
}

TEST_F(SelectRoot, RecordModeListsTheFolderAndOkTakesTheCurrentRecord)
{
    showRecordPicker(params({{"inputrec_comment_show", "1"}, {"inputrec_comment", "Pick the tool to lend"}}), false,
        -1, items[1]);
    // The expected order is the items first and the supplier record last. Both forms are listed
    // because no form filter is given.
    std::vector<int32_t> all = items;
    all.push_back(supplierRecord);
    EXPECT_EQ(shownIds(*form.RecordList), all);
    EXPECT_EQ(titleOf(*form.RecordList, items[0]), QStringLiteral("Hammer"));
    EXPECT_EQ(tsGetCurrentRecordId(*form.RecordList), items[1]) << "the default record is selected";
    EXPECT_EQ(form.CurRoot, stock);
    EXPECT_TRUE(form.CommentLab->isVisible());
    EXPECT_EQ(form.CommentLab->Caption(), QStringLiteral("Pick the tool to lend"));
    driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-picker.png"));
    // A record other than the default is chosen, so the result cannot be mistaken for the one Init
    // set.
    selectRows({items[2]});
    driver::click(form.OkButt);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.SelectedRecord, QString::number(items[2]));
    EXPECT_EQ(form.CancelButt->Tag(), QStringLiteral("0"));
}

TEST_F(SelectRoot, OkWithoutACurrentRecordIsRefused)
{
    // Tools holds no records at this point, so the list has no current row for OK to take. The
    // result keeps the 0 passed as the default record.
    form.Init(tools, 0, true, false, -1, false, QString(), QString());
    form.Show();
    driver::runEvents();
    driver::click(form.OkButt);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(takeMessages(), QStringList{txGetText(507, 1)});
    EXPECT_EQ(form.SelectedRecord, QStringLiteral("0"));
}

TEST_F(SelectRoot, SeveralRecordsJoinWithLineBreaksAndAnotherFormIsRefused)
{
    // The form filter does not keep the supplier record out of a folder's list; it is checked when
    // OK is pressed. One record of another form refuses the whole selection and leaves the result
    // at "0".
    showRecordPicker(QString(), true, itemForm);
    selectRows({items[0], supplierRecord});
    driver::click(form.OkButt);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(form.SelectedRecord, QStringLiteral("0"));

    selectRows({items[0], items[1], items[2]});
    driver::click(form.OkButt);
    EXPECT_FALSE(form.isVisible());
    // The ids are joined with a carriage return and line feed between them and none at the end:
    // ids 5, 6 and 7 would give "5\r\n6\r\n7".
    EXPECT_EQ(form.SelectedRecord, QStringLiteral("%1\r\n%2\r\n%3").arg(items[0]).arg(items[1]).arg(items[2]));
}

TEST_F(SelectRoot, LoadingAllRecordsListsOnlyTheFilterFormAndReadableRecords)
{
    // With inputrec_loadallrecs the records come from the whole database rather than the Stock
    // folder, and the form filter applies while loading. A folder's list differs: there, records
    // of other forms are still shown.
    showRecordPicker(params({{"inputrec_loadallrecs", "1"}}), false, supplierForm);
    EXPECT_EQ(shownIds(*form.RecordList), std::vector<int32_t>{supplierRecord});
    EXPECT_EQ(form.RecordList->recordRowCount(), 1) << "other forms get no row at all";
}

TEST_F(SelectRoot, TheRuleFilterHidesFailingRowsAndABrokenSetFiltersNothing)
{
    // Builds the text of a set with two rules: a head marked as a comment, then a comparison on
    // the title field. The bracket text goes into the second rule's parameters, so the same set
    // can be made whole or broken.
    auto ruleText = [&](const QString& bracket) {
        RuleSet set;
        frInitRuleSet(set, itemForm, -1);
        Rule head;
        ParSet(head.Params, QStringLiteral("comment"), QStringLiteral("1"));
        Rule sawOnly;
        sawOnly.Field = titleField;
        sawOnly.Operator = opEqual;
        sawOnly.Right = QStringLiteral("0Saw");
        sawOnly.Params = bracket;
        set.Rules = {head, sawOnly};
        // The count is kept apart from the vector and has to match its length.
        set.RuleCount = 2;
        return frRuleSetToText(set);
    };
    showRecordPicker(params({{"inputrec_ruleset", ruleText({}).toUtf8().constData()}}));
    // The name of the grid being filtered is set when the rule set is usable and stays empty when
    // it is not, so it tells whether the filter is on.
    EXPECT_EQ(gRecordsState.pickerFilterGrid, QStringLiteral("RecordList"));
    EXPECT_EQ(shownIds(*form.RecordList), std::vector<int32_t>{items[1]});
    form.Hide();

    SelectRootForm broken;
    // The rule carries a bracket mark that no other rule answers, which makes the set unusable.
    // All four records of the folder then show, rather than none.
    broken.Init(stock, 0, true, false, -1, false,
        params({{"inputrec_ruleset", ruleText(params({{"br_o", "1"}})).toUtf8().constData()}}), QString());
    broken.Show();
    driver::runEvents();
    EXPECT_TRUE(gRecordsState.pickerFilterGrid.isEmpty());
    EXPECT_EQ(shownIds(*broken.RecordList).size(), 4u);
    // Takes whatever messages the broken set raised without checking them, as this test is about
    // the rows.
    takeMessages();
}

TEST_F(SelectRoot, AGivenRecordListReplacesTheFolderInItsOrderWithoutMissingRecords)
{
    // An id that names no record (any more) gets a row that hides as it loads.
    const QString list = QStringLiteral("%1 %2 987654 %3").arg(items[2]).arg(supplierRecord).arg(items[0]);
    showRecordPicker(QString(), false, -1, 0, list);
    // The list's own order is kept, with items[2] ahead of items[0], unlike the folder's order.
    // The row for 987654 is hidden, and shownIds skips hidden rows, so three ids remain.
    EXPECT_EQ(shownIds(*form.RecordList), (std::vector<int32_t>{items[2], supplierRecord, items[0]}));
}

TEST_F(SelectRoot, AHiddenTreeLeavesTheComboToChooseTheFolder)
{
    // Gives Tools a record of its own, so that switching to it shows one known row instead of an
    // empty list.
    const int32_t spare = addListedRecordOfForm(tools, itemForm, {{titleField, QStringLiteral("Pliers")}});
    showRecordPicker(params({{"inputrec_blockfolder", "1"}, {"inputrec_rootcombo", "1"}}));
    EXPECT_FALSE(form.RootList->isVisible());
    EXPECT_EQ(form.RecordList->x(), form.RootList->x()) << "the list starts at the tree's left";
    ASSERT_TRUE(form.RootCombo->isVisible());
    EXPECT_EQ(form.RootCombo->List(0), folderNameOfId(mainFolderId)) << "the top folder first, unindented";
    // Tools lies two levels below the main folder, hence four blanks. The result must be above 0
    // because findText gives -1 for a missing entry and 0 is the top folder.
    EXPECT_TRUE(form.RootCombo->findText(QStringLiteral("    Tools")) > 0) << "two blanks a level";
    driver::choose(form.RootCombo, QStringLiteral("    Tools"));
    EXPECT_EQ(form.CurRoot, tools);
    EXPECT_EQ(shownIds(*form.RecordList), std::vector<int32_t>{spare});
    driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-picker-combo.png"));
}

TEST_F(SelectRoot, TheQueryBoxIgnoresBlankTextAndNamesAMissingQuery)
{
    // Query 424242 does not exist, so any attempt to run it raises an error message. That makes
    // the message a sign of whether the text was acted on: blanks give none, "Saw" gives one.
    showRecordPicker(params({{"inputrec_allowquery", "1"}, {"inputrec_query_id", "424242"},
                         {"inputrec_query_comment", "Find:"}}),
        false, itemForm);
    ASSERT_TRUE(form.QueryText->isVisible());
    driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-picker-query.png"));
    EXPECT_EQ(form.QueryLab->Caption(), QStringLiteral("Find:"));
    driver::type(form.QueryText, QStringLiteral("   "));
    driver::pressVk(form.QueryText, ui::vk::Return);
    EXPECT_TRUE(takeMessages().isEmpty());
    driver::type(form.QueryText, QStringLiteral("Saw"));
    driver::pressVk(form.QueryText, ui::vk::Return);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("ERROR: Query with ID 424242 was not found")});
    EXPECT_EQ(shownIds(*form.RecordList).size(), 4u) << "the list is unchanged";
}

TEST_F(SelectRoot, TheNewRecordButtonFollowsItsSettingsAndTheMainFolder)
{
    showRecordPicker(QString(), false, itemForm);
    EXPECT_TRUE(form.NewRecButt->isVisible());
    EXPECT_TRUE(form.NewRecButt->isEnabled());
    driver::click(form.NewRecButt);
    const std::vector<int32_t> listed = shownIds(*form.RecordList);
    // The folder's four records and the new one make five, with the new one last.
    ASSERT_EQ(listed.size(), 5u) << "the folder is listed again with the new record";
    EXPECT_EQ(tsGetCurrentRecordId(*form.RecordList), listed.back()) << "the new record is selected";
    // In the main folder the button is disabled but stays in place; the inputrec_blocknew setting
    // below hides it altogether.
    form.SelectRootNode(form.RootList->Node(folderKey(mainFolderId)));
    EXPECT_FALSE(form.NewRecButt->isEnabled()) << "no new records in the main folder";
    form.Hide();
    showRecordPicker(params({{"inputrec_blocknew", "1"}}), false, itemForm);
    EXPECT_FALSE(form.NewRecButt->isVisible());
}

TEST_F(SelectRoot, TheVariableNodeConfirmsWithTagZero)
{
    // The choice is stored as "vari" followed by the variable's name, so "varitarget" shows as
    // [$target]. A stored choice also takes the selection away from the default folder, Stock.
    gRecordsState.varChoice = QStringLiteral("varitarget");
    form.Init(stock, 0, false, false, -1, false, params({{"allow_var", "1"}}), QString());
    QTreeWidgetItem* node = form.RootList->Node(SelectRootForm::varNodeKey);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), txGetText(1070, 5) + QStringLiteral(" [$target]"));
    EXPECT_EQ(form.RootList->SelectedItem(), node);
    form.Show();
    driver::runEvents();
    driver::pressVk(form.RootList, ui::vk::Return);
    EXPECT_FALSE(form.isVisible());
    // A variable is no folder, so the tag is 0 in place of a folder id, while the Cancel tag is
    // what would mark a cancel.
    EXPECT_EQ(form.RootList->Tag(), QStringLiteral("0"));
}

TEST_F(SelectRoot, AnEmptyVariableNameIsStoredAndConfirmed)
{
    gRecordsState.varChoice = QStringLiteral("varitarget");
    form.Init(stock, 0, false, false, -1, false, params({{"allow_var", "1"}}), QString());
    form.Show();
    driver::runEvents();
    // The answer has to be queued before the double click, because the input box opens during it
    // and waits for a reply.
    testing::answerInputBox(QString());
    QTreeWidgetItem* node = form.RootList->Node(SelectRootForm::varNodeKey);
    ASSERT_NE(node, nullptr);
    driver::doubleClick(form.RootList->viewport(), form.RootList->visualItemRect(node).center());
    EXPECT_FALSE(form.isVisible());
    // The prefix is stored even without a name, so an empty answer leaves "vari" rather than an
    // empty choice.
    EXPECT_EQ(gRecordsState.varChoice, QStringLiteral("vari"));
    EXPECT_EQ(form.RootList->Tag(), QStringLiteral("0"));
}

TEST_F(SelectRoot, AKeyTypedInTheRecordListFindsTheNextRecordBeginningWithIt)
{
    ASSERT_TRUE(tsAddStyle(itemForm, QStringLiteral("Items")));
    // The new style is the last entry in the table, at index TableStyleCount - 1. The folder
    // refers to it by its ts_id, not by that index.
    const int32_t styleId = ParGetNum(gDbHead.TableStyles[size_t(gDbHead.TableStyleCount - 1)], QStringLiteral("ts_id"));
    changeFolder(stock, [styleId](FolderInfo& folder) { folder.TableStyleId = styleId; });
    showRecordPicker({}, false, -1, items[0]);
    grid::Grid& list = *form.RecordList;
    ASSERT_EQ(tsGetCurrentRecordId(list), items[0]);
    // The search looks in the current column, so the cursor is put on the title first. From
    // Hammer, a small "d" reaches Drill, so case does not matter.
    list.setCurrentCell(list.currentRow(), list.columnNumber(QStringLiteral("-2")));
    driver::type(&list, QStringLiteral("d"));
    EXPECT_EQ(tsGetCurrentRecordId(list), items[2]) << "Drill";
    EXPECT_TRUE(form.isVisible());
}

} // namespace
} // namespace korva
