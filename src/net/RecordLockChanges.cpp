#include "net/RecordLockChanges.h"

#include "actions/RecordTitle.h"
#include "base/Log.h"
#include "common/IntMap.h"
#include "net/DbChangeSend.h"
#include "net/NetSend.h"
#include "net/NetState.h"
#include "net/NetWindowsLink.h"
#include "net/ShareProtocol.h"
#include "net/StoredFileOwners.h"
#include "platform/engine/Network.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/IdList.h"
#include "store/IdMaps.h"
#include "store/RecordAccess.h"
#include "store/RecordCache.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordFiles.h"
#include "store/RecordLocks.h"
#include "store/RecordPacking.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace korva {

namespace {

constexpr QChar lockChangeSeparator = QChar(8);
// The answer to a begin: "DRES", the sequence number and blanks up to this many characters.
constexpr qsizetype editAnswerCommandLength = 12;

// Rights fields of a record: its own group levels flag and one level per group.
constexpr int32_t recordRightsFlagField = -201;
constexpr int32_t groupLevelFieldFirst = -100001;  // group 1
constexpr int32_t groupLevelFieldLast = -199999;

int32_t userIdAt(int32_t userIndex)
{
    const UserDef* user = userAtIndex(userIndex);
    return user ? user->Id : 0;
}

void showAccessIfShown(int32_t recordId)
{
    if (recordId == gDatabase.curRecord.Id && recordId > 0)
        recordViewLink().showRecordAccess(gDatabase.curRecord);
}

void logIgnoredEdit(int32_t clientId, int32_t recordId, const QString& why)
{
    txLogEvent(QStringLiteral("Record %1 from client %2: %3").arg(recordId).arg(clientId).arg(why), QStringLiteral("net"));
}

QString freeMessage(int32_t recordId)
{
    return QStringLiteral("rec_free") + lockChangeSeparator + QString::number(recordId) + lockChangeSeparator
        + QStringLiteral("False");
}

// The server answers a begin that waits: consent is an empty refusal.
void answerEditBegin(int32_t clientId, int32_t sequence, const QString& refusal)
{
    const QString command = QString(QStringLiteral("DRES") + QString::number(sequence)).leftJustified(editAnswerCommandLength);
    netSendToClient(clientId, command, refusal);
}

// The first record of the list the user may not change: its id, ", " and its title.
QString editRefusal(const std::vector<int32_t>& ids, int16_t userIndex)
{
    for (int32_t id : ids) {
        if (id <= 0 || qeRecordAccessById(id, false, userIndex) >= accessChange)
            continue;
        RecordData record;
        (void)neLoadQeRec(id, record, false, true); // only its title is used: an unreadable record has an empty one
        return QString::number(id) + QStringLiteral(", ") + frRecordTitle(record);
    }
    return {};
}

void lockAll(const std::vector<int32_t>& ids, int32_t userId)
{
    bool shown = false;
    for (int32_t id : ids) {
        if (id <= 0)
            continue;
        (void)neLockRecord(userId, id); // the peer's lock is noted; one held already stays with its holder
        shown = shown || id == gDatabase.curRecord.Id;
    }
    if (shown)
        showAccessIfShown(gDatabase.curRecord.Id);
}

bool isRightsField(int32_t fieldId)
{
    return fieldId == fieldOwner || fieldId == recordRightsFlagField
        || (fieldId <= groupLevelFieldFirst && fieldId >= groupLevelFieldLast);
}

bool isProtectedField(int32_t fieldId, bool mayChangeRights)
{
    switch (fieldId) {
    case fieldCreatedAt:
    case fieldCreatedBy:
    case fieldChangedAt:
    case fieldChangedBy:
    case fieldEditingUser:
        return true;
    default:
        return !mayChangeRights && isRightsField(fieldId);
    }
}

// The protected fields of the record become those of its stored version.
void keepProtectedFields(RecordData& record, const RecordData& stored, bool mayChangeRights)
{
    std::vector<int32_t> sent;
    for (int16_t i = 0; i < record.Count; ++i)
        if (isProtectedField(record.FieldIds[size_t(i)], mayChangeRights))
            sent.push_back(record.FieldIds[size_t(i)]);
    for (int32_t fieldId : sent)
        (void)qeDeleteData(record, fieldId); // an absent field has nothing to remove
    for (int16_t i = 0; i < stored.Count; ++i) {
        const int32_t fieldId = stored.FieldIds[size_t(i)];
        if (!isProtectedField(fieldId, mayChangeRights))
            continue;
        int16_t position = -1;
        qePutData(record, fieldId, stored.Values[size_t(i)], position);
    }
}

// The stored files the client's record names that its stored version does not. Each must be one
// the client added and left unattached, or one the user may read anyway (the icon library's, or
// another readable record's): false when one is neither. newFiles gets those the client added.
bool filesMayBeNamed(int32_t clientId, int16_t userIndex, const RecordData& record, const RecordData& stored,
    std::vector<int32_t>& newFiles)
{
    const std::vector<int32_t> before = recordFileIds(stored);
    for (const int32_t file : recordFileIds(record)) {
        if (std::find(before.begin(), before.end(), file) != before.end())
            continue;
        if (engine::ffnIsUnattachedFile(clientId, file))
            newFiles.push_back(file);
        else if (!userMayReadStoredFile(userIndex, file))
            return false;
    }
    return true;
}

// The sender of a change the server did not store hears why: its user typed it.
void tellSaveRefused(int32_t clientId, int32_t recordId, const QString& why)
{
    netSendToClient(clientId, QStringLiteral("DBCH"),
        QStringLiteral("rec_refused") + lockChangeSeparator + QString::number(recordId) + lockChangeSeparator + why);
}

// A changed record from the client that held it: checked against the stored record and saved
// as the client's user. Answers the message to pass on to the other clients; refusal gets why
// the record was not stored ("" when it was).
QString saveClientRecord(
    int32_t clientId, int16_t userIndex, int32_t recordId, const QString& recordText, QString& refusal)
{
    const auto refuse = [&](const QString& why) {
        logIgnoredEdit(clientId, recordId, why);
        refusal = why;
        return freeMessage(recordId);
    };
    RecordData record;
    RecordData stored;
    if (!unpackRecordQuietly(recordTextBytes(recordText), record))
        return refuse(QStringLiteral("the record cannot be read"));
    if (!neLoadQeRec(recordId, stored, true, true))
        return refuse(QStringLiteral("the stored record cannot be read"));
    if (record.Id != recordId || record.FolderId != stored.FolderId || record.FormId != stored.FormId)
        return refuse(QStringLiteral("another record, folder or form was sent"));
    keepProtectedFields(record, stored, qeRecordAccess(stored, false, userIndex, -1) >= accessFull);
    std::vector<int32_t> newFiles;
    if (!filesMayBeNamed(clientId, userIndex, record, stored, newFiles))
        return refuse(QStringLiteral("it names a stored file the user may not read"));
    if (!neSaveQeRec(record, userIdAt(userIndex)))
        return refuse(QStringLiteral("the record could not be stored"));
    for (const int32_t file : newFiles)
        engine::ffnFileAttached(clientId, file);
    neRefreshOpenCopies(record);
    // The others get the record as stored, with the server's stamps.
    return QStringLiteral("rec_changed") + lockChangeSeparator + QString::number(recordId) + lockChangeSeparator
        + QStringLiteral("False") + lockChangeSeparator + netPackRecordText(record);
}

// A client takes the server's copy of a changed record.
void takeChangedRecord(int32_t recordId, const QString& recordText)
{
    RecordData record;
    if (!netUnpackRecord(recordTextBytes(recordText), record) || record.Id != recordId) {
        // Read afresh from the server when next needed.
        gDatabase.cacheSlotMap.forget(recordId);
        return;
    }
    // Whether the user may read it is judged anew from the record in hand (its owner, its own
    // levels, its folder) rather than asked of the server once more: the entry counts as
    // readable while the record's own rules decide.
    txIntMapSet(gDatabase.recVisibleMap, recordId, 1);
    if (qeRecordAccess(record, false, -1, -1) > accessNone) {
        txIntMapSet(gDatabase.recVisibleMap, recordId, 1);
    } else {
        txIntMapSet(gDatabase.recVisibleMap, recordId, 0);
        netWindowsLink().recordRowsChanged(recordId);
    }
    (void)neCacheRecord(record, false, -1); // the peer stored the record; only the cached copy follows
    neRefreshOpenCopies(record);
}

} // namespace

