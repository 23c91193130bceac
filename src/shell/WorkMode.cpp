#include "shell/WorkMode.h"

#include "folderview/FolderTree.h"
#include "folderview/SavedQueryMenu.h"
#include "mainwindow/DatabaseMenus.h"
#include "mainwindow/UserMenus.h"
#include "shell/Log.h"
#include "shell/ProgramGlobals.h"

namespace korva {

void suPrepareWorkMode()
{
    txWriteLogLine(QStringLiteral("Prepare Work Mode, lstUpdateList..."));
    lstUpdateList();
    ieBuildMyMenus();
    frFillSavedQueryMenu();
    suEnableDatabaseMenus(true);
    gDbClosed = 0;
}

} // namespace korva
