// The saved-query editor and the rule-set page, used as a user uses them: the editor opened
// from the Reports menu, a query made and given three rules, a folder and a sort, closed, and
// run; the rule list's rows and commands; the rule-set page edited through its launcher; and
// damaged stored settings.
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogsState.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/RuleEditLaunch.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/OpenWindowFixture.h"
#include "options/OptionsForm.h"
#include "options/RuleSetPage.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "query/RuleText.h"
#include "query/SavedQueryRecords.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/ReportForm.h"
#include "querywindows/RuleListGrid.h"
#include "records/SelectRootForm.h"
#include "records/SortForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NewObjects.h"
#include "store/RecordData.h"
#include "store/RuleSets.h"
#include "support/InputBoxAnswers.h"

#include <gtest/gtest.h>

#include <deque>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::OpenWindowFixture;
using testing::params;

// Element ids of the two form fields. Rules, record values and the entries of the sort list all
// name a field by these numbers.
constexpr int32_t numberField = 9101;
constexpr int32_t nameField = 9102;

// Right is the stored form of the value, with one digit in front of it: "020" reads as 20 in the
// rule's text, and "0a" compares with "a".
Rule makeRule(int32_t field, int16_t op, const QString& right, const QString& params = {})
{
    Rule rule;
    rule.Field = field;
    rule.Operator = op;
    rule.Right = right;
    rule.Params = params;
    return rule;
}

// The macro has to be a string literal, as it is joined to "/" at compile time.
QString shot(const char* name)
{
    return QStringLiteral(KORVA_SCREENSHOT_DIR "/") + QString::fromLatin1(name);
}

// The main window on a new database whose form has a number and a name field, three records
// in a folder, and a wizard that makes a query on page 16 and answers page 10 with the next
// queued rule.
class QueryEditor : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the form changed below belongs to the database it
        // opens.
        OpenWindowFixture::SetUp();
        FormDef& form = formAt(0);
        formId = form.Id;
        form.Elements.clear();
        for (const auto& [id, name, type] : { std::tuple { numberField, "Number", "5" }, { nameField, "Name", "0" } }) {
            ElementDef element;
            element.Id = id;
            element.Kind = ElText;
            element.Name = QString::fromLatin1(name);
            ParSet(element.Params, QStringLiteral("ttype"), QString::fromLatin1(type));
            form.Elements.push_back(element);
        }
        // The count is stored beside the vector and has to be set again whenever elements are
        // added or removed.
        form.ElementCount = int16_t(form.Elements.size());
        form.MainFieldId = nameField;
        ASSERT_TRUE(neSaveAllFR());
        // The tests refer to these records by index: 0 is apple with 5, 1 is berry with 15 and 2
        // is cherry with 25.
        folder = addFolder(mainFolderId, QStringLiteral("Fruit"));
        for (const auto& [number, name] : { std::pair { "5", "apple" }, { "15", "berry" }, { "25", "cherry" } })
            records.push_back(addListedRecordOfForm(folder, formId,
                { { numberField, QString::fromLatin1(number) }, { nameField, QString::fromLatin1(name) } }));
        // Answers the wizard without showing it. True means finished and false cancelled, so a
        // rule page asked for with an empty queue adds no rule.
        setWizardWindow([this](int16_t page, QString&, QString&) {
            wizardPages.push_back(page);
            if (page == wizardRulePage) {
                if (rules.empty())
                    return false;
                // The rule travels through the shared dialog state and not through the arguments,
                // so it must be in place before true is returned.
                gDialogsState.wizardRule = rules.front();
                rules.pop_front();
                return true;
            }
            if (page == 16) {
                // The new query goes into the slot just past the last counted one, and the count
                // is raised only after the name is set.
                neInitSavedQuery(gDbHead, gDatabase.head.SavedQueryCount, formId);
                gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount)].Name
                    = QStringLiteral("Fruit query");
                ++gDatabase.head.SavedQueryCount;
                return true;
            }
            return false;
        });
        // Drops messages raised during set-up, so that a test sees just its own.
        takeMessages();
    }
    void TearDown() override
    {
        // The wizard function holds a pointer to this fixture, so it is taken out while the
        // fixture still exists.
        setWizardWindow({});
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        // The rule clipboard is shared by the whole process. Left filled, it would enable the
        // paste button in a later test that expects it disabled.
        gQueryWindowsState.ruleClipboardCount = 0;
        OpenWindowFixture::TearDown();
    }
    // Reads the rows from top to bottom as shown; rowAtPosition turns a place on the screen into
    // the row number that the cell calls take.
    static QStringList rowTexts(const grid::Grid& grid)
    {
        QStringList texts;
        for (int position = 0; position < grid.rowCount(); ++position)
            texts << grid.cellText(grid.rowAtPosition(position), 1);
        return texts;
    }
    // A key tells what a row is and which rule it belongs to: "rule2" is the second rule, "br_c2"
    // the closing brackets stored with it and "isor2" its And/Or word when that has a row of its
    // own.
    static QStringList rowKeys(const grid::Grid& grid)
    {
        QStringList keys;
        for (int position = 0; position < grid.rowCount(); ++position)
            keys << grid.rowKey(grid.rowAtPosition(position));
        return keys;
    }
    // Expected rows are built with the program's own rule text, so the tests check the layout of
    // the list; the wording is checked against literals in two places.
    QString ruleText(const Rule& rule) const { return qeRuleText(formId, rule); }

    int32_t formId = 0;
    int32_t folder = 0;
    std::vector<int32_t> records;
    // Rules the wizard will hand out, first in, first out. A test fills this before it clicks a
    // button that adds a rule.
    std::deque<Rule> rules;
    // Pages the wizard was asked for, in order, so that a test can also show that none was.
    std::vector<int16_t> wizardPages;
};

