#include "actions/RecordDelete.h"

#include "actions/RecordTitle.h"
#include "actions/RecordViewsLink.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/IntMap.h"
#include "common/TextHelpers.h"
#include "net/DbAction.h"
#include "net/DbChangeSend.h"
#include "platform/engine/Engine.h"
#include "store/BatchCommit.h"
#include "store/CloneRecords.h"
#include "store/Database.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordEdits.h"
#include "store/FolderSelection.h"
#include "store/FolderTreeList.h"
#include "store/FormDef.h"
#include "store/IdMaps.h"
#include "store/NetMode.h"
#include "store/OpenRecordPool.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordFiles.h"
#include "store/RecordLocks.h"
#include "store/RecordLookup.h"
#include "store/RecordViewLink.h"

#include <algorithm>

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);
// From this many records on, rows are not removed one by one.
constexpr int32_t bulkDeleteRecords = 300;

QString deleteMessage(const FolderInfo& folder, const std::vector<int32_t>& ids)
{
    QString text = QStringLiteral("del_recs") + fieldSeparator + QString::number(folder.Id) + fieldSeparator
        + QString::number(ids.size());
    for (int32_t id : ids)
        text += fieldSeparator + QString::number(id);
    return text;
}

// The record's open copy leaves the pool; its lock goes with it.
void dropOpenCopy(int32_t recordId)
{
    const int32_t slot = findOpenRecordSlot(recordId);
    if (slot < 0)
        return;
    if (neRecBeingChanged(recordId)) {
        endRecordChange(recordId);
        neUnlockRecord(recordId);
    }
    gDatabase.openRecs[size_t(slot)] = OpenRecSlot{};
}

// A record window other than the main window that shows the record closes (without saving when
// the deletion only mirrors the server's); the pool's copy goes in any case.
void letOpenCopyGo(int32_t recordId, bool mirrorOnly)
{
    const int32_t slot = findOpenRecordSlot(recordId);
    if (slot < 0)
        return;
    recordViewsLink().closeRecordWindow(gDatabase.openRecs[size_t(slot)].Holder, mirrorOnly);
    dropOpenCopy(recordId);
}

// The records and their stored files leave the file and the folder's list, and the folder is
// stored, all in one transaction. False (the file as before) when the engine refused.
bool deleteStored(FolderInfo& folder, const std::vector<int32_t>& list, const std::vector<RecordData>& openCopies,
    bool mirrorOnly)
{
    engine::Batch batch;
    // The first write the engine refuses ends the batch: none of it is kept.
    bool written = true;
    for (const RecordData& openCopy : openCopies)
        written = written && deleteRecordFiles(openCopy);
    int32_t done = 0;
    for (auto it = list.rbegin(); it != list.rend() && written; ++it) {
        const int32_t id = *it;
        if (mirrorOnly) {
            gDatabase.cacheSlotMap.forget(id);
            txIntMapSet(gDatabase.elementKindMap, id, -1);
            txIntMapSet(gDatabase.recVisibleMap, id, 0);
        } else {
            RecordData stored;
            if (neLoadQeRec(id, stored, false, true))
                written = deleteRecordFiles(stored);
            written = written && f2DeleteEl(id);
        }
        ++done;
        suShowProgress(double(done) * 95 / double(list.size()), txGetText(2700, 1));
    }
    std::vector<int16_t> flags;
    bool currentListed = false;
    qeMarkFolderRecords(folder, list.data(), int32_t(list.size()), flags, currentListed);
    qeRemoveFolderRecords(folder, flags);
    if (mirrorOnly)
        return true;
    std::vector<int32_t> writtenIds = list;
    writtenIds.push_back(folder.Id);
    return finishStoreBatch(batch, written && neSaveRoot(folder.Id, folder, true), writtenIds);
}

} // namespace

bool pvDeleteRecords(RecordData& current, QWidget*, FolderInfo& folder, int32_t count,
    const std::vector<int32_t>& ids, bool skipAccessCheck, bool mirrorOnly, bool skipSaving)
{
    const ProgressEnd progressEnd;
    const std::vector<int32_t> list(ids.begin(), ids.begin() + std::clamp<int32_t>(count, 0, int32_t(ids.size())));
    if (list.empty())
        return false;
    if (!skipSaving && !qeSaveOpenRecords(int32_t(list.size()), list))
        return false;
    const int32_t currentRow = current.Id > 0 ? recordViewLink().rowShowingRecord(current.Id) : -1;

    if (!mirrorOnly) {
        for (int32_t id : list) {
            if (!neRecordVisible(id))
                return false;
            if (!skipAccessCheck && qeRecordAccessById(id, false, -1) != 3) {
                suMsgBox(glFillPlaceholder(txGetText(4370, 0), frRecordTitleById(id)), MsgBoxExclamation);
                return false;
            }
        }
        if (gNetMode == 2)
            return netSendDbAction(deleteMessage(folder, list));
    }

    // The files of an unsaved edit go with the record as well as the stored ones.
    std::vector<RecordData> openCopies;
    for (int32_t id : list) {
        RecordData openCopy;
        if (!mirrorOnly && findOpenRecordSlot(id) >= 0 && neLoadQeRec(id, openCopy, false, true))
            openCopies.push_back(openCopy);
        letOpenCopyGo(id, mirrorOnly);
    }
    const bool currentGoes = std::find(list.begin(), list.end(), current.Id) != list.end();
    if (!deleteStored(folder, list, openCopies, mirrorOnly))
        return false;

    const bool bulk = int32_t(list.size()) >= bulkDeleteRecords;
    if (bulk)
        recordViewsLink().hideDeletedRecordRows(list);
    else
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            recordViewsLink().removeRecordFromViews(*it);
    qeRootChanged(folder);
    if (folder.Id == gDatabase.curFolder.Id)
        gDatabase.curFolder = folder;

    if (currentGoes) {
        current = RecordData{};
        if (folder.RecordCount > 0 && !bulk && currentRow >= 0)
            qeSelectNearestRecord(currentRow);
        else
            recordViewLink().showFolder(gDatabase.curFolder.Id, 0, true);
    }
    if (gNetMode == 1)
        netSendToOthers(0, QStringLiteral("DONE"), deleteMessage(folder, list));
    return true;
}

} // namespace korva
