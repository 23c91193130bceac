#include "store/CloneRecords.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "common/WinServices.h"
#include "platform/engine/Engine.h"
#include "store/AccessRefused.h"
#include "store/Attachments.h"
#include "store/BatchCommit.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderLimits.h"
#include "store/FolderTreeList.h"
#include "store/IdList.h"
#include "store/NetMode.h"
#include "store/NewRecord.h"
#include "store/OpenRecordPool.h"
#include "store/RecordAccess.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/ShareLink.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);
// Relation link lists (-(200000 + 100000 x link + form)) and the editing marker -300000 stay
// behind.
constexpr int32_t firstUnclonedField = -1299998;
constexpr int32_t lastUnclonedField = -200000;
// From this many clones on, the shown folder is shown again instead of adding a row per clone.
constexpr int32_t cloneRowLimit = 10000;

QString attachmentKey(int32_t n, const char* part)
{
    return QStringLiteral("file") + QString::number(n) + QLatin1String(part);
}

// A copy of a stored file element; 0 when the engine could not make one.
int32_t copyStoredFile(int32_t elementId)
{
    int32_t copy = 0;
    if (elementId > 0)
        engine::ffCloneEl(elementId, copy);
    if (copy <= 0)
        txLogEvent(QStringLiteral("Cloning: the stored file ") + QString::number(elementId)
                       + QStringLiteral(" could not be copied; the clone goes without it."),
            QStringLiteral("error"));
    return copy;
}

// Takes attachment n out of the list without touching its stored file.
void dropAttachment(QString& list, int32_t n)
{
    const int32_t count = attachmentCount(list);
    for (int32_t i = n; i <= count - 2; ++i) {
        for (const char* part : {"id", "addedfrom", "size", "modified"})
            ParSet(list, attachmentKey(i, part), ParGet(list, attachmentKey(i + 1, part)));
    }
    ParSet(list, QStringLiteral("filen"), QString::number(count - 1));
}

// The clone's attachment list: every attachment names a copy of its stored file. One whose
// file could not be copied is left out, so that the clone never shares a file with its source.
QString cloneAttachments(QString list)
{
    for (int32_t n = attachmentCount(list) - 1; n >= 0; --n) {
        const int32_t copy = copyStoredFile(ParGetNum(list, attachmentKey(n, "id")));
        if (copy > 0)
            ParSet(list, attachmentKey(n, "id"), QString::number(copy));
        else
            dropAttachment(list, n);
    }
    return list;
}

// The clone's form of one value of the source; "" drops it.
QString cloneValue(int32_t fieldId, const QString& value)
{
    if (fieldId == fieldAttachments)
        return cloneAttachments(value);
    if (!neIsFileValue(value))
        return value;
    const int32_t copy = copyStoredFile(ParGetNum(value, QStringLiteral("file_id")));
    if (copy <= 0)
        return QString();
    QString copied = value;
    ParSet(copied, QStringLiteral("file_id"), QString::number(copy));
    return copied;
}

bool cloneOne(int32_t sourceId, FolderInfo& target, int32_t& cloneId)
{
    RecordData source;
    (void)neLoadQeRec(sourceId, source, false, true); // firstUnreadableSource refused any it cannot read
    RecordData clone = qeCreateRecord(source.FormId);
    cloneId = clone.Id;
    if (clone.Id < 1)
        return false;
    clone.FolderId = target.Id;
    for (int16_t i = 0; i < source.Count; ++i) {
        const int32_t fieldId = source.FieldIds[size_t(i)];
        if (fieldId >= firstUnclonedField && fieldId <= lastUnclonedField)
            continue;
        int16_t position = -1;
        qePutData(clone, fieldId, cloneValue(fieldId, source.Values[size_t(i)]), position);
    }
    qeAssignCounters(clone, frFormIndex(clone.FormId));
    if (!neSaveQeRec(clone, -1)) {
        // The element made for it holds no record: it goes, and the folder never lists it.
        (void)engine::ffDeleteEl(clone.Id); // refused too, the element stays without a record and no folder lists it
        return false;
    }
    target.RecordIds[size_t(target.RecordCount)] = clone.Id;
    ++target.RecordCount;
    return true;
}

// The first source the acting user may not read; 0 when every one is readable.
int32_t firstUnreadableSource(int32_t count, const std::vector<int32_t>& ids, int32_t userIndex)
{
    for (int32_t i = 0; i < count; ++i) {
        if (qeRecordAccessById(ids[size_t(i)], false, userIndex) < accessRead)
            return ids[size_t(i)];
    }
    return 0;
}

void showClonesInFolder(const FolderInfo& target, const std::vector<int32_t>& clones)
{
    const int32_t count = int32_t(clones.size());
    if (count >= cloneRowLimit) {
        recordViewLink().showFolder(target.Id, 0, false);
        return;
    }
    recordViewLink().setGridRedraw(false);
    for (int32_t j = 0; j < count; ++j) {
        recordViewLink().addRecordRow(clones[size_t(j)]);
        suShowProgress(50 + double(j) / count * 45, txGetText(2700, 0));
    }
    recordViewLink().fillVisibleRows(false);
    recordViewLink().setGridRedraw(true);
}

} // namespace