void netApplyEditBegin(int32_t senderClientId, int16_t senderUser, const QString& idField)
{
    std::vector<int32_t> ids;
    int32_t count = 0;
    if (senderClientId > 0 && idField.count(u' ') > netMaxMessageIds) {
        // Refused unread: only its last piece, the sequence of a begin that waits, is looked at.
        const int32_t sequence = -idField.mid(idField.lastIndexOf(u' ') + 1).toInt();
        if (sequence > 0)
            answerEditBegin(senderClientId, sequence,
                QStringLiteral("0, more than %1 records at once").arg(netMaxMessageIds));
        logIgnoredEdit(senderClientId, 0, QStringLiteral("a begin naming too many records"));
        return;
    }
    pvParseIdList(idField.trimmed(), ids, count, QStringLiteral(" "));
    if (senderClientId <= 0) {
        // The server's forward or the welcome's lock list: others' locks are kept under the
        // server's user.
        lockAll(ids, userIdAt(gNetState.netServerUser));
        return;
    }
    int32_t sequence = 0;
    if (!ids.empty() && ids.back() < 0) {
        sequence = -ids.back();
        ids.pop_back();
    }
    // Each record once: one named many times is checked and locked once.
    std::unordered_set<int32_t> seen;
    std::erase_if(ids, [&seen](int32_t id) { return !seen.insert(id).second; });
    const QString refusal = editRefusal(ids, senderUser);
    if (sequence > 0)
        answerEditBegin(senderClientId, sequence, refusal);
    if (!refusal.isEmpty() || ids.empty())
        return;
    lockAll(ids, userIdAt(senderUser));
    QString list;
    pvJoinIdList(ids, list, int32_t(ids.size()), QStringLiteral(" "));
    netSendToOthers(senderClientId, QStringLiteral("DBCH"), QStringLiteral("rec_change_begin") + lockChangeSeparator + list);
}