TEST_F(QueryEditor, AQueryMadeInTheEditorIsSavedAndFindsItsRecords)
{
    const Rule over20 = makeRule(numberField, 1, QStringLiteral("020"));
    const Rule startsA = makeRule(nameField, 5, QStringLiteral("0a"));
    const Rule under100 = makeRule(numberField, 2, QStringLiteral("0100"));
    rules = { over20, startsA, under100 };
    const int16_t before = gDatabase.head.SavedQueryCount;
    // Stays -1 if the editor does not open or an assertion leaves the function below early; the
    // check after the menu call then stops the test.
    int32_t made = -1;

    // The menu call further down blocks while the editor is open, so all work on the editor is
    // prepared here and runs inside that call. A failed ASSERT leaves only this function, not the
    // test.
    driver::answerNextModal([&](QWidget* window) {
        auto* editor = qobject_cast<ReportForm*>(window);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->TestButt->isVisible());
        EXPECT_FALSE(editor->OkButt->isVisible());
        // The only button read "Cancel", yet closing keeps every edit.
        EXPECT_EQ(editor->CancelButt->Caption(), txGetText(8, 2));
        driver::click(editor->qButt(0));
        ASSERT_EQ(gDatabase.head.SavedQueryCount, before + 1);
        made = editor->currentQuery();
        EXPECT_EQ(made, gDatabase.head.SavedQueryCount - 1);
        EXPECT_EQ(ui::TreeView::NodeKey(editor->RepList->SelectedItem()), QStringLiteral("repr%1").arg(made));
        // The wizard has already named the query, so the box is emptied first and the typed text
        // becomes the whole name.
        editor->NameText->setText(QString());
        driver::type(editor->NameText, QStringLiteral("Fruit query 1"));

        // Three rules, each added after the current row; the first then joined by Or.
        for (int i = 0; i < 3; ++i)
            driver::click(editor->ruleButt(0));
        grid::Grid& grid = *editor->RulesGrid;
        // Row "comm0" is the list's heading and rules count from 1, in step with their places in
        // the set.
        EXPECT_EQ(rowKeys(grid), (QStringList { "comm0", "rule1", "rule2", "rule3" }));
        tsRuleGridSelectKey(grid, QStringLiteral("rule1"));
        // Button 4 switches the And/Or word of the current rule, here rule 1, to Or.
        driver::click(editor->ruleButt(4));
        // Each rule carries the word that joins it to the next one, text 1 being Or and text 0
        // And. The last rule has nothing to join and shows none.
        EXPECT_EQ(rowTexts(grid).mid(1),
            (QStringList { ruleText(over20) + u' ' + txGetText(2600, 1), ruleText(startsA) + u' ' + txGetText(2600, 0),
                ruleText(under100) }));
        EXPECT_EQ(ruleText(over20), QStringLiteral("[Number] is greater than 20"));

        // The folder window opens inside the click on its button and blocks there, so its answer
        // has to be ready before that click.
        driver::answerNextModal([this](QWidget* w) {
            auto* picker = qobject_cast<SelectRootForm*>(w);
            ASSERT_NE(picker, nullptr);
            picker->SelectRootNode(picker->RootList->Node(QStringLiteral("root") + QString::number(folder)));
            driver::click(picker->OkButt);
        });
        driver::click(editor->FolderButt);
        driver::answerNextModal([](QWidget* w) {
            auto* sort = qobject_cast<SortForm*>(w);
            ASSERT_NE(sort, nullptr);
            ui::ComboBox& combo = *sort->SortFieldCombo(0);
            // The field is looked for by its id in the item data, so the test does not depend on
            // the order of the list.
            for (int i = 0; i < combo.ListCount(); ++i)
                if (combo.ItemData(i) == numberField)
                    driver::choose(&combo, i);
            // Ticking the order box turns the sort round, which is why the largest number comes
            // first at the end.
            driver::click(sort->SortOrderCheck(0));
            driver::click(sort->SortButt);
        });
        driver::click(editor->SortButt);
        driver::screenshot(editor, shot("query-editor.png"));
        driver::click(editor->CancelButt);
    });
    form->mnuRepM(4)->action()->trigger();
    // Lets events still waiting after the editor closed run before the messages are read.
    driver::runEvents();
    EXPECT_EQ(takeMessages(), QStringList());
    ASSERT_GE(made, 0);

    // Closing saved the head: the query and its rules come back from the file.
    ASSERT_TRUE(reopen(path));
    // Taken after the file is opened again, so it refers to what was loaded and not to what the
    // editor left in memory.
    const SavedQuery& query = gDatabase.head.SavedQueries[size_t(made)];
    EXPECT_EQ(query.Name, QStringLiteral("Fruit query 1"));
    EXPECT_EQ(ParGetNum(query.Params, QStringLiteral("folder")), folder);
    const int32_t setIndex = frFindRuleSet(query.RuleSetId);
    ASSERT_GE(setIndex, 0);
    // Three rules make a count of 4, because entry 0 of the list is counted although it is not one
    // of the rules shown.
    EXPECT_EQ(gDatabase.ruleSets[size_t(setIndex)].RuleCount, 4);

    // [Number] > 20 Or [Name] starts with "a" And [Number] < 100, largest number first.
    QueryRecords found;
    VarStore vars;
    qeSavedQueryRecords(made, found, vars, RecordData {}, noPromptValue, noPromptValue);
    // Cherry passes with 25 > 20. Apple passes because its name starts with "a" and 5 < 100.
    // Berry, with 15, meets neither of the first two rules.
    ASSERT_EQ(found.count, 2);
    std::vector<int32_t> shown;
    // order holds positions in ids and not the ids themselves, so each has to be looked up.
    for (int32_t position : found.order)
        shown.push_back(found.ids[size_t(position)]);
    EXPECT_EQ(shown, (std::vector<int32_t> { records[2], records[0] }));
}

