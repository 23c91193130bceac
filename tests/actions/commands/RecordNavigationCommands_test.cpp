// The selection and navigation commands on the main window showing a folder of three records
// (Hammer and Saw in Stock, Drill in Archive) and on the record window over a list of them.
#include "CommandRun.h"

#include "actions/ActionsState.h"
#include "actions/ScriptFixture.h"
#include "base/LanguageTexts.h"
#include "common/CompiledRules.h"
#include "common/ParamString.h"
#include "forms/MainRecordFixture.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/testing/Driver.h"
#include "records/FindForm.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/RecordHistory.h"
#include "store/RuleSets.h"
#include "support/QStringPrinting.h"
#include "support/RecordWindowAnswers.h"
#include "tableview/GridSelection.h"


using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Runs record-choosing and stepping commands by their code and judges them by what they leave in
// shared state: the current record and folder in gDatabase, the history with its position, and the
// rows selected in the grid. Tests start with Hammer as the one entry of the history and send
// commands through run, which takes the main form unless another window is given. Within a test
// the commands build on each other, so their order matters: a table row starts from the record
// that the row above left.
class NavigationCommands : public korva::testing::MainRecordFixture {
protected:
    // The base fixture goes first, because the form and hammer come from it. Emptying the history
    // before Hammer is noted puts the position at 1; two more records shown make it 3.
    void SetUp() override
    {
        MainRecordFixture::SetUp();
        korva::testing::loadCatalogueWithNote(notes);
        clearRecordHistory();
        noteShownRecord(hammer); // the history starts with the record shown
    }
    void TearDown() override
    {
        // Prepared window answers are dropped first, so one that a failed test left unused cannot
        // answer a window of a later test.
        driver::dropAnswers();
        MainRecordFixture::TearDown();
    }

    QString run(const QString& code, std::initializer_list<QString> params = {}, QWidget* window = nullptr)
    {
        return korva::testing::runCommand(window ? window : form, gDatabase.curRecord, vars, code, params);
    }
    static QString id(int32_t recordId) { return QString::number(recordId); }

    // A rule-set text of one condition: the field equals the text.
    QString equalRule(int32_t fieldId, const QString& text) const
    {
        RuleSet set;
        frInitRuleSet(set, formId, -1);
        // The set is two rules long: a head with only the comment parameter, then the condition.
        // RuleCount has to agree with the list, and the compared text sits behind a leading 0, so
        // S1 is stored as 0S1.
        Rule head;
        ParSet(head.Params, QStringLiteral("comment"), QStringLiteral("1"));
        Rule condition;
        condition.Field = fieldId;
        condition.Operator = opEqual;
        condition.Right = QStringLiteral("0") + text;
        set.Rules = {head, condition};
        set.RuleCount = 2;
        return frRuleSetToText(set);
    }

    QStringList notes;
    VarStore vars;
};

