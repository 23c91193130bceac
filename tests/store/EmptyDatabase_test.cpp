// The "-empty " start-up command: everything but what is marked to stay leaves the database.
#include "EventsFixture.h"

#include "base/Program.h"
#include "base/Progress.h"
#include "dialogs/CommandLine.h"
#include "dialogs/EmptyDatabase.h"
#include "store/ClearCaches.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderRecordList.h"
#include "store/RecordLookup.h"

#include <QByteArray>

using namespace korva;
using namespace korva::testing;

namespace {

constexpr int32_t idField = 20;    // an ID field (value field with a button doing 5) in both forms
constexpr int32_t pickField = 21;  // a value field with a button doing something else

class EmptyDatabase : public EventsFixture {
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        gDatabase.head.FormCount = 2;
        formAt(1) = FormDef{};
        formAt(1).Id = 2;
        formAt(1).Name = QStringLiteral("Supplier");
        formAt(1).Elements = {element(nameField, ElText, "Name", {})};
        for (int32_t f : {0, 1}) {
            FormDef& form = formAt(f);
            form.Elements.push_back(element(idField, ElValueButton, "No", {{"doing", "5"}, {"rec_uid", "7"}}));
            form.Elements.push_back(element(pickField, ElValueButton, "Pick", {{"doing", "4"}, {"rec_uid", "3"}}));
            form.ElementCount = int16_t(form.Elements.size());
        }
        ieRebuildFieldCache();
    }
    void TearDown() override
    {
        formAt(1) = FormDef{};
        resetCommandLine();
        EventsFixture::TearDown();
    }

    // A record of the form in the folder, marked to stay when keep is set.
    static int32_t record(int32_t folderId, int32_t formId, bool keep)
    {
        const QByteArray debug = params({{"debug_save_in_empty", keep ? "1" : "0"}}).toUtf8();
        const int32_t id = addRecord(folderId, {{nameField, "x"}, {-117, debug.constData()}});
        if (formId != 1) {
            RecordData data = loadRecord(id);
            data.FormId = formId;
            EXPECT_TRUE(neSaveQeRec(data, -1));
        }
        return id;
    }

    static QString counter(int32_t formIndex, int32_t elementId)
    {
        for (const ElementDef& e : formAt(formIndex).Elements) {
            if (e.Id == elementId)
                return ParGet(e.Params, QStringLiteral("rec_uid"));
        }
        return QStringLiteral("missing");
    }

    static void runCommandLine(const char* line)
    {
        parseCommandLineText(QString::fromUtf8(line));
        suRunCommandLineActions();
    }
};

TEST_F(EmptyDatabase, OnlyMarkedRecordsAndTheFoldersHoldingThemStay)
{
    const int32_t saved = addFolder(stock, QStringLiteral("Saved"), params({{"debug_save_in_empty", "1"}}));
    const int32_t old = addFolder(mainFolderId, QStringLiteral("Old"));
    const int32_t older = addFolder(old, QStringLiteral("Older"));

    const int32_t keptInMain = record(mainFolderId, 1, true);
    const int32_t keptInArchive = record(archive, 1, true);
    const std::vector<int32_t> doomed = {record(mainFolderId, 1, false), record(mainFolderId, 2, false),
        record(bin, 2, false), record(saved, 1, false), record(old, 2, false), record(older, 1, false),
        record(stock, 2, false)};

    runCommandLine("-empty stock.korva");
    neClearCaches(); // what follows is read from the file

    EXPECT_TRUE(neRecordVisible(keptInMain));
    EXPECT_TRUE(neRecordVisible(keptInArchive));
    for (int32_t id : doomed)
        EXPECT_FALSE(neRecordVisible(id)) << id;
    std::vector<int32_t> ids;
    int32_t count = 0;
    ASSERT_TRUE(folderRecordIds(mainFolderId, ids, count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ids[0], keptInMain);

    // The marked folder, the main folder and the recycle bin stay; so do folders that hold
    // something kept, emptied of the rest. Everything else goes.
    for (int32_t id : {mainFolderId, bin, saved, stock, archive})
        EXPECT_TRUE(neIsFolder(id)) << id;
    EXPECT_FALSE(neIsFolder(old));
    EXPECT_FALSE(neIsFolder(older));
    ASSERT_TRUE(folderRecordIds(archive, ids, count));
    EXPECT_EQ(count, 1);

    // Only the form with no record left counts its IDs from the start again.
    EXPECT_EQ(counter(0, idField), QStringLiteral("7"));
    EXPECT_EQ(counter(1, idField), QStringLiteral("0"));
    EXPECT_EQ(counter(1, pickField), QStringLiteral("3"));
    EXPECT_FALSE(gProgram.progressShown);
    EXPECT_EQ(gDbClosed, 0);
}

TEST_F(EmptyDatabase, WhatTheUserMayNotDeleteStaysAndKeepsItsFormCounting)
{
    // Ann has full rights on Shared, but not on the record owned by the administrator.
    const int32_t shared = addFolder(mainFolderId, QStringLiteral("Shared"), params({{"!c", "1"}, {"5!g", "3"}}));
    const int32_t open = record(shared, 1, false);
    const int32_t guarded = addRecord(shared, {{-201, "1"}, {-100005, "2"}});
    RecordData data = loadRecord(guarded);
    data.FormId = 2;
    ASSERT_TRUE(neSaveQeRec(data, -1));
    loginAs(staffUser);

    emptyDatabase();
    EXPECT_FALSE(neRecordVisible(open));
    EXPECT_TRUE(neRecordVisible(guarded));
    EXPECT_TRUE(neIsFolder(shared)) << "the folder holds the record that stays";
    EXPECT_TRUE(neIsFolder(stock)) << "Ann may not delete it";
    EXPECT_EQ(counter(1, idField), QStringLiteral("7"));
    EXPECT_EQ(counter(0, idField), QStringLiteral("0"));
    EXPECT_EQ(takeMessages(), QStringList{}) << "refusals are logged, not shown one by one";
}

// A damaged file whose sub-folder lists loop: the emptying ends, and the folders of the loop stay.
TEST_F(EmptyDatabase, FoldersWhoseSubFolderListsLoopStay)
{
    const int32_t tools = addFolder(mainFolderId, QStringLiteral("Tools"));
    const int32_t drills = addFolder(tools, QStringLiteral("Drills"));
    FolderInfo damaged;
    neLoadRoot(drills, damaged, false);
    addSubFolder(damaged, tools);
    ASSERT_TRUE(neSaveRoot(drills, damaged, true));

    emptyDatabase();
    EXPECT_TRUE(neIsFolder(tools));
    EXPECT_TRUE(neIsFolder(drills));
}

TEST_F(EmptyDatabase, WithoutAnOpenDatabaseNoStartUpCommandRuns)
{
    const int32_t plain = record(stock, 1, false);
    gDbClosed = -1;
    runCommandLine("-empty -close stock.korva");
    gDbClosed = 0;
    EXPECT_TRUE(neRecordVisible(plain));
    EXPECT_TRUE(neIsFolder(stock));
    EXPECT_EQ(counter(0, idField), QStringLiteral("7"));

    // Written in capitals the switch is no command either.
    runCommandLine("-EMPTY stock.korva");
    EXPECT_TRUE(neRecordVisible(plain));
}

} // namespace
