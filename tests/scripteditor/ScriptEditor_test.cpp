// The script editor as a user drives it: writing a script of every line kind through its menus,
// keys and dialogs, saving and reopening it, running it, and the line commands.
#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionsState.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "actions/StoredScript.h"
#include "actionwindows/SelectActForm.h"
#include "base/LanguageTexts.h"
#include "base/ProgramFolders.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "platform/winapi/WinApi.h"
#include "scripteditor/ScriptClipboard.h"
#include "scripteditor/ScriptEditorState.h"
#include "scripteditor/ScriptForm.h"
#include "scripteditor/ScriptOpen.h"
#include "store/Database.h"
#include "store/RecordData.h"
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"
#include "support/TextFormulaAnswers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace korva {
namespace {

namespace driver = ui::testing;
using namespace ScriptLineKind;

const QString shotDir = QStringLiteral(KORVA_SCREENSHOT_DIR);

// Builds the stored text of an action from its code and up to four parameters. The fifth parameter
// stays empty, and pvBuildActionLine turns the whole into the form that the editor and the runner
// both take.
QString actionText(const char* code, const QString& p1 = {}, const QString& p2 = {}, const QString& p3 = {},
    const QString& p4 = {})
{
    ActionLine a;
    a.Code = QLatin1String(code);
    a.P = { p1, p2, p3, p4, {} };
    return pvBuildActionLine(a);
}

// The stored condition "the variable equals the value".
QString varEquals(const QString& name, const QString& value)
{
    // The head is a parameter text of its own, so it is encoded before it goes in as one field of
    // the outer list. The name and the value are encoded in the same way.
    QString head;
    ParSet(head, QStringLiteral("comment"), QStringLiteral("1"));
    // Position carries the meaning here: the empty strings are fields too, and dropping one would
    // shift all that follow. The value goes in with a "1" in front, so the value "2" is encoded
    // from "12".
    const QStringList fields { QStringLiteral("-10"), QStringLiteral("0"), QStringLiteral("-1"),
        QStringLiteral("False"), QStringLiteral("RuleSet-1"), QStringLiteral("0"), QString(),
        QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"), QString(), QString(),
        txEncodeString(head), QStringLiteral("-102"), QStringLiteral("3"), txEncodeString(name),
        txEncodeString(QStringLiteral("1") + value), QString() };
    return fields.join(QChar(5));
}

// Drives the one window that scriptForm() hands out, with a fresh database for each test. Dialogs
// are answered from queues, so a test has to queue its answers before it triggers the command that
// opens the dialog.
class ScriptEditorTest : public testing::DatabaseFixture {
protected:
    ScriptEditorTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        pvLoadActionCommands();
        // Stands in for the rule set editor: each opening takes the next condition from the front
        // of rules. With none left it returns false and leaves the text as it was. The lambda
        // holds this, so TearDown has to take it out again.
        setRuleSetEditorWindow([this](QString& text) {
            if (rules.empty())
                return false;
            text = rules.front();
            rules.pop_front();
            return true;
        });
        form = &scriptForm();
        form->resize(ui::pixelsFromTwips(12255), ui::pixelsFromTwips(7200));
    }
    // Runs before the fixture object goes away and undoes SetUp in a set order: first the hook
    // that points into this object, then the window, then the base fixture with its database.
    void TearDown() override
    {
        setRuleSetEditorWindow({});
        form->Hide();
        // An answer that a failed test left in the queue would otherwise be given to a dialog of
        // the next test.
        driver::dropAnswers();
        DatabaseFixture::TearDown();
    }

    // Opens the editor on the action, shown as the user sees it.
    void open(const QString& action)
    {
        // The lines are loaded before the window shows. Show(false) returns at once instead of
        // waiting for the window to close, and the pending events are then run so that the checks
        // see a settled window.
        form->Init(action, 0, QString());
        form->Show(false);
        driver::runEvents();
    }

    // Chooses the menu item, answering the dialogs it opens, and waits for the new line.
    void add(ui::Menu* item, std::initializer_list<QString> answers = {})
    {
        // The answers are queued in the order in which the dialogs ask, and before the trigger,
        // since a modal dialog would otherwise block inside it.
        for (const QString& answer : answers)
            testing::answerInputBox(answer);
        const int32_t before = form->ScriptLineCount;
        item->action()->trigger();
        // Exactly one new line is expected. The assertion ends only this helper, not the test that
        // called it, so a failure here usually brings further ones after it; the message names the
        // menu item and the problems the driver collected.
        ASSERT_TRUE(driver::waitFor([&] { return form->ScriptLineCount == before + 1; }))
            << item->objectName().toStdString() << " " << driver::takeProblems().join(u';').toStdString();
    }

