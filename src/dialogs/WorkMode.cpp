#include "dialogs/WorkMode.h"

#include "actions/ExpandedFolders.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "base/SessionState.h"
#include "base/WorkModeState.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "dialogs/Fonts.h"
#include "dialogs/MenuRights.h"
#include "dialogs/NoDatabaseState.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "folderview/FormMenus.h"
#include "folderview/MainCaption.h"
#include "folderview/ResultPlaces.h"
#include "folderview/SavedQueryMenu.h"
#include "forms/CanvasElements.h"
#include "forms/MainRecord.h"
#include "forms/MainRecordShow.h"
#include "formula/FormulaFields.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Notifications.h"
#include "mainwindow/RecordBarPrepare.h"
#include "mainwindow/RecordOpMenus.h"
#include "mainwindow/ResultPanes.h"
#include "mainwindow/UserButtonBars.h"
#include "mainwindow/UserMenus.h"
#include "netwindows/ShareMenu.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TreeView.h"
#include "query/CurrentFormWindow.h"
#include "querywindows/ResultMenu.h"
#include "report/RichTextToolbar.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/StoreState.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"

namespace korva {

namespace {

// Marks the window as being rebuilt; on every way out, an error included, the window takes
// control events again and is no longer being rebuilt.
class RebuildingScope {
public:
    RebuildingScope() { gProgram.mainRebuilding = true; }
    ~RebuildingScope()
    {
        gIgnoreControlEvents = false;
        gProgram.mainRebuilding = false;
    }
    RebuildingScope(const RebuildingScope&) = delete;
    RebuildingScope& operator=(const RebuildingScope&) = delete;
};

void logStep(const char* text) { txWriteLogLine(QLatin1String(text)); }

// The folder and record the user has open, to be shown again after the window is rebuilt.
struct ShownPlace {
    int32_t folderId = 0;
    int32_t recordId = 0;
};

// Shows the kept folder with its record when the folder still exists and the rebuilt tree
// still shows it to the user (its node made, its parents opened); false when it does not.
bool showKeptFolder(MainForm& main, const ShownPlace& kept)
{
    if (kept.folderId <= mainFolderId || !neIsFolder(kept.folderId) || !qeTreeShowFolder(kept.folderId)
        || !main.MainList->Node(folderNodeKey(kept.folderId)))
        return false;
    frSetRoot(kept.folderId, kept.recordId, false);
    return true;
}

// The window's part of the work mode, after the folder tree and the menus were rebuilt.
void showWorkMode(MainForm& main, const ShownPlace& kept)
{
    suApplyFont(gDatabase.head.DefaultFont, main.MainList);
    main.HScroll1->setValue(0);
    main.VScroll1->setValue(0);
    ResultPanes& results = resultPanes();
    // The last database's result leaves neither rows nor column headers behind.
    for (grid::Grid* grid : {results.ReportList, results.MReportList})
        if (grid) {
            grid->removeAllRows();
            grid->removeAllColumns();
        }

    // The database counts as open before its first folder shows: the folder's records are read
    // through checks that see nothing of a closed database.
    gDbClosed = 0;
    logStep("Loading Root 3...");
    neLoadRoot(mainFolderId, gDatabase.curFolder, false);
    logStep("Setting Root RootNow.SubRootID(0)...");
    if (!showKeptFolder(main, kept) && gDatabase.curFolder.SubFolderCount > 0)
        frSetRoot(gDatabase.curFolder.SubFolderIds[0], 0, false);
    logStep("Setting Root - done");
    main.ubPic(0)->setVisible(true);
    main.RecNLab->setVisible(true);

    logStep("frSetReportList...");
    frFillSavedQueryMenu();
    qeUpdateResultMenu();
    logStep("frSetReport...");
    frSetReport(gStoreState.showResultPane, true);
    main.SetViewMenu();
    applyWorkModeMenuRights();

    logStep("OnlyOneRecSelected...");
    pvSetRecordOpMenuCaptions(false);
    pvRestoreExpandedFolders();
    logStep("Prepare db mode...");
    suShowDatabaseState();
    netUpdateShareMenu();
    logStep("frSetCaption...");
    frSetCaption();
    frDrawNotifications();
    if (main.isVisible())
        suSafeSetFocus(main.MainList);
}

void prepareWorkMode(const ShownPlace& kept)
{
    ++gSession.WorkModePreparations;
    {
        RebuildingScope rebuilding;
        gProgram.textLockStyle = int16_t(ParGetNum(gDbHead.Params, QStringLiteral("text_lock_style")));
        gDatabase.openRecCount = 0;
        MainForm* main = MainForm::loaded();
        gCurFormWindow = main;
        if (main)
            rtfLayoutToolbar(main);
        const GroupDef* group = loggedInGroup();
        gProgram.mayEditFolders
            = ParGetNum(group ? group->Params : QString(), QStringLiteral("block_root")) == 0;

        gButtonBars[2].Shown = 0;
        if (main) {
            main->FormTreePic->setVisible(true);
            main->mnuFile->setEnabled(true);
        }
        gButtonBars[0] = gDatabase.head.UserToolbar;
        pvLayoutButtonBar(0);
        if (gSession.WorkModePreparations == 1)
            pvPrepareRecordBar();
        resetCanvasElements(main);
        gProgram.selControl = main ? main->MainPic : nullptr;

        logStep("Prepare Work Mode, lstUpdateList...");
        lstUpdateList();
        frBuildFormMenus();
        ieBuildMyMenus();
        mathClearCalcError();
        gDatabase.curRecord.Id = -1;
        gCurFormIndex = -1;
        if (main) {
            showWorkMode(*main, kept);
        } else {
            // Nothing to show on: the database is open all the same.
            frFillSavedQueryMenu();
            suShowDatabaseState();
        }
    }
    logStep("Form_OnSize...");
    if (MainForm* main = MainForm::loaded())
        main->DoFormResize();
}

} // namespace

void suPrepareWorkMode() { prepareWorkMode({}); }

bool suPrepareWorkModeKeepingPlace()
{
    // The rebuild forgets the shown record: its edit is saved first, and a record that may not
    // be saved as it stands (the user was told why) keeps the window as it is.
    if (!frLeaveMainRecord(false))
        return false;
    // The rebuilt tree opens the nodes the head lists: those the user has open now.
    pvRememberExpandedFolders(gDbHead.ExpandedFolderCount, gDbHead.ExpandedFolderIds);
    prepareWorkMode({ gDatabase.curFolder.Id, gDatabase.curRecord.Id });
    return true;
}

} // namespace korva
