// State that outlives its database, through the windows: database A is made fresh and walked,
// closed, and B is made fresh the same way (so the ids of its folders, records and fields are
// A's) and walked the same way. Every walk notes what it saw in a Seen; B's walk must see what
// A's saw, with B's own texts. Covered: the main window's record and the record window; the
// record a folder shows first (the record last shown in each folder); the folder's quick filter
// (keyed by folder id); the sort order the Sort dialog proposes (kept by record type); the
// elements' rule sets (prepared for the record last shown); the on-select action (run once per
// record shown in turn); the result places of a saved query; the find window (left open, and its
// notes on the records it found) and the column totals. The next state keyed by an id is one
// more member of Seen, set in walk() and compared in the test. The store's caches have their
// sibling in tests/store/TwoDatabases_test.cpp; the switch to a server and back is in
// tests/net/peer/ClientForm_test.cpp.
#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/DialogLaunchers.h"
#include "dialogs/WizardLaunch.h"
#include "folderview/FolderShow.h"
#include "forms/ColumnTotals.h"
#include "forms/ElementControls.h"
#include "forms/MainRecordShow.h"
#include "forms/QuickFilterCommands.h"
#include "formula/MathCatalogue.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSetup.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "querywindows/SavedQueryRun.h"
#include "records/FindForm.h"
#include "records/RecordForm.h"
#include "records/SortForm.h"
#include "report/SlideForm.h"
#include "store/ActionLine.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FieldText.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RuleSets.h"
#include "store/ValueType.h"
#include "store/VarStore.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"
#include "support/RecordWindowAnswers.h"
#include "tableview/GridSelection.h"
#include "tableview/TableStyleWindow.h"
#include "wizard/WizardWindow.h"

#include <QAction>

#include <gtest/gtest.h>

#include <vector>

namespace korva::testing {
namespace {

namespace driver = ui::testing;

// What one walk through a database saw.
struct Seen {
    int32_t firstShown = 0; // the record a folder shows when it is first opened
    QString firstShownTitle; // its title in the main window's box
    bool titleShown = false; // the box's visibility rule ("the title is <letter> saw") holds
    QStringList selectActions; // the records the record type's on-select action ran for then
    int32_t listed = 0; // the records the folder's list shows
    int32_t shownAgain = 0; // the record the folder shows when opened again
    int32_t listedFiltered = 0; // the records listed under a quick filter of the shown title
    QString sortProposed; // what the Sort dialog opens on
    QString windowTitle; // the first record's title in the record window
    int32_t resultsBefore = 0; // the rows of the result places before the saved query ran
    int32_t foundCount = 0; // the records the saved query found
    QString findNote; // the find window's note on the first record, before a search
    bool toolWindowsOpenAtStart = false; // the find window or the column totals were on screen
    std::vector<int32_t> found; // the records the saved query showed
};

class TwoDatabasesWalk : public DatabaseFixture {
protected:
    TwoDatabasesWalk()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        form = &MainForm::load();
        suInitMainWindow();
        ASSERT_TRUE(mathLoadFunctionTable());
        installTableStyleWindow();
        form->resize(1024, 700);
        form->show();
        gProgram.rightEnabled.fill(1);
    }

    void TearDown() override
    {
        gFindForm().hide();
        columnTotalsWindow()->hide();
        driver::dropAnswers();
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        installWizardWindow();
        DatabaseFixture::TearDown();
    }