    // Answers the action dialog as the user would: the command from the chooser, a variable's
    // name when the command asks for it first, then the parameters and the result variable.
    static void answerAction(const QString& action, const QString& varName)
    {
        // The action text is parsed back into code and parameters, so callers describe the wanted
        // result once and the dialogs' answers are derived from it.
        const ActionLine line = pvParseActionLine(action);
        testing::answerList(line.Code);
        if (line.Code.startsWith(QLatin1String("var_")))
            testing::answerInputBox(line.P[0]);
        // The dialog edits a text or formula without a form as the command with a form.
        ActionLine shown = line;
        if (shown.Code == QLatin1String("var_strn") || shown.Code == QLatin1String("var_mathn")) {
            // The text moves one place on and its old place is emptied: for var_strn with "a" and
            // "1" the parameters become "a", "" and "1".
            shown.P[2] = shown.P[1];
            shown.P[1].clear();
        }
        // The handler runs only when the dialog opens, after this function has returned, so it
        // keeps copies of the line and the variable's name rather than references.
        driver::answerNextModal([line = shown, varName](QWidget* w) {
            auto* dialog = qobject_cast<SelectActForm*>(w);
            ASSERT_NE(dialog, nullptr) << "the action dialog";
            for (int16_t i = 0; i < int16_t(line.P.size()); ++i) {
                // A parameter may have up to three boxes, depending on the command. Null ones and
                // those hidden in this dialog are passed over, so only what a user could type into
                // is filled.
                for (ui::TextBox* field : { dialog->ParText(i), dialog->ParTextM(i), dialog->VarPText(i) })
                    if (field && field->isVisibleTo(dialog))
                        field->setText(line.P[size_t(i)]);
                // Written for each parameter, with or without a visible box, and after the boxes,
                // so that the action holds exactly the wanted value whatever the boxes' change
                // handlers did.
                dialog->Action.P[size_t(i)] = line.P[size_t(i)];
            }
            dialog->VarText->setText(varName);
            // An action whose result matters asks before it leaves the result unused.
            if (varName.isEmpty() && dialog->VarPic->isVisibleTo(dialog) && dialog->Def.ResultMarked == 1)
                testing::answerMessage(nullptr, QMessageBox::Yes);
            // The click comes last: the answer to the question about an unused result must already
            // be queued, because OK is what raises it.
            driver::click(dialog->OkButt);
            EXPECT_FALSE(dialog->isVisible()) << "the action dialog refused OK";
        });
    }

    // Adds an action line from the menu item through the chooser and the action dialog.
    void addAction(ui::Menu* item, const QString& action, const QString& varName)
    {
        answerAction(action, varName);
        add(item);
    }

    QStringList rowTexts() const
    {
        QStringList texts;
        for (int row = 1; row <= form->sLineList->rowCount(); ++row)
            texts << form->sLineList->cellText(row, 3);
        return texts;
    }

    // Conditions for the coming rule set editor windows, first in, first out. A test fills it in
    // the order in which it adds its condition lines.
    std::deque<QString> rules;
    // Not owned: the window outlives the test and is only hidden in TearDown.
    ScriptForm* form = nullptr;
};

