// The element menu's commands on the record grid's columns: sorting the folder, its quick filter
// and the column's totals; arguments that are no field id.
#include "ElementMenuFixture.h"

#include "dialogs/DialogsState.h"
#include "dialogs/RuleEditLaunch.h"
#include "folderview/FolderViewState.h"
#include "forms/ColumnTotals.h"
#include "forms/ElementMenuCommands.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "report/SlideForm.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "support/InputBoxAnswers.h"
#include "support/RecordGridRows.h"

namespace korva::testing {
namespace {

// Runs the commands on a folder of three records, added in the order Oak table, Ash chair, Pine
// shelf. That order differs from both sorted orders, so each sort leaves a visible change.
class ElementMenuCommands : public ElementMenuFixture {
protected:
    void SetUp() override
    {
        ElementMenuFixture::SetUp();
        // The first id is the record the base fixture made; its title is Oak table.
        ids = { recordId };
        for (const char* title : { "Ash chair", "Pine shelf" })
            ids.push_back(addListedRecordOfForm(folder, 1, { { nameField, QLatin1String(title) } }));
        // The folder is set again so that the current folder and the grid take in the two records
        // just added.
        frSetRoot(folder, recordId, false);
    }
    void TearDown() override
    {
        // The totals window can outlive a test, and another test expects it not to be visible.
        // There is none until the command has run, hence the null check.
        if (SlideForm* totals = columnTotalsWindow())
            totals->hide();
        ElementMenuFixture::TearDown();
    }

    // The titles of the folder's records in their order.
    static QStringList folderTitles()
    {
        QStringList titles;
        // Goes by RecordCount and not by the size of the id list, because the count says how many
        // entries are in use.
        for (int32_t i = 0; i < gDatabase.curFolder.RecordCount; ++i) {
            RecordData record;
            EXPECT_TRUE(neLoadQeRec(gDatabase.curFolder.RecordIds[size_t(i)], record, false, false));
            titles << qeGetData(record, nameField);
        }
        return titles;
    }
    // The rule editor answers: it sees the proposed rule and may change it.
    void answerRuleEditor(bool confirm, const QString& right = {})
    {
        // The handler stays installed after this call and keeps a pointer to the fixture; the base
        // TearDown removes it.
        setWizardWindow([this, confirm, right](int16_t, QString&, QString&) {
            // Copied before any change, so a test sees what the command offered and not what the
            // editor made of it.
            proposed = gDialogsState.wizardRule;
            if (!right.isEmpty())
                gDialogsState.wizardRule.Right = right;
            // False stands for a cancelled editor, after which the command must store nothing.
            return confirm;
        });
    }
    // Calls a command directly by number, with the field id passed as text and without opening a
    // menu.
    void run(int32_t fieldId, int16_t command)
    {
        elsRunMenuCommand(QString::number(fieldId), form, gDatabase.curRecord, command);
    }

