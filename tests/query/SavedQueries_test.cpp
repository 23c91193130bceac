// Saved queries: the records they find, sorted and cut at their limit once, their run into the
// large result area with totals, the pre-query script, the per-record and final actions, and
// missing queries.
#include "SelectFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/PrintDialogLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "query/SavedQueryRecords.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/ResultMenu.h"
#include "querywindows/SavedQueryRun.h"
#include "report/Printers.h"
#include "report/ReportVars.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordSetData.h"
#include "store/RuleSets.h"
#include "support/FileSizeLimit.h"
#include "tableview/GridSelection.h"
#include "tableview/TableViewState.h"
#include "tableview/GridRows.h"
#include "store/SelectedRecordMoves.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <algorithm>
#include <optional>

using namespace korva;
using namespace korva::testing;

namespace {

// Runs one saved query over twenty records and checks the record lists, result grid, variables,
// messages and global state it leaves behind. The fixture puts the query into slot 0 of the global
// database head; a test edits its parameter string, then runs it. qeSavedQueryRecords takes the
// slot and answers the records, while qeRunSavedQuery takes the id and also runs the scripts and
// shows the result. Database, window state and hooks are global, so parameters must be set before
// the run and TearDown has to undo them.
constexpr int32_t queryId = 7;

// With the default parameters the query keeps name01 to name05, which are ids[19] down to ids[15]
// with the numbers 20 down to 16. Names and numbers run against each other, so a list in selection
// order can be told from a sorted one.
class SavedQueries : public SelectFixture {
protected:
    int32_t folder = 0;
    std::vector<int32_t> ids; // record i (from 0) holds the number i + 1 and sorts by name last to first

    void SetUp() override
    {
        SelectFixture::SetUp();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        // i = 1 gets name20 and i = 20 gets name01. Padding to two digits keeps the names in
        // number order when sorted as text; name9 would come after name10.
        for (int i = 1; i <= 20; ++i)
            ids.push_back(addListedRecord(folder, {{numberField, QString::number(i)},
                {textField, QStringLiteral("name%1").arg(21 - i, 2, 10, QLatin1Char('0'))}}));
        // number > 0: every record.
        const int32_t ruleSetId = frAddRuleSet(stockForm);
        // The reference points into the vector, so it is taken after the rule set was added;
        // adding another one later could move the element.
        RuleSet& set = gDatabase.ruleSets[size_t(frFindRuleSet(ruleSetId))];
        Rule rule;
        rule.Field = numberField;
        rule.Operator = 1;
        // The leading digit is not part of the number: 1 is followed by the value itself, so this
        // compares with 0 and not with 10. The prompt test stores a 2 followed by the prompt's
        // text instead.
        rule.Right = QStringLiteral("10");
        // The rule goes behind the entry at index 0 and so becomes Rules[1], which the prompt test
        // rewrites. RuleCount has to be 2 to cover both.
        set.Rules.resize(1);
        set.Rules.push_back(rule);
        set.RuleCount = 2;
        SavedQuery& query = gDatabase.head.SavedQueries[0];
        // TearDown here resets the count and not the slot, so a fresh value clears whatever
        // parameters an earlier test left.
        query = SavedQuery{};
        query.Name = QStringLiteral("Best sellers");
        query.Id = queryId;
        query.FormId = stockForm;
        query.RuleSetId = ruleSetId;
        // limitrec switches the limit on and limitrecn gives its size. wndtype 1 sends the result
        // to MReportList, 0 to ReportList. The ts_grcalc77 entries ask for a total over field 11,
        // labelled "Sum: ".
        query.Params = params({{"folder", ""}, {"sort", ""}, {"limitrec", "1"}, {"limitrecn", "5"}, {"wndtype", "1"},
            {"show_totals", "1"}, {"ts_grcalc77f0", "11"}, {"ts_grcalc77o0", "0"}, {"ts_grcalc77t0", "Sum: "}});
        ParSet(query.Params, QStringLiteral("folder"), QString::number(folder));
        // 12 is the text field, so the result is sorted by name.
        ParSet(query.Params, QStringLiteral("sort"), QStringLiteral("1;12"));
        gDatabase.head.SavedQueryCount = 1;
    }
    void TearDown() override
    {
        // The hooks outlive the test, while the lambdas given to them capture the fixture or local
        // vectors by reference. They are emptied before those objects are gone.
        setActionCommands({});
        setWizardWindow({});
        setPrintWindow({});
        stopAnswerReplay();
        gDatabase.head.SavedQueryCount = 0;
        gDatabase.ruleSets.clear();
        gDatabase.ruleSetCount = 0;
        SelectFixture::TearDown();
    }
    // A reference into slot 0, so ParSet changes the stored query in place and the next run reads
    // the new value.
    QString& queryParams() { return gDatabase.head.SavedQueries[0].Params; }

