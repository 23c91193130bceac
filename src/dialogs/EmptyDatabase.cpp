#include "dialogs/EmptyDatabase.h"

#include "actions/RecordDelete.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "dialogs/WorkMode.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ElementKinds.h"
#include "store/FolderAccess.h"
#include "store/FolderDelete.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

namespace korva {

namespace {

constexpr int32_t fieldDebugParams = -117; // the record's debug parameter string
constexpr int16_t idElementDoing = 5;      // "doing" of an ID field (a value field with a button)
const QString keepKey = QStringLiteral("debug_save_in_empty");

// While the deletions run, their own progress calls leave the emptying's display alone.
class HoldProgress {
public:
    HoldProgress() { gProgram.progressHold = true; }
    ~HoldProgress() { gProgram.progressHold = m_before; }
    HoldProgress(const HoldProgress&) = delete;
    HoldProgress& operator=(const HoldProgress&) = delete;

private:
    bool m_before = gProgram.progressHold;
};

bool keepsItself(const FolderInfo& folder)
{
    return folder.Id == mainFolderId || folder.Id == gDatabase.head.RecycleBinId
        || ParGetNum(folder.Params, keepKey) == 1;
}

struct Emptying {
    std::array<int32_t, formLimit> remaining{}; // records left per form index
    std::vector<int32_t> folderCandidates;      // folders to delete, ascending
    int32_t refused = 0;        // records the user may not delete
    int32_t refusedFolders = 0; // folders the user may not delete

    void countRemaining(int32_t formId)
    {
        const int16_t formIndex = frFormIndex(formId);
        if (formIndex >= 0 && formIndex < formLimit)
            ++remaining[size_t(formIndex)];
    }

    // Deletes the folder's records but the kept ones, last to first.
    void emptyFolder(int32_t folderId)
    {
        FolderInfo folder;
        neLoadRoot(folderId, folder, true);
        if (folder.Unreadable != folderReadable)
            return;
        std::vector<int32_t> doomed;
        for (int32_t i = std::min<int32_t>(folder.RecordCount, int32_t(folder.RecordIds.size())) - 1; i >= 0; --i) {
            const int32_t recordId = folder.RecordIds[size_t(i)];
            RecordData record;
            (void)neLoadQeRec(recordId, record, true, false); // an unreadable record has no keep mark and goes
            if (ParGetNum(qeGetData(record, fieldDebugParams), keepKey) == 1) {
                countRemaining(record.FormId);
            } else if (!neRecordVisible(recordId) || qeRecordAccessById(recordId, false, -1) < accessFull) {
                ++refused;
                countRemaining(record.FormId);
            } else {
                doomed.push_back(recordId);
            }
        }
        // One deletion for the whole folder: the folder is stored once, not once per record.
        if (!doomed.empty()) {
            HoldProgress hold;
            if (!pvDeleteRecords(gDatabase.curRecord, MainForm::loaded(), folder, int32_t(doomed.size()),
                    doomed, false, false, false))
                refused += int32_t(doomed.size());
        }
        (void)neSaveRoot(folderId, folder, true); // in the batch: a refusal fails its commit, reported below
        if (!keepsItself(folder))
            folderCandidates.push_back(folderId);
    }

    // True when the folder or a folder below it still holds a record, or is a folder that stays
    // (kept, or one the user may not delete). The folders still to ask about are kept on a list
    // of their own, so a tree of any depth is walked; a folder met a second time (a damaged file
    // whose sub-folder lists loop or share a folder) stays.
    bool holdsSomething(int32_t folderId) const
    {
        std::vector<int32_t> pending{folderId};
        std::unordered_set<int32_t> asked;
        while (!pending.empty()) {
            const int32_t id = pending.back();
            pending.pop_back();
            if (!std::binary_search(folderCandidates.begin(), folderCandidates.end(), id)
                || !asked.insert(id).second)
                return true;
            FolderInfo folder;
            neLoadRoot(id, folder, false);
            if (folder.RecordCount > 0 || qeRootAccess(folder, -1, accessNone) < accessFull)
                return true;
            const int32_t subFolders = std::clamp(folder.SubFolderCount, 0, maxSubFolders);
            pending.insert(pending.end(), folder.SubFolderIds.begin(), folder.SubFolderIds.begin() + subFolders);
        }
        return false;
    }

    void deleteEmptiedFolders()
    {
        HoldProgress hold;
        for (int32_t folderId : folderCandidates) {
            // A folder deleted with its parent is no folder any more.
            if (!neIsFolder(folderId))
                continue;
            if (holdsSomething(folderId)) {
                if (qeFolderAccess(folderId, -1, accessNone) < accessFull)
                    ++refusedFolders;
                continue;
            }
            int32_t id = folderId;
            (void)qeDeleteFolder(id); // a folder that cannot be deleted says why, and stays
        }
    }

    // ID fields of forms with no record left start counting again.
    void restartIdCounters() const
    {
        bool changed = false;
        for (int32_t f = 0; f < std::min<int32_t>(gDatabase.head.FormCount, formLimit); ++f) {
            if (remaining[size_t(f)] > 0)
                continue;
            FormDef& form = formAt(f);
            const int32_t elements = std::min<int32_t>(form.ElementCount, int32_t(form.Elements.size()));
            for (int32_t i = 0; i < elements; ++i) {
                ElementDef& element = form.Elements[size_t(i)];
                if (element.Kind == ElValueButton && ParGetNum(element.Params, QStringLiteral("doing")) == idElementDoing) {
                    ParSet(element.Params, QStringLiteral("rec_uid"), QStringLiteral("0"));
                    changed = true;
                }
            }
        }
        if (changed)
            (void)neSaveAllFR(); // refused, the log says so; the next save of the forms writes the counters
    }
};

} // namespace

void emptyDatabase()
{
    txWriteLogLine(QStringLiteral("Emptying the database..."));
    neClearCaches();
    int32_t elementCount = 0;
    engine::ffProGetElN(elementCount);

    Emptying emptying;
    {
        engine::Batch batch;
        for (int32_t id = 1; id < elementCount; ++id) {
            const int32_t kind = neElementKind(id);
            if (kind == folderTag || kind == folderTagWithoutParams)
                emptying.emptyFolder(id);
            suShowProgress(100.0 * id / (elementCount + 1), txGetText(2710, 2));
        }
        emptying.deleteEmptiedFolders();
        if (batch.commit()) {
            emptying.restartIdCounters();
        } else {
            // Nothing was deleted: the caches must not remember what the file does not hold.
            neClearCaches();
            txLogEvent(QStringLiteral("The database could not be emptied: ") + engine::lastError(), QStringLiteral("error"), true);
        }
    }
    if (emptying.refused > 0 || emptying.refusedFolders > 0)
        txWriteLogLine(QStringLiteral("Emptying the database: %1 records and %2 folders the user may not delete were kept.")
                           .arg(emptying.refused)
                           .arg(emptying.refusedFolders),
            QStringLiteral("warning"));

    suShowProgress(200);
    suPrepareWorkMode();
    QApplication::beep();
}

} // namespace korva