bool qeSaveOpenRecords(int32_t count, const std::vector<int32_t>& ids)
{
    const int32_t listed = std::min<int32_t>(count, int32_t(ids.size()));
    for (int32_t slot = 0; slot < gDatabase.openRecCount && size_t(slot) < gDatabase.openRecs.size();
         ++slot) {
        RecordData& record = gDatabase.openRecs[size_t(slot)].Record;
        for (int32_t i = 0; i < listed; ++i) {
            if (record.Id == ids[size_t(i)] && !recordViewLink().checkRecordBeforeSave(record))
                return false;
        }
    }
    return true;
}

bool qeSaveOpenRecord(int32_t recordId) { return qeSaveOpenRecords(1, {recordId}); }

bool qeCloneRecords(int32_t count, const std::vector<int32_t>& ids, int32_t targetFolderId, int32_t userIndex,
    bool quiet)
{
    count = std::clamp<int32_t>(count, 0, int32_t(ids.size()));
    if (!qeSaveOpenRecords(count, ids))
        return false;
    FolderInfo target;
    neLoadRoot(targetFolderId, target, false);
    if (qeRootAccess(target, userIndex, accessChange) < accessChange) {
        gDatabase.accessRefused = -1;
        return false;
    }
    if (gNetMode == 2) {
        QString request = QStringLiteral("clone_recs") + fieldSeparator + QString::number(count) + fieldSeparator
                          + QString::number(targetFolderId) + fieldSeparator + winBoolToText(quiet);
        for (int32_t i = 0; i < count; ++i)
            request += fieldSeparator + QString::number(ids[size_t(i)]);
        shareLink().sendDbAction(request);
        return false;
    }
    // The sources are read with the acting user's rights, also when a server clones for a
    // client: nobody copies a record they may not read.
    if (const int32_t unreadable = firstUnreadableSource(count, ids, userIndex)) {
        gDatabase.accessRefused = -1;
        if (!quiet && (userIndex == gCurUser || userIndex < 0))
            suMsgBox(glFillPlaceholder(txGetText(2700, 3), unreadable), MsgBoxExclamation);
        return false;
    }
    if (!qeCanAddRecords(target, count, false, false)) {
        suShowProgress(200);
        return false;
    }

    std::vector<int32_t> clones;
    clones.reserve(size_t(count));
    bool complete = true;
    QString stopReason;
    {
        engine::Batch batch;
        suResizeFolderRecordList(target, target.RecordCount + count);
        std::vector<int32_t> written{target.Id};
        for (int32_t i = 0; i < count; ++i) {
            int32_t cloneId = 0;
            const bool cloned = cloneOne(ids[size_t(i)], target, cloneId);
            written.push_back(cloneId);
            if (!cloned) {
                complete = false;
                stopReason = engine::lastError();
                break;
            }
            clones.push_back(cloneId);
            suShowProgress(double(i) / count * 50, txGetText(2700, 0));
        }
        // The clones made are listed in the stored folder even when the engine stopped the run;
        // a refused batch keeps none of them, in the file or the caches.
        if (!finishStoreBatch(batch, neSaveRoot(target.Id, target, true), written)) {
            suShowProgress(200);
            return false;
        }
    }
    if (!complete) {
        txLogEvent(QStringLiteral("Cloning stopped: a clone could not be stored. ") + stopReason,
            QStringLiteral("error"));
        suMsgBox(glFillPlaceholder(txGetText(2903, 3), stopReason), MsgBoxExclamation);
        qeRootChanged(target);
        suShowProgress(200);
        return false;
    }

    if (gDatabase.curFolder.Id == target.Id)
        showClonesInFolder(target, clones);
    qeRootChanged(target);
    if (gNetMode == 1 && !clones.empty()) {
        QString joined;
        pvJoinIdList(clones, joined, int32_t(clones.size()), QStringLiteral(" "));
        shareLink().sendToOthers(0, QStringLiteral("DONE"),
            QStringLiteral("clone_recs") + fieldSeparator + QString::number(target.Id) + fieldSeparator
                + QString::number(count) + fieldSeparator + joined);
    }
    if (!clones.empty())
        gDatabase.lastCloneId = clones.back();
    if (!quiet && !clones.empty()) {
        recordViewLink().showRecord(clones.back(), false, false, false);
        recordViewLink().setGridRedraw(false);
        recordViewLink().selectRowRange(
            recordViewLink().findRecordRow(clones.front()), recordViewLink().findRecordRow(clones.back()));
        recordViewLink().setGridRedraw(true);
        recordViewLink().fillVisibleRows(true);
    }
    suShowProgress(200);
    return true;
}

} // namespace korva