// The list's rows for rule sets of every shape, and what its commands leave.
TEST_F(QueryEditor, TheRuleListShowsAndEditsTheSet)
{
    grid::Grid grid;
    RuleSet set;
    set.FormId = formId;
    tsFillRuleGrid(grid, set);
    // A set without rules still has its heading row, with a text of its own and a grey background.
    EXPECT_EQ(rowKeys(grid), QStringList { "comm0" });
    EXPECT_EQ(rowTexts(grid), QStringList { txGetText(1290, 0) });
    EXPECT_EQ(grid.rowStyle(grid.rowAtPosition(0)).backColor, QColor(200, 200, 200));

    const Rule a = makeRule(numberField, 1, QStringLiteral("01"));
    // A negative operator denies the positive one: -3 reads "not is" where 3 would read "is". The
    // isor key makes the word after this rule Or.
    const Rule b = makeRule(numberField, -3, QStringLiteral("02"), params({ { "isor", "1" } }));
    const Rule c = makeRule(nameField, 4, QStringLiteral("0x"));
    EXPECT_EQ(ruleText(b), QStringLiteral("[Number] not is 2"));

    // Replaces the rules from entry 1 on and leaves entry 0 in place. The count includes entry 0,
    // so three rules give 4, and the grid is filled again to match.
    const auto fill = [&](std::vector<Rule> list) {
        set.Rules.resize(1);
        set.Rules.insert(set.Rules.end(), list.begin(), list.end());
        set.RuleCount = int16_t(set.Rules.size());
        tsFillRuleGrid(grid, set);
    };
    // A closing and an opening bracket after one rule put the And/Or word on a row of its own.
    Rule bracketed = a;
    // Both keys hold how many brackets stand after the rule, so an opening bracket stored with
    // rule 1 is the one in front of rule 2.
    ParSet(bracketed.Params, QStringLiteral("br_c"), QStringLiteral("1"));
    ParSet(bracketed.Params, QStringLiteral("br_o"), QStringLiteral("1"));
    Rule opener = makeRule(numberField, 2, QStringLiteral("09"), params({ { "br_o", "1" } }));
    fill({ opener, bracketed, c });
    // Between rules 2 and 3 the order is closing bracket, word, opening bracket, as the expression
    // would be read.
    EXPECT_EQ(rowKeys(grid), (QStringList { "comm0", "rule1", "br_o1", "rule2", "br_c2", "isor2", "br_o2", "rule3" }));
    EXPECT_EQ(rowTexts(grid)[4], QStringLiteral(")  "));
    EXPECT_EQ(rowTexts(grid)[6], QStringLiteral("(  "));
    // One bracket is open at rule 2, which indents its text by three blanks.
    EXPECT_EQ(rowTexts(grid)[3], QStringLiteral("   ") + ruleText(bracketed));
    // Two brackets open, after rules 1 and 2, and only one closes, so the heading turns red.
    EXPECT_EQ(grid.rowStyle(grid.rowAtPosition(0)).backColor, QColor(255, 120, 120)) << "brackets do not pair";

    // A damaged bracket count of a stored set is held to the most rules a set may have.
    Rule damaged = makeRule(numberField, 2, QStringLiteral("09"), params({ { "br_o", "5000" } }));
    fill({ damaged, c });
    ASSERT_EQ(rowKeys(grid).value(2), QStringLiteral("br_o1"));
    // The stored 5000 is cut to the limit when the row is drawn, which keeps its text to a bounded
    // length.
    EXPECT_EQ(rowTexts(grid)[2].count(u'('), convertedRuleLimit);

    // Deleting the second of A (And), B (Or), C leaves A carrying B's Or.
    fill({ a, b, c });
    tsRuleGridSelectKey(grid, QStringLiteral("rule2"));
    // Command 3 deletes the current rule. The count falls from 4 to 3, which is entry 0, A and C.
    tsRuleGridCommand(grid, set, 3);
    ASSERT_EQ(set.RuleCount, 3);
    EXPECT_EQ(ParGetNum(set.Rules[1].Params, QStringLiteral("isor")), 1);
    EXPECT_EQ(rowTexts(grid)[1], ruleText(set.Rules[1]) + u' ' + txGetText(2600, 1));

    // A rule added on a rule row inside brackets takes over the brackets after it.
    Rule closed = b;
    ParSet(closed.Params, QStringLiteral("br_c"), QStringLiteral("1"));
    // The set now reads: opener, an opening bracket, the second rule, a closing bracket. Adding on
    // the row of rule 2 must put the new rule inside that pair.
    fill({ opener, closed });
    rules = { c };
    tsRuleGridSelectKey(grid, QStringLiteral("rule2"));
    tsRuleGridAddRule(grid, set, QString());
    ASSERT_EQ(set.RuleCount, 4);
    // The closing bracket moves from rule 2 to the new rule 3, so the pair now holds both of them.
    EXPECT_EQ(ParGetNum(set.Rules[2].Params, QStringLiteral("br_c")), 0);
    EXPECT_EQ(ParGetNum(set.Rules[3].Params, QStringLiteral("br_c")), 1);
    // The new rule becomes the current one, so a further rule would be added after it.
    EXPECT_EQ(tsRuleGridCurrentKey(grid), QStringLiteral("rule3"));

    // Copy two selected rules, paste after a bracketed rule: its brackets follow the pasted ones.
    grid.clearSelection();
    // Position 2 is the row of the opening bracket, so rules 1 and 2 stand at positions 1 and 3.
    grid.setRowSelected(grid.rowAtPosition(1), true);
    grid.setRowSelected(grid.rowAtPosition(3), true);
    // The clipboard command takes its buttons as control arrays, so the test makes loose ones
    // without a window.
    ui::ControlArray<ui::Button> ruleButt(static_cast<QWidget*>(nullptr), QStringLiteral("ruleButt"));
    ui::ControlArray<ui::Button> ruleBuffButt(static_cast<QWidget*>(nullptr), QStringLiteral("ruleBuffButt"));
    for (int16_t i = 1; i <= 2; ++i)
        ruleBuffButt.Load(i);
    const RuleGridButtons buttons { ruleButt, ruleBuffButt };
    tsRuleClipboard(buttons, grid, set, QStringLiteral("copy"));
    EXPECT_EQ(gQueryWindowsState.ruleClipboardCount, 2);
    // Copying enables button 2, the one for pasting.
    EXPECT_TRUE(ruleBuffButt(2)->isEnabled());
    tsRuleGridSelectKey(grid, QStringLiteral("rule3"));
    tsRuleClipboard(buttons, grid, set, QStringLiteral("paste"));
    // Four entries and two pasted rules make 6. The pasted ones are entries 4 and 5, and the
    // closing bracket moves from rule 3 to the last of them.
    ASSERT_EQ(set.RuleCount, 6);
    EXPECT_EQ(ParGetNum(set.Rules[3].Params, QStringLiteral("br_c")), 0);
    EXPECT_EQ(ParGetNum(set.Rules[5].Params, QStringLiteral("br_c")), 1);
    // Rules are pasted in the order they had in the list, so the first of the two is the opener.
    EXPECT_EQ(set.Rules[4].Right, opener.Right);

    // The 33rd rule is refused with its message.
    takeMessages();
    // Fills the set up to its limit directly, without going through the wizard that often.
    set.Rules.resize(size_t(ruleLimit));
    set.RuleCount = int16_t(ruleLimit);
    EXPECT_FALSE(qeInsertRule(set, 0, -1, 5, true));
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(1212, 4), ruleLimit) });
    // A refused rule leaves the count unchanged.
    EXPECT_EQ(set.RuleCount, ruleLimit);
}

