#include "store/RecordMoves.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/AccessRefused.h"
#include "store/BatchCommit.h"
#include "store/CloneRecords.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderLimits.h"
#include "store/FolderRecordEdits.h"
#include "store/FolderSelection.h"
#include "store/FolderTreeList.h"
#include "store/NetMode.h"
#include "store/OpenRecordPool.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/ShareLink.h"
#include "store/UserRights.h"

#include <QStringList>

#include <vector>

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);
// Up to this many moved records leave the shown grid row by row; more refill it.
constexpr int32_t rowByRowLimit = 100;

// The ids as message fields, each preceded by the separator.
QString idFields(const int32_t* ids, int32_t count)
{
    QString text;
    for (int32_t i = 0; i < count; ++i)
        text += fieldSeparator + QString::number(ids[i]);
    return text;
}

// The shown folder lost the records: drop their rows, or show the folder anew when it is
// empty. Answers the row where the first moved record stood while the current record lost
// its row, -1 otherwise.
int32_t dropShownRows(const int32_t* ids, int32_t count)
{
    if (gDatabase.curFolder.RecordCount == 0) {
        recordViewLink().showFolder(gDatabase.curFolder.Id, 0, false);
        return -1;
    }
    int32_t position = recordViewLink().rowShowingRecord(ids[0]);
    if (count <= rowByRowLimit) {
        for (int32_t i = 0; i < count; ++i) {
            recordViewLink().removeRecordRow(ids[i]);
            suShowProgress(40.0 + 20.0 * i / count, txGetText(2700, 2));
        }
        recordViewLink().fillVisibleRows(true);
    } else {
        recordViewLink().setRecordRows(gDatabase.curFolder.RecordIds, gDatabase.curFolder.RecordCount, true);
        recordViewLink().fillVisibleRows(false);
    }
    if (gDatabase.curRecord.Id > 0 && recordViewLink().rowShowingRecord(gDatabase.curRecord.Id) >= 0) {
        recordViewLink().selectRecordRow(gDatabase.curRecord.Id);
        position = -1;
    }
    return position;
}

// The shown folder received the records.
void addShownRows(const int32_t* ids, int32_t count)
{
    if (gDatabase.curRecord.Id == -1) {
        recordViewLink().showFolder(gDatabase.curFolder.Id, 0, false);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = ids[i];
        lstAddRec(id);
    }
    recordViewLink().fillVisibleRows(false);
}