    // A new database with a folder of three records of the first record type, titled with the
    // letter of the database.
    void make(const QString& letter)
    {
        createDatabase(letter + QStringLiteral(".korva"));
        FormDef& type = formAt(0);
        ElementDef* title = nullptr;
        for (int16_t i = 0; i < type.ElementCount && !title; ++i)
            if (type.Elements[size_t(i)].Kind == ElText)
                title = &type.Elements[size_t(i)];
        ASSERT_NE(title, nullptr) << "the new database's record type has a text box";
        titleField = title->Id;
        // The box is visible while the title is the database's first one.
        RuleSet visible;
        visible.FormId = type.Id;
        visible.RuleCount = 2;
        visible.Rules.resize(2);
        visible.Rules[1].Field = titleField;
        visible.Rules[1].Operator = 3; // equals
        visible.Rules[1].Right = QStringLiteral("1") + letter + QStringLiteral(" saw");
        ParSet(title->Params, QStringLiteral("visible_i"), QStringLiteral("2"));
        ParSet(title->Params, QStringLiteral("visible_rule"), frRuleSetToText(visible));
        shelf = addFolder(mainFolderId, QStringLiteral("Shelf"));
        records.clear();
        for (const char* item : { " saw", " drill", " hammer" })
            records.push_back(
                addListedRecordOfForm(shelf, type.Id, { { titleField, letter + QLatin1String(item) } }));
        // The record type's on-select action notes the record it ran for.
        std::vector<ActionCommandDef> entries(1);
        entries[0].Code = QStringLiteral("t_note");
        setActionCommands(std::move(entries));
        registerAction(QStringLiteral("t_note"), [this](ActionContext& c) {
            selectRuns << QString::number(c.Record.Id);
            return QStringLiteral("0");
        });
        ActionLine note;
        note.Code = QStringLiteral("t_note");
        ParSet(formAt(0).Params, QStringLiteral("onsel"), pvBuildActionLine(note));
        ParSet(formAt(0).Params, QStringLiteral("onsel_use"), QStringLiteral("1"));
        // A saved query of the shelf finding the hammer.
        const int32_t ruleSetId = frAddRuleSet(type.Id);
        RuleSet& set = gDatabase.ruleSets[size_t(frFindRuleSet(ruleSetId))];
        set.Rules.resize(2);
        set.Rules[1].Field = titleField;
        set.Rules[1].Operator = 3;
        set.Rules[1].Right = QStringLiteral("1") + letter + QStringLiteral(" hammer");
        set.RuleCount = 2;
        SavedQuery& query = gDatabase.head.SavedQueries[0];
        query = SavedQuery {};
        query.Name = QStringLiteral("Hammers");
        query.Id = queryId;
        query.FormId = type.Id;
        query.RuleSetId = ruleSetId;
        ParSet(query.Params, QStringLiteral("folder"), QString::number(shelf));
        gDatabase.head.SavedQueryCount = 1;
    }

    static int32_t listedIn(const grid::Grid& grid, std::vector<int32_t>& ids)
    {
        int32_t count = 0;
        ids.clear();
        tsGetListedRecordIds(grid, count, ids, false);
        ids.resize(size_t(std::max(count, 0)));
        return count;
    }

    static void openFolder(int32_t folderId)
    {
        frSetRoot(folderId, -1, false);
        driver::runEvents();
    }

    int32_t listedRecords() const
    {
        std::vector<int32_t> ids;
        return listedIn(*form->MainGrid, ids);
    }

    ui::TextBox* titleBox() const
    {
        return qobject_cast<ui::TextBox*>(
            frGetElementObj(form, frElementIndex(titleField, formAt(gCurFormIndex))));
    }

    QString shownTitle() const { return titleBox() ? titleBox()->Text() : QStringLiteral("(no box)"); }

    // Shows the folder, a record of it, a quick filter and the Sort dialog, as a user does.
    Seen walk(const QString& letter)
    {
        Seen seen;
        selectRuns.clear();
        seen.toolWindowsOpenAtStart = gFindForm().isVisible() || columnTotalsWindow()->isVisible();
        RecordData first;
        if (neLoadQeRec(records[0], first, false, false))
            seen.findNote = qeFieldText(first, -6, false, false, QString());
        openFolder(shelf);
        seen.firstShown = gDatabase.curRecord.Id;
        seen.selectActions = selectRuns;
        seen.firstShownTitle = shownTitle();
        seen.titleShown = titleBox() && titleBox()->isVisible();
        seen.listed = listedRecords();
        std::vector<int32_t> ids;
        seen.resultsBefore
            = listedIn(*resultPanes().ReportList, ids) + listedIn(*resultPanes().MReportList, ids);

        frSetRecord(records[1], false, false, false); // the second record chosen in the list
        driver::runEvents();
        openFolder(mainFolderId);
        openFolder(shelf);
        seen.shownAgain = gDatabase.curRecord.Id;

        // The column's quick filter, the rule editor confirming the rule it proposes.
        setWizardWindow([](int16_t, QString&, QString&) { return true; });
        editColumnFilterRule(titleField);
        driver::runEvents();
        seen.listedFiltered = listedRecords();

        // Folder > Sort: what it proposes noted, then the titles sorted Z to A.
        driver::answerNextModal([&](QWidget* window) {
            auto* dialog = qobject_cast<SortForm*>(window);
            ASSERT_NE(dialog, nullptr);
            seen.sortProposed = dialog->OutSortSS;
            ui::ComboBox& field = *dialog->SortFieldCombo(0);
            for (int i = 0; i < field.ListCount(); ++i)
                if (field.ItemData(i) == titleField)
                    driver::choose(&field, i);
            dialog->SortOrderCheck(0)->setValue(1);
            driver::click(dialog->SortButt);
        });
        form->mnuSort->action()->trigger();
        driver::runEvents();
        // The find window on the shelf and the totals of the title column, left open.
        suShowFindDialog(shelf, letter);
        driver::click(gFindForm().StartButt);
        showColumnTotals(titleField);
        driver::runEvents();

        // The saved query run as its Reports menu item does, into its result place.
        RecordData context;
        VarStore vars;
        seen.foundCount = qeRunSavedQuery(queryId, context, vars, true);
        driver::runEvents();
        if (listedIn(*resultPanes().ReportList, seen.found) == 0)
            listedIn(*resultPanes().MReportList, seen.found);

        // The walk ends on the first record in the record window (the shelf keeps the second as
        // the record shown there last).
        openInRecordWindow(form, { records[0] }, records[0], [&](RecordForm& window) {
            auto* box
                = qobject_cast<ui::TextBox*>(frGetElementObj(&window, frElementIndex(titleField, formAt(0))));
            seen.windowTitle = box ? box->Text() : QStringLiteral("(no box)");
            driver::click(window.OkButt);
        });
        driver::runEvents();
        return seen;
    }