    static constexpr int32_t nameField = 3; // the text element: the records' titles
    std::vector<int32_t> ids;
    // Written by the answering handler each time the editor opens, so it holds the latest
    // proposal.
    Rule proposed;
};

TEST_F(ElementMenuCommands, TheColumnsSortItemsSortTheFolder)
{
    // The menu answer is the caption without its ampersand, which is there only to mark the access
    // key.
    showMenu(nameField, QStringLiteral("sort"), QStringLiteral("Z to A"));
    EXPECT_EQ(folderTitles(), QStringList({ "Pine shelf", "Oak table", "Ash chair" }));
    showMenu(nameField, QStringLiteral("sort"), QStringLiteral("A to Z"));
    EXPECT_EQ(folderTitles(), QStringList({ "Ash chair", "Oak table", "Pine shelf" }));
    // A grid style naming no form of the database sorts by the form shown.
    form->MainGrid->setTag(pars({ { "ts_form_id", "junk" } }));
    // Command 5 sorts from Z to A. The folder stands in ascending order at this point, so the
    // reversed list proves that the command ran despite the unusable form id.
    run(nameField, 5);
    EXPECT_EQ(folderTitles(), QStringList({ "Pine shelf", "Oak table", "Ash chair" }));
}

TEST_F(ElementMenuCommands, TheFilterItemProposesTheShownValueAndAddsAConfirmedRule)
{
    answerRuleEditor(false);
    run(nameField, 7);
    EXPECT_EQ(proposed.Field, nameField);
    EXPECT_EQ(proposed.Operator, 3);
    // The right side is the character 1 followed by the value shown in the current record.
    EXPECT_EQ(proposed.Right, QStringLiteral("1Oak table"));
    EXPECT_TRUE(gFolderViewState.folderQuickFilters.empty()) << "cancelled: nothing stored";
    EXPECT_EQ(form->MainGrid->recordRowCount(), 3);

    answerRuleEditor(true);
    run(nameField, 7);
    ASSERT_EQ(gFolderViewState.folderQuickFilters.size(), 1u);
    // The map leads from a folder id to an index in the filter list; -1 means that the folder has
    // no filter.
    EXPECT_EQ(txIntMapGet(gFolderViewState.rootQueryMap, folder, false), 0);
    // One condition gives a count of 2, because entry 0 of the rules is a leading entry and the
    // conditions start at 1.
    EXPECT_EQ(gFolderViewState.folderQuickFilters[0].RuleCount, 2);
    EXPECT_EQ(form->MainGrid->recordRowCount(), 1) << "the folder is listed through its filter";

    // Editing the column's rule again changes it in place.
    answerRuleEditor(true, QStringLiteral("1Ash chair"));
    run(nameField, 7);
    // The proposal is recorded before the handler replaces it, so it shows the stored Oak table
    // although the answer is Ash chair.
    EXPECT_EQ(proposed.Right, QStringLiteral("1Oak table")) << "the editor starts from the stored rule";
    ASSERT_EQ(gFolderViewState.folderQuickFilters.size(), 1u);
    EXPECT_EQ(gFolderViewState.folderQuickFilters[0].RuleCount, 2);
    EXPECT_EQ(gFolderViewState.folderQuickFilters[0].Rules[1].Right, QStringLiteral("1Ash chair"));

    // Removing the only rule removes the filter.
    run(nameField, 8);
    // The leading entry alone does not keep a filter alive: once the last condition goes, the
    // filter, its map entry and the row limit go with it.
    EXPECT_TRUE(gFolderViewState.folderQuickFilters.empty());
    EXPECT_EQ(txIntMapGet(gFolderViewState.rootQueryMap, folder, false), -1);
    EXPECT_EQ(form->MainGrid->recordRowCount(), 3);
}

TEST_F(ElementMenuCommands, RemovingARuleOrAFilterKeepsTheOthers)
{
    // The rules start as the leading entry, 5, name, 6. Removing 5 moves the last one into its
    // place, giving the leading entry, 6, name, so the order of conditions is not kept.
    addQuickFilter(folder, { { 5, "1a" }, { nameField, "1b" }, { 6, "1c" } });
    run(5, 8);
    ASSERT_EQ(gFolderViewState.folderQuickFilters[0].RuleCount, 3);
    EXPECT_EQ(gFolderViewState.folderQuickFilters[0].Rules[1].Field, 6)
        << "the last rule takes the removed one's place";
    EXPECT_EQ(gFolderViewState.folderQuickFilters[0].Rules[2].Field, nameField);
    run(99, 8);
    EXPECT_EQ(gFolderViewState.folderQuickFilters[0].RuleCount, 3) << "a column without a rule";

    clearQuickFilters();
    const int32_t other = addFolder(mainFolderId, QStringLiteral("B"));
    const int32_t third = addFolder(mainFolderId, QStringLiteral("C"));
    addQuickFilter(folder, { { nameField, "1A" } });
    addQuickFilter(other, { { nameField, "1B" } });
    addQuickFilter(third, { { nameField, "1C" } });
    // The removed filter is the first of three, so the position of at least one other changes. The
    // map must follow, or a folder would point at another folder's filter or past the end.
    run(nameField, 9);
    EXPECT_EQ(txIntMapGet(gFolderViewState.rootQueryMap, folder, false), -1);
    ASSERT_EQ(gFolderViewState.folderQuickFilters.size(), 2u);
    // Reads each filter through the map and not by position, since the order after a removal does
    // not matter.
    const auto filterOf = [](int32_t folderId) {
        const int32_t index = txIntMapGet(gFolderViewState.rootQueryMap, folderId, false);
        return index >= 0 ? gFolderViewState.folderQuickFilters[size_t(index)].Rules[1].Right : QString();
    };
    EXPECT_EQ(filterOf(other), QStringLiteral("1B"));
    EXPECT_EQ(filterOf(third), QStringLiteral("1C"));
    run(nameField, 9);
    EXPECT_EQ(gFolderViewState.folderQuickFilters.size(), 2u) << "a folder without a filter";
}

TEST_F(ElementMenuCommands, TotalsCountAndSumTheFieldOverTheRecords)
{
    constexpr int32_t priceField = 9;
    std::vector<int32_t> priced;
    // The x is no number and counts as 0 but still as a record: the sum is 2 + 0 + 5 = 7, the
    // average 7 / 3, and the minimum 0.
    for (const char* price : { "2", "x", "5" })
        priced.push_back(addListedRecordOfForm(folder, 1, { { priceField, QLatin1String(price) } }));
    const QString text = columnTotalsText(QStringLiteral("Price"), priceField, priced);
    EXPECT_EQ(text,
        QStringLiteral("Column: Price\r\n\r\n"
                       "Records:                3\r\n\r\n"
                       "Sum:                    7\r\n\r\n"
                       "Average:                2.33333333333333\r\n\r\n"
                       "Minimum:                0\r\n"
                       "Maximum:                5\r\n"));
    // With no rows there is nothing to divide by, so the average is left blank while its label
    // stays.
    EXPECT_TRUE(columnTotalsText(QStringLiteral("Price"), priceField, {}).contains(QStringLiteral("Average:                \r\n")))
        << "no rows: no average";

    // Through the menu: the rows selected in the record grid, the column named by its element.
    ElementDef price;
    price.Id = priceField;
    price.Kind = ElText;
    price.Name = QStringLiteral("Price");
    // Adding an element may move the list in memory, so references to elements taken earlier must
    // not be used after this.
    formAt(0).Elements.push_back(price);
    formAt(0).ElementCount = int16_t(formAt(0).Elements.size());
    // The form definition has changed, so the folder and record are set again before the grid is
    // filled.
    frSetRoot(folder, recordId, false);
    // The same ids are passed twice, as the rows to list and as the rows to select; the totals
    // cover the selected ones.
    showRecordRows(*form->MainGrid, priced, priced);
    run(priceField, 11);
    SlideForm* totals = columnTotalsWindow();
    // Stops the test here, because the lines below use the pointer.
    ASSERT_NE(totals, nullptr);
    EXPECT_TRUE(totals->isVisible());
    EXPECT_TRUE(totals->TotalsText->Text().startsWith(QStringLiteral("Column: Price\r\n")));
    EXPECT_TRUE(totals->TotalsText->Text().contains(QStringLiteral("Sum:                    7")));
    EXPECT_EQ(totals->Caption(), QStringLiteral("Totals"));
    driver::runEvents();
    driver::screenshot(totals, QDir(QStringLiteral(KORVA_SCREENSHOT_DIR)).filePath(QStringLiteral("column-totals.png")));
}

// Enter in an editable combo: the answer joins the element's list and the control's and becomes
// the field's value; an empty answer or one already listed changes nothing.
TEST_F(ElementMenuCommands, TheAddItemCommandExtendsAComboList)
{
    auto* combo = place<ui::ComboBox>(ElCombo, 300);
    ASSERT_NE(combo, nullptr);
    // Refers to the element inside the form, so the list text that the command adds is visible
    // through it afterwards.
    const ElementDef& element = formAt(0).Elements[size_t(frElementIndex(fieldOf(ElCombo), formAt(0)))];
    ASSERT_EQ(element.Kind, ElCombo);
    const int before = combo->ListCount();

    answerInputBox(QStringLiteral("Walnut"));
    // For this command the argument is the index of the combo control and not a field id.
    elsRunMenuCommand(QStringLiteral("0"), form, gDatabase.curRecord, 0);
    EXPECT_EQ(combo->ListCount(), before + 1);
    EXPECT_EQ(combo->List(combo->ListCount() - 1), QStringLiteral("Walnut"));
    EXPECT_EQ(combo->ListIndex(), combo->ListCount() - 1);
    // The element keeps its list as one text with line breaks between the entries, so a new entry
    // is appended after a break.
    EXPECT_TRUE(ParGet(element.Params, QStringLiteral("liststr")).endsWith(QStringLiteral("\r\nWalnut")));
    EXPECT_EQ(value(ElCombo), QStringLiteral("Walnut"));

    // Tries an entry already listed, an empty text and no answer at all; the last two are distinct
    // inputs.
    for (const std::optional<QString>& answer : { std::optional<QString>(QStringLiteral("Walnut")),
             std::optional<QString>(QString()), std::optional<QString>() }) {
        answerInputBox(answer);
        elsRunMenuCommand(QStringLiteral("0"), form, gDatabase.curRecord, 0);
    }
    EXPECT_EQ(combo->ListCount(), before + 1);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ElementMenuCommands, AnArgumentThatIsNoFieldIdRunsNothing)
{
    // The editor would confirm, so if command 7 ran by mistake a filter would be left behind.
    answerRuleEditor(true);
    // Text that is no number must not be read as 0, which other commands accept as a control
    // index. The 42 tries a number beyond the commands tested above.
    for (const int16_t command : { 4, 5, 7, 8, 11, 42 })
        elsRunMenuCommand(QStringLiteral("abc"), form, gDatabase.curRecord, command);
    EXPECT_TRUE(gFolderViewState.folderQuickFilters.empty());
    // Still the order in which the records were added, so neither sort command ran.
    EXPECT_EQ(folderTitles(), QStringList({ "Oak table", "Ash chair", "Pine shelf" }));
    // The window may not exist yet, or may exist hidden after an earlier test; both are accepted.
    const SlideForm* totals = columnTotalsWindow();
    EXPECT_TRUE(!totals || !totals->isVisible());
    EXPECT_TRUE(takeMessages().isEmpty());
}

} // namespace
} // namespace korva::testing
