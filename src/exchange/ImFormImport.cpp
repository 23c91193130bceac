// The import run: every row of the outside table becomes a new record of the chosen record type
// in the target folder, or in new sub-folders of it when the folder cannot take them.
#include "exchange/ImForm.h"

#include "actions/ExtDbConnection.h"
#include "actions/RecordDelete.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/Progress.h"
#include "common/SafeVal.h"
#include "exchange/ImportedRecords.h"
#include "folderview/FolderShow.h"
#include "platform/engine/Engine.h"
#include "store/BatchCommit.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderLimits.h"
#include "store/HeadLists.h"
#include "store/NewFolder.h"
#include "store/OpenRecordPool.h"
#include "store/RecordElement.h"

#include <algorithm>
#include <span>

namespace korva {

namespace {

// A folder holds at most this many records; an import goes on in a new sub-folder then.
constexpr int32_t recordsPerFolder = 2000000;
constexpr int32_t importProgressEvery = 50;
// The outside rows held at a time: a large table is read and imported in batches of these.
constexpr size_t importBatchRows = 1000;
// Reported for a record the store could not write (the engine's text says why).
constexpr int32_t recordWriteError = 3;
// The records written in one statement: a statement costs the engine far more than a row.
// None of them is listed or counted before the write that holds it has reached the file.
constexpr size_t recordsPerWrite = 16;

void appendRecord(FolderInfo& folder, int32_t recordId)
{
    if (folder.RecordIds.size() <= size_t(folder.RecordCount))
        suResizeFolderRecordList(folder, folder.RecordCount + 1);
    folder.RecordIds[size_t(folder.RecordCount)] = recordId;
    ++folder.RecordCount;
}

} // namespace

void ImForm::ImportRows()
{
    const QString targetTag = WhereButt->Tag();
    const int32_t targetId = int32_t(mathSafeVal(targetTag, true));
    FolderInfo folder;
    neLoadRoot(targetId, folder, false);

    m_failure = {};
    OutsideDbErrors errors;
    if (!ExtDatabase)
        return;
    extDbPublishRecordset(ExtDatabase, ExtTableDef.Name);
    const int64_t rowCount = ExtDatabase->rowCount(ExtTableDef.Name, errors);
    if (rowCount < 0) {
        remember(errors);
        reportFailure(1);
        return;
    }
    const int32_t count = int32_t(std::min<int64_t>(rowCount, INT32_MAX));
    if (count == 0)
        return;

    if (ClearCheck->Value() == 1) {
        pvDeleteRecords(gDatabase.curRecord, mainWindowLink().window(), folder, folder.RecordCount,
            folder.RecordIds, false, false, false);
        neLoadRoot(folder.Id, folder, true);
    }

    // A user who declines to go on with little disk space left means to stop, not to have the
    // rows put elsewhere.
    if (!frCheckDiskSpace(true))
        return;
    bool newFolder = !qeCanAddRecords(folder, count, true, true);
    int32_t folderSerial = 1;
    suResizeFolderRecordList(folder, folder.RecordCount + count);

    const int32_t importedBefore = ImportedN;
    const size_t columns = std::min(ExtTableDef.Fields.size(), size_t(columnMapSize));
    ImportedRecords made(
        MapFormIndex, std::vector<int32_t>(ColumnMap.begin(), ColumnMap.begin() + ptrdiff_t(columns)));
    // What the run writes: the folders, and the records by the ends of their run of ids (the
    // ids come one after another, a new sub-folder's among them), so that nothing the run holds
    // grows with its rows but the folder's own list.
    std::vector<int32_t> written{ folder.Id };
    ElementIdRun records;

    // The run's records and folders reach the file together: a failure to write a folder, a
    // row that cannot be read, or a kill half-way, leaves none of them, so no record is left
    // outside every folder and no file is half imported.
    engine::Batch batch;
    bool folderWritten = true;
    // The folder's lists go into the folder cache when it is saved, not a copy of them: the run
    // holds no folder from a save until it has loaded the next one.
    bool folderHeld = true;
    const auto saveFolder = [&] {
        folderWritten = neSaveRoot(folder.Id, std::move(folder), false) && folderWritten;
        folderHeld = false;
    };
    int32_t counter = 0;
    // The rows' records waiting for their write, made in the lists of those before them.
    std::vector<RecordData> waiting(recordsPerWrite);
    size_t waitingCount = 0;
    // Only records that reached the file are listed and counted. Nobody reads the imported
    // records back soon: they are not kept in the record cache.
    const auto writeWaiting = [&] {
        const std::span<RecordData> group(waiting.data(), waitingCount);
        waitingCount = 0;
        if (!neSaveNewRecords(group)) {
            m_failure = { recordWriteError, engine::lastError() };
            return;
        }
        for (const RecordData& record : group) {
            appendRecord(folder, record.Id);
            ++ImportedN;
        }
    };
    // False when no further sub-folder can be made or the user stops the run: it stops there,
    // keeping the rows taken so far.
    const auto importRow = [&](const OutsideRow& row) {
        if (m_stopRequested) {
            writeWaiting();
            return false;
        }
        if (newFolder) {
            writeWaiting(); // into the folder they were made for
            saveFolder();
            QString name = ExtTableDef.Name + QLatin1Char('-') + QString::number(folderSerial);
            const int32_t subFolderId = qeNewFolder(targetId, gCurUser, 0, name, false, QStringLiteral("<ico>root"));
            if (subFolderId < 1)
                return false;
            neLoadRoot(subFolderId, folder, true);
            folderHeld = true;
            written.push_back(subFolderId);
            suResizeFolderRecordList(folder, folder.RecordCount + count);
            newFolder = false;
            ++folderSerial;
        }
        ++counter;
        if (counter % importProgressEvery == 0)
            suShowProgress(std::min(99.0, 100.0 * counter / count), txGetText(830, 0));
        if (counter % recordsPerFolder == 0)
            newFolder = true;

        RecordData& record = waiting[waitingCount];
        made.make(row, folder.Id, record);
        if (record.Id <= 0) {
            m_failure = { recordWriteError, engine::lastError() };
            return true;
        }
        if (records.last < records.first)
            records.first = record.Id;
        records.last = record.Id;
        if (++waitingCount == recordsPerWrite)
            writeWaiting();
        return true;
    };
    const auto importBatch = [&](std::vector<OutsideRow>& rows) {
        return std::all_of(rows.cbegin(), rows.cend(), importRow);
    };
    const bool read = ExtDatabase->readRowBatches(ExtTableDef.Name, importBatchRows, importBatch, errors);
    if (!read && !errors.empty()) {
        undoStoreBatch(batch, written, records);
        ImportedN = importedBefore;
        remember(errors);
    } else {
        if (folderHeld) {
            writeWaiting();
            saveFolder();
        }
        if (!finishStoreBatch(batch, folderWritten, written, records)) {
            // Told: none of the run was kept, which says all that a row's error would.
            ImportedN = importedBefore;
            m_failure = {};
            m_failureTold = true;
        }
    }
    frSetRoot(gDatabase.curFolder.Id, 0, false);
    suShowProgress(200, QString());

    if (m_failure.Number != 5)
        reportFailure(1);
}

} // namespace korva
