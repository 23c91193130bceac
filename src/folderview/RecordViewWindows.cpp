/*
 * Implements the store's RecordViewLink by passing its calls on to the main form, the form
 * windows, the record grid and the folder tree, so that the store can drive them through the
 * interface alone. The one object declares no fields; what it reads lives in globals such as
 * gTableViewState, gQueryWindowsState and gDatabase. Where the link names no window, the main
 * window's is filled in. The longest path is resultRecordsMoved, which drops moved records from a
 * result list and then shows a record still listed there.
 */
#include "folderview/RecordViewWindows.h"

#include "actions/ExpandedFolders.h"
#include "actions/RecordTitle.h"
#include "actions/TextFormulaVars.h"
#include "base/MainWindowLink.h"
#include "common/ParamString.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/IntroWindow.h"
#include "dialogs/NewRecordEditor.h"
#include "folderview/FolderMenu.h"
#include "folderview/FolderNodeSelect.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "folderview/RecordCount.h"
#include "forms/FieldChange.h"
#include "forms/FormBuild.h"
#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecord.h"
#include "forms/MainRecordShow.h"
#include "forms/RecordAccessView.h"
#include "forms/RecordMenus.h"
#include "forms/RecordSaveCheck.h"
#include "forms/RecordViews.h"
#include "forms/UpdateBatch.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "querywindows/QueryWindowsState.h"
#include "records/ExtensionIcons.h"
#include "report/ReportVars.h"
#include "store/Database.h"
#include "store/FolderAncestry.h"
#include "store/RecordData.h"
#include "store/RecordViewLink.h"
#include "tableview/GridRows.h"
#include "tableview/GridSelection.h"
#include "tableview/MainGridRows.h"
#include "tableview/RecordRows.h"
#include "tableview/RuleColors.h"
#include "tableview/SelectedRecords.h"
#include "tableview/TableViewState.h"

namespace korva {

namespace {

class RecordViewWindows final : public RecordViewLink {
public:
    bool showRecord(int32_t recordId, bool keepGridRow, bool skipFill, bool noFolderSwitch) override
    {
        return frSetRecord(recordId, keepGridRow, skipFill, noFolderSwitch);
    }
    bool leaveShownRecord(bool reShowAccess) override { return frLeaveMainRecord(reShowAccess); }
    void discardShownRecord() override { frDiscardMainRecord(); }
    bool hasQuickFilter(int32_t folderId) override { return frHasQuickFilter(folderId); }
    // No active grid counts as the shown folder. Otherwise only the main form's own grid does, so
    // an active result list gives false, and so does any active grid while no main form is loaded.
    bool selectionInShownFolder() override
    {
        const MainForm* main = MainForm::loaded();
        return !gTableViewState.activeGrid || (main && gTableViewState.activeGrid == main->MainGrid);
    }
    // Works on the active grid only, and only when it is one of the two result lists. The rows go
    // when the records' new folder lies outside the folder the result was taken from.
    void resultRecordsMoved(const std::vector<int32_t>& ids, int32_t targetId) override
    {
        ResultPanes& panes = resultPanes();
        grid::Grid* list = gTableViewState.activeGrid;
        // 0 is ReportList and 1 is MReportList; the number also indexes the gQueryWindowsState
        // arrays below, so -1, for another grid or none, must return before they are read.
        const int kind = list && list == panes.ReportList ? 0 : list && list == panes.MReportList ? 1 : -1;
        if (kind < 0)
            return;
        const int32_t start = gQueryWindowsState.resultStartFolder[size_t(kind)];
        // With start folder 12, a move to 12 itself keeps the rows, and a move to a folder under
        // 12 keeps them only if the result took in subfolders. A start of 0 or less covers no
        // folder, so the rows are removed whatever the target is.
        const bool covered = start > 0
            && (targetId == start || (gQueryWindowsState.resultWithSubFolders[size_t(kind)] && qeFolderIsUnder(targetId, start)));
        if (covered)
            return;
        for (const int32_t id : ids)
            tsRemoveRecordRow(*list, id);
        // An emptied list has no record to select, so the shown record is left alone.
        if (list->recordRowCount() == 0)
            return;
        // The removals can leave the current row on something that yields no record id above 0.
        // The first id the list reports then takes its place, or 0 when it reports none.
        int32_t shown = tsGetRowRecordId(*list, list->positionOfRow(list->currentRow()));
        if (shown <= 0) {
            int32_t count = 0;
            std::vector<int32_t> rows;
            tsGetListedRecordIds(*list, count, rows, false);
            shown = count > 0 ? rows[0] : 0;
        }
        // The row is selected first, then the record is shown with keepGridRow and noFolderSwitch
        // on and skipFill off, since a result list can hold records from outside the shown folder.
        tsSelectRecordRow(*list, shown);
        frSetRecord(shown, true, false, true);
    }
    bool fillQuickFilteredRows() override
    {
        // The variable store is new for each call, so nothing carries over from one fill to the
        // next.
        VarStore vars;
        return frFillQuickFilteredRows(vars);
    }
    bool checkRecordBeforeSave(RecordData& record) override
    {
        return frCheckRecordBeforeSave(mainWindowLink().window(), record);
    }
    // Takes the database's current record, so gDatabase.curRecord must already be the one to show
    // when this is called.
    void showRecordMenus() override
    {
        frBuildRecordMenus(mainWindowLink().window(), gDatabase.curRecord);
        frDrawRecordBar(gDatabase.curRecord);
    }
    void fileAttached(const QString& path) override { qeEnsureExtIcon(path); }
    void forgetShownForm() override
    {
        // Both are reset together: with the hold dropped but the built id kept, gMainFormBuiltId
        // would still name the form being forgotten.
        forgetMainRecordHold();
        gMainFormBuiltId = 0;
    }
    QString recordTitle(const RecordData& record) override { return frRecordTitle(record); }