    // Two commands for the query's scripts: "q_set" sets the variable P1 to P2 (after noting
    // what it read before), "q_tag" writes P1 into the text field of the record it is given.
    void addQueryCommands()
    {
        std::vector<ActionCommandDef> entries(2);
        entries[0].Code = QStringLiteral("q_set");
        entries[1].Code = QStringLiteral("q_tag");
        setActionCommands(std::move(entries));
        // P[0] names the variable and P[1] holds its new value. The old value is read before the
        // write; the other way round seenBefore would just repeat the new one.
        registerAction(QStringLiteral("q_set"), [this](ActionContext& c) {
            seenBefore << pvGetVarValue(c.Vars, c.Action.P[0]);
            pvSetVar(c.Vars, c.Action.P[0], c.Action.P[1]);
            return QStringLiteral("0");
        });
        // Noting the id before the write records the order of the calls as well as the records
        // reached.
        registerAction(QStringLiteral("q_tag"), [this](ActionContext& c) {
            tagged.push_back(c.Record.Id);
            EXPECT_TRUE(qeSetData(c.Record, textField, c.Action.P[0], true, {}));
            return QStringLiteral("0");
        });
    }
    // Packs a command and its two parameters into the text form a script parameter holds. q_tag
    // reads the first parameter alone, so the second may stay empty.
    static QString line(const char* code, const QString& p1, const QString& p2 = {})
    {
        ActionLine action;
        action.Code = QString::fromLatin1(code);
        action.P[0] = p1;
        action.P[1] = p2;
        return pvBuildActionLine(action);
    }
    // Loads the record again by its id, so a test sees what the run stored and not the copy the
    // action was handed.
    static QString storedText(int32_t id)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(id, record, true, false));
        return qeGetData(record, textField);
    }

    QStringList seenBefore;
    // Ids in call order with repeats kept, so a record handled twice makes the comparison fail.
    std::vector<int32_t> tagged;
};

// The script's answer is the variable cancel. Just the text 1 stops the run, which then answers 0
// without a message; "yes" and an empty text let it go on to its five records.
TEST_F(SavedQueries, ThePreQueryScriptCancelsOnlyWithOne)
{
    addQueryCommands();
    ParSet(queryParams(), QStringLiteral("actionb"), QStringLiteral("1"));
    RecordData context;
    const struct {
        const char* value;
        int32_t shown;
    } cases[] = {{"1", 0}, {"0", 5}, {"yes", 5}, {"", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        seenBefore.clear();
        // Cleared for each case, since a 7 left by an earlier run would make a cancelled query
        // look as if it had been shown.
        gQueryWindowsState.resultQueryId = {};
        ParSet(queryParams(), QStringLiteral("actionssb"),
            line("q_set", QStringLiteral("cancel"), QString::fromLatin1(c.value)));
        VarStore vars;
        // The caller's variables already say cancel. If the run did not reset this, q_set would
        // read 1 instead of the expected 0.
        pvSetVar(vars, QStringLiteral("cancel"), QStringLiteral("1"));
        EXPECT_EQ(qeRunSavedQuery(queryId, context, vars, false), c.shown);
        EXPECT_EQ(seenBefore, QStringList{QStringLiteral("0")}) << "the run sets cancel to 0 first";
        EXPECT_EQ(gQueryWindowsState.resultQueryId[1], c.shown ? queryId : 0);
        EXPECT_TRUE(takeMessages().isEmpty());
    }
}

// actionq and action switch the two scripts on; actionssq and actionss hold their lines. The limit
// applies to the per-record script too: it reaches five records, and the fifteen others keep their
// names.
TEST_F(SavedQueries, ThePerRecordAndFinalActionsRunOverTheKeptRecords)
{
    addQueryCommands();
    ParSet(queryParams(), QStringLiteral("actionq"), QStringLiteral("1"));
    ParSet(queryParams(), QStringLiteral("actionssq"), line("q_tag", QStringLiteral("checked")));
    ParSet(queryParams(), QStringLiteral("action"), QStringLiteral("1"));
    ParSet(queryParams(), QStringLiteral("actionss"), line("q_set", QStringLiteral("done"), QStringLiteral("yes")));
    RecordData context;
    VarStore vars;
    ASSERT_EQ(qeRunSavedQuery(queryId, context, vars, false), 5);
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("done")), QStringLiteral("yes")) << "the final action ran";
    // 20 records less the limit of 5 gives index 15. The ids run upwards here, although the grid
    // lists the same five the other way round.
    const std::vector<int32_t> firstFive(ids.begin() + 15, ids.end());
    EXPECT_EQ(tagged, firstFive) << "once per kept record, in selection order";
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(storedText(ids[i]) == QLatin1String("checked"), i >= 15);
    }
}

