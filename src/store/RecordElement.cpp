#include "store/RecordElement.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/EngineStream.h"
#include "store/FolderAccess.h"
#include "store/FolderInfo.h"
#include "store/IdMaps.h"
#include "store/ImportSource.h"
#include "store/NetMode.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"
#include "store/RecordData.h"
#include "store/RecordFiles.h"
#include "store/RecordLocks.h"
#include "store/RecordPacking.h"
#include "store/RecordReadPlan.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/ShareLink.h"
#include "store/StoredRecordForm.h"
#include "store/UsersGroups.h"

#include <QScopedValueRollback>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>

namespace korva {

namespace {

constexpr QChar fieldSeparator = QChar(8);

const UserDef* loggedInUser()
{
    return gCurUser >= 0 && size_t(gCurUser) < gDatabase.users.size() ? &gDatabase.users[size_t(gCurUser)]
                                                                      : nullptr;
}

// The group and user the engine judges a record read for: 0 and 0 stand for full rights (a
// group of level 3); nobody logged in reads as no user of no group.
void readIdentity(int32_t& groupId, int32_t& userId)
{
    groupId = -1;
    userId = -1;
    const UserDef* user = loggedInUser();
    if (!user)
        return;
    const int16_t group = user->GroupIndex;
    const bool fullRights
        = group >= 0 && size_t(group) < gDatabase.groups.size() && gDatabase.groups[size_t(group)].Level == 3;
    groupId = fullRights ? 0 : user->GroupId;
    userId = fullRights ? 0 : user->Id;
}

// Reads the values after the head; with stored, also gives the record's stored form: the head
// and the bytes read. The field ids, end offsets and texts are taken in place from the element
// being read.
bool readRecord(RecordData& record, const char* head, QByteArray* stored)
{
    const int16_t count = record.Count;
    if (count == 0) {
        if (stored)
            *stored = QByteArray(head, storedHeadBytes);
        return true;
    }
    const char* ids = engine::xffInView(count * 4);
    const char* ends = engine::xffInView(count * 4);
    if (!ids || !ends)
        return false;
    const auto endOf = [ends](int16_t i) { return qFromLittleEndian<int32_t>(ends + qsizetype(i) * 4); };
    // Values up to the first end offset that goes back (or past the longest text) are read.
    int16_t good = 0;
    int32_t total = 0;
    while (good < count && endOf(good) >= total && endOf(good) <= f2MaxStringBytes)
        total = endOf(good++);
    const char* texts = engine::xffInView(total);
    if (!texts)
        return false;
    putStoredValues(record, good, ids, ends, texts);
    record.Count = good;
    if (stored && good == count) {
        // The ids, ends and texts lie back to back where they were read.
        const qsizetype valueBytes = qsizetype(count) * 8 + total;
        *stored = QByteArray(storedHeadBytes + valueBytes, Qt::Uninitialized);
        std::memcpy(stored->data(), head, size_t(storedHeadBytes));
        std::memcpy(stored->data() + storedHeadBytes, ids, size_t(valueBytes));
    }
    return good == count;
}

// The record stream's reading direction; with stored, also the stored form of what was read.
bool readRecordStream(RecordData& record, int32_t expectedId, QByteArray* stored)
{
    f2SetDirection(-1);
    // The head in one read: id, form, folder and count, zeros past the end of an element cut short.
    char head[storedHeadBytes];
    engine::xffInS(head, int32_t(sizeof head));
    record.Id = qFromLittleEndian<int32_t>(head);
    if (expectedId > 0 && record.Id != expectedId)
        return false;
    record.FormId = qFromLittleEndian<int32_t>(head + 4);
    record.FolderId = qFromLittleEndian<int32_t>(head + 8);
    record.Count = qFromLittleEndian<int16_t>(head + 12);
    if (record.Count > maxRecordValues || record.Count < 0) {
        sizeRecordValues(record, 0);
        return false;
    }
    sizeRecordValues(record, record.Count);
    return readRecord(record, head, stored);
}

// The stored files the record's element names now: from its cached copy, else read from the file.
// Gives the record's cache slot as it is then: the one that answered, or looked up again after
// the read (reading the engine may change the cache).
std::vector<int32_t> storedFileIds(int32_t recordId, int32_t& slot)
{
    slot = recordCacheSlot(recordId);
    if (std::optional<std::vector<int32_t>> cached = storedFormFileIds(cachedRecordBytes(slot)))
        return *std::move(cached);
    RecordData stored;
    const QScopedValueRollback keepLoadResult(gDatabase.recordLoadFailed);
    (void)neLoadQeRec(recordId, stored, true, true); // an unreadable record names no stored files
    slot = recordCacheSlot(recordId);
    return recordFileIds(stored);
}

// Ends this program's editing of the record: it leaves the list of records being changed, its
// lock is released and its editing user cleared.
void endEditing(RecordData& record)
{
    endRecordChange(record.Id);
    neUnlockRecord(record.Id);
    if (qeGetDataNum(record, fieldEditingUser) > 0) {
        int16_t position = -2;
        qePutData(record, fieldEditingUser, QString(), position);
    }
}

// Takes the editing back up after a save that was not stored.
void keepEditing(RecordData& record, int32_t lockHolder, const QString& editingUser)
{
    neAddIdsToList(gDatabase.changingRecs, QString::number(record.Id));
    if (lockHolder >= 0)
        (void)neLockRecord(lockHolder, record.Id); // the holder's lock is taken again; one held already stays with its holder
    if (!editingUser.isEmpty()) {
        int16_t position = -2;
        qePutData(record, fieldEditingUser, editingUser, position);
    }
}

// neReadRecordElement; with form, also the stored form of the record read (for the cache).
bool readRecordElement(int32_t recordId, RecordData& record, int32_t& readResult, QByteArray* form)
{
    int32_t groupId = 0;
    int32_t userId = 0;
    readIdentity(groupId, userId);
    engine::ffReadRecBegin(recordId, readResult, groupId, userId);
    bool read = false;
    if (readResult == engine::RecordRead::Readable) {
        int32_t tag = 0;
        engine::ffIn4(tag);
        read = readRecordStream(record, recordId, form);
    }
    // A short element reads zeros where values were: that is a damaged record too.
    read = engine::ffReadElEnd() == engine::StreamError::None && read;
    if (!read) {
        neEmptyRecord(record, recordId);
        if (readResult == engine::RecordRead::Refused)
            record.NoAccess = -1;
    }
    return read;
}

} // namespace

int32_t loggedInUserId()
{
    const UserDef* user = loggedInUser();
    return user ? user->Id : -1;
}

bool neSerializeRec(int16_t reading, RecordData& record, int32_t expectedId)
{
    if (reading)
        return readRecordStream(record, expectedId, nullptr);
    f2SetDirection(0);
    f2Io4(record.Id);
    f2Io4(record.FormId);
    f2Io4(record.FolderId);
    const auto lists = std::min(record.FieldIds.size(), record.Values.size());
    record.Count = int16_t(std::min<size_t>(size_t(std::max<int16_t>(record.Count, 0)), lists));
    f2Io2(record.Count);
    if (record.Count > maxRecordValues) {
        sizeRecordValues(record, 0);
        return false;
    }
    // The values as the stored form lays them out after its head.
    const QByteArray form = storedRecordForm(record);
    if (form.size() > storedHeadBytes)
        engine::xffOutS(form.constData() + storedHeadBytes, int32_t(form.size() - storedHeadBytes));
    return true;
}

void neEmptyRecord(RecordData& record, int32_t recordId)
{
    record.Id = recordId;
    record.FolderId = mainFolderId;
    record.FormId = 0;
    sizeRecordValues(record, 0);
    record.NoAccess = 0;
    record.Changed = 0;
    record.PoolSlot = -1;
    record.OwnSlot = -1;
}

bool neReadRecordElement(int32_t recordId, RecordData& record, int32_t& readResult)
{
    return readRecordElement(recordId, record, readResult, nullptr);
}

bool neLoadQeRec(int32_t recordId, RecordData& record, bool bypassCaches, bool fullCopy)
{
    gDatabase.recordLoadFailed = 0;
    const bool useCaches = !bypassCaches && !gImportSourceOpen;
    if (useCaches) {
        const int32_t slot = findOpenRecordSlot(recordId);
        if (slot >= 0) {
            const RecordData& pooled = gDatabase.openRecs[size_t(slot)].Record;
            if (fullCopy) {
                record = pooled;
                record.PoolSlot = -1;
                record.OwnSlot = -1;
            } else {
                record.PoolSlot = slot;
                record.Id = pooled.Id;
                record.FormId = pooled.FormId;
                record.FolderId = pooled.FolderId;
            }
            return true;
        }
    }
    record.NoAccess = 0;
    record.Changed = 0;
    record.OwnSlot = -1;
    record.PoolSlot = -1;
    if (loggingOn())
        txWriteLogLine(QStringLiteral("neLoadQeRec. ID=") + QString::number(recordId));
    if (useCaches && cachedRecord(recordCacheSlot(recordId), record))
        return true;

    if (useCaches)
        prepareRecordRead(recordId);
    QByteArray form;
    if (!readRecordElement(
            recordId, record, gDatabase.engineReadResult, gImportSourceOpen ? nullptr : &form)) {
        if (gDatabase.engineReadResult != engine::RecordRead::Refused)
            gDatabase.recordLoadFailed = -1;
        return false;
    }
    // Checked before caching: a cached copy is handed out without this check.
    if (qeFolderAccess(record.FolderId, -1, 0) < 1) {
        neEmptyRecord(record, recordId);
        record.NoAccess = -1;
        return false;
    }
    if (!gImportSourceOpen)
        cacheRecordBytes(recordId, std::move(form));
    return true;
}

namespace {

// A record's save stamps as they were before the save stamped it: put back when the save does
// not reach the file, so that the record says of its last change what the file says. A save
// for no user (-1) stamps nothing, and nothing is kept.
class SaveStamps {
public:
    SaveStamps(const RecordData& record, int32_t userId)
        : m_stamped(userId != -1)
        , m_at(m_stamped ? stamp(record, fieldChangedAt) : std::nullopt)
        , m_by(m_stamped ? stamp(record, fieldChangedBy) : std::nullopt)
    {
    }
    void restore(RecordData& record) const
    {
        if (!m_stamped)
            return;
        put(record, fieldChangedAt, m_at);
        put(record, fieldChangedBy, m_by);
    }

private:
    static std::optional<QString> stamp(const RecordData& record, int32_t fieldId)
    {
        const int16_t at = qeFindField(record, fieldId);
        return at >= 0 ? std::optional<QString>(record.Values[size_t(at)]) : std::nullopt;
    }
    static void put(RecordData& record, int32_t fieldId, const std::optional<QString>& value)
    {
        int16_t position = -2;
        if (value)
            qePutData(record, fieldId, *value, position);
        else
            (void)qeDeleteData(record, fieldId); // a stamp the record did not hold stays absent
    }

