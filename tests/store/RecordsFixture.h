// A new database (made the way the program makes one: a form, the main folder, a first folder
// and the recycle bin, an administrator logged in and two users of a standard group) for the
// tests of adding, cloning and clearing records, with messages answered without a window and
// kept for the test to read.
#pragma once

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "forms/MainRecordShow.h"
#include "net/DbChangeSend.h"
#include "platform/engine/Engine.h"
#include "store/AccessRefused.h"
#include "store/ClearCaches.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FieldCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/HeadLists.h"
#include "store/NetMode.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLocks.h"
#include "store/RecordValues.h"
#include "store/UsersGroups.h"
#include "support/DatabaseFixture.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace korva::testing {

inline constexpr int32_t firstFolder = 4;
inline constexpr int32_t adminIndex = 0;    // user id 1, a group of full rights that owns what it adds
inline constexpr int32_t standardIndex = 1; // user id 2, a group of level 2 that does not

class RecordsFixture : public DatabaseFixture {
protected:
    RecordsFixture()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        ASSERT_EQ(gCurUser, adminIndex);
        // The disk always has room unless a test says otherwise.
        setFreeSpaceProbe([](const QString&) { return int64_t(1) << 40; });
        resetLog();
    }

    void TearDown() override
    {
        gNetMode = 0;
        DatabaseFixture::TearDown();
        setFreeSpaceProbe({});
    }

    // Appends an element to form 0 (the database's one form, id 1); answers its id.
    static int32_t addElement(int16_t kind, const QString& elementParams)
    {
        FormDef& form = formAt(0);
        ElementDef element;
        element.Id = ++form.NextElementId;
        element.Kind = kind;
        element.Name = QStringLiteral("el") + QString::number(element.Id);
        element.Params = elementParams;
        if (form.Elements.size() <= size_t(form.ElementCount))
            form.Elements.resize(size_t(form.ElementCount) + 1);
        form.Elements[size_t(form.ElementCount++)] = element;
        ieRebuildFieldCache();
        return element.Id;
    }

    static ElementDef& element(int32_t elementId)
    {
        FormDef& form = formAt(0);
        for (int16_t i = 0; i < form.ElementCount; ++i) {
            if (form.Elements[size_t(i)].Id == elementId)
                return form.Elements[size_t(i)];
        }
        throw std::runtime_error("no such element");
    }

    // A new folder under the main folder with the settings; answers its id.
    static int32_t addFolder(const QString& folderParams = {})
    {
        FolderInfo main;
        neLoadRoot(mainFolderId, main, true);
        FolderInfo folder;
        int32_t id = 0;
        neCreateElement(id, folderTag);
        folder.Id = id;
        folder.ParentId = mainFolderId;
        folder.Name = QStringLiteral("Folder ") + QString::number(id);
        folder.Params = folderParams;
        folder.TableStyleId = -2;
        folder.RecordIds.assign(size_t(folderRecordSpare), 0);
        EXPECT_TRUE(neSaveRoot(id, folder, true));
        addSubFolder(main, id);
        EXPECT_TRUE(neSaveRoot(mainFolderId, main, true));
        return id;
    }

    static FolderInfo storedFolder(int32_t folderId)
    {
        FolderInfo folder;
        neLoadRoot(folderId, folder, true);
        return folder;
    }

    static RecordData storedRecord(int32_t recordId)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, false));
        return record;
    }

    // A stored file holding the text; answers its element id.
    static int32_t storeFile(const QByteArray& bytes)
    {
        const QString file = tempPath(QStringLiteral("f") + QString::number(++fileSerial) + QStringLiteral(".txt"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        int32_t id = 0;
        engine::ffOutFile(id, file);
        EXPECT_GT(id, 0);
        return id;
    }

    static bool elementExists(int32_t id)
    {
        int32_t kind = 0;
        engine::ffProGetElType(id, kind);
        return kind != 0;
    }

    static QByteArray fileBytes(int32_t id)
    {
        const QString file = tempPath(QStringLiteral("out") + QString::number(id));
        if (!engine::ffInFile(id, file))
            return {};
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }

    static int32_t highestElement()
    {
        int32_t n = 0;
        engine::ffProGetElN(n);
        return n;
    }

    static inline int fileSerial = 0;
};

} // namespace korva::testing