void netApplyEditEnd(int32_t senderClientId, int16_t senderUser, const QString& payload)
{
    // name, id, "False", then the record by position: it may hold the separator itself.
    const qsizetype idEnd = payload.indexOf(lockChangeSeparator, payload.indexOf(lockChangeSeparator) + 1);
    const qsizetype flagEnd = idEnd < 0 ? -1 : payload.indexOf(lockChangeSeparator, idEnd + 1);
    const QStringList head = payload.left(idEnd < 0 ? payload.size() : idEnd).split(lockChangeSeparator);
    const bool changed = head.front() == u"rec_changed";
    const int32_t recordId = head.size() > 1 ? head[1].toInt() : 0;
    if (recordId <= 0)
        return;
    const QString recordText = flagEnd < 0 ? QString() : payload.mid(flagEnd + 1);

    if (senderClientId > 0) {
        if (neRecordLockHolder(recordId) != userIdAt(senderUser)) {
            // A client that began its edit before the server restarted holds no lock here.
            const QString why = QStringLiteral("the client does not hold its lock");
            logIgnoredEdit(senderClientId, recordId, why);
            if (changed)
                tellSaveRefused(senderClientId, recordId, QStringLiteral("the server did not hold the record for you"));
            return;
        }
        neUnlockRecord(recordId);
        QString refusal;
        const QString forward = changed ? saveClientRecord(senderClientId, senderUser, recordId, recordText, refusal)
                                        : freeMessage(recordId);
        if (!refusal.isEmpty())
            tellSaveRefused(senderClientId, recordId, refusal);
        showAccessIfShown(recordId);
        netSendToOthers(senderClientId, QStringLiteral("DBCH"), forward);
        return;
    }
    neUnlockRecord(recordId);
    if (changed)
        takeChangedRecord(recordId, recordText);
    showAccessIfShown(recordId);
}

} // namespace korva