    int16_t shownFormIndex(QWidget* window) override { return formWindowState(window).FormFormI; }
    QString shownOldValue(QWidget* window, int32_t fieldId) override
    {
        // A window keeps its old values in one parameter string keyed by the decimal field id, so
        // field 57 is looked up under "57".
        return ParGet(formWindowState(window).FormOldValsParSS, QString::number(fieldId));
    }
    void rememberOldValue(
        QWidget* window, const RecordData& record, int16_t formIndex, int32_t fieldId) override
    {
        frRememberOldValue(window, record, formIndex, fieldId);
    }
    void drawFormTabs(QWidget* window, const RecordData& record) override { pvDrawFormTabs(window, record); }

    void addRecordRow(int32_t recordId) override { tsAddRecordRow(recordId); }
    int32_t findRecordRow(int32_t recordId) override { return tsFindRecordRow(recordId); }
    void selectRecordRow(int32_t recordId) override { tsSelectRecordRow(recordId); }
    void refreshRecordRow(const RecordData& record, int32_t fieldId) override
    {
        tsRefreshRecordRow(record, fieldId);
    }
    void selectRowRange(int32_t firstRow, int32_t lastRow) override { tsSelectRowRange(firstRow, lastRow); }
    void fillVisibleRows(bool refresh) override { tsFillVisibleRows(refresh); }
    void setGridRedraw(bool on) override { tsSetRedraw(on); }
    int32_t gridRowCount() override { return mainGridRowCount(); }
    int32_t recordIdAtRow(int32_t row) override { return tsRecordIdAtRow(row); }
    void setRecordRows(const std::vector<int32_t>& ids, int32_t count, bool loadVisible) override
    {
        tsSetRecordRowsPlain(ids, count, loadVisible);
    }

    void showFolder(int32_t folderId, int32_t recordId, bool noRecord) override
    {
        frSetRoot(folderId, recordId, noRecord);
    }
    void selectFolderNode() override { frSelectFolderNode(); }
    bool showFolderNode(int32_t folderId) override { return qeTreeShowFolder(folderId); }
    bool removeFolderNode(int32_t folderId) override { return qeTreeRemoveFolder(folderId); }
    // The korva:: prefix is needed: the bare name would find this method first and call itself
    // without end.
    QString selectedFolderNodeKey() override { return korva::selectedFolderNodeKey(); }
    void updateFolderMenu() override { frUpdateFolderMenu(); }
    void updateRecordCount() override { frUpdateRecordCount(); }

    // This is the main form's index from a global, whereas shownFormIndex reads the index from the
    // state of the window it is given.
    int16_t mainFormIndex() override { return gCurFormIndex; }
    void focusFirstElement() override { frFocusFirstElement(); }
    void showRecordAccess(RecordData& record) override
    {
        frShowRecordAccess(record, mainWindowLink().window());
    }
    void openNewRecordEditor(int32_t recordId, int16_t formIndex) override
    {
        suOpenNewRecordEditor(recordId, formIndex);
    }
    QString recordTitleById(int32_t recordId) override { return frRecordTitleById(recordId); }
    void refreshRecordViews(const RecordData& record, bool reloadWindows) override
    {
        frRefreshRecordViews(record, reloadWindows);
    }
    void propagateFieldChange(const RecordData& record, int32_t fieldId, const QString& reShow) override
    {
        frPropagateFieldChange(record, fieldId, reShow);
    }
    void beginUpdateBatch() override { frBeginUpdateBatch(); }
    void endUpdateBatch() override { frEndUpdateBatch(); }
    bool isSplashWindow(const QObject* object) override { return isIntroForm(object); }
    // Qualified for the same reason as selectedFolderNodeKey.
    int32_t rowShowingRecord(int32_t recordId) override { return korva::rowShowingRecord(recordId); }
    bool removeRecordRow(int32_t recordId) override { return tsRemoveRecordRow(recordId); }
    void selectedRecordIds(std::vector<int32_t>& ids, int32_t& count, bool accessibleOnly) override
    {
        tsGetSelectedRecordIds(ids, count, accessibleOnly);
    }
    int32_t pickFolder(int32_t defaultFolderId) override
    {
        // A named variable that starts false; its value is not looked at after the call, and only
        // the picked id is returned.
        bool acceptAny = false;
        return suPickFolder(defaultFolderId, QString(), acceptAny, false, false, QString());
    }
    void rememberExpandedFolders(int16_t& count, std::array<int32_t, 33>& ids) override
    {
        pvRememberExpandedFolders(count, ids);
    }
    void ruleColors(const RecordData& record, const QString& styleText, int32_t columnFieldId,
        int32_t& colorA, int32_t& colorB, int32_t& ruleCount) override
    {
        tsGetRuleColors(record, styleText, columnFieldId, colorA, colorB, ruleCount);
    }
    QString styleTextFormula(const QString& text, const RecordData& record) override
    {
        // Formulas here work on the shared gReportVars, unlike fillQuickFilteredRows, which brings
        // its own store.
        return ieExpandTextFormula(text, record, gReportVars);
    }
    // The tree is searched by node key, so the folder id is turned into its key first.
    bool hasFolderNode(int32_t folderId) override { return qeTreeHasNode(folderNodeKey(folderId)); }
};

} // namespace

void installRecordViewWindows()
{
    // The link is given an address, so the object has to outlive this call. Being static, it is
    // built once, and a repeated install hands over the same object.
    static RecordViewWindows windows;
    setRecordViewLink(&windows);
}

} // namespace korva