    bool m_stamped;
    std::optional<QString> m_at;
    std::optional<QString> m_by;
};

} // namespace

bool neSaveQeRec(RecordData& record, int32_t userId, bool keepCached)
{
    if (record.PoolSlot != -1) {
        RecordData& pooled = pooledRecord(record);
        // A handle on a slot no longer in use has no data of its own to store.
        return &pooled != &record && neSaveQeRec(pooled, -1, keepCached);
    }
    if (userId == -1)
        userId = loggedInUserId();
    // Read before the cache takes the new version. A record whose element is not written yet
    // holds no files. The cache slot found on the way is the one the new version goes to: it is
    // looked up again only after a read of the engine, which may change the cache.
    int32_t slot = record.Bare ? recordCacheSlot(record.Id) : -1;
    const std::vector<int32_t> stored = record.Bare ? std::vector<int32_t>{} : storedFileIds(record.Id, slot);
    QByteArray form;
    const SaveStamps unstamped(record, userId);
    if (!keepCached) {
        neUncacheRecord(record.Id);
        if (record.NoAccess)
            return true;
        neStampRecord(record, userId);
        form = storedRecordForm(record);
    } else if (!cacheRecordInSlot(slot, record, true, userId, &form)) {
        return true;
    }
    // The record and the deletion of the stored files it no longer names are one transaction:
    // the file keeps both or neither. A save that drops no file is one write, whole by itself.
    // With no file stored there is none to drop, and the new version need not be scanned.
    const std::optional<std::vector<int32_t>> kept
        = stored.empty() ? std::nullopt : storedFormFileIds(form);
    const std::vector<int32_t> dropped
        = kept ? unsharedFileIds(record.Id, droppedFileIds(stored, *kept)) : std::vector<int32_t>{};
    std::optional<engine::Batch> batch;
    if (!dropped.empty())
        batch.emplace();
    // The element is the record's tag, then its stored form as the cache holds it. A record
    // whose id was only reserved gets its element now.
    const QByteArrayView tag(reinterpret_cast<const char*>(&recordTag), 4);
    bool written = record.Bare ? engine::ffCreateElAt(record.Id, tag, form) : engine::ffUpdateElAt(record.Id, tag, form);
    if (written && batch)
        written = deleteFileElements(dropped) && batch->commit();
    if (written) {
        record.Bare = false;
        return true;
    }
    const QString error = engine::lastError();
    if (batch)
        batch->rollback();
    // Not stored: forget the cached copy so that the next save writes again.
    gDatabase.cacheSlotMap.forget(record.Id);
    unstamped.restore(record);
    txLogEvent(QStringLiteral("neSaveQeRec. ID=") + QString::number(record.Id) + QStringLiteral(": ") + error,
               QStringLiteral("error"));
    return false;
}

bool neSaveNewRecords(std::span<RecordData> records)
{
    if (records.empty())
        return true;
    const int32_t userId = loggedInUserId();
    std::vector<engine::NewElement> elements;
    elements.reserve(records.size());
    for (RecordData& record : records) {
        neUncacheRecord(record.Id);
        neStampRecord(record, userId);
        const QByteArray form = storedRecordForm(record);
        QByteArray bytes(4 + form.size(), Qt::Uninitialized);
        std::memcpy(bytes.data(), &recordTag, 4);
        std::memcpy(bytes.data() + 4, form.constData(), size_t(form.size()));
        elements.push_back({ record.Id, std::move(bytes) });
    }
    if (engine::ffCreateElsAt(elements)) {
        for (RecordData& record : records)
            record.Bare = false;
        return true;
    }
    txLogEvent(QStringLiteral("neSaveNewRecords. IDs=") + QString::number(records.front().Id) + QLatin1Char('-')
            + QString::number(records.back().Id) + QStringLiteral(": ") + engine::lastError(),
        QStringLiteral("error"));
    return false;
}

bool neCommitRecord(RecordData& record, bool noBroadcast, bool noRefresh)
{
    if (record.Id < 3 || record.NoAccess || record.PoolSlot != -1 || !neRecBeingChanged(record.Id))
        return true;
    const QString head = QString::number(record.Id) + fieldSeparator + QStringLiteral("False");
    if (!record.Changed) {
        endEditing(record);
        const QString change = QStringLiteral("rec_free") + fieldSeparator + head;
        if (gNetMode == 2)
            shareLink().sendDbChange(change, false);
        else if (gNetMode == 1)
            shareLink().sendToOthers(0, QStringLiteral("DBCH"), change);
        return true;
    }
    const QString editingUser = qeGetData(record, fieldEditingUser);
    const int32_t lockHolder = neRecordLockHolder(record.Id);
    endEditing(record);
    if (gNetMode == 2) {
        // The message is the only way the change reaches the server's database.
        if (!shareLink().sendDbChange(QStringLiteral("rec_changed") + fieldSeparator + head + fieldSeparator
                    + netPackRecordText(record),
                false)) {
            keepEditing(record, lockHolder, editingUser);
            suMsgBox(
                glFillPlaceholder(txGetText(2903, 3), shareLink().unsentChangeText()), MsgBoxExclamation);
            return false;
        }
        (void)neCacheRecord(record, true, loggedInUserId()); // a client stores nothing itself: the server writes the record
    } else {
        // Built before the stamps are set; peers hear of the change only once it is stored.
        const QString change = gNetMode == 1 ? QStringLiteral("rec_changed") + fieldSeparator + head
                                                   + fieldSeparator + netPackRecordText(record)
                                             : QString();
        if (!neSaveQeRec(record, -1)) {
            // The record stays changed, locked and being edited here, with every value as it was.
            keepEditing(record, lockHolder, editingUser);
            suMsgBox(glFillPlaceholder(txGetText(2903, 3), engine::lastError()), MsgBoxExclamation);
            return false;
        }
        if (gNetMode == 1 && !noBroadcast)
            shareLink().sendToOthers(0, QStringLiteral("DBCH"), change);
    }
    if (!noRefresh)
        recordViewLink().refreshRecordViews(record, false);
    record.Changed = 0;
    return true;
}

bool neCommitOrDropRecord(RecordData& record, bool noBroadcast, bool noRefresh)
{
    if (neCommitRecord(record, noBroadcast, noRefresh))
        return true;
    // Taken as unchanged, the commit only ends the editing and frees the record for the peers.
    record.Changed = 0;
    (void)neCommitRecord(record, noBroadcast, true); // storing nothing, it cannot be refused
    return false;
}

void neRefreshOpenCopies(RecordData& record)
{
    for (int32_t slot = 0; slot < gDatabase.openRecCount && size_t(slot) < gDatabase.openRecs.size();
         ++slot) {
        OpenRecSlot& entry = gDatabase.openRecs[size_t(slot)];
        if (!entry.InUse || entry.Record.Id != record.Id)
            continue;
        entry.Record = record;
        entry.Record.PoolSlot = -1;
        entry.Record.OwnSlot = slot;
        record.PoolSlot = slot;
    }
    recordViewLink().refreshRecordViews(record, true);
}

} // namespace korva
