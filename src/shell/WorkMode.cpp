#include "shell/WorkMode.h"

#include "folderview/FolderTree.h"
#include "folderview/SavedQueryMenu.h"
#include "mainwindow/DatabaseMenus.h"
#include "mainwindow/UserButtonBars.h"
#include "mainwindow/UserMenus.h"
#include "shell/Log.h"
#include "shell/ProgramGlobals.h"

namespace korva {

void suPrepareWorkMode()
{
    txWriteLogLine(QStringLiteral("Prepare Work Mode, lstUpdateList..."));
    lstUpdateList();
    gButtonBars[2].Shown = 0;
    gButtonBars[0] = gUserToolbar;
    pvLayoutButtonBar(0);
    ieBuildMyMenus();
    frFillSavedQueryMenu();
    suEnableDatabaseMenus(true);
    gDbClosed = 0;
}

} // namespace korva
