/*
 * Carries out the print, summary and report commands of the action language by turning their
 * parameters into calls on the dialogs and the query runner. Parameters count from 0 here, so
 * index 0 is the P1 of the declarations. The handlers are reached by name once
 * installPrintCommands has registered them. Apart from the report command, which passes on what
 * the query run answers, they return "0".
 */
#include "mainwindow/PrintCommands.h"

#include "actions/ActionExecutor.h"
#include "actions/commands/WholeNumber.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/PrintDialogLaunch.h"
#include "dialogs/QueryPicker.h"
#include "mainwindow/MainForm.h"
#include "querywindows/SavedQueryRun.h"
#include "report/SummaryWindow.h"

namespace korva {

QString actPrint(ActionContext& c)
{
    const QString& where = c.Action.P[1];
    if (where.isEmpty()) {
        if (MainForm* main = MainForm::loaded())
            main->PrintAuto();
        return QStringLiteral("0");
    }
    const QString how = c.sub(0);
    suShowPrintDialog(c.Vars, c.Record, where, wholeNumberOf(c.number(2)), how == QLatin1String("nop") ? 1 : 0,
        how == QLatin1String("prb"));
    return QStringLiteral("0");
}

QString actSummary(ActionContext& c)
{
    pvShowSummaryWindow(wholeNumberOf(c.number(1)), c.sub(2), c.Action.P[0], c.Vars);
    return QStringLiteral("0");
}

QString actReport(ActionContext& c)
{
    int32_t queryId = 0;
    if (!c.Action.P[0].isEmpty())
        queryId = wholeNumberOf(c.number(0));
    else
        queryId = suPickQuery(0, {}, {}, -1, true);
    // Stops only when the user was asked and no positive id came back; an id given in P1 goes on
    // to the run even when it is 0 or negative.
    if (queryId <= 0 && c.Action.P[0].isEmpty())
        return QStringLiteral("0");
    return QString::number(qeRunSavedQuery(queryId, c.Record, c.Vars, false));
}

QString actReporte(ActionContext&)
{
    suOpenQueryEditor(0, false, {}, -1);
    return QStringLiteral("0");
}

void installPrintCommands()
{
    registerAction(QStringLiteral("print"), actPrint);
    registerAction(QStringLiteral("summary"), actSummary);
    registerAction(QStringLiteral("report"), actReport);
    registerAction(QStringLiteral("reporte"), actReporte);
}

} // namespace korva
