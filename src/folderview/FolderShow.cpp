/*
 * Switches the main window from one folder to another. frSetRoot leaves the open record, saves the
 * old folder, loads the new one into gDatabase.curFolder and then branches: showWithoutRecords
 * opens a page, calendar, chart or plain panel, while listRecords and chooseRecord fill the grid
 * and pick a record. The steps share gDatabase, gFolderViewState and the current folder's record
 * count, so their order matters: flags and counts are set before the menu, bar and grid code that
 * reads them. A saved query and the final window layout come last, once control events are back to
 * their former state.
 */
#include "folderview/FolderShow.h"

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/WorkModeState.h"
#include "chart/ChartFolder.h"
#include "common/Colors.h"
#include "common/ControlEventsFlag.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "folderview/CalendarFolder.h"
#include "folderview/FolderInfoBar.h"
#include "folderview/FolderLayout.h"
#include "folderview/FolderMenu.h"
#include "folderview/FolderNodeSelect.h"
#include "folderview/FolderScript.h"
#include "folderview/FolderTableStyle.h"
#include "folderview/FolderToolbar.h"
#include "folderview/FolderTree.h"
#include "folderview/FolderViewState.h"
#include "folderview/HtmlFolder.h"
#include "folderview/MainLayout.h"
#include "folderview/QuickFilters.h"
#include "folderview/RecordCount.h"
#include "folderview/ResultPlaces.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecord.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/DeveloperTools.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ScrollBar.h"
#include "query/RecordSelection.h"
#include "querywindows/SavedQueryRun.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RuleSets.h"
#include "store/StoreState.h"
#include "store/TableStyleList.h"
#include "store/WriteFailure.h"
#include "tableview/MainGridRows.h"
#include "tableview/RecordRows.h"
#include "tableview/TableStyleApply.h"

#include <QScopedValueRollback>

#include <optional>

#include <algorithm>