// Builds 22 lines one by one, each inserted after the one before, then checks them in three ways:
// in the open editor, after saving and reopening, and by the variables that running the saved
// action leaves behind.
TEST_F(ScriptEditorTest, AScriptOfEveryLineKindIsWrittenSavedReopenedAndRun)
{
    open(scriptActionOf(QString()));
    EXPECT_TRUE(form->EmptyScriptPic->isVisible());
    EXPECT_FALSE(form->mnuEdit2(0)->Enabled());
    driver::screenshot(form, shotDir + QStringLiteral("/script-editor-empty.png"));

    // The first line comes from the button on the window, not from a menu, so the answers are
    // queued by hand and the count is checked directly.
    answerAction(actionText("var_strn", QStringLiteral("a"), QStringLiteral("1")), QString());
    driver::click(form->ActionButt);
    ASSERT_EQ(form->ScriptLineCount, 1);
    EXPECT_FALSE(form->EmptyScriptPic->isVisible());

    add(form->mnuAdd2(1), { QStringLiteral("Sets a, then branches\r\non it") });
    // Two conditions for two lines: the If added next takes a = 1, the ElseIf further down takes a
    // = 2. As a is "1" when the script runs, only the first branch should be taken.
    rules = { varEquals(QStringLiteral("a"), QStringLiteral("1")),
        varEquals(QStringLiteral("a"), QStringLiteral("2")) };
    add(form->mnuAddIf2(2));
    addAction(form->mnuAddVar2(0), actionText("var_strn", QStringLiteral("b"), QStringLiteral("one")), QString());
    add(form->mnuAddIf2(5));
    addAction(form->mnuAddVar2(0), actionText("var_strn", QStringLiteral("b"), QStringLiteral("two")), QString());
    add(form->mnuAddIf2(4));
    addAction(form->mnuAddVar2(0), actionText("var_strn", QStringLiteral("b"), QStringLiteral("other")), QString());
    add(form->mnuAddIf2(3));
    testing::answerTextFormula(); // the question, as the text-formula editor shows it
    add(form->mnuAddIf2(7));
    addAction(form->mnuAddVar2(0), actionText("var_strn", QStringLiteral("c"), QStringLiteral("asked")), QString());
    add(form->mnuAddIf2(3));
    // The cycle counts i from 1 to 3 in steps of 1, and its body appends i to n. The Break after
    // it ends the cycle in the first pass, so n ends as "1"; without the Break it would be "123".
    addAction(form->mnuAddGoTo2(2), actionText(
              "for_int", QStringLiteral("i"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("1")), QString());
    addAction(form->mnuAddVar2(0), actionText("var_strn", QStringLiteral("n"), QStringLiteral("[$n][$i]")), QString());
    add(form->mnuAddGoTo2(5));
    add(form->mnuAddGoTo2(3));
    // The blanks around the name are there to be trimmed, and the label below is written "Done",
    // so the jump must also find its label regardless of case.
    add(form->mnuAddGoTo2(0), { QStringLiteral("  done ") });
    addAction(form->mnuAddVar2(0), actionText("var_strn", QStringLiteral("d"), QStringLiteral("jumped over")), QString());
    add(form->mnuAddGoTo2(1), { QStringLiteral("Done") });
    addAction(form->mnuAddVar2(0), actionText("var_strn", QStringLiteral("e"), QStringLiteral("commented")), QStringLiteral(" Result "));
    // Acts on the current line, which is the action just added. The line stays in the script and
    // counts towards the 22, but must not run.
    form->mnuCommentLine->action()->trigger();
    add(form->mnuAddGoTo2(4));
    addAction(form->mnuAddVar2(0), actionText("var_strn", QStringLiteral("f"), QStringLiteral("after exit")), QString());
    EXPECT_EQ(driver::takeProblems(), QStringList());
    ASSERT_EQ(form->ScriptLineCount, 22);

    // The kinds in script order. ScriptLines counts from 0 while the grid's rows count from 1, so
    // the line at index 19 is row 20 in the checks below.
    const std::vector<int16_t> kinds { Action, Comment, If, Action, ElseIf, Action, Else, Action, EndIf, Ask,
        Action, EndIf, CycleBegin, Action, Break, CycleEnd, GoTo, Action, Label, CommentedOut, Exit, Action };
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(form->ScriptLines[i].Tip, kinds[i]) << i;
    EXPECT_EQ(form->ScriptLines[16].Text, QStringLiteral("done"));
    // The result variable was typed as " Result ": its name is stored trimmed and in lower case.
    EXPECT_EQ(ParGet(form->ScriptLines[19].Params, QStringLiteral("varname")), QStringLiteral("result"));
    EXPECT_EQ(form->sLineList->cellText(20, 1), QStringLiteral("20C"));

    // A breakpoint, and the first if block collapsed with F2 from its head.
    ParSet(form->ScriptLines[3].Params, QStringLiteral("break"), QStringLiteral("1"));
    // Makes the If at index 2 current, because the collapse command works on the current line, and
    // redraws the rows so that the breakpoint set directly in the parameters is shown.
    form->RefillLineGrid(2);
    form->mnuHS->action()->trigger();
    // Rows 4 to 9 are the body of the block, from its first action to its EndIf. The head in row 3
    // stays visible and is underlined as a sign that it is collapsed.
    EXPECT_TRUE(form->sLineList->rowHidden(4));
    EXPECT_TRUE(form->sLineList->rowHidden(9));
    EXPECT_TRUE(form->sLineList->rowStyle(3).underline.value_or(false));
    driver::screenshot(form, shotDir + QStringLiteral("/script-editor.png"));

    // A copy taken before OK, since opening the saved action below loads the same form's lines
    // anew.
    const std::vector<ScriptLine> written = form->ScriptLines;
    driver::click(form->OkButt);
    EXPECT_FALSE(form->isVisible());
    // An empty tag on the Cancel button tells the caller that the window was closed with OK;
    // cancelling sets it to "1". The edited action itself is handed back in
    // gActionsState.editAction.
    EXPECT_EQ(form->CancelButt->Tag(), QString());
    const QString saved = pvBuildActionLine(gActionsState.editAction);

    open(saved);
    ASSERT_EQ(form->ScriptLineCount, 22);
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(form->ScriptLines[i].Tip, written[i].Tip) << i;
        EXPECT_EQ(form->ScriptLines[i].Text, written[i].Text) << i;
        EXPECT_EQ(form->ScriptLines[i].Params, written[i].Params) << i;
    }
    // Both the breakpoint mark and the collapsed block come back from the saved text, so they
    // belong to the script and not just to the window.
    EXPECT_EQ(form->sLineList->cellText(4, 1), QStringLiteral("4B"));
    EXPECT_TRUE(form->sLineList->rowHidden(5));
    form->Hide();

    VarStore vars;
    pvRunActionLine(saved, gDatabase.curRecord, nullptr, vars, false, false);
    const auto value = [&](const char* name) { return pvGetVarValue(vars, QLatin1String(name)); };
    // The values show the path taken: a makes the first condition true, so b is "one"; the jump
    // passes over d; e is commented out; and Exit ends the script before f is set. Variables that
    // were never set read as empty.
    EXPECT_EQ(value("a"), QStringLiteral("1"));
    EXPECT_EQ(value("b"), QStringLiteral("one"));
    EXPECT_EQ(value("n"), QStringLiteral("1"));
    EXPECT_EQ(value("d"), QString());
    EXPECT_EQ(value("e"), QString());
    EXPECT_EQ(value("f"), QString());
}