    MainForm* form = nullptr;
    int32_t titleField = 0;
    int32_t shelf = 0;
    static constexpr int32_t queryId = 7;
    std::vector<int32_t> records;
    QStringList selectRuns;
};

TEST_F(TwoDatabasesWalk, TheSecondDatabaseShowsNothingOfTheFirst)
{
    ASSERT_NO_FATAL_FAILURE(make(QStringLiteral("A")));
    const std::vector<int32_t> first = records;
    const Seen a = walk(QStringLiteral("A"));
    EXPECT_EQ(a.firstShown, records[0]);
    EXPECT_EQ(a.firstShownTitle, QStringLiteral("A saw"));
    EXPECT_TRUE(a.titleShown);
    EXPECT_EQ(a.selectActions, QStringList { QString::number(records[0]) });
    EXPECT_EQ(a.listed, 3);
    EXPECT_EQ(a.shownAgain, records[1]) << "a folder shows again the record shown there last";
    EXPECT_EQ(a.listedFiltered, 1);
    EXPECT_EQ(a.windowTitle, QStringLiteral("A saw"));
    EXPECT_EQ(a.resultsBefore, 0);
    EXPECT_FALSE(a.toolWindowsOpenAtStart);
    EXPECT_EQ(a.findNote, QString());
    EXPECT_EQ(a.foundCount, 1);
    EXPECT_EQ(a.found, std::vector<int32_t> { records[2] });
    ASSERT_TRUE(neCloseDb());

    ASSERT_NO_FATAL_FAILURE(make(QStringLiteral("B")));
    ASSERT_EQ(records, first) << "both databases give the same ids";
    const Seen b = walk(QStringLiteral("B"));
    EXPECT_EQ(b.firstShown, a.firstShown) << "not the record A showed there last";
    EXPECT_EQ(b.firstShownTitle, QStringLiteral("B saw"));
    EXPECT_TRUE(b.titleShown) << "B's rule, not A's";
    EXPECT_EQ(b.selectActions, a.selectActions) << "A's last record is not B's";
    EXPECT_EQ(b.listed, a.listed) << "no quick filter of A's folder";
    EXPECT_EQ(b.shownAgain, a.shownAgain);
    EXPECT_EQ(b.listedFiltered, a.listedFiltered);
    EXPECT_EQ(b.sortProposed, a.sortProposed) << "not the sort order made in A";
    EXPECT_EQ(b.windowTitle, QStringLiteral("B saw"));
    EXPECT_EQ(b.resultsBefore, 0) << "no result rows of A";
    EXPECT_FALSE(b.toolWindowsOpenAtStart) << "A's find window and totals closed with A";
    EXPECT_EQ(b.findNote, QString()) << "no note of A's search";
    EXPECT_EQ(b.found, a.found);
}

} // namespace
} // namespace korva::testing