namespace korva {

namespace {

// These numbers are what "root_content_type" holds in a folder's parameters, so renumbering them
// would change how stored folders open.
enum ContentType : int16_t { records = 0, htmlPage = 1, savedQuery = 2, calendarView = 3, chartView = 4 };

void logStep(const QString& text) { txWriteLogLine(text, QString()); }

int16_t contentTypeOf(const FolderInfo& folder)
{
    const double value = mathSafeVal(ParGet(folder.Params, QStringLiteral("root_content_type")), true);
    // Clamped before narrowing: 65537 becomes 32767, which matches no type, where a wrapped value
    // would be 1 and pass for an HTML page.
    return int16_t(std::clamp(value, -32768.0, 32767.0));
}

bool readable(int32_t recordId) { return recordId > 0 && qeRecordAccessById(recordId, false, -1) >= accessRead; }

// The folder's record ids as the store listed them, or none for a folder the user may not read.
void takeFolderRecords()
{
    // The smaller of the stated count and the list's real length, so the copy below cannot run
    // past the end: a count of 12 with 10 ids gives 10.
    gCurFolderRecCount
        = std::min<int32_t>(gDatabase.curFolder.RecordCount, int32_t(gDatabase.curFolder.RecordIds.size()));
    gDatabase.curFolderRecs.assign(
        gDatabase.curFolder.RecordIds.begin(), gDatabase.curFolder.RecordIds.begin() + gCurFolderRecCount);
}

// The table-style items of the Folder menu: all unchecked, only the first shown.
void resetStyleItems(MainForm& main)
{
    for (int16_t i = main.mnuLV_TS.LBound(); i <= main.mnuLV_TS.UBound(); ++i)
        if (ui::Menu* item = main.mnuLV_TS(i)) {
            item->setChecked(false);
            item->setVisible(i == 0);
        }
}

// Marks the columns a quick filter tests: "*" before their captions.
void markFilteredColumns(grid::Grid& grid, const RuleSet& filter)
{
    if (grid.headerRowCount() < 1)
        return;
    // Rules are read from index 1, so a RuleCount of 3 covers rules 1 and 2; the size check guards
    // against a count larger than the vector.
    for (int16_t i = 1; i < filter.RuleCount && size_t(i) < filter.Rules.size(); ++i) {
        const int column = grid.columnNumber(QString::number(filter.Rules[size_t(i)].Field));
        // The test for an existing star keeps a column that two rules share, or one marked by an
        // earlier fill, from getting a second.
        if (column > 0 && !grid.columnCaption(column).startsWith(u'*'))
            grid.setColumnCaption(column, QStringLiteral("*") + grid.columnCaption(column));
    }
}

// Shows the folder without records: its own view (page, query, calendar or chart) or, for a
// records folder, the view panel with its message. A folder the user may not read keeps its
// views closed: the locked panel stands in their place.
void showWithoutRecords(MainForm* main, VarStore& vars, bool mayRead)
{
    logStep(QStringLiteral("frSetRoot H1"));
    tsSetRecordRowsPlain({}, 0, false);
    if (main) {
        main->MainGrid->removeAllColumns();
        main->MainGrid->removeAllRows();
        main->mnuAddFiles->setEnabled(false);
        main->mnuAddLink->setEnabled(false);
        main->mnuRecord->setEnabled(false);
        main->mnuSort->setEnabled(false);
        const QList<QWidget*> formArea{main->RecordBarPic, main->RecLinkPic, main->MainPic, main->VScroll1,
            main->HScroll1, main->findChild<QWidget*>(QStringLiteral("CornerPic"))};
        for (QWidget* w : formArea)
            if (w)
                w->hide();
        // No record is on screen: the picture commands must not take the canvas for one.
        formWindowState(main).FormFormI = -1;
        formWindowState(main).FormRecordID = -1;
        main->RootsPic->show();
        main->RootsPic->raise();
        main->FormsSwitch->hide();
    }
    // The script runs ahead of the view built below and is given the same vars.
    frRunFolderScript(vars);
    int16_t captionItem = -1;
    // An unreadable folder is treated as a records folder here, so its page, calendar or chart is
    // not built and no query caption is offered.
    switch (mayRead ? ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_content_type")) : records) {
    case htmlPage:
        frShowHtmlFolder(vars);
        captionItem = 2;
        break;
    case savedQuery:
        captionItem = 3; // the query runs once the folder is set up
        break;
    case calendarView:
        frSetCalendar(vars);
        captionItem = 0;
        break;
    case chartView:
        frShowChartFolder(vars);
        captionItem = 1;
        break;
    default:
        break;
    }
    if (!main)
        return;
    // A records folder keeps captionItem at -1, so the menu item stays hidden as frSetRoot left
    // it.
    if (captionItem >= 0 && gProgram.mayEditFolders) {
        main->mnuRootAct(3)->setCaption(txGetText(3450, captionItem));
        main->mnuRootAct(3)->setVisible(true);
    }
    main->DebugCheck(0)->hide();
}

} // namespace

bool frHasQuickFilter(int32_t folderId)
{
    const int32_t filterIndex = txIntMapGet(gFolderViewState.rootQueryMap, folderId, false);
    // Both ends are checked, so an index that no longer fits the filter list counts as no filter.
    return filterIndex >= 0 && size_t(filterIndex) < gFolderViewState.folderQuickFilters.size();
}

bool frFillQuickFilteredRows(VarStore& vars)
{
    if (!frHasQuickFilter(gDatabase.curFolder.Id))
        return false;
    // The index needs no check of its own, since frHasQuickFilter has just tested the same lookup
    // against the list's size.
    const RuleSet& filter = gFolderViewState.folderQuickFilters[size_t(
        txIntMapGet(gFolderViewState.rootQueryMap, gDatabase.curFolder.Id, false))];
    int32_t count = 0;
    std::vector<int32_t> ids;
    // A failed selection returns before the grid is touched, which leaves the caller free to list
    // all records instead.
    if (!qeSelectRecords(gDatabase.curFolder.Id, false, filter, gDatabase.curRecord, count, ids, vars, 0))
        return false;
    tsSetRecordRowsPlain(ids, count, true);
    // The stars go on captions of columns already in the grid, which is why listRecords applies
    // the table style before it fills the rows.
    if (MainForm* main = MainForm::loaded())
        markFilteredColumns(*main->MainGrid, filter);
    return true;
}

namespace {

// Lists the folder's records (those its quick filter lets through) in the record grid.
void listRecords(MainForm* main, VarStore& vars)
{
    logStep(QStringLiteral("frSetRoot H2"));
    // This is a local copy, so the one-column form set below affects only the grid and not the
    // folder's own table style.
    QString style = frFolderTableStyle(gDatabase.curFolder);
    if (!gStoreState.showRecordList) {
        // One column that always shows an empty text.
        ParSet(style, QStringLiteral("ts_col_n"), QStringLiteral("1"));
        ParSet(style, QStringLiteral("ts_col_id0"), QStringLiteral("-60"));
    }
    if (main) {
        main->RootsPic->hide();
        main->mnuAddFiles->setEnabled(true);
        main->mnuAddLink->setEnabled(true);
        main->mnuRecord->setEnabled(true);
        main->mnuSort->setEnabled(true);
        main->RecordBarPic->show();
        tsSet(main, *main->MainGrid, style);
        main->mnuLV_TS(0)->setVisible(true);
        const int32_t styleIndex = tsFindStyleById(
            gDbHead.TableStyles.data(), gDbHead.TableStyleCount, gDatabase.curFolder.TableStyleId);
        // The menu array takes a 16-bit index, so a style that is not found or lies beyond that
        // range gets no item; item 0 is shown either way.
        if (ui::Menu* item = styleIndex >= 0 && styleIndex <= INT16_MAX ? main->mnuLV_TS(int16_t(styleIndex)) : nullptr) {
            item->setVisible(true);
            item->setChecked(true);
        }
    }
    logStep(QStringLiteral("frSetRoot K1"));
    // A filter that does not compile has said so; the folder lists all its records.
    if (!frFillQuickFilteredRows(vars))
        tsSetRecordRowsPlain(gDatabase.curFolderRecs, gCurFolderRecCount, false);
    frUpdateRecordCount();
}

// Shows the record asked for, else the one shown there last, else the first the user may read.
// False when the user may read none: the folder is then shown again without a record.
bool chooseRecord(int32_t folderId, int32_t recordId, bool& fillRows)
{
    // The flag tells frSetRoot whether to call tsFillVisibleRows afterwards; only showing the
    // requested record clears it.
    fillRows = true;
    if (readable(recordId)) {
        frSetRecord(recordId, false, false, false);
        fillRows = false;
        return true;
    }
    const auto last
        = int32_t(mathSafeVal(ParGet(gFolderViewState.lastRecByRoot, QString::number(folderId)), true));
    // The remembered record must also have a row in the grid, so one that has left the folder or
    // is held back by the quick filter is not reopened.
    if (readable(last) && tsFindRecordRow(last) > 0) {
        frSetRecord(last, false, false, false);
        return true;
    }
    logStep(QStringLiteral("frSetRoot K4"));
    // The search range is bounded by both the count and the vector's size, so a count that is too
    // large cannot push the end iterator past the data.
    const auto end = gDatabase.curFolderRecs.begin()
        + std::min<int32_t>(gCurFolderRecCount, int32_t(gDatabase.curFolderRecs.size()));
    // The access check runs record by record in the folder's order and stops at the first success,
    // so the cost grows with the unreadable records at the front.
    const auto first = std::find_if(gDatabase.curFolderRecs.begin(), end, readable);
    logStep(QStringLiteral("frSetRoot K5"));
    if (first == end)
        return false;
    frSetRecord(*first, false, false, false);
    return true;
}

} // namespace

void frSetRoot(int32_t folderId, int32_t recordId, bool noRecord)
{
    logStep(QStringLiteral("frSetRoot!!!"));
    if (!neIsFolder(folderId))
        return;
    if (folderId == mainFolderId) {
        suMsgBox(txGetText(557, 1), MsgBoxExclamation | MsgBoxOkOnly);
        return;
    }
    logStep(QStringLiteral("frSetRoot Begin A:") + QString::number(folderId));
    if (!frLeaveMainRecord(true))
        return;
    // The old folder has to be saved before neLoadRoot overwrites curFolder, or settings changed
    // only in memory would be lost. The id test skips this when no folder is current yet.
    if (gDatabase.curFolder.Id > 0)
        neStoredOrTold(neSaveRoot(gDatabase.curFolder.Id, gDatabase.curFolder, false));
    // The old record is dropped before the new folder loads, so until a record is chosen the
    // current record has the id -1.
    gDatabase.curRecord.Id = -1;

    logStep(QStringLiteral("frSetRoot Begin B:") + QString::number(folderId));
    neLoadRoot(folderId, gDatabase.curFolder, false);
    takeFolderRecords();
    // A folder whose parent the user may not read is shown through its highest such ancestor.
    // The climb stops below the main folder, which is never shown, and where a parent chain
    // that loops comes back to a folder climbed already.
    QSet<int32_t> climbed{folderId};
    // If folder 9 lies in 7 and 7 in 5, and the user has no access to 7 or 5 but some to the
    // parent of 5, the climb replaces 9 with 7, then 7 with 5, and stops there: folder 5 is shown.
    for (int32_t parentId = gDatabase.curFolder.ParentId;
         parentId > mainFolderId && !climbed.contains(parentId) && neIsFolder(parentId);
         parentId = gDatabase.curFolder.ParentId) {
        FolderInfo parent;
        neLoadRoot(parentId, parent, false);
        if (qeRootAccess(parent, -1, accessNone) != accessNone)
            break;
        climbed.insert(parentId);
        gDatabase.curFolder = std::move(parent);
        // The count and record ids are taken again on each step, as they must belong to the folder
        // now in curFolder.
        takeFolderRecords();
    }

    logStep(QStringLiteral("frSetRoot C"));
    // After a climb this differs from folderId, so the steps below use the id of the folder really
    // shown.
    const int32_t shownId = gDatabase.curFolder.Id;
    frUpdateInfoBarHeight();
    if (qeTreeShowFolder(shownId))
        frSelectFolderNode();

    // Restored before the nested call that ends this one, else before the query and layout.
    std::optional<QScopedValueRollback<bool>> ignoreEvents(std::in_place, gIgnoreControlEvents, true);
    VarStore vars;
    MainForm* main = MainForm::loaded();

    int16_t contentType = contentTypeOf(gDatabase.curFolder);
    // Only a folder without records can open as a page, query, calendar or chart; one that has
    // records is shown as a records folder after a message.
    if (contentType > records && gCurFolderRecCount > 0) {
        suMsgBox(txGetText(2397, 1), MsgBoxInformation | MsgBoxOkOnly);
        // This changes the folder in memory only; it is stored with the folder's next save, for
        // example when another folder is opened.
        ParSet(gDatabase.curFolder.Params, QStringLiteral("root_content_type"), QStringLiteral("0"));
        contentType = records;
    }

    if (main) {
        main->ubPic(1)->hide();
        main->ubPic(2)->hide();
    }
    // The toolbar flag must be set before frDrawFolderInfo, which reads it to choose between the
    // etched mark and the description text.
    gFolderViewState.folderToolbarOwner = frFolderToolbar(gDatabase.curFolder, gButtonBars[1]);
    gFolderViewState.folderHasToolbar = gFolderViewState.folderToolbarOwner > 0;
    frDrawFolderInfo();

    logStep(QStringLiteral("frSetRoot D"));
    if (main)
        resetStyleItems(*main);

    logStep(QStringLiteral("frSetRoot E"));
    frSetResultWindow(false, 0);
    // Set ahead of frUpdateFolderMenu, which disables the list view item from this flag, and also
    // used below to choose how the folder is shown.
    gCurFolderNoRecords = noRecord || gCurFolderRecCount == 0;
    gDatabase.curFolder.NoRecordShown = gCurFolderNoRecords ? -1 : 0;
    frUpdateFolderMenu();
    // Hidden for every folder first; showWithoutRecords brings the item back with a caption that
    // fits the view.
    if (main)
        main->mnuRootAct(3)->setVisible(false);
    // Must come before listRecords, which cuts the grid to one empty column when showRecordList is
    // off.
    frApplyFolderLayout();

    const bool mayRead = qeRootAccess(gDatabase.curFolder, -1, accessNone) >= accessRead;
    if (!mayRead || gCurFolderNoRecords) {
        showWithoutRecords(main, vars, mayRead);
    } else {
        listRecords(main, vars);
        bool fillRows = true;
        if (!chooseRecord(shownId, recordId, fillRows)) {
            ignoreEvents.reset();
            // With noRecord set, the nested call takes the branch without records and never
            // reaches chooseRecord, so the recursion ends after one level.
            frSetRoot(shownId, 0, true);
            return;
        }
        if (fillRows) {
            logStep(QStringLiteral("frSetRoot K8"));
            tsFillVisibleRows(false);
            logStep(QStringLiteral("frSetRoot K9"));
        }
    }

    if (main) {
        main->DebugLab(1)->setCaption(QStringLiteral("RootNow ID=") + QString::number(shownId));
        // The flag is raised only while the box gets its value and falls back at the end of this
        // block, so code that runs on the change can tell it from a user's click.
        QScopedValueRollback filling(gMainWindowState.debugPanelFilling, true);
        main->DebugCheck(1)->setValue(
            ParGetNum(gDatabase.curFolder.Params, QStringLiteral("debug_save_in_empty")) != 0 ? 1 : 0);
    }
    logStep(QStringLiteral("frSetRoot K10"));

    ignoreEvents.reset();
    suStatusMessageTick();
    // A saved query folder skips this step, as its query has yet to run further down.
    if (contentType != savedQuery) {
        frUpdateRecordCount();
        if (gFolderViewState.folderHasToolbar)
            pvLayoutButtonBar(1);
    }
    if (main)
        main->MainGrid->refresh();
    if (contentType == savedQuery && mayRead) {
        frApplyFolderLayout();
        const auto queryId
            = int32_t(mathSafeVal(ParGet(gDatabase.curFolder.Params, QStringLiteral("root_query")), true));
        qeRunSavedQuery(queryId, gDatabase.curRecord, vars, true);
    }
    // The layout comes after the toolbar, the record and the query, so it works from their final
    // state.
    frRearrangeMainWindow(0);
    // A folder with no records has already had its script run in showWithoutRecords; here the
    // script finds the chosen record and the finished layout.
    if (gCurFolderRecCount > 0)
        frRunFolderScript(vars);
}

// Going through frSetRoot means that the open record is left and the folder saved before it is
// loaded again; record id 0 returns to the record last shown where possible.
void frRefreshFolder() { frSetRoot(gDatabase.curFolder.Id, 0, false); }

// Clears only remembered state; the current folder and what is on screen are not touched.
void resetFolderShowState()
{
    gFolderViewState.folderHasToolbar = false;
    gFolderViewState.folderToolbarOwner = 0;
    gFolderViewState.noMainFormArea = false;
    gFolderViewState.lastRecByRoot.clear();
    gClientFolderViews.clear();
    clearQuickFilters();
}

} // namespace korva
