// Building a benchmark's database element by element in the open file.
#pragma once

#include "base/CurrentUser.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"
#include "BenchMust.h"

#include <initializer_list>
#include <utility>

namespace korva::bench {

// A new element holding only a zero kind tag; answers its id.
inline int32_t newElement()
{
    engine::ffCreateElBegin();
    engine::ffOut4(0);
    int32_t id = 0;
    engine::ffCreateElEnd(id);
    return id;
}

// A folder as the program makes one: no records, its spare record slots, the default style.
inline FolderInfo makeFolder(int32_t id, int32_t parentId, const QString& name)
{
    FolderInfo folder;
    folder.Id = id;
    folder.ParentId = parentId;
    folder.Name = name;
    folder.IconKey = QStringLiteral("<ico>root");
    folder.TableStyleId = -2;
    folder.RecordIds.assign(size_t(folderRecordSpare), 0);
    return folder;
}

// Logs in the one user of a database of one group, whose level (1 administrators, 2 standard)
// decides what the access checks let through.
inline void logInOnlyUser(const QString& groupName, int16_t groupLevel, const QString& userName)
{
    gDatabase.groups = {GroupDef{1, groupName, groupLevel, {}, {}}};
    gDatabase.groupCount = 1;
    UserDef user;
    user.Id = 1;
    user.Name = userName;
    user.GroupId = 1;
    user.Active = 1;
    gDatabase.users = {user};
    gUserCount = 1;
    neRelinkUserGroups();
    gCurUser = 0;
    gDatabase.curGroup = gDatabase.users[0].GroupIndex;
}

// The database's one form, id 1, made of text fields (id and name each).
inline void defineTextForm(const QString& name, std::initializer_list<std::pair<int32_t, const char*>> fields)
{
    gDatabase.head.FormCount = 1;
    FormDef& form = formAt(0);
    form = FormDef{};
    form.Id = 1;
    form.Name = name;
    for (const auto& [id, fieldName] : fields) {
        ElementDef element;
        element.Id = id;
        element.Kind = ElText;
        element.Name = QString::fromLatin1(fieldName);
        form.Elements.push_back(element);
    }
    form.ElementCount = int16_t(form.Elements.size());
}

// A new stored record of form 1 in the folder with the values (field id and text); answers its id.
inline int32_t storeRecord(int32_t folderId, std::initializer_list<std::pair<int32_t, QString>> values)
{
    RecordData record;
    record.Id = newElement();
    record.FolderId = folderId;
    record.FormId = 1;
    for (const auto& [field, value] : values) {
        int16_t position = -1;
        qePutData(record, field, value, position);
    }
    korva::bench::must(neSaveQeRec(record, -1), "neSaveQeRec");
    return record.Id;
}

} // namespace korva::bench
