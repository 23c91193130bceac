#include "dbprops/DatabaseRepair.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormLookups.h"
#include "store/NewObjects.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <vector>

namespace korva {

namespace {

constexpr int32_t repairMainFolderId = 3;
constexpr int32_t attachmentField = -10;
constexpr int32_t repairSlotsPerPass = 4096;

bool isFolderTag(int32_t kind) { return kind == folderTag || kind == folderTagWithoutParams; }
bool isRecordTag(int32_t kind) { return kind >= 0x30000001 && kind <= recordTag; }

// Calls each(id, slot) for the element ids 1 .. elementNumber - 1, reading their slots in passes,
// until each answers false.
void forEachSlot(int32_t elementNumber, const std::function<bool(int32_t, const engine::ElementSlot&)>& each)
{
    std::vector<engine::ElementSlot> slots;
    for (int32_t first = 1; first < elementNumber; first += repairSlotsPerPass) {
        const int32_t last = std::min(first + repairSlotsPerPass - 1, elementNumber - 1);
        engine::ffProGetLayoutRange(first, last, slots);
        for (int32_t id = first; id <= last; ++id)
            if (!each(id, slots.empty() ? engine::ElementSlot{} : slots[size_t(id - first)]))
                return;
    }
}

int32_t elementNumber()
{
    int32_t n = 0;
    engine::ffProGetElN(n);
    return n;
}

bool reopenAfterRepair(QString path)
{
    f2OpenDb(path);
    neClearCaches();
    return gDatabase.engineOpenStatus == engine::OpenStatus::Opened
        || gDatabase.engineOpenStatus == engine::OpenStatus::NotClosed;
}

void tellNotRepaired(const QString& why)
{
    suMsgBox(glFillPlaceholder(txGetText(437, 2), why), MsgBoxOkOnly | MsgBoxExclamation);
}

// Copies the open file beside it, runs work on the copy, and when work answers true and the
// copy is whole puts the copy in the file's place, keeping the file as it was at its path
// followed by keepSuffix. The database is open under its path again afterwards either way.
bool repairOnCopy(const QString& keepSuffix, const std::function<bool()>& work)
{
    const QString path = gDatabase.head.FilePath;
    const QString copy = path + keepSuffix + QStringLiteral(".work");
    int32_t result = engine::CopyResult::Failed;
    engine::ffProMakeCopy(copy, {}, result);
    if (result != engine::CopyResult::Complete) {
        tellNotRepaired(engine::lastError());
        return false;
    }
    f2CloseDb();
    QString why;
    if (!reopenAfterRepair(copy)) {
        why = engine::lastError();
    } else {
        // A refused write may leave no engine error: the copy is thrown away all the same.
        if (!work()) {
            why = engine::lastError();
            if (why.isEmpty())
                why = txGetText(437, 7);
        }
        f2CloseDb();
        if (why.isEmpty())
            why = engine::ffProCheckFile(copy);
    }
    if (!reopenAfterRepair(path)) {
        // The file was closed cleanly a moment ago; should it not open again, the user hears it.
        tellNotRepaired(engine::lastError());
        QFile::remove(copy);
        return false;
    }
    if (why.isEmpty() && !engine::replaceWithCompactCopy(copy, path + keepSuffix))
        why = engine::lastError();
    neClearCaches();
    if (!why.isEmpty()) {
        QFile::remove(copy);
        tellNotRepaired(why);
        return false;
    }
    return true;
}

// The attachment value's file count mended when it is negative; true when it was.
bool mendAttachmentCount(RecordData& record)
{
    QString attachments = qeGetData(record, attachmentField);
    if (ParGetNum(attachments, QStringLiteral("filen")) >= 0)
        return false;
    ParSet(attachments, QStringLiteral("filen"), QStringLiteral("0"));
    int16_t position = -2;
    qePutData(record, attachmentField, attachments, position);
    return true;
}

} // namespace

IntegrityRepairs& IntegrityRepairs::operator+=(const IntegrityRepairs& more)
{
    folders += more.folders;
    droppedIds += more.droppedIds;
    attachmentCounts += more.attachmentCounts;
    folderIds += more.folderIds;
    failedSaves += more.failedSaves;
    return *this;
}

QString integrityReport(const IntegrityRepairs& repairs)
{
    if (repairs.nothingFound())
        return glFillPlaceholder(txGetText(437, 4), repairs.folders);
    QString text = txGetText(437, 5);
    glReplaceNoCase(text, QStringLiteral("[*2]"), QString::number(repairs.droppedIds), false);
    glReplaceNoCase(text, QStringLiteral("[*3]"), QString::number(repairs.attachmentCounts), false);
    glReplaceNoCase(text, QStringLiteral("[*4]"), QString::number(repairs.folderIds), false);
    text = glFillPlaceholder(text, repairs.folders);
    if (repairs.failedSaves > 0)
        text += QStringLiteral("\r\n") + glFillPlaceholder(txGetText(437, 6), repairs.failedSaves);
    return text;
}

IntegrityRepairs repairFolderRecords(FolderInfo& folder, int32_t elementNumber)
{
    IntegrityRepairs repairs;
    repairs.folders = 1;
    const int32_t listed = std::min<int32_t>(folder.RecordCount, int32_t(folder.RecordIds.size()));
    int32_t kept = 0;
    for (int32_t position = 0; position < listed; ++position) {
        const int32_t id = folder.RecordIds[size_t(position)];
        RecordData record;
        bool bad = id < 1 || id > elementNumber;
        if (!bad) {
            (void)neLoadQeRec(id, record, true, true); // gDatabase.recordLoadFailed, read next, tells a damaged record
            bad = gDatabase.recordLoadFailed != 0;
        }
        if (bad) {
            ++repairs.droppedIds;
            const int32_t remaining = listed - (position - kept) - 1;
            if (remaining > 0)
                suShowProgress(double(kept - 1) * 100 / (remaining + 1),
                    QStringLiteral("Rec ") + QString::number(kept - 1) + u'/' + QString::number(remaining));
            continue;
        }
        folder.RecordIds[size_t(kept++)] = id;
        if (record.NoAccess)
            continue;
        if (mendAttachmentCount(record)) {
            if (!neSaveQeRec(record, -1)) {
                ++repairs.failedSaves;
                continue;
            }
            ++repairs.attachmentCounts;
            suMsgBox(QStringLiteral("12Attachemnts <0 fixed for rec ") + QString::number(id));
        }
        if (record.FolderId != folder.Id) {
            record.FolderId = folder.Id;
            if (!neSaveQeRec(record, -1)) {
                ++repairs.failedSaves;
                continue;
            }
            ++repairs.folderIds;
            suMsgBox(QStringLiteral("12Incorrect Root ID for records with ID ") + QString::number(id)
                + QStringLiteral(". Fixed."));
        }
    }
    folder.RecordCount = kept;
    folder.RecordIds.resize(size_t(kept));
    return repairs;
}

std::optional<IntegrityRepairs> checkDatabaseIntegrity()
{
    IntegrityRepairs repairs;
    const bool done = repairOnCopy(QStringLiteral("-c"), [&repairs] {
        const int32_t n = elementNumber();
        txLogEvent(QStringLiteral("Restore Begin"), QStringLiteral("debug"));
        txLogEvent(QStringLiteral("El N=") + QString::number(n), QStringLiteral("debug"));
        bool stored = true;
        forEachSlot(n, [&](int32_t id, const engine::ElementSlot& slot) {
            if (slot.live && isFolderTag(slot.kind)) {
                txLogEvent(QStringLiteral("Root Found with ID=") + QString::number(id), QStringLiteral("debug"));
                FolderInfo folder;
                neLoadRoot(id, folder, true);
                // A folder the store cannot read is left as it is rather than written back empty.
                if (folder.Unreadable == folderReadable) {
                    repairs += repairFolderRecords(folder, n);
                    stored = neSaveRoot(id, folder, true) && stored;
                }
            }
            suShowProgress(double(id) * 100 / (n + 1), QStringLiteral("Scanning 1/2..."));
            return true;
        });
        return stored;
    });
    suShowProgress(200, QString());
    if (!done)
        return std::nullopt;
    return repairs;
}

RestoreOutcome restoreRecords(const RestoreDisplay* display)
{
    RestoreOutcome outcome;
    const ProgressEnd progressEnd;
    const bool done = repairOnCopy(QStringLiteral("-r"), [&outcome, display] {
        // One transaction: each record's save would otherwise wait for the disk by itself.
        engine::Batch batch;
        FolderInfo main;
        neLoadRoot(repairMainFolderId, main, true);
        if (main.Unreadable != folderReadable)
            main.Id = repairMainFolderId;
        // The records go into a folder of their own under a new id; the Recycle Bin keeps its
        // id and comes back empty, so that emptying it never reaches the restored records.
        FolderInfo restored;
        neInitFolder(restored, QString::number(gCurUser));
        neCreateElement(restored.Id, folderTag);
        if (restored.Id <= 0)
            return false;
        restored.Name = txGetText(437, 3);
        main.SubFolderIds = {restored.Id};
        main.SubFolderCount = 1;
        if (gDatabase.head.RecycleBinId > 0 && gDatabase.head.RecycleBinId != repairMainFolderId) {
            FolderInfo bin;
            neInitRecycleBin(bin, gDatabase.head.RecycleBinId, QString::number(gCurUser));
            if (!neSaveRoot(bin.Id, bin, true))
                return false;
            addSubFolder(main, bin.Id);
        }
        main.RecordCount = 0;
        main.RecordIds.clear();
        if (!neSaveRoot(restored.Id, restored, true) || !neSaveRoot(repairMainFolderId, main, true))
            return false;

        const int32_t n = elementNumber();
        txWriteLogLine(QStringLiteral("Restore Begin"));
        txWriteLogLine(QStringLiteral("El N=") + QString::number(n));
        // A record whose save is refused would be left in no folder: the restore stops there and
        // the database stays as it was.
        bool saved = true;
        int32_t shownPercent = -1;
        forEachSlot(n, [&](int32_t id, const engine::ElementSlot& slot) {
            const double percent = double(id) * 100 / (n + 1);
            suShowProgress(percent, glFillPlaceholder(txGetText(437, 10), restored.RecordCount));
            if (display && int32_t(percent) != shownPercent) {
                shownPercent = int32_t(percent);
                display->showProgress(shownPercent, restored.RecordCount);
            }
            if (!slot.live || !isRecordTag(slot.kind))
                return true;
            if (display && display->stopAsked()) {
                outcome.stopped = true;
                return false;
            }
            txWriteLogLine(QStringLiteral("Restoring Record with ID=") + QString::number(id));
            RecordData record;
            (void)neLoadQeRec(id, record, true, true); // gDatabase.recordLoadFailed, read next, tells a damaged record
            txWriteLogLine(QStringLiteral("Load Complete. Old Root ID=") + QString::number(record.FolderId));
            if (gDatabase.recordLoadFailed || !neFormExists(record.FormId)) {
                txWriteLogLine(QStringLiteral("Unknown Form: ") + QString::number(record.FormId));
                return true;
            }
            record.FolderId = restored.Id;
            // Not cached: the caches are emptied once the copy takes the file's place.
            saved = neSaveQeRec(record, -1, false);
            if (!saved)
                return false;
            txWriteLogLine(QStringLiteral("Save Complete. Record I: ") + QString::number(restored.RecordCount));
            restored.RecordIds.push_back(id);
            ++restored.RecordCount;
            return true;
        });
        if (!saved)
            return false;
        txWriteLogLine(QStringLiteral("Complete. Saving NewRoot..."));
        outcome.restored = restored.RecordCount;
        return neSaveRoot(restored.Id, restored, true) && batch.commit();
    });
    if (done)
        outcome.keptCopy = gDatabase.head.FilePath + QStringLiteral("-r");
    else
        outcome = {};
    return outcome;
}

} // namespace korva
