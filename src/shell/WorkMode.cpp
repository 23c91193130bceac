#include "shell/WorkMode.h"

#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "folderview/MainCaption.h"
#include "folderview/ResultPlaces.h"
#include "folderview/SavedQueryMenu.h"
#include "mainwindow/DatabaseMenus.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/UserButtonBars.h"
#include "mainwindow/UserMenus.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TreeView.h"
#include "shell/Log.h"
#include "shell/ProgramGlobals.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/ViewSwitches.h"

namespace korva {

// Stand-in: the work mode fills the folder tree, the user toolbar and the database's menus,
// shows the folder tree and the main folder's first sub-folder with its panes, the result pane,
// the View menu's marks and the caption; the menus by rights, the record bar and the record
// canvas's element arrays come with the rest of the work mode.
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

    // The folder view needs the main window to show on.
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    main->MainList->setVisible(true);
    main->MainPic->setEnabled(true);
    txWriteLogLine(QStringLiteral("Loading Root 3..."));
    neLoadRoot(mainFolderId, gCurFolder, false);
    if (gCurFolder.SubFolderCount > 0)
        frSetRoot(gCurFolder.SubFolderIds[0], 0, false);
    main->ubPic(0)->setVisible(true);
    main->RecNLab->setVisible(true);
    frSetReport(gShowResultPane, true);
    main->SetViewMenu();
    frSetCaption();
    main->DoFormResize();
}

} // namespace korva
