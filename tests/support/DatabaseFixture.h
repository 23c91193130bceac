// The database every test program of the store and the subsystems above it works on, in the
// test's own folder: an element file the test fills by hand, that file with the head, the
// forms and the main folder, or whole databases made by the store's own creation routine.
// Messages are answered without a window and kept in the log. Users, groups and the
// administrator's login come from the helpers below.
#pragma once

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "exchange/ImportState.h"
#include "net/DbChangeSend.h"
#include "platform/engine/Engine.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/IdMaps.h"
#include "store/NetMode.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace korva::testing {

// A parameter string of the given entries.
inline QString params(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    QString par;
    for (const auto& [key, value] : entries)
        ParSet(par, QString::fromUtf8(key), QString::fromUtf8(value));
    return par;
}

inline void setGroups(std::initializer_list<GroupDef> groups)
{
    gDatabase.groups.assign(groups);
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
}

inline void addUser(int32_t id, const QString& name, int32_t groupId, const QString& verifier = {}, int32_t active = 1)
{
    UserDef user;
    user.Id = id;
    user.Name = name;
    user.GroupId = groupId;
    user.Password = verifier;
    user.Active = active;
    gDatabase.users.push_back(user);
    gUserCount = int32_t(gDatabase.users.size());
    neRelinkUserGroups();
}

// Makes the user at the index the logged-in one; what the former user could see is forgotten.
inline void loginAs(int32_t userIndex)
{
    gCurUser = userIndex;
    gDatabase.curGroup = userIndex >= 0 ? gDatabase.users[size_t(userIndex)].GroupIndex : -1;
    txIntMapClear(gDatabase.recVisibleMap);
    txIntMapClear(gDatabase.rootAccessMap);
}

// One other user: id, name and the id of the group.
struct OtherUser {
    int32_t id;
    const char* name;
    int32_t groupId;
};

// The group "Admins" (id 1, full rights) and the other groups, the user "Admin" (id 1, index 0)
// in it followed by the other users, and the administrator logged in.
inline void loginAdministrator(std::initializer_list<GroupDef> otherGroups, std::initializer_list<OtherUser> otherUsers)
{
    std::vector<GroupDef> groups{{1, QStringLiteral("Admins"), 3, {}, {}}};
    groups.insert(groups.end(), otherGroups.begin(), otherGroups.end());
    gDatabase.groups = std::move(groups);
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(1, QStringLiteral("Admin"), 1);
    for (const OtherUser& user : otherUsers)
        addUser(user.id, QString::fromUtf8(user.name), user.groupId);
    loginAs(0);
}

// A new element file at path, made current and counted as opened through the store, whose first
// five elements (the head, the forms and the first three folders) hold a placeholder each.
void createPlaceholderFile(const QString& path);

// Little-endian building blocks of hand-written elements.
inline QByteArray le32(int32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((uint32_t(value) >> (8 * i)) & 0xFF);
    return bytes;
}

inline QByteArray le16(int16_t value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(uint16_t(value) & 0xFF);
    bytes[1] = char(uint16_t(value) >> 8);
    return bytes;
}

inline QByteArray str(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return le32(int32_t(utf8.size())) + utf8;
}

class DatabaseFixture : public ::testing::Test {
protected:
    // What SetUp makes.
    enum class Start {
        ElementFile, // an empty element file, open, with the database counted as open
        FolderTree,  // that file with the head, the forms and the main folder; texts loaded
        Placeholders, // a file of createPlaceholderFile; texts loaded, messages shown
        NewDatabase, // a database made as the program makes one, open, its administrator
                     // logged in; texts loaded
        Program,     // texts and the program's globals loaded; createDatabase makes databases
    };

    explicit DatabaseFixture(Start start = Start::ElementFile)
        : m_start(start)
    {
    }
    void SetUp() override;
    void TearDown() override;

    // --- Whole databases ---
    // A new database in the test's folder, open, with messages answered without a window.
    QString createDatabase(const QString& name);
    // Closes the open database and opens the file again for the user (the first user, who
    // has no password, when name is empty). False when it could not be opened.
    static bool reopen(const QString& path, const QString& user = {}, const QString& password = {});
    // The kind tag of an element of the open file; 0 when there is none.
    static int32_t elementKind(int32_t id);
    // Answers the database's messages without a window and keeps them in the log.
    static void silenceMessages();

    // --- Elements ---
    // The messages shown since the last call (answered by the "nomessages" setting).
    static QStringList takeMessages();
    // A new element holding exactly these bytes; answers its id.
    static int32_t storeBytes(const QByteArray& bytes);
    // Replaces the content of an element with these bytes; false when it was not stored.
    static bool replaceBytes(int32_t id, const QByteArray& bytes);
    // The bytes of an element.
    static QByteArray elementBytes(int32_t id);

    // --- Folders and records, stored with full rights unless said otherwise ---
    // A new folder under the parent, listed among the parent's sub-folders; answers its id.
    static int32_t addFolder(int32_t parentId, const QString& name, const QString& folderParams = {});
    // Changes stored settings of a folder.
    static void changeFolder(int32_t folderId, const std::function<void(FolderInfo&)>& change);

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
    static int32_t addListedRecordOfForm(int32_t folderId, int32_t formId, const std::map<int32_t, QString>& values);

    // A new record of form 1 in the folder with the values; answers its id.
    static int32_t addRecord(int32_t folderId, std::initializer_list<std::pair<int32_t, const char*>> values = {})
    {
        return storeRecord(folderId, 1, values);
    }

    QString path; // the element file or the new database (not with Start::Program)

private:
    Start m_start;
};

} // namespace korva::testing
