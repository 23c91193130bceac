// A database file with a folder tree and records, and the users and groups of the access
// tests: groups of every level and users in them, logged in one at a time.
#pragma once

#include "store/StoreFixture.h"

#include "common/IntMap.h"
#include "common/ParamString.h"
#include "exchange/ImportState.h"
#include "shell/LanguageTexts.h"
#include "store/CurrentUser.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/IdMaps.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"

#include <initializer_list>
#include <map>
#include <utility>

namespace korva::testing {

// A parameter string of the given entries.
inline QString params(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    QString par;
    for (const auto& [key, value] : entries)
        ParSet(par, QString::fromUtf8(key), QString::fromUtf8(value));
    return par;
}

inline void resetUsers()
{
    gGroups.clear();
    gGroupCount = 0;
    gUsers.clear();
    gUserCount = 0;
    gCurUser = -1;
    gCurGroup = -1;
    gUserRights.fill(0);
    gForceLogin = false;
    gImportLoginCache.clear();
    gImportSourceOpen = false;
    gRecLocks.clear();
    gRecLockCount = 0;
    gChangingRecs.clear();
}

inline void setGroups(std::initializer_list<GroupDef> groups)
{
    gGroups.assign(groups);
    gGroupCount = int32_t(gGroups.size());
}

inline void addUser(int32_t id, const QString& name, int32_t groupId, const QString& verifier = {}, int32_t active = 1)
{
    UserDef user;
    user.Id = id;
    user.Name = name;
    user.GroupId = groupId;
    user.Password = verifier;
    user.Active = active;
    gUsers.push_back(user);
    gUserCount = int32_t(gUsers.size());
    neRelinkUserGroups();
}

// Makes the user at the index the logged-in one; what the former user could see is forgotten.
inline void loginAs(int32_t userIndex)
{
    gCurUser = userIndex;
    gCurGroup = userIndex >= 0 ? gUsers[size_t(userIndex)].GroupIndex : -1;
    txIntMapClear(gRecVisibleMap);
    txIntMapClear(gRootAccessMap);
}

class UsersFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        ASSERT_TRUE(txLoadTextFile(qEnvironmentVariable("KORVA_HOME") + QStringLiteral("/Texts/main_eng.txt"), false));
        resetUsers();
        storeBytes(QByteArray(4, '\0')); // the head
        storeBytes(QByteArray(4, '\0')); // the forms
        ASSERT_EQ(addFolder(-1, QStringLiteral("Main")), mainFolderId);
    }
    void TearDown() override
    {
        resetUsers();
        StoreFixture::TearDown();
    }

    // A new folder under the parent, listed among the parent's sub-folders; answers its id.
    static int32_t addFolder(int32_t parentId, const QString& name, const QString& folderParams = {})
    {
        const int32_t saved = gCurUser;
        gCurUser = -1; // the tree is built with full rights
        FolderInfo folder;
        folder.Id = storeBytes(QByteArray(4, '\0'));
        folder.ParentId = parentId;
        folder.Name = name;
        folder.Params = folderParams;
        folder.TableStyleId = -2;
        folder.RecordIds.assign(size_t(folderRecordSpare), 0);
        neSaveRoot(folder.Id, folder, true);
        if (parentId > 0) {
            FolderInfo parent;
            neLoadRoot(parentId, parent, false);
            parent.SubFolderIds[size_t(parent.SubFolderCount++)] = folder.Id;
            neSaveRoot(parentId, parent, true);
        }
        gCurUser = saved;
        return folder.Id;
    }

    // Changes stored settings of a folder.
    static void changeFolder(int32_t folderId, const std::function<void(FolderInfo&)>& change)
    {
        const int32_t saved = gCurUser;
        gCurUser = -1;
        FolderInfo folder;
        neLoadRoot(folderId, folder, true);
        change(folder);
        neSaveRoot(folderId, folder, true);
        gCurUser = saved;
    }

    // A new stored record of the form in the folder, saved with the logged-in user's rights;
    // values is any range of (field id, text) pairs. Answers its id.
    template <class Values> static int32_t storeRecord(int32_t folderId, int32_t formId, const Values& values)
    {
        RecordData record;
        record.Id = storeBytes(QByteArray(4, '\0'));
        record.FolderId = folderId;
        record.FormId = formId;
        for (const auto& [field, value] : values) {
            int16_t position = -1;
            qePutData(record, field, QString(value), position);
        }
        EXPECT_TRUE(neSaveQeRec(record, -1));
        return record.Id;
    }

    // A new record of the form in the folder, listed at the end of its records and stored with
    // full rights; answers its id.
    static int32_t addListedRecordOfForm(int32_t folderId, int32_t formId, const std::map<int32_t, QString>& values)
    {
        const int32_t saved = gCurUser;
        gCurUser = -1;
        const int32_t id = storeRecord(folderId, formId, values);
        changeFolder(folderId, [&](FolderInfo& folder) {
            folder.RecordIds.resize(size_t(folder.RecordCount));
            folder.RecordIds.push_back(id);
            folder.RecordCount += 1;
        });
        gCurUser = saved;
        return id;
    }

    // A new record of form 1 in the folder with the values; answers its id.
    static int32_t addRecord(int32_t folderId, std::initializer_list<std::pair<int32_t, const char*>> values = {})
    {
        return storeRecord(folderId, 1, values);
    }
};

} // namespace korva::testing