TEST_F(QueryEditor, TheRuleSetPageEditsASetThroughItsLauncher)
{
    RuleSet set;
    set.FormId = formId;
    rules = { makeRule(numberField, 1, QStringLiteral("010")) };
    driver::answerNextModal([](QWidget* window) {
        auto* dialog = qobject_cast<OptionsForm*>(window);
        ASSERT_NE(dialog, nullptr);
        RuleSetPage& page = *dialog->ruleSet;
        EXPECT_FALSE(page.ruleBuffButt(2)->isEnabled()) << "the clipboard is empty";
        // Opened for a single rule set, the options window shows this page alone and hides its row
        // of tabs.
        EXPECT_FALSE(dialog->MainTab->isVisible());
        driver::click(page.ruleButt(0));
        driver::screenshot(dialog, shot("rule-set-page.png"));
        driver::click(dialog->OkButt);
    });
    // True means that OK was pressed and the edited rules were written back to set: entry 0 and
    // the one new rule.
    ASSERT_TRUE(suEditRuleSet(set));
    ASSERT_EQ(set.RuleCount, 2);
    EXPECT_EQ(set.Rules[1].Right, QStringLiteral("010"));

    // A rule on a variable from the drop-down, then Cancel: the set stays as it was.
    Rule onVariable = makeRule(ruleFieldVariable, 3, QStringLiteral("0yes"));
    onVariable.LeftText = QStringLiteral("stock");
    rules = { onVariable };
    driver::answerNextModal([](QWidget* window) {
        auto* dialog = qobject_cast<OptionsForm*>(window);
        ASSERT_NE(dialog, nullptr);
        RuleSetPage& page = *dialog->ruleSet;
        // The menu and the input box both come up as a result of the click, so their answers are
        // prepared first.
        driver::answerNextPopup(txGetText(1245, 1));
        testing::answerInputBox(QStringLiteral("stock"));
        driver::click(page.ruleButt(1));
        // The rule may arrive only after the click has returned, so the test waits for the count
        // to reach 3 before it looks at the rule.
        ASSERT_TRUE(driver::waitFor([&page] { return page.workRuleSet().RuleCount == 3; }));
        // The page edits a working copy. The new rule shows here, yet Cancel must not carry it
        // into the caller's set.
        EXPECT_EQ(page.workRuleSet().Rules[2].LeftText, QStringLiteral("stock"));
        driver::click(dialog->CancelButt);
    });
    EXPECT_FALSE(suEditRuleSet(set));
    EXPECT_EQ(set.RuleCount, 2);

    // Changing the record type of a set with rules asks; No keeps the type and the rules.
    driver::answerNextModal([this](QWidget* window) {
        auto* dialog = qobject_cast<OptionsForm*>(window);
        ASSERT_NE(dialog, nullptr);
        RuleSetPage& page = *dialog->ruleSet;
        // Choosing another type raises the question before anything changes. It is answered
        // without a window, and its text is read from the recorded messages after the page has
        // closed.
        driver::choose(page.RuleSetFormCombo, 0);
        EXPECT_EQ(page.workRuleSet().FormId, formId);
        EXPECT_EQ(page.workRuleSet().RuleCount, 2);
        driver::click(dialog->OkButt);
    });
    EXPECT_TRUE(suEditRuleSet(set));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(1242, 0) });
    EXPECT_EQ(set.FormId, formId);
    EXPECT_EQ(set.RuleCount, 2);
}

