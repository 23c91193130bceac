#include "net/ShareAccess.h"

#include "net/NetState.h"
#include "net/StoredFileOwners.h"
#include "platform/engine/Network.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/PasswordVerifier.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordFiles.h"
#include "store/RecordLocks.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"

#include <algorithm>
#include <vector>

namespace korva {

namespace {

// The index in gUsers of the client's user; -1 before its login.
int32_t clientUser(int32_t clientId)
{
    const int16_t index = netClientIndex(clientId);
    return index >= 0 ? gNetState.netClients[size_t(index)].userIndex : -1;
}

// A well-formed verifier of the same length that no password matches: the head keeps its
// layout, and nothing that proves a login or checks a guessed password leaves the server.
QByteArray maskedVerifier(const QByteArray& verifier)
{
    QByteArray masked = verifier;
    const qsizetype secret = masked.indexOf('$', masked.indexOf('$') + 1) + 1;
    for (qsizetype i = secret; i < masked.size(); ++i)
        if (masked[i] != '$')
            masked[i] = 'A';
    return masked;
}

void maskVerifiers(QByteArray& head)
{
    for (int32_t i = 0; const UserDef* user = userAtIndex(i); ++i) {
        if (!isPasswordVerifier(user->Password))
            continue;
        const QByteArray verifier = user->Password.toUtf8();
        for (qsizetype at = head.indexOf(verifier); at >= 0; at = head.indexOf(verifier, at + verifier.size()))
            head.replace(at, verifier.size(), maskedVerifier(verifier));
    }
}

bool fullRights(int32_t userIndex)
{
    const UserDef* user = userAtIndex(userIndex);
    const GroupDef* group = user ? groupAtIndex(user->GroupIndex) : nullptr;
    return group && group->Level == accessFull;
}

// The records the user holds locked (is changing) and may change.
std::vector<int32_t> changeableLockedRecords(int32_t userIndex)
{
    const int32_t userId = gDatabase.users[size_t(userIndex)].Id;
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < gDatabase.recLockCount && size_t(i) < gDatabase.recLocks.size(); ++i) {
        const RecordLock lock = gDatabase.recLocks[size_t(i)];
        if (lock.UserId == userId && qeRecordAccessById(lock.RecordId, false, userIndex) >= accessChange)
            ids.push_back(lock.RecordId);
    }
    return ids;
}

// A record the user holds locked and may change names the file.
bool fileOfLockedRecord(int32_t userIndex, int32_t fileId)
{
    for (const int32_t recordId : changeableLockedRecords(userIndex)) {
        RecordData record;
        if (!neLoadQeRec(recordId, record, true, true))
            continue;
        const std::vector<int32_t> files = recordFileIds(record);
        if (std::find(files.begin(), files.end(), fileId) != files.end())
            return true;
    }
    return false;
}

} // namespace

bool netServerReadFilter(int32_t clientId, int32_t elementId, int32_t kind, QByteArray* bytes)
{
    if (!bytes)
        return true;
    if (elementId == headElementId) {
        maskVerifiers(*bytes);
        return true;
    }
    if ((kind == folderTag || kind == folderTagWithoutParams)
        && qeFolderAccess(elementId, clientUser(clientId), 0) < accessRead) {
        *bytes = folderElementWithoutContents(*bytes);
        return !bytes->isEmpty();
    }
    return true;
}

bool netServerFolderCheck(int32_t clientId, int32_t folderId)
{
    const int32_t user = clientUser(clientId);
    return user >= 0 && qeFolderAccess(folderId, user, 0) >= accessRead;
}

bool netServerFileCheck(int32_t clientId, int32_t operation, int32_t elementId)
{
    const int32_t user = clientUser(clientId);
    if (user < 0 || !userAtIndex(user))
        return false;
    if (operation == engine::fileCheckRead)
        return userMayReadStoredFile(user, elementId);
    if (fullRights(user))
        return true;
    // A new file belongs to a record being changed: one the user holds and may change.
    if (operation == 1)
        return !changeableLockedRecords(user).empty();
    return fileOfLockedRecord(user, elementId);
}

} // namespace korva
