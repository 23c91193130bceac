/*
 * Makes a record current in the main window and brings folder, grid and form in line with it.
 * frSetRecord leaves the old record through frLeaveMainRecord, checks that the new one exists and
 * may be read, loads it into gDatabase.curRecord, then picks the form and fills it. When the
 * folder has to change, it hands over to frSetRoot and returns without showing the record itself.
 * An id that is already current skips the leaving, checking and loading and is only refreshed.
 * Which form stands on the window is kept in gCurFormIndex and gMainFormBuiltId.
 */
#include "forms/MainRecordShow.h"

#include "actions/ActionsState.h"
#include "actions/RecordTitle.h"
#include "base/EditionHooks.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/FormBuild.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "forms/MainRecord.h"
#include "forms/RecordFill.h"
#include "forms/RecordSaveCheck.h"
#include "forms/RecordSelectAction.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordOpMenus.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordHistory.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"
#include "tableview/CellEdit.h"
#include "tableview/MainGridRows.h"
#include "tableview/TableViewState.h"

#include <QScopedValueRollback>

namespace korva {

int16_t gCurFormIndex = -1;

namespace {

// The record's form built on the main window, or only its canvas shown again when that form is
// built there already.
void showRecordForm(MainForm& main, int32_t recordId)
{
    FormWindowState& state = formWindowState(&main);
    state.FormRecordID = recordId;
    const int16_t formIndex = frFormIndex(gDatabase.curRecord.FormId);
    // A gMainFormBuiltId of 0 forces a build even when the index matches, so the canvas is shown
    // again only if a form was built on it.
    if (formIndex >= 0 && gCurFormIndex == formIndex && gMainFormBuiltId != 0) {
        if (main.MainPic->isHidden())
            frShowCanvas(&main, gCurFormIndex, false);
    } else {
        frSet(&main, formIndex, false);
    }
    // frShowRecordAccess returns at once while FormFormI is negative, so the window's state has to
    // name the form chosen here.
    state.FormFormI = gCurFormIndex;
}

// The record's values on the form, with the record menus that need a record enabled.
void fillRecord(MainForm& main)
{
    // The flag is up while values are written into the controls and returns to its former value at
    // the end, so a caller that had already raised it keeps it raised.
    const QScopedValueRollback ignoreEvents(gIgnoreControlEvents, true);
    main.mnuMainField->setEnabled(true);
    if (ui::Menu* item = main.mnuRootAct(7))
        item->setEnabled(true);
    main.mnuAddFiles->setEnabled(true);
    frFillWindow(&main, gDatabase.curRecord);
    main.RecordBarPic->show();
}

// The table styles made for the record's form are offered in the list-view menu.
void offerFormTableStyles(MainForm& main, int32_t formId)
{
    // Items are only switched to visible here; those of other forms keep the state they have.
    for (int16_t i = main.mnuLV_TS.LBound(); i <= main.mnuLV_TS.UBound(); ++i)
        if (ui::Menu* item = main.mnuLV_TS(i); item && ParGetNum(item->Tag(), QStringLiteral("ts_form_id")) == formId)
            item->setVisible(true);
}

} // namespace

bool frSetRecord(int32_t recordId, bool keepGridRow, bool skipFill, bool noFolderSwitch)
{
    if (recordId < 4)
        return false;
    MainForm* main = MainForm::loaded();
    if (gDatabase.curRecord.Id != recordId) {
        // This has to come before neLoadQeRec, which overwrites gDatabase.curRecord: unsaved
        // changes would be lost with it. When the save is refused, the old record stays current.
        if (!frLeaveMainRecord(false))
            return false;
        if (!neRecordVisible(recordId)) {
            suMsgBox(txGetText(555, 1) + QString::number(recordId), MsgBoxExclamation);
            frRefreshFolder();
            return true;
        }
        if (qeRecordAccessById(recordId, false, -1) == 0) {
            suMsgBox(txGetText(258, 0), MsgBoxExclamation);
            frRefreshFolder();
            return true;
        }
        // An answer of "1" ends the call as done. The new record is then not loaded, although the
        // former one has already been through frLeaveMainRecord.
        if (akOnEvent(QStringLiteral("frSetRecord"), QString::number(recordId)) == QLatin1String("1"))
            return true;
        (void)neLoadQeRec(recordId, gDatabase.curRecord, false, false); // a record that cannot be read comes back empty and is taken as such
        if (!gFolderViewState.noMainFormArea)
            holdMainRecord(main);
        const int32_t folderId = qeRecFolderId(gDatabase.curRecord);
        if ((folderId != gDatabase.curFolder.Id || gCurFolderNoRecords) && !noFolderSwitch) {
            // The folder view comes back here for the record once the folder is current.
            frSetRoot(folderId, recordId, false);
            return true;
        }
        if (!gFolderViewState.noMainFormArea && main)
            showRecordForm(*main, recordId);
        noteShownRecord(recordId);
        // Filed under the record's own folder, even when noFolderSwitch shows it while another
        // folder is current.
        ParSet(gFolderViewState.lastRecByRoot, QString::number(folderId), QString::number(recordId));
    }

    if (!keepGridRow && !noFolderSwitch)
        tsSelectRecordRow(recordId);
    tsFillVisibleRows(false);
    if (!main)
        return true;
    formWindowState(main).FormOldValsParSS.clear();
    if (!skipFill && !gFolderViewState.noMainFormArea)
        fillRecord(*main);
    main->RecRefreshLab->hide();
    offerFormTableStyles(*main, gDatabase.curRecord.FormId);
    txWriteLogLine(QStringLiteral("frSetRecord Begin E"));
    pvSetRecordOpMenuCaptions(false);
    suStatusMessageTick();
    elsRunOnSelect(main, gDatabase.curRecord);
    main->fillDeveloperPanel();
    if (ui::CheckBox* keepCheck = main->DebugCheck(0))
        keepCheck->show();
    return true;
}

// Saves nothing and releases no pool slot, since forgetMainRecordHold just lowers a flag; pending
// edits must have been stored or dropped before. The zeroed gMainFormBuiltId sends the next
// showRecordForm to frSet.
void resetMainRecordState()
{
    gCurFormIndex = -1;
    gMainFormBuiltId = 0;
    gFormsState.saveCheckFailedField = -1;
    gActionsState.titleLookupFound = false;
    forgetMainRecordHold();
    clearRecordHistory();
    gTableViewState.gridEditRecord = RecordData{};
    gTableViewState.editGrid = nullptr;
    gTableViewState.pendingRowSelect = 0;
}

} // namespace korva