// The switches write their keys at once; a copy gets its own id and rule set.
TEST_F(QueryEditor, SwitchesWriteTheirKeysAndACopyIsAQueryOfItsOwn)
{
    // The first query comes with the fixture's database and is opened by its id, while the checks
    // below reach it by its place in the list.
    const int32_t firstId = gDatabase.head.SavedQueries[0].Id;
    driver::answerNextModal([&](QWidget* window) {
        auto* editor = qobject_cast<ReportForm*>(window);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->currentQuery(), 0);
        // Reads the stored settings anew at each call, so every check sees what the last click has
        // written.
        const auto key = [] { return gDatabase.head.SavedQueries[0].Params; };
        // Tabs are looked up by key, so the test does not depend on their order.
        editor->TabStrip1->setSelectedIndex(editor->TabStrip1->TabIndex(QStringLiteral("add3")));
        driver::click(editor->LimitCheck);
        // The limit is held between 1 and 1000000: text that is no number and 0 both become 1,
        // 5000000 becomes 1000000, and 250 stays.
        for (const auto& [typed, stored] : { std::pair { "abc", 1 }, { "5000000", 1000000 }, { "0", 1 }, { "250", 250 } }) {
            editor->LimitText->setText(QString::fromLatin1(typed));
            EXPECT_EQ(ParGetNum(key(), QStringLiteral("limitrecn")), stored) << typed;
        }
        // The final action clears and locks printing and post-query operation 0; unchecked, they
        // come back enabled without their values.
        editor->TabStrip1->setSelectedIndex(editor->TabStrip1->TabIndex(QStringLiteral("add")));
        driver::click(editor->PrintCheck);
        driver::click(editor->ReportAddOp(0));
        driver::click(editor->ReportAddOp(3));
        // Both boxes were ticked just before, so 0 here is the work of the third click.
        EXPECT_EQ(ParGetNum(key(), QStringLiteral("auto_print")), 0);
        EXPECT_EQ(ParGetNum(key(), QStringLiteral("add_op0")), 0);
        EXPECT_FALSE(editor->PrintCheck->isEnabled());
        EXPECT_TRUE(editor->actionButt(0)->isEnabled());
        driver::click(editor->ReportAddOp(3));
        EXPECT_TRUE(editor->PrintCheck->isEnabled());
        EXPECT_EQ(editor->PrintCheck->Value(), 0);

        // The left pane leaves the large area's switches disabled but their keys alone.
        editor->TabStrip1->setSelectedIndex(editor->TabStrip1->TabIndex(QStringLiteral("add2")));
        driver::choose(editor->WndCombo, 1);
        driver::click(editor->TotalsCheck);
        driver::choose(editor->WndCombo, 0);
        EXPECT_FALSE(editor->TotalsCheck->isEnabled());
        EXPECT_EQ(ParGetNum(key(), QStringLiteral("show_totals")), 1);

        // Added before the copy is made, so original and copy both start from entry 0 and one
        // rule.
        rules = { makeRule(numberField, 1, QStringLiteral("07")) };
        editor->TabStrip1->setSelectedIndex(1);
        driver::click(editor->ruleButt(0));
        // The name and the menu entry are both prepared before the click that asks for them.
        testing::answerInputBox(QStringLiteral("Copied"));
        driver::answerNextPopup(txGetText(1205, 4));
        driver::click(editor->qButt(1));
        // The copy is appended to the end of the list and becomes the query being edited, so the
        // next rule goes to it.
        EXPECT_EQ(editor->currentQuery(), gDatabase.head.SavedQueryCount - 1);
        // A rule added to the copy leaves the original's rules alone.
        rules = { makeRule(nameField, 4, QStringLiteral("0e")) };
        driver::click(editor->ruleButt(0));
        driver::click(editor->CancelButt);
    });
    // Returns only when the editor has closed, so the function above has run by the time the
    // results are read.
    suOpenQueryEditor(firstId, false, QString(), -1);
    // Looked up now because the entry of the copy exists only since the editor made it.
    const SavedQuery& original = gDatabase.head.SavedQueries[0];
    const SavedQuery& copy = gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount - 1)];
    EXPECT_EQ(copy.Name, QStringLiteral("Copied"));
    EXPECT_NE(copy.Id, original.Id);
    EXPECT_NE(copy.RuleSetId, original.RuleSetId);
    // The settings go along with the copy, here the last limit typed before it was made.
    EXPECT_EQ(ParGetNum(copy.Params, QStringLiteral("limitrecn")), 250);
    // The original keeps entry 0 and one rule, while the copy has one more. A shared rule set
    // would give both the same count.
    EXPECT_EQ(gDatabase.ruleSets[size_t(frFindRuleSet(original.RuleSetId))].RuleCount, 2);
    EXPECT_EQ(gDatabase.ruleSets[size_t(frFindRuleSet(copy.RuleSetId))].RuleCount, 3);
}