// The disk fills while the per-record action runs: the first record the database refuses to
// store ends the run with one message, not one per record left.
TEST_F(SavedQueries, ARefusedStoreEndsThePerRecordAction)
{
    addQueryCommands();
    std::optional<korva::testing::FileSizeLimit> fullDisk;
    // Registered after addQueryCommands, so this handler takes the place of the q_tag set there.
    // The limit starts inside the first call, which lets the set-up and the selection finish
    // normally. qeSetData still succeeds under it; the refusal comes when the run stores the
    // record.
    registerAction(QStringLiteral("q_tag"), [&fullDisk](ActionContext& c) {
        if (!fullDisk)
            fullDisk.emplace(0);
        EXPECT_TRUE(qeSetData(c.Record, textField, QStringLiteral("checked"), true, {}));
        return QStringLiteral("0");
    });
    ParSet(queryParams(), QStringLiteral("actionq"), QStringLiteral("1"));
    ParSet(queryParams(), QStringLiteral("actionssq"), line("q_tag", QStringLiteral("checked")));
    // Drops earlier messages, so the count below belongs to the run.
    takeMessages();
    RecordData context;
    VarStore vars;
    qeRunSavedQuery(queryId, context, vars, false);
    // The limit is lifted before the checks, so later writes, those of the tear-down included,
    // work again.
    fullDisk.reset();
    const QStringList shown = takeMessages();
    // Five records are kept, so a run that went on after the refusal could report up to five
    // times.
    EXPECT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_EQ(gDatabase.changingRecs.trimmed().toStdString(), std::string())
        << "the refused record is free again: nobody holds its change";
}

TEST_F(SavedQueries, TheLimitKeepsTheFirstRecordsInDisplayOrderForEveryUse)
{
    // Issue: the grid showed the first five by sort order while the totals and the per-record
    // action took the first five in selection order.
    QueryRecords found;
    VarStore vars;
    // The first argument is the slot, 0, and not the query's id, 7. Neither prompt gets a value,
    // as the rule has none.
    qeSavedQueryRecords(0, found, vars, RecordData{}, noPromptValue, noPromptValue);
    ASSERT_EQ(found.count, 5);
    EXPECT_EQ(found.ids, (std::vector<int32_t>{ids[15], ids[16], ids[17], ids[18], ids[19]})) << "selection order";
    std::vector<int32_t> shown;
    // order holds positions within found.ids, not record ids. Here it reads 4, 3, 2, 1, 0, which
    // turns ids[15] to ids[19] into ids[19] to ids[15].
    for (const int32_t position : found.order)
        shown.push_back(found.ids[size_t(position)]);
    EXPECT_EQ(shown, (std::vector<int32_t>{ids[19], ids[18], ids[17], ids[16], ids[15]})) << "sorted by name";

    RecordData context;
    EXPECT_EQ(qeRunSavedQuery(queryId, context, vars, false), 5);
    ResultPanes& panes = resultPanes();
    EXPECT_EQ(gQueryWindowsState.resultGrid, panes.MReportList);
    EXPECT_EQ(gQueryWindowsState.lastResultKind, 1);
    EXPECT_EQ(gQueryWindowsState.resultQueryId[1], queryId);
    std::vector<int32_t> rows;
    int32_t count = 0;
    tsGetListedRecordIds(*panes.MReportList, count, rows, false);
    EXPECT_EQ(rows, shown);
    // A limit applied before the sort would have kept the numbers 1 to 5 and shown 15 here.
    EXPECT_EQ(panes.RepTotalsText->Caption(), QStringLiteral("Sum: 90")) << "16 + 17 + 18 + 19 + 20";
    EXPECT_EQ(panes.BarCaption[1], QStringLiteral("Best sellers (5)"));
    panes.MReportList->resize(300, 160);
    EXPECT_FALSE(ui::testing::screenshot(panes.MReportList, QStringLiteral(KORVA_SCREENSHOT_DIR "/result_area.png")).isEmpty());
}

