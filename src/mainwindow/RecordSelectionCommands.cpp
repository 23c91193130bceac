/*
 * Carries out the action language's commands for finding, opening, selecting and sorting records.
 * Each handler takes its parameters from the action context and passes the work to a dialog, the
 * record query or the main window. The text it returns is the command's result: the found ids for
 * a selection by rules that matches, "0" in the other cases. The handlers can be called by name
 * once installRecordSelectionCommands has registered them.
 */
#include "mainwindow/RecordSelectionCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/FolderCommands.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogLaunchers.h"
#include "dialogs/RecordEditor.h"
#include "folderview/FolderShow.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "query/RecordSelection.h"
#include "store/FolderFromPar.h"
#include "store/FolderRecordList.h"
#include "store/IdList.h"
#include "store/RuleSets.h"

#include <vector>

namespace korva {

namespace {

const QString blank = QStringLiteral(" ");

// A record id read from a number: rounded, and 0 for a number outside the 32-bit range.
int32_t recordIdOf(double value) { return int32_t(roundHalfEven(mathClampLong(value))); }

} // namespace

QString actFind(ActionContext& c)
{
    suShowFindDialog(pvFolderIDFromPar(c.Action.P[0], c.Vars, true), c.expanded(1));
    return QStringLiteral("0");
}

QString actShowRec(ActionContext& c)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvParseIdList(pvGetVarValue(c.Vars, c.Action.P[0]), ids, count, blank);
    // A script may close the record window while it is shown.
    gActionsState.actionBusy = false;
    // The second parameter names the variable with the id to open first; a value outside the
    // 32-bit range becomes 0.
    const int32_t first = recordIdOf(mathSafeVal(pvGetVarValue(c.Vars, c.Action.P[1]), true));
    QString size = c.expanded(2);
    suOpenRecordEditor(c.Form, ids, count, first, size);
    gActionsState.actionBusy = true;
    return QStringLiteral("0");
}

QString actSelRec(ActionContext& c)
{
    // A first parameter that is not above zero makes the command read the id from the variable
    // named by the second.
    double id = c.number(0);
    if (id <= 0)
        id = mathSafeVal(pvGetVarValue(c.Vars, c.Action.P[1]), true);
    // Tested again after rounding: 0.5 is above zero but rounds to 0, and so does not reach
    // frSetRecord.
    if (id > 0 && recordIdOf(id) > 0)
        frSetRecord(recordIdOf(id), false, false, false);
    return QStringLiteral("0");
}

QString actSelRecRule(ActionContext& c)
{
    const int32_t folder = pvFolderIDFromPar(c.Action.P[0], c.Vars, true);
    RuleSet rules;
    if (!frRuleSetFromText(rules, c.Action.P[1], false)) {
        // A cut rule set would select by a part of its conditions.
        pvLogScriptError(txGetText(2160, 1));
        return QStringLiteral("0");
    }
    std::vector<int32_t> ids;
    int32_t count = 0;
    if (!qeSelectRecords(folder, false, rules, c.Record, count, ids, c.Vars, 0) || count <= 0)
        return QStringLiteral("0");
    QString found;
    pvJoinIdList(ids, found, count, blank);
    // The first match becomes the current record, while the script gets the whole list; the count
    // check above guarantees that ids[0] exists.
    frSetRecord(ids[0], false, false, false);
    return found;
}

QString actSelAll(ActionContext& c)
{
    const int32_t folder = pvFolderIDFromPar(c.Action.P[0], c.Vars, true);
    // The folder is shown before the rows are selected, so that the selection falls on its rows;
    // without a valid folder the grid's present rows are selected.
    if (neIsFolder(folder))
        frSetRoot(folder, 0, false);
    if (MainForm* main = MainForm::loaded(); main && main->MainGrid)
        main->MainGrid->selectAll();
    return QStringLiteral("0");
}

QString actSort(ActionContext& c)
{
    QString order = c.Action.P[0];
    pvSortCurrentFolder(order);
    return QStringLiteral("0");
}

void installRecordSelectionCommands()
{
    registerAction(QStringLiteral("find"), actFind);
    registerAction(QStringLiteral("showrec"), actShowRec);
    registerAction(QStringLiteral("selrec"), actSelRec);
    registerAction(QStringLiteral("selrec_rule"), actSelRecRule);
    registerAction(QStringLiteral("selall"), actSelAll);
    registerAction(QStringLiteral("sort"), actSort);
}

} // namespace korva
