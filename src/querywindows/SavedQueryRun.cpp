/*
 * Runs a saved query from lookup to display. qeRunSavedQuery runs the query's opening script,
 * selects the records, picks one of two result grids, applies the per-record action and fills the
 * grid; totals, printing, export and the closing script follow. The same VarStore goes through the
 * scripts and the selection, so values set early are there later. The chosen grid is stored in
 * gQueryWindowsState before the menu update and printing, which rely on the result being in place.
 */
#include "querywindows/SavedQueryRun.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "dialogs/WizardLaunch.h"
#include "folderview/CaptionBar.h"
#include "folderview/MainLayout.h"
#include "folderview/ResultPlaces.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scale.h"
#include "query/QueryState.h"
#include "query/ResultTotals.h"
#include "query/RuleTest.h"
#include "query/SavedQueryRecords.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/ResultMenu.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RuleSets.h"
#include "store/ToolbarText.h"
#include "tableview/GridRows.h"
#include "tableview/GroupedRows.h"
#include "tableview/TableStyleApply.h"

#include <QGuiApplication>
#include <QScreen>

namespace korva {

namespace {

// flagOn accepts any number except 0, flagIs1 only 1: a parameter of 2 is on for the first and off
// for the second.
bool flagOn(const QString& params, const char* key) { return ParGetNum(params, QLatin1String(key)) != 0; }
bool flagIs1(const QString& params, const char* key) { return ParGetNum(params, QLatin1String(key)) == 1; }

QWidget* mainWindow() { return MainForm::loaded(); }

// The per-record action, run once on each record kept. A record the database refuses to store
// ends the run (its message was shown, the record is freed): the records after it would fail
// alike, one message each.
void runPerRecordAction(const QString& line, const QueryRecords& found, VarStore& vars)
{
    // Parsed once for the whole run; one RecordData is likewise loaded anew for each record.
    ActionLine action = pvParseActionLine(line);
    RecordData record;
    for (int32_t i = 0; i < found.count; ++i) {
        suShowProgress(double(i) * 100.0 / double(found.count));
        (void)neLoadQeRec(found.ids[size_t(i)], record, false, false); // the records are the query's hits, read just now
        try {
            pvExecAction(action, record, mainWindow(), vars, false, false);
        } catch (const ActionFailure&) {
            // Reported by the executor; the other records still get the action.
        }
        // Reached after a failed action as well, so the record is stored or dropped before the
        // next one is loaded.
        if (!neCommitOrDropRecord(record, false, false))
            break;
    }
    suShowProgress(200, QString());
}

void showTotals(const SavedQuery& query, const QueryRecords& found, ResultPanes& panes)
{
    ui::Label& line = *panes.RepTotalsText;
    if (!flagIs1(query.Params, "show_totals")) {
        line.hide();
        return;
    }
    TotalsSet summaries;
    loadTotalsSet(query.Params, 77, summaries);
    const QString totals = qeTotalsText(found.count, found.ids, summaries);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 1024;
    // With the toolbar shown, the line sits higher and carries the query's name. The caption is
    // set before the geometry because the height comes from sizeHint.
    if (flagIs1(query.Params, "rep_toolbar_show")) {
        line.setCaption(query.Name + QStringLiteral(" | ") + totals);
        line.setGeometry(340 / ui::twipsPerPixel, 3, width, line.sizeHint().height());
    } else {
        line.setCaption(totals);
        line.setGeometry(360 / ui::twipsPerPixel, 24, width, line.sizeHint().height());
    }
    line.show();
}

// The result toolbar: the query's own buttons in bar 2, or the default button for an empty text.
void showResultToolbar(const QString& params)
{
    ToolbarDef& bar = gButtonBars[2];
    // An unreadable toolbar is only logged; the run goes on and still shows its result.
    if (!glUnpackToolbar(ParGet(params, QStringLiteral("rep_toolbar")), bar)) {
        txLogEvent(QStringLiteral("The result toolbar of the query cannot be read."), QStringLiteral("warning"));
        return;
    }
    bar.Shown = 1;
    if (MainForm* main = MainForm::loaded())
        frDrawBevel(*main->MReportPic, ui::rgb(240, 240, 240));
    pvLayoutButtonBar(2);
}

} // namespace

int32_t qeRunSavedQuery(int32_t queryId, RecordData& context, VarStore& vars, bool showInResultArea)
{
    const int32_t index = qeFindSavedQuery(queryId, true);
    if (index < 0) {
        suMsgBox(txGetText(556, 0), MsgBoxExclamation);
        return 0;
    }
    // Has to come before the copy below, or the run would use the entry as it was before the
    // repair.
    qeRepairSavedQuery(index);
    // Copied: the scripts of the run may change the list of saved queries.
    const SavedQuery query = gDatabase.head.SavedQueries[size_t(index)];
    const QString& params = query.Params;

    if (flagIs1(params, "actionb")) {
        // Reset first, so a "1" left in the caller's variables does not stop this run; only the
        // script's own setting counts.
        pvSetVar(vars, QStringLiteral("cancel"), QStringLiteral("0"));
        pvRunActionLine(ParGet(params, QStringLiteral("actionssb")), context, mainWindow(), vars, false, false);
        if (pvGetVarValue(vars, QStringLiteral("cancel")) == QLatin1String("1"))
            return 0;
    }

    int16_t kind = int16_t(ParGetNum(params, QStringLiteral("wndtype")));
    int32_t hidden = ParGetNum(params, QStringLiteral("nownd"));
    QueryRecords found;
    const bool selected = selectSavedQuery(query, context, {}, true, false, vars, found);
    suShowProgress(200, QString());
    if (!selected)
        return 0;

    if (found.count == 0) {
        // Running again is offered only if the query asked for input, since other answers may find
        // records. This call returns 0 in either case.
        if (gQueryState.promptAsked && flagOn(params, "add_op2")) {
            const QString question = txGetText(1220, 1) + QStringLiteral("\r\n") + txGetText(1222, 0);
            if (suMsgBox(question, MsgBoxYesNoCancel | MsgBoxQuestion, {}, true) == AnswerYes)
                qeRunSavedQuery(queryId, context, vars, false);
        } else if (!flagIs1(params, "norecwarn")) {
            suMsgBox(txGetText(1220, 1), MsgBoxInformation);
        }
        return 0;
    }

    if (showInResultArea) {
        kind = 1;
        hidden = 0;
    }
    // Anything but 1 becomes 0, because kind is used below as the index into the state kept for
    // each of the two result places.
    kind = kind == 1 ? 1 : 0;
    gQueryWindowsState.lastResultKind = kind;
    ResultPanes& panes = resultPanes();
    grid::Grid* grid = kind == 0 ? panes.ReportList : panes.MReportList;
    if (kind == 0)
        frSetReport(hidden == 0, false);
    else
        frSetResultWindow(hidden == 0, flagIs1(params, "listonly"));

    gQueryWindowsState.resultQueryId[size_t(kind)] = query.Id;
    gQueryWindowsState.resultStartFolder[size_t(kind)] = found.startFolder;
    gQueryWindowsState.resultWithSubFolders[size_t(kind)] = found.withSubFolders;
    gQueryWindowsState.resultGrid = grid;
    // Hides the toolbar of an earlier result; showResultToolbar turns it on again if this query
    // has one.
    gButtonBars[2].Shown = 0;
    tsSet(mainWindow(), *grid, params);
    frSetReportBarText(kind, query.Name + QStringLiteral(" (") + QString::number(found.count) + QStringLiteral(")"),
        QStringLiteral("rep"));

    // Runs before the rows are set, so they are filled after the action's changes are stored. The
    // hits and their order remain those of the selection.
    if (flagOn(params, "actionq"))
        runPerRecordAction(ParGet(params, QStringLiteral("actionssq")), found, vars);

    tsSetRecordRows(*grid, found.ids, found.count, found.order, true);
    // Must follow the filling of the grid, since the menu item depends on its row count.
    qeUpdateResultMenu();

    if (flagIs1(params, "rep_toolbar_show"))
        showResultToolbar(params);

    if (kind == 1) {
        panes.RefreshRepButt->setVisible(flagIs1(params, "refresh_show"));
        panes.RefreshRepButt->setTag(QString::number(query.Id));
        showTotals(query, found, panes);
    }

    if (flagOn(params, "auto_print") && suMsgBox(txGetText(1220, 2), MsgBoxYesNo | MsgBoxQuestion) == AnswerYes)
        qePrintQueryResult(vars);

    if (flagOn(params, "add_op0")) {
        QString noParams;
        QString noTag;
        suOpenWizardPage(wizardExportPage, noParams, noTag);
    }

    if (flagOn(params, "add_op1") || gQueryWindowsState.lastResultKind == 1) {
        // order holds indexes into ids: with ids 40, 12, 77 and order 1, 2, 0 the first record is
        // 12. Reading order[0] is possible because an empty result has already returned.
        const int32_t first = found.ids[size_t(found.order[0])];
        tsSelectRecordRow(*grid, first);
        frSetRecord(first, false, false, kind == 1);
        suSafeSetFocus(grid);
        frRearrangeMainWindow(0);
    }
    // The closing script gets the caller's context record, not one of the hits.
    if (flagOn(params, "action"))
        pvRunActionLine(ParGet(params, QStringLiteral("actionss")), context, mainWindow(), vars, false, false);
    return found.count;
}

int32_t qeShowSavedQuery(int32_t queryId, RecordData& context)
{
    // Starts with an empty store, so no variables from elsewhere reach the query's scripts.
    VarStore vars;
    return qeRunSavedQuery(queryId, context, vars, false);
}

} // namespace korva