// A line is added before Cancel so that the script in the editor differs from the one opened. What
// comes back must be the opened text, not the edited one.
TEST_F(ScriptEditorTest, CancellingGivesBackTheActionAsOpenedAndOneActionOpensAsItsScript)
{
    const QString single = actionText("var_strn", QStringLiteral("x"), QStringLiteral("1"));
    // Wraps the single action in a script of one line whose text is that action.
    const QString script = scriptActionOf(single);
    open(script);
    ASSERT_EQ(form->ScriptLineCount, 1);
    EXPECT_EQ(form->ScriptLines[0].Text, single);
    add(form->mnuAdd2(1), { QStringLiteral("note") });
    driver::click(form->CancelButt);
    EXPECT_EQ(form->CancelButt->Tag(), QStringLiteral("1"));
    EXPECT_EQ(pvBuildActionLine(gActionsState.editAction), script);

    // An action that is no script opens as an empty script; a text that does not parse too.
    open(single);
    EXPECT_EQ(form->ScriptLineCount, 0);
    ActionLine broken;
    broken.Code = QStringLiteral("script");
    broken.P[0] = QStringLiteral("garbage");
    open(pvBuildActionLine(broken));
    EXPECT_EQ(form->ScriptLineCount, 0);
    EXPECT_TRUE(form->EmptyScriptPic->isVisible());
}

// A script longer than a 16-bit count opens whole and is saved whole.
TEST_F(ScriptEditorTest, AScriptOfMoreThan32767LinesOpensAndIsSavedWhole)
{
    // 32,770 lines are three more than a signed 16-bit number can hold, so a count or index cut to
    // 16 bits would turn negative somewhere between opening and saving.
    std::vector<ScriptLine> lines(32770, ScriptLine { Comment, QStringLiteral("note"), {} });
    lines.back().Text = QStringLiteral("last");
    ActionLine script;
    script.Code = QStringLiteral("script");
    script.P[0] = pvBuildScript(int32_t(lines.size()), lines);
    open(pvBuildActionLine(script));
    ASSERT_EQ(form->ScriptLineCount, 32770);
    // Opening makes the last line current, here index 32769, which is row 32770 in the grid.
    EXPECT_EQ(form->sLineNow(), 32769);
    EXPECT_EQ(form->sLineList->cellText(32770, 3), QStringLiteral("last"));
    driver::click(form->OkButt);
    // The text is compared whole, so saving an unchanged script has to give back exactly what was
    // read.
    EXPECT_EQ(gActionsState.editAction.P[0], script.P[0]);
}

