/*
 * Prints the records of the shown query result and keeps the matching menu item in step with the
 * result grid that qeRunSavedQuery stores in gQueryWindowsState.
 */
#include "querywindows/ResultMenu.h"

#include "dialogs/PrintDialogLaunch.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/SavedQueryRun.h"
#include "store/Database.h"
#include "store/RecordData.h"


namespace korva {

namespace {

// The record-set text of the rows of the shown result.
const QString shownResult = QStringLiteral("4");

} // namespace

void qePrintQueryResult(const VarStore& vars)
{
    suShowPrintDialog(vars, gDatabase.curRecord, shownResult, -1, 0);
}

void qeUpdateResultMenu()
{
    MainForm* main = MainForm::loaded();
    // Without a loaded main window or that menu item there is nothing to update.
    if (!main || !main->mnuRepM(2))
        return;
    main->mnuRepM(2)->setEnabled(
        gQueryWindowsState.resultGrid && gQueryWindowsState.resultGrid->rowCount() > 0);
}

} // namespace korva