TEST_F(QueryEditor, DamagedStoredSettingsAreSaidAndChangeNothing)
{
    neInitSavedQuery(gDbHead, gDatabase.head.SavedQueryCount, formId);
    SavedQuery& broken = gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount)];
    // No rule set has this id, so the editor has to open a query whose rules cannot be found.
    broken.RuleSetId = 999999;
    // A toolbar text that announces more buttons than a bar holds.
    const QString damagedBar = QStringLiteral("2") + QChar(5) + QStringLiteral("999") + QChar(5);
    broken.Params = params({ { "wndtype", "1" }, { "rep_toolbar_show", "1" } });
    ParSet(broken.Params, QStringLiteral("rep_toolbar"), damagedBar);
    const int32_t brokenId = broken.Id;
    ++gDatabase.head.SavedQueryCount;
    // Kept to show that opening the broken query does not quietly add a rule set for it.
    const int16_t sets = gDatabase.ruleSetCount;

    driver::answerNextModal([&](QWidget* window) {
        auto* editor = qobject_cast<ReportForm*>(window);
        ASSERT_NE(editor, nullptr);
        // Read inside the window, so the message belongs to opening the query and not to closing
        // it.
        EXPECT_EQ(takeMessages(), QStringList { QStringLiteral("ERROR: No ruleset for query") });
        EXPECT_EQ(editor->currentRuleSet(), -1);
        // Without a rule set not even the heading row is there, unlike a set that is merely empty.
        EXPECT_EQ(editor->RulesGrid->rowCount(), 0);
        EXPECT_FALSE(editor->ruleButt(0)->isEnabled());
        editor->TabStrip1->setSelectedIndex(editor->TabStrip1->TabIndex(QStringLiteral("add2")));
        driver::click(editor->ToolBarButt);
        // The bar's settings are refused with a message and no further window opens, so no answer
        // is prepared for one.
        EXPECT_EQ(takeMessages(), QStringList { txGetText(1216, 2) });
        driver::click(editor->CancelButt);
    });
    suOpenQueryEditor(brokenId, false, QString(), -1);
    EXPECT_EQ(gDatabase.ruleSetCount, sets);
    // The damaged text has to survive closing the editor character for character, which shows that
    // it was neither repaired nor cleared.
    EXPECT_EQ(ParGet(gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount - 1)].Params,
                  QStringLiteral("rep_toolbar")),
        damagedBar);
    EXPECT_EQ(wizardPages, std::vector<int16_t> {});
}

} // namespace
} // namespace korva