// The lines are named c1 to c6 so that their order can be read off after each command. The steps
// build on each other: each starts from the lines and the current line that the one before left.
TEST_F(ScriptEditorTest, CutPasteMoveAndCommentKeepTheLinesInOrder)
{
    std::vector<ScriptLine> lines;
    for (int i = 1; i <= 6; ++i)
        lines.push_back({ Comment, QStringLiteral("c%1").arg(i), {} });
    ActionLine script;
    script.Code = QStringLiteral("script");
    script.P[0] = pvBuildScript(6, lines);
    open(pvBuildActionLine(script));

    form->sLineList->selectRange(1, 3);
    form->mnuEdit2(0)->action()->trigger();
    // Three of the six lines are gone and c5 has moved up to index 1. The cut lines now lie in
    // gScriptEditorState, outside the form, and that enables the paste item.
    ASSERT_EQ(form->ScriptLineCount, 3);
    EXPECT_EQ(form->sLineNow(), 1);
    EXPECT_EQ(form->ScriptLines[1].Text, QStringLiteral("c5"));
    EXPECT_TRUE(form->mnuEdit2(2)->Enabled());
    EXPECT_EQ(gScriptEditorState.scriptLineClipboard.size(), 3u);

    // Where the paste goes depends on the current line, and the cut left that at index 1, so it is
    // set to 0 first. Only then does the block return to its old place.
    form->SelectLine(0);
    form->mnuEdit2(2)->action()->trigger();
    QStringList order;
    for (int16_t i = 0; i < form->ScriptLineCount; ++i)
        order << form->ScriptLines[size_t(i)].Text;
    EXPECT_EQ(order.join(u','), QStringLiteral("c1,c2,c3,c4,c5,c6"));
    EXPECT_EQ(form->sLineNow(), 1);

    // "]" moves the current line down, "[" up; past the ends nothing moves.
    driver::pressVk(form->sLineList, 221);
    // c2 goes from index 1 to 2, changing places with c3, and stays the current line, so pressing
    // the key again would carry it further.
    EXPECT_EQ(form->ScriptLines[2].Text, QStringLiteral("c2"));
    EXPECT_EQ(form->sLineNow(), 2);
    form->SelectLine(0);
    driver::pressVk(form->sLineList, 219);
    EXPECT_EQ(form->ScriptLines[0].Text, QStringLiteral("c1"));

    // A comment cannot be commented out; another line is, and comes back as it was.
    form->mnuCommentLine->action()->trigger();
    EXPECT_EQ(form->ScriptLines[0].Tip, Comment);
    // The line is replaced behind the grid's back, so the grid has to be refilled before its text
    // is read.
    form->ScriptLines[0] = { EndIf, {}, {} };
    form->RefillLineGrid(0);
    // Commenting out changes the line's kind but must not change the text shown, so the same text
    // is expected in both states.
    const QString shown = form->sLineList->cellText(1, 3);
    form->mnuCommentLine->action()->trigger();
    EXPECT_EQ(form->ScriptLines[0].Tip, CommentedOut);
    EXPECT_EQ(form->sLineList->cellText(1, 3), shown);
    form->mnuCommentLine->action()->trigger();
    EXPECT_EQ(form->ScriptLines[0].Tip, EndIf);
    EXPECT_EQ(form->sLineList->cellText(1, 3), shown);

    // Delete without a selection removes the current line.
    form->sLineList->clearSelection();
    form->SelectLine(5);
    driver::pressVk(form->sLineList, 46);
    EXPECT_EQ(form->ScriptLineCount, 5);
}