TEST_F(NavigationCommands, SelRecShowsTheRecordOfP1OrOfTheVariableAndIgnoresWhatIsNoRecordId)
{
    pvSetVar(vars, QStringLiteral("rec"), id(drill));
    pvSetVar(vars, QStringLiteral("none"), QStringLiteral("abc"));
    // The second parameter names a variable that is used when the first holds no id: "0" with rec
    // leads to Drill. Where Drill is expected again, nothing may change, as it is still shown from
    // the row before.
    const struct {
        QString p1, p2;
        int32_t shown;
    } cases[] = {
        {id(saw), {}, saw},
        {QStringLiteral("0"), QStringLiteral("rec"), drill}, // in its own folder
        {QStringLiteral("x"), QStringLiteral("none"), drill}, // neither is a record id
        {QStringLiteral("-4"), {}, drill},
        {QStringLiteral("1e12"), {}, drill}, // beyond any id
        {id(hammer) + QStringLiteral(".2"), {}, hammer}, // rounded
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(QStringLiteral("selrec"), {c.p1, c.p2}), QStringLiteral("0"));
        EXPECT_EQ(gDatabase.curRecord.Id, c.shown) << c.p1.toStdString();
    }
    EXPECT_EQ(gDatabase.curFolder.Id, stock);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(NavigationCommands, HistoryStepsWalkTheShownRecordsWithoutChangingTheHistory)
{
    run(QStringLiteral("selrec"), {id(saw)});
    run(QStringLiteral("selrec"), {id(drill)});
    const RecordHistory before = recordHistory();
    ASSERT_EQ(before.Position, 3);

    // na5 goes back and na6 forward: position 3 to 2 shows Saw, 2 to 1 shows Hammer, and 1 to 2
    // shows Saw again.
    run(QStringLiteral("navrec"), {QStringLiteral("na5")});
    EXPECT_EQ(gDatabase.curRecord.Id, saw);
    run(QStringLiteral("navrec"), {QStringLiteral("na5")});
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
    run(QStringLiteral("navrec"), {QStringLiteral("na6")});
    EXPECT_EQ(gDatabase.curRecord.Id, saw);
    EXPECT_EQ(recordHistory().Ids, before.Ids) << "stepping keeps every record";
    EXPECT_EQ(recordHistory().Position, 2);

    run(QStringLiteral("historyf"));
    EXPECT_EQ(gDatabase.curRecord.Id, drill);
    run(QStringLiteral("historyf")); // at the newest: a beep
    EXPECT_EQ(gDatabase.curRecord.Id, drill);
    EXPECT_EQ(recordHistory().Position, 3);
}

TEST_F(NavigationCommands, ShowingAnotherRecordAfterGoingBackDropsTheForwardSteps)
{
    run(QStringLiteral("selrec"), {id(saw)});
    run(QStringLiteral("selrec"), {id(drill)});
    run(QStringLiteral("historyb"));
    run(QStringLiteral("historyb"));
    ASSERT_EQ(gDatabase.curRecord.Id, hammer);
    run(QStringLiteral("historyb")); // the oldest: a beep, nothing else
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
    EXPECT_EQ(recordHistory().Position, 1);

    run(QStringLiteral("selrec"), {id(drill)});
    run(QStringLiteral("historyf"));
    EXPECT_EQ(gDatabase.curRecord.Id, drill);
    // Drill staying on show does not settle it, since the old newest entry was Drill as well, so
    // the stored ids are looked at too.
    EXPECT_EQ(recordHistory().Ids[3], 0) << "the forward places were emptied";
}

TEST_F(NavigationCommands, HistoryStepsOnAnotherWindowDoNothing)
{
    run(QStringLiteral("selrec"), {id(saw)});
    // A plain widget is not the main window. Going back would have shown Hammer at position 1; the
    // step is passed over instead, with the usual answer and no failure.
    QWidget other;
    EXPECT_EQ(run(QStringLiteral("historyb"), {}, &other), QStringLiteral("0"));
    EXPECT_EQ(gDatabase.curRecord.Id, saw);
    EXPECT_EQ(recordHistory().Position, 2);
}

TEST_F(NavigationCommands, RecordStepsMoveThroughTheShownFolder)
{
    // The folder holds just Hammer and Saw, so a step back and a jump to the first look alike
    // here. The three records of the record window test tell them apart: there na2 goes from index
    // 2 to 1.
    const struct {
        const char* code;
        const char* p1;
        int32_t shown;
    } cases[] = {
        {"lastrec", "", saw},
        {"firstrec", "", hammer},
        {"nextrec", "", saw},
        {"nextrec", "", saw}, // the end: a beep
        {"prevrec", "", hammer},
        {"navrec", "na4", saw},
        {"navrec", "na2", hammer},
        {"navrec", "na3", saw},
        {"navrec", "", hammer},
        {"navrec", "na9", hammer}, // no such step
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(QString::fromLatin1(c.code), {QString::fromLatin1(c.p1)}), QStringLiteral("0"));
        EXPECT_EQ(gDatabase.curRecord.Id, c.shown) << c.code << ' ' << c.p1;
    }
}