// Every record may go into the folder: of its record type when it asks for one, and
// changeable by the user.
bool recordsMayMove(const int32_t* ids, int32_t count, const FolderInfo& target, int32_t userIndex)
{
    const int32_t recordType = ParGetNum(target.Params, QStringLiteral("root_rectype"));
    RecordData record;
    for (int32_t i = 0; recordType > 0 && i < count; ++i) {
        (void)neLoadQeRec(ids[i], record, false, false); // an unreadable record has form 0 and is refused below
        if (pooledRecord(record).FormId != recordType) {
            suMsgBox(glFillPlaceholder(txGetText(3065, 2), recordViewLink().recordTitleById(ids[i])),
                MsgBoxExclamation);
            return false;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        if (qeRecordAccessById(ids[i], userIndex == gCurUser, userIndex) < accessChange) {
            gDatabase.accessRefused = -1;
            return false;
        }
    }
    return true;
}

// One run of records that all lie in the source folder.
bool moveRun(const int32_t* ids, int32_t count, int32_t targetId, int32_t userIndex, int32_t sourceId)
{
    if (targetId == sourceId)
        return false;
    FolderInfo target;
    FolderInfo source;
    neLoadRoot(targetId, target, false);
    neLoadRoot(sourceId, source, false);
    // The folder the records leave is asked first: a refusal names the user's own folder, not
    // the Recycle Bin a deletion moves them to.
    if (qeRootAccess(source, userIndex, accessChange) < accessChange
        || qeRootAccess(target, userIndex, accessChange) < accessChange) {
        gDatabase.accessRefused = -1;
        return false;
    }
    if (!neRecycleMoveAllowed(targetId, userIndex) || !qeCanAddRecords(target, count, true, false)
        || !recordsMayMove(ids, count, target, userIndex))
        return false;
    std::vector<int16_t> flags;
    bool currentRecordMoves = false;
    if (!qeMarkFolderRecords(source, ids, count, flags, currentRecordMoves))
        return false;

    if (gNetMode == 2) {
        const bool done = shareLink().sendDbAction(QStringLiteral("move_recs") + fieldSeparator
            + QString::number(count) + fieldSeparator + QString::number(sourceId) + fieldSeparator
            + QString::number(targetId) + idFields(ids, count));
        suShowProgress(200);
        return done;
    }

    {
        // The records and both folders reach the file together or not at all; the pool's copies
        // of the records go back with a refused batch.
        const PooledCopies pooled(std::vector<int32_t>(ids, ids + count));
        engine::Batch batch;
        RecordData record;
        bool stored = true;
        for (int32_t i = 0; i < count && stored; ++i) {
            (void)neLoadQeRec(ids[i], record, false, false); // recordsMayMove refused any it cannot read
            int16_t position = -2;
            qePutData(pooledRecord(record), fieldPreviousFolder, QString::number(sourceId), position);
            qeSetRecFolderId(record, targetId);
            stored = neSaveQeRec(record, -1);
            suShowProgress(20.0 + 40.0 * i / count, txGetText(2700, 2));
        }
        qeAppendFolderRecords(target, ids, count);
        stored = stored && neSaveRoot(targetId, target, true);
        qeRemoveFolderRecords(source, flags);
        std::vector<int32_t> written(ids, ids + count);
        written.push_back(targetId);
        written.push_back(sourceId);
        if (!finishStoreBatch(batch, stored && neSaveRoot(sourceId, source, true), written)) {
            pooled.restore();
            suShowProgress(200);
            return false;
        }
    }

    if (gNetMode == 1)
        shareLink().sendToOthers(0, QStringLiteral("DONE"), QStringLiteral("move_recs") + fieldSeparator
                + QString::number(sourceId) + fieldSeparator + QString::number(targetId) + idFields(ids, count));

    int32_t position = -1;
    if (sourceId == gDatabase.curFolder.Id)
        position = dropShownRows(ids, count);
    if (targetId == gDatabase.curFolder.Id)
        addShownRows(ids, count);
    suShowProgress(200);
    if (sourceId == gDatabase.curFolder.Id && gDatabase.curFolder.RecordCount > 0 && position >= 0)
        qeSelectNearestRecord(position);
    qeRootChanged(target);
    qeRootChanged(source);
    return true;
}

} // namespace

bool qeMoveRecords(const int32_t* ids, int32_t count, int32_t targetId, int32_t userIndex, int32_t sourceId)
{
    if (count <= 0 || !qeSaveOpenRecords(count, std::vector<int32_t>(ids, ids + count)))
        return false;
    if (sourceId != -1)
        return moveRun(ids, count, targetId, userIndex, sourceId);
    // Runs of consecutive records that lie in one folder.
    RecordData record;
    int32_t runStart = 0;
    (void)neLoadQeRec(ids[0], record, false, false); // a record that cannot be read comes back empty and is taken as such
    int32_t runFolder = qeRecFolderId(record);
    for (int32_t i = 1; i <= count; ++i) {
        int32_t folder = -1;
        if (i < count) {
            (void)neLoadQeRec(ids[i], record, false, false); // a record that cannot be read comes back empty and is taken as such
            folder = qeRecFolderId(record);
            if (folder == runFolder)
                continue;
        }
        if (!moveRun(ids + runStart, i - runStart, targetId, userIndex, runFolder))
            return false;
        runStart = i;
        runFolder = folder;
    }
    return true;
}

} // namespace korva