TEST_F(ScriptEditorTest, TheTreePaneHidesAndTheSplitterKeepsItsLimits)
{
    open(scriptActionOf(QString()));
    // Remembered to check that showing the tree again brings the grid back to exactly this place.
    const int gridLeft = form->sLineList->x();
    driver::click(form->SHTreeButt);
    EXPECT_FALSE(form->ShowScriptTree);
    EXPECT_FALSE(form->VSepPic->isVisible());
    EXPECT_EQ(form->sLineList->x(), form->clientOrigin().x());
    // The choice is written to the parameters in the database head, as the word "False".
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("def_scripttree_show")), QStringLiteral("False"));
    driver::click(form->SHTreeButt);
    EXPECT_EQ(form->sLineList->x(), gridLeft);

    // A point inside the splitter bar, in the bar's own coordinates. Both drags go far beyond what
    // the window allows, so the results show the limits and not the distance dragged.
    const QPoint grab(form->VSepPic->width() / 2, 100);
    driver::drag(form->VSepPic, grab, grab - QPoint(400, 0));
    // The lower limit: however far left the bar is dragged, the tree keeps a width of 2700.
    EXPECT_EQ(form->TreeStrip->Width(), 2700);
    driver::drag(form->VSepPic, grab, grab + QPoint(2000, 0));
    EXPECT_LE(form->TreeStrip->Width(), form->Width() - 1000);
}