// The two last arguments supply the first and the second prompt. The rule has one prompt, so 17 in
// first place leaves 18, 19 and 20, while 19 in second place must not reach it; if it did, one
// record would be found.
TEST_F(SavedQueries, PromptValuesAreSuppliedAsGiven)
{
    // number > a prompted value.
    RuleSet& set = gDatabase.ruleSets[size_t(frFindRuleSet(gDatabase.head.SavedQueries[0].RuleSetId))];
    set.Rules[1].Right = QStringLiteral("2Minimum");
    // The limit is off, since it would cut the 20 records expected below to 5.
    ParSet(queryParams(), QStringLiteral("limitrec"), QStringLiteral("0"));
    QueryRecords found;
    VarStore vars;
    qeSavedQueryRecords(0, found, vars, RecordData{}, QStringLiteral("17"), noPromptValue);
    EXPECT_EQ(found.count, 3);
    qeSavedQueryRecords(0, found, vars, RecordData{}, noPromptValue, QStringLiteral("19"));
    EXPECT_EQ(found.count, 20) << "the first value is empty: every number is above it";
}

TEST_F(SavedQueries, MissingQueriesAndRuleSetsGiveAMessageAndNoRecords)
{
    VarStore vars;
    RecordData context;
    // The flag chooses the answer for an unknown id: -1 or 0. As 0 is also the first slot, a
    // caller passing false cannot tell a miss by the number alone.
    EXPECT_EQ(qeFindSavedQuery(99, true), -1);
    EXPECT_EQ(qeFindSavedQuery(99, false), 0);
    EXPECT_EQ(qeRunSavedQuery(99, context, vars, false), 0);
    // The two lookups and the run together give one message, so the lookups add none of their own.
    EXPECT_EQ(takeMessages(), QStringList{txGetText(556, 0)});

    QueryRecords found;
    // One query exists, so slot 3 lies past the count; it gives the same message as an unknown id.
    qeSavedQueryRecords(3, found, vars, context, noPromptValue, noPromptValue);
    EXPECT_EQ(found.count, 0);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(556, 0)});

    // The query is found this time and its rule set is not, so the message differs and names the
    // missing id.
    gDatabase.head.SavedQueries[0].RuleSetId = 555;
    qeSavedQueryRecords(0, found, vars, context, noPromptValue, noPromptValue);
    EXPECT_EQ(found.count, 0);
    EXPECT_TRUE(found.ids.empty());
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(600, 3), 555)});
}

TEST_F(SavedQueries, AfterTheRunComeToolbarPrintingExportAndTheFirstRecord)
{
    // Loaded before the run, because the checks read its result picture and its reports menu.
    MainForm& main = MainForm::load();
    // The toolbar is one text whose parts are joined by character 5; empty parts still hold their
    // place, so none may be dropped.
    const QString toolbar = QStringList{QStringLiteral("2"), QStringLiteral("1"),
        txEncodeString(QStringLiteral("show")), QStringLiteral("Mail them"), QStringLiteral("0"), QString(), QString(),
        QStringLiteral("0"), QString(), QString()}.join(QChar(5));
    for (const auto& [key, value] : {std::pair{"wndtype", "0"}, {"rep_toolbar_show", "1"}, {"auto_print", "1"},
             {"add_op0", "1"}, {"add_op1", "1"}})
        ParSet(queryParams(), QLatin1String(key), QLatin1String(value));
    ParSet(queryParams(), QStringLiteral("rep_toolbar"), toolbar);
    std::vector<int16_t> wizardPages;
    // Stands in for the wizard: it notes the page asked for and answers true. The list compared
    // below also shows that it was opened once.
    setWizardWindow([&](int16_t page, QString&, QString&) {
        wizardPages.push_back(page);
        return true;
    });
    std::vector<PrintRequest> printed;
    setPrintWindow([&](const PrintRequest& request) { printed.push_back(request); });
    // Answers the print question with Yes. Without a prepared answer the run would have to ask.
    startAnswerReplay({RecordedAnswer{QStringLiteral("msgbox"), txGetText(1220, 2), QString::number(AnswerYes)}});

    RecordData context;
    VarStore vars;
    // Set in the caller's variables and read back from gReportVars below, which shows that the run
    // handed them on to the report.
    pvSetVar(vars, QStringLiteral("who"), QStringLiteral("the run"));
    ASSERT_EQ(qeRunSavedQuery(queryId, context, vars, false), 5);

    EXPECT_EQ(gButtonBars[2].Shown, 1);
    ASSERT_EQ(gButtonBars[2].ButtonCount, 1);
    EXPECT_EQ(gButtonBars[2].Buttons[0].Caption, QStringLiteral("Mail them"));
    // The bar's groove on the result area, in shades of light grey.
    EXPECT_EQ(main.MReportPic->Point(14 * gProgram.twipsPerPixelX, 25 * gProgram.twipsPerPixelY), ui::rgb(210, 210, 210));
    EXPECT_EQ(pvGetVarValue(gReportVars, QStringLiteral("who")), QStringLiteral("the run")) << "the print question was answered Yes";
    // The outcome depends on the machine: with a printer the print window is asked for, without
    // one a message takes its place.
    if (repPrinterAvailable()) {
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].Where, QStringLiteral("4")) << "the shown result";
        EXPECT_EQ(printed[0].StyleId, -1);
        EXPECT_FALSE(printed[0].AtOnce);
    } else {
        EXPECT_TRUE(printed.empty());
        EXPECT_EQ(takeMessages(), QStringList{txGetText(1567, 1)});
    }
    EXPECT_EQ(wizardPages, std::vector<int16_t>{wizardExportPage});
    EXPECT_EQ(gDatabase.curRecord.Id, ids[19]) << "the first record by name is shown";
    EXPECT_EQ(gQueryWindowsState.resultGrid, resultPanes().ReportList);
    EXPECT_TRUE(main.mnuRepM(2)->Enabled());
    main.mnuREp->menu()->adjustSize();
    EXPECT_FALSE(ui::testing::screenshot(main.mnuREp->menu(), QStringLiteral(KORVA_SCREENSHOT_DIR "/reports_menu.png")).isEmpty());

    // The run left five rows and the entry enabled; an empty list must disable it at the next
    // update.
    gQueryWindowsState.resultGrid->removeAllRows();
    qeUpdateResultMenu();
    EXPECT_FALSE(main.mnuRepM(2)->Enabled());
}

