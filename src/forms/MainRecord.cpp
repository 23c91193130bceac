#include "forms/MainRecord.h"

#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/RecordAccessView.h"
#include "forms/RecordSaveCheck.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "store/Database.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "tableview/CellEdit.h"
#include "tableview/TableViewState.h"

namespace korva {

namespace {

bool mainHoldsRecord = false; // the main window holds gCurRecord in the open-record pool

} // namespace

void holdMainRecord(QWidget* window)
{
    suRegisterOpenRecord(gDatabase.curRecord, window);
    mainHoldsRecord = gDatabase.curRecord.PoolSlot != -1;
}

void forgetMainRecordHold() { mainHoldsRecord = false; }

bool frSaveMainRecord(bool reShowAccess, bool keepRecord)
{
    if (gDatabase.curRecord.Id == -1)
        return true;
    MainForm* main = MainForm::loaded();
    if (qeRecChanged(gDatabase.curRecord) && !gFolderViewState.noMainFormArea) {
        if (main)
            frCommitTextElements(main, gDatabase.curRecord);
        if (!frRunOnConfirm(gDatabase.curRecord, main, QStringLiteral("1"))
            || !frCheckRecordBeforeSave(main, gDatabase.curRecord))
            return false;
    }
    const int32_t recordId = gDatabase.curRecord.Id;
    if (mainHoldsRecord && gDatabase.curRecord.PoolSlot != -1) {
        if (!suReleaseOpenRecord(gDatabase.curRecord, keepRecord, false))
            return false;
        mainHoldsRecord = keepRecord;
    } else if (!neCommitRecord(gDatabase.curRecord, false, false)) {
        // Not entered into the pool (the window showed no form area): committed as the pool
        // commits a record; a handle on another holder's copy is left to that holder.
        return false;
    }
    if (reShowAccess && !gFolderViewState.noMainFormArea && main)
        frShowRecordAccess(recordId, main);
    return true;
}

void frDiscardMainRecord()
{
    if (gTableViewState.gridEditRecord.Id > 0) {
        (void)suReleaseOpenRecord(gTableViewState.gridEditRecord, false, true); // no save: the slot goes
        gTableViewState.gridEditRecord = RecordData{};
        gTableViewState.gridEditRecord.Id = 0;
    }
    if (mainHoldsRecord && gDatabase.curRecord.PoolSlot != -1)
        (void)suReleaseOpenRecord(gDatabase.curRecord, false, true); // no save: the slot goes
    mainHoldsRecord = false;
}

bool frLeaveMainRecord(bool reShowAccess)
{
    if (gTableViewState.gridEditRecord.Id > 0) {
        if (gTableViewState.editGrid)
            gTableViewState.editGrid->setEditMode(false);
        if (!tsCommitGridEdit())
            return false;
    }
    return frSaveMainRecord(reShowAccess, false);
}

} // namespace korva