TEST_F(NavigationCommands, RecordStepsOnTheRecordWindowMoveThroughItsList)
{
    // The main window holds Hammer; the record window lists the others.
    const int32_t axe = addItem(archive, "Axe", "A1");
    korva::testing::openInRecordWindow(form, {saw, drill, axe}, saw, [&](RecordForm& window) {
        // A reference, not a copy, so a command is handed the current record as the one before
        // left it.
        RecordData& shown = gDatabase.curRecord;
        const struct {
            const char* code;
            const char* p1;
            int16_t index;
        } cases[] = {
            {"nextrec", "", 1},
            {"lastrec", "", 2},
            {"navrec", "na2", 1},
            {"firstrec", "", 0},
            {"navrec", "na3", 1},
            {"navrec", "na5", 1}, // the history is the main window's
        };
        for (const auto& c : cases) {
            korva::testing::runCommand(&window, shown, vars, QString::fromLatin1(c.code), {QString::fromLatin1(c.p1)});
            EXPECT_EQ(window.RecIndex, c.index) << c.code << ' ' << c.p1;
        }
        driver::click(window.OkButt);
    });
    EXPECT_EQ(gDatabase.curRecord.Id, hammer) << "the main window stayed on its record";
}

TEST_F(NavigationCommands, AStepOnAWindowThatListsNoRecordsFailsWithAClearMessage)
{
    QWidget other;
    try {
        // Unlike a history step, a record step needs a list to move in, so the failure is thrown
        // through run to the caller. Reaching the next line means that nothing was thrown.
        run(QStringLiteral("nextrec"), {}, &other);
        ADD_FAILURE() << "no failure";
    } catch (const ActionFailure& failure) {
        EXPECT_EQ(failure.text, txGetText(2160, 0));
    }
    // The exception leaves the command early, yet the depth has to be back at 0, or a later
    // command would count as nested.
    EXPECT_EQ(gActionsState.actionDepth, 0);
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
}

TEST_F(NavigationCommands, SelRecRuleAnswersTheIdsFoundAndShowsTheFirst)
{
    EXPECT_EQ(run(QStringLiteral("selrec_rule"), {id(stock), equalRule(code, QStringLiteral("S1"))}), id(saw));
    EXPECT_EQ(gDatabase.curRecord.Id, saw);

    const int32_t drill2 = addItem(archive, "Drill 2", "D2");
    // Several ids are joined by single spaces, as in "7 9", and the first of them becomes the
    // record shown.
    EXPECT_EQ(run(QStringLiteral("selrec_rule"), {id(archive), QString()}), id(drill) + u' ' + id(drill2))
        << "no rules: every record of the folder, in its order";
    EXPECT_EQ(gDatabase.curRecord.Id, drill);

    EXPECT_EQ(run(QStringLiteral("selrec_rule"), {id(stock), equalRule(code, QStringLiteral("none"))}),
        QStringLiteral("0"));
    EXPECT_EQ(gDatabase.curRecord.Id, drill) << "nothing found: nothing shown";
}

TEST_F(NavigationCommands, SelRecRuleWithACutRuleSetReportsItAndSelectsNothing)
{
    const QString rules = equalRule(code, QStringLiteral("S1"));
    // Without its last eight characters the text is no longer a whole rule set. The answer 0 is
    // also that of a search that finds nothing, so the error log has to tell the two apart.
    EXPECT_EQ(run(QStringLiteral("selrec_rule"), {id(stock), rules.left(rules.size() - 8)}), QStringLiteral("0"));
    EXPECT_EQ(gDatabase.curRecord.Id, hammer);
    const QStringList errors = korva::testing::logRows(QStringLiteral("error"));
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.last().contains(txGetText(2160, 1))) << errors.last().toStdString();
}