// Moved out of a saved query's result list, a record leaves the list unless it goes into a
// folder the query covers; the list's current row is shown.
TEST_F(SavedQueries, RecordsMovedOutOfTheFoldersTheQueryCoversLeaveItsList)
{
    MainForm::load();
    ParSet(queryParams(), QStringLiteral("wndtype"), QStringLiteral("0"));
    RecordData context;
    VarStore vars;
    ASSERT_EQ(qeRunSavedQuery(queryId, context, vars, false), 5);
    grid::Grid& list = *resultPanes().ReportList;
    // qeMoveSelectedRecords is told the target folder and nothing else, so it finds the list and
    // its selection through the active grid.
    gTableViewState.activeGrid = &list;
    const auto listed = [&list] {
        int32_t count = 0;
        std::vector<int32_t> rows;
        tsGetListedRecordIds(list, count, rows, false);
        // Cut to the reported count, so that comparisons see listed rows and no spare entries.
        rows.resize(size_t(count));
        return rows;
    };
    const std::vector<int32_t> before = listed();
    ASSERT_EQ(before.size(), 5U);
    const int32_t elsewhere = addFolder(mainFolderId, QStringLiteral("Elsewhere"));
    // Rows count from 0 here: 1 to 2 selects before[1] and before[2], which leaves the first,
    // fourth and fifth record.
    list.selectRange(1, 2);
    ASSERT_TRUE(qeMoveSelectedRecords(elsewhere));
    const std::vector<int32_t> after = listed();
    EXPECT_EQ(after, std::vector<int32_t>({before[0], before[3], before[4]}));
    EXPECT_TRUE(std::find(after.begin(), after.end(), gDatabase.curRecord.Id) != after.end())
        << "a record of the list is shown";

    // Into a folder the query covers, the rows stay.
    const int32_t inside = addFolder(folder, QStringLiteral("Inside"));
    // Set by hand after the run to make the result cover sub-folders. Index 0 goes with wndtype 0;
    // without this the new folder below Stock would not be covered.
    gQueryWindowsState.resultWithSubFolders[0] = true;
    list.selectRange(1, 1);
    ASSERT_TRUE(qeMoveSelectedRecords(inside));
    EXPECT_EQ(listed(), after);
}

TEST_F(SavedQueries, AnUnreadableResultToolbarIsLeftHidden)
{
    ParSet(queryParams(), QStringLiteral("rep_toolbar_show"), QStringLiteral("1"));
    // Where the working toolbar above has 1 this one has 999, and nothing follows it.
    ParSet(queryParams(), QStringLiteral("rep_toolbar"), QStringLiteral("2") + QChar(5) + QStringLiteral("999") + QChar(5));
    // Starts as shown, so the 0 below proves that the run hid the bar. The records themselves are
    // still found.
    gButtonBars[2].Shown = 1;
    RecordData context;
    VarStore vars;
    EXPECT_EQ(qeRunSavedQuery(queryId, context, vars, false), 5);
    EXPECT_EQ(gButtonBars[2].Shown, 0);
}

} // namespace
