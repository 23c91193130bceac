#include "actions/RecordDelete.h"

#include "common/IntMap.h"
#include "common/TextHelpers.h"
#include "folderview/FolderShow.h"
#include "forms/RecordTitle.h"
#include "net/DbAction.h"
#include "net/DbChangeSend.h"
#include "net/NetMode.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/Progress.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordEdits.h"
#include "store/FolderSelection.h"
#include "store/FolderTreeList.h"
#include "store/IdMaps.h"
#include "store/OpenRecordPool.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordFiles.h"
#include "store/RecordLocks.h"
#include "store/RecordLookup.h"
#include "tableview/RecordRows.h"

#include <algorithm>

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);
// From this many records on, rows are not removed one by one.
constexpr int32_t bulkDeleteRecords = 300;

struct HideProgressOnExit {
    ~HideProgressOnExit() { suShowProgress(200); }
};

QString deleteMessage(const FolderInfo& folder, const std::vector<int32_t>& ids)
{
    QString text = QStringLiteral("del_recs") + fieldSeparator + QString::number(folder.Id) + fieldSeparator
        + QString::number(ids.size());
    for (int32_t id : ids)
        text += fieldSeparator + QString::number(id);
    return text;
}

// The record's open copy leaves the pool; its lock goes with it. True when it was open.
bool dropOpenCopy(int32_t recordId)
{
    const int32_t slot = findOpenRecordSlot(recordId);
    if (slot < 0)
        return false;
    if (neRecBeingChanged(recordId)) {
        endRecordChange(recordId);
        neUnlockRecord(recordId);
    }
    gOpenRecs[size_t(slot)] = OpenRecSlot{};
    return true;
}

} // namespace

bool pvDeleteRecords(RecordData& current, QWidget*, FolderInfo& folder, int32_t count,
    const std::vector<int32_t>& ids, bool skipAccessCheck, bool mirrorOnly, bool)
{
    HideProgressOnExit hideProgress;
    const std::vector<int32_t> list(ids.begin(), ids.begin() + std::clamp<int32_t>(count, 0, int32_t(ids.size())));
    if (list.empty())
        return false;
    const int32_t currentRow = current.Id > 0 ? rowShowingRecord(current.Id) : -1;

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

    const bool currentGoes = std::find(list.begin(), list.end(), current.Id) != list.end();
    const bool bulk = int32_t(list.size()) >= bulkDeleteRecords;
    int32_t done = 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const int32_t id = *it;
        // The files of an unsaved edit go with the record as well as the stored ones.
        RecordData openCopy;
        const bool wasOpen = !mirrorOnly && findOpenRecordSlot(id) >= 0 && neLoadQeRec(id, openCopy, false, true);
        dropOpenCopy(id);
        if (mirrorOnly) {
            txIntMapSet(gCacheSlotMap, id, -1);
            txIntMapSet(gElementKindMap, id, -1);
            txIntMapSet(gRecVisibleMap, id, 0);
        } else {
            RecordData stored;
            neLoadQeRec(id, stored, false, true);
            if (wasOpen)
                deleteRecordFiles(openCopy);
            deleteRecordFiles(stored);
            f2DeleteEl(id);
        }
        if (!bulk)
            tsRemoveRecordRow(id);
        ++done;
        suShowProgress(double(done) * 95 / double(list.size()), txGetText(2700, 1));
    }
    std::vector<int16_t> flags;
    bool currentListed = false;
    qeMarkFolderRecords(folder, list.data(), int32_t(list.size()), flags, currentListed);
    qeRemoveFolderRecords(folder, flags);
    if (!mirrorOnly)
        neSaveRoot(folder.Id, folder, true);
    qeRootChanged(folder);
    if (folder.Id == gCurFolder.Id)
        gCurFolder = folder;

    if (currentGoes) {
        current = RecordData{};
        if (folder.RecordCount > 0 && !bulk && currentRow >= 0)
            qeSelectNearestRecord(currentRow);
        else
            frSetRoot(gCurFolder.Id, 0, true);
    }
    if (gNetMode == 1)
        netSendToOthers(0, QStringLiteral("DONE"), deleteMessage(folder, list));
    return true;
}

} // namespace korva
