#include "store/FolderAccess.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/Database.h"
#include "store/FolderCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/IdList.h"
#include "store/IdMaps.h"
#include "store/ImportSource.h"
#include "store/RecordViewLink.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <vector>

namespace korva {

namespace {

// Loading a parent folder computes that folder's level in turn, so one climb can run inside
// another. The folders being climbed are kept here: meeting one again means the parent chain
// loops. The bound keeps a long chain from exhausting the stack.
constexpr size_t maxClimb = 512;
std::vector<int32_t> climbing;

class ClimbGuard {
public:
    explicit ClimbGuard(int32_t folderId)
        : m_entered(climbing.size() < maxClimb
              && std::find(climbing.begin(), climbing.end(), folderId) == climbing.end())
    {
        if (m_entered)
            climbing.push_back(folderId);
    }
    ~ClimbGuard()
    {
        if (m_entered)
            climbing.pop_back();
    }
    ClimbGuard(const ClimbGuard&) = delete;
    ClimbGuard& operator=(const ClimbGuard&) = delete;
    bool entered() const { return m_entered; }

private:
    bool m_entered;
};

// The settings a folder's access is read from: id, parent, name, parameters and whether it
// could be read (a FolderInfo also holds its record and sub-folder lists, far more to copy).
struct AccessFolder {
    int32_t Id = 0;
    int32_t ParentId = 0;
    QString Name;
    QString Params;
    int16_t Unreadable = folderReadable;
};

AccessFolder accessFolderOf(const FolderInfo& folder)
{
    return {folder.Id, folder.ParentId, folder.Name, folder.Params, folder.Unreadable};
}

// The folder's access settings from the shown folder or the folder cache, else loaded.
AccessFolder folderForAccess(int32_t folderId)
{
    const bool useCaches = folderId > 0 && !gImportSourceOpen;
    if (useCaches && folderId == gDatabase.curFolder.Id) {
        AccessFolder shown = accessFolderOf(gDatabase.curFolder);
        shown.Unreadable = folderReadable; // as neLoadRoot answers for the shown folder
        return shown;
    }
    const int32_t slot = useCaches ? folderCacheSlot(folderId) : -1;
    if (slot >= 0)
        return accessFolderOf(gDatabase.folderCache[size_t(slot)]);
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    return accessFolderOf(folder);
}

int16_t rootAccess(const AccessFolder& folder, int32_t userIndex, int16_t required);

// What a folder's settings say of a user of a group: whether they name the user an owner, and the
// group's level when the folder sets levels of its own (else -1).
struct SettingsLevel {
    bool owner = false;
    int16_t own = -1;
};

// Records are read one after another from the same few folders, and their levels climb through
// the same parents: the answers for the last settings read are kept, each with the settings text,
// user and group it was read for, so that a record costs no parse of its folder's settings.
SettingsLevel settingsLevel(const QString& params, int32_t userId, int32_t groupId)
{
    struct Kept {
        QString params;
        int32_t userId = 0;
        int32_t groupId = 0;
        SettingsLevel level;
        bool filled = false;
    };
    static std::array<Kept, 4> kept;
    static size_t replaced = 0;
    for (const Kept& k : kept)
        if (k.filled && k.userId == userId && k.groupId == groupId && k.params == params)
            return k.level;
    SettingsLevel level;
    level.owner = pvListHasId(ParGet(params, QStringLiteral("!o")), userId);
    if (ParGetNum(params, QStringLiteral("!c")) != 0) {
        const int32_t own = ParGetNum(params, QString::number(groupId) + QStringLiteral("!g"));
        level.own = int16_t(std::clamp(own, 0, 3));
    }
    kept[replaced] = {params, userId, groupId, level, true};
    replaced = (replaced + 1) % kept.size();
    return level;
}

int16_t levelOf(const AccessFolder& folder, int32_t userIndex)
{
    if (gCurUser == -1)
        return accessFull;
    const UserDef* user = userAtIndex(userIndex);
    const GroupDef* group = user ? groupAtIndex(user->GroupIndex) : nullptr;
    if (!group)
        return accessNone;
    if (group->Level == accessFull)
        return accessFull;
    const SettingsLevel settings = settingsLevel(folder.Params, user->Id, group->Id);
    if (settings.owner)
        return accessFull;
    if (folder.Id == mainFolderId)
        return group->Level;
    // A placeholder for a folder that could not be read has no settings of its own to go by.
    if (folder.Unreadable == folderMissing)
        return accessNone;
    if (settings.own >= 0)
        return settings.own;
    if (folder.ParentId <= 0)
        return accessNone;
    const ClimbGuard guard(folder.Id);
    if (!guard.entered())
        return accessNone;
    const AccessFolder parent = folderForAccess(folder.ParentId);
    if (parent.Unreadable == folderMissing)
        return accessNone;
    return rootAccess(parent, userIndex, 0);
}

// The levels noted for the folder and, where its level changed, for the folders below it are
// worked out again. The folders still to do are kept on a list of their own, so a tree of any
// depth is walked, each folder once.
void refreshFolders(int32_t startId)
{
    QSet<int32_t> visited;
    std::vector<int32_t> pending{startId};
    bool shownClosed = false;
    const int32_t shownId = gDatabase.curFolder.Id;
    while (!pending.empty()) {
        const int32_t folderId = pending.back();
        pending.pop_back();
        if (visited.contains(folderId))
            continue;
        visited.insert(folderId);
        const int32_t old = txIntMapGet(gDatabase.rootAccessMap, folderId, false);
        if (old == intMapAbsent)
            continue;
        txIntMapSet(gDatabase.rootAccessMap, folderId, intMapAbsent);
        const int16_t level = qeFolderAccess(folderId, -1, 0);
        if (level == old)
            continue;
        // Which records the user may read follows the folder levels.
        txIntMapClear(gDatabase.recVisibleMap);
        // The stored sub-folders, also of a folder the user may no longer open.
        const int32_t slot = folderCacheSlot(folderId);
        FolderInfo folder;
        if (slot >= 0)
            folder = gDatabase.folderCache[size_t(slot)];
        else
            neLoadRoot(folderId, folder, false);
        const int32_t subFolders = std::clamp(folder.SubFolderCount, 0, maxSubFolders);
        for (int32_t i = subFolders - 1; i >= 0; --i) // the first sub-folder is done first
            pending.push_back(folder.SubFolderIds[size_t(i)]);
        shownClosed = shownClosed || (folderId == shownId && level == accessNone);
    }
    // The shown folder the user may no longer open is shown again (without its records) once
    // every level is new.
    if (shownClosed)
        recordViewLink().showFolder(shownId, 0, false);
}

int16_t rootAccess(const AccessFolder& folder, int32_t userIndex, int16_t required)
{
    const int32_t user = userIndex == -1 ? gCurUser : userIndex;
    const int16_t level = levelOf(folder, user);
    txIntMapSet(gDatabase.rootAccessMap, folder.Id, level);
    if (level < required)
        qeTellFolderRefused(folder.Name, user, required);
    return level;
}

} // namespace

void qeTellFolderRefused(const QString& folderName, int32_t userIndex, int16_t required)
{
    const int32_t user = userIndex == -1 ? gCurUser : userIndex;
    if (required >= accessRead && required <= accessFull && user == gCurUser && user >= 0)
        suMsgBox(glFillPlaceholder(txGetText(2530, int16_t(required - 1)), folderName), MsgBoxInformation);
}

int16_t qeRootAccess(const FolderInfo& folder, int32_t userIndex, int16_t required)
{
    return rootAccess(accessFolderOf(folder), userIndex, required);
}

int16_t qeFolderAccess(int32_t folderId, int32_t userIndex, int16_t required)
{
    // Nobody logged in sees every folder. A folder shown or cached is there under its own id: its
    // level is noted as rootAccess notes it, with no settings to copy (records are read this way
    // one after another).
    const bool known = folderId > 0 && !gImportSourceOpen
        && (folderId == gDatabase.curFolder.Id || folderCacheSlot(folderId) >= 0);
    if (gCurUser == -1 && known) {
        txIntMapSet(gDatabase.rootAccessMap, folderId, accessFull);
        return accessFull;
    }
    return rootAccess(folderForAccess(folderId), userIndex, required);
}

void qeRefreshRootAccess(int32_t folderId)
{
    refreshFolders(folderId);
}

} // namespace korva