TEST_F(NavigationCommands, SelAllShowsTheFolderAndSelectsEveryRow)
{
    addItem(archive, "Drill 2", "D2");
    EXPECT_EQ(run(QStringLiteral("selall"), {id(archive)}), QStringLiteral("0"));
    EXPECT_EQ(gDatabase.curFolder.Id, archive);
    grid::Grid& rows = *form->MainGrid;
    ASSERT_EQ(rows.rowCount(), 2);
    // Positions count the header rows first: with one header row and two records the loop visits 1
    // and 2. rowAtPosition turns a position into the row that rowSelected asks for.
    for (int position = rows.headerRowCount(); position < rows.headerRowCount() + rows.rowCount(); ++position)
        EXPECT_TRUE(rows.rowSelected(rows.rowAtPosition(position))) << position;

    run(QStringLiteral("selall"), {QStringLiteral("987654")}); // no folder: the shown one
    EXPECT_EQ(gDatabase.curFolder.Id, archive);
}

TEST_F(NavigationCommands, SortOrdersTheShownFolder)
{
    // The order is written as form id, semicolon, field id, and the z turns it round: by name
    // Hammer precedes Saw, so Saw must now lead.
    run(QStringLiteral("sort"), {QString::number(formId) + u';' + QString::number(name) + u'z'});
    EXPECT_EQ(std::vector<int32_t>(
                  gDatabase.curFolder.RecordIds.begin(), gDatabase.curFolder.RecordIds.begin() + 2),
        (std::vector<int32_t> { saw, hammer }));
}

TEST_F(NavigationCommands, ShowRecOpensTheRecordWindowOnTheListAtTheRecordOfTheSecondVariable)
{
    pvSetVar(vars, QStringLiteral("list"), id(hammer) + u' ' + id(saw) + u' ' + id(drill));
    pvSetVar(vars, QStringLiteral("first"), id(saw));
    bool shown = false;
    // The answer has to be in place before showrec runs, as the window is modal and holds the
    // command until it is closed. A failed ASSERT leaves only this lambda, so shown is set after
    // it and checked at the end.
    driver::answerNextModal([&](QWidget* w) {
        auto* window = qobject_cast<RecordForm*>(w);
        ASSERT_NE(window, nullptr);
        shown = true;
        EXPECT_EQ(window->RecIDs, (std::vector<int32_t>{hammer, saw, drill}));
        EXPECT_EQ(window->RecIndex, 1);
        EXPECT_EQ(window->width(), 600);
        EXPECT_EQ(window->height(), 400);
        EXPECT_FALSE(gActionsState.actionBusy) << "a script may close the window";
        driver::click(window->OkButt);
    });
    EXPECT_EQ(run(QStringLiteral("showrec"), {QStringLiteral("list"), QStringLiteral("first"), QStringLiteral("600/400")}),
        QStringLiteral("0"));
    EXPECT_TRUE(shown);

    // An empty list opens nothing.
    EXPECT_EQ(run(QStringLiteral("showrec"), {QStringLiteral("nothing"), QStringLiteral("first")}), QStringLiteral("0"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(NavigationCommands, FindOpensTheFindWindowOnTheFolderWithTheTextAndGoesOn)
{
    pvSetVar(vars, QStringLiteral("what"), QStringLiteral("steel"));
    // [$what] gives way to the variable's value, steel. No answer is prepared, since the window is
    // not modal and the command returns while it stays open.
    EXPECT_EQ(run(QStringLiteral("find"), {id(archive), QStringLiteral("[$what]")}), QStringLiteral("0"));
    FindForm& find = gFindForm();
    EXPECT_TRUE(find.isVisible());
    EXPECT_FALSE(find.isModal());
    EXPECT_EQ(find.WhatText->Text(), QStringLiteral("steel"));
    EXPECT_EQ(find.FolderButt->Tag(), id(archive));
    // The window outlives the command, so the test removes it itself; find must not be used after
    // this.
    delete &find;
}

} // namespace