// Each case opens a small script, runs the check and compares the outcome, the message and the
// line made current. An error in a block left open or closed by the wrong kind is expected on the
// line that opened it, a stray line on itself.
TEST_F(ScriptEditorTest, CheckScriptRefusesBrokenBlocksOnTheOffendingLine)
{
    ScriptLine commentedIf { CommentedOut, varEquals(QStringLiteral("a"), {}), {} };
    ParSet(commentedIf.Params, QStringLiteral("commented_tip"), QStringLiteral("2"));
    const struct {
        const char* name;
        std::vector<ScriptLine> lines;
        int group, item; // the message; group 0 for none
        // Index from 0 of the line that must be current after the check. The cases without a
        // message leave the loop before it is compared, so their -1 is never used.
        int16_t line;
    } cases[] = {
        { "empty", {}, 0, 0, -1 },
        { "label in other case",
            { { GoTo, QStringLiteral("Done"), {} }, { Label, QStringLiteral("done"), {} } }, 0, 0, -1 },
        { "missing label", { { Comment, QStringLiteral("x"), {} }, { GoTo, QStringLiteral("nowhere"), {} } },
            1789, 1, 1 },
        { "two elses", { { If, {}, {} }, { Else, {}, {} }, { Else, {}, {} }, { EndIf, {}, {} } }, 1785, 2,
            2 },
        { "else if after else", { { If, {}, {} }, { Else, {}, {} }, { ElseIf, {}, {} }, { EndIf, {}, {} } },
            1781, 5, 2 },
        { "else outside", { { Comment, QStringLiteral("x"), {} }, { Else, {}, {} } }, 1785, 3, 1 },
        { "unclosed if", { { If, {}, {} }, { Comment, QStringLiteral("x"), {} } }, 1781, 1, 0 },
        { "cycle closed by end if", { { CycleBegin, {}, {} }, { EndIf, {}, {} } }, 1781, 6, 0 },
        { "if closed by cycle end", { { If, {}, {} }, { CycleEnd, {}, {} } }, 1781, 7, 0 },
        { "lone end if", { { Comment, QStringLiteral("x"), {} }, { EndIf, {}, {} } }, 1781, 2, 1 },
        { "commented-out if", { commentedIf, { EndIf, {}, {} } }, 1781, 2, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActionLine script;
        script.Code = QStringLiteral("script");
        script.P[0] = pvBuildScript(int32_t(c.lines.size()), c.lines);
        open(c.lines.empty() ? scriptActionOf(QString()) : pvBuildActionLine(script));
        if (!c.lines.empty())
            form->SelectLine(0);
        // Empties the list of messages, so that the count of one below covers this check alone.
        takeMessages();
        EXPECT_EQ(form->CheckScript(), c.group == 0);
        const QStringList messages = takeMessages();
        if (c.group == 0) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(messages.size(), 1);
        // This message has the label's name put into it, so it is compared with the finished
        // sentence instead of the stored text.
        const QString expected = c.group == 1789 ? QStringLiteral("The label \"nowhere\" does not exist.")
                                                 : txGetText(c.group, c.item);
        EXPECT_TRUE(messages[0].contains(expected)) << messages[0].toStdString();
        EXPECT_EQ(form->sLineNow(), c.line);
    }

    // OK refuses too, and the window stays open on the line.
    open(scriptActionOf(QString()));
    // An EndIf with no If before it is enough for the check to fail.
    add(form->mnuAddIf2(3));
    driver::click(form->OkButt);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ScriptEditorTest, TheHtmlExportWritesAPageInTheTemporaryFolderAndOpensIt)
{
    QString opened;
    // Catches the file name instead of starting a browser. The lambda refers to the local
    // variable, so the handler is removed right after the export. The value 42 reports success, as
    // ShellExecute does with results above 32.
    winapi::setShellOpenHandler([&](const QString& file) {
        opened = file;
        return 42;
    });
    // The comment holds a "<" and a line break, the two things that must be rewritten for HTML,
    // and it sits inside a block so that its indent shows in the page.
    std::vector<ScriptLine> lines { { If, varEquals(QStringLiteral("a"), QStringLiteral("1")), {} },
        { Comment, QStringLiteral("x < y\r\nz"), {} }, { EndIf, {}, {} } };
    ActionLine script;
    script.Code = QStringLiteral("script");
    script.P[0] = pvBuildScript(3, lines);
    open(pvBuildActionLine(script));
    form->mnuScriptHTML->action()->trigger();
    winapi::setShellOpenHandler({});

    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(QFileInfo(opened).absolutePath(), QDir(suGetTempFolder()).absolutePath());
    EXPECT_TRUE(
        QFileInfo(opened).fileName().contains(QRegularExpression(QStringLiteral("^script\\d+\\.htm$"))));
    QFile file(opened);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the line ends arrive as written and the check for
    // "\r\n" means something on each platform.
    const QByteArray page = file.readAll();
    EXPECT_TRUE(page.endsWith("</table></HTML>\r\n"));
    // The second line of the script: "<" has become "&lt;", the line break "<BR>", and the left
    // margin of 30 comes from standing inside the If.
    EXPECT_TRUE(page.contains("<b>2</b><td><p style='color:#008C00 ;margin-top:2; margin-bottom:2; "
                              "margin-left:30'>x &lt; y<BR>  z"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("color:#0000F0"));
}

TEST_F(ScriptEditorTest, TheDebuggerViewShowsThePublishedLinesTheStopAndTheVariables)
{
    auto lines = std::make_shared<std::vector<ScriptLine>>(std::vector<ScriptLine> {
        { Comment, QStringLiteral("one"), {} }, { Comment, QStringLiteral("two"), {} }, { Exit, {}, {} } });
    // Plays the part of the running script: the lines are published, a variable is set and the
    // current line is named before the editor is asked for its "debug" view, which reads all
    // three.
    pvPublishDebugScript(lines, 3, 0);
    pvSetVar(gActionsState.debugVars, QStringLiteral("x"), QStringLiteral("7"));
    gActionsState.debugCurrentLine = 1;
    form->Init(QStringLiteral("debug"), 0, QString());
    ASSERT_EQ(form->ScriptLineCount, 3);
    EXPECT_TRUE(form->IsDebugView);
    // Taking over the lines clears the flag. The second Init below finds nothing newly published
    // and so keeps the lines it has.
    EXPECT_FALSE(gActionsState.debugScriptPublished);
    EXPECT_FALSE(form->OkButt->isEnabled());
    EXPECT_FALSE(form->mnuEditM->Enabled());
    // The stop is counted from 0, so debugCurrentLine 1 is the grid's row 2, which gets the red
    // background.
    EXPECT_EQ(form->sLineNow(), 1);
    EXPECT_EQ(form->sLineList->rowStyle(2).backColor, QColor(255, 150, 150));
    ASSERT_GE(form->DebugVarsList->rowCount(), 1);
    EXPECT_EQ(form->DebugVarsList->cellText(1, 1), QStringLiteral("[$x]"));
    EXPECT_EQ(form->DebugVarsList->cellText(1, 2), QStringLiteral("7"));

    // A second stop in the same lines moves the highlight and keeps the lines.
    gActionsState.debugCurrentLine = 2;
    form->Init(QStringLiteral("debug"), 0, QString());
    // The row of the earlier stop has to go back to white, or two rows would look like the current
    // one.
    EXPECT_EQ(form->sLineList->rowStyle(2).backColor, QColor(Qt::white));
    EXPECT_EQ(form->sLineList->rowStyle(3).backColor, QColor(255, 150, 150));
    EXPECT_EQ(form->sLineNow(), 2);
}

} // namespace
} // namespace korva
